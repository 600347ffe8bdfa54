/*
 * Turns the PostScript text of a diagram page into an SVG document. Renderer interprets the page
 * word by word: numbers go on a stack, "inch" and "unit" scale the top, path words collect
 * segments and whole circles in the current graphics state, gsave and grestore push and pop that
 * state, stroke and fill write path and circle elements, and show writes a text element at the
 * current point. PageAsSvg wraps that output in an SVG shown at twice the page size on a white
 * background, and lists any unplaced STs at the foot.
 */
#include "SvgPage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

namespace Diagram {
namespace {

// The viewBox uses the page size in points, and the width and height attributes are multiplied by
// kZoom, so the page is shown at twice its size.
constexpr double kPageWidth = 612;  // 8.5 inches in points
constexpr double kPageHeight = 792; // 11 inches
constexpr double kZoom = 2;
constexpr double kPointsPerInch = 72;
constexpr double kPointsPerUnit = 25;

// In PostScript points with the origin at the bottom left; Y flips a point to SVG's top-left
// origin when it is written.
struct Point {
    double x = 0;
    double y = 0;
};

struct Circle {
    Point centre;
    double radius;
};

struct Segment {
    Point from;
    Point to;
};

// What gsave keeps: the rotation of user space, the current point, the path and the colour.
struct State {
    // Every coordinate given to moveto, lineto, rmoveto, rlineto and arc is turned by this angle:
    // at 90, "0 unit 2 unit rmoveto" moves 50 points in the -x direction.
    double rotation = 0; // degrees, anticlockwise
    std::optional<Point> current;
    std::vector<Segment> segments;
    std::vector<Circle> circles;
    double gray = 0;
    double lineWidth = 1;
};

// Three decimals with trailing zeros and a bare dot dropped: 12.5 gives "12.5", 100 gives "100",
// and -0.0004 gives "-0.000", then "-0", then "0".
std::string Num(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 3);
    std::string text(buffer.data(), result.ptr);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string Grey(double gray) {
    // The grey level is clamped to 0..1 and scaled to 0..255, and its two hex digits are repeated
    // three times: 0.67 gives 171, which is written as "#ababab".
    const long level = std::lround(std::clamp(gray, 0.0, 1.0) * 255);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "#";
    for (int i = 0; i < 3; ++i) {
        text += kHex[level >> 4];
        text += kHex[level & 0xF];
    }
    return text;
}

// Text of a page label as XML: the library writes digits, blanks, letters and ";" only, but any
// byte is made safe.
std::string XmlEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only &, < and > are escaped because the text is element content, not an attribute value;
        // a multibyte UTF-8 character becomes one '?' per byte.
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (byte < 0x20 || byte >= 0x7F)
            out += '?';
        else
            out += c;
    }
    return out;
}

class Renderer {
public:
    explicit Renderer(std::string& out) : m_out(out) {}

    void Run(std::string_view page) {
        std::size_t at = 0;
        while (at < page.size()) {
            const char c = page[at];
            // Words are split on blanks, tabs, CR and LF only, so "{72" or "mul}" would reach
            // Word, but they appear only on skipped definition lines.
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++at;
            } else if (c == '%') {
                at = LineEnd(page, at);
            } else if (c == '/') {
                // Definitions and the font name: "/inch {72 mul} def", "/Helvetica findfont".
                at = LineEnd(page, at);
                // The rest of the line is skipped, so a procedure body is never run here, and
                // clearing the stack keeps values left from earlier lines from being taken by
                // later words.
                m_stack.clear();
            } else if (c == '(') {
                // The string is not pushed; it waits in m_text for the next "show".
                at = ReadString(page, at + 1);
            } else {
                std::size_t end = at;
                while (end < page.size() && page[end] != ' ' && page[end] != '\t' &&
                       page[end] != '\r' && page[end] != '\n')
                    ++end;
                Word(page.substr(at, end - at));
                at = end;
            }
        }
    }

