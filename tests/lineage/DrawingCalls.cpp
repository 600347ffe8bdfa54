/*
 * Turns the calls recorded in a metafile into one short line each, so that drawing tests can
 * compare lists of strings. Describe visits every call variant with a set of lambdas joined by
 * Overloaded. Pens and fonts are named through Object, which looks them up in the metafile's
 * object table, and colours are written through Hex.
 */
#include "DrawingCalls.h"

#include <cstdio>
#include <variant>

std::string Hex(Gdi::Rgb colour) {
    // '#', six hex digits and the terminating null fill the 8 bytes.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", Gdi::RedOf(colour), Gdi::GreenOf(colour),
                  Gdi::BlueOf(colour));
    return text;
}

namespace {

// Overloaded inherits every lambda's call operator, so std::visit picks the one for the call's
// type. The deduction guide lets it be built from a braced list of lambdas.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

std::string Object(const Gdi::Metafile& mf, int id) {
    // The stock black pen and the system font are recognised by id before the table lookup. Any
    // other id indexes Objects() directly, and an object that is not a LogPen is taken with
    // std::get as a LogFont, which throws std::bad_variant_access if it is neither.
    if (id == Gdi::Metafile::kBlackPen.id)
        return "default pen";
    if (id == Gdi::Metafile::kSystemFont.id)
        return "system font";
    const auto& d = mf.Objects()[static_cast<std::size_t>(id)].description;
    if (const auto* pen = std::get_if<Gdi::LogPen>(&d))
        return "pen " + std::to_string(static_cast<int>(pen->style)) + " " +
               std::to_string(pen->width) + " " + Hex(pen->colour);
    const auto& font = std::get<Gdi::LogFont>(d);
    return "font " + font.faceName + " " + std::to_string(font.height) + " " +
           std::to_string(font.weight);
}

} // namespace

std::vector<std::string> Describe(const Gdi::Metafile& mf) {
    namespace Call = Gdi::Call;
    std::vector<std::string> lines;
    auto xy = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
    for (const auto& call : mf.Calls())
        lines.push_back(std::visit(
            Overloaded{
                [](const Call::SetMapMode& c) {
                    return "map mode " + std::to_string(static_cast<int>(c.mode));
                },
                [&](const Call::SetWindowOrg& c) { return "origin " + xy(c.x, c.y); },
                [&](const Call::SetWindowExt& c) { return "extent " + xy(c.x, c.y); },
                [&](const Call::SelectObject& c) { return "select " + Object(mf, c.object); },
                [&](const Call::DeleteObject& c) { return "delete " + Object(mf, c.object); },
                [](const Call::SetTextColor& c) { return "text colour " + Hex(c.colour); },
                [&](const Call::TextOut& c) { return "text " + xy(c.x, c.y) + " " + c.text; },
                [&](const Call::MoveTo& c) { return "move " + xy(c.x, c.y); },
                [&](const Call::LineTo& c) { return "line " + xy(c.x, c.y); },
                [&](const Call::Arc& c) {
                    // An arc whose start and end points coincide is described as a circle. Only
                    // its bounding box is printed, never the start and end points.
                    const bool whole = c.xStart == c.xEnd && c.yStart == c.yEnd;
                    return (whole ? "circle " : "arc ") + xy(c.left, c.top) + " " +
                           xy(c.right, c.bottom);
                },
            },
            call));
    return lines;
}
