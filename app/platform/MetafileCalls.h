#pragma once

#include "platform/MetafileTypes.h"

#include <string>
#include <variant>

// The drawing calls as the canvas keeps them, in the order they were made. Both writers (the
// placeable metafile and the SVG picture) replay this list, so the two files always show the same
// drawing. Coordinates are logical units as the caller gave them.
namespace Gdi::Call {

struct SetMapMode {
    MapMode mode;
};
struct SetWindowOrg {
    int x, y;
};
struct SetWindowExt {
    int x, y;
};
// Objects are named by their index in Metafile::Objects().
struct SelectObject {
    int object;
};
struct DeleteObject {
    int object;
};
struct SetTextColor {
    Rgb colour;
};
struct TextOut {
    int x, y;
    std::string text;
};
struct MoveTo {
    int x, y;
};
struct LineTo {
    int x, y;
};
// The part of the ellipse inscribed in the box that runs anticlockwise from the ray through the
// start point to the ray through the end point; the whole ellipse when both rays coincide.
struct Arc {
    int left, top, right, bottom;
    int xStart, yStart, xEnd, yEnd;
};

using Any = std::variant<SetMapMode, SetWindowOrg, SetWindowExt, SelectObject, DeleteObject,
                         SetTextColor, TextOut, MoveTo, LineTo, Arc>;

} // namespace Gdi::Call
