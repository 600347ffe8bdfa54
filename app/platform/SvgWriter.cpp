/*
 * Turns the canvas's calls into SVG text through SvgPainter, a visitor over Call::Any that tracks
 * the selected pen, font, text colour and position and appends elements to its body. EncodeSvg
 * replays the recorded list after taking the view box from the last window set. SvgStream takes
 * calls one at a time and writes the opening tag at the first drawing call, so the window set
 * before that call becomes the view box; it then passes the body on in 64 KiB pieces. Consecutive
 * LineTo points gather into a run, and lone segments with one stroke gather into a single path.
 */
#include "platform/SvgWriter.h"

#include "platform/XmlText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <utility>
#include <vector>

namespace Gdi {
namespace {

// These are CSS pixels: a frame 400 units wide at 100 units per inch is 4 inches, or 384 pixels.
constexpr double kPixelsPerInch = 96;
// Metrics of the common sans-serif faces: the em is this part of the character cell, and the
// baseline lies this part of an em below the top of the cell.
constexpr double kEmPerCellHeight = 0.895;
constexpr double kAscentPerEm = 0.905;
constexpr int kDefaultCellHeight = 16;
constexpr std::size_t kSegmentsPerPath = 4096;

// A number as SVG wants it, whatever the process locale: at most three decimals, no trailing
// zeros.
std::string Num(double value) {
    // Whole numbers, nearly every coordinate of a drawing, take the quick way.
    if (value == std::trunc(value) && std::abs(value) < 1e15) {
        // Below 1e15 the value fits exactly in long long, so the integer conversion loses nothing.
        char digits[24];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
        return std::string(digits, end);
    }
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    if (ec != std::errc())
        return "0";
    std::string text(buffer, end);
    // Three fixed decimals are cut back: 2.5 prints as "2.500" and becomes "2.5"; -0.0001 prints
    // as "-0.000" and ends as "-0", which is returned as "0".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

// Num written straight onto the end of a text.
void AppendNum(std::string& out, double value) {
    // Takes the same whole-number path as Num but appends in place, with no temporary string.
    if (value == std::trunc(value) && std::abs(value) < 1e15) {
        char digits[24];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
        out.append(digits, end);
        return;
    }
    out += Num(value);
}

std::string Colour(Rgb colour) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Two lower-case digits per channel, in red, green, blue order: MakeRgb(255, 0, 16) gives
    // "#ff0010".
    std::string text = "#";
    for (std::uint8_t part : {RedOf(colour), GreenOf(colour), BlueOf(colour)}) {
        text += kHex[part >> 4];
        text += kHex[part & 0xF];
    }
    return text;
}

struct Box {
    double x = 0, y = 0, width = 1, height = 1;
};

// The view box: the window last set, or the frame when no usable window was set.
Box ViewBox(const Metafile& metafile, const PictureFrame& frame) {
    // Origin and extent are tracked separately, and the last of each wins. The window is used only
    // when both extents are positive, so a flipped or missing window falls back to the frame. Both
    // sizes are kept at least 1.
    Box box{static_cast<double>(frame.left), static_cast<double>(frame.top),
            static_cast<double>(frame.right) - frame.left,
            static_cast<double>(frame.bottom) - frame.top};
    Box window{0, 0, 0, 0};
    for (const auto& call : metafile.Calls()) {
        if (const auto* org = std::get_if<Call::SetWindowOrg>(&call))
            window.x = org->x, window.y = org->y;
        else if (const auto* ext = std::get_if<Call::SetWindowExt>(&call))
            window.width = ext->x, window.height = ext->y;
    }
    if (window.width > 0 && window.height > 0)
        box = window;
    box.width = std::max(box.width, 1.0);
    box.height = std::max(box.height, 1.0);
    return box;
}

} // namespace

class SvgPainter {
public:
    SvgPainter(const Metafile& metafile, double unitsPerPixel)
        : m_metafile(metafile), m_unitsPerPixel(unitsPerPixel) {}

