#pragma once

#include <string>

// A property a fuzzer expects of every input. A failed check is a finding like a crash: the
// message goes to stderr and the process aborts, so libFuzzer keeps the input.
[[noreturn]] void FuzzFail(const std::string& what);

#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzFail(std::string(#condition) + ": " + (what));                                     \
    } while (false)
