// The value stream of the settings blocks: one run per block describes the values in file order for
// both directions, so that what is written and what is read can never drift apart. Values the document
// holds as 32-bit numbers are cut to their width on writing and widened (without sign) on reading.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {
class Archive;
}
class CVedrinDoc;

namespace fileformat::detail {

class ReglagesIo {
public:
    // version: the version written, or the file's version when loading; municipal: the program's
    // municipal rules apply.
    ReglagesIo(plat::Archive& ar, std::uint16_t version, bool municipal);

    bool Loading() const { return loading_; }
    std::uint16_t Version() const { return version_; }
    bool Municipal() const { return municipal_; }
    plat::Archive& Archive() { return ar_; }

    void Dword(std::int32_t& v);
    void Dword(std::uint32_t& v);
    void Word(std::int32_t& v);
    void Byte(std::int32_t& v);
    void Float(float& v);
    void Double(double& v);
    // A switch held as 0 or non-zero travels as 1 when it is 0 and as 0 otherwise.
    void DwordInv(std::int32_t& v);
    void WordInv(std::int32_t& v);
    void ByteInv(std::int32_t& v);
    // A count of at least 1 travels as the count minus 1 (a count below 1 is written as 1).
    void WordMoins1(std::int32_t& v);
    // A constant: written as given, read and dropped.
    void Fixe32(std::uint32_t value);
    void Fixe16(std::uint16_t value);
    void Fixe8(std::uint8_t value);
    void Text(std::string& v);
    void Raw(std::uint8_t* data, std::size_t size);

    // Consecutive DWORD settings of an array, from index `from`.
    template <std::size_t N>
    void Dwords(std::array<std::int32_t, N>& values, std::size_t from, std::size_t count)
    {
        for (std::size_t i = from; i < from + count; ++i) Dword(values.at(i));
    }
    template <std::size_t N>
    void Bytes(std::array<std::int32_t, N>& values, std::size_t from, std::size_t count)
    {
        for (std::size_t i = from; i < from + count; ++i) Byte(values.at(i));
    }

private:
    std::uint32_t Take(int width);
    void Put(std::uint32_t value, int width);

    plat::Archive& ar_;
    bool loading_;
    std::uint16_t version_;
    bool municipal_;
};

// A table of ten column positions read from the file replaces the document's only when it is not all
// zeros and its position at the layout's column count is the right edge, 1000.
bool ColonnesValides(const std::array<std::int32_t, 10>& table, int columns);

// A 32-bit value 0, 1 or 2 as one byte: 0 is stored as 1, 2 as 2 and any other value as 0; a byte
// read gives 0 for 1, 2 for 2 and 1 for any other byte.
void SerializeCodedByte(plat::Archive& ar, std::int32_t& value);

// The options switches of the page set-up records of the presentation blocks 0 to 19.
void SerializeMisesEnPageOptions(ReglagesIo& io, CVedrinDoc& doc);

// The runs of the blocks, one per block number; the first in settings_blocks.cpp, the others in
// settings_blocks_vat.cpp.
void RunBloc37(ReglagesIo& io, CVedrinDoc& doc);
void RunBloc38(ReglagesIo& io, CVedrinDoc& doc);
void RunBloc39(ReglagesIo& io, CVedrinDoc& doc);
void RunBloc40(ReglagesIo& io, CVedrinDoc& doc);
void RunBloc41(ReglagesIo& io, CVedrinDoc& doc);
void RunBloc42(ReglagesIo& io, CVedrinDoc& doc);
void RunBloc43(ReglagesIo& io, CVedrinDoc& doc);
void RunBloc45(ReglagesIo& io, CVedrinDoc& doc);

}  // namespace fileformat::detail
