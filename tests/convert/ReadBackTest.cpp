// Our NEXUS and MEGA files read back by programs that read them for a living: Biopython's NEXUS
// reader and DendroPy (which follows the NEXUS rule that an unquoted underscore is a blank), and
// EMBOSS seqret for MEGA. Each must find every selected sequence under the name the user gave.
#include "ConvertTestData.h"
#include "RecordingFrontend.h"
#include "TempDir.h"
#include "convert/ConvertFormat.h"
#include "convert/ConvertLabels.h"
#include "core/Session.h"
#include "core/TextLines.h"
#include "input/LoadData.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kPython = "/usr/bin/python3";

// Prints the number of taxa and characters, then one line per taxon: label TAB sequence.
const char* const kBiopythonScript = R"(
import sys
from Bio.Nexus import Nexus
n = Nexus.Nexus(sys.argv[1])
with open(sys.argv[2], 'w', encoding='utf-8', newline='\n') as out:
    out.write('%d %d\n' % (n.ntax, n.nchar))
    for label in n.taxlabels:
        out.write(label + '\t' + str(n.matrix[label]) + '\n')
)";

const char* const kDendropyScript = R"(
import sys
import dendropy
m = dendropy.DnaCharacterMatrix.get(path=sys.argv[1], schema='nexus')
with open(sys.argv[2], 'w', encoding='utf-8', newline='\n') as out:
    out.write('%d %d\n' % (len(m.taxon_namespace), m.max_sequence_size))
    for taxon in m.taxon_namespace:
        out.write(taxon.label + '\t' + m[taxon].symbols_as_string() + '\n')
)";

std::optional<fs::path> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

int RunShell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool PythonHas(const char* module) {
    return ::access(kPython, X_OK) == 0 &&
           RunShell(std::string(kPython) + " -c 'import " + module + "' 2>/dev/null") == 0;
}

struct Reading {
    int status = -1;
    std::string output;
    std::string errors;
};

Reading RunScript(const TempDir& dir, const char* script, const std::string& file) {
    dir.Write("read.py", script);
    fs::remove(dir.File("read.out"));
    Reading r;
    r.status = RunShell(std::string(kPython) + " '" + dir.File("read.py") + "' '" + file + "' '" +
                        dir.File("read.out") + "' 2> '" + dir.File("read.err") + "'");
    r.output = dir.Read("read.out");
    r.errors = dir.Read("read.err");
    return r;
}

// What a NEXUS reader should find: the counts, then the selected sequences by name.
std::string NexusReading(const Workspace& ws) {
    std::string expected;
    int n = 0;
    std::string rows;
    for (int i = 1; i <= ws.SingleNumSeqs; ++i) {
        if (!ws.SingleAlleleSelected(i))
            continue;
        ++n;
        rows += ws.SingleLocusName + std::to_string(i) + "\t" + ws.SingleSeq(i) + "\n";
    }
    return std::to_string(n) + " " + std::to_string(ws.SingleSeqLength) + "\n" + rows;
}

// The records of a FASTA file: the first word of each header TAB the joined sequence lines.
std::string FastaRecords(const std::string& text) {
    std::string records;
    bool open = false;
    for (const std::string& line : SplitLines(text)) {
        if (!line.empty() && line[0] == '>') {
            records += (open ? "\n" : "") + line.substr(1, line.find(' ') - 1) + "\t";
            open = true;
        } else {
            records += line;
        }
    }
    return open ? records + "\n" : records;
}

// Locus names (at most 8 characters, as the load allows) that need the label rules, and plain
// ones that must stand unchanged.
const std::vector<std::string> kLocusNames = {"gdh",  "abcZ", "gd h", "gd_h", "g'd", "ab-c",
                                              "a(b)", "x;y",  "a[b",  "a]b",  "p/q", "m,n"};

class ReadBackTest : public ::testing::Test {
protected:
    ReadBackTest() : session(ui, dir.Path(), dir.Path()) {}

    // Three sequences of length bases, the second deselected.
    void SetLocus(const std::string& name, int length) {
        SetSingleLocus(session.ws, name, "/data/[run 1]/" + name + ".fas",
                       {Bases(length), Bases(length, 1), Bases(length, 2)}, {2});
    }

