// The allele sequence files: one FASTA file per locus (multi-locus mode, the data of the sequence
// analyses) or one file of one locus (single-locus mode), loaded with the Load buttons of the
// sequence dialog.
//
// Input: byte 0 holds the options (bit 0: single-locus mode; bits 1-2: the number of loci less
// one in multi-locus mode; bit 3: in single-locus mode the first part is the locus name the user
// typed, otherwise "abcZ"). Then the files' text, one part per file, separated by the byte 0x1e;
// a locus without a part has a file name that does not exist.
//
// Checked besides the sanitizers: the reader counts one sequence per header line; every refusal
// shows a message and leaves the data set as it was; loaded sequences are as the checks promise
// (multi-locus: each locus' alleles of one length and made of G, A, T, C). After a multi-locus
// load the reading frames are searched.
#include "FuzzCheck.h"
#include "FuzzFrontend.h"
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "WorkspaceText.h"
#include "core/GeneticCode.h"
#include "core/Workspace.h"
#include "input/FastaReader.h"
#include "input/LoadData.h"
#include "input/ORFs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

const ScratchFolder& Scratch() {
    static const ScratchFolder scratch;
    return scratch;
}

long HeaderLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    long n = 0;
    bool lineStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lineStart && text[i] == '>')
            ++n;
        lineStart = text[i] == '\r' || text[i] == '\n';
    }
    return n;
}

void CheckReader(std::string_view text) {
    const FastaContent content = ParseFasta(text);
    FUZZ_CHECK(content.Count() == HeaderLines(text), "one sequence per header line");
    for (const auto& s : content.sequences)
        FUZZ_CHECK(s.find_first_of("\r\n") == std::string::npos, "no line end in a sequence");
}

void CheckMultiLocus(const Workspace& ws) {
    for (int l = 1; l <= ws.NumLoci; ++l) {
        FUZZ_CHECK(ws.LocusNumSeqs(l) >= 1 && ws.LocusNumSeqs(l) <= ws.MaxNumSeqs,
                   "sequence count of locus " + std::to_string(l));
        // LocusNumSeqs is the highest allele number; a file numbered by its headers may leave
        // numbers below it out ("").
        FUZZ_CHECK(ws.LocusSeqLength(l) == 0 || !ws.Seq(l, ws.LocusNumSeqs(l)).empty(),
                   "the highest allele of locus " + std::to_string(l) + " is there");
        for (int a = 1; a <= ws.LocusNumSeqs(l); ++a) {
            const std::string& s = ws.Seq(l, a);
            if (s.empty() && ws.LocusSeqLength(l) > 0)
                continue;
            FUZZ_CHECK(static_cast<long>(s.size()) == ws.LocusSeqLength(l),
                       "allele " + std::to_string(a) + " has the locus' length");
            for (char c : s)
                FUZZ_CHECK(BaseIndex(c) != 0, "only G, A, T, C in allele " + std::to_string(a));
        }
        FUZZ_CHECK(ws.ReadingFrame(l) >= 1 && ws.ReadingFrame(l) <= 3, "a frame of 1..3");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchFolder& scratch = Scratch();
    scratch.Clear();
    FuzzInput input(data, size);
    const std::uint8_t options = input.Byte();
    const bool single = (options & 1) != 0;
    const int numLoci = 1 + ((options >> 1) & 3);
    const bool nameGiven = (options & 8) != 0;

    FuzzFrontend ui;
    Workspace ws;
    ws.IniPath = scratch.File("vext.ini");
    ws.CurrentSpecies = "Fuzzed species";
    SetLoci(ws, numLoci);

    if (single) {
        const auto parts = input.Parts(nameGiven ? 2 : 1);
        const std::string name = nameGiven ? std::string(parts[0]) : "abcZ";
        const bool hasFile = !nameGiven || parts.size() > 1;
        const std::string_view text = hasFile ? parts.back() : std::string_view();
        CheckReader(text);
        const std::string path = hasFile ? scratch.Write("single.fas", text) : scratch.File("none");
        LoadEarlierSingleLocus(ws);
        const std::string earlier = SingleLocusText(ws);
        const auto outcome = LoadData::LoadSingleLocusFile(ws, ui, path, name);
        if (outcome == LoadData::SingleLocusOutcome::Loaded) {
            FUZZ_CHECK(ui.messages.empty(), "a loaded file shows no message");
            long present = 0;
            for (int a = 1; a <= ws.SingleNumSeqs; ++a) {
                if (ws.SingleAlleleAbsent(a)) {
                    FUZZ_CHECK(!ws.SingleAlleleSelected(a), "an absent allele is not selected");
                    continue;
                }
                ++present;
                FUZZ_CHECK(static_cast<long>(ws.SingleSeq(a).size()) == ws.SingleSeqLength,
                           "one length");
            }
            // Sequences of no bases cannot tell a gap from an allele the file holds.
            if (ws.SingleSeqLength > 0)
                FUZZ_CHECK(present == LoadData::CountSequences(path), "all sequences read");
            FUZZ_CHECK(ws.SingleLocusName == name, "the locus name kept");
        } else {
            FUZZ_CHECK(outcome == LoadData::SingleLocusOutcome::NameMissing ||
                           ui.messages.size() == 1,
                       "a refused file shows one message");
            FUZZ_CHECK(SingleLocusText(ws) == earlier, "a refused file leaves the data set");
        }
        return 0;
    }

    const auto parts = input.Parts(static_cast<std::size_t>(numLoci));
    std::vector<std::string> files;
    for (int l = 1; l <= numLoci; ++l) {
        if (static_cast<std::size_t>(l) <= parts.size()) {
            CheckReader(parts[static_cast<std::size_t>(l - 1)]);
            files.push_back(scratch.Write("locus" + std::to_string(l) + ".fas",
                                          parts[static_cast<std::size_t>(l - 1)]));
        } else {
            files.push_back(scratch.File("missing" + std::to_string(l) + ".fas"));
        }
    }
    LoadEarlierSequences(ws);
    const std::string earlier = SequencesText(ws);
    if (LoadData::LoadSequenceFiles(ws, ui, files)) {
        FUZZ_CHECK(ui.messages.empty(), "loaded files show no message");
        FUZZ_CHECK(static_cast<int>(ui.log.size()) == numLoci, "one log line per locus");
        CheckMultiLocus(ws);
        FUZZ_CHECK(LoadData::ReadFileList(ws) == files, "the file list stored");
        ORFs::FindORF(ws, ui);
        CheckMultiLocus(ws);
    } else {
        FUZZ_CHECK(ui.messages.size() == 1, "refused files show one message");
        FUZZ_CHECK(SequencesText(ws) == earlier, "refused files leave the data set");
    }
    return 0;
}
