#pragma once

#include <cstdint>

// The inner loop of Sawyer's trials on the processor's 512-bit vector units, eight patterns at a
// time: the same sums as the plain loop of FragmentFlips.cpp, for patterns of one or two words.
// The program is built for any x86-64 processor, so this code is compiled for the vector units
// alone and only called when the processor running it has them.
namespace Sawyers::WideFlips {

// Patterns of one or two words have at most this many slots, and the coordinates are kept in
// 16 bits, so that the coordinates of every slot fit in four vector registers; products of
// distances and weights are taken in 32 bits.
inline constexpr int kSlots = 128;
inline constexpr int kLargestCoordinate = 65535;
inline constexpr int64_t kLargestWeight = 0x7FFFFFFF;

struct Input {
    uint64_t* bits = nullptr;             // pattern i: its slots, from i * words, and a
                                          // word of padding after the last
    const int64_t* weight = nullptr;      // pattern i: its pairs
    int heavyPatterns = 0;                // patterns from here on have weight 1
    const uint16_t* coordinate = nullptr; // slot -> coordinate (measure 0), kSlots of them
    const uint64_t* flips = nullptr;      // the patterns that change at the slot
    int flipWords = 0;                    // words of flips
    int32_t* index = nullptr;             // room for flipWords * 64 + 16 pattern numbers
    int words = 0;                        // 1 or 2
    int slot = 0;                         // neither end
    int mode = 0;                         // as FragmentEngine::FlipSlot's
    int64_t endRank = 0;                  // mode 2: the rank of both ends
};

// With sign +1 where a pattern's difference at the slot goes and -1 where it comes: the sums
// of sign w ae in coordinates and of sign w ae in ranks (mode 2).
struct Sums {
    int64_t products = 0;
    int64_t rankProducts = 0;
};

// Whether this processor has the vector units.
bool Available();

// Flips every pattern of input.flips at input.slot and returns the sums. Only when Available().
Sums FlipAll(const Input& input);

} // namespace Sawyers::WideFlips
