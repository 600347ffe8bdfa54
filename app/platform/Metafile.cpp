#include "platform/Metafile.h"

#include "platform/AppError.h"
#include "platform/SvgWriter.h"
#include "platform/WmfWriter.h"

#include <cstdio>
#include <fstream>

namespace Gdi {

LogPen DefaultPen() {
    return LogPen{PenStyle::Solid, 0, MakeRgb(0, 0, 0)};
}

LogFont DefaultFont() {
    return LogFont{.height = 16, .weight = 700, .faceName = "System"};
}

Metafile::Metafile() {
    m_objects.push_back({DefaultPen(), true, false});
    m_objects.push_back({DefaultFont(), true, false});
}

void Metafile::SetMapMode(MapMode mode) {
    m_calls.emplace_back(Call::SetMapMode{mode});
}

void Metafile::SetWindowOrg(int x, int y) {
    m_calls.emplace_back(Call::SetWindowOrg{x, y});
}

void Metafile::SetWindowExt(int x, int y) {
    m_calls.emplace_back(Call::SetWindowExt{x, y});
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

const DrawingObject& Metafile::Existing(Handle object) const {
    if (object.id < 0 || object.id >= static_cast<int>(m_objects.size()) ||
        m_objects[object.id].deleted)
        throw AppError(AppError::kInternal,
                       "Drawing object " + std::to_string(object.id) + " does not exist");
    return m_objects[object.id];
}

Metafile::Handle Metafile::SelectObject(Handle object) {
    const bool isPen = std::holds_alternative<LogPen>(Existing(object).description);
    Handle& current = isPen ? m_pen : m_font;
    const Handle previous = current;
    current = object;
    m_calls.emplace_back(Call::SelectObject{object.id});
    return previous;
}

bool Metafile::DeleteObject(Handle object) {
    if (object.id < 0 || object.id >= static_cast<int>(m_objects.size()) ||
        m_objects[object.id].deleted)
        return false;
    if (m_objects[object.id].stock)
        return true;
    // A player would otherwise be left drawing with an object that no longer exists.
    if (object == m_pen)
        SelectObject(kBlackPen);
    if (object == m_font)
        SelectObject(kSystemFont);
    m_objects[object.id].deleted = true;
    m_calls.emplace_back(Call::DeleteObject{object.id});
    return true;
}

Rgb Metafile::SetTextColor(Rgb colour) {
    const Rgb previous = m_textColour;
    m_textColour = colour;
    m_calls.emplace_back(Call::SetTextColor{colour});
    return previous;
}

void Metafile::TextOut(int x, int y, std::string_view text) {
    m_calls.emplace_back(Call::TextOut{x, y, std::string(text)});
}

void Metafile::MoveTo(int x, int y) {
    m_calls.emplace_back(Call::MoveTo{x, y});
}

void Metafile::LineTo(int x, int y) {
    m_calls.emplace_back(Call::LineTo{x, y});
}

void Metafile::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
                   int yEnd) {
    m_calls.emplace_back(Call::Arc{left, top, right, bottom, xStart, yStart, xEnd, yEnd});
}

void Metafile::FullArc(int left, int top, int right, int bottom) {
    const auto yMiddle = static_cast<int>((static_cast<long long>(top) + bottom) / 2);
    Arc(left, top, right, bottom, right, yMiddle, right, yMiddle);
}

namespace {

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

bool Metafile::Save(const std::string& basePath, const PictureFrame& frame) const {
    const std::string wmfPath = basePath + ".wmf";
    const std::string svgPath = basePath + ".svg";
    if (WriteFile(wmfPath, EncodeWmf(*this, frame)) && WriteFile(svgPath, EncodeSvg(*this, frame)))
        return true;
    std::remove(wmfPath.c_str());
    std::remove(svgPath.c_str());
    return false;
}

} // namespace Gdi
