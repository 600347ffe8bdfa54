#pragma once

#include <cstddef>

// Where a node of the summary view lies relative to the centre (200, 200) of the drawing.
namespace BURST {

struct NodeOffset {
    double dx;
    double dy;
};

// Rings 1, 2, 3 have radii 50, 100, 150; slot s of k lies at the angle 2 s 3.141 / k.
NodeOffset OffsetOf(int ring, int slot, int slotsPerRing);

// A drawing coordinate: base + offset, rounded to the nearest whole unit, halves to even.
int At(double base, double offset);

// The room a label may take: from its top left corner, as wide as its characters at a generous
// share of the font height each (wider than any digit of the common faces) and as high as the
// font's character cell.
struct TextBox {
    double left, top, right, bottom;
};
inline constexpr double kCharacterWidthPerHeight = 0.65;
TextBox BoxOfText(int x, int y, int fontHeight, std::size_t characters);
// Whether two boxes share any point, their edges included.
bool Overlap(const TextBox& a, const TextBox& b);

} // namespace BURST
