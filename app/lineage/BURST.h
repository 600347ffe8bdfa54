#pragma once

#include "core/Analysis.h"
#include "core/Frontend.h"
#include "platform/MetafileTypes.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Session;
struct Workspace;

namespace Gdi {
class Metafile;
}

// The BURST analysis as the program runs it: the selected isolates' STs and profiles go to the
// engine library (founderlib) through its input file; the engine groups the STs and writes its
// result and group distance files; the program reads them back into the report, draws each group
// with a founder (the summary view), has the diagram library (diagramlib) draw its expanded
// view as a PostScript page with an SVG picture of it beside, and writes the groups as a GraphML
// network.
namespace BURST {

// ---- Options -----------------------------------------------------------------------------------

// What one run is asked to do: the group definition (the minimum number of loci with identical
// alleles that links two STs) and the nine drawing settings kept in the settings file.
struct BurstOptions {
    int groupDefinition = 0;
    Gdi::Rgb slvLink = Gdi::MakeRgb(200, 0, 0);
    Gdi::Rgb dlvLink = Gdi::MakeRgb(0, 0, 200);
    Gdi::Rgb slvSt = Gdi::MakeRgb(200, 0, 0);
    Gdi::Rgb dlvSt = Gdi::MakeRgb(0, 0, 200);
    Gdi::Rgb satSt = Gdi::MakeRgb(0, 200, 0);
    int slvStyle = 2; // pen style numbers 0..4: solid, dashed, dotted, dash-dot, dash-dot-dot
    int dlvStyle = 2;
    bool displaySlv = true;
    bool displayDlv = true;
    // Where to copy the run's GraphML network as well ("" for nowhere); a setting of the batch
    // tool, never stored.
    std::string graphmlCopy;

    bool operator==(const BurstOptions&) const = default;
};

// The group definitions the options dialog offers for a species of numLoci loci, and the one it
// starts with each time it opens (the group definition itself is never stored).
int LowestGroupDefinition(int numLoci);
int HighestGroupDefinition(int numLoci);
int StartingGroupDefinition(int numLoci);
// Whether a group definition is high enough for the expanded view of the groups.
bool OffersExpandedView(int groupDefinition, int numLoci);

// The drawing settings of section "BURST" of the settings file; a missing or unusable value
// gives its default. groupDefinition is left at 0.
BurstOptions ReadBurstSettings(const std::string& iniPath);
void WriteBurstSettings(const std::string& iniPath, const BurstOptions& options);
// The drawing settings back at their defaults, the group definition kept.
BurstOptions WithDefaultDrawing(const BurstOptions& options);

// The settings as KEY=VALUE texts (the batch tool's "--run burst:KEY=VALUE,..."): "group", one
// key per drawing setting and "graphml". Colours are decimal red + 256 green + 65536 blue, styles
// 0..4, the two display switches 0 or 1; "graphml" is a file that receives a copy of the run's
// GraphML network.
const std::vector<std::string>& SettingKeys();
// Applies the keys to options; "" when every value is well formed, otherwise what is wrong. The
// group definition is checked against the data only when the analysis runs.
std::string ApplySettingKeys(const KeyValues& keys, BurstOptions& options);
// Every setting of options as KEY=VALUE texts: what the options dialog hands to the run ("graphml"
// only when a copy is asked for).
KeyValues SettingKeysFor(const BurstOptions& options);

// ---- Files of one run --------------------------------------------------------------------------

inline constexpr const char* kInputFileName = "~vextburst.tmp";
inline constexpr const char* kDistanceFileName = "~vextburstdismat.tmp";
inline constexpr const char* kResultFileName = "~vextburstout.tmp";
inline constexpr const char* kEngineLibrary = "libfounderlib.so";
inline constexpr const char* kDiagramLibrary = "libdiagramlib.so";

// Where one run reads and writes: the three engine files and the folder that receives the
// pictures (summary views and expanded views). All in the temporary folder; the libraries in the
// application folder.
struct BurstFiles {
    std::string input;
    std::string distance;
    std::string result;
    std::string pictureFolder;
    std::string engineLibrary;
    std::string diagramLibrary;

