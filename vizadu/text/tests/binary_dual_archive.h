// The binary form of the accounting file's dual archive for tests: values go to a plat::Archive
// little-endian, strings in the archive's own string form, as the file stores its binary blocks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/archive.h"

namespace vizui::testing {

class BinaryDualArchive {
public:
    explicit BinaryDualArchive(plat::Archive& ar) : ar_(ar) {}
    bool IsStoring() const { return ar_.IsStoring(); }
    void WriteByte(std::uint8_t v) { ar_.WriteByte(v); }
    void WriteLong(std::int32_t v) { ar_.WriteLong(v); }
    void WriteWord(std::uint16_t v) { ar_.WriteWord(v); }
    void WriteString(std::string_view v) { ar_.WriteString(v); }
    void ReadByte(std::uint8_t& v) { v = ar_.ReadByte(); }
    void ReadLong(std::int32_t& v) { v = ar_.ReadLong(); }
    void ReadWord(std::uint16_t& v) { v = ar_.ReadWord(); }
    void ReadString(std::string& v) { ar_.ReadString(v); }

private:
    plat::Archive& ar_;
};

using Bytes = std::vector<std::uint8_t>;

// The bytes `serialize` stores through a binary dual archive.
template <typename Fn>
Bytes StoreBytes(Fn serialize) {
    plat::MemFile file;
    plat::Archive ar(file, plat::Archive::Mode::kStore);
    BinaryDualArchive dual(ar);
    serialize(dual);
    ar.Close();
    return file.Bytes();
}

// Lets `serialize` load from the bytes through a binary dual archive.
template <typename Fn>
void LoadBytes(const Bytes& bytes, Fn serialize) {
    plat::MemFile file(bytes);
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    BinaryDualArchive dual(ar);
    serialize(dual);
}

}  // namespace vizui::testing
