/*
 * Builds Sawyer's-test arrays for each locus from the workspace, and computes the fragment
 * statistics of all pairs of sequences over them. The condensed array keeps only the polymorphic
 * sites of codons whose amino acid does not vary. The uncondensed array keeps every position from
 * the reading frame on and marks those silent sites. Both store base codes sequence-major, through
 * CodesAt, which matches their Code indexing. PairRuns then walks each pair of sequences: the
 * condensed form lets every difference close a run, while the uncondensed form lets only
 * differences at silent positions close one.
 */
#include "recombination/SawyersArrays.h"

#include "core/Frontend.h"
#include "core/GeneticCode.h"
#include "core/Workspace.h"
#include "recombination/CodonQueries.h"

namespace Sawyers {

namespace {

// The base code at 1-based position p of s; 0 beyond its end.
uint8_t CodeAt(const std::string& s, long p) {
    // Positions below 1 and past the end both give 0, so codons that run off a short sequence read
    // as code 0.
    return p >= 1 && static_cast<std::size_t>(p) <= s.size()
               ? static_cast<uint8_t>(BaseIndex(s[static_cast<std::size_t>(p - 1)]))
               : 0;
}

// ReadingFrame(l), or 1 where the frames do not cover the locus.
int FrameOf(const Workspace& ws, int l) {
    // A locus beyond the stored frames, or a frame below 1, falls back to frame 1.
    if (l > ws.ReadingFrame.Size())
        return 1;
    const int frame = ws.ReadingFrame(l);
    return frame >= 1 ? frame : 1;
}

// The class of the codon at c in the reference row (the first present allele); a codon whose
// third base is not G, A, T or C keeps class 0, and so does one whose first or second is not
// (it cannot be looked up in the genetic code).
int ReferenceClass(const Workspace& ws, const std::string& first, long c) {
    const int b3 = CodeAt(first, c + 2);
    // Only the third base is checked here; codes of 0 at the first or second base are left to
    // DegenerateClass.
    if (b3 == 0)
        return kNoClass;
    return DegenerateClass(ws.GeneticCode, CodeAt(first, c), CodeAt(first, c + 1), b3);
}

std::vector<const std::string*> SequencesOf(const Workspace& ws, int l,
                                            const std::vector<int>& alleles) {
    std::vector<const std::string*> seqs;
    seqs.reserve(alleles.size());
    // Pointers are kept, so the strings are not copied; each is read once by CodesAt.
    for (const int a : alleles)
        seqs.push_back(&AlleleSequence(ws, l, a));
    return seqs;
}

// Codes of every sequence at the nucleotides nts, sequence-major.
std::vector<uint8_t> CodesAt(const std::vector<const std::string*>& seqs,
                             const std::vector<long>& nts) {
    std::vector<uint8_t> codes;
    codes.reserve(seqs.size() * nts.size());
    for (const std::string* seq : seqs)
        for (const long nt : nts)
            codes.push_back(CodeAt(*seq, nt));
    return codes;
}

template <class Build>
void BuildAll(const Workspace& ws, Frontend& ui, const char* status, Build&& build) {
    // Loci are built in order 1..NumLoci, so the pushes in the callers put locus l at index l - 1.
    ui.SetStatus(status);
    ui.PlaceProgressBar(true);
    ui.SetProgressMax(ws.NumLoci);
    for (int l = 1; l <= ws.NumLoci; ++l) {
        build(l);
        ui.SetProgress(l);
        // Pending events run after each locus, and the status and bar are reset once all loci are
        // built.
        ui.Yield();
    }
    ui.SetStatus("");
    ui.SetProgress(0);
}

// The runs of every pair over positions 1..length. A run grows by one at each position where it
// is not closed; it is closed by a difference at a position that closes runs (closes(p)), and by
// the last position, which it includes only when the two codes agree there.
template <class CodeFn, class ClosesFn>
FragmentStats PairRuns(int n, int length, const std::vector<int>& alleles,
                       const std::string& locusName, bool record, CodeFn code, ClosesFn closes) {
    FragmentStats stats;
    for (int a = 1; a < n; ++a)
        for (int b = a + 1; b <= n; ++b) {
            int r = 0;
            for (int p = 1; p <= length; ++p) {
                // Example with closes always true, length 4, and codes 1 1 2 1 against 1 2 2 1.
                // The difference at 2 closes a run of 1 ending at 1. Position 4 agrees and is the
                // last, closing a run of 2 over 3..4. This gives sum 1 + 4 = 5 and max 2.
                const bool e = code(a, p) == code(b, p);
                // A difference at a position that does not close runs still lengthens the run.
                if (p < length && (e || !closes(p))) {
                    ++r;
                    continue;
                }
                if (e)
                    ++r;
                // A run equal to rank 1 also pushes the others down, so top holds the latest
                // record-setters, and rank 4 is dropped.
                if (record && r >= stats.top[0].Length) {
                    for (std::size_t k = stats.top.size() - 1; k > 0; --k)
                        stats.top[k] = stats.top[k - 1];
                    // A run closed by a difference ends just before it. A run at the last position
                    // ends there only if the codes agree.
                    const int last = e ? p : p - 1;
                    stats.top[0] = {r, last - r + 1, last,
                                    locusName + std::to_string(alleles[std::size_t(a - 1)]) +
                                        " / " + locusName +
                                        std::to_string(alleles[std::size_t(b - 1)])};
                }
                if (r > stats.max)
                    stats.max = r;
                stats.sum += static_cast<int64_t>(r) * r;
                r = 0;
            }
        }
    return stats;
}

} // namespace

int CondensedArray::SiteCount() const {
    int s = 0;
    // Sequence 1 is the first present allele. The Sequences() check keeps an empty codes vector
    // from being read.
    while (s < sites && Sequences() > 0 && Code(1, s + 1) != 0)
        ++s;
    return s;
}

int UncondensedArray::Length() const {
    int p = 0;
    while (p < positions && Sequences() > 0 && Code(1, p + 1) != 0)
        ++p;
    return p;
}

void ClassCounts::Add(int siteClass) {
    switch (siteClass) {
    case kTwofold:
        ++twofold;
        break;
    case kThreefold:
        ++threefold;
        break;
    case kFourfold:
        ++fourfold;
        break;
    case kMixed:
        ++mixed;
        break;
    // kNoClass and any other value are not counted.
    default:
        break;
    }
}

CondensedArray CondensedLocusArray(const Workspace& ws, int l) {
    CondensedArray array;
    array.alleles = PresentAlleles(ws, l);
    // With no present allele the array stays empty and sites is 0.
    if (array.alleles.empty())
        return array;
    const auto seqs = SequencesOf(ws, l, array.alleles);
    std::vector<long> nts;
    for (long c = FrameOf(ws, l); c <= ws.MaxSeqLength; c += 3) {
        if (!SameAAatCodon(ws, l, static_cast<int>(c)))
            continue;
        for (long k = 0; k < 3; ++k)
            if (SitePolymorphic(ws, l, static_cast<int>(c + k))) {
                nts.push_back(c + k);
                // The class comes from the codon's start c in the reference row, so all three
                // sites of a codon share it.
                array.siteClass.push_back(ReferenceClass(ws, *seqs.front(), c));
            }
    }
    array.sites = static_cast<int>(nts.size());
    array.codes = CodesAt(seqs, nts);
    return array;
}

UncondensedArray UncondensedLocusArray(const Workspace& ws, int l) {
    UncondensedArray array;
    array.alleles = PresentAlleles(ws, l);
    // There is no early return here: with no alleles, every codon gets kNoClass and codes stays
    // empty.
    const auto seqs = SequencesOf(ws, l, array.alleles);
    std::vector<long> nts;
    for (long c = FrameOf(ws, l); c <= ws.MaxSeqLength; c += 3) {
        const bool same = SameAAatCodon(ws, l, static_cast<int>(c));
        const int codonClass = seqs.empty() ? kNoClass : ReferenceClass(ws, *seqs.front(), c);
        // The cap is on the number of positions stored, not on the nucleotide number; a frame of 2
        // can therefore reach MaxSeqLength + 1.
        for (long o = 0; o < 3 && static_cast<long>(nts.size()) < ws.MaxSeqLength; ++o) {
            nts.push_back(c + o);
            const int p = static_cast<int>(nts.size());
            array.positionClass.push_back(codonClass);
            const bool silent = same && SitePolymorphic(ws, l, static_cast<int>(c + o));
            array.isSilent.push_back(silent);
            // silentPositions holds the 1-based index into this array, not the nucleotide number:
            // with frame 2, nucleotide 5 is p = 4.
            if (silent)
                array.silentPositions.push_back(p);
        }
    }
    array.positions = static_cast<int>(nts.size());
    array.codes = CodesAt(seqs, nts);
    return array;
}

std::vector<CondensedArray> CondensedFragArray(const Workspace& ws, Frontend& ui) {
    std::vector<CondensedArray> arrays;
    BuildAll(ws, ui, "Creating array of silent polymorphic sites ...",
             [&](int l) { arrays.push_back(CondensedLocusArray(ws, l)); });
    return arrays;
}

std::vector<UncondensedArray> UncondensedFragArray(const Workspace& ws, Frontend& ui) {
    std::vector<UncondensedArray> arrays;
    BuildAll(ws, ui, "Creating uncondensed fragment array ...",
             [&](int l) { arrays.push_back(UncondensedLocusArray(ws, l)); });
    return arrays;
}

FragmentStats CondensedFragStats(const CondensedArray& array, int siteCount,
                                 const std::string& locusName, bool record) {
    return PairRuns(
        array.Sequences(), siteCount, array.alleles, locusName, record,
        [&](int k, int s) { return array.Code(k, s); }, [](int) { return true; });
}

FragmentStats UncondensedFragStats(const UncondensedArray& array, int length,
                                   const std::string& locusName, bool record) {
    return PairRuns(
        array.Sequences(), length, array.alleles, locusName, record,
        [&](int k, int p) { return array.Code(k, p); },
        [&](int p) { return static_cast<bool>(array.isSilent[std::size_t(p - 1)]); });
}

} // namespace Sawyers