    static BurstFiles For(const Workspace& ws);
};

// ---- The command -------------------------------------------------------------------------------

// Writes the engine input file: one line per selected isolate, in table order, its ST and its
// allele numbers separated by TABs, lines ended by CR LF. Returns false (and writes nothing) when
// the profile table has no ST column.
bool BURSTInput(const Workspace& ws);
bool BURSTInput(const Workspace& ws, const std::string& inputPath);

// BURSTInput under its own error trap; what the command needs before its dialog opens.
bool PrepareInput(Session& session);

// The analysis once its input is written: the stored drawing settings, the dialog's starting
// group definition and the given KEY=VALUE settings on top. The keys hold for this run only;
// the stored settings stay as they are.
bool RunWithSettingKeys(Session& session, const KeyValues& keys);

// What the options dialog's OK starts once the settings are stored: the engine run and the
// report section, with the status texts of each step. False when the group definition is not one
// of 1..NumLoci, the engine could not be run or the grouping failed (the user has been told).
bool PerformAnalysis(Session& session, const BurstOptions& options);
bool PerformAnalysis(Session& session, const BurstOptions& options, const BurstFiles& files);

// Runs the engine on the input file. False, after a message, when its library or function cannot
// be found; the engine's own failures show in its result file.
bool CallBurst(Frontend& ui, const BurstFiles& files, int groupDefinition, int numLoci);

// Reads the engine's result into the report: one table per group, the summary and expanded
// views of the groups with a founder, the singletons. False, after "BURST grouping failed", when
// the result file holds no group.
bool ParseOutput(Session& session, const BurstOptions& options, const BurstFiles& files);

// ---- The engine result file --------------------------------------------------------------------

// One member line of a group: the ST as the engine wrote it (with "*" for the founder) and the
// counts of its line.
struct MemberRecord {
    std::string st;
    long frequency = 0;
    long slv = 0;
    long dlv = 0;
    long sat = 0;
};

struct GroupRecord {
    std::vector<MemberRecord> members; // in file order; may hold records with an empty ST
    long isolates = 0;                 // sum of the members' frequencies
    bool hasFounder = false;           // some member's ST ends in "*"
};

struct BurstResult {
    std::vector<GroupRecord> groups; // group g at index g - 1
    std::vector<long> singletons;    // ST numbers in file order
};

// Reads a result file (LF, CR LF or CR line ends; line tests ignore letter case). Groups are
// counted by their "group:" lines and group g is the block under the line "group: g"; a group
// whose line is missing reads as empty. Singletons are the non-empty lines after the first
// "Singletons" line.
BurstResult ReadResult(std::istream& in);

// ---- The group distance file -------------------------------------------------------------------

// A member at a difference below 3 loci from another.
struct CloseMember {
    int member;     // 1-based position in the group
    int difference; // loci at which the two differ
};

// One group's block of the distance file, as the drawing needs it: the members' STs, the founder
// and, for every member, its difference from the founder and the members close to it. Only the
// pairs below 3 loci are kept, so a group of thousands of STs takes little room.
struct GroupDistances {
    std::vector<long> sts;        // sts[i - 1]: ST of member i
    long founderSt = 0;           // from the block's "AT" line; 0 when it names none
    int founder = 0;              // position of the first member with the founder's ST; 0 if none
    std::vector<int> fromFounder; // fromFounder[i - 1]: difference from founder, 3 for 3 or more
    std::vector<std::vector<CloseMember>> close; // close[i - 1]: in member order, i excluded
    // The engine wrote only the close pairs of this group (a group too large for a full block);
    // the diagram library does not draw it.
    bool sparse = false;

    int Size() const { return static_cast<int>(sts.size()); }
};

// Reads the blocks of a distance file one group after another. Each lookup continues from where
// the last one ended, so reading the groups in order reads the file once.
class DistanceFileReader {
public:
    explicit DistanceFileReader(std::istream& in);

    // The block under the line "group: g" (letter case and surrounding blanks ignored), or
    // nothing when the file has no such line. A block whose first line is "sparse" lists after
    // each member's ST only "k:d" words: earlier member k at d (1 or 2) differences.
    std::optional<GroupDistances> Read(int group);

    // Where the block last read lies in the file: from its "group:" line to the end of its founder
    // line.
    struct Span {
        std::streamoff begin = 0;
        std::streamoff end = 0;
    };
    const std::optional<Span>& LastSpan() const { return m_lastSpan; }

private:
    bool SeekGroupLine(const std::string& wanted);
    // The next line (LF, CR LF or CR ended; without its end) in a buffer of large pieces of the
    // file: a sparse block of a large group runs to many megabytes. The view lasts until the
    // next call. False at the end of the file.
    bool NextLine(std::string_view& line);
    void Restart();
    bool Fill();

    std::istream& m_in;
    std::optional<Span> m_lastSpan;
    std::string m_buffer;
    std::size_t m_next = 0;     // first unread byte of the buffer
    std::streamoff m_start = 0; // file offset of the buffer's first byte
    bool m_end = false;         // nothing more to read from the stream
};

// ---- The summary view --------------------------------------------------------------------------

// The font of the summary view, and the legend's place: one line every kLegendStep units from
// kLegendTop, far enough apart that the lines' character cells do not touch.
inline constexpr int kSummaryFontHeight = 12;
inline constexpr int kLegendTop = 335;
inline constexpr int kLegendStep = 13;
// Groups up to this size get a summary view whose labels do not overlap.
inline constexpr int kLargestSpreadGroup = 50;

// Where a member sits in the summary view: ring 0 is the founder, rings 1, 2, 3 its single,
// double locus variants and satellites; the slot is the angular position on the ring.
struct Node {
    long st = 0;
    bool placed = false;
    int ring = 0;
    int slot = 0;
    int x = 0;
    int y = 0;
    int labelX = 0; // top left of the ST label
    int labelY = 0;
};

struct Layout {
    std::vector<Node> nodes; // nodes[i - 1]: member i
    std::vector<int> order;  // members in the order they were placed, the founder first
    int labelHeight = kSummaryFontHeight; // font height of the ST labels
};

// The slots per ring for a group of n members.
int SlotsPerRing(int members);
// Places the members of a group with a founder; no nodes when the founder is not a member.
Layout PlaceNodes(const GroupDistances& group);
// The layout that the summary view draws. It is PlaceNodes' unless, in a group of at most
// kLargestSpreadGroup members, two labels (or a label and the legend) would overlap there: then
// each ring's members are spread over their ring's band, in PlaceNodes' order around it, at
// the largest font (from 12 down) with which every label finds a free place.
Layout SummaryLayout(const GroupDistances& group);

// The whole summary view of a group with a founder: rings, nodes, links and legend.
void DrawGroup(Gdi::Metafile& mf, const GroupDistances& group, const BurstOptions& options);
// Draws the group and saves the picture under a fresh name in the picture folder; returns the
// path of its SVG twin for the report, or nothing after "Error creating metafile.".
std::optional<std::string> CreateWMF(Frontend& ui, const GroupDistances& group,
                                     const BurstOptions& options, const std::string& pictureFolder);

} // namespace BURST
