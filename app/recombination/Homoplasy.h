#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Session;

// The homoplasy test: does the silent variation of a locus need more parallel changes than a
// clonal history would give? A first pass reduces every locus to the third positions of its
// synonymous codons and finds the parsimony-informative sites; a second pass, for the loci chosen,
// counts the homoplasies of a maximum-parsimony tree of those sites (found by a randomised
// agglomerative search), simulates the homoplasies expected without recombination on Se sites,
// and repeats the search on ten column-shuffled matrices.
namespace Homoplasy {

// ---- First pass ---------------------------------------------------------------------------------

// Base codes of the test's own base matrix (not the program's G, A, T, C order).
inline constexpr int kCodeA = 1, kCodeC = 2, kCodeG = 3, kCodeT = 4, kCodeOther = 5;
int BaseCode(char c);

// States of a recoded informative site.
inline constexpr uint8_t kMajority = 0, kMinority = 1, kOther = 2;

// One locus after the first pass.
struct LocusSites {
    std::string name;
    long sites = 0;       // S: third positions of the synonymous codons
    long alleles = 0;     // n: rows with third sites
    long variable = 0;    // V
    long informative = 0; // I
    // The recoded informative sites, row by row: states(r, k) = info[(r - 1) * I + k - 1].
    std::vector<uint8_t> info;

    uint8_t State(long row, long site) const {
        return info.at(static_cast<std::size_t>((row - 1) * informative + site - 1));
    }
};

struct FirstPassResult {
    std::vector<LocusSites> loci; // in locus order
};

// The third sites of every locus, one text per present allele in increasing allele number: the
// third nucleotide of every codon at which all selected isolates code for the same amino acid.
// Refreshes the allele counts first. thirdSites[l - 1][k - 1] is the text of the k-th present
// allele of locus l.
std::vector<std::vector<std::string>> ThirdSitesNoDups(Session& session);

// Whether site s (0-based column of rows) is variable: some row after the first carries a base
// (not kCodeOther) that differs from the first row's code.
bool IsVariableSite(const std::vector<std::vector<int>>& rows, std::size_t s);

// The recoding of one variable site, given its codes over the n rows; empty when the site is not
// informative. Majority base: the most frequent of A, C, G, T (ties to the first in that order),
// credited with the rows of kCodeOther. With three or four bases present, the second base (the
// most frequent other base, ties likewise) must occur more than once; otherwise the majority must
// not cover all rows but one.
std::optional<std::vector<uint8_t>> Filltar(const std::vector<int>& codes);

// The first-pass counts of one locus from its third-site texts.
LocusSites DataInLocus(const std::string& name, const std::vector<std::string>& thirdSites);

// The menu command's work before the dialog: the sequence check, the reading-frame warning, the
// codon table and the frames, then the third sites and the first-pass report table. Empty when a
// profile allele has no sequence or the genetic code cannot be read (the user has been told).
std::optional<FirstPassResult> FirstPass(Session& session);

// ---- What the dialog needs ----------------------------------------------------------------------

inline constexpr long kMinInformativeSites = 10;
inline constexpr int kSliderMin = 60, kSliderMax = 100, kSliderDefault = 60;

// Whether a locus can be analysed (10 or more informative sites): its box is checked and enabled.
bool Eligible(const LocusSites& locus);
// The box states of the dialog, in locus order.
std::vector<bool> CheckBoxes(const FirstPassResult& first);
// The proportion shown beside the slider (value / 100, "0.00").
std::string SeLabel(int sliderValue);
// Se for a slider value and S sites: value / 100 x S in double precision, rounded to the nearest
// whole number, halves to even.
long EffectiveSites(int sliderValue, long sites);

// What a second pass is asked to do: the slider value (60..100) and the loci to analyse by name
// (letter case ignored); no list means every locus with 10 or more informative sites.
struct HomoplasyOptions {
    int sliderValue = kSliderDefault;
    std::optional<std::vector<std::string>> loci;
};

// The dialog's text about the time a second pass takes.
extern const char* const kDurationNotice;

// ---- Second pass --------------------------------------------------------------------------------

// The dialog's Proceed: refuses chosen loci with fewer than 10 informative sites (one "Not enough
// informative sites!" message, those loci skipped), then the second pass over the others, each
// with its report lines. May be called any number of times on one first pass. False, with nothing
// written, when a chosen name is not a locus.
bool SecondPass(Session& session, const FirstPassResult& first, const HomoplasyOptions& options);

// The homoplasy ratio (trueh - exph) / (meansh - exph) as the report writes it ("0.000"), or a
// sentence saying why there is none when the mean of the shuffled matrices equals the expected
// homoplasies.
std::string HomoplasyRatio(long trueHomoplasies, float expected, float mean);

// ---- Batch settings -----------------------------------------------------------------------------

// "se" (0.60..1.00, at most two decimals) and "loci" (names joined by ";").
using KeyValues = std::vector<std::pair<std::string, std::string>>;
const std::vector<std::string>& SettingKeys();
// Applies the keys to options; "" when every value is well formed, otherwise what is wrong. Locus
// names are checked against the data only when the analysis runs.
std::string ApplySettingKeys(const KeyValues& keys, HomoplasyOptions& options);

// The batch form of the command: first pass, then the second pass with the keys' options.
bool RunWithSettingKeys(Session& session, const KeyValues& keys);

} // namespace Homoplasy
