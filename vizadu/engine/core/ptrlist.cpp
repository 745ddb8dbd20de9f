/*
 * A counted B+ tree of void pointers stands behind each PtrList. Leaves hold up to kLeafMax items
 * in a doubly linked chain, and inner nodes hold up to kInnerMax children along with the item
 * count under each, so finding a position means walking down and subtracting counts. Before every
 * Insert, PtrListGrow calls Reserve, which sets aside one spare leaf and one spare inner node per
 * level; splits and a new root take these spares, so an insertion never allocates halfway through.
 * The count and capacity fields sit beside the tree and change in steps of kPtrListStep without
 * allocating. A secondary list gets a copy of every pointer added through PtrListAppend.
 */
#include "vizadu/engine/core/ptrlist.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/base/big_blocks.h"
#include "vizadu/engine/core/records.h"

namespace engine::detail {

// A leaf filled only by appends keeps all 256 slots, so a million appended items need 3907 leaves;
// inner nodes always split into halves of 32.
constexpr int kLeafMax = 256;
constexpr int kInnerMax = 64;
// A list's first leaves come from the heap; past them (lists of tens of thousands of items) leaves are
// cut from big blocks, so that the million entries of large books cost a few page faults.
constexpr std::size_t kHeapLeaves = 64;

// The leaf flag decides whether a node is cast to Leaf or Inner; n counts items in a leaf and
// children in an inner node.
struct Node {
    bool leaf;
    bool cut;  // a leaf cut from a big block of the tree's
    int n;     // items of a leaf, children of an inner node
};

struct Leaf : Node {
    // The chain runs in list order from first and is what ForEach, ForEachRun and Sort walk; for a
    // freed cut leaf, next links it into freeLeaves instead.
    Leaf* prev;
    Leaf* next;
    void* items[kLeafMax];
};

struct Inner : Node {
    Node* child[kInnerMax];
    std::int64_t cnt[kInnerMax];  // items below each child
};

// A counted B+ tree. Nodes that an insertion may need are allocated before the tree is touched, so a
// failed allocation leaves it as it was.
struct SeqTree {
    // Never null once PtrListCreate succeeds, because an empty list still keeps one empty leaf as
    // its root.
    Node* root = nullptr;
    Leaf* first = nullptr;
    std::int64_t size = 0;
    // Reserve keeps this many spare inner nodes: a split that climbs every level uses height-1 of
    // them for inner splits and the last one for the new root.
    int height = 1;  // levels, leaves included
    // One insertion touches one leaf, so it splits at most one leaf and one spare is enough.
    Leaf* spareLeaf = nullptr;
    std::vector<Inner*> spareInner;
    // This count only grows, so after 64 heap leaves have been made, every new leaf is cut from a
    // block even if heap leaves were deleted since.
    std::size_t leavesMade = 0;
    std::vector<char*> leafBlocks;    // big blocks the leaves past the first ones are cut from
    std::size_t leafBlockUsed = 0;    // bytes cut from the last block
    Leaf* freeLeaves = nullptr;       // cut leaves given back, linked through next

