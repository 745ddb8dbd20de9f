// The cells being evaluated by the spreadsheet's formula engine: one 16-bit word per (object, cell
// index) pair, made on first use. Two different pairs never share a word, whatever the addresses and
// indexes (a key folded into one number would let an object's cell 256 meet the next object's cell 0).
#pragma once

#include <cstdint>
#include <map>
#include <utility>

class CMarkSet {
public:
    // The document makes it with this block size; the map grows on its own.
    static constexpr int kBlockSize = 100;

    bool Contains(const void* object, int index) const { return m_words.count({object, index}) != 0; }
    // The pair's word, set to 0 and given back for writing.
    std::uint16_t& Mark(const void* object, int index)
    {
        std::uint16_t& word = m_words[{object, index}];
        word = 0;
        return word;
    }
    void Remove(const void* object, int index) { m_words.erase({object, index}); }
    bool IsEmpty() const { return m_words.empty(); }

private:
    std::map<std::pair<const void*, int>, std::uint16_t> m_words;
};
