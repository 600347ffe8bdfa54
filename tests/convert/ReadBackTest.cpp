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

// Each script reads every NEXUS file it is given in one run (Python and its readers take a good
// second to start): arguments in pairs, the file and where to write what was read. For each it
// prints the number of taxa and characters, then one line per taxon: label TAB sequence. A file
// the reader refuses gets the reader's error in its place; the run then fails. Without the reader
// the run stops at once with status 77.
const char* const kBiopythonScript = R"(
import sys, traceback
try:
    from Bio.Nexus import Nexus
except ImportError:
    sys.exit(77)
failed = False
for path, result in zip(sys.argv[1::2], sys.argv[2::2]):
    with open(result, 'w', encoding='utf-8', newline='\n') as out:
        try:
            n = Nexus.Nexus(path)
            out.write('%d %d\n' % (n.ntax, n.nchar))
            for label in n.taxlabels:
                out.write(label + '\t' + str(n.matrix[label]) + '\n')
        except Exception:
            out.write(traceback.format_exc())
            failed = True
sys.exit(1 if failed else 0)
)";

const char* const kDendropyScript = R"(
import sys, traceback
try:
    import dendropy
except ImportError:
    sys.exit(77)
failed = False
for path, result in zip(sys.argv[1::2], sys.argv[2::2]):
    with open(result, 'w', encoding='utf-8', newline='\n') as out:
        try:
            m = dendropy.DnaCharacterMatrix.get(path=path, schema='nexus')
            out.write('%d %d\n' % (len(m.taxon_namespace), m.max_sequence_size))
            for taxon in m.taxon_namespace:
                out.write(taxon.label + '\t' + m[taxon].symbols_as_string() + '\n')
        except Exception:
            out.write(traceback.format_exc())
            failed = True
sys.exit(1 if failed else 0)
)";

// Biopython's AlignIO, the reader most scripts use.
const char* const kAlignIoScript = R"(
import sys
try:
    from Bio import AlignIO
except ImportError:
    sys.exit(77)
a = AlignIO.read(sys.argv[1], 'nexus')
with open(sys.argv[2], 'w', newline='\n') as out:
    out.write('%d %d\n' % (len(a), a.get_alignment_length()))
    for r in a:
        out.write(r.id + '\t' + str(r.seq) + '\n')
)";

// The status of a script whose reader is not installed.
constexpr int kReaderMissing = 77;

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

struct Reading {
    int status = -1;
    std::string errors;
};

// Runs the script once on the arguments; -1 when there is no Python to run it.
Reading RunScript(const TempDir& dir, const char* script, const std::vector<std::string>& args) {
    Reading r;
    if (::access(kPython, X_OK) != 0)
        return r;
    dir.Write("read.py", script);
    std::string command = std::string(kPython) + " '" + dir.File("read.py") + "'";
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    r.status = RunShell(command + " 2> '" + dir.File("read.err") + "'");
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

    // Every locus name, with sequences that fit in a line, fill it, and run past two: every file
    // written first, then all read in one run of the reader.
    void ExpectNexusReadBack(const char* script, const char* missing) {
        struct Case {
            std::string trace;
            std::string file; // in dir
            std::string expected;
        };
        std::vector<Case> cases;
        std::vector<std::string> args;
        for (const std::string& name : kLocusNames) {
            for (const int length : {25, 50, 101}) {
                Case c{name + ", " + std::to_string(length) + " bases",
                       "out" + std::to_string(cases.size()) + ".nex", ""};
                SCOPED_TRACE(c.trace);
                SetLocus(name, length);
                ASSERT_TRUE(ConvertFormat::WriteNexus(session, dir.File(c.file)));
                c.expected = NexusReading(session.ws);
                args.insert(args.end(), {dir.File(c.file), dir.File(c.file + ".out")});
                cases.push_back(c);
            }
        }
        const Reading r = RunScript(dir, script, args);
        if (r.status == -1 || r.status == kReaderMissing)
            GTEST_SKIP() << missing << " is not installed";
        EXPECT_EQ(r.status, 0) << r.errors;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.trace);
            EXPECT_EQ(dir.Read(c.file + ".out"), c.expected) << dir.Read(c.file);
        }
    }

    TempDir dir;
    RecordingFrontend ui;
    Session session;
};

} // namespace

TEST_F(ReadBackTest, BiopythonReadsOurNexusWithTheUsersNames) {
    ExpectNexusReadBack(kBiopythonScript, "Biopython (Debian package python3-biopython)");
}

TEST_F(ReadBackTest, DendropyReadsOurNexusWithTheUsersNames) {
    ExpectNexusReadBack(kDendropyScript, "DendroPy (Debian package python3-dendropy)");
}

// Biopython's AlignIO on a whole real locus of the public scheme (the bundled example's 200
// alleles of it where the scheme is missing).
TEST_F(ReadBackTest, BiopythonReadsARealLocus) {
    std::string fasta = std::string(TAVRIN_MLST_DATA) + "/neisseria/equal_length/gdh.fas";
    if (!fs::exists(fasta))
        fasta = std::string(TAVRIN_EXAMPLE_DATA) + "/neisseria/gdh.fas";
    ASSERT_EQ(LoadData::LoadSingleLocusFile(session.ws, ui, fasta, "gdh"),
              LoadData::SingleLocusOutcome::Loaded);
    for (int i = 1; i <= session.ws.SingleNumSeqs; i += 3)
        session.ws.SingleAlleleSelected(i) = false;
    ASSERT_TRUE(ConvertFormat::WriteNexus(session, dir.File("gdh.nex")));
    const Reading r = RunScript(dir, kAlignIoScript, {dir.File("gdh.nex"), dir.File("read.out")});
    if (r.status == -1 || r.status == kReaderMissing)
        GTEST_SKIP() << "Biopython (Debian package python3-biopython) is not installed";
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(dir.Read("read.out"), NexusReading(session.ws));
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
