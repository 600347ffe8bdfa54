// The BURST analysis on the bundled real schemes: summary views whose labels keep apart, the
// GraphML network read back by networkx, the expanded views as SVG pictures read back by
// xmllint, and the temporary files of a run on every ST.

#include "BurstTestSupport.h"
#include "MlstData.h"
#include "TempDir.h"
#include "TestData.h"
#include "batch/BatchRunner.h"
#include "core/TextLines.h"
#include "lineage/BURST.h"
#include "platform/DynamicLibrary.h"
#include "platform/Metafile.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <sys/wait.h>

// The leak check at the end of this program crashes in the sanitizer's own tracer (a bogus
// dynamic TLS range once the real-scheme runs have started Python through popen with igraph's
// OpenMP runtime loaded), failing tests that passed. The other test programs keep the check.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

const std::string kRealData = TAVRIN_MLST_DATA;
const std::string kSubset = std::string(TAVRIN_TEST_DATA) + "/lineage/neisseria_first1500.txt";

std::string SchemeTable(const std::string& scheme) {
    return kRealData + "/" + scheme + "/isolates_all_sts.txt";
}

// Output and exit status of a shell command.
struct Command {
    int status = -1;
    std::string output;
};

Command Shell(const std::string& command) {
    Command result;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The first count rows of a profile table (all of them when count is 0) as a new table.
std::string FirstRows(const std::string& from, const std::string& to, std::size_t count) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    std::string line;
    for (std::size_t i = 0; (count == 0 || i < count) && std::getline(in, line); ++i)
        out << line << '\n';
    return to;
}

// ---- Label boxes of a recorded drawing ----------------------------------------------------------

struct Box {
    double left, top, right, bottom;
    std::string text;
};

