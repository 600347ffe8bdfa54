#pragma once

#include "platform/Metafile.h"

#include <string>

namespace Gdi {

// The canvas as a self-contained SVG picture, for viewers that cannot show a metafile. The view
// box is the window (origin and extent) in force at the end of the drawing, stretched over the
// frame's size on the page (96 pixels to the inch) just as the metafile's window is mapped onto
// its frame; without a window the frame itself is the view box.
//
// What a metafile player would do is followed where it shows: pens of the thinnest width draw one
// pixel wide and dash in pixel lengths; styled pens wider than that draw solid; text is placed by
// the top left of its character cell, its size taken from the font height with the metrics of a
// common sans-serif face; arcs run anticlockwise. Texts are converted as XmlText describes.
std::string EncodeSvg(const Metafile& metafile, const PictureFrame& frame);

} // namespace Gdi
