#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The maximum chi-squared test written as plainly as it can be: every breakpoint recounts
// both parts of the range character by character, the statistic is the formula in single
// precision, and each trial fills its position arrays by drawing until a free position comes up.
// The fast analysis is held against it in the tests, and the benchmark measures it as the
// baseline.
namespace ReferenceMaxChi {

float ChiSquare(float a, float b, float c, float d);

struct Outcome {
    float best = 0.0f;
    int site = 0;  // nucleotide after which the best breakpoint lies; 0 when none
    int above = 0; // trials strictly above best
    std::vector<float> trialValues;
};

// subA, subB (and subD) are the range's texts (Mid of each allele), rangeStart its first
// nucleotide, length the range length; the generator is reseeded with seed before the trials.
Outcome TwoSequences(const std::string& subA, const std::string& subB, int rangeStart, int length,
                     int trials, uint64_t seed, bool keepTrialValues = false);
Outcome Derived(const std::string& subA, const std::string& subB, const std::string& subD,
                int rangeStart, int length, int trials, uint64_t seed,
                bool keepTrialValues = false);

} // namespace ReferenceMaxChi
