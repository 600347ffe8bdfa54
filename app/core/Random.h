#pragma once

#include <cstdint>

// The program's one source of random numbers. A fixed generator (SplitMix64), so that a run with
// a given seed gives the same results on every machine.
class Random {
public:
    void Reseed(uint64_t seed) { m_state = seed; }

    // u in [0, 1), a multiple of 2^-24, so exactly representable in single precision.
    float Next();

    // An index in 1..n, drawn as floor(u * n) + 1.
    long Index(long n) { return static_cast<long>(static_cast<double>(Next()) * n) + 1; }

    // Two generators are equal when they will draw the same numbers.
    bool operator==(const Random&) const = default;

private:
    uint64_t m_state = 0;
};

// How a randomised series is seeded: with the seconds since midnight, unless the user fixed a
// seed for the run, in which case every series starts from that seed.
struct RandomSeeding {
    bool fixed = false;
    uint64_t seed = 0;

    uint64_t SeedFor(uint64_t secondsSinceMidnight) const {
        return fixed ? seed : secondsSinceMidnight;
    }
};
