#include "GroupDiagram.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Diagram {
namespace {

// Page places of the founders: 0 is the centre, 1 to 4 around it, 5 to 8 outward from 1 to 4.
constexpr std::array<Point, 9> kPlaces = {{
    {4.0, 5.0},
    {2.5, 7.5},
    {5.5, 7.5},
    {5.5, 2.5},
    {2.5, 2.5},
    {1.5, 9.0},
    {6.5, 9.0},
    {6.5, 1.0},
    {1.5, 1.0},
}};
constexpr int kCentre = 0;
constexpr int kLastPlace = 8;
constexpr int kOuterStep = 4;
constexpr std::size_t kMaxSecondary = 8;

// Ring drawing and satellite passes: satellites hang first from DLVs one locus away, then from
// SLVs two loci away, and so on outward; a parent class of 3 means three or more loci from the
// founder.
struct SatellitePass {
    int parentClass;
    int step;
};
constexpr std::array<SatellitePass, 5> kPasses = {{{2, 1}, {1, 2}, {2, 2}, {3, 1}, {3, 2}}};

// How far apart, in degrees, satellites of one parent are spread.
constexpr int kSpreadDegrees = 6;
// DLV labels step a little more than a full turn shared out, so they do not sit at the same
// angles as the SLV labels.
constexpr double kDlvExtraDegrees = 10.0;

// owner of a member: the index of the founder it belongs to, or one of these.
constexpr int kUnassigned = -1;
constexpr int kReserved = -2;

struct Member {
    std::int32_t st = 0;
    int owner = kUnassigned;
    int ring = 0;
    double angle = 0.0;
};

struct Founder {
    std::size_t member = 0;
    int place = -1;
    // Places of the founders next to the centre that this one is a single locus variant of.
    std::vector<int> linkedPlaces;
};

class Layout {
public:
    Layout(const Group& group, PostScriptPage& page, std::vector<std::string>& diagnostics,
           std::vector<std::int32_t>& unplaced)
        : m_differences(group.differences), m_page(page), m_diagnostics(diagnostics),
          m_unplaced(unplaced) {
        m_members.resize(group.sts.size());
        for (std::size_t i = 0; i < m_members.size(); ++i)
            m_members[i].st = group.sts[i];
        const auto founder = std::find(group.sts.begin(), group.sts.end(), group.founderSt);
        if (founder == group.sts.end())
            throw std::logic_error("founder is not a member of the group");
        m_founders.push_back({static_cast<std::size_t>(founder - group.sts.begin()), kCentre, {}});
    }

    void Draw() {
        DrawMainFounder();
        ChooseSecondaryFounders();
        PlaceSecondaryFounders();
        DrawFounders();
        for (std::size_t f = 0; f < m_founders.size(); ++f)
            DrawRing(f, 2);
        m_diagnostics.push_back("SAT");
        for (const SatellitePass pass : kPasses) {
            for (std::size_t f = 0; f < m_founders.size(); ++f)
                DrawSatellites(f, pass);
        }
        for (const Member& m : m_members) {
            if (m.owner == kUnassigned)
                m_unplaced.push_back(m.st);
        }
        if (!m_unplaced.empty())
            m_diagnostics.push_back("Not all satellites assigned");
        m_page.Line("showpage");
    }

private:
    int Difference(std::size_t i, std::size_t j) const { return m_differences(i, j); }

    void DrawMainFounder() {
        const std::size_t main = m_founders[0].member;
        m_page.Line("4 inch 5 inch moveto");
        m_page.Line(Label(m_members[main].st));
        m_page.Line("newpath");
        m_page.Line("4 inch 5 inch 0.5 unit 0 360 arc closepath stroke");
        m_page.Line("4 inch 5 inch 1.5 unit 0 360 arc closepath stroke");
        m_page.Line("0.67 setgray");
        m_page.Line("4 inch 5 inch 2.5 unit 0 360 arc closepath stroke");
        m_page.Line("0.0 setgray");
        m_members[main].owner = 0;
        m_members[main].ring = 0;
        for (std::size_t j = 0; j < m_members.size(); ++j) {
            if (Difference(main, j) == 1)
                m_members[j].owner = kReserved;
        }
    }

