/*
 * Keeps the canvas's pens and fonts in m_objects, where a handle is an index and the two stock
 * objects sit at 0 and 1, and sends every call through Record. Without a stream the calls pile up
 * in m_calls until Save encodes the whole list into both files. After StreamTo, each call goes
 * straight to a WmfStream and an SvgStream and is not kept, until FinishStream ends both. StreamTo
 * must come before any drawing, and each way of writing removes both files when either one fails.
 */
#include "platform/Metafile.h"

#include "platform/AppError.h"
#include "platform/SvgWriter.h"
#include "platform/WmfWriter.h"

#include <cstdio>
#include <fstream>

namespace Gdi {

// Everything one streamed picture needs, held in one place. The writers are declared after the
// file streams they are given, so they are destroyed before those streams.
struct Metafile::Stream {
    std::string wmfPath;
    std::string svgPath;
    std::ofstream wmfFile;
    std::ofstream svgFile;
    std::unique_ptr<WmfStream> wmf;
    std::unique_ptr<SvgStream> svg;
};

// The choice rests on m_stream alone: once it is set, nothing more is appended, so Save would then
// see only the calls made before streaming began.
void Metafile::Record(Call::Any call) {
    if (m_stream) {
        m_stream->wmf->Add(call);
        m_stream->svg->Add(call);
    } else {
        m_calls.push_back(std::move(call));
    }
}

LogPen DefaultPen() {
    return LogPen{PenStyle::Solid, 0, MakeRgb(0, 0, 0)};
}

LogFont DefaultFont() {
    return LogFont{.height = 16, .weight = 700, .faceName = "System"};
}

// The push order gives indexes 0 and 1, the values of kBlackPen and kSystemFont. No call is
// recorded here; SvgPainter starts from the same DefaultPen and DefaultFont on its own.
Metafile::Metafile() {
    m_objects.push_back({DefaultPen(), true, false});
    m_objects.push_back({DefaultFont(), true, false});
}

void Metafile::SetMapMode(MapMode mode) {
    Record(Call::SetMapMode{mode});
}

void Metafile::SetWindowOrg(int x, int y) {
    Record(Call::SetWindowOrg{x, y});
}

void Metafile::SetWindowExt(int x, int y) {
    Record(Call::SetWindowExt{x, y});
}

Metafile::Handle Metafile::CreatePen(PenStyle style, int width, Rgb colour) {
    m_objects.push_back({LogPen{style, width, colour}, false, false});
    return Handle{static_cast<int>(m_objects.size()) - 1};
}

Metafile::Handle Metafile::CreateFont(const LogFont& font) {
    m_objects.push_back({font, false, false});
    return Handle{static_cast<int>(m_objects.size()) - 1};
}

Metafile::Handle Metafile::CreateFont(int height, int weight, std::string_view faceName) {
    return CreateFont(
        LogFont{.height = height, .weight = weight, .faceName = std::string(faceName)});
}

// Throws instead of returning a placeholder, so a bad handle never reaches the writers, which
// index Objects() by the recorded id without checking it.
const DrawingObject& Metafile::Existing(Handle object) const {
    if (object.id < 0 || object.id >= static_cast<int>(m_objects.size()) ||
        m_objects[object.id].deleted)
        throw AppError(AppError::kInternal,
                       "Drawing object " + std::to_string(object.id) + " does not exist");
    return m_objects[object.id];
}

// The kind of the stored description decides which slot changes, so selecting a font never hands
// back a pen. Selecting the object that is already current is still recorded.
Metafile::Handle Metafile::SelectObject(Handle object) {
    const bool isPen = std::holds_alternative<LogPen>(Existing(object).description);
    Handle& current = isPen ? m_pen : m_font;
    const Handle previous = current;
    current = object;
    Record(Call::SelectObject{object.id});
    return previous;
}

bool Metafile::DeleteObject(Handle object) {
    if (object.id < 0 || object.id >= static_cast<int>(m_objects.size()) ||
        m_objects[object.id].deleted)
        return false;
    // Stock objects report success but are neither marked nor recorded, so kBlackPen and
    // kSystemFont always stay selectable.
    if (m_objects[object.id].stock)
        return true;
    // A player would otherwise be left drawing with an object that no longer exists.
    if (object == m_pen)
        SelectObject(kBlackPen);
    if (object == m_font)
        SelectObject(kSystemFont);
    // The object is marked only after the defaults are back in place, so the select calls reach
    // the writers before the delete does.
    m_objects[object.id].deleted = true;
    Record(Call::DeleteObject{object.id});
    return true;
}

Rgb Metafile::SetTextColor(Rgb colour) {
    const Rgb previous = m_textColour;
    m_textColour = colour;
    Record(Call::SetTextColor{colour});
    return previous;
}

void Metafile::TextOut(int x, int y, std::string_view text) {
    Record(Call::TextOut{x, y, std::string(text)});
}

void Metafile::MoveTo(int x, int y) {
    Record(Call::MoveTo{x, y});
}

void Metafile::LineTo(int x, int y) {
    Record(Call::LineTo{x, y});
}

void Metafile::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                   int yEnd) {
    Record(Call::Arc{left, top, right, bottom, xStart, yStart, xEnd, yEnd});
}

