/*
 * Computes a reference maximum chi-squared test over one range. Best tries every breakpoint,
 * counting on each side the positions where each of two predicates holds, and keeps the largest
 * ChiSquare. TwoSequences scores differing against matching positions of two alleles. Derived
 * scores where A and where B differ from D. Each then runs trials in which the same numbers of
 * changes are scattered at random positions, and counts the trials strictly above the observed
 * value. The generator is reseeded per call, so a seed fixes the trials.
 */
#include "ReferenceMaxChi.h"

#include "core/Random.h"

#include <cctype>

namespace ReferenceMaxChi {

namespace {

// Mid(text, i, 1) in upper case, as a number: -1 for the empty text beyond the end.
int Char(const std::string& text, int i) {
    // Positions past the end give −1 for both texts, so two short texts agree there. Upper-casing
    // keeps case from counting as a difference.
    if (std::size_t(i) > text.size())
        return -1;
    return std::toupper(static_cast<unsigned char>(text[std::size_t(i - 1)]));
}

// Scales the generator's value by length and adds 1 to give a 1-based position.
long Draw(Random& random, int length) {
    return long(double(random.Next()) * double(length)) + 1;
}

// The largest statistic over the breakpoints, each recounting both parts; first(i) and second(i)
// say whether position i counts towards cells a/b and c/d.
template <class First, class Second>
void Best(int length, First first, Second second, float& best, int& after) {
    best = 0.0f;
    after = 0;
    // Breakpoints run from 1 to length − 1, so both parts are non-empty. The strict > keeps the
    // first breakpoint reaching the maximum, and a length below 2 leaves best 0 and after 0.
    for (int k = 1; k <= length - 1; ++k) {
        float a = 0, b = 0, c = 0, d = 0;
        for (int i = 1; i <= k; ++i) {
            if (first(i))
                a = a + 1;
            if (second(i))
                c = c + 1;
        }
        for (int i = k + 1; i <= length; ++i) {
            if (first(i))
                b = b + 1;
            if (second(i))
                d = d + 1;
        }
        const float chi = ChiSquare(a, b, c, d);
        if (chi > best) {
            best = chi;
            after = k;
        }
    }
}

} // namespace

// Computes n(ad − cb)² over the product of the four margins. A zero margin forces ad − cb to 0, so
// substituting 1 for the denominator yields 0. For example, a = d = 3 and b = c = 0 give 6 × 81 /
// 81 = 6.
float ChiSquare(float a, float b, float c, float d) {
    const float n = a + b + c + d;
    float denominator = (((c + d) * (a + b)) * (b + d)) * (a + c);
    if (denominator == 0)
        denominator = 1;
    return n * ((a * d - c * b) * (a * d - c * b)) / denominator;
}

Outcome TwoSequences(const std::string& subA, const std::string& subB, int rangeStart, int length,
                     int trials, uint64_t seed, bool keepTrialValues) {
    Outcome out;
    int m = 0;
    for (int i = 1; i <= length; ++i)
        if (Char(subA, i) != Char(subB, i))
            ++m;
    int after = 0;
    Best(
        length, [&](int i) { return Char(subA, i) != Char(subB, i); },
        [&](int i) { return Char(subA, i) == Char(subB, i); }, out.best, after);
    // A breakpoint after range position 5 with rangeStart 100 gives site 104.
    out.site = after == 0 ? 0 : rangeStart + after - 1;

    Random random;
    random.Reseed(seed);
    for (int t = 1; t <= trials; ++t) {
        // x stays all zero and y gets m ones at distinct positions, so each trial differs at
        // exactly m random positions.
        std::vector<int> x(std::size_t(length) + 1, 0), y(std::size_t(length) + 1, 0);
        if (m > 0 && m <= length)
            for (int j = 1; j <= m; ++j) {
                long r = Draw(random, length);
                // Redraws until it lands on an unused position, which keeps the m positions
                // distinct.
                while (y[std::size_t(r)] == 1)
                    r = Draw(random, length);
                y[std::size_t(r)] = 1;
            }
        float value = 0;
        int unused = 0;
        Best(
            length, [&](int i) { return x[std::size_t(i)] != y[std::size_t(i)]; },
            [&](int i) { return x[std::size_t(i)] == y[std::size_t(i)]; }, value, unused);
        if (value > out.best)
            ++out.above;
        if (keepTrialValues)
            out.trialValues.push_back(value);
    }
    return out;
}

Outcome Derived(const std::string& subA, const std::string& subB, const std::string& subD,
                int rangeStart, int length, int trials, uint64_t seed, bool keepTrialValues) {
    Outcome out;
    int m1 = 0, m2 = 0, m3 = 0;
    for (int i = 1; i <= length; ++i) {
        const int a = Char(subA, i), b = Char(subB, i), d = Char(subD, i);
        // m1 counts positions where D matches A against B, m2 where D matches B against A, and m3
        // where A = B but D differs; positions where all three differ count nowhere.
        if (d == a && b != a)
            ++m1;
        if (d == b && a != b)
            ++m2;
        if (a == b && d != a && d != b)
            ++m3;
    }
    int after = 0;
    Best(
        length, [&](int i) { return Char(subA, i) != Char(subD, i); },
        [&](int i) { return Char(subB, i) != Char(subD, i); }, out.best, after);
    out.site = after == 0 ? 0 : rangeStart + after - 1;

    Random random;
    random.Reseed(seed);
    for (int t = 1; t <= trials; ++t) {
        std::vector<int> x(std::size_t(length) + 1, 0), y(x), z(x);
        // A position is free when it is still zero in all three arrays.
        const auto free = [&](long r) {
            return x[std::size_t(r)] == 0 && y[std::size_t(r)] == 0 && z[std::size_t(r)] == 0;
        };
        const auto draw = [&](int count, int yValue, int zValue) {
            if (!(count > 0 && count <= length))
                return;
            for (int j = 1; j <= count; ++j) {
                long r = Draw(random, length);
                while (!free(r))
                    r = Draw(random, length);
                if (yValue != 0)
                    y[std::size_t(r)] = yValue;
                if (zValue != 0)
                    z[std::size_t(r)] = zValue;
            }
        };
        // With x all zero, m1 sets y only (B ≠ D, A = D), m2 sets y = z = 1 (A ≠ D, B = D), and m3
        // sets z = 2 (both differ). This matches the predicates below.
        draw(m1, 1, 0);
        draw(m2, 1, 1);
        draw(m3, 0, 2);
        float value = 0;
        int unused = 0;
        Best(
            length, [&](int i) { return x[std::size_t(i)] != z[std::size_t(i)]; },
            [&](int i) { return y[std::size_t(i)] != z[std::size_t(i)]; }, value, unused);
        if (value > out.best)
            ++out.above;
        if (keepTrialValues)
            out.trialValues.push_back(value);
    }
    return out;
}

} // namespace ReferenceMaxChi
