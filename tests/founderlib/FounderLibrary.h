#pragma once

// The engine as the program sees it: libfounderlib.so opened with dlopen, its entry points found
// with dlsym, and runs on files in a test's own folder.

#include "TempDir.h"
#include "founderlib/founderlib.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace founderlib::test {

struct FounderLibrary {
    founderlib_burst_function burst;
    founderlib_dfs_function dfs;
};

// Opened once per test program and kept, as the program keeps it.
const FounderLibrary& LoadFounderLibrary();

// What a run left behind: its return value and the two output files.
struct BurstFiles {
    int32_t status;
    std::string result;
    std::optional<std::string> distance; // empty when no distance file exists
};

// The engine's file names inside a test folder.
inline constexpr const char* kInputName = "~vextburst.tmp";
inline constexpr const char* kDistanceName = "~vextburstdismat.tmp";
inline constexpr const char* kResultName = "~vextburstout.tmp";

using BurstCall =
    std::function<int32_t(const char* input, const char* distance, const char* result)>;

// Writes `input` as the input file, runs `call` on the three paths and reads what it wrote.
// A distance file left from an earlier run in the folder is not removed first.
BurstFiles RunOnFiles(const TempDir& folder, const std::string& input, const BurstCall& call);

// The same through the loaded library.
BurstFiles RunLibrary(const TempDir& folder, const std::string& input, int32_t groupDefinition,
                      int32_t locusCount);

} // namespace founderlib::test
