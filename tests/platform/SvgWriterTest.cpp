/*
 * Checks the exact SVG text that EncodeSvg writes, element by element. Each test builds a Metafile
 * over a 400 by 400 anisotropic window (Window400), draws, and compares Body, the lines between
 * the svg start tag and its end tag. The tests cover the picture's size and viewBox, pen styles
 * and dash arrays, how line segments merge into polylines and paths, arcs, and the placement, font
 * and colour of text. They also cover the pen, font and colour used before anything is selected.
 * Most tests use kPixelFrame, so lengths in pixels read directly as drawing units.
 */
#include "platform/SvgWriter.h"

#include "platform/SampleDrawings.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Gdi;
using testing::HasSubstr;

namespace {

// A frame of 96 units to the inch over a 400 x 400 window: one unit per pixel, so pixel lengths
// appear unchanged in the picture.
constexpr PictureFrame kPixelFrame{0, 0, 400, 400, 96};

Metafile Window400() {
    Metafile mf;
    mf.SetMapMode(MapMode::Anisotropic);
    mf.SetWindowOrg(0, 0);
    mf.SetWindowExt(400, 400);
    return mf;
}

// The lines of the picture between the <svg> element and its end.
std::string Body(const std::string& svg) {
    // The start tag is taken to end at the first ">\n" after "<svg", and 2 more skips the newline.
    // rfind finds the last closing tag, so a drawing with nothing in it gives "".
    const auto start = svg.find(">\n", svg.find("<svg")) + 2;
    return svg.substr(start, svg.rfind("</svg>") - start);
}

} // namespace

TEST(SvgWriterTest, SizeComesFromTheFrameAndViewBoxFromTheWindow) {
    struct Case {
        const char* name;
        Metafile drawing;
        PictureFrame frame;
        std::string svgElement;
    };
    // A Metafile that never sets a window, so the viewBox can only come from the frame.
    Metafile noWindow;
    const Case cases[] = {
        {"group",
         GroupDrawing(),
         {},
         R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="384" height="384" viewBox="0 0 400 400" preserveAspectRatio="none">)"},
        {"tree of three", TreeDrawing(3), TreeFrame(3),
         R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="720" height="139.2" viewBox="0 0 800 145" preserveAspectRatio="none">)"},
        {"no window set",
         noWindow,
         {10, 20, 110, 70, 50},
         R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="192" height="96" viewBox="10 20 100 50" preserveAspectRatio="none">)"},
    };
    // In the third case the frame {10, 20, 110, 70, 50} gives viewBox "10 20 100 50": left, top,
    // then 110 - 10 and 70 - 20. The size is the extent in inches times 96: 100 / 50 * 96 = 192
    // wide and 50 / 50 * 96 = 96 high. preserveAspectRatio="none" lets the two scales differ, as
    // the tree's 720/800 and 139.2/145 do.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string svg = EncodeSvg(c.drawing, c.frame);
        EXPECT_EQ(svg.substr(0, svg.find('\n')), R"(<?xml version="1.0" encoding="UTF-8"?>)");
        // The svg element must stand on a line of its own, between newlines.
        EXPECT_THAT(svg, HasSubstr("\n" + c.svgElement + "\n"));
        EXPECT_TRUE(svg.ends_with("</svg>\n"));
    }
}

