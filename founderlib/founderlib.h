#pragma once

// The BURST grouping engine as the program loads it (dlopen/dlsym by these names). Only paths and
// 32-bit integers cross the boundary; everything else travels through the three text files.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define FOUNDERLIB_API __attribute__((visibility("default")))

// Reads the engine input file, groups its STs (two STs are linked when they carry identical
// alleles at groupDefinition or more of the locusCount loci), chooses the founders and writes the
// engine result file and the group distance file. On any failure the result file holds only the
// failure text, ending in "Program exited", and the distance file is left alone. The block of a
// group of more than 500 members lists only its pairs at one or two differences (GroupOutput.h).
// Returns 0 when the run completed, 1 when it ended with a failure text in the result file, and
// 2 when the result file could not be written at all.
FOUNDERLIB_API int32_t burst(const char* inputPath, const char* distancePath,
                             const char* resultPath, int32_t groupDefinition, int32_t locusCount);

// Gives every unlabelled ST linked to the ST at table position `position` (1-based) the current
// group label, continuing from each ST so labelled. It acts only on the run in progress on the
// calling thread: outside a run, or for a position outside the table, it does nothing and
// returns -1; otherwise it returns 0.
FOUNDERLIB_API int32_t dfs(int32_t position);

typedef int32_t (*founderlib_burst_function)(const char*, const char*, const char*, int32_t,
                                             int32_t);
typedef int32_t (*founderlib_dfs_function)(int32_t);

#ifdef __cplusplus
}
#endif
