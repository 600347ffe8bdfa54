#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Diagram {

// The page that the library has just written, drawn again as an SVG picture, so that a viewer
// without PostScript shows the same layout. Only the few operators the library writes are
// understood (numbers, "inch" and "unit", moveto, lineto, rmoveto, rlineto, arc, closepath,
// newpath, stroke, fill, gsave, grestore, rotate, setgray, setrgbcolor, setlinewidth, show and the
// font and definition lines of the header); anything else is passed over. Labels keep the
// rotation of the page. The page (8.5 x 11 inches) is shown at twice its size in points, so that
// its 6-point labels can be read on a screen.
//
// unplaced: STs of the group that the layout left without a place (the page leaves them out);
// the picture lists them at its foot so that every member of the group appears in it.
std::string PageAsSvg(std::string_view postScript, const std::vector<std::int32_t>& unplaced);

// Where the picture of a page goes: the page's path with ".ps" replaced by ".svg" (or ".svg"
// added when the path does not end in ".ps").
std::string SvgPathBeside(std::string_view psPath);

} // namespace Diagram
