/*
 * Builds the text of a PostScript page in memory: Line appends each command followed by CR LF,
 * Header and TextPage send fixed command sequences through it, and the number helpers use
 * to_chars, so the output is the same in any locale.
 */
#include "PostScriptPage.h"

#include <array>
#include <charconv>

namespace Diagram {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
}

void PostScriptPage::Line(std::string_view text) {
    m_text.append(text);
    m_text.append(kLineEnd);
}

void PostScriptPage::Header() {
    Line("%!");
    Line("/Helvetica findfont");
    Line("6 scalefont setfont");
    Line("0.5 setlinewidth");
    Line("0.000 0.000 0.000 setrgbcolor");
    // Page coordinates are in points, so "inch" scales by 72 and "unit" by 25; "2.5 unit" is a
    // radius of 62.5 points.
    Line("/inch {72 mul} def");
    Line("/unit {25 mul} def");
    Line("0.2 inch 0.2 inch moveto");
    Line("(Tavrin - BURST expanded view) show");
}

void PostScriptPage::TextPage(std::string_view text) {
    Line("4 inch 5 inch moveto");
    Line("(" + std::string(text) + ") show");
    Line("showpage");
}

std::string Integer(std::int64_t value) {
    // Twenty-four characters hold any 64-bit value, whose longest form is twenty characters
    // including the sign.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string Fixed(double value) {
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 6);
    return std::string(buffer.data(), result.ptr);
}

std::string Inches(Point point) {
    return Fixed(point.x) + " inch " + Fixed(point.y) + " inch";
}

std::string Label(std::int32_t st) {
    return "(" + Integer(st) + ") show";
}

} // namespace Diagram
