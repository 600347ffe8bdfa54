#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Diagram {

// Locus differences between the members of one group, symmetric with a zero diagonal. The
// drawing only tells one, two and "three or more" apart, so a byte per pair is enough and a
// group of thousands of members still fits in a few megabytes.
class DifferenceTable {
public:
    DifferenceTable() = default;

    // lower holds the rows below the diagonal one after the other, as the distance file lays
    // them down: (1,0), (2,0), (2,1), (3,0), ...
    DifferenceTable(std::size_t count, const std::vector<std::uint8_t>& lower)
        : m_count(count), m_values(count * count, 0) {
        if (lower.size() != (count == 0 ? 0 : count * (count - 1) / 2))
            throw std::logic_error("difference triangle of the wrong size");
        std::size_t next = 0;
        for (std::size_t i = 1; i < count; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                m_values[i * count + j] = lower[next];
                m_values[j * count + i] = lower[next];
                ++next;
            }
        }
    }

    std::size_t Count() const { return m_count; }
    int operator()(std::size_t i, std::size_t j) const { return m_values[i * m_count + j]; }

private:
    std::size_t m_count = 0;
    std::vector<std::uint8_t> m_values;
};

} // namespace Diagram