// Every text of the drawing with a generous box: as high as the font's character cell, and as wide
// as its characters at 0.6 of that height each (wider than the digits of any common face).
std::vector<Box> TextBoxes(const Gdi::Metafile& mf) {
    std::vector<Box> boxes;
    int height = 16;
    for (const auto& call : mf.Calls()) {
        if (const auto* select = std::get_if<Gdi::Call::SelectObject>(&call)) {
            const auto& d = mf.Objects()[static_cast<std::size_t>(select->object)].description;
            if (const auto* font = std::get_if<Gdi::LogFont>(&d))
                height = font->height;
        } else if (const auto* text = std::get_if<Gdi::Call::TextOut>(&call)) {
            boxes.push_back({double(text->x), double(text->y),
                             text->x + 0.6 * height * double(text->text.size()),
                             double(text->y) + height, text->text});
        }
    }
    return boxes;
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The groups of the distance file of an engine run on every ST of a scheme.
std::vector<BURST::GroupDistances> EngineGroups(const TempDir& temp, const std::string& scheme,
                                                int groupDefinition, std::size_t maxMembers) {
    // The engine input: ST and alleles of every row, as the program writes it.
    std::string input;
    for (const auto& row : ReadProfileTable(SchemeTable(scheme))) {
        for (std::size_t i = 0; i < row.size(); ++i)
            input += (i ? "\t" : "") + std::to_string(row[i]);
        input += "\r\n";
    }
    temp.Write("input.tmp", input);
    const auto binding =
        DynamicLibrary::Bind(std::string(TAVRIN_BIN_DIR) + "/libfounderlib.so", "burst");
    EXPECT_TRUE(binding.Bound()) << binding.detail;
    if (!binding.Bound())
        return {};
    const auto burst =
        DynamicLibrary::As<int32_t (*)(const char*, const char*, const char*, int32_t, int32_t)>(
            binding);
    EXPECT_EQ(burst(temp.File("input.tmp").c_str(), temp.File("distance.tmp").c_str(),
                    temp.File("result.tmp").c_str(), groupDefinition, 7),
              0);
    // Only the blocks of groups small enough are read: the large ones run to megabytes.
    std::ifstream resultFile(temp.File("result.tmp"), std::ios::binary);
    const BURST::BurstResult result = BURST::ReadResult(resultFile);
    std::ifstream in(temp.File("distance.tmp"), std::ios::binary);
    BURST::DistanceFileReader reader(in);
    std::vector<BURST::GroupDistances> groups;
    for (int g = 1; g <= static_cast<int>(result.groups.size()); ++g) {
        const auto& record = result.groups[static_cast<std::size_t>(g) - 1];
        if (!record.hasFounder || record.members.size() > maxMembers)
            continue;
        auto block = reader.Read(g);
        EXPECT_TRUE(block) << g;
        if (block)
            groups.push_back(std::move(*block));
    }
    return groups;
}

TEST(BurstRealSchemes, SummaryLabelsOfGroupsUpToFiftyNeverOverlap) {
    if (!std::filesystem::exists(SchemeTable("neisseria")))
        GTEST_SKIP() << MlstDataMissing(kRealData);
    int drawings = 0;
    int spread = 0;
    for (const char* scheme : {"neisseria", "saureus", "campylobacter"})
        for (int level : {6, 5, 3}) {
            SCOPED_TRACE(std::string(scheme) + " at " + std::to_string(level));
            TempDir temp;
            for (const auto& group :
                 EngineGroups(temp, scheme, level, BURST::kLargestSpreadGroup)) {
                if (group.founder == 0 || group.Size() > BURST::kLargestSpreadGroup)
                    continue;
                Gdi::Metafile mf;
                BURST::DrawGroup(mf, group, BURST::BurstOptions{});
                const auto boxes = TextBoxes(mf);
                // Every member's label and the legend's five lines.
                ASSERT_EQ(boxes.size(), static_cast<std::size_t>(group.Size()) + 5);
                for (std::size_t i = 0; i < boxes.size(); ++i)
                    for (std::size_t j = i + 1; j < boxes.size(); ++j)
                        ASSERT_FALSE(Overlap(boxes[i], boxes[j]))
                            << "group of founder " << group.founderSt << " (" << group.Size()
                            << " members): \"" << boxes[i].text << "\" at " << boxes[i].left << ","
                            << boxes[i].top << " and \"" << boxes[j].text << "\" at "
                            << boxes[j].left << "," << boxes[j].top;
                ++drawings;
                spread +=
                    BURST::SummaryLayout(group).labelHeight != 12 ||
                    BURST::SummaryLayout(group).nodes[0].x != BURST::PlaceNodes(group).nodes[0].x;
            }
        }
    EXPECT_GT(drawings, 600);
    EXPECT_GT(spread, 10);
}

// ---- Batch runs ---------------------------------------------------------------------------------

struct BatchRun : ::testing::Test {
    TempDir app;
    TempDir temp;
    std::ostringstream out;
    std::ostringstream err;

    void SetUp() override {
        std::filesystem::copy_file(std::string(TAVRIN_BIN_DIR) + "/StdGeneticCode.txt",
                                   app.File("StdGeneticCode.txt"));
        LinkBurstLibraries(app.Path());
    }

    int Batch(const std::string& profiles, KeyValues keys) {
        BatchOptions o;
        o.appDir = app.Path();
        o.tempDir = temp.Path();
        o.profiles = profiles;
        o.includeST = true;
        o.maxIsolates = 32766;
        o.runs = {{"burst", std::move(keys)}};
        return RunBatch(o, out, err);
    }

    std::vector<std::string> Report() const { return FileLines(temp.File("~vextout.htm")); }
};

// What the report says of one ST.
struct Reported {
    int group = 0; // 0 for a singleton
    long frequency = 0;
    bool founder = false;
    long slv = 0;
    long dlv = 0;
    std::string metadata; // the values of the metadata columns, joined by "|"
    bool operator==(const Reported&) const = default;
};

// The report's cell text as it was before escaping.
std::string Unescaped(std::string text) {
    for (const auto& [entity, c] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}})
        for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string_view(entity).size(), c);
    return text;
}

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    const std::string open = "<td><center>";
    for (auto at = row.find(open); at != std::string::npos; at = row.find(open, at)) {
        at += open.size();
        cells.push_back(row.substr(at, row.find('<', at) - at));
    }
    return cells;
}

