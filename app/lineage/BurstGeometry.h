#pragma once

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

} // namespace BURST