    // A member that has at least two single locus variants not yet taken by another founder
    // becomes a secondary founder; the one with most goes first.
    void ChooseSecondaryFounders() {
        while (m_founders.size() <= kMaxSecondary) {
            int best = -1;
            std::size_t candidate = 0;
            for (std::size_t i = 0; i < m_members.size(); ++i) {
                const int count = FreeSlvCount(i);
                if (count > best) {
                    best = count;
                    candidate = i;
                }
            }
            for (std::size_t j = 0; j < m_members.size(); ++j) {
                if (Difference(candidate, j) == 1 && m_members[j].owner == kUnassigned)
                    m_members[j].owner = kReserved;
            }
            if (best < 2)
                break;
            m_members[candidate].owner = static_cast<int>(m_founders.size());
            m_members[candidate].ring = 0;
            m_founders.push_back({candidate, -1, {}});
        }
        for (Member& m : m_members) {
            if (m.owner == kReserved)
                m.owner = kUnassigned;
        }
        if (m_founders.size() == kMaxSecondary + 1)
            m_diagnostics.push_back("warning: maximum number of ATs reached");
    }

    int FreeSlvCount(std::size_t i) const {
        int count = 0;
        for (std::size_t j = 0; j < m_members.size(); ++j) {
            if (Difference(i, j) == 1 && m_members[j].owner == kUnassigned)
                ++count;
        }
        return count;
    }

    // Secondary founders one locus from the main founder take the places around the centre in
    // turn. One locus from such a founder, a founder goes outward beyond it; when several
    // qualify the last one with a free outward place decides. Every other founder takes the
    // first free place. Each place holds one founder, and every link is drawn to where its
    // founder really stands.
    void PlaceSecondaryFounders() {
        std::array<bool, kLastPlace + 1> taken{};
        taken[kCentre] = true;
        const std::size_t main = m_founders[0].member;
        std::vector<std::size_t> inner;
        int next = 1;
        for (std::size_t f = 1; f < m_founders.size(); ++f) {
            if (Difference(m_founders[f].member, main) != 1)
                continue;
            m_founders[f].place = next;
            taken[next] = true;
            ++next;
            inner.push_back(f);
            DrawCentreLink(m_founders[f].place);
        }
        for (std::size_t f = 1; f < m_founders.size(); ++f) {
            Founder& founder = m_founders[f];
            if (founder.place >= 0)
                continue;
            for (const std::size_t q : inner) {
                if (Difference(founder.member, m_founders[q].member) == 1)
                    founder.linkedPlaces.push_back(m_founders[q].place);
            }
            for (auto q = founder.linkedPlaces.rbegin(); q != founder.linkedPlaces.rend(); ++q) {
                const int outer = *q + kOuterStep;
                if (outer <= kLastPlace && !taken[outer]) {
                    founder.place = outer;
                    taken[outer] = true;
                    break;
                }
            }
            if (founder.place >= 0)
                DrawOuterLinks(founder);
        }
        for (std::size_t f = 1; f < m_founders.size(); ++f) {
            Founder& founder = m_founders[f];
            if (founder.place >= 0)
                continue;
            const auto free = std::find(taken.begin(), taken.end(), false);
            if (free == taken.end())
                throw std::logic_error("no free place for a secondary founder");
            founder.place = static_cast<int>(free - taken.begin());
            *free = true;
            DrawOuterLinks(founder);
        }
    }

    // A line between two founders with white discs over its ends, so it stops at their inner
    // circles.
    void DrawCentreLink(int place) {
        const Point to = kPlaces[static_cast<std::size_t>(place)];
        m_page.Line(Inches(kPlaces[kCentre]) + " moveto");
        m_page.Line(Inches(to) + " lineto stroke");
        m_page.Line("1.00 setgray");
        m_page.Line("4 inch 5 inch 0.5 unit 0 360 arc closepath fill");
        m_page.Line(Inches(to) + " 0.5 unit 0 360 arc closepath fill");
        m_page.Line("0 setgray");
    }

    void DrawOuterLinks(const Founder& founder) {
        const Point to = kPlaces[static_cast<std::size_t>(founder.place)];
        for (const int place : founder.linkedPlaces) {
            const Point from = kPlaces[static_cast<std::size_t>(place)];
            m_page.Line(Inches(from) + " moveto");
            m_page.Line(Inches(to) + " lineto stroke");
            m_page.Line("1.00 setgray");
            m_page.Line(Inches(from) + " 0.5 unit 0 360 arc closepath fill");
            m_page.Line(Inches(to) + " 0.5 unit 0 360 arc closepath fill");
            m_page.Line("0 setgray");
        }
    }

    Point PlaceOf(std::size_t f) const {
        return kPlaces[static_cast<std::size_t>(m_founders[f].place)];
    }

