#include "HomoplasyTestData.h"
#include "ReferenceHomoplasy.h"
#include "core/Random.h"
#include "recombination/ExphMod.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

constexpr uint64_t kSeed = 20240611;

struct Outcome {
    long best = 0;
    std::vector<long> lengths;
    float nextDraw = 0.0f; // the generator's next value: both sides must have drawn as often
};

Outcome Fast(const ExphMod::CharacterMatrix& m, uint64_t seed, int iterations) {
    Random r;
    r.Reseed(seed);
    Outcome o;
    o.best = ExphMod::Tree(m, r, iterations, {}, &o.lengths);
    o.nextDraw = r.Next();
    return o;
}

Outcome Literal(const ExphMod::CharacterMatrix& m, uint64_t seed, int iterations,
                const reference::Limits& limits = {}) {
    Random r;
    r.Reseed(seed);
    Outcome o;
    o.best = reference::Tree(m, r, iterations, limits, &o.lengths);
    o.nextDraw = r.Next();
    return o;
}

void ExpectSame(const Outcome& fast, const Outcome& literal) {
    EXPECT_EQ(fast.best, literal.best);
    EXPECT_EQ(fast.lengths, literal.lengths);
    EXPECT_EQ(fast.nextDraw, literal.nextDraw);
}

TEST(ParsimonySearch, MatchesTheLiteralSearchOnRandomMatrices) {
    for (uint64_t c = 0; c < 120; ++c) {
        const long rows = 2 + static_cast<long>(c % 15);
        const long chars = 1 + static_cast<long>((c * 7) % 30);
        const float twos = (c % 4 == 0) ? 0.5f : 0.1f; // many both-2 characters: many draws
        const auto m = RandomMatrix(c, rows, chars, twos, c % 3 == 0 ? 0.5f : 0.15f);
        SCOPED_TRACE("case " + std::to_string(c) + ": " + std::to_string(rows) + " x " +
                     std::to_string(chars));
        ExpectSame(Fast(m, kSeed + c, 12), Literal(m, kSeed + c, 12));
    }
}

TEST(ParsimonySearch, MatchesTheLiteralSearchOverTheFull200Iterations) {
    for (uint64_t c = 0; c < 3; ++c) {
        const auto m = RandomMatrix(100 + c, 10 + static_cast<long>(c), 14, 0.2f, 0.3f);
        SCOPED_TRACE(c);
        const Outcome fast = Fast(m, kSeed, ExphMod::kIterations);
        ExpectSame(fast, Literal(m, kSeed, ExphMod::kIterations));
        EXPECT_EQ(fast.lengths.size(), 200u);
    }
}

// Identical leaves tie at distance 0 in far more pairs than five per leaf: every tied pair is a
// candidate and the pick covers all of them.
TEST(ParsimonySearch, IdenticalLeavesTieInEveryPair) {
    ExphMod::CharacterMatrix m{30, 12, std::vector<uint8_t>(360, 0)};
    for (long r = 25; r < 30; ++r)
        for (long k = 0; k < 6; ++k)
            m.states[static_cast<std::size_t>(r * 12 + k)] = 1;
    ExpectSame(Fast(m, kSeed, 10), Literal(m, kSeed, 10));
    EXPECT_EQ(Fast(m, kSeed, 10).best, 6);
}

// Loci whose clusters lie 100 or more conflicts apart and trees of 500 or more are searched like
// any other: the same result as the literal search started above every possible value.
TEST(ParsimonySearch, NoCeilingOnDistancesOrTreeLengths) {
    const reference::Limits unbounded{1000000, 1000000};
    const auto wide = RandomMatrix(7, 6, 260, 0.0f, 0.0f);
    const Outcome fast = Fast(wide, kSeed, 6);
    ExpectSame(fast, Literal(wide, kSeed, 6, unbounded));
    // Started from 100, the method's minimum search finds no pair to join here.
    Random r;
    EXPECT_THROW(reference::Tree(wide, r, 1), std::runtime_error);

    const auto many = RandomMatrix(8, 40, 200, 0.0f, 0.0f);
    const Outcome long_ = Fast(many, kSeed, 4);
    ExpectSame(long_, Literal(many, kSeed, 4, unbounded));
    EXPECT_GT(long_.best, 500);
}

