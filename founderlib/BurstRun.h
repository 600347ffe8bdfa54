#pragma once

// One run of the engine from the input file to the two output files.

#include "founderlib/VariantPairs.h"

#include <cstdint>

namespace founderlib {

enum BurstStatus : int32_t {
    kCompleted = 0,        // groups and singletons written
    kFailed = 1,           // the result file holds a failure text ending in "Program exited"
    kResultUnwritable = 2, // not even a failure text could be written
};

// Reads the input file, groups the STs, chooses the founders and writes both output files. The
// input is read in full before the result file is created, so a result path naming the input
// file cannot destroy it unread. On failure the result file holds only the failure text and the
// distance file is neither created nor changed (a partly written one is removed). `search` only
// chooses the algorithm; every choice gives the same files.
int32_t RunBurst(const char* inputPath, const char* distancePath, const char* resultPath,
                 int32_t groupDefinition, int32_t locusCount,
                 PairSearch search = PairSearch::Automatic);

// Replaces the result file by a fixed failure text; allocates nothing, for exception handlers.
int32_t WriteFixedFailure(const char* resultPath, const char* text) noexcept;

} // namespace founderlib