private:
    // A PostScript string from just after its opening parenthesis: balanced parentheses belong
    // to it and a backslash takes the next character as it is. Returns where reading goes on.
    std::size_t ReadString(std::string_view page, std::size_t at) {
        m_text.clear();
        int depth = 1;
        for (; at < page.size(); ++at) {
            const char c = page[at];
            // A backslash that is the last character of the page is kept as text.
            if (c == '\\' && at + 1 < page.size()) {
                m_text += page[++at];
                continue;
            }
            if (c == '(')
                ++depth;
            else if (c == ')' && --depth == 0)
                return at + 1;
            m_text += c;
        }
        // An unclosed string ends the page: reading stops at its end, and the text read so far
        // stays in m_text.
        return at;
    }

    static std::size_t LineEnd(std::string_view page, std::size_t at) {
        const std::size_t end = page.find_first_of("\r\n", at);
        return end == std::string_view::npos ? page.size() : end;
    }

    double Pop() {
        if (m_stack.empty())
            return 0;
        const double value = m_stack.back();
        m_stack.pop_back();
        return value;
    }

    // A vector of user space in page coordinates.
    Point Rotated(double dx, double dy) const {
        const double a = m_state.rotation * std::numbers::pi / 180;
        // Degrees are turned into radians for the usual anticlockwise rotation: x' = x cos a - y
        // sin a, y' = x sin a + y cos a.
        return {dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a)};
    }

    void Word(std::string_view word) {
        double number = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
        // Only a word that parses completely as a number is pushed, so "0.5" and "-1" are numbers
        // and "inch" falls through to the names below.
        if (error == std::errc() && end == word.data() + word.size()) {
            m_stack.push_back(number);
        } else if (word == "inch") {
            m_stack.push_back(Pop() * kPointsPerInch);
        } else if (word == "unit") {
            m_stack.push_back(Pop() * kPointsPerUnit);
        } else if (word == "moveto") {
            const double y = Pop();
            const double x = Pop();
            m_state.current = Rotated(x, y);
        } else if (word == "rmoveto" || word == "rlineto") {
            const double dy = Pop();
            const double dx = Pop();
            const Point d = Rotated(dx, dy);
            // Without a current point, a relative move starts from the origin.
            const Point from = m_state.current.value_or(Point{});
            const Point to{from.x + d.x, from.y + d.y};
            if (word == "rlineto")
                m_state.segments.push_back({from, to});
            m_state.current = to;
        } else if (word == "lineto") {
            const double y = Pop();
            const double x = Pop();
            const Point to = Rotated(x, y);
            // A lineto with no current point gives a zero-length segment at its target.
            m_state.segments.push_back({m_state.current.value_or(to), to});
            m_state.current = to;
        } else if (word == "arc") {
            Pop(); // both angles: the library draws whole circles only
            Pop();
            const double radius = Pop();
            const double y = Pop();
            const double x = Pop();
            const Point centre = Rotated(x, y);
            // As in PostScript, an arc starts at its radius along the rotated x axis, and a
            // current point is joined to that start by a segment.
            const Point start{centre.x + Rotated(radius, 0).x, centre.y + Rotated(radius, 0).y};
            if (m_state.current)
                m_state.segments.push_back({*m_state.current, start});
            m_state.circles.push_back({centre, radius});
            m_state.current = start;
        } else if (word == "newpath") {
            ClearPath();
        } else if (word == "stroke") {
            Paint(false);
        } else if (word == "fill") {
            Paint(true);
        } else if (word == "gsave") {
            // The whole state is copied, including the path and current point, so DrawLabel's
            // gsave and grestore return each label to the founder's point before the next one is
            // drawn.
            m_saved.push_back(m_state);
        } else if (word == "grestore") {
            // A grestore without a matching gsave is ignored.
            if (!m_saved.empty()) {
                m_state = m_saved.back();
                m_saved.pop_back();
            }
        } else if (word == "rotate") {
            m_state.rotation += Pop();
        } else if (word == "setgray") {
            m_state.gray = Pop();
        } else if (word == "setrgbcolor") {
            const double b = Pop();
            const double g = Pop();
            const double r = Pop();
            // Colour is reduced to grey by averaging the three channels.
            m_state.gray = (r + g + b) / 3;
        } else if (word == "setlinewidth") {
            m_state.lineWidth = Pop();
        } else if (word == "scalefont") {
            m_fontSize = Pop();
        } else if (word == "show") {
            Show();
        }
        // closepath, setfont, findfont, showpage and anything else change nothing drawn here.
    }

    void ClearPath() {
        m_state.segments.clear();
        m_state.circles.clear();
        m_state.current.reset();
    }

    static double X(const Point& p) { return p.x; }
    static double Y(const Point& p) { return kPageHeight - p.y; }

    void Paint(bool fill) {
        const std::string colour = Grey(m_state.gray);
        const std::string paint = fill ? " fill=\"" + colour + "\" stroke=\"none\""
                                       : " fill=\"none\" stroke=\"" + colour +
                                             "\" stroke-width=\"" + Num(m_state.lineWidth) + "\"";
        // Segments are written only on stroke; a fill paints just the circles, such as the white
        // discs laid over the ends of the links.
        if (!m_state.segments.empty() && !fill) {
            m_out += "<path d=\"";
            for (const Segment& s : m_state.segments)
                m_out += "M" + Num(X(s.from)) + " " + Num(Y(s.from)) + "L" + Num(X(s.to)) + " " +
                         Num(Y(s.to));
            m_out += "\"" + paint + "/>\n";
        }
        for (const Circle& c : m_state.circles)
            m_out += "<circle cx=\"" + Num(X(c.centre)) + "\" cy=\"" + Num(Y(c.centre)) +
                     "\" r=\"" + Num(c.radius) + "\"" + paint + "/>\n";
        // As in PostScript, painting uses up the path and the current point.
        ClearPath();
    }

    void Show() {
        // A show with no current point draws nothing.
        if (!m_state.current)
            return;
        const Point at = *m_state.current;
        m_out += "<text x=\"" + Num(X(at)) + "\" y=\"" + Num(Y(at)) + "\"";
        // SVG's y axis points down, so the anticlockwise PostScript angle is negated and applied
        // about the text's own anchor.
        if (m_state.rotation != 0)
            m_out += " transform=\"rotate(" + Num(-m_state.rotation) + " " + Num(X(at)) + " " +
                     Num(Y(at)) + ")\"";
        m_out += " font-size=\"" + Num(m_fontSize) + "\" fill=\"" + Grey(m_state.gray) +
                 "\" xml:space=\"preserve\">" + XmlEscaped(m_text) + "</text>\n";
    }

    std::string& m_out;
    std::vector<double> m_stack;
    std::string m_text;
    State m_state;
    std::vector<State> m_saved;
    double m_fontSize = 12;
};

} // namespace

