#pragma once

#include <cstdint>
#include <string>

class Frontend;

// The two functions the BURST analysis calls in its libraries, bound by file and function name
// at their first use. A missing library or function is told to the user, and nothing is bound.
namespace BURST {

using BurstFunction = int32_t (*)(const char* inputPath, const char* distancePath,
                                  const char* resultPath, int32_t groupDefinition,
                                  int32_t locusCount);
using CompactFunction = int32_t (*)(int32_t group, const char* distancePath, const char* psPath);

BurstFunction BindBurst(Frontend& ui, const std::string& libraryPath);
CompactFunction BindCompact(Frontend& ui, const std::string& libraryPath);

} // namespace BURST
