/*
 * Tests LargeTable::Allocator as the allocator of a std::vector: tables of any size hold what is
 * written and can be copied, tables of 2 MiB or more start on a 2 MiB boundary, and a request too
 * large to count in bytes throws std::bad_alloc.
 */
#include "platform/LargeTable.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace {

TEST(LargeTable, TablesOfAnySizeHoldWhatIsWritten) {
    for (const std::size_t count :
         {std::size_t{0}, std::size_t{1}, std::size_t{1000}, std::size_t{3} << 20}) {
        SCOPED_TRACE(count);
        std::vector<float, LargeTable::Allocator<float>> table(count);
        std::iota(table.begin(), table.end(), 0.0f);
        if (count > 0) {
            EXPECT_EQ(table.back(), static_cast<float>(count - 1));
        }
        // Large tables start on a large page.
        if (count * sizeof(float) >= (std::size_t{1} << 21)) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(table.data()) % (std::uintptr_t{1} << 21),
                      0u);
        }
        auto copy = table;
        EXPECT_EQ(copy, table);
    }
}

TEST(LargeTable, ImpossibleSizesFailAsMemoryDoes) {
    LargeTable::Allocator<float> allocator;
    // Half the largest size_t in floats needs about twice the largest size_t in bytes, so the byte
    // count overflows; the allocator must throw std::bad_alloc rather than allocate a
    // wrapped-around size.
    EXPECT_THROW((void)allocator.allocate(static_cast<std::size_t>(-1) / 2), std::bad_alloc);
}

} // namespace