std::string PageAsSvg(std::string_view postScript, const std::vector<std::int32_t>& unplaced) {
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                      Num(kPageWidth * kZoom) + "\" height=\"" + Num(kPageHeight * kZoom) +
                      "\" viewBox=\"0 0 " + Num(kPageWidth) + " " + Num(kPageHeight) +
                      "\" font-family=\"Helvetica, Arial, sans-serif\">\n"
                      "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    Renderer renderer(svg);
    renderer.Run(postScript);
    if (!unplaced.empty()) {
        // Wrapped at about 100 characters, upward from the foot of the page.
        std::vector<std::string> lines = {"Not placed:"};
        for (const std::int32_t st : unplaced) {
            const std::string item = " " + std::to_string(st);
            if (lines.back().size() + item.size() > 100)
                lines.push_back("");
            lines.back() += item;
        }
        // The block ends 28 points above the bottom, with 8 points between lines: three lines fall
        // at y 748, 756 and 764.
        double y = kPageHeight - 28 - 8.0 * static_cast<double>(lines.size() - 1);
        for (const std::string& line : lines) {
            // At 0.2 inch from the left, where the header places its footer; the lines hold only
            // the heading, digits, minus signs and blanks, so they are written unescaped.
            svg += "<text x=\"14.4\" y=\"" + Num(y) +
                   "\" font-size=\"6\" fill=\"#000000\" xml:space=\"preserve\">" + line +
                   "</text>\n";
            y += 8;
        }
    }
    svg += "</svg>\n";
    return svg;
}

std::string SvgPathBeside(std::string_view psPath) {
    std::string path(psPath);
    // A trailing ".ps" is replaced and anything else gets ".svg" appended: "out/g12.ps" gives
    // "out/g12.svg", and "g12.PS" gives "g12.PS.svg" because the match is case-sensitive.
    if (path.size() >= 3 && path.compare(path.size() - 3, 3, ".ps") == 0)
        path.resize(path.size() - 3);
    return path + ".svg";
}

} // namespace Diagram
