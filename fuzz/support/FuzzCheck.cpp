/*
 * Prints a failed fuzz check to stderr, then aborts the process.
 */
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

void FuzzFail(const std::string& what) {
    std::fprintf(stderr, "\n*** fuzz check failed: %s\n", what.c_str());
    // Flushed before abort so the message reaches stderr.
    std::fflush(stderr);
    std::abort();
}
