#pragma once

#include <cstdint>
#include <string>

// The values that the drawing canvas (Metafile.h) takes, named and numbered as the graphics device
// interface numbers them, so that a drawing routine reads like the calls it mirrors.
namespace Gdi {

// A 24-bit colour packed as red + 256 * green + 65536 * blue: the form in which the settings file
// stores colours. Bits above the 24 are ignored by the canvas.
using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return Rgb{red} | (Rgb{green} << 8) | (Rgb{blue} << 16);
}
constexpr std::uint8_t RedOf(Rgb colour) {
    return colour & 0xFF;
}
constexpr std::uint8_t GreenOf(Rgb colour) {
    return (colour >> 8) & 0xFF;
}
constexpr std::uint8_t BlueOf(Rgb colour) {
    return (colour >> 16) & 0xFF;
}

enum class MapMode : std::uint16_t { Text = 1, Isotropic = 7, Anisotropic = 8 };

// The pen styles by their numbers; the settings keep the link styles as these numbers 0..4.
enum class PenStyle : std::uint16_t {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Null = 5, // draws nothing
};

// A style number from a settings file. A number that names no style draws solid, so that a
// hand-edited value still shows the line.
constexpr PenStyle PenStyleFromNumber(long number) {
    return number >= 0 && number <= 5 ? static_cast<PenStyle>(number) : PenStyle::Solid;
}

struct LogPen {
    PenStyle style = PenStyle::Solid;
    int width = 0; // logical units; 0 and 1 both draw the thinnest visible line
    Rgb colour = 0;
};

// A font as it is asked for. Only height, weight and face name matter to the drawings of this
// program; the other fields are kept so that a font can be described as fully as it is created.
struct LogFont {
    int height = 0;     // > 0: cell height, < 0: character height, 0: a default size
    int width = 0;      // 0: the face's own proportions
    int escapement = 0; // rotation of the text line in tenths of a degree, anticlockwise
    int orientation = 0;
    int weight = 0; // 400 normal, 700 bold, 0 the default
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charSet = 0; // 0: the 8-bit Western character set
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::string faceName; // at most 31 bytes are kept in the metafile
};

// Where the picture sits on the page: the bounding box in metafile units and how many of those
// units make an inch. The default is the frame of a BURST group drawing.
struct PictureFrame {
    int left = 0;
    int top = 0;
    int right = 400;
    int bottom = 400;
    int unitsPerInch = 100;
};

} // namespace Gdi
