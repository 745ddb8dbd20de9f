/*
 * Keeps a set of bit numbers in a vector of 32-bit words that grows on demand. Test and Set
 * enlarge the vector to reach a bit, while IsSet and CountSet only read it. Serialize stores the
 * words as a count followed by each word.
 */
#include "vizadu/engine/records/bit_array.h"

#include "platform/base/archive.h"

// The word count is n / 32 + 1, so n = 64 gives three words and bit 64 fits.
void CBitArray::ClearAll(int n) { m_words.assign(static_cast<std::size_t>(n) / 32 + 1, 0u); }

void CBitArray::SetAll(int n) { m_words.assign(static_cast<std::size_t>(n) / 32 + 1, 0xFFFFFFFFu); }

void CBitArray::SetBitCount(int n) { m_words.resize(static_cast<std::size_t>(n) / 32 + 1, 0u); }

void CBitArray::EnsureWord(std::size_t word)
{
    if (word >= m_words.size()) m_words.resize(word + 1, 0u);
}

int CBitArray::Test(int n)
{
    // Negative bit numbers read 0 and never grow the vector.
    if (n < 0) return 0;
    EnsureWord(static_cast<std::size_t>(n) / 32);
    return IsSet(n) ? 1 : 0;
}

void CBitArray::Set(int n)
{
    if (n < 0) return;
    EnsureWord(static_cast<std::size_t>(n) / 32);
    m_words[static_cast<std::size_t>(n) / 32] |= 1u << (n % 32);
}

bool CBitArray::IsSet(int n) const
{
    if (n < 0) return false;
    const std::size_t word = static_cast<std::size_t>(n) / 32;
    return word < m_words.size() && (m_words[word] >> (n % 32) & 1u) != 0;
}

int CBitArray::CountSet() const
{
    // Four bits at a time.
    static constexpr int kNibbleBits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    int count = 0;
    for (uint32_t w : m_words)
        for (; w != 0; w >>= 4) count += kNibbleBits[w & 0xF];
    return count;
}

CBitArray CBitArray::Copy(const CBitArray& other)
{
    m_words = other.m_words;
    return *this;
}

void CBitArray::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteCount(static_cast<uint32_t>(m_words.size()));
        for (uint32_t w : m_words) archive.WriteDword(w);
        return;
    }
    const uint32_t count = archive.ReadCount();
    // Loading replaces the whole vector with exactly the stored words.
    m_words.clear();
    for (uint32_t i = 0; i < count; ++i) m_words.push_back(archive.ReadDword());
}