    // Every locus name, with sequences that fit in a line, fill it, and run past two.
    void ExpectNexusReadBack(const char* script) {
        for (const std::string& name : kLocusNames) {
            for (const int length : {25, 50, 101}) {
                SCOPED_TRACE(name + ", " + std::to_string(length) + " bases");
                SetLocus(name, length);
                ASSERT_TRUE(ConvertFormat::WriteNexus(session, dir.File("out.nex")));
                const Reading r = RunScript(dir, script, dir.File("out.nex"));
                EXPECT_EQ(r.status, 0) << r.errors;
                EXPECT_EQ(r.output, NexusReading(session.ws)) << dir.Read("out.nex");
            }
        }
    }

    TempDir dir;
    RecordingFrontend ui;
    Session session;
};

} // namespace

TEST_F(ReadBackTest, BiopythonReadsOurNexusWithTheUsersNames) {
    if (!PythonHas("Bio.Nexus"))
        GTEST_SKIP() << "Biopython (Debian package python3-biopython) is not installed";
    ExpectNexusReadBack(kBiopythonScript);
}

TEST_F(ReadBackTest, DendropyReadsOurNexusWithTheUsersNames) {
    if (!PythonHas("dendropy"))
        GTEST_SKIP() << "DendroPy (Debian package python3-dendropy) is not installed";
    ExpectNexusReadBack(kDendropyScript);
}

// Biopython's AlignIO, the reader most scripts use, on a whole real locus of the public scheme.
TEST_F(ReadBackTest, BiopythonReadsARealLocus) {
    if (!PythonHas("Bio.Nexus"))
        GTEST_SKIP() << "Biopython (Debian package python3-biopython) is not installed";
    const std::string fasta = std::string(TAVRIN_MLST_DATA) + "/neisseria/equal_length/gdh.fas";
    if (!fs::exists(fasta))
        GTEST_SKIP() << "MLST data not found at " << fasta;
    ASSERT_EQ(LoadData::LoadSingleLocusFile(session.ws, ui, fasta, "gdh"),
              LoadData::SingleLocusOutcome::Loaded);
    for (int i = 1; i <= session.ws.SingleNumSeqs; i += 3)
        session.ws.SingleAlleleSelected(i) = false;
    ASSERT_TRUE(ConvertFormat::WriteNexus(session, dir.File("gdh.nex")));
    const Reading r = RunScript(dir,
                                R"(
import sys
from Bio import AlignIO
a = AlignIO.read(sys.argv[1], 'nexus')
with open(sys.argv[2], 'w', newline='\n') as out:
    out.write('%d %d\n' % (len(a), a.get_alignment_length()))
    for r in a:
        out.write(r.id + '\t' + str(r.seq) + '\n')
)",
                                dir.File("gdh.nex"));
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.output, NexusReading(session.ws));
}

TEST_F(ReadBackTest, SeqretReadsOurMegaWithTheUsersNames) {
    const auto seqret = FindProgram("seqret");
    if (!seqret)
        GTEST_SKIP() << "seqret (Debian package emboss) is not installed";
    // MEGA shows an underscore as a blank, so a name holding an underscore cannot come back as
    // it was, nor can a bracket, which MEGA files keep for comments; every other name does.
    for (const std::string& name : kLocusNames) {
        const bool changed = name.find_first_of("_[]") != std::string::npos;
        for (const int length : {25, 50, 101}) {
            SCOPED_TRACE(name + ", " + std::to_string(length) + " bases");
            SetLocus(name, length);
            ASSERT_TRUE(ConvertFormat::WriteMega(session, dir.File("out.meg")));
            fs::remove(dir.File("out.fas"));
            const int status =
                RunShell("'" + seqret->string() + "' -sequence 'mega::" + dir.File("out.meg") +
                         "' -outseq 'fasta::" + dir.File("out.fas") + "' -auto 2> '" +
                         dir.File("seqret.err") + "'");
            EXPECT_EQ(status, 0) << dir.Read("seqret.err");
            std::string expected;
            for (const int i : {1, 3}) {
                std::string label = ConvertFormat::MegaLabel(name + std::to_string(i));
                expected += label + "\t" + session.ws.SingleSeq(i) + "\n";
                // The name the user sees in MEGA, underscores shown as blanks.
                for (char& c : label)
                    if (c == '_')
                        c = ' ';
                if (!changed) {
                    EXPECT_EQ(label, name + std::to_string(i));
                }
            }
            EXPECT_EQ(FastaRecords(dir.Read("out.fas")), expected) << dir.Read("out.meg");
        }
    }
}
