// Fields of a record that most records leave empty, kept out of line: a pointer, null while the field
// is empty, to a heap copy of what it holds. A million entries of ordinary books hold no comment, no
// group and no extension bytes: inline they would take hundreds of bytes each for nothing.
//
// Each type reads like the array it stands for: OutOfLineText as the zero-terminated text it holds
// (an empty text while none), OutOfLineBytes as its N bytes (zeros while none). They are written whole
// (Set, CopyField) since a write through a pointer could not tell the record to allocate. Copies are
// deep, so records holding them keep their value semantics.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

// A text of at most N characters.
template <std::size_t N>
class OutOfLineText {
public:
    static constexpr std::size_t kCapacity = N;  // characters, the terminator apart

    OutOfLineText() = default;
    OutOfLineText(const OutOfLineText& other) { Set(other.c_str()); }
    OutOfLineText(OutOfLineText&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
    OutOfLineText& operator=(const OutOfLineText& other)
    {
        if (this != &other) Set(other.c_str());
        return *this;
    }
    OutOfLineText& operator=(OutOfLineText&& other) noexcept
    {
        std::swap(text_, other.text_);
        return *this;
    }
    ~OutOfLineText() { delete[] text_; }

    const char* c_str() const { return text_ != nullptr ? text_ : ""; }
    operator const char*() const { return c_str(); }
    bool empty() const { return text_ == nullptr; }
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
        if (text_ != nullptr && std::strlen(text_) >= n) {  // never longer than needed: rewrite in place
            std::memmove(text_, text, n);
            text_[n] = 0;
            return;
        }
        char* copy = new char[n + 1];
        std::memcpy(copy, text, n);
        copy[n] = 0;
        delete[] text_;
        text_ = copy;
    }
    void clear()
    {
        delete[] text_;
        text_ = nullptr;
    }

private:
    char* text_ = nullptr;
};

// N bytes, all zero while none is set.
template <std::size_t N>
class OutOfLineBytes {
public:
    static constexpr std::size_t kSize = N;

    OutOfLineBytes() = default;
    OutOfLineBytes(const OutOfLineBytes& other) { Set(other.data()); }
    OutOfLineBytes(OutOfLineBytes&& other) noexcept : bytes_(std::exchange(other.bytes_, nullptr)) {}
    OutOfLineBytes& operator=(const OutOfLineBytes& other)
    {
        if (this != &other) Set(other.data());
        return *this;
    }
    OutOfLineBytes& operator=(OutOfLineBytes&& other) noexcept
    {
        std::swap(bytes_, other.bytes_);
        return *this;
    }
    ~OutOfLineBytes() { delete[] bytes_; }

    const unsigned char* data() const { return bytes_ != nullptr ? bytes_ : kZeros; }
    operator const unsigned char*() const { return data(); }
    static constexpr std::size_t size() { return N; }
    bool empty() const { return bytes_ == nullptr; }

    // Copies the N bytes at `bytes`; N zero bytes empty the field.
    void Set(const void* bytes)
    {
        if (std::memcmp(bytes, kZeros, N) == 0) {
            clear();
            return;
        }
        if (bytes_ == nullptr) bytes_ = new unsigned char[N];
        std::memmove(bytes_, bytes, N);
    }
    // Sets the byte at index, keeping the others.
    void SetAt(std::size_t index, unsigned char value)
    {
        unsigned char copy[N];
        std::memcpy(copy, data(), N);
        copy[index] = value;
        Set(copy);
    }
    void clear()
    {
        delete[] bytes_;
        bytes_ = nullptr;
    }

private:
    static constexpr unsigned char kZeros[N] = {};
    unsigned char* bytes_ = nullptr;
};

// The same as CopyField(char*, text, limit) for a text kept out of line.
template <std::size_t N>
void CopyField(OutOfLineText<N>& field, const char* text, int limit)
{
    field.Set(text, limit > 0 ? static_cast<std::size_t>(limit) : 0);
}
