/*
 * Steps the state, mixes it, and scales its top 24 bits into [0, 1).
 */
#include "core/Random.h"

float Random::Next() {
    m_state += 0x9E3779B97F4A7C15ULL;
    uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<float>(static_cast<double>(z >> 40) * (1.0 / 16777216.0));
}
