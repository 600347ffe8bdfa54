#include "core/Random.h"
#include "recombination/MaxChi.h"

#include <cctype>
#include <stdexcept>
#include <vector>

namespace MaxChi {

namespace {

// The character at 1-based position i of a range text, upper case; -1 beyond its end, which
// differs from every character (a NUL byte included) but agrees with another missing one.
int CharAt(const std::string& text, int i) {
    return static_cast<std::size_t>(i) <= text.size()
               ? std::toupper(static_cast<unsigned char>(text[std::size_t(i - 1)]))
               : -1;
}

// The largest statistic over the breakpoints of a range of `length` positions, given for each
// position whether it counts towards the first pair of cells (a, b) and the second (c, d); the
// counts of the left part come from running sums, so each breakpoint costs a few operations.
template <class First, class Second>
Breakpoint BestBreakpoint(int length, First first, Second second) {
    int firstTotal = 0, secondTotal = 0;
    for (int i = 1; i <= length; ++i) {
        firstTotal += first(i) ? 1 : 0;
        secondTotal += second(i) ? 1 : 0;
    }
    Breakpoint best;
    int firstLeft = 0, secondLeft = 0;
    for (int k = 1; k < length; ++k) {
        firstLeft += first(k) ? 1 : 0;
        secondLeft += second(k) ? 1 : 0;
        const float chi = ChiSquare(float(firstLeft), float(firstTotal - firstLeft),
                                    float(secondLeft), float(secondTotal - secondLeft));
        if (chi > best.best)
            best = {chi, k};
    }
    return best;
}

// Draws `count` positions of 1..length at which kind is still 0 and gives them the value mark;
// a position already taken is drawn again, so that a seed gives the same positions as the plain
// loops. Counts taken
// from real sequences always leave enough free positions; more would never end.
void Scatter(Random& random, std::vector<uint8_t>& kind, int length, int count, uint8_t mark) {
    if (count <= 0 || count > length)
        return;
    long free = 0;
    for (int i = 1; i <= length; ++i)
        free += kind[std::size_t(i)] == 0 ? 1 : 0;
    if (count > free)
        throw std::invalid_argument("more informative sites than free positions");
    for (int i = 0; i < count; ++i) {
        long r;
        do
            r = random.Index(length);
        while (kind[std::size_t(r)] != 0);
        kind[std::size_t(r)] = mark;
    }
}

} // namespace

float ChiSquare(float a, float b, float c, float d) {
    const float n = a + b + c + d;
    // The cells are whole numbers below 2^24, so their products are exact in double and the float
    // conversion rounds them once, as a float product does. Writing them this way also keeps a
    // compiler from fusing a*d - c*b into one multiply-add with a different rounding.
    const float ad = static_cast<float>(static_cast<double>(a) * static_cast<double>(d));
    const float cb = static_cast<float>(static_cast<double>(c) * static_cast<double>(b));
    const float difference = ad - cb;
    const float numerator = n * (difference * difference);
    float denominator = (((c + d) * (a + b)) * (b + d)) * (a + c);
    if (denominator == 0.0f)
        denominator = 1.0f;
    return numerator / denominator;
}

int DifferingSites(const RangeTexts& range) {
    int m = 0;
    for (int i = 1; i <= range.length; ++i)
        m += CharAt(range.a, i) != CharAt(range.b, i) ? 1 : 0;
    return m;
}

DerivedSites CountDerivedSites(const RangeTexts& range) {
    DerivedSites sites;
    for (int i = 1; i <= range.length; ++i) {
        const int a = CharAt(range.a, i), b = CharAt(range.b, i), d = CharAt(range.d, i);
        if (d == a && b != a)
            ++sites.m1;
        else if (d == b && a != b)
            ++sites.m2;
        else if (a == b && d != a)
            ++sites.m3;
    }
    return sites;
}

Breakpoint TwoSeqsChi2(const RangeTexts& range) {
    const auto differs = [&](int i) { return CharAt(range.a, i) != CharAt(range.b, i); };
    const auto agrees = [&](int i) { return !differs(i); };
    return BestBreakpoint(range.length, differs, agrees);
}

Breakpoint DerivedChi2(const RangeTexts& range) {
    return BestBreakpoint(
        range.length, [&](int i) { return CharAt(range.a, i) != CharAt(range.d, i); },
        [&](int i) { return CharAt(range.b, i) != CharAt(range.d, i); });
}

// X (sequence A) stays 0; Y (sequence B) is 1 at the m drawn positions.
float TrialChiMax(Random& random, int length, int m) {
    std::vector<uint8_t> y(std::size_t(length) + 1, 0);
    Scatter(random, y, length, m, 1);
    const auto differs = [&](int i) { return y[std::size_t(i)] != 0; };
    return BestBreakpoint(length, differs, [&](int i) { return !differs(i); }).best;
}

// Kind 1: Y = 1 (D equals A); kind 2: Y = Z = 1 (D equals B); kind 3: Z = 2 (D differs from
// both). X stays 0, so A and D differ at kinds 2 and 3, B and D at kinds 1 and 3.
float TrialChiMaxDerived(Random& random, int length, const DerivedSites& sites) {
    std::vector<uint8_t> kind(std::size_t(length) + 1, 0);
    Scatter(random, kind, length, sites.m1, 1);
    Scatter(random, kind, length, sites.m2, 2);
    Scatter(random, kind, length, sites.m3, 3);
    return BestBreakpoint(
               length, [&](int i) { return kind[std::size_t(i)] >= 2; },
               [&](int i) { return kind[std::size_t(i)] == 1 || kind[std::size_t(i)] == 3; })
        .best;
}

} // namespace MaxChi
