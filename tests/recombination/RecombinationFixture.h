#pragma once

#include "AnalysisFixture.h"

#include <cstdint>

// A session of its own (see AnalysisFixture) with a fixed seed for every randomised series.
class RecombinationFixture : public AnalysisFixture {
protected:
    static constexpr uint64_t kSeed = 20240611;

    RecombinationFixture() { session.seeding = {true, kSeed}; }
};