    void DrawFounders() {
        for (std::size_t f = 0; f < m_founders.size(); ++f) {
            const Point at = PlaceOf(f);
            m_page.Line(Inches(at) + " moveto");
            m_page.Line(Label(m_members[m_founders[f].member].st));
            m_page.Line("newpath");
            m_page.Line(Inches(at) + " 0.5 unit 0 360 arc closepath stroke");
            m_page.Line(Inches(at) + " 1.5 unit 0 360 arc closepath stroke");
            DrawRing(f, 1);
        }
    }

    // The founder's still unplaced members ring loci away, spread evenly around it.
    void DrawRing(std::size_t f, int ring) {
        const std::size_t founder = m_founders[f].member;
        const auto inRing = [&](std::size_t j) {
            return m_members[j].owner == kUnassigned && Difference(founder, j) == ring;
        };
        int count = 0;
        for (std::size_t j = 0; j < m_members.size(); ++j)
            count += inRing(j) ? 1 : 0;
        if (count == 0)
            return;
        const Point at = PlaceOf(f);
        if (ring == 2) {
            m_page.Line("newpath");
            m_page.Line("0.67 setgray");
            m_page.Line(Inches(at) + " 2.5 unit 0 360 arc closepath stroke");
            m_page.Line("0.0 setgray");
            m_page.Line("newpath");
        }
        const double step = 360.0 / count + (ring == 2 ? kDlvExtraDegrees : 0.0);
        m_page.Line("newpath");
        m_page.Line("gsave");
        m_page.Line(Inches(at) + " moveto");
        int k = 0;
        for (std::size_t j = 0; j < m_members.size(); ++j) {
            if (!inRing(j))
                continue;
            ++k;
            Member& member = m_members[j];
            member.angle = k * step;
            member.owner = static_cast<int>(f);
            member.ring = ring;
            DrawLabel(member.angle, ring, Label(member.st));
        }
    }

    void DrawLabel(double angle, int ring, const std::string& show) {
        m_page.Line("gsave");
        m_page.Line(Fixed(angle) + " rotate");
        m_page.Line("0 unit " + Integer(ring) + " unit rmoveto");
        m_page.Line(show);
        m_page.Line("grestore");
    }

    // Members three or more loci from the founder hang from members of this founder that are
    // already placed: a line outward from the parent and the label beyond it, several of one
    // parent spread a few degrees apart.
    void DrawSatellites(std::size_t f, SatellitePass pass) {
        const std::size_t founder = m_founders[f].member;
        m_page.Line("newpath");
        m_page.Line("gsave");
        m_page.Line(Inches(PlaceOf(f)) + " moveto");
        std::vector<bool> marked(m_members.size(), false);
        for (std::size_t p = 0; p < m_members.size(); ++p) {
            const Member& parent = m_members[p];
            if (Difference(founder, p) != pass.parentClass || parent.owner != static_cast<int>(f))
                continue;
            int offset = -kSpreadDegrees;
            for (std::size_t q = 0; q < m_members.size(); ++q) {
                if (m_members[q].owner != kUnassigned || Difference(founder, q) < kSatellite ||
                    Difference(p, q) != pass.step || marked[q])
                    continue;
                offset += kSpreadDegrees;
                DrawConnector(parent, pass.step);
                Member& satellite = m_members[q];
                satellite.angle = parent.angle - offset;
                satellite.ring = parent.ring + pass.step;
                satellite.owner = static_cast<int>(f);
                marked[q] = true;
                const std::string show = offset >= kSpreadDegrees
                                             ? "(;" + Integer(satellite.st) + ") show"
                                             : Label(satellite.st);
                DrawLabel(satellite.angle, satellite.ring, show);
            }
        }
    }

    // Two-locus steps are drawn grey and slightly beside the line of one-locus steps.
    void DrawConnector(const Member& parent, int step) {
        m_page.Line("gsave");
        m_page.Line(Fixed(parent.angle) + " rotate");
        m_page.Line("0 unit " + Integer(parent.ring) + " unit rmoveto");
        if (step == 2) {
            m_page.Line("-1 0 rmoveto");
            m_page.Line("0.67 setgray");
        }
        m_page.Line("0 unit " + Integer(step) + " unit rlineto stroke");
        m_page.Line("grestore");
    }

    const DifferenceTable& m_differences;
    PostScriptPage& m_page;
    std::vector<std::string>& m_diagnostics;
    std::vector<std::int32_t>& m_unplaced;
    std::vector<Member> m_members;
    std::vector<Founder> m_founders; // the main founder first
};

} // namespace

void DrawGroup(const Group& group, PostScriptPage& page, std::vector<std::string>& diagnostics,
               std::vector<std::int32_t>& unplaced) {
    Layout(group, page, diagnostics, unplaced).Draw();
}

} // namespace Diagram
