#include "core/Messages.h"
#include "lineage/BURST.h"
#include "lineage/BurstGeometry.h"
#include "platform/Metafile.h"
#include "platform/TempFiles.h"

#include <string>

namespace BURST {

namespace {

constexpr Gdi::Rgb kBlack = Gdi::MakeRgb(0, 0, 0);

Gdi::Rgb RingColour(int ring, const BurstOptions& o) {
    return ring == 1 ? o.slvSt : ring == 2 ? o.dlvSt : o.satSt;
}

// One node with its label; a node of ring 1 or 2 first draws its ring's boundary circle.
void DrawST(Gdi::Metafile& mf, const Node& node, int slotsPerRing, const BurstOptions& o) {
    const std::string label = std::to_string(node.st);
    if (node.ring == 0) {
        const auto pen = mf.CreatePen(Gdi::PenStyle::Solid, 1, kBlack);
        const auto oldPen = mf.SelectObject(pen);
        mf.FullArc(198, 198, 202, 202);
        mf.TextOut(190, 205, label);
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
    const NodeOffset d = OffsetOf(node.ring, node.slot, slotsPerRing);
    mf.FullArc(At(198, d.dx), At(198, d.dy), At(202, d.dx), At(202, d.dy));
    mf.TextOut(At(190, d.dx), At(205, d.dy), label);
    mf.SelectObject(oldPen);
    mf.DeleteObject(pen);
}

} // namespace

void DrawGroup(Gdi::Metafile& mf, const GroupDistances& group, const BurstOptions& o) {
    const Layout layout = PlaceNodes(group);
    if (layout.nodes.empty())
        return;
    const int k = SlotsPerRing(group.Size());

    mf.SetMapMode(Gdi::MapMode::Anisotropic);
    mf.SetWindowOrg(0, 0);
    mf.SetWindowExt(400, 400);
    const auto font = mf.CreateFont(12, 400, "Arial");
    const auto oldFont = mf.SelectObject(font);
    mf.SetTextColor(kBlack);

    mf.FullArc(175, 175, 225, 225);
    for (int member : layout.order)
        DrawST(mf, layout.nodes[member - 1], k, o);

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
    for (int i = 1; i <= group.Size(); ++i) {
        if (i == group.founder)
            continue;
        for (const CloseMember& m : group.close[i - 1]) {
            const int j = m.member;
            if (j <= i || j == group.founder)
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

    // Legend.
    mf.SetTextColor(o.slvSt);
    mf.TextOut(350, 350, "SLV ST");
    mf.SetTextColor(o.dlvSt);
    mf.TextOut(350, 360, "DLV ST");
    mf.SetTextColor(o.satSt);
    mf.TextOut(350, 370, "SAT ST");
    if (o.displaySlv) {
        mf.SetTextColor(o.slvLink);
        mf.TextOut(350, 380, "SLV Link");
        use(slvPen);
        mf.MoveTo(300, 385);
        mf.LineTo(345, 385);
    }
    if (o.displayDlv) {
        mf.SetTextColor(o.dlvLink);
        mf.TextOut(350, 390, "DLV Link");
        use(dlvPen);
        mf.MoveTo(300, 395);
        mf.LineTo(345, 395);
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
    const auto base = TempFiles::GenTempName(pictureFolder);
    Gdi::Metafile mf;
    if (base)
        DrawGroup(mf, group, options);
    if (!base || !mf.Save(*base)) {
        ui.ShowMessage(Messages::ErrorCreatingMetafile());
        return std::nullopt;
    }
    return *base + ".svg";
}

} // namespace BURST
