// The genetic code file "StdGeneticCode.txt" beside the program: parsed on its own, then read by
// the analyses that translate codons (codon usage, dS/dN, Sawyer's test) on a small data set.
//
// Input: the file's text.
//
// Checked besides the sanitizers: the parser and the analyses agree on whether the file is
// usable; a complete table has a code of the right width for every codon; a damaged file is
// refused with one message; the reports hold no "nan" or "inf", whatever the code says (a code
// without synonymous codons, or with stop codons everywhere, must still give numbers).
#include "FuzzCheck.h"
#include "FuzzFrontend.h"
#include "ScratchFolder.h"
#include "WorkspaceText.h"
#include "core/GeneticCode.h"
#include "core/Launch.h"
#include "core/Session.h"
#include "core/TextCase.h"
#include "core/TextLines.h"
#include "recombination/Sawyers.h"
#include "recombination/SynNonSyn.h"
#include "summary/CodonUsage.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace {

const ScratchFolder& Scratch() {
    static const ScratchFolder scratch;
    return scratch;
}

// Three isolates, two loci, coding sequences that differ at first, second and third positions.
void SetSmallDataSet(Workspace& ws) {
    SetLoci(ws, 2);
    ws.NumStrains = 3;
    ws.StrainName.Resize(3);
    ws.Profile.Resize(3, 2);
    for (int s = 1; s <= 3; ++s) {
        ws.StrainName(s) = "isolate" + std::to_string(s);
        for (int l = 1; l <= 2; ++l)
            ws.Profile(s, l) = static_cast<int16_t>(s);
    }
    ws.StrainSelected.Resize(3, true);
    ws.ProfilesLoaded = true;
    const char* alleles[2][3] = {
        {"ATGAAACGCATTAGCACCACCATTACCACCACCATC", "ATGAAGCGTATTAGTACCACGATAACTACTACCATA",
         "ATGAGACGCTTTAGCGCCACCATTACCACGACCATC"},
        {"GGTTGGCCACTGCTCAGATGAGCATTCCATCAAGAT", "GGCTGGCCGCTCCTCAGGTGAGCTTTCCATCAGGAC",
         "GGTTGACCACTGTTAAGATGGGCATTCCCTCAAGAA"}};
    ws.MaxNumSeqs = 3;
    ws.MaxSeqLength = 36;
    ws.LocusNumSeqs.Resize(2, 3);
    ws.LocusSeqLength.Resize(2, 36);
    ws.ReadingFrame.Resize(2, 1);
    ws.Seq.Resize(2, 3);
    for (int l = 1; l <= 2; ++l)
        for (int a = 1; a <= 3; ++a)
            ws.Seq(l, a) = alleles[l - 1][a - 1];
    ws.SequencesLoaded = true;
}

bool IsWord(const std::string& text, std::size_t at, std::size_t length) {
    const auto letter = [&](std::size_t i) {
        return std::isalnum(static_cast<unsigned char>(text[i])) != 0;
    };
    return (at == 0 || !letter(at - 1)) && (at + length >= text.size() || !letter(at + length));
}

// The amino acid codes come from the file and are shown as they are: a word the file holds is
// not looked for.
void CheckNumbers(const std::string& report, std::string_view codeFile) {
    const std::string file = Lowercase(codeFile);
    for (const char* word : {"nan", "inf", "NaN", "Infinity"}) {
        if (file.find(Lowercase(word)) != std::string::npos)
            continue;
        for (std::size_t at = report.find(word); at != std::string::npos;
             at = report.find(word, at + 1))
            FUZZ_CHECK(!IsWord(report, at, std::char_traits<char>::length(word)),
                       std::string("the report shows ") + word);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchFolder& scratch = Scratch();
    scratch.Clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    GeneticCodeTable table;
    const std::string problem = CodonUsage::ParseCodonTable(text, table);
    if (problem.empty()) {
        for (int i1 = 1; i1 <= 4; ++i1)
            for (int i2 = 1; i2 <= 4; ++i2)
                for (int i3 = 1; i3 <= 4; ++i3) {
                    const CodonRecord& codon = table(i1, i2, i3);
                    FUZZ_CHECK(codon.Code3.size() == 3 && codon.Code1.size() == 1,
                               "codon codes of width 3 and 1");
                    const int family = CodonUsage::AminoSyn(table, codon.Code3);
                    FUZZ_CHECK(family >= 1 && family <= 64, "codon in its own family");
                }
    }

    scratch.Write(kGeneticCodeFileName, text);
    FuzzFrontend ui;
    Session session(ui, scratch.Path(), scratch.Path(), [] { return 43200L; });
    SetSmallDataSet(session.ws);

    const bool usage = CodonUsage::CodonUsageAnalysis(session);
    FUZZ_CHECK(usage == problem.empty(), "codon usage reads the file as the parser does");
    FUZZ_CHECK(usage == ui.messages.empty(), "a damaged file shows one message");
    if (usage) {
        FUZZ_CHECK(SynNonSyn::dNdS(session), "dS/dN runs with a usable code");
        Sawyers::SawyersOptions options;
        options.trials = 1000;
        session.seeding.fixed = true;
        session.seeding.seed = 1;
        Sawyers::RunSawyersTest(session, options);
        std::string report;
        ReadWholeFile(session.report.Path(), report);
        CheckNumbers(report, text);
    }
    session.report.Clear();
    return 0;
}