std::map<long, Reported> ReportedSts(const std::vector<std::string>& lines) {
    std::map<long, Reported> sts;
    int group = -1;
    for (const auto& line : lines) {
        if (line.rfind("<h4>Group: ", 0) == 0)
            group = std::stoi(line.substr(11));
        else if (line.rfind("<h4>Singleton sequence types", 0) == 0)
            group = 0;
        else if (line.rfind("<tr><td><center>", 0) == 0 && group >= 0) {
            const auto cells = Cells(line);
            if (cells.empty() || cells[0].empty() || !std::isdigit(cells[0][0]))
                continue;
            Reported r;
            r.group = group;
            r.frequency = std::stol(cells[1]);
            r.founder = cells[0].back() == '*';
            if (group > 0) {
                r.slv = std::stol(cells[2]);
                r.dlv = std::stol(cells[3]);
            }
            // Metadata close the row: after the satellites of a group, the frequency of a
            // singleton.
            const std::size_t first = group > 0 ? 5 : 2;
            for (std::size_t i = first; i < cells.size(); ++i)
                r.metadata += (i > first ? "|" : "") + Unescaped(cells[i]);
            EXPECT_TRUE(sts.emplace(std::stol(cells[0]), r).second) << line;
        }
    }
    return sts;
}

// The first link of a report line.
std::string LinkOf(const std::string& line, std::size_t from = 0) {
    const auto start = line.find("href=\"", from);
    if (start == std::string::npos)
        return "";
    const auto end = line.find('"', start + 6);
    return line.substr(start + 6, end - start - 6);
}

// Arguments: the GraphML file and the names of the metadata columns.
constexpr const char* kReadGraph = R"(import sys
import networkx as nx
g = nx.read_graphml(sys.argv[1])
for n, d in g.nodes(data=True):
    kinds = [e['kind'] for _, _, e in g.edges(n, data=True)]
    print('node', d['st'], d['group'], d['frequency'], int(d['founder']),
          kinds.count('SLV'), kinds.count('DLV'), '|'.join(d.get(m, '') for m in sys.argv[2:]))
print('attributes', sorted(set(k for _, d in g.nodes(data=True) for k in d)))
print('crossing', sum(1 for a, b in g.edges()
                      if g.nodes[a]['group'] != g.nodes[b]['group'] or g.nodes[a]['group'] == 0))
print('kinds', sorted(set(e['kind'] for _, _, e in g.edges(data=True))))
)";

// Each node's attributes and SLV and DLV edges as networkx reads them.
std::map<long, Reported> GraphSts(const TempDir& temp, const std::string& path,
                                  const std::vector<std::string>& metadata, std::string& tail) {
    temp.Write("read_graph.py", kReadGraph);
    std::string command = "/usr/bin/python3 '" + temp.File("read_graph.py") + "' '" + path + "'";
    for (const std::string& name : metadata)
        command += " '" + name + "'";
    const Command read = Shell(command);
    EXPECT_EQ(read.status, 0) << read.output;
    std::map<long, Reported> sts;
    std::istringstream lines(read.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind != "node") {
            tail += line + "\n";
            continue;
        }
        long st = 0;
        int founder = 0;
        Reported r;
        words >> st >> r.group >> r.frequency >> founder >> r.slv >> r.dlv;
        words.get();
        std::getline(words, r.metadata);
        r.founder = founder != 0;
        EXPECT_TRUE(sts.emplace(st, r).second) << line;
    }
    return sts;
}

bool HaveNetworkx() {
    return Shell("/usr/bin/python3 -c 'import networkx'").status == 0;
}

