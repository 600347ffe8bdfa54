#pragma once

#include "platform/MetafileCalls.h"
#include "platform/MetafileTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Gdi {

// A pen or a font as created on the canvas.
struct DrawingObject {
    std::variant<LogPen, LogFont> description;
    bool stock = false;   // one of the canvas's own defaults; never deleted
    bool deleted = false; // DeleteObject was called; the handle may not be selected again
};

// A drawing canvas that records graphics calls and writes them out twice: as a placeable Windows
// metafile (name.wmf, for office programs) and as an SVG picture (name.svg, which the report
// shows). The calls mirror the graphics device interface one to one, so a drawing routine keeps
// the shape of the classic create / select / draw / select-old / delete sequence:
//
//     Gdi::Metafile mf;
//     mf.SetMapMode(Gdi::MapMode::Anisotropic);
//     mf.SetWindowOrg(0, 0);
//     mf.SetWindowExt(400, 400);
//     auto font = mf.CreateFont(12, 400, "Arial");
//     auto oldFont = mf.SelectObject(font);
//     auto pen = mf.CreatePen(Gdi::PenStyle::Dash, 1, colour);
//     auto oldPen = mf.SelectObject(pen);
//     mf.MoveTo(10, 10);
//     mf.LineTo(90, 10);
//     mf.SelectObject(oldPen);
//     mf.DeleteObject(pen);
//     ...
//     if (!mf.Save(name)) { /* "Error creating metafile." */ }
//
// Until something else is selected the canvas draws with a black solid pen of the thinnest width,
// the system font and black text. Coordinates are logical units; values beyond the 16-bit range of
// the metafile format are accepted (a large tree), and the metafile writer then scales the whole
// picture down so it still fits (see WmfWriter.h).
class Metafile {
public:
    // Names a pen or a font of this canvas. Handles of one canvas mean nothing to another.
    struct Handle {
        int id = -1;
        bool operator==(const Handle&) const = default;
    };
    // The defaults selected at the start; selecting them again restores the default look.
    static constexpr Handle kBlackPen{0};
    static constexpr Handle kSystemFont{1};

    Metafile();

    void SetMapMode(MapMode mode);
    void SetWindowOrg(int x, int y);
    void SetWindowExt(int x, int y);

    // Creating an object does not draw anything; like a real device context, the metafile gets
    // the object when it is first selected.
    Handle CreatePen(PenStyle style, int width, Rgb colour);
    Handle CreateFont(const LogFont& font);
    // The usual font of a drawing: upright, of the face's own width, in the default character set.
    Handle CreateFont(int height, int weight, std::string_view faceName);

    // Makes the object the current pen or font and returns the one it replaces (of the same kind).
    // Selecting a handle that was deleted or never created is a programming error (AppError).
    Handle SelectObject(Handle object);

    // Frees the object. Deleting a default object does nothing; deleting an object that is still
    // selected first puts the default of its kind back, so that the canvas never draws with a
    // deleted object. Returns false for a handle that was already deleted or never created.
    bool DeleteObject(Handle object);

    // Returns the text colour it replaces.
    Rgb SetTextColor(Rgb colour);

    // Draws 8-bit text with the top left corner of its first character cell at (x, y).
    void TextOut(int x, int y, std::string_view text);

    void MoveTo(int x, int y);
    // A line with the current pen from the current position to (x, y), which becomes current.
    void LineTo(int x, int y);

    // The anticlockwise part of the ellipse inscribed in the box, from the ray through the start
    // point to the ray through the end point; both rays the same gives the whole ellipse. Leaves
    // the current position alone.
    void Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    // The whole ellipse inscribed in the box, drawn as an arc (the outline only, never filled).
    void FullArc(int left, int top, int right, int bottom);

    // Writes basePath + ".wmf" and basePath + ".svg". Returns false when either cannot be written,
    // and then leaves neither behind. The frame is that of the metafile's placeable header; the
    // SVG uses it for its size on the page.
    bool Save(const std::string& basePath, const PictureFrame& frame = {}) const;

    // Instead of keeping the calls for Save, writes each of them to basePath + ".wmf" and
    // basePath + ".svg" as it is made, so that a picture of any size takes next to no memory.
    // Call it on a fresh canvas, before drawing; false (and no files left) when either file
    // cannot be created. The metafile is not scaled: coordinates must stay within its 16-bit
    // range (WmfStream), and the SVG takes the window set before the first drawing call.
    bool StreamTo(const std::string& basePath, const PictureFrame& frame = {});
    // Ends both streamed files; false when either could not be written, and then neither is left.
    bool FinishStream();

    // The recorded calls; empty while the canvas streams.
    const std::vector<Call::Any>& Calls() const { return m_calls; }
    const std::vector<DrawingObject>& Objects() const { return m_objects; }

private:
    struct Stream;

    const DrawingObject& Existing(Handle object) const;
    void Record(Call::Any call);

    std::vector<Call::Any> m_calls;
    std::vector<DrawingObject> m_objects;
    Handle m_pen = kBlackPen;
    Handle m_font = kSystemFont;
    Rgb m_textColour = 0;
    // Shared so that the canvas stays copyable; a streaming canvas is not meant to be copied.
    std::shared_ptr<Stream> m_stream;
};

// The objects a fresh canvas starts with, in the order of Metafile::kBlackPen and kSystemFont.
LogPen DefaultPen();
LogFont DefaultFont();

} // namespace Gdi
