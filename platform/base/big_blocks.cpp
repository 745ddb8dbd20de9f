#include "platform/base/big_blocks.h"

#include <sys/mman.h>

#include <cstdint>

namespace plat {

namespace {

std::size_t RoundedToUnit(std::size_t bytes) { return (bytes + kBigBlockUnit - 1) / kBigBlockUnit * kBigBlockUnit; }

}  // namespace

void* AllocateBigBlock(std::size_t bytes)
{
    if (bytes == 0) return nullptr;
    const std::size_t size = RoundedToUnit(bytes);
    // The system aligns a mapping on 4 KiB only: map one unit more and give back the ends around the
    // aligned part.
    const std::size_t mapped = size + kBigBlockUnit;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kBigBlockUnit - 1) / kBigBlockUnit * kBigBlockUnit;
    if (aligned > start) munmap(raw, aligned - start);
    const std::uintptr_t end = start + mapped;
    if (end > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    void* block = reinterpret_cast<void*>(aligned);
    madvise(block, size, MADV_HUGEPAGE);  // a hint: without large pages the block still works
    return block;
}

void FreeBigBlock(void* block, std::size_t bytes)
{
    if (block != nullptr) munmap(block, RoundedToUnit(bytes));
}

}  // namespace plat
