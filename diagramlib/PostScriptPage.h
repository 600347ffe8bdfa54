#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Diagram {

// A point of the page in inches, origin at the bottom left.
struct Point {
    double x;
    double y;
};

// The text of one PostScript page, built line by line. Lines end in CR LF like the other text
// files the program and its libraries write; PostScript reads any line end.
class PostScriptPage {
public:
    void Line(std::string_view text);

    // The lines every page starts with: font, line width, colour, the "inch" and "unit"
    // procedures, and the footer naming the program at the bottom left.
    void Header();

    // A page that shows only a short text at the centre (no drawing).
    void TextPage(std::string_view text);

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// Numbers are written the same whatever the locale of the process that loads the library:
// integers in plain decimal, reals with six decimals and a dot.
std::string Integer(std::int64_t value);
std::string Fixed(double value);

// "X inch Y inch" with both in six decimals.
std::string Inches(Point point);

// "(ST) show".
std::string Label(std::int32_t st);

} // namespace Diagram
