// One call per stored value, in either direction: the dual archive's direction decides whether the
// value is written or read. The width follows the member's type: 8, 16 or 32 bits, a float, a text,
// or a 64-bit amount as two 32-bit words, low word first.
#pragma once

#include <cstdint>
#include <string>

#include "vizadu/fileformat/archive/dual_archive.h"

namespace params::detail {

inline void Ser(CDualArchive& ar, std::int32_t& v)
{
    if (ar.IsStoring()) ar.WriteLong(v);
    else ar.ReadLong(v);
}
inline void Ser(CDualArchive& ar, std::uint16_t& v)
{
    if (ar.IsStoring()) ar.WriteWord(v);
    else ar.ReadWord(v);
}
inline void Ser(CDualArchive& ar, std::uint8_t& v)
{
    if (ar.IsStoring()) ar.WriteByte(v);
    else ar.ReadByte(v);
}
inline void Ser(CDualArchive& ar, float& v)
{
    if (ar.IsStoring()) ar.WriteFloat(v);
    else ar.ReadFloat(v);
}
inline void Ser(CDualArchive& ar, std::string& v)
{
    if (ar.IsStoring()) ar.WriteString(v);
    else ar.ReadString(v);
}
inline void Ser(CDualArchive& ar, std::int64_t& v)
{
    if (ar.IsStoring()) {
        ar.WriteDword(static_cast<std::uint32_t>(v));
        ar.WriteDword(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) >> 32));
        return;
    }
    std::uint32_t low = 0, high = 0;
    ar.ReadLong(low);
    ar.ReadLong(high);
    v = static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}
template <typename... T>
void SerAll(CDualArchive& ar, T&... values)
{
    (Ser(ar, values), ...);
}

// A 32-bit switch stored as one byte.
inline void SerAsByte(CDualArchive& ar, std::int32_t& v)
{
    std::uint8_t b = static_cast<std::uint8_t>(v);
    Ser(ar, b);
    if (!ar.IsStoring()) v = b;
}

}  // namespace params::detail