    // On bad_alloc this returns false, but the spares already made stay in place for the next
    // call.
    bool Reserve()
    {
        try {
            if (spareLeaf == nullptr)
                spareLeaf = NewLeaf();
            while (static_cast<int>(spareInner.size()) < height)
                spareInner.push_back(NewInner());
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    // Reuses a freed cut leaf first, then makes heap leaves up to kHeapLeaves, then cuts leaves
    // from big blocks; it throws bad_alloc when the block allocation fails.
    Leaf* NewLeaf()
    {
        Leaf* l = nullptr;
        if (freeLeaves != nullptr) {
            l = freeLeaves;
            freeLeaves = l->next;
        } else if (leavesMade < kHeapLeaves) {
            l = new Leaf;
            l->cut = false;
            ++leavesMade;
        } else {
            // A new block is taken when the current one has no room for a whole Leaf, and the
            // leftover tail of the old block stays unused.
            if (leafBlocks.empty() || plat::kBigBlockUnit - leafBlockUsed < sizeof(Leaf)) {
                // Room in the vector is reserved before the block is allocated, so that push_back
                // cannot throw after the block exists and leave it unrecorded.
                leafBlocks.reserve(leafBlocks.size() + 1);
                auto* block = static_cast<char*>(plat::AllocateBigBlock(plat::kBigBlockUnit));
                if (block == nullptr)
                    throw std::bad_alloc();
                leafBlocks.push_back(block);
                leafBlockUsed = 0;
            }
            // Cut leaves are built in place and never deleted one by one; the destructor frees the
            // whole block.
            l = new (leafBlocks.back() + leafBlockUsed) Leaf;
            leafBlockUsed += sizeof(Leaf);
            l->cut = true;
        }
        l->leaf = true;
        l->n = 0;
        l->prev = l->next = nullptr;
        return l;
    }
    // Heap leaves are deleted, while cut leaves go onto freeLeaves for NewLeaf to reuse.
    void ReleaseLeaf(Leaf* l)
    {
        if (!l->cut) {
            delete l;
            return;
        }
        l->next = freeLeaves;
        freeLeaves = l;
    }
    static Inner* NewInner()
    {
        Inner* i = new Inner;
        i->leaf = false;
        i->cut = false;
        i->n = 0;
        return i;
    }
    // Gives back the spare that Reserve made, or null when no Reserve came before it.
    Leaf* TakeLeaf()
    {
        Leaf* l = spareLeaf;
        spareLeaf = nullptr;
        return l;
    }
    // This expects spareInner to be non-empty, which holds only after a successful Reserve.
    Inner* TakeInner()
    {
        Inner* i = spareInner.back();
        spareInner.pop_back();
        return i;
    }

    static std::int64_t Count(const Node* node)
    {
        if (node->leaf)
            return node->n;
        // The bound is read once, through the base. Read through Inner inside the loop, GCC 12's -O3
        // vectoriser used a stale child count right after a split and release builds crashed.
        const int children = node->n;
        const Inner* in = static_cast<const Inner*>(node);
        std::int64_t total = 0;
        for (int i = 0; i < children; ++i)
            total += in->cnt[i];
        return total;
    }

    // Leaf holding position pos (pos < size), and the offset in it.
    Leaf* Locate(std::int64_t pos, int* offset) const
    {
        // This is the same descent RemoveRec uses. For example, with counts 256, 256, 100 and pos
        // 600, it subtracts 256 twice and lands on child 2 at offset 88.
        const Node* node = root;
        while (!node->leaf) {
            const Inner* in = static_cast<const Inner*>(node);
            int i = 0;
            while (pos >= in->cnt[i]) {
                pos -= in->cnt[i];
                ++i;
            }
            node = in->child[i];
        }
        *offset = static_cast<int>(pos);
        return const_cast<Leaf*>(static_cast<const Leaf*>(node));
    }

    // total: the items below node (known from the parent), so that an append goes straight down the
    // right edge instead of scanning the children's counts.
    Node* InsertRec(Node* node, std::int64_t pos, void* item, std::int64_t total)
    {
        // Returns the new right sibling when the node split, which the caller then inserts beside
        // it, or null when nothing split.
        if (node->leaf) {
            Leaf* l = static_cast<Leaf*>(node);
            if (l->n < kLeafMax) {
                std::memmove(l->items + pos + 1, l->items + pos, (l->n - pos) * sizeof(void*));
                l->items[pos] = item;
                ++l->n;
                return nullptr;
            }
            Leaf* r = TakeLeaf();
            // An append past the last leaf leaves it full and starts a new one, so that a list built
            // by appends (the file reader's million entries) fills its leaves instead of halving them.
            const bool append = pos == l->n && l->next == nullptr;
            // A middle split leaves 128 items in each half. On an append, half is 256, so r starts
            // empty and takes the new item at offset 0.
            const int half = append ? kLeafMax : kLeafMax / 2;
            std::memcpy(r->items, l->items + half, (kLeafMax - half) * sizeof(void*));
            r->n = kLeafMax - half;
            l->n = half;
            r->next = l->next;
            r->prev = l;
            if (l->next)
                l->next->prev = r;
            l->next = r;
            // A position on the boundary goes to the left half: pos 128 with half 128 becomes l's
            // 129th item.
            Leaf* target = pos <= half && !append ? l : r;
            const std::int64_t at = target == l ? pos : pos - half;
            std::memmove(target->items + at + 1, target->items + at, (target->n - at) * sizeof(void*));
            target->items[at] = item;
            ++target->n;
            return r;
        }
        Inner* in = static_cast<Inner*>(node);
        int i = 0;
        // A position past all children but the last goes straight to the last child. For counts
        // 256, 100 (total 356), pos 356 becomes pos 100 in child 1, while pos 256 stays at the end
        // of child 0 and splits it.
        const std::int64_t beforeLast = total - in->cnt[in->n - 1];
        if (pos > beforeLast) {
            i = in->n - 1;
            pos -= beforeLast;
        } else {
            while (i < in->n - 1 && pos > in->cnt[i]) {
                pos -= in->cnt[i];
                ++i;
            }
        }
        // The child's own count is passed down as its total, so its append check needs no summing.
        Node* split = InsertRec(in->child[i], pos, item, in->cnt[i]);
        if (split == nullptr) {
            ++in->cnt[i];
            return nullptr;
        }
        // After a split, both halves are recounted from their contents instead of adjusting by
        // one.
        in->cnt[i] = Count(in->child[i]);
        const std::int64_t splitCount = Count(split);
        if (in->n < kInnerMax) {
            InsertChild(in, i + 1, split, splitCount);
            return nullptr;
        }
        // A full inner node splits at 32, and the new child goes into whichever half owns slot
        // i+1. For example, i = 40 puts it at slot 9 of r.
        Inner* r = TakeInner();
        const int half = kInnerMax / 2;
        std::memcpy(r->child, in->child + half, (kInnerMax - half) * sizeof(Node*));
        std::memcpy(r->cnt, in->cnt + half, (kInnerMax - half) * sizeof(std::int64_t));
        r->n = kInnerMax - half;
        in->n = half;
        if (i + 1 <= half)
            InsertChild(in, i + 1, split, splitCount);
        else
            InsertChild(r, i + 1 - half, split, splitCount);
        return r;
    }

    // Callers make sure n is below kInnerMax before shifting.
    static void InsertChild(Inner* in, int at, Node* child, std::int64_t count)
    {
        std::memmove(in->child + at + 1, in->child + at, (in->n - at) * sizeof(Node*));
        std::memmove(in->cnt + at + 1, in->cnt + at, (in->n - at) * sizeof(std::int64_t));
        in->child[at] = child;
        in->cnt[at] = count;
        ++in->n;
    }

    // An append into a last leaf with room: the counts down the right edge grow by one. False, with
    // nothing changed, when the last leaf is full (the append then splits it).
    bool AppendInLastLeaf(void* item)
    {
        // The first walk only reads, so a full last leaf returns false before any count has
        // changed.
        const Node* node = root;
        while (!node->leaf) {
            if (node->n == 0)
                return false;
            node = static_cast<const Inner*>(node)->child[node->n - 1];
        }
        if (node->n >= kLeafMax)
            return false;
        // The second walk adds one to the last count at every level down the right edge.
        for (Node* at = root; !at->leaf;) {
            Inner* in = static_cast<Inner*>(at);
            ++in->cnt[in->n - 1];
            at = in->child[in->n - 1];
        }
        Leaf* last = const_cast<Leaf*>(static_cast<const Leaf*>(node));
        last->items[last->n++] = item;
        ++size;
        return true;
    }

    // Reserve, through PtrListGrow, must have run first, since a split that reaches the root takes
    // a spare inner node here.
    void Insert(std::int64_t pos, void* item)
    {
        if (pos == size && AppendInLastLeaf(item))
            return;
        Node* split = InsertRec(root, pos, item, size);
        if (split != nullptr) {
            Inner* top = TakeInner();
            top->child[0] = root;
            top->cnt[0] = Count(root);
            top->child[1] = split;
            top->cnt[1] = Count(split);
            top->n = 2;
            root = top;
            ++height;
        }
        ++size;
    }

    // Removes the item at pos; true when the node became empty (the caller frees it).
    bool RemoveRec(Node* node, std::int64_t pos)
    {
        // An emptied leaf is unlinked from the chain here (first moves on when it was the head)
        // and then freed by the caller.
        if (node->leaf) {
            Leaf* l = static_cast<Leaf*>(node);
            std::memmove(l->items + pos, l->items + pos + 1, (l->n - pos - 1) * sizeof(void*));
            --l->n;
            if (l->n > 0)
                return false;
            if (l->prev)
                l->prev->next = l->next;
            else
                first = l->next;
            if (l->next)
                l->next->prev = l->prev;
            return true;
        }
        Inner* in = static_cast<Inner*>(node);
        int i = 0;
        while (pos >= in->cnt[i]) {
            pos -= in->cnt[i];
            ++i;
        }
        // The count goes down before the recursion because the item is always removed from that
        // child.
        --in->cnt[i];
        // Nodes are never merged; a child leaves its parent only once it is empty.
        if (RemoveRec(in->child[i], pos)) {
            FreeNode(in->child[i]);
            std::memmove(in->child + i, in->child + i + 1, (in->n - i - 1) * sizeof(Node*));
            std::memmove(in->cnt + i, in->cnt + i + 1, (in->n - i - 1) * sizeof(std::int64_t));
            --in->n;
        }
        return in->n == 0;
    }

    void Remove(std::int64_t pos)
    {
        // An emptied root is replaced by a fresh empty leaf, so root is never left null.
        if (RemoveRec(root, pos)) {
            FreeNode(root);
            root = first = NewLeafOrSpare();
            height = 1;
        }
        // An inner root with a single child is dropped, one level at a time, until the root has at
        // least two children or is a leaf.
        while (!root->leaf && static_cast<Inner*>(root)->n == 1) {
            Node* only = static_cast<Inner*>(root)->child[0];
            delete static_cast<Inner*>(root);
            root = only;
            --height;
        }
        --size;
    }

    Leaf* NewLeafOrSpare()
    {
        // The removal freed at least one leaf's worth of memory; the spare makes this allocation-free
        // when it exists.
        Leaf* l = spareLeaf ? TakeLeaf() : NewLeaf();
        l->n = 0;
        l->prev = l->next = nullptr;
        return l;
    }

    // Frees recursively: leaves go through ReleaseLeaf so that cut leaves land on the free list,
    // and inner nodes are deleted.
    void FreeNode(Node* node)
    {
        if (node->leaf) {
            ReleaseLeaf(static_cast<Leaf*>(node));
            return;
        }
        Inner* in = static_cast<Inner*>(node);
        for (int i = 0; i < in->n; ++i)
            FreeNode(in->child[i]);
        delete in;
    }

    // Blocks are freed last, because cut leaves were only put on the free list and still lie
    // inside them.
    ~SeqTree()
    {
        if (root)
            FreeNode(root);
        if (spareLeaf)
            ReleaseLeaf(spareLeaf);
        for (Inner* i : spareInner)
            delete i;
        for (char* block : leafBlocks)
            plat::FreeBigBlock(block, plat::kBigBlockUnit);
    }
};

}  // namespace engine::detail

using engine::detail::Leaf;
using engine::detail::SeqTree;

// The struct is zeroed first, so secondary, count and the marquee and account counters all start
// at zero. Returns -1 when the tree cannot be made, and 1 when only the secondary cannot be made,
// in which case the list stays usable without it.
int PtrListCreate(PtrList* list, std::uint32_t kind, bool withSecondary)
{
    std::memset(static_cast<void*>(list), 0, sizeof *list);
    list->kind = kind;
    try {
        list->items = new SeqTree;
        list->items->root = list->items->first = list->items->NewLeaf();
    } catch (const std::bad_alloc&) {
        delete list->items;
        list->items = nullptr;
        return -1;
    }
    list->capacity = kPtrListStep;
    if (withSecondary) {
        PtrList* second = new (std::nothrow) PtrList;
        if (second == nullptr || PtrListCreate(second, kind, false) != 0) {
            delete second;
            return 1;
        }
        list->secondary = second;
    }
    return 0;
}

// Spares come first, then capacity bookkeeping. With step S, count reaching capacity S raises it
// to 2S, and a gap of more than 2S lowers it by one step.
int PtrListGrow(PtrList* list)
{
    if (!list->items->Reserve())
        return -1;
    if (static_cast<std::uint32_t>(list->count) == list->capacity)
        list->capacity += kPtrListStep;
    if (list->capacity - static_cast<std::uint32_t>(list->count) > 2 * kPtrListStep)
        list->capacity -= kPtrListStep;
    return 0;
}

// An index out of range, including count, becomes an append and so also reaches the secondary
// list; an insert inside the range goes to this list only.
int PtrListInsert(PtrList* list, void* item, int index)
{
    if (index < 0 || index >= list->count)
        return PtrListAppend(list, item);
    if (PtrListGrow(list) != 0)
        return -1;
    list->items->Insert(index, item);
    ++list->count;
    return 0;
}

// The same pointer goes to the secondary list. A failure there returns -1 while the item stays in
// this list.
int PtrListAppend(PtrList* list, void* item)
{
    if (PtrListGrow(list) != 0)
        return -1;
    list->items->Insert(list->count, item);
    ++list->count;
    if (list->secondary != nullptr)
        return PtrListAppend(list->secondary, item);
    return 0;
}

// Returns -1 for an out-of-range index; otherwise capacity shrinks by a step once it exceeds the
// count by more than two steps.
int PtrListRemoveAt(PtrList* list, int index)
{
    if (index < 0 || index >= list->count)
        return -1;
    list->items->Remove(index);
    --list->count;
    if (list->capacity - static_cast<std::uint32_t>(list->count) > 2 * kPtrListStep)
        list->capacity -= kPtrListStep;
    return 0;
}

// Null for an index out of range. Each call walks down from the root.
void* PtrListAt(const PtrList* list, int index)
{
    if (index < 0 || index >= list->count)
        return nullptr;
    int offset = 0;
    return list->items->Locate(index, &offset)->items[offset];
}

// The slot points into a leaf and moves whenever an insertion or removal shifts items, so it must
// not be kept across them.
void** PtrListSlot(PtrList* list, int index)
{
    if (index < 0 || index >= list->count)
        return nullptr;
    int offset = 0;
    return &list->items->Locate(index, &offset)->items[offset];
}

int PtrListSet(PtrList* list, int index, void* item)
{
    void** slot = PtrListSlot(list, index);
    if (slot == nullptr)
        return -1;
    *slot = item;
    return 0;
}

// The offset may be negative. itemAtIndex receives the item now at index, which is the one that
// came from index + offset.
int PtrListSwap(PtrList* list, int index, int offset, void** itemAtIndex)
{
    void** a = PtrListSlot(list, index);
    void** b = PtrListSlot(list, index + offset);
    if (a == nullptr || b == nullptr)
        return -1;
    std::swap(*a, *b);
    if (itemAtIndex)
        *itemAtIndex = *a;
    return 0;
}

// Finds the start once and then follows the leaf chain. visit returning false stops the walk.
void PtrListForEach(const PtrList* list, int from, bool (*visit)(void* item, int index, void* ctx),
                    void* ctx)
{
    if (from < 0)
        from = 0;
    if (from >= list->count)
        return;
    int offset = 0;
    Leaf* leaf = list->items->Locate(from, &offset);
    int index = from;
    for (; leaf != nullptr; leaf = leaf->next, offset = 0)
        for (; offset < leaf->n; ++offset, ++index)
            if (!visit(leaf->items[offset], index, ctx))
                return;
}

// visit sees each leaf's items as one contiguous run of at most kLeafMax pointers, in list order.
void PtrListForEachRun(const PtrList* list, bool (*visit)(void* const* items, int n, void* ctx), void* ctx)
{
    for (const Leaf* leaf = list->items->first; leaf != nullptr; leaf = leaf->next)
        if (leaf->n > 0 && !visit(leaf->items, leaf->n, ctx))
            return;
}

// Items are copied out and stable-sorted, so equal items keep their order, then written back. The
// count and the tree's shape stay the same, so the counts remain valid.
void PtrListSort(PtrList* list, int (*compare)(const void* a, const void* b))
{
    std::vector<void*> all;
    all.reserve(static_cast<std::size_t>(list->count));
    PtrListWalk<void>(list, 0, [&](void* item, int) {
        all.push_back(item);
        return true;
    });
    std::stable_sort(all.begin(), all.end(), [compare](void* a, void* b) { return compare(a, b) < 0; });
    // Same count, same shape: write the sorted items back leaf by leaf.
    std::size_t k = 0;
    for (Leaf* leaf = list->items->first; leaf != nullptr; leaf = leaf->next)
        for (int i = 0; i < leaf->n; ++i)
            leaf->items[i] = all[k++];
}

int PtrListGetCount(const PtrList* list) { return list->count; }
void PtrListAddMarquees(PtrList* list, int n) { list->marquees += n; }
int PtrListGetMarquees(const PtrList* list) { return list->marquees; }
void PtrListSetMarquees(PtrList* list, int n) { list->marquees = n; }
int PtrListGetNbCompte(const PtrList* list) { return list->nbCompte; }
int PtrListGetNbJournal(const PtrList* list) { return list->nbJournal; }

// Only the secondary list's entries flagged kEcrCopiePossedee are deleted; the main list's items
// are left to their owner. Afterwards items is null, and PtrListCreate must run before the list is
// used again.
int PtrListFree(PtrList* list)
{
    if (PtrList* second = list->secondary) {
        if (second->kind == kListeEcritures)
            PtrListWalk<Ecriture>(second, 0, [](Ecriture* e, int) {
                if (e->flags & kEcrCopiePossedee)
                    delete e;
                return true;
            });
        PtrListFree(second);
        delete second;
        list->secondary = nullptr;
    }
    delete list->items;
    list->items = nullptr;
    list->count = 0;
    list->capacity = 0;
    return 0;
}
