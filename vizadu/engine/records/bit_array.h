// A growable set of bit numbers held in 32-bit words: bit n is bit n % 32 of word n / 32. The
// passwords keep the journals they may use in one each.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {
class Archive;
}

class CBitArray {
public:
    // Sizes the array to n / 32 + 1 words, every bit cleared (ClearAll) or set (SetAll).
    void ClearAll(int n);
    void SetAll(int n);
    // Sizes the array to n / 32 + 1 words, keeping the existing words; new words are 0.
    void SetBitCount(int n);

    // 0 or 1; grows the array to hold bit n first (so an absent bit reads 0). n >= 0.
    int Test(int n);
    void Set(int n);
    // Test without growing; an absent bit reads 0.
    bool IsSet(int n) const;

    int CountSet() const;
    // This becomes a copy of the other; the result is a copy of it.
    CBitArray Copy(const CBitArray& other);

    std::size_t GetWordCount() const { return m_words.size(); }
    const std::vector<uint32_t>& Words() const { return m_words; }
    std::vector<uint32_t>& Words() { return m_words; }

    // Archive form of a word array: the count form, then each word.
    void Serialize(plat::Archive& archive);

    bool operator==(const CBitArray&) const = default;

private:
    void EnsureWord(std::size_t word);

    std::vector<uint32_t> m_words;
};