TEST(ParsimonySearch, SmallestCases) {
    Random r;
    r.Reseed(1);
    EXPECT_EQ(ExphMod::Tree({0, 3, {}}, r, 5), 0);
    EXPECT_EQ(ExphMod::Tree({1, 3, {0, 1, 2}}, r, 5), 0);
    EXPECT_EQ(ExphMod::Tree({2, 3, {0, 1, 2, 1, 0, 2}}, r, 5), 2);
    // Two leaves draw nothing.
    EXPECT_EQ(r.Next(), [] {
        Random fresh;
        fresh.Reseed(1);
        return fresh.Next();
    }());
}

TEST(ParsimonySearch, ReportsEachIteration) {
    Random r;
    r.Reseed(3);
    int yields = 0;
    std::vector<int> done;
    ExphMod::Tree(RandomMatrix(1, 6, 8), r, 5,
                  {[&] { ++yields; }, [&](int i) { done.push_back(i); }});
    EXPECT_EQ(yields, 5);
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(ColumnShuffle, MatchesTheLiteralShuffleAndKeepsEachColumnsStates) {
    for (uint64_t c = 0; c < 20; ++c) {
        const auto m = RandomMatrix(c, 1 + static_cast<long>(c), 9, 0.2f);
        Random a, b;
        a.Reseed(c);
        b.Reseed(c);
        const auto fast = ExphMod::Fillsh(m, a);
        const auto literal = reference::Fillsh(m, b);
        EXPECT_EQ(fast.states, literal.states);
        EXPECT_EQ(a.Next(), b.Next());
        for (long k = 0; k < m.chars; ++k) {
            int before[3] = {}, after[3] = {};
            for (long r = 0; r < m.rows; ++r) {
                ++before[m.At(r, k)];
                ++after[fast.At(r, k)];
            }
            EXPECT_TRUE(std::equal(before, before + 3, after));
        }
    }
}

TEST(ColumnShuffle, DrawsOnceForEachRowButTheLast) {
    const auto m = RandomMatrix(4, 5, 3);
    Random a, b;
    a.Reseed(9);
    b.Reseed(9);
    ExphMod::Fillsh(m, a);
    for (int i = 0; i < 3 * 4; ++i)
        b.Next();
    EXPECT_EQ(a.Next(), b.Next());
}

// Extra draws until V of Se sites are hit: sum over k < V of Se / (Se - k), less V.
double ClosedForm(long se, long v) {
    double e = 0.0;
    for (long k = 0; k < v; ++k)
        e += static_cast<double>(se) / static_cast<double>(se - k);
    return e - static_cast<double>(v);
}

TEST(HomoplasySimulation, MeanExtraDrawsMatchTheClosedForm) {
    struct Case {
        long se, v;
    };
    for (const Case c : {Case{5, 3}, Case{12, 12}, Case{40, 25}, Case{58, 30}}) {
        SCOPED_TRACE(std::to_string(c.se) + " sites, " + std::to_string(c.v) + " variable");
        Random r;
        r.Reseed(kSeed);
        double mean = 0.0;
        for (int rep = 0; rep < 20; ++rep)
            mean += ExphMod::ph(c.se, c.v, 0, r).expected;
        mean /= 20.0;
        EXPECT_NEAR(mean, ClosedForm(c.se, c.v), 0.02 * ClosedForm(c.se, c.v) + 0.02);
    }
}

TEST(HomoplasySimulation, SameDrawsAndCountsAsTheLiteralLoops) {
    for (long h : {0L, 1L, 3L, 6L, 40L}) {
        Random a, b;
        a.Reseed(static_cast<uint64_t>(h));
        b.Reseed(static_cast<uint64_t>(h));
        const auto fast = ExphMod::ph(47, 31, h, a);
        const auto literal = reference::ph(47, 31, h, b);
        EXPECT_EQ(fast.expected, literal.expected);
        EXPECT_EQ(fast.cases, literal.cases);
        EXPECT_EQ(a.Next(), b.Next());
    }
}

TEST(HomoplasySimulation, CasesCountGreaterOrEqual) {
    Random r;
    r.Reseed(5);
    // Se = V = 1: one draw, never an extra one, so every trial reaches 0 homoplasies and none 1.
    EXPECT_EQ(ExphMod::ph(1, 1, 0, r).cases, 1000);
    EXPECT_EQ(ExphMod::ph(1, 1, 1, r).cases, 0);
    EXPECT_EQ(ExphMod::ph(1, 1, 1, r).expected, 0.0f);
}

} // namespace
