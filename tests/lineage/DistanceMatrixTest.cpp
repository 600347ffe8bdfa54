/*
 * Tests of the distance-matrix writer. They cover the distance for each count of shared loci, the
 * NEXUS text written for the selected isolates (quoted labels, a lower triangle with its diagonal,
 * CRLF line ends) and the progress reports. They also cover the command that writes the viewer's
 * temporary file, write failures, the batch form with its setting keys, and a read-back by
 * DendroPy. The fixture loads four seven-locus isolates and leaves the third unselected. Expected
 * assembles the whole file from kHead and kFormat, and ExpectFile compares after masking the
 * version digits.
 */
#include "LineageTestSupport.h"
#include "MlstData.h"
#include "PythonRunner.h"
#include "RecordingFrontend.h"
#include "TempDir.h"
#include "TestData.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "lineage/DisMat.h"
#include "lineage/SelectedProfiles.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace {

// Distances are rounded to three decimals with trailing zeros dropped. For example, with 7 loci
// and 1 shared, 6/7 = 0.857142... is written "0.857", and half of 6 loci is "0.5".
TEST(ProfileDistance, ProportionOfDifferingLociRoundedToThreeDecimals) {
    struct Case {
        int numLoci;
        std::vector<std::string> bySharedLoci; // the values' texts for 0..numLoci shared loci
    };
    const std::vector<Case> cases = {
        {7, {"1", "0.857", "0.714", "0.571", "0.429", "0.286", "0.143", "0"}},
        {1, {"1", "0"}},
        {3, {"1", "0.667", "0.333", "0"}},
        {6, {"1", "0.833", "0.667", "0.5", "0.333", "0.167", "0"}},
        {8, {"1", "0.875", "0.75", "0.625", "0.5", "0.375", "0.25", "0.125", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numLoci);
        const DisMat::ProfileDistance d(c.numLoci);
        ASSERT_EQ(d.NumLoci(), c.numLoci);
        for (int shared = 0; shared <= c.numLoci; ++shared) {
            const std::string& text = c.bySharedLoci[static_cast<std::size_t>(shared)];
            float value = 0;
            // The expected float is parsed from the rounded text, so ForSharedLoci must return the
            // rounded value itself, not the exact fraction 6/7.
            std::from_chars(text.data(), text.data() + text.size(), value);
            EXPECT_EQ(d.ForSharedLoci(shared), value) << text;
            EXPECT_EQ(d.TextForSharedLoci(shared), text);
        }
    }
    // Identical profiles are at +0, never -0 (which would be written "-0").
    EXPECT_FALSE(std::signbit(DisMat::ProfileDistance(7).ForSharedLoci(7)));
}

// Four isolates, the third not selected. B differs from "A 1" at 2 of 7 loci.
const std::vector<ProfileRow> kIsolates = {{"A 1", 1, {1, 1, 1, 1, 1, 1, 1}},
                                           {"B", 2, {2, 2, 1, 1, 1, 1, 1}},
                                           {"Unselected", 3, {3, 3, 3, 3, 3, 3, 3}},
                                           {"it's_C", 4, {2, 2, 2, 2, 2, 2, 2}}};

// The head stops at "BEGIN taxa;" because the taxon count follows from Expected. The "?.?.?" is
// the mask that ExpectFile puts over the real version.
const char* const kHead = "#NEXUS\r\n"
                          "\r\n"
                          "[Distance matrix calculated by Tavrin ?.?.? from VEXT data]\r\n"
                          "\r\n"
                          "BEGIN taxa;\r\n";
// '@' is replaced by the taxon count in Expected.
const char* const kFormat = "BEGIN distances;\r\n"
                            "   DIMENSIONS ntax=@;\r\n"
                            "   FORMAT\r\n"
                            "       triangle=LOWER\r\n"
                            "       diagonal\r\n"
                            "       labels\r\n"
                            "       missing=?\r\n"
                            "   ;\r\n"
                            "MATRIX\r\n";

class DistanceMatrix : public ::testing::Test {
protected:
    // session takes ui and the temp folder, and ws refers into session. Members initialise in
    // declaration order, so temp and ui must stay declared before session. StrainSelected is
    // 1-based, so index 3 is "Unselected".
    DistanceMatrix() : session(ui, temp.Path(), temp.Path()) {
        SetLoci(ws, {"abcZ", "adk", "aroE", "fumC", "gdh", "pdhC", "pgm"});
        SetProfiles(ws, kIsolates, true);
        ws.StrainSelected(3) = false;
    }

    // A failed write is recorded through EXPECT_TRUE rather than stopping the test, and whatever
    // text was written is still returned.
    std::string Written() {
        std::ostringstream out;
        EXPECT_TRUE(DisMat::WriteDistanceNexus(out, ws, ui));
        return out.str();
    }

    // The expected file; the version in the comment line is matched as ?.?.?.
    static std::string Expected(int n, const std::string& labels, const std::string& rows) {
        std::string format = kFormat;
        format.replace(format.find('@'), 1, std::to_string(n));
        return std::string(kHead) + "   DIMENSIONS ntax=" + std::to_string(n) +
               ";\r\nTAXLABELS\r\n" + labels + ";\r\nEND;\r\n\r\n" + format + rows +
               ";\r\nEND;\r\n";
    }

    static void ExpectFile(const std::string& expected, const std::string& actual) {
        // Only the version digits may differ.
        const std::regex version(R"(Tavrin \d+\.\d+\.\d+ from)");
        // The search proves that a real version was written. The replace alone would also pass a
        // text that already held "?.?.?".
        EXPECT_TRUE(std::regex_search(actual, version));
        EXPECT_EQ(std::regex_replace(actual, version, "Tavrin ?.?.? from"), expected);
    }

    TempDir temp;
    RecordingFrontend ui;
    Session session;
    Workspace& ws = session.ws;
};

// A and B differ at 2 of 7 loci (0.286), A and C at all 7 (1), and B and C at 5 (0.714). Labels
// containing a blank or a quote are wrapped in quotes, with an inner quote doubled; "B" stays
// bare.
TEST_F(DistanceMatrix, FileOfTheSelectedIsolates) {
    ExpectFile(Expected(3, "   'A 1'\r\n   B\r\n   'it''s_C'\r\n",
                        "'A 1'\t0\r\n"
                        "B\t0.286\t0\r\n"
                        "'it''s_C'\t1\t0.714\t0\r\n"),
               Written());
}

// Even with no taxa, both blocks are written, with ntax=0 and empty label and matrix lists.
TEST_F(DistanceMatrix, NoSelectedIsolateStillWritesBothBlocks) {
    ws.StrainSelected.Fill(false);
    ExpectFile(Expected(0, "", ""), Written());
}

// progressMax counts all four rows, the unselected one included. At the end, the progress goes
// back to 0 and the status is cleared.
TEST_F(DistanceMatrix, ProgressRunsOverTheWholeTable) {
    Written();
    EXPECT_EQ(ui.statuses, (std::vector<std::string>{"Calculating distance matrix ...", ""}));
    EXPECT_EQ(ui.progressMax, 4);
    EXPECT_EQ(ui.progress, 0);
}

// Without a path, DisMatrix writes "~vext.tmp" in the temp folder with the same bytes as the
// stream form, records NEXUS as the converted format and logs one line.
TEST_F(DistanceMatrix, CommandWritesTheTemporaryFileForTheViewer) {
    ASSERT_TRUE(DisMat::DisMatrix(session));
    EXPECT_EQ(temp.Read("~vext.tmp"), Written());
    EXPECT_EQ(ws.ConvertedFormatName, "NEXUS");
    EXPECT_EQ(ui.log, std::vector<std::string>{"Distance matrix calculated (NEXUS file format)."});
    EXPECT_TRUE(ui.messages.empty());
}

// /dev/full opens but fails on writing, and the missing folder fails on opening. Both give the
// same FileNotSaved message, leave the previous format name and log nothing.
TEST_F(DistanceMatrix, FileThatCannotBeWrittenIsReported) {
    ws.ConvertedFormatName = "MEGA";
    for (const std::string& path : {std::string("/dev/full"), temp.File("no/such/folder/d.nex")}) {
        ui.messages.clear();
        EXPECT_FALSE(DisMat::DisMatrix(session, path));
        EXPECT_EQ(ui.messages, std::vector<MessageBox>{Messages::FileNotSaved(path)});
    }
    EXPECT_EQ(ws.ConvertedFormatName, "MEGA");
    EXPECT_TRUE(ui.log.empty());
}

// ApplySettingKeys returns an empty string on success and an error text otherwise.
// RunWithSettingKeys throws AppError on the same bad value instead. The batch run leaves
// "~vext.tmp" with the same bytes as its output.
TEST_F(DistanceMatrix, BatchFormCopiesTheSameBytes) {
    DisMat::DisMatrixOptions options;
    EXPECT_EQ(DisMat::ApplySettingKeys({{"out", temp.File("d.nex")}}, options), "");
    ASSERT_TRUE(DisMat::RunDisMatrix(session, options));
    EXPECT_EQ(temp.Read("d.nex"), temp.Read("~vext.tmp"));

    options.out = temp.File("no/such/folder/d.nex");
    EXPECT_FALSE(DisMat::RunDisMatrix(session, options));
    EXPECT_EQ(ui.messages.back(), Messages::FileNotSaved(*options.out));

    ASSERT_TRUE(DisMat::RunWithSettingKeys(session, {{"out", temp.File("e.nex")}}));
    EXPECT_EQ(temp.Read("e.nex"), temp.Read("~vext.tmp"));
    EXPECT_THROW(DisMat::RunWithSettingKeys(session, {{"out", ""}}), AppError);

    EXPECT_EQ(DisMat::SettingKeys(), std::vector<std::string>{"out"});
    EXPECT_EQ(DisMat::ApplySettingKeys({{"out", ""}}, options), "\"out=\": expected a file name");
    EXPECT_EQ(DisMat::ApplySettingKeys({{"file", "x"}}, options), "unknown setting \"file\"");
}

// The file read back by DendroPy: its NEXUS reader for the taxa, its NEXUS tokenizer for the
// matrix (the reader has no distances block). Names with blanks, quotes, underscores and
// punctuation come back as they were, and every value is the pair's distance.
TEST(DistanceMatrixFile, ReadBackByDendroPy) {
    if (!PythonHas({"dendropy"}))
        GTEST_SKIP() << "Debian's python3-dendropy is not installed";
    auto rows = RealIsolates("saureus", 120, 17);
    if (rows.empty())
        GTEST_SKIP() << MlstDataMissing(RealDataPath("saureus"));
    // Every seventh row is renamed with NEXUS punctuation (blank, quote, parentheses, semicolon,
    // brackets, equals, comma, asterisk) that the writer has to quote so that the names read back
    // unchanged.
    const char* odd[] = {"a b", "x_y", "it's", "p(q)", "r;s", "t[u]", "v=w", "NG-E12", "c,d", "z*"};
    for (std::size_t i = 0; i < std::size(odd); ++i)
        rows[i * 7].name = odd[i];
    Workspace ws;
    SetLoci(ws, {"l1", "l2", "l3", "l4", "l5", "l6", "l7"});
    SetProfiles(ws, rows, true);
    RecordingFrontend ui;
    TempDir temp;
    {
        // Binary mode keeps the CRLF endings as written, and the inner scope closes the file
        // before Python opens it.
        std::ofstream out(temp.File("d.nex"), std::ios::binary);
        ASSERT_TRUE(DisMat::WriteDistanceNexus(out, ws, ui));
    }
    // The script prints the taxon labels joined by tabs, then one line per matrix row: the label
    // and then row k's k tokens, until the closing ';'.
    const auto result = RunPython(R"(
import sys, dendropy
from dendropy.dataio.nexusprocessing import NexusTokenizer
data = dendropy.DataSet.get(path=sys.argv[1], schema="nexus")
print("\t".join(t.label for t in data.taxon_namespaces[0]))
tokens = NexusTokenizer(open(sys.argv[1]))
while tokens.next_token().upper() != "MATRIX":
    pass
row = 1
while True:
    label = tokens.next_token()
    if label == ";":
        break
    values = [tokens.next_token() for _ in range(row)]
    print("\t".join([label] + values))
    row += 1
)",
                                  {temp.File("d.nex")});
    ASSERT_EQ(result.status, 0) << result.out;
    std::istringstream in(result.out);
    std::string line;
    std::getline(in, line);
    std::string names;
    for (const auto& r : rows)
        names += (names.empty() ? "" : "\t") + r.name;
    EXPECT_EQ(line, names);
    // Expected rows are recomputed from the selected profiles. Each pair's shared loci are counted
    // and turned into text, and j runs up to i so the diagonal 0 is included. Row i of p is
    // assumed to be rows[i-1].
    const SelectedProfiles p = SelectProfiles(ws);
    const DisMat::ProfileDistance distance(7);
    for (int i = 1; i <= p.Size(); ++i) {
        ASSERT_TRUE(std::getline(in, line));
        std::string expected = rows[static_cast<std::size_t>(i - 1)].name;
        for (int j = 1; j <= i; ++j) {
            int shared = 0;
            for (int l = 0; l < 7; ++l)
                shared += p.Row(i)[l] == p.Row(j)[l];
            expected += "\t" + distance.TextForSharedLoci(shared);
        }
        EXPECT_EQ(line, expected);
    }
}

} // namespace
