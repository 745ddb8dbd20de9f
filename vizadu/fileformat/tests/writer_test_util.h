// Helpers of the writer tests: writing into memory and reading the little-endian forms back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/archive.h"

namespace writertest {

// Runs the callback on a storing archive over an in-memory file and returns the file's bytes; the
// archive is closed first, so whatever it stored is in the file before Bytes() copies it out.
inline std::vector<std::uint8_t> WriteToMemory(const std::function<void(plat::Archive&)>& write)
{
    plat::MemFile file;
    plat::Archive ar(file, plat::Archive::Mode::kStore);
    write(ar);
    ar.Close();
    return file.Bytes();
}

// Reads the archive's forms from bytes; running past the end fails the test and reads zeros.
class ByteReader {
public:
    explicit ByteReader(const std::vector<std::uint8_t>& bytes, std::size_t at = 0) : b_(bytes), at_(at) {}
    // Builds a little-endian value from n bytes (at most 8): byte i is shifted left by 8*i, so the
    // bytes 34 12 give 0x1234; past the end the loop stops and the missing high bytes stay zero.
    std::uint64_t Take(int n)
    {
        std::uint64_t v = 0;
        EXPECT_LE(at_ + static_cast<std::size_t>(n), b_.size()) << "read past the end";
        for (int i = 0; i < n && at_ < b_.size(); ++i)
            v |= static_cast<std::uint64_t>(b_[at_++]) << (8 * i);
        return v;
    }
    std::uint8_t B() { return static_cast<std::uint8_t>(Take(1)); }
    std::uint16_t W() { return static_cast<std::uint16_t>(Take(2)); }
    std::uint32_t L() { return static_cast<std::uint32_t>(Take(4)); }
    std::int64_t Q() { return static_cast<std::int64_t>(Take(8)); }
    // Length prefix: one byte, where 0xFF means a WORD follows and a WORD of 0xFFFF means a DWORD
    // follows, so FF 2C 01 announces 300 characters.
    std::string S()
    {
        std::size_t n = B();
        if (n == 0xFF) {
            n = W();
            if (n == 0xFFFF) n = L();
        }
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(B()));
        return s;
    }
    // Not bounds-checked; a later Take past the end reports the overrun.
    void Skip(std::size_t n) { at_ += n; }
    std::size_t Position() const { return at_; }
    bool AtEnd() const { return at_ == b_.size(); }

private:
    // Held by reference: the vector must outlive the reader.
    const std::vector<std::uint8_t>& b_;
    std::size_t at_;
};

}  // namespace writertest
