#include "platform/LargeTable.h"

#include <cstdlib>
#include <sys/mman.h>

namespace LargeTable {

namespace {

// The large page size of the common desktop processors; tables below it gain nothing.
constexpr std::size_t kLargePage = std::size_t{1} << 21;

std::size_t Rounded(std::size_t bytes) {
    return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}

} // namespace

void* Allocate(std::size_t bytes) {
    if (bytes < kLargePage) {
        void* memory = std::malloc(bytes > 0 ? bytes : 1);
        if (memory == nullptr)
            throw std::bad_alloc();
        return memory;
    }
    void* memory = std::aligned_alloc(kLargePage, Rounded(bytes));
    if (memory == nullptr)
        throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    // Only advice: where the system says no, the memory stays as it is.
    ::madvise(memory, Rounded(bytes), MADV_HUGEPAGE);
#endif
    return memory;
}

void Free(void* memory, std::size_t) noexcept {
    std::free(memory);
}

} // namespace LargeTable
