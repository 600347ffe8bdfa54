#pragma once

#include "platform/Metafile.h"

#include <memory>
#include <ostream>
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
//
// Line segments that do not join, drawn one after another with the same pen, become one path.
std::string EncodeSvg(const Metafile& metafile, const PictureFrame& frame);

class SvgPainter;

// The same picture written call by call as the drawing is made. The view box is the window in
// force when the first thing is drawn (drawings set their window first); a window set later does
// not change it.
class SvgStream {
public:
    SvgStream(const Metafile& metafile, const PictureFrame& frame, std::ostream& out);
    ~SvgStream();
    SvgStream(const SvgStream&) = delete;
    SvgStream& operator=(const SvgStream&) = delete;

    void Add(const Call::Any& call);
    // Ends the picture; false when any write failed.
    bool Finish();

private:
    void Open();

    PictureFrame m_frame;
    std::ostream& m_out;
    std::unique_ptr<SvgPainter> m_painter;
    int m_windowX = 0, m_windowY = 0, m_windowWidth = 0, m_windowHeight = 0;
    bool m_opened = false;
};

} // namespace Gdi
