#include "core/Messages.h"
#include "lineage/BURST.h"
#include "lineage/BurstGeometry.h"
#include "platform/Metafile.h"
#include "platform/TempFiles.h"

#include <string>

namespace BURST {

namespace {

constexpr Gdi::Rgb kBlack = Gdi::MakeRgb(0, 0, 0);
constexpr int kLinksByKindAbove = 500;

Gdi::Rgb RingColour(int ring, const BurstOptions& o) {
    return ring == 1 ? o.slvSt : ring == 2 ? o.dlvSt : o.satSt;
}

// One node with its label; a node of ring 1 or 2 first draws its ring's boundary circle.
void DrawST(Gdi::Metafile& mf, const Node& node, const BurstOptions& o) {
    const std::string label = std::to_string(node.st);
    if (node.ring == 0) {
        const auto pen = mf.CreatePen(Gdi::PenStyle::Solid, 1, kBlack);
        const auto oldPen = mf.SelectObject(pen);
        mf.FullArc(node.x - 2, node.y - 2, node.x + 2, node.y + 2);
        mf.TextOut(node.labelX, node.labelY, label);
        mf.SelectObject(oldPen);
        mf.DeleteObject(pen);
        return;
    }
    const Gdi::Rgb colour = RingColour(node.ring, o);
    const auto pen = mf.CreatePen(Gdi::PenStyle::Solid, 1, colour);
    const auto oldPen = mf.SelectObject(pen);
    mf.SetTextColor(colour);
    if (node.ring == 1)
        mf.FullArc(125, 125, 275, 275);
    else if (node.ring == 2)
        mf.FullArc(75, 75, 325, 325);
    mf.FullArc(node.x - 2, node.y - 2, node.x + 2, node.y + 2);
    mf.TextOut(node.labelX, node.labelY, label);
    mf.SelectObject(oldPen);
    mf.DeleteObject(pen);
}

} // namespace

void DrawGroup(Gdi::Metafile& mf, const GroupDistances& group, const BurstOptions& o) {
    const Layout layout = SummaryLayout(group);
    if (layout.nodes.empty())
        return;

    mf.SetMapMode(Gdi::MapMode::Anisotropic);
    mf.SetWindowOrg(0, 0);
    mf.SetWindowExt(400, 400);
    const auto font = mf.CreateFont(kSummaryFontHeight, 400, "Arial");
    const auto oldFont = mf.SelectObject(font);
    mf.SetTextColor(kBlack);

    mf.FullArc(175, 175, 225, 225);
    // Labels spread over a crowded group may need a smaller font than the legend's.
    const bool ownLabelFont = layout.labelHeight != kSummaryFontHeight;
    const auto labelFont = ownLabelFont ? mf.CreateFont(layout.labelHeight, 400, "Arial") : font;
    if (ownLabelFont)
        mf.SelectObject(labelFont);
    for (int member : layout.order)
        DrawST(mf, layout.nodes[member - 1], o);
    if (ownLabelFont) {
        mf.SelectObject(font);
        mf.DeleteObject(labelFont);
    }

    // Links between members other than the founder: single locus variants, and double locus
    // variants where one of the two is itself at least a double locus variant of the founder.
    const auto slvPen = mf.CreatePen(Gdi::PenStyleFromNumber(o.slvStyle), 1, o.slvLink);
    const auto dlvPen = mf.CreatePen(Gdi::PenStyleFromNumber(o.dlvStyle), 1, o.dlvLink);
    const auto oldPen = mf.SelectObject(slvPen);
    auto current = slvPen;
    auto use = [&](Gdi::Metafile::Handle pen) {
        if (!(pen == current))
            mf.SelectObject(pen);
        current = pen;
    };
    // A group of hundreds of members or more is a disc of crossing lines: its links are drawn a
    // kind at a time, so that the pen is not changed between one link and the next hundreds of
    // thousands of times. Smaller groups draw them in pair order with the pen of each.
    const bool byKind = group.Size() > kLinksByKindAbove;
    for (int pass = byKind ? 1 : 0; pass <= (byKind ? 2 : 0); ++pass)
        for (int i = 1; i <= group.Size(); ++i) {
            if (i == group.founder)
                continue;
            for (const CloseMember& m : group.close[i - 1]) {
                const int j = m.member;
                if (j <= i || j == group.founder || (pass != 0 && m.difference != pass))
                    continue;
                if (m.difference == 1 && o.displaySlv) {
                    use(slvPen);
                } else if (m.difference == 2 && o.displayDlv &&
                           (group.fromFounder[i - 1] >= 2 || group.fromFounder[j - 1] >= 2)) {
                    use(dlvPen);
                } else {
                    continue;
                }
                const Node& a = layout.nodes[i - 1];
                const Node& b = layout.nodes[j - 1];
                mf.MoveTo(a.x, a.y);
                mf.LineTo(b.x, b.y);
            }
        }

    // Legend, its lines far enough apart that their character cells do not overlap.
    const auto line = [](int k) { return kLegendTop + k * kLegendStep; };
    mf.SetTextColor(o.slvSt);
    mf.TextOut(350, line(0), "SLV ST");
    mf.SetTextColor(o.dlvSt);
    mf.TextOut(350, line(1), "DLV ST");
    mf.SetTextColor(o.satSt);
    mf.TextOut(350, line(2), "SAT ST");
    if (o.displaySlv) {
        mf.SetTextColor(o.slvLink);
        mf.TextOut(350, line(3), "SLV Link");
        use(slvPen);
        mf.MoveTo(300, line(3) + 5);
        mf.LineTo(345, line(3) + 5);
    }
    if (o.displayDlv) {
        mf.SetTextColor(o.dlvLink);
        mf.TextOut(350, line(4), "DLV Link");
        use(dlvPen);
        mf.MoveTo(300, line(4) + 5);
        mf.LineTo(345, line(4) + 5);
    }
    mf.SelectObject(oldPen);
    mf.DeleteObject(slvPen);
    mf.DeleteObject(dlvPen);
    mf.SelectObject(oldFont);
    mf.DeleteObject(font);
}

std::optional<std::string> CreateWMF(Frontend& ui, const GroupDistances& group,
                                     const BurstOptions& options,
                                     const std::string& pictureFolder) {
    // A block whose founder is not among its members cannot be drawn around it.
    if (group.founder == 0)
        return std::nullopt;
    // A group of thousands of STs draws hundreds of thousands of links: the picture goes to its
    // files as it is drawn rather than being built in memory.
    const auto base = TempFiles::GenTempName(pictureFolder);
    Gdi::Metafile mf;
    bool saved = base && mf.StreamTo(*base);
    if (saved) {
        DrawGroup(mf, group, options);
        saved = mf.FinishStream();
    }
    if (base)
        TempFiles::ReleaseName(*base);
    if (!saved) {
        ui.ShowMessage(Messages::ErrorCreatingMetafile());
        return std::nullopt;
    }
    return *base + ".svg";
}

} // namespace BURST
