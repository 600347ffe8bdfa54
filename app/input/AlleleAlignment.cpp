#include "input/AlleleAlignment.h"

#include "core/GeneticCode.h"
#include "core/TextLines.h"
#include "input/FastaReader.h"
#include "platform/ChildProcess.h"
#include "platform/TempFiles.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>

namespace AlleleAlignment {

namespace {

// The standard genetic code by base index (G, A, T, C = 1..4, see GeneticCode.h). The table the
// codon usage reads from StdGeneticCode.txt is not loaded when sequences are; the alignment only
// needs residues that tell codons apart well enough to place gaps, which the standard code gives.
char AminoAcid(int i1, int i2, int i3) {
    // Rows in the order G, A, T, C for each of the three positions.
    static constexpr const char* kCode = "GGGGEEDDVVVVAAAA"  // G..
                                         "RRSSKKNNMIIITTTT"  // A..
                                         "WXCCXXYYLLFFSSSS"  // T..
                                         "RRRRQQHHLLLLPPPP"; // C..
    return kCode[((i1 - 1) * 4 + (i2 - 1)) * 4 + (i3 - 1)];
}

std::size_t Prefix(int frame) {
    return static_cast<std::size_t>(std::clamp(frame, 1, 3) - 1);
}

std::size_t CodonCount(std::size_t length, int frame) {
    const std::size_t prefix = Prefix(frame);
    return length > prefix ? (length - prefix) / 3 : 0;
}

// Gap columns against the reference that an allele may need beyond its inserted or deleted
// codons, for MAFFT placing a gap next to a changed residue.
constexpr long kExtraGapColumns = 2;

std::string NumberList(const std::vector<long>& numbers) {
    std::string text;
    for (const long n : numbers)
        text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

// Temporary files reserved in the program's temporary folder and deleted with the scope.
class TempFile {
public:
    explicit TempFile(const std::string& folder) {
        std::string where = folder;
        if (where.empty())
            where = std::filesystem::temp_directory_path().string() + "/";
        if (const auto name = TempFiles::GenTempName(where))
            m_path = *name + ".tmp";
    }
    ~TempFile() {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove(m_path, ec);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

Result Fail(Result r, Status status, std::string message, std::string log = "") {
    r.status = status;
    r.message = std::move(message);
    r.log = std::move(log);
    r.alleles.clear();
    return r;
}

} // namespace

std::size_t CommonLength(const std::vector<Allele>& alleles) {
    std::map<std::size_t, long> counts;
    for (const auto& a : alleles)
        ++counts[a.sequence.size()];
    std::size_t best = 0;
    long bestCount = 0;
    for (const auto& [length, count] : counts)
        if (count > bestCount) {
            best = length;
            bestCount = count;
        }
    return best;
}

std::string Translate(const std::string& sequence, int frame) {
    std::string amino;
    const std::size_t prefix = Prefix(frame);
    const std::size_t codons = CodonCount(sequence.size(), frame);
    amino.reserve(codons);
    for (std::size_t c = 0; c < codons; ++c) {
        const std::size_t p = prefix + 3 * c;
        const int i1 = BaseIndex(sequence[p]);
        const int i2 = BaseIndex(sequence[p + 1]);
        const int i3 = BaseIndex(sequence[p + 2]);
        amino += i1 == 0 || i2 == 0 || i3 == 0 ? 'X' : AminoAcid(i1, i2, i3);
    }
    return amino;
}

int FewestStopsFrame(const std::vector<Allele>& alleles) {
    const std::size_t common = CommonLength(alleles);
    std::array<long, 3> stops{};
    for (const auto& a : alleles)
        if (a.sequence.size() == common)
            for (int frame = 1; frame <= 3; ++frame) {
                const std::string amino = Translate(a.sequence, frame);
                stops[static_cast<std::size_t>(frame - 1)] +=
                    std::count(amino.begin(), amino.end(), 'X');
            }
    return static_cast<int>(std::min_element(stops.begin(), stops.end()) - stops.begin()) + 1;
}

std::optional<std::string> ThreadCodons(const std::string& aligned, const std::string& sequence,
                                        int frame) {
    const std::size_t prefix = Prefix(frame);
    const std::size_t codons = CodonCount(sequence.size(), frame);
    std::string laid = sequence.substr(0, std::min(prefix, sequence.size()));
    std::size_t c = 0;
    for (const char residue : aligned) {
        if (residue == '-') {
            laid += "---";
            continue;
        }
        if (c == codons)
            return std::nullopt;
        laid += sequence.substr(prefix + 3 * c, 3);
        ++c;
    }
    if (c != codons)
        return std::nullopt;
    if (sequence.size() > prefix + 3 * codons)
        laid += sequence.substr(prefix + 3 * codons);
    return laid;
}

Result Align(const std::vector<Allele>& alleles, int frame, const Options& options) {
    Result r;
    r.commonLength = CommonLength(alleles);
    const std::size_t common = r.commonLength;
    bool otherLengths = false;
    for (const auto& a : alleles) {
        const std::size_t length = a.sequence.size();
        const std::size_t difference = length > common ? length - common : common - length;
        if (difference % 3 != 0) {
            r.leftOut.push_back(a.number);
            continue;
        }
        otherLengths = otherLengths || difference != 0;
        r.alleles.push_back(a);
    }
    if (!r.leftOut.empty()) {
        const std::string numbers = NumberList(r.leftOut);
        r.leftOutMessage = std::to_string(r.leftOut.size()) +
                           (r.leftOut.size() == 1 ? " allele" : " alleles") +
                           (r.leftOut.size() == 1 ? " left out, as its length differs from "
                                                  : " left out, as their length differs from ") +
                           std::to_string(common) +
                           " by other than a multiple of three (a frame shift): " + numbers;
    }
    if (!otherLengths) {
        r.status = Status::Unchanged;
        return r;
    }

    // Alleles that differ only by synonymous changes share their amino acids: MAFFT aligns each
    // distinct sequence once.
    std::map<std::string, std::size_t> distinct;
    std::vector<std::size_t> proteinOf;
    std::string fasta;
    for (const auto& a : r.alleles) {
        const std::string amino = Translate(a.sequence, frame);
        const auto [it, added] = distinct.emplace(amino, distinct.size());
        if (added)
            fasta += ">p" + std::to_string(it->second) + "\n" + amino + "\n";
        proteinOf.push_back(it->second);
    }

    if (!ChildProcess::FindProgram(options.program, options.searchPath))
        return Fail(std::move(r), Status::MafftMissing, kMafftMissing);
    TempFile input(options.tempFolder);
    TempFile output(options.tempFolder);
    if (input.path().empty() || output.path().empty())
        return Fail(std::move(r), Status::Failed,
                    "No temporary file for MAFFT could be created in " + options.tempFolder);
    {
        std::ofstream file(input.path(), std::ios::binary);
        file << fasta;
        if (!file.flush())
            return Fail(std::move(r), Status::Failed,
                        "The input of MAFFT could not be written to " + input.path());
    }

    ChildProcess::Request request;
    // --amino: short or unusual proteins made mostly of A, C, G and T would otherwise be taken
    // for nucleotides.
    request.arguments = {options.program, "--quiet", "--auto", "--amino", input.path()};
    request.searchPath = options.searchPath;
    request.stdoutFile = output.path();
    request.timeout = options.timeout;
    request.stopRequested = options.stopRequested;
    const auto run = ChildProcess::Run(request);
    switch (run.outcome) {
    case ChildProcess::Outcome::NotFound:
        return Fail(std::move(r), Status::MafftMissing, kMafftMissing);
    case ChildProcess::Outcome::Stopped:
        return Fail(std::move(r), Status::Stopped, "MAFFT was stopped");
    default:
        break;
    }
    if (!run.Succeeded())
        return Fail(std::move(r), Status::Failed, "MAFFT did not align the alleles",
                    ChildProcess::Describe(options.program, run));

    std::string text;
    if (!ReadWholeFile(output.path(), text))
        return Fail(std::move(r), Status::Failed, "The alignment of MAFFT could not be read");
    const FastaContent read = ParseFasta(text);
    std::vector<std::string> alignedProteins(distinct.size());
    for (std::size_t i = 0; i < read.sequences.size(); ++i) {
        const std::string& header = read.headers[i];
        std::size_t index = 0;
        if (header.size() < 2 || header[0] != 'p' ||
            (index = std::stoul(header.substr(1))) >= alignedProteins.size())
            return Fail(std::move(r), Status::Failed,
                        "MAFFT wrote a sequence that was not given: " + header);
        alignedProteins[index] = read.sequences[i];
    }

    // Positions are those of the first allele of the common length, as the user knows the locus
    // by that length.
    std::size_t reference = static_cast<std::size_t>(
        std::find_if(r.alleles.begin(), r.alleles.end(),
                     [&](const Allele& a) { return a.sequence.size() == common; }) -
        r.alleles.begin());
    const std::string& referenceProtein = alignedProteins[proteinOf[reference]];

    // Alleles of the common length are taken site by site as the program has always read them:
    // they are laid out on the reference's row, so that the gaps MAFFT may give an unusual one
    // of them (a stretch of another protein) never remove columns from every allele. MAFFT
    // places the alleles of other lengths.
    std::vector<std::string> laid;
    for (std::size_t a = 0; a < r.alleles.size(); ++a) {
        const bool ofCommonLength = r.alleles[a].sequence.size() == common;
        auto threaded =
            ThreadCodons(ofCommonLength ? referenceProtein : alignedProteins[proteinOf[a]],
                         r.alleles[a].sequence, frame);
        if (!threaded || (!laid.empty() && threaded->size() != laid.front().size()))
            return Fail(std::move(r), Status::Failed,
                        "MAFFT's alignment does not match allele " +
                            std::to_string(r.alleles[a].number));
        laid.push_back(std::move(*threaded));
    }

    const std::size_t prefix = Prefix(frame);
    const std::size_t columns = referenceProtein.size();
    const auto isGap = [&](const std::string& s, std::size_t k) {
        return s[prefix + 3 * k] == '-';
    };

    // An allele with a frame shift made good further on has the length of whole codons, but its
    // amino acids in between are another protein: MAFFT places many gaps around them, and
    // complete deletion would take them from every allele. A codon inserted or deleted needs as
    // many gap columns against the reference as codons differ; more than two beyond that and the
    // allele is left out, the others aligned without it.
    const std::string referenceRow = laid[reference];
    std::vector<Allele> usable;
    std::vector<std::string> usableLaid;
    for (std::size_t a = 0; a < r.alleles.size(); ++a) {
        const std::size_t length = r.alleles[a].sequence.size();
        const long codons =
            static_cast<long>((length > common ? length - common : common - length) / 3);
        long gapped = 0;
        for (std::size_t k = 0; k < columns; ++k)
            gapped += isGap(laid[a], k) != isGap(referenceRow, k) ? 1 : 0;
        if (gapped > codons + kExtraGapColumns) {
            r.misaligned.push_back(r.alleles[a].number);
            continue;
        }
        if (a == reference)
            reference = usable.size();
        usable.push_back(std::move(r.alleles[a]));
        usableLaid.push_back(std::move(laid[a]));
    }
    r.alleles = std::move(usable);
    laid = std::move(usableLaid);
    if (!r.misaligned.empty())
        r.misalignedMessage =
            std::to_string(r.misaligned.size()) +
            (r.misaligned.size() == 1 ? " allele" : " alleles") +
            " left out, as their amino acids align with the others only through many gaps (a "
            "frame shift made good further on): " +
            NumberList(r.misaligned);

    std::vector<bool> removed(columns, false);
    for (std::size_t k = 0; k < columns; ++k)
        removed[k] = std::any_of(laid.begin(), laid.end(),
                                 [&](const std::string& s) { return isGap(s, k); });
    // A column only the left-out alleles filled is empty now: it goes, but is not counted.
    for (std::size_t k = 0; k < columns; ++k)
        if (removed[k] && !std::all_of(laid.begin(), laid.end(),
                                       [&](const std::string& s) { return isGap(s, k); }))
            ++r.removedColumns;

    const std::string& refLaid = laid[reference];
    long refPosition = static_cast<long>(prefix);
    for (std::size_t k = 0; k < columns; ++k) {
        if (refLaid[prefix + 3 * k] == '-')
            continue;
        if (removed[k])
            for (long b = 1; b <= 3; ++b)
                r.removedPositions.push_back(refPosition + b);
        refPosition += 3;
    }

    for (std::size_t a = 0; a < r.alleles.size(); ++a) {
        const std::string& s = laid[a];
        std::string kept = s.substr(0, prefix);
        for (std::size_t k = 0; k < columns; ++k)
            if (!removed[k])
                kept += s.substr(prefix + 3 * k, 3);
        kept += s.substr(prefix + 3 * columns);
        if (r.alleles[a].sequence.size() != common)
            ++r.aligned;
        r.alleles[a].sequence = std::move(kept);
    }
    r.status = Status::Aligned;
    return r;
}

std::string Positions(const std::vector<long>& positions) {
    // Runs of positions are written as ranges ("100-102"), as a removed codon always is one.
    std::string text;
    for (std::size_t i = 0; i < positions.size();) {
        std::size_t j = i;
        while (j + 1 < positions.size() && positions[j + 1] == positions[j] + 1)
            ++j;
        if (!text.empty())
            text += ", ";
        text += std::to_string(positions[i]);
        if (j > i)
            text += "-" + std::to_string(positions[j]);
        i = j + 1;
    }
    return text;
}

std::string Summary(const std::string& locus, const Result& result) {
    std::string line = locus + ": " + std::to_string(result.aligned) +
                       (result.aligned == 1 ? " allele" : " alleles") +
                       " of other lengths aligned with MAFFT; ";
    const std::string common = std::to_string(result.commonLength);
    if (result.removedColumns == 0)
        return line + "no columns with a gap removed; alleles " + common + " bases";
    // A column is either a codon of the common-length alleles (named by its positions) or a codon
    // that only longer alleles carry (nothing of the common-length alleles is lost).
    const long ownCodons = static_cast<long>(result.removedPositions.size() / 3);
    const long inserted = result.removedColumns - ownCodons;
    line += "columns with a gap removed: ";
    if (ownCodons > 0)
        line += "positions " + Positions(result.removedPositions) + " of the alleles of length " +
                common + (inserted > 0 ? ", and " : "");
    if (inserted > 0)
        line += std::to_string(inserted) + (inserted == 1 ? " codon" : " codons") +
                " that other alleles insert";
    const std::size_t length = result.commonLength - result.removedPositions.size();
    return line + "; alleles " + (ownCodons > 0 ? "now " : "stay ") + std::to_string(length) +
           " bases";
}

} // namespace AlleleAlignment
