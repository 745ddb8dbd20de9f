#include "vizadu/engine/core/entry_pool.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "platform/base/big_blocks.h"

namespace engine::detail {

namespace {

// Where the destruction of a record reads: its out-of-line fields.
constexpr std::size_t kOutOfLineOffsets[] = {offsetof(Ecriture, text), offsetof(Ecriture, account2),
                                             offsetof(Ecriture, comment), offsetof(Ecriture, origin)};

}  // namespace

EntryPool::~EntryPool()
{
    supply_.Stop();
    // The slabs go back whole; only the out-of-line fields of the live records are freed one by one.
    ForEachLive([](Ecriture* entry) { entry->~Ecriture(); }, kOutOfLineOffsets);
    for (Slab& slab : slabs_)
        plat::FreeBigBlock(slab.records, kSlabBytes);
    for (const TextBlock& block : textBlocks_) {
        if (block.size < plat::kBigBlockUnit)
            delete[] block.bytes;
        else
            plat::FreeBigBlock(block.bytes, block.size);
    }
}

char* EntryPool::KeepText(const char* text, std::size_t n)
{
    constexpr std::size_t kAlign = OutOfLineText<1>::kLentAlignment;
    const std::size_t size = (n + 1 + kAlign - 1) / kAlign * kAlign;
    if (size > kFirstTextBlock)
        return nullptr;
    if (textBlocks_.empty() || textBlocks_.back().size - textUsed_ < size) {
        // Small books keep a small block; the blocks double up to the slabs' size.
        const std::size_t blockSize = textBlocks_.empty() ? kFirstTextBlock : std::min(kSlabBytes, textBlocks_.back().size * 2);
        try {
            textBlocks_.reserve(textBlocks_.size() + 1);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        // From the large-page size on, a block is one of the system's: a few page faults in place of
        // hundreds.
        char* block = blockSize < plat::kBigBlockUnit ? new (std::nothrow) char[blockSize]
                      : blockSize < kSlabBytes        ? static_cast<char*>(plat::AllocateBigBlock(blockSize))
                                                      : static_cast<char*>(supply_.Take());
        if (block == nullptr)
            return nullptr;
        textBlocks_.push_back(TextBlock{block, blockSize});
        textUsed_ = 0;
    }
    char* kept = textBlocks_.back().bytes + textUsed_;
    textUsed_ += size;
    std::memcpy(kept, text, n);
    kept[n] = 0;
    return kept;
}

void EntryPool::Expect(std::size_t records)
{
    const std::size_t slabs = (records + kSlab - 1) / kSlab;
    // The texts lent to the records take about an eighth of their slabs more (labels of a few dozen
    // characters against records of a few hundred bytes).
    supply_.Expect(slabs + slabs / 8);
}

EntryPool::Slab* EntryPool::SlabOf(const Ecriture* entry, int* slot)
{
    auto it = byAddress_.upper_bound(entry);
    if (it == byAddress_.begin())
        return nullptr;
    --it;
    const std::ptrdiff_t offset = entry - it->first;
    if (offset < 0 || offset >= kSlab)
        return nullptr;
    *slot = static_cast<int>(offset);
    return &slabs_[it->second];
}

Ecriture* EntryPool::Allocate()
{
    Ecriture* entry = nullptr;
    Slab* slab = nullptr;
    int slot = 0;
    try {
        if (!free_.empty()) {
            entry = free_.back();
            free_.pop_back();
            slab = SlabOf(entry, &slot);
        } else {
            if (usedInLast_ == kSlab) {
                auto* records = static_cast<Ecriture*>(supply_.Take());
                if (records == nullptr)
                    return nullptr;
                try {
                    slabs_.reserve(slabs_.size() + 1);
                    byAddress_.emplace(records, slabs_.size());
                } catch (const std::bad_alloc&) {
                    plat::FreeBigBlock(records, kSlabBytes);
                    throw;
                }
                slabs_.push_back(Slab{records, {}});
                usedInLast_ = 0;
            }
            slab = &slabs_.back();
            slot = usedInLast_++;
            entry = slab->records + slot;
        }
        free_.reserve(free_.size() + 1);  // so that Free never allocates
    } catch (const std::bad_alloc&) {
        if (entry != nullptr)
            free_.push_back(entry);
        return nullptr;
    }
    slab->live[slot / 64] |= std::uint64_t{1} << (slot % 64);
    new (entry) Ecriture{};
    ++live_;
    return entry;
}

bool EntryPool::Free(Ecriture* entry)
{
    int slot = 0;
    Slab* slab = entry ? SlabOf(entry, &slot) : nullptr;
    if (slab == nullptr)
        return false;
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    if (!(slab->live[slot / 64] & bit))
        return false;
    slab->live[slot / 64] &= ~bit;
    entry->~Ecriture();
    free_.push_back(entry);
    --live_;
    return true;
}

}  // namespace engine::detail
