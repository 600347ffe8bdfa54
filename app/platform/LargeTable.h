#pragma once

#include <cstddef>
#include <new>

// Memory for a table of hundreds of megabytes that is read all over, row after row far apart (the
// distances of a clustering): the system is asked to back it with large pages where it offers
// them, so that each jump to another row does not first have to look up a page of its own. Where
// large pages are not offered the memory is ordinary memory.
namespace LargeTable {

void* Allocate(std::size_t bytes);
void Free(void* memory, std::size_t bytes) noexcept;

// The same as an allocator, for std::vector.
template <class T> struct Allocator {
    using value_type = T;

    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }

    template <class U> bool operator==(const Allocator<U>&) const noexcept { return true; }
};

} // namespace LargeTable