    void operator()(const Call::SetMapMode&) {}
    void operator()(const Call::SetWindowOrg&) {}
    void operator()(const Call::SetWindowExt&) {}
    // Flushes first so that the lines gathered so far keep the pen they were drawn with. Selecting
    // a font leaves m_penObject, and so the stroke cache slot, alone.
    void operator()(const Call::SelectObject& c) {
        Flush();
        const auto& description = m_metafile.Objects()[c.object].description;
        if (const auto* pen = std::get_if<LogPen>(&description)) {
            m_pen = *pen;
            m_penObject = c.object;
        } else
            m_font = std::get<LogFont>(description);
    }
    void operator()(const Call::DeleteObject&) {}
    void operator()(const Call::SetTextColor& c) { m_textColour = c.colour; }
    void operator()(const Call::MoveTo& c) {
        Flush();
        m_position = {c.x, c.y};
    }
    // A run starts at the current position. MoveTo, SelectObject, TextOut and Arc all flush, so
    // only LineTo calls made one after another share a run.
    void operator()(const Call::LineTo& c) {
        if (m_line.empty())
            m_line.push_back(m_position);
        m_position = {c.x, c.y};
        m_line.push_back(m_position);
    }
    void operator()(const Call::Arc& c) {
        // Earlier lines and waiting segments are written first so that the document keeps the
        // drawing order.
        Flush();
        EndPath();
        if (m_pen.style == PenStyle::Null)
            return;
        const double cx = (static_cast<double>(c.left) + c.right) / 2;
        const double cy = (static_cast<double>(c.top) + c.bottom) / 2;
        const double rx = std::abs(static_cast<double>(c.right) - c.left) / 2;
        const double ry = std::abs(static_cast<double>(c.bottom) - c.top) / 2;
        if (rx == 0 || ry == 0)
            return;
        // Angles on the circle the ellipse is stretched from, measured with y pointing down.
        const auto angleOf = [&](int x, int y) {
            // Dividing by the radii maps the point onto the unit circle. The centre itself gives
            // angle 0.
            const double ux = (x - cx) / rx;
            const double uy = (y - cy) / ry;
            return ux == 0 && uy == 0 ? 0.0 : std::atan2(uy, ux);
        };
        const double start = angleOf(c.xStart, c.yStart);
        const double end = angleOf(c.xEnd, c.yEnd);
        constexpr double kTurn = 2 * std::numbers::pi;
        // Anticlockwise on the page means a falling angle when y points down.
        const double span = std::fmod(std::fmod(start - end, kTurn) + kTurn, kTurn);
        // With y pointing down, a start of 0 (the right) and an end of -pi/2 (the top) give a span
        // of pi/2: a quarter turn drawn anticlockwise on the page. A span of nearly 0 or nearly a
        // full turn means the rays coincide, so the whole ellipse is drawn.
        if (span < 1e-9 || kTurn - span < 1e-9) {
            m_body += "<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) +
                      "\" ry=\"" + Num(ry) + "\"" + Stroke() + "/>\n";
            return;
        }
        // Both endpoints lie on the ellipse at the two angles. The large-arc flag is set past half
        // a turn, and sweep 0 runs toward falling angles, which is anticlockwise on a y-down page.
        m_body += "<path d=\"M " + Num(cx + rx * std::cos(start)) + " " +
                  Num(cy + ry * std::sin(start)) + " A " + Num(rx) + " " + Num(ry) + " 0 " +
                  (span > std::numbers::pi ? "1" : "0") + " 0 " + Num(cx + rx * std::cos(end)) +
                  " " + Num(cy + ry * std::sin(end)) + "\"" + Stroke() + "/>\n";
    }
    void operator()(const Call::TextOut& c) {
        Flush();
        EndPath();
        // Height 0 takes 16. A positive height is the cell, of which the em is 0.895; a negative
        // height is the em itself. For height 16 the em is 14.32 and the baseline lies 14.32 *
        // 0.905 ≈ 12.96 below y.
        const int cellHeight = m_font.height == 0 ? kDefaultCellHeight : m_font.height;
        const double em =
            cellHeight > 0 ? cellHeight * kEmPerCellHeight : -static_cast<double>(cellHeight);
        const double baseline = c.y + em * kAscentPerEm;
        m_body += "<text x=\"" + Num(c.x) + "\" y=\"" + Num(baseline) + "\" font-family=\"" +
                  (m_font.faceName.empty() ? std::string() : XmlText(m_font.faceName) + ", ") +
                  "sans-serif\" font-size=\"" + Num(em) + "\"";
        // The weight is clamped to 100..900 and rounded to the nearest hundred: 449 gives 400, and
        // 450 gives 500. Weight 0 leaves the attribute out.
        if (m_font.weight > 0)
            m_body += " font-weight=\"" +
                      std::to_string((std::clamp(m_font.weight, 100, 900) + 50) / 100 * 100) + "\"";
        if (m_font.italic)
            m_body += " font-style=\"italic\"";
        if (m_font.underline || m_font.strikeOut)
            m_body += std::string(" text-decoration=\"") + (m_font.underline ? "underline" : "") +
                      (m_font.underline && m_font.strikeOut ? " " : "") +
                      (m_font.strikeOut ? "line-through" : "") + "\"";
        // Escapement turns anticlockwise in tenths of a degree, while SVG rotate turns clockwise
        // when y points down, so 450 becomes rotate(-45) about the text's reference point.
        if (m_font.escapement != 0)
            m_body += " transform=\"rotate(" + Num(-(m_font.escapement / 10.0)) + " " + Num(c.x) +
                      " " + Num(c.y) + ")\"";
        m_body += " fill=\"" + Colour(m_textColour) + "\" xml:space=\"preserve\">" +
                  XmlText(c.text) + "</text>\n";
    }

