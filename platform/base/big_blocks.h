// Large zero-filled blocks of memory taken straight from the system, for stores of millions of small
// records. The system is asked to back them with large pages, so that filling a block costs a few page
// faults in place of one per 4 KiB (on a virtual machine a fault costs tens of microseconds), and a
// block goes back to the system at once, whatever it held.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace plat {

// The size and alignment of a large page; blocks of a multiple of it use whole large pages.
inline constexpr std::size_t kBigBlockUnit = std::size_t{2} * 1024 * 1024;

// A zero-filled block of `bytes` bytes aligned on kBigBlockUnit, or null when memory is short.
void* AllocateBigBlock(std::size_t bytes);
// Gives back a block of AllocateBigBlock with the size it was asked with; null is ignored.
void FreeBigBlock(void* block, std::size_t bytes);

// An allocator for large arrays (a copy of a million pointers, say): from kBigBlockUnit bytes on, an
// array is a big block of its own, filled in a few page faults instead of one per 4 KiB; smaller
// arrays come from the heap.
template <class T>
struct BigArrayAllocator {
    using value_type = T;

    BigArrayAllocator() = default;
    template <class U>
    BigArrayAllocator(const BigArrayAllocator<U>&) {}

    T* allocate(std::size_t n)
    {
        if (n * sizeof(T) < kBigBlockUnit) return std::allocator<T>{}.allocate(n);
        void* block = AllocateBigBlock(n * sizeof(T));
        if (block == nullptr) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* p, std::size_t n)
    {
        if (n * sizeof(T) < kBigBlockUnit)
            std::allocator<T>{}.deallocate(p, n);
        else
            FreeBigBlock(p, n * sizeof(T));
    }
    friend bool operator==(const BigArrayAllocator&, const BigArrayAllocator&) { return true; }
};

}  // namespace plat
