// Storage of the master list's entries: slabs of 4 MiB of records with a free list, and blocks of
// the texts lent to them. Entries keep their
// address for life, as every list points at them, and the balance recomputation can walk the slabs
// in memory order, whatever order the entries were posted in. The slabs are large blocks of the
// system's (large pages): filling a million entries takes a few hundred page faults, and the pool
// gives its slabs back at once.
// Engine-internal: nothing outside vizadu/engine includes this header.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/base/big_block_supply.h"
#include "vizadu/engine/core/records.h"

namespace engine::detail {

class EntryPool {
public:
    EntryPool() = default;
    EntryPool(const EntryPool&) = delete;
    EntryPool& operator=(const EntryPool&) = delete;
    ~EntryPool();

    // A zero-filled record, or null when memory is short.
    Ecriture* Allocate();
    // Gives the record back; a record the pool did not allocate is left alone (false).
    bool Free(Ecriture* entry);
    std::size_t LiveCount() const { return live_; }
    // About `records` records are about to be allocated (a file announced them): their slabs are
    // prepared ahead on another thread until EndExpect. A wrong count costs at most a few slabs.
    void Expect(std::size_t records);
    void EndExpect() { supply_.Stop(); }
    // A zero-terminated copy of the first n characters of text, kept until the pool goes, for one
    // record of the pool to hold (OutOfLineText::Lend); null when memory is short. The copies sit
    // side by side in large blocks given back with the slabs.
    char* KeepText(const char* text, std::size_t n);

    // Calls visit(entry) for every live record, in memory order, asking a few records ahead for the
    // record lines at the given byte offsets (the fields the caller reads).
    template <class F, std::size_t N>
    void ForEachLive(F&& visit, const std::size_t (&hotOffsets)[N]) const
    {
        constexpr int kAhead = 8;
        for (const Slab& slab : slabs_) {
            const char* base = reinterpret_cast<const char*>(slab.records);
            for (int slot = 0; slot < kSlab; ++slot) {
                if (slot + kAhead < kSlab)
                    for (std::size_t offset : hotOffsets)
                        __builtin_prefetch(base + (slot + kAhead) * sizeof(Ecriture) + offset);
                if ((slab.live[slot / 64] >> (slot % 64)) & 1)
                    visit(slab.records + slot);
            }
        }
    }

private:
    static constexpr std::size_t kSlabBytes = 4 * 1024 * 1024;
    static constexpr int kSlab = static_cast<int>(kSlabBytes / sizeof(Ecriture));
    struct Slab {
        Ecriture* records;
        std::uint64_t live[(kSlab + 63) / 64];
    };
    Slab* SlabOf(const Ecriture* entry, int* slot);

    static constexpr std::size_t kSlabsAhead = 4;
    plat::BigBlockSupply supply_{kSlabBytes, kSlabsAhead};
    std::vector<Slab> slabs_;
    std::map<const Ecriture*, std::size_t> byAddress_;  // slab start -> index in slabs_
    std::vector<Ecriture*> free_;
    static constexpr std::size_t kFirstTextBlock = 64 * 1024;
    struct TextBlock {
        char* bytes;
        std::size_t size;  // bytes
    };
    std::vector<TextBlock> textBlocks_;
    std::size_t textUsed_ = 0;  // bytes taken in the last text block
    int usedInLast_ = kSlab;
    std::size_t live_ = 0;
};

}  // namespace engine::detail
