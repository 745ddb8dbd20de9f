// Fields of a record that most records leave empty, kept out of line: a pointer, null while the field
// is empty, to a heap copy of what it holds. A million entries of ordinary books hold no comment, no
// group and no extension bytes: inline they would take hundreds of bytes each for nothing.
//
// Each type reads like the array it stands for: OutOfLineText as the zero-terminated text it holds
// (an empty text while none), OutOfLineArray as its N values (zeros while none). They are written whole
// (Set, CopyField) since a write through a pointer could not tell the record to allocate. Copies are
// deep, so records holding them keep their value semantics.
//
// A text may also be lent by the storage its record lives in (Lend): the texts of a million entries
// read from a file then sit side by side in a few large blocks, which go back at once with the
// records. A lent text is never freed by the field, and never leaves it: copying or moving it makes
// an owned copy, so that no other record can keep it beyond the storage's life.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

// A text of at most N characters.
template <std::size_t N>
class OutOfLineText {
public:
    static constexpr std::size_t kCapacity = N;  // characters, the terminator apart
    static constexpr std::size_t kLentAlignment = 2;  // a lent text starts at an even address

    OutOfLineText() = default;
    OutOfLineText(const OutOfLineText& other) { Set(other.c_str()); }
    OutOfLineText(OutOfLineText&& other) { TakeFrom(other); }
    OutOfLineText& operator=(const OutOfLineText& other)
    {
        if (this != &other) Set(other.c_str());
        return *this;
    }
    OutOfLineText& operator=(OutOfLineText&& other)
    {
        if (this == &other) return *this;
        if (other.lent()) {
            Set(other.c_str());
            return *this;
        }
        std::swap(bits_, other.bits_);
        return *this;
    }
    ~OutOfLineText() { clear(); }

    const char* c_str() const { return bits_ != 0 ? Text() : ""; }
    operator const char*() const { return c_str(); }
    bool empty() const { return bits_ == 0; }
    // Compares the text as a std::string compares with the array this field stands for.
    friend bool operator==(const OutOfLineText& field, std::string_view text) { return text == field.c_str(); }

    // Copies at most `limit` (at most N) characters of text; an empty or null text empties the field.
    void Set(const char* text, std::size_t limit = N)
    {
        const std::size_t n = text != nullptr ? strnlen(text, std::min(limit, N)) : 0;
        if (n == 0) {
            clear();
            return;
        }
        if (bits_ != 0 && std::strlen(Text()) >= n) {  // never longer than needed: rewrite in place
            std::memmove(Text(), text, n);
            Text()[n] = 0;
            return;
        }
        char* copy = new char[n + 1];
        std::memcpy(copy, text, n);
        copy[n] = 0;
        clear();
        bits_ = reinterpret_cast<std::uintptr_t>(copy);
    }
    // Holds `text` (zero-terminated, at most N characters, at an address aligned to kLentAlignment)
    // without owning it: the caller's storage keeps it for as long as this field's record lives, and
    // lends it to this field alone.
    void Lend(char* text)
    {
        clear();
        if (text != nullptr && text[0] != 0) bits_ = reinterpret_cast<std::uintptr_t>(text) | kLentBit;
    }
    void clear()
    {
        if (!lent()) delete[] Text();
        bits_ = 0;
    }

private:
    static constexpr std::uintptr_t kLentBit = 1;
    static_assert(kLentAlignment > kLentBit);

    bool lent() const { return (bits_ & kLentBit) != 0; }
    char* Text() const { return reinterpret_cast<char*>(bits_ & ~kLentBit); }
    void TakeFrom(OutOfLineText& other)
    {
        if (other.lent())
            Set(other.c_str());
        else
            bits_ = std::exchange(other.bits_, 0);
    }

    std::uintptr_t bits_ = 0;  // the text's address; the low bit set while it is lent
};

// N values of T, all zero while none is set.
template <class T, std::size_t N>
class OutOfLineArray {
public:
    static constexpr std::size_t kSize = N;

    OutOfLineArray() = default;
    OutOfLineArray(const OutOfLineArray& other) { Set(other.data()); }
    OutOfLineArray(OutOfLineArray&& other) noexcept : values_(std::exchange(other.values_, nullptr)) {}
    OutOfLineArray& operator=(const OutOfLineArray& other)
    {
        if (this != &other) Set(other.data());
        return *this;
    }
    OutOfLineArray& operator=(OutOfLineArray&& other) noexcept
    {
        std::swap(values_, other.values_);
        return *this;
    }
    ~OutOfLineArray() { delete[] values_; }

    const T* data() const { return values_ != nullptr ? values_ : kZeros; }
    operator const T*() const { return data(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + N; }
    static constexpr std::size_t size() { return N; }
    bool empty() const { return values_ == nullptr; }

    // Copies the N values at `values`; N zeros empty the field.
    void Set(const T* values)
    {
        if (AllZero(values)) {
            clear();
            return;
        }
        if (values_ == nullptr) values_ = new T[N];
        std::copy(values, values + N, values_);
    }
    // Sets the value at index, keeping the others.
    void SetAt(std::size_t index, T value)
    {
        T copy[N];
        std::copy(data(), data() + N, copy);
        copy[index] = value;
        Set(copy);
    }
    void clear()
    {
        delete[] values_;
        values_ = nullptr;
    }

private:
    static constexpr T kZeros[N] = {};

    // Whole-word comparisons for integers: the extension bytes of a million entries are checked at load.
    static bool AllZero(const T* values)
    {
        if constexpr (std::is_integral_v<T>)
            return std::memcmp(values, kZeros, sizeof kZeros) == 0;
        else
            return std::all_of(values, values + N, [](T v) { return v == T{}; });
    }
    T* values_ = nullptr;
};

// N bytes, all zero while none is set.
template <std::size_t N>
using OutOfLineBytes = OutOfLineArray<unsigned char, N>;

// The same as CopyField(char*, text, limit) for a text kept out of line.
template <std::size_t N>
void CopyField(OutOfLineText<N>& field, const char* text, int limit)
{
    field.Set(text, limit > 0 ? static_cast<std::size_t>(limit) : 0);
}