TEST_F(BatchRun, GraphmlHoldsTheGroupsOfTheReport) {
    if (!HaveNetworkx())
        GTEST_SKIP() << "python3-networkx is not installed";
    struct Case {
        const char* name;
        std::string table;
        int level;
        std::vector<std::string> metadata; // the table's metadata columns
    };
    std::vector<Case> cases = {{"first 1500 Neisseria STs", kSubset, 6, {}}};
    if (std::filesystem::exists(SchemeTable("saureus")))
        // A group of more than 500 STs: its pairs come from a sparse block.
        cases.push_back({"first 3000 S. aureus STs",
                         FirstRows(SchemeTable("saureus"), temp.File("saureus.txt"), 3000),
                         5,
                         {}});
    const std::string list = kRealData + "/neisseria/profiles.txt";
    if (std::filesystem::exists(list))
        // The published list: a heading and the clonal complex of every ST.
        cases.push_back({"first 1500 STs of the Neisseria list",
                         FirstRows(list, temp.File("list.txt"), 1501),
                         6,
                         {"clonal_complex"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string copy = temp.File("groups.graphml");
        ASSERT_EQ(Batch(c.table, {{"group", std::to_string(c.level)}, {"graphml", copy}}),
                  kBatchDone)
            << err.str();
        const auto lines = Report();
        const auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("<br>Groups as a network for Cytoscape or Gephi: <a href=\"", 0) == 0;
        });
        ASSERT_NE(line, lines.end());
        const std::string linked = LinkOf(*line);
        EXPECT_TRUE(linked.ends_with(".graphml") && linked.rfind(temp.Path() + "~vext", 0) == 0)
            << linked;
        std::string a, b;
        ASSERT_TRUE(ReadWholeFile(linked, a));
        ASSERT_TRUE(ReadWholeFile(copy, b));
        EXPECT_EQ(a, b);

        std::string tail;
        const auto graph = GraphSts(temp, copy, c.metadata, tail);
        const auto report = ReportedSts(lines);
        ASSERT_GT(report.size(), 1000u);
        EXPECT_EQ(graph, report);
        std::string attributes = "'founder', 'frequency', 'group', 'st'";
        for (const std::string& name : c.metadata)
            attributes = "'" + name + "', " + attributes;
        EXPECT_EQ(tail, "attributes [" + attributes + "]\ncrossing 0\nkinds ['DLV', 'SLV']\n");
        if (!c.metadata.empty()) {
            // Each ST is one row of the list: its node carries that row's clonal complex.
            std::ifstream table(c.table, std::ios::binary);
            std::string row;
            std::getline(table, row);
            int compared = 0, named = 0;
            while (std::getline(table, row)) {
                if (!row.empty() && row.back() == '\r')
                    row.pop_back();
                const auto st = std::stol(row);
                const std::string cc = row.substr(row.rfind('\t') + 1);
                ASSERT_TRUE(graph.count(st)) << row;
                EXPECT_EQ(graph.at(st).metadata, cc) << row;
                ++compared;
                named += !cc.empty();
            }
            EXPECT_EQ(compared, 1500);
            EXPECT_GT(named, 1000);
        }
        std::filesystem::remove(temp.File("~vextout.htm"));
    }
}

TEST_F(BatchRun, ExpandedViewsAreSvgPicturesOfEveryMember) {
    if (Shell("xmllint --version").status != 0)
        GTEST_SKIP() << "xmllint is not installed";
    ASSERT_EQ(Batch(kSubset, {{"group", "6"}}), kBatchDone) << err.str();
    std::vector<long> members;
    int pictures = 0;
    for (const auto& line : Report()) {
        if (line.rfind("<h4>Group: ", 0) == 0)
            members.clear();
        long st = 0;
        if (line.rfind("<tr><td><center>", 0) == 0 && std::isdigit(line[16]))
            members.push_back(st = std::stol(line.substr(16)));
        if (line.rfind("<h4>Click for <a href=\"", 0) != 0)
            continue;
        const std::string svg = LinkOf(line);
        const std::string ps = LinkOf(line, line.find("href=\"") + 1);
        ASSERT_TRUE(svg.ends_with(".svg")) << line;
        EXPECT_EQ(ps, svg.substr(0, svg.size() - 4) + ".ps") << line;
        const Command lint = Shell("xmllint --noout '" + svg + "'");
        ASSERT_EQ(lint.status, 0) << svg << "\n" << lint.output;
        // Every member is a label of the picture, or listed at its foot when the layout found no
        // place for it.
        std::string text;
        ASSERT_TRUE(ReadWholeFile(svg, text));
        std::set<long> shown;
        for (auto at = text.find("<text"); at != std::string::npos;
             at = text.find("<text", at + 1)) {
            const auto open = text.find('>', at) + 1;
            std::istringstream words(text.substr(open, text.find('<', open) - open));
            for (std::string word; words >> word;) {
                if (!word.empty() && word[0] == ';')
                    word.erase(0, 1);
                if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0])))
                    shown.insert(std::stol(word));
            }
        }
        for (long member : members)
            EXPECT_TRUE(shown.count(member)) << "ST " << member << " missing from " << svg;
        ++pictures;
    }
    EXPECT_GT(pictures, 10);
}

} // namespace
