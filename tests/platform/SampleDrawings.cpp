/*
 * Builds the sample drawings the Metafile tests use: a group picture of nodes, rings, links and a
 * legend, and a tree of any number of leaves drawn as a comb, with the frame that fits it. Node
 * and Link each create a pen, select it, draw, select the old pen back and delete theirs. Each
 * drawing does the same with its own font and pen, so it ends with the stock objects selected
 * again.
 */
#include "platform/SampleDrawings.h"

using namespace Gdi;

namespace {

constexpr Rgb kRed = MakeRgb(200, 0, 0);
constexpr Rgb kBlue = MakeRgb(0, 0, 200);
constexpr Rgb kGreen = MakeRgb(0, 200, 0);

// Anisotropic mode with the window at the origin and width by height units.
void StartDrawing(Metafile& mf, int width, int height) {
    mf.SetMapMode(MapMode::Anisotropic);
    mf.SetWindowOrg(0, 0);
    mf.SetWindowExt(width, height);
}

// A circle of radius 2 around the point, with the label 10 units to its left and 5 below it, both
// in the node's colour.
void Node(Metafile& mf, int x, int y, Rgb colour, const std::string& label) {
    const auto pen = mf.CreatePen(PenStyle::Solid, 1, colour);
    const auto oldPen = mf.SelectObject(pen);
    mf.SetTextColor(colour);
    mf.FullArc(x - 2, y - 2, x + 2, y + 2);
    mf.TextOut(x - 10, y + 5, label);
    mf.SelectObject(oldPen);
    mf.DeleteObject(pen);
}

void Link(Metafile& mf, PenStyle style, Rgb colour, int x1, int y1, int x2, int y2) {
    const auto pen = mf.CreatePen(style, 1, colour);
    const auto oldPen = mf.SelectObject(pen);
    mf.MoveTo(x1, y1);
    mf.LineTo(x2, y2);
    mf.SelectObject(oldPen);
    mf.DeleteObject(pen);
}

} // namespace

// The texts in the order GroupDrawing draws them: the four node labels, then the five legend
// entries.
std::vector<std::string> GroupDrawingTexts() {
    return {"ST11*", "ST8", "ST1234", "ST99", "SLV ST", "DLV ST", "SAT ST", "SLV Link", "DLV Link"};
}

Metafile GroupDrawing() {
    Metafile mf;
    StartDrawing(mf, 400, 400);
    const auto font = mf.CreateFont(12, 400, "Arial");
    const auto oldFont = mf.SelectObject(font);
    mf.SetTextColor(0);
    // Rings of radius 25, 75 and 125 around (200, 200), each drawn before the node it surrounds.
    mf.FullArc(175, 175, 225, 225);
    Node(mf, 200, 200, 0, "ST11*");
    mf.FullArc(125, 125, 275, 275);
    Node(mf, 250, 200, kRed, "ST8");
    mf.FullArc(75, 75, 325, 325);
    Node(mf, 200, 100, kBlue, "ST1234");
    Node(mf, 50, 200, kGreen, "ST99");
    Link(mf, PenStyle::Dot, kRed, 250, 200, 200, 100);
    Link(mf, PenStyle::DashDot, kBlue, 200, 100, 50, 200);
    const std::vector<std::pair<std::string, Rgb>> legend = {{"SLV ST", kRed},
                                                             {"DLV ST", kBlue},
                                                             {"SAT ST", kGreen},
                                                             {"SLV Link", kRed},
                                                             {"DLV Link", kBlue}};
    for (std::size_t i = 0; i < legend.size(); ++i) {
        mf.SetTextColor(legend[i].second);
        mf.TextOut(350, 350 + 10 * static_cast<int>(i), legend[i].first);
    }
    // Sample lines at y = 385 and 395, beside the two link entries, in their dotted and dash-dot
    // styles.
    Link(mf, PenStyle::Dot, kRed, 300, 385, 345, 385);
    Link(mf, PenStyle::DashDot, kBlue, 300, 395, 345, 395);
    mf.SelectObject(oldFont);
    mf.DeleteObject(font);
    return mf;
}

PictureFrame TreeFrame(int leaves) {
    // The height grows 15 units per leaf plus 100; for 40 leaves it is 700.
    return {0, 0, 750, 15 * leaves + 100, 100};
}

Metafile TreeDrawing(int leaves) {
    Metafile mf;
    // The window is 800 wide, while the frame is 750.
    StartDrawing(mf, 800, 15 * leaves + 100);
    const auto font = mf.CreateFont(12, 400, "Arial");
    const auto pen = mf.CreatePen(PenStyle::Solid, 1, 0);
    const auto oldFont = mf.SelectObject(font);
    const auto oldPen = mf.SelectObject(pen);
    for (int m = 1; m <= leaves; ++m)
        mf.TextOut(510, 15 * m + 2, "isolate" + std::to_string(m));
    // A comb: every leaf joins the one below it at a growing distance.
    for (int m = 1; m < leaves; ++m) {
        // Each join sits 5 units further left: m = 1 gives x = 495, and for 40 leaves the last
        // join, m = 39, gives x = 305.
        const int x = 500 - 5 * m;
        mf.MoveTo(500, 15 * m + 8);
        mf.LineTo(x, 15 * m + 8);
        mf.LineTo(x, 15 * (m + 1) + 8);
        mf.LineTo(500, 15 * (m + 1) + 8);
    }
    // The axis line lies 50 units below the last leaf's row, and its caption 80 units below.
    const int base = 15 * leaves;
    mf.MoveTo(0, base + 50);
    mf.LineTo(500, base + 50);
    mf.TextOut(185, base + 80, "Linkage Distance");
    mf.SelectObject(oldPen);
    mf.SelectObject(oldFont);
    mf.DeleteObject(pen);
    mf.DeleteObject(font);
    return mf;
}
