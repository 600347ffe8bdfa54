/*
 * Answers codon and site questions about the loci of a Workspace. Guarded accessors return "" for
 * an unknown allele and base code 0 past a sequence end, so callers can probe any position. Codons
 * are translated through the GeneticCodeTable's one-letter codes, and characters are compared
 * upper-cased. SameAAatCodon combines these helpers across the selected isolates, and
 * DegenerateClass counts synonymous substitutions through AAVary.
 */
#include "recombination/CodonQueries.h"

#include "core/TextCase.h"
#include "core/Workspace.h"

#include <cctype>

namespace Sawyers {

namespace {

bool IsBase(int code) {
    return code >= 1 && code <= 4;
}

// The base code at 1-based position p of s; 0 beyond its end.
int CodeAt(const std::string& s, int p) {
    return p >= 1 && static_cast<std::size_t>(p) <= s.size() ? BaseIndex(s[p - 1]) : 0;
}

char UpperAt(const std::string& s, int p) {
    // No range check; every caller first confirms that p lies within s.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(s[p - 1])));
}

// The one-letter amino acid of the codon at c, upper case; '\0' when it cannot be translated.
char AminoAcidAt(const GeneticCodeTable& code, const std::string& s, int c) {
    // A codon that runs past the sequence end reads code 0 there and so cannot be translated.
    const int b1 = CodeAt(s, c), b2 = CodeAt(s, c + 1), b3 = CodeAt(s, c + 2);
    if (!IsBase(b1) || !IsBase(b2) || !IsBase(b3))
        return '\0';
    const std::string& one = code(b1, b2, b3).Code1;
    return one.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(one[0])));
}

bool SameCodonText(const std::string& a, const std::string& b, int c) {
    for (int k = 0; k < 3; ++k) {
        // A position beyond both sequences counts as the same; a position beyond only one counts
        // as different.
        const bool inA = static_cast<std::size_t>(c + k) <= a.size();
        const bool inB = static_cast<std::size_t>(c + k) <= b.size();
        if (inA != inB)
            return false;
        if (inA && UpperAt(a, c + k) != UpperAt(b, c + k))
            return false;
    }
    return true;
}

} // namespace

const std::string& AlleleSequence(const Workspace& ws, int l, int a) {
    // A static empty string, so the returned reference stays valid for the caller.
    static const std::string kNone;
    if (l < 1 || l > ws.Seq.Rows() || a < 1 || a > ws.Seq.Cols())
        return kNone;
    return ws.Seq(l, a);
}

std::vector<int> PresentAlleles(const Workspace& ws, int l) {
    std::vector<int> present;
    if (l < 1 || l > ws.AlleleCounts.Rows())
        return present;
    const long highest = ws.AlleleCounts.Cols();
    for (long a = 1; a <= highest; ++a)
        if (ws.AlleleCounts(l, a) > 0)
            present.push_back(static_cast<int>(a));
    return present;
}

bool SameAAatCodon(const Workspace& ws, int l, int c) {
    if (ws.NumStrains < 1)
        return false;
    int reference = 1;
    for (int s = 1; s <= ws.NumStrains; ++s)
        if (ws.StrainSelected(s)) {
            reference = s;
            break;
        }
    const std::string& ref = AlleleSequence(ws, l, ws.Profile(reference, l));
    const char refAmino = AminoAcidAt(ws.GeneticCode, ref, c);
    if (refAmino == '\0')
        return false;
    // Isolates that carry the same allele carry the same codon: each allele is looked at once.
    std::vector<bool> seen(static_cast<std::size_t>(ws.Seq.Cols()) + 1, false);
    // Isolates before the reference are unselected, so the scan starts after it.
    for (int s = reference + 1; s <= ws.NumStrains; ++s) {
        if (!ws.StrainSelected(s))
            continue;
        const int allele = ws.Profile(s, l);
        // An allele outside the table is not remembered and is checked each time; its sequence is
        // "", so the length test below skips it.
        if (allele >= 1 && allele < static_cast<int>(seen.size())) {
            if (seen[static_cast<std::size_t>(allele)])
                continue;
            seen[static_cast<std::size_t>(allele)] = true;
        }
        const std::string& seq = AlleleSequence(ws, l, allele);
        // A codon with the same text as the reference, letter case ignored, is synonymous without
        // being translated.
        if (static_cast<std::size_t>(c) + 2 > seq.size() || SameCodonText(seq, ref, c))
            continue;
        if (AminoAcidAt(ws.GeneticCode, seq, c) != refAmino)
            return false;
    }
    return true;
}

bool AAVary(const GeneticCodeTable& code, int x1, int x2, int x3, int y1, int y2, int y3) {
    if (!IsBase(x1) || !IsBase(x2) || !IsBase(x3) || !IsBase(y1) || !IsBase(y2) || !IsBase(y3))
        return true;
    return !SameText(code(x1, x2, x3).Code1, code(y1, y2, y3).Code1);
}

bool SitePolymorphic(const Workspace& ws, int l, int p) {
    const std::vector<int> present = PresentAlleles(ws, l);
    if (present.empty())
        return false;
    const std::string& first = AlleleSequence(ws, l, present.front());
    // A sequence ending before p has no character there, which then differs from any sequence that
    // has one.
    const bool firstHas = p >= 1 && static_cast<std::size_t>(p) <= first.size();
    for (std::size_t i = 1; i < present.size(); ++i) {
        const std::string& seq = AlleleSequence(ws, l, present[i]);
        const bool has = p >= 1 && static_cast<std::size_t>(p) <= seq.size();
        if (has != firstHas || (has && UpperAt(seq, p) != UpperAt(first, p)))
            return true;
    }
    return false;
}

int DegenerateClass(const GeneticCodeTable& code, int b1, int b2, int b3) {
    if (!IsBase(b1) || !IsBase(b2) || !IsBase(b3))
        return 0;
    const std::string& three = code(b1, b2, b3).Code3;
    // These two amino acids mix synonymous first-position and third-position changes, so they get
    // their own class before any counting.
    if (SameText(three, "Leu") || SameText(three, "Arg"))
        return 4;
    // Both counts include the codon itself. For GGT (Gly), three third-position alternatives keep
    // Gly, so third is 4. No first-position change keeps Gly, so first is 1, and the class is 3.
    int first = 1, third = 1;
    for (int x = 1; x <= 4; ++x) {
        if (x != b1 && !AAVary(code, b1, b2, b3, x, b2, b3))
            ++first;
        if (x != b3 && !AAVary(code, b1, b2, b3, b1, b2, x))
            ++third;
    }
    return first == 1 ? third - 1 : 0;
}

} // namespace Sawyers
