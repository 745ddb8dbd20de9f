/*
 * Keeps the texts of list controls in a vector and orders and searches them in one case- and
 * accent-insensitive way. Fold maps each cp1252 byte to a comparison key. CompareListText orders
 * texts by those keys and breaks ties by raw bytes, and Add uses it when inserting in sorted
 * order. Find walks the items circularly, using FoldEqual for exact or prefix matches.
 */
#include "platform/ui/item_list.h"

namespace ui {

namespace {

// Folds cp1252 letters to upper case and accented Latin letters to their base letter, so that "é"
// sorts with "e".
unsigned char Fold(unsigned char c) {
    static constexpr char kAccented[] =
        "AAAAAAACEEEEIIII"   // 0xC0..0xCF
        "DNOOOOO\xD7OUUUUYTS"  // 0xD0..0xDF
        "AAAAAAACEEEEIIII"   // 0xE0..0xEF
        "DNOOOOO\xF7OUUUUYTY";  // 0xF0..0xFF
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
    // Each byte from 0xC0 to 0xFF takes one entry of the 64-character table, at c - 0xC0.
    if (c >= 0xC0) return static_cast<unsigned char>(kAccented[c - 0xC0]);
    if (c == 0x9A || c == 0x8A) return 'S';
    if (c == 0x9E || c == 0x8E) return 'Z';
    if (c == 0xFF || c == 0x9F) return 'Y';
    return c;
}

bool FoldEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        if (Fold(static_cast<unsigned char>(a[k])) != Fold(static_cast<unsigned char>(b[k]))) return false;
    }
    return true;
}

}  // namespace

int CompareListText(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // The first differing folded byte decides: for "abc" and "ABD", index 2 gives 'C' - 'D' =
        // -1.
        int d = Fold(static_cast<unsigned char>(a[i])) - Fold(static_cast<unsigned char>(b[i]));
        if (d != 0) return d;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Texts that fold equal and have the same length fall back to raw bytes, so "AB" (0x41) sorts
    // before "ab" (0x61), and only byte-identical texts answer 0.
    return a.compare(b);
}

int ItemList::Add(std::string_view text, bool sorted) {
    size_t at = items_.size();
    if (sorted) {
        // The loop skips every item that compares <= 0, so a new text lands after its equals and
        // equal texts keep their insertion order.
        at = 0;
        while (at < items_.size() && CompareListText(items_[at].text, text) <= 0) ++at;
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), ListItem{std::string(text)});
    return static_cast<int>(at);
}

int ItemList::Insert(int index, std::string_view text) {
    if (index < -1 || index > Count()) return -1;
    // Only -1 is mapped to the end; any other index outside 0..Count() was already refused.
    if (index == -1) index = Count();
    items_.insert(items_.begin() + index, ListItem{std::string(text)});
    return index;
}

int ItemList::Remove(int index) {
    if (!Valid(index)) return -1;
    items_.erase(items_.begin() + index);
    return Count();
}

int ItemList::Find(int after, std::string_view text, bool exact) const {
    const int n = Count();
    if (n == 0) return -1;
    // An out-of-range `after` starts at n - 1, so index (n - 1 + 1) % n = 0 is checked first. With
    // n = 3 and after = 1 the order is 2, 0, 1, so `after` itself is checked last.
    int start = (after < 0 || after >= n) ? n - 1 : after;
    for (int step = 1; step <= n; ++step) {
        int i = (start + step) % n;
        std::string_view t = items_[static_cast<size_t>(i)].text;
        // An exact match needs equal lengths. A prefix match needs the item to be at least as
        // long, so the substr below is the item's prefix. An empty text without exact matches the
        // first index checked.
        if (exact ? t.size() != text.size() : t.size() < text.size()) continue;
        if (FoldEqual(t.substr(0, text.size()), text)) return i;
    }
    return -1;
}

}  // namespace ui