TEST(SvgWriterTest, PenStylesBecomeDashPatterns) {
    struct Case {
        const char* name;
        PenStyle style;
        int width;
        std::string element; // "" when nothing is drawn
    };
    // MakeRgb(200, 0, 0) is written as #c80000. The dot pen of width 0 still gets stroke-width 1.
    // Dash patterns appear only for thin pens: the dash pen of width 3 draws solid. A null pen
    // writes no element at all.
    const Case cases[] = {
        {"solid", PenStyle::Solid, 1,
         R"(<line x1="0" y1="5" x2="100" y2="5" fill="none" stroke="#c80000" stroke-width="1"/>)"},
        {"dash", PenStyle::Dash, 1,
         R"(<line x1="0" y1="5" x2="100" y2="5" fill="none" stroke="#c80000" stroke-width="1" stroke-dasharray="18,6"/>)"},
        {"dot", PenStyle::Dot, 0,
         R"(<line x1="0" y1="5" x2="100" y2="5" fill="none" stroke="#c80000" stroke-width="1" stroke-dasharray="3,3"/>)"},
        {"dash-dot", PenStyle::DashDot, 1,
         R"(<line x1="0" y1="5" x2="100" y2="5" fill="none" stroke="#c80000" stroke-width="1" stroke-dasharray="9,6,3,6"/>)"},
        {"dash-dot-dot", PenStyle::DashDotDot, 1,
         R"(<line x1="0" y1="5" x2="100" y2="5" fill="none" stroke="#c80000" stroke-width="1" stroke-dasharray="9,3,3,3,3,3"/>)"},
        {"wide pens draw solid", PenStyle::Dash, 3,
         R"(<line x1="0" y1="5" x2="100" y2="5" fill="none" stroke="#c80000" stroke-width="3"/>)"},
        {"null pen", PenStyle::Null, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Metafile mf = Window400();
        mf.SelectObject(mf.CreatePen(c.style, c.width, MakeRgb(200, 0, 0)));
        mf.MoveTo(0, 5);
        mf.LineTo(100, 5);
        EXPECT_EQ(Body(EncodeSvg(mf, kPixelFrame)), c.element.empty() ? "" : c.element + "\n");
    }
}

TEST(SvgWriterTest, ThinnestPenIsOnePixelWhateverTheScale) {
    // The default frame shows 400 units on 384 pixels, so one pixel is 400 / 384 = 1.0417 units,
    // written as 1.042. The 3-pixel dots become 3 * 400 / 384 = 3.125.
    Metafile mf = Window400(); // 400 units shown on 384 pixels
    mf.SelectObject(mf.CreatePen(PenStyle::Dot, 1, 0));
    mf.LineTo(10, 0);
    EXPECT_THAT(EncodeSvg(mf, {}),
                HasSubstr(R"(stroke-width="1.042" stroke-dasharray="3.125,3.125")"));
}

// LineTo calls that follow on from each other become one polyline. The MoveTo ends it, and the
// single segment after it is written as a <line>. Points outside the 400-unit window, such as x
// 500, are written as they are.
TEST(SvgWriterTest, ConnectedLinesFormOnePolyline) {
    Metafile mf = Window400();
    mf.MoveTo(500, 23);
    mf.LineTo(480, 23);
    mf.LineTo(480, 38);
    mf.LineTo(500, 38);
    mf.MoveTo(0, 0);
    mf.LineTo(1, 1);
    EXPECT_EQ(
        Body(EncodeSvg(mf, kPixelFrame)),
        R"(<polyline points="500,23 480,23 480,38 500,38" fill="none" stroke="#000000" stroke-width="1"/>)"
        "\n"
        R"(<line x1="0" y1="0" x2="1" y2="1" fill="none" stroke="#000000" stroke-width="1"/>)"
        "\n");
}

// Links of a large group are separate segments; a run of them with one pen is one path, and a new
// pen starts a new one.
TEST(SvgWriterTest, SeparateSegmentsWithOnePenFormOnePath) {
    Metafile mf = Window400();
    mf.MoveTo(0, 0);
    mf.LineTo(10, 10);
    mf.MoveTo(20, 0);
    mf.LineTo(30, 10);
    mf.SelectObject(mf.CreatePen(PenStyle::Dot, 1, MakeRgb(0, 0, 200)));
    mf.MoveTo(1, 2);
    mf.LineTo(3, 4);
    mf.TextOut(5, 5, "x");
    // The comparison stops at the first <text, so only the stroke elements are checked. The two
    // segments with the default black pen share one path of M and L commands. The dotted pen
    // starts a new element, which is a <line> because it holds a single segment.
    const std::string body = Body(EncodeSvg(mf, kPixelFrame));
    EXPECT_EQ(
        body.substr(0, body.find("<text")),
        R"(<path d="M0 0L10 10M20 0L30 10" fill="none" stroke="#000000" stroke-width="1"/>)"
        "\n"
        R"(<line x1="1" y1="2" x2="3" y2="4" fill="none" stroke="#0000c8" stroke-width="1" stroke-dasharray="3,3"/>)"
        "\n");
}

TEST(SvgWriterTest, ArcsRunAnticlockwise) {
    struct Case {
        const char* name;
        std::function<void(Metafile&)> draw;
        std::string element;
    };
    const std::string stroke = R"( fill="none" stroke="#000000" stroke-width="1"/>)";
    // The cases use the box left, top, right, bottom, then a start point and an end point. In the
    // fifth case the centre is (100, 50). The ray towards (300, 50) meets the 100 by 50 ellipse at
    // (200, 50), and the ray towards (100, 300) meets it at (100, 100). Going anticlockwise on
    // screen from the first to the second covers three quarters, so the large-arc flag is 1 and
    // the sweep flag is 0. In the second case both points lie on one ray from (50, 25), so the
    // whole ellipse is drawn. A box of zero width writes nothing.
    const Case cases[] = {
        {"full circle", [](Metafile& mf) { mf.FullArc(198, 198, 202, 202); },
         R"(<ellipse cx="200" cy="200" rx="2" ry="2")" + stroke},
        {"same ray, other distance", [](Metafile& mf) { mf.Arc(0, 0, 100, 50, 200, 25, 60, 25); },
         R"(<ellipse cx="50" cy="25" rx="50" ry="25")" + stroke},
        {"quarter from the right up to the top",
         [](Metafile& mf) { mf.Arc(0, 0, 100, 100, 100, 50, 50, 0); },
         R"(<path d="M 100 50 A 50 50 0 0 0 50 0")" + stroke},
        {"three quarters from the top round to the right",
         [](Metafile& mf) { mf.Arc(0, 0, 100, 100, 50, 0, 100, 50); },
         R"(<path d="M 50 0 A 50 50 0 1 0 100 50")" + stroke},
        {"start and end points off the ellipse",
         [](Metafile& mf) { mf.Arc(0, 0, 200, 100, 300, 50, 100, 300); },
         R"(<path d="M 200 50 A 100 50 0 1 0 100 100")" + stroke},
        {"empty box draws nothing", [](Metafile& mf) { mf.Arc(5, 5, 5, 9, 0, 0, 1, 1); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Metafile mf = Window400();
        c.draw(mf);
        EXPECT_EQ(Body(EncodeSvg(mf, kPixelFrame)), c.element.empty() ? "" : c.element + "\n");
    }
}

TEST(SvgWriterTest, TextSitsBelowItsTopLeftInTheFontAndColourInUse) {
    struct Case {
        const char* name;
        LogFont font;
        std::string element;
    };
    // The numbers show the rules. A positive height is a cell height, and the font size is 0.895
    // of it: 12 gives 10.74 and 10 gives 8.95. A negative height is the size itself: -20 gives 20.
    // The baseline sits 0.905 of the size below the top, so 205 + 0.905 * 10.74 = 214.72. An
    // escapement of 900 tenths of a degree becomes rotate(-90) about the given point. A font with
    // no face falls back to sans-serif alone, and a font with no weight gets no font-weight
    // attribute.
    const Case cases[] = {
        {"cell height",
         {.height = 12, .weight = 400, .faceName = "Arial"},
         R"(<text x="190" y="214.72" font-family="Arial, sans-serif" font-size="10.74" font-weight="400" fill="#0000c8" xml:space="preserve">ST1&lt;2&gt;</text>)"},
        {"character height, bold italic",
         {.height = -20, .weight = 700, .italic = true, .faceName = "Times New Roman"},
         R"(<text x="190" y="223.1" font-family="Times New Roman, sans-serif" font-size="20" font-weight="700" font-style="italic" fill="#0000c8" xml:space="preserve">ST1&lt;2&gt;</text>)"},
        {"no face, rotated",
         {.height = 10, .escapement = 900, .faceName = ""},
         R"svg(<text x="190" y="213.1" font-family="sans-serif" font-size="8.95" transform="rotate(-90 190 205)" fill="#0000c8" xml:space="preserve">ST1&lt;2&gt;</text>)svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Metafile mf = Window400();
        mf.SelectObject(mf.CreateFont(c.font));
        mf.SetTextColor(MakeRgb(0, 0, 200));
        mf.TextOut(190, 205, "ST1<2>");
        EXPECT_EQ(Body(EncodeSvg(mf, kPixelFrame)), c.element + "\n");
    }
}

TEST(SvgWriterTest, DefaultsBeforeAnythingIsSelected) {
    Metafile mf = Window400();
    mf.TextOut(0, 0, "x");
    mf.FullArc(175, 175, 225, 225);
    // Before anything is selected, text uses a bold System font of size 14.32 (0.895 of 16), with
    // its baseline at 0.905 * 14.32 = 12.96, in black. The arc is drawn with a black pen of width
    // 1 and no fill.
    EXPECT_EQ(
        Body(EncodeSvg(mf, kPixelFrame)),
        R"(<text x="0" y="12.96" font-family="System, sans-serif" font-size="14.32" font-weight="700" fill="#000000" xml:space="preserve">x</text>)"
        "\n"
        R"(<ellipse cx="200" cy="200" rx="25" ry="25" fill="none" stroke="#000000" stroke-width="1"/>)"
        "\n");
}
