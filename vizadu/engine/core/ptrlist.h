// The pointer list of the engine: an ordered sequence of record pointers (accounts or entries) with
// the counters the selections fill and an optional secondary list that owns copied entries.
//
// Storage: the items sit in a counted B+ tree (leaves of up to 256 pointers, inner nodes that know
// the item count below each child). Reading, inserting and removing at an index all cost O(log n),
// so that posting into books of a million entries never shifts the whole array; walking the list
// with PtrListForEach visits the leaves in order with no allocation.
//
// The capacity counter keeps the observable growth rule of a flat array: it is a multiple of 10,000,
// grows by 10,000 when an insertion finds the list full and shrinks by 10,000 (one step per call)
// when more than 20,000 slots are free, so a list that hovers around a step boundary does not change
// its capacity on every insertion and removal. It is the number of slots reported, not the memory
// held by the tree.
//
// Invariants: 0 <= count <= capacity; capacity % 10000 == 0; the secondary list has the same kind.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/base/big_blocks.h"

namespace engine::detail {
struct SeqTree;
}

inline constexpr std::uint32_t kPtrListStep = 10000;

// A copy of a list's items for walks that look at their neighbours: the million pointers of large
// books then take their memory in large pages.
template <class T>
using PtrListCopy = std::vector<T*, plat::BigArrayAllocator<T*>>;
inline constexpr std::uint32_t kListeComptes = 1;
inline constexpr std::uint32_t kListeEcritures = 2;

struct PtrList {
    std::uint32_t kind;           // kListeComptes or kListeEcritures
    std::int32_t nbCompte;        // entries that passed the account filter of the last selection
    std::int32_t nbJournal;       // entries of the journal asked for by the last selection
    std::uint32_t capacity;       // slots reported, multiple of 10,000
    std::int32_t count;           // items held
    std::int32_t marquees;        // marked entries, kept by the callers
    engine::detail::SeqTree* items;
    PtrList* secondary;           // optional; appends are repeated on it
};

// 0; -1 when the storage cannot be allocated; 1 when the secondary list cannot be created.
int PtrListCreate(PtrList* list, std::uint32_t kind, bool withSecondary);
// Applies the growth rule before an insertion: 0, or -1 when the storage cannot grow.
int PtrListGrow(PtrList* list);
// Appends the item, then appends it to the secondary list (and so on down the chain): 0 or -1.
int PtrListAppend(PtrList* list, void* item);
// Inserts at index (the secondary list is not touched); at or past the count appends: 0 or -1.
int PtrListInsert(PtrList* list, void* item, int index);
// Removes the item at index (the record is not freed): 0, or -1 when index >= count.
int PtrListRemoveAt(PtrList* list, int index);
// Exchanges the items at index and index + offset; reports the item now at index. 0, or -1 when
// either index is out of range.
int PtrListSwap(PtrList* list, int index, int offset, void** itemAtIndex);
// Sorts with a comparison of two item pointers (negative, 0, positive).
void PtrListSort(PtrList* list, int (*compare)(const void* a, const void* b));
int PtrListGetCount(const PtrList* list);
void PtrListAddMarquees(PtrList* list, int n);
int PtrListGetMarquees(const PtrList* list);
void PtrListSetMarquees(PtrList* list, int n);
int PtrListGetNbCompte(const PtrList* list);
int PtrListGetNbJournal(const PtrList* list);
// Deletes the owned copies (entries with flag 0x8000000) held by the secondary list, frees the
// secondary list recursively and the storage; the records of the list are not freed. 0.
int PtrListFree(PtrList* list);

// The item at index, or null when out of range. O(log n).
void* PtrListAt(const PtrList* list, int index);
// The item at the index as the type the list holds.
template <class T>
T* PtrListItemAt(const PtrList* list, int index)
{
    return static_cast<T*>(PtrListAt(list, index));
}
// Address of the slot at index, or null; valid until the list next changes.
void** PtrListSlot(PtrList* list, int index);
// Replaces the item at index; 0, or -1 when out of range.
int PtrListSet(PtrList* list, int index, void* item);
// Calls visit(item, index) for every item from `from` on, in order, until it returns false.
void PtrListForEach(const PtrList* list, int from, bool (*visit)(void* item, int index, void* ctx),
                    void* ctx);

// Calls visit(items, n, ctx) for each run of items stored side by side, in list order, until it
// returns false. The hot loops of the engine use it to prefetch the records ahead of them.
void PtrListForEachRun(const PtrList* list, bool (*visit)(void* const* items, int n, void* ctx), void* ctx);

template <class F>
void PtrListWalkRuns(const PtrList* list, F&& f)
{
    using Fn = std::remove_reference_t<F>;
    PtrListForEachRun(
        list, [](void* const* items, int n, void* ctx) { return (*static_cast<Fn*>(ctx))(items, n); },
        const_cast<void*>(static_cast<const void*>(&f)));
}

// Typed walk over every item from `from` on, in order; the callable returns false to stop.
template <class T, class F>
void PtrListWalk(const PtrList* list, int from, F&& f)
{
    using Fn = std::remove_reference_t<F>;
    PtrListForEach(
        list, from,
        [](void* item, int index, void* ctx) { return (*static_cast<Fn*>(ctx))(static_cast<T*>(item), index); },
        const_cast<void*>(static_cast<const void*>(&f)));
}
