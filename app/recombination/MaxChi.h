#pragma once

#include "core/Frontend.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Random;
struct Session;
struct Workspace;

// The maximum chi-squared test for a recombination breakpoint inside one nucleotide range of one
// locus: two alleles compared with each other, or two parental alleles with a third that may
// have arisen from them, at every breakpoint of the range with a 2 x 2 chi-squared statistic;
// the largest is held against trials that scatter as many informative sites over the range.
namespace MaxChi {

enum class Test { TwoSequences, Derived };

// The choices of the test's dialog.
struct MaxChiOptions {
    // The locus by name (letter case ignored); "" is the first locus, as the dialog starts.
    std::string locus;
    Test test = Test::TwoSequences;
    // Allele numbers of the locus: sequence #1, sequence #2 and the derived allele (the derived
    // one only for the derived test).
    int a = 1;
    int b = 1;
    int d = 1;
    // First and last nucleotide of the range; 0 stands for a box left empty. No end: the length
    // of the locus' sequences.
    int start = 1;
    std::optional<int> end;
    // The dialog offers 100, 1000 and 10000; any number from 1 runs.
    int trials = 100;

    bool operator==(const MaxChiOptions&) const = default;
};

// ---- The statistic ------------------------------------------------------------------------------

// The Pearson chi-squared statistic of the 2 x 2 table (a b / c d) without continuity
// correction, in single precision and in the order N * ((ad - cb)(ad - cb)) / ((((c + d)(a + b))
// (b + d))(a + c)), N = a + b + c + d; a denominator of 0 divides by 1 instead. The cells are
// whole numbers; ties between a trial and the observed value depend on every rounding here.
float ChiSquare(float a, float b, float c, float d);

// The largest statistic over the breakpoints after positions k = 1 .. L - 1 of a range of L
// positions, and the first k that gives it (a later equal value does not move it); 0 and 0 when
// no value exceeds 0.
struct Breakpoint {
    float best = 0.0f;
    int after = 0;

    bool operator==(const Breakpoint&) const = default;
};

// The parts of the alleles' sequences that the range covers (shorter where a sequence ends
// first). Position i compares the i-th characters, letter case ignored; a character beyond the
// end of a shorter part differs from every nucleotide (two missing characters agree).
struct RangeTexts {
    std::string a, b, d;
    int length = 0; // L: end - start + 1
};

// Two sequences: the left and right counts of positions where A and B differ (a, b) and agree
// (c, d).
Breakpoint TwoSeqsChi2(const RangeTexts& range);
// Two parents and a derived allele: positions where A and D differ (a, b) and where B and D
// differ (c, d).
Breakpoint DerivedChi2(const RangeTexts& range);

// The informative sites the trials scatter: m positions where A and B differ; m1 where D equals A
// and B differs, m2 where D equals B and A differs, m3 where A equals B and D differs from both.
int DifferingSites(const RangeTexts& range);
struct DerivedSites {
    int m1 = 0;
    int m2 = 0;
    int m3 = 0;

    bool operator==(const DerivedSites&) const = default;
};
DerivedSites CountDerivedSites(const RangeTexts& range);

// One random trial: m distinct positions of L drawn as floor(u * L) + 1 (drawn again while taken),
// then the largest statistic as in TwoSeqsChi2. The derived trial draws m1, then m2, then m3
// free positions the same way.
float TrialChiMax(Random& random, int length, int m);
float TrialChiMaxDerived(Random& random, int length, const DerivedSites& sites);

// ---- The command --------------------------------------------------------------------------------

// The P value as the report writes it: above / trials with two decimals for 100 trials, three for
// 1000 and four otherwise.
std::string PValueText(int above, int trials);

// The dialog's checks against the data, in its order: the two sequences must differ ("Invalid
// sequence selection"), the range must be two filled boxes with start below end ("Invalid
// Range"), the derived allele must differ from both ("Invalid sequence selection"). Beyond the
// dialog's own checks: an allele outside the locus' sequences is an invalid selection, a range
// outside 1..length an invalid range, and a locus name the species lacks gets "Unknown locus".
std::optional<MessageBox> CheckOptions(const Workspace& ws, const MaxChiOptions& options);

// The dialog's OK: the checks (the message and false when one fails), then the test and its
// report section and log line.
bool Run(Session& session, const MaxChiOptions& options);

// The choices as KEY=VALUE texts (the batch tool's "--run maxchi:KEY=VALUE,..."):
// locus=NAME, test=two|derived, a=N, b=N, d=N (allele numbers), start=N, end=N,
// trials=100|1000|10000. A key left out keeps the dialog's initial choice; an end left out is the
// locus length.
using KeyValues = std::vector<std::pair<std::string, std::string>>;
const std::vector<std::string>& SettingKeys();
// "" when every value is well formed, otherwise what is wrong. The values are checked against
// the data when the test runs (CheckOptions), so a 0 (an empty box, no allele) gets the dialog's
// message there.
std::string ApplySettingKeys(const KeyValues& keys, MaxChiOptions& options);
// Every choice of options as KEY=VALUE texts: what the dialog hands to the run.
KeyValues SettingKeysFor(const MaxChiOptions& options);
// Run with the dialog's initial choices and the keys on top. Keys that ApplySettingKeys refuses
// are a programming error here: they are checked before the run.
bool RunWithSettingKeys(Session& session, const KeyValues& keys);

// ---- What the dialog shows ----------------------------------------------------------------------

// The entries of each allele list for locus l: locus name, a hyphen, the allele number, for every
// sequence of the locus ("abcZ-1", "abcZ-2", ...). Entry k is allele k.
std::vector<std::string> AlleleEntries(const Workspace& ws, int l);

enum class RangeBox { Start, End };

// The number a range box shows; 0 when it is empty (a box never shows "0").
int RangeValue(std::string_view text);

// What a range box shows after the user changed its text to typed, while the other box shows
// other: only the digits are kept and "0" becomes empty; then, when both boxes have text, an end
// at or below the start loses its last digit if what is left still exceeds the start, and an end
// beyond the locus length loses its last digit; a start at or above the end loses its last digit
// if what is left is below the end, and otherwise becomes end - 1. Showing the result changes
// the box again, so the rules apply again until the text stays as it is.
std::string FilterRangeText(RangeBox box, std::string_view typed, std::string_view other,
                            int locusLength);

// The values a scroll bar can take (low may exceed high for a locus of one nucleotide).
struct BarRange {
    int low = 1;
    int high = 1;

    bool operator==(const BarRange&) const = default;
};

// The two range boxes and their scroll bars, as the dialog keeps them: the boxes hold what the
// user typed (filtered), the bars follow the boxes whenever a box's value lies within its bar's
// range, a moved bar writes its value into its box, and the start bar never reaches the end
// bar's value nor the end bar the start's.
class RangeControls {
public:
    // A locus was chosen: boxes 1 and the length, bars likewise.
    explicit RangeControls(int locusLength);

    // txtRange_Change after the user typed or pasted: the box shows the filtered text.
    void Type(RangeBox box, std::string_view typed);
    // vscRange_Change: the bar moves to value (held within its range) and its box shows it.
    void MoveBar(RangeBox box, int value);

    const std::string& Text(RangeBox box) const { return m_text[Index(box)]; }
    int BarValue(RangeBox box) const { return m_bar[Index(box)]; }
    BarRange Bar(RangeBox box) const;

private:
    static std::size_t Index(RangeBox box) { return box == RangeBox::Start ? 0 : 1; }
    void SetBar(RangeBox box, int value);

    int m_length;
    std::string m_text[2];
    int m_bar[2];
};

} // namespace MaxChi