void Metafile::FullArc(int left, int top, int right, int bottom) {
    // The sum is taken in long long so that top + bottom cannot overflow int: top 0 and bottom 401
    // give 200. Start and end lie on the same ray, which Arc draws as the whole ellipse.
    const auto yMiddle = static_cast<int>((static_cast<long long>(top) + bottom) / 2);
    Arc(left, top, right, bottom, right, yMiddle, right, yMiddle);
}

namespace {

// Returns false when the file cannot be opened or when the stream has failed by the time it is
// closed. A failed write leaves the fail bit set through close.
template <typename Bytes> bool WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

} // namespace

bool Metafile::StreamTo(const std::string& basePath, const PictureFrame& frame) {
    auto stream = std::make_shared<Stream>();
    stream->wmfPath = basePath + ".wmf";
    stream->svgPath = basePath + ".svg";
    stream->wmfFile.open(stream->wmfPath, std::ios::binary | std::ios::trunc);
    stream->svgFile.open(stream->svgPath, std::ios::binary | std::ios::trunc);
    // If only one file opened, it has already been created empty, so both are closed and both
    // names are removed.
    if (!stream->wmfFile || !stream->svgFile) {
        stream->wmfFile.close();
        stream->svgFile.close();
        std::remove(stream->wmfPath.c_str());
        std::remove(stream->svgPath.c_str());
        return false;
    }
    stream->wmf = std::make_unique<WmfStream>(*this, frame, stream->wmfFile);
    stream->svg = std::make_unique<SvgStream>(*this, frame, stream->svgFile);
    // m_stream is set before the replay so that Record now forwards each call. It no longer
    // appends, so the loop does not grow the vector it walks. Calls made earlier, such as map mode
    // and window, reach the writers first.
    m_stream = std::move(stream);
    for (const auto& call : m_calls)
        Record(call);
    m_calls.clear();
    return true;
}

bool Metafile::FinishStream() {
    if (!m_stream)
        return false;
    const auto stream = std::move(m_stream);
    m_stream.reset();
    bool written = stream->wmf->Finish();
    // Finish runs before the && looks at written, so the SVG is ended even when the metafile has
    // already failed.
    written = stream->svg->Finish() && written;
    stream->wmfFile.close();
    stream->svgFile.close();
    written = written && stream->wmfFile && stream->svgFile;
    if (!written) {
        std::remove(stream->wmfPath.c_str());
        std::remove(stream->svgPath.c_str());
    }
    return written;
}

bool Metafile::Save(const std::string& basePath, const PictureFrame& frame) const {
    const std::string wmfPath = basePath + ".wmf";
    const std::string svgPath = basePath + ".svg";
    // The && skips encoding the SVG once the metafile has failed. Both names are removed whichever
    // write failed.
    if (WriteFile(wmfPath, EncodeWmf(*this, frame)) && WriteFile(svgPath, EncodeSvg(*this, frame)))
        return true;
    std::remove(wmfPath.c_str());
    std::remove(svgPath.c_str());
    return false;
}

} // namespace Gdi