    // Ends a run of connected lines; lines with the same pen are joined so dashes run on. Single
    // segments wait, so that a run of them drawn with one pen becomes one path.
    void Flush() {
        // A run of two points is one segment and waits to join a path. A longer run becomes a
        // polyline, after the waiting segments have been ended to keep the order. A null pen drops
        // the run.
        if (m_line.empty())
            return;
        if (m_pen.style != PenStyle::Null) {
            if (m_line.size() == 2) {
                const std::string& stroke = Stroke();
                // The path ends only when both the pen object and its stroke text differ, so two
                // pens with the same attributes keep adding to one path.
                if (m_segments != 0 && m_penObject != m_segmentPen && stroke != m_segmentStroke)
                    EndPath();
                AddSegment(stroke, m_line[0], m_line[1]);
            } else {
                EndPath();
                m_body += "<polyline points=\"";
                for (std::size_t i = 0; i < m_line.size(); ++i)
                    m_body += (i ? " " : "") + Num(m_line[i].first) + "," + Num(m_line[i].second);
                m_body += "\"" + Stroke() + "/>\n";
            }
        }
        m_line.clear();
    }

    // A segment of the path being written. The first waits: alone it becomes a line.
    void AddSegment(const std::string& stroke, std::pair<int, int> a, std::pair<int, int> b) {
        // The second segment opens the path and also writes the waiting first one. Each segment is
        // its own M...L subpath, so unconnected segments can share the element. Once
        // kSegmentsPerPath segments are in, the path ends and the next segment starts a new one.
        if (m_segments == 0) {
            m_segmentStroke = stroke;
            m_segmentPen = m_penObject;
            m_firstSegment = {a, b};
        } else {
            if (m_segments == 1) {
                m_body += "<path d=\"";
                AppendSegment(m_firstSegment.first, m_firstSegment.second);
            }
            AppendSegment(a, b);
        }
        // A path of a few thousand segments is enough to keep the picture small, and ending it
        // there keeps a streamed picture's buffer small too.
        if (++m_segments >= kSegmentsPerPath)
            EndPath();
    }

    void AppendSegment(std::pair<int, int> a, std::pair<int, int> b) {
        m_body += 'M';
        AppendNum(m_body, a.first);
        m_body += ' ';
        AppendNum(m_body, a.second);
        m_body += 'L';
        AppendNum(m_body, b.first);
        m_body += ' ';
        AppendNum(m_body, b.second);
    }

    // Ends the waiting segments: one alone as a line, several as the path they began.
    void EndPath() {
        // Closes the d attribute that AddSegment began. A single waiting segment was never written
        // and is written now as a line; zero segments add nothing.
        if (m_segments == 1) {
            const auto& [a, b] = m_firstSegment;
            m_body += "<line x1=\"" + Num(a.first) + "\" y1=\"" + Num(a.second) + "\" x2=\"" +
                      Num(b.first) + "\" y2=\"" + Num(b.second) + "\"" + m_segmentStroke + "/>\n";
        } else if (m_segments > 1) {
            m_body += '"';
            m_body += m_segmentStroke;
            m_body += "/>\n";
        }
        m_segments = 0;
    }

    // Everything drawn so far, ended.
    void End() {
        // Flush can leave a segment waiting, so EndPath has to follow it.
        Flush();
        EndPath();
    }

    const std::string& Body() const { return m_body; }
    // Forgets the text written so far (once it is written), keeping the room it took.
    void Forget() { m_body.clear(); }
    // Cached strokes hold widths and dashes measured in units per pixel, so they are dropped
    // whenever the scale changes.
    void SetUnitsPerPixel(double unitsPerPixel) {
        m_unitsPerPixel = unitsPerPixel;
        m_strokes.clear();
    }

private:
    // The stroke attributes of the pen in use, made once per pen: drawings switch between a few
    // pens thousands of times.
    const std::string& Stroke() {
        // The slot is the pen object + 1, so the default pen (-1) uses slot 0. Each slot's text is
        // made once and reused until SetUnitsPerPixel clears the cache.
        const auto slot = static_cast<std::size_t>(m_penObject + 1);
        if (slot >= m_strokes.size())
            m_strokes.resize(slot + 1);
        if (m_strokes[slot].empty())
            m_strokes[slot] = MakeStroke();
        return m_strokes[slot];
    }
    std::string MakeStroke() const {
        // Widths 0 and 1 become one device pixel in logical units. For the default frame and
        // window that is 400 / 384 ≈ 1.042, so a Dash pen gets dashes of 18.75 and 6.25. Solid has
        // an empty entry and Null lies past the table, so neither is dashed.
        const bool thinnest = m_pen.width <= 1;
        std::string text = " fill=\"none\" stroke=\"" + Colour(m_pen.colour) +
                           "\" stroke-width=\"" + Num(thinnest ? m_unitsPerPixel : m_pen.width) +
                           "\"";
        // Styled pens dash only at the thinnest width, in lengths of device pixels.
        static const std::vector<std::vector<int>> kDashes = {
            {}, {18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
        const auto style = static_cast<std::size_t>(m_pen.style);
        if (thinnest && style < kDashes.size() && !kDashes[style].empty()) {
            text += " stroke-dasharray=\"";
            for (std::size_t i = 0; i < kDashes[style].size(); ++i)
                text += (i ? "," : "") + Num(kDashes[style][i] * m_unitsPerPixel);
            text += "\"";
        }
        return text;
    }

    const Metafile& m_metafile;
    double m_unitsPerPixel;
    LogPen m_pen = DefaultPen();
    LogFont m_font = DefaultFont();
    Rgb m_textColour = 0;
    std::pair<int, int> m_position{0, 0};
    std::vector<std::pair<int, int>> m_line;
    std::size_t m_segments = 0; // segments of the path being written
    int m_segmentPen = -1;
    std::pair<std::pair<int, int>, std::pair<int, int>> m_firstSegment;
    std::string m_segmentStroke;
    int m_penObject = -1;               // the default pen until one is selected
    std::vector<std::string> m_strokes; // by pen object + 1
    std::string m_body;
};

namespace {

std::string Opening(const Box& view, const PictureFrame& frame) {
    // Width and height in pixels come from the frame, not the window. preserveAspectRatio none
    // stretches the view box to fill them, as an anisotropic mapping would.
    const double inch = std::max(frame.unitsPerInch, 1);
    const double widthPx = std::max(
        std::abs(static_cast<double>(frame.right) - frame.left) * kPixelsPerInch / inch, 1.0);
    const double heightPx = std::max(
        std::abs(static_cast<double>(frame.bottom) - frame.top) * kPixelsPerInch / inch, 1.0);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
           Num(widthPx) + "\" height=\"" + Num(heightPx) + "\" viewBox=\"" + Num(view.x) + " " +
           Num(view.y) + " " + Num(view.width) + " " + Num(view.height) +
           "\" preserveAspectRatio=\"none\">\n";
}

double UnitsPerPixel(const Box& view, const PictureFrame& frame) {
    const double inch = std::max(frame.unitsPerInch, 1);
    const double widthPx = std::max(
        std::abs(static_cast<double>(frame.right) - frame.left) * kPixelsPerInch / inch, 1.0);
    return view.width / widthPx;
}

constexpr const char* kClosing = "</svg>\n";
constexpr std::size_t kStreamPiece = 1 << 16;

} // namespace

std::string EncodeSvg(const Metafile& metafile, const PictureFrame& frame) {
    const Box view = ViewBox(metafile, frame);
    SvgPainter painter(metafile, UnitsPerPixel(view, frame));
    for (const auto& call : metafile.Calls())
        std::visit(painter, call);
    // End writes out what Flush and EndPath still hold, so it has to come before Body is read.
    painter.End();
    return Opening(view, frame) + painter.Body() + kClosing;
}

// The scale of 1.0 is replaced in Open before anything is drawn, because every call other than the
// window and map mode opens first.
SvgStream::SvgStream(const Metafile& metafile, const PictureFrame& frame, std::ostream& out)
    : m_frame(frame), m_out(out), m_painter(std::make_unique<SvgPainter>(metafile, 1.0)) {}

SvgStream::~SvgStream() = default;

void SvgStream::Add(const Call::Any& call) {
    // Window calls are only noted until the opening is written, and SetMapMode neither opens nor
    // draws. The body is passed on once it reaches 64 KiB, which keeps the buffer small.
    if (const auto* org = std::get_if<Call::SetWindowOrg>(&call))
        m_windowX = org->x, m_windowY = org->y;
    else if (const auto* ext = std::get_if<Call::SetWindowExt>(&call))
        m_windowWidth = ext->x, m_windowHeight = ext->y;
    else if (!std::holds_alternative<Call::SetMapMode>(call))
        Open();
    std::visit(*m_painter, call);
    if (m_opened && m_painter->Body().size() >= kStreamPiece) {
        m_out << m_painter->Body();
        m_painter->Forget();
    }
}

void SvgStream::Open() {
    if (m_opened)
        return;
    m_opened = true;
    // Follows the same rule as ViewBox, but uses the window as it stands at the first drawing
    // call. Later window calls no longer change the view box.
    Box view{static_cast<double>(m_frame.left), static_cast<double>(m_frame.top),
             static_cast<double>(m_frame.right) - m_frame.left,
             static_cast<double>(m_frame.bottom) - m_frame.top};
    if (m_windowWidth > 0 && m_windowHeight > 0)
        view = Box{static_cast<double>(m_windowX), static_cast<double>(m_windowY),
                   static_cast<double>(m_windowWidth), static_cast<double>(m_windowHeight)};
    view.width = std::max(view.width, 1.0);
    view.height = std::max(view.height, 1.0);
    m_painter->SetUnitsPerPixel(UnitsPerPixel(view, m_frame));
    m_out << Opening(view, m_frame);
}

bool SvgStream::Finish() {
    // Calling Open here gives a picture with no drawing calls its opening tag. The stream state
    // then reports whether any write failed.
    Open();
    m_painter->End();
    m_out << m_painter->Body() << kClosing;
    m_painter->Forget();
    m_out.flush();
    return static_cast<bool>(m_out);
}

} // namespace Gdi
