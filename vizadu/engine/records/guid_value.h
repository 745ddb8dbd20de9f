// 128-bit identifiers of files and merged files, kept as four 32-bit words:
//   word 1  Data4 bytes 4 to 7 as a big-endian number (byte 4 most significant)
//   word 2  Data4 bytes 0 to 3 as a big-endian number
//   word 3  Data2 in the high 16 bits, Data3 in the low 16 bits
//   word 4  Data1
// The zero value means "no identifier".
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace plat {
class Archive;
}

struct GuidValue {
    std::array<uint32_t, 4> words{};  // in the order above

    void Clear() { words = {}; }
    void Reset() { words = {}; }
    bool IsNull() const { return words == std::array<uint32_t, 4>{}; }
    bool Equals(const GuidValue& other) const { return words == other.words; }
    bool Differs(const GuidValue& other) const { return !Equals(other); }

    // Archive form: the four words in order 1, 2, 3, 4, as two 64-bit numbers (words 1 and 2, then
    // 3 and 4), each low word first.
    void Serialize(plat::Archive& archive);
};

// The fields of a GUID as the generator gives them.
struct GuidFields {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};
};

GuidValue GuidFromFields(const GuidFields& fields);
GuidFields GuidToFields(const GuidValue& value);

// Creates a new random GUID: text "{XXXXXXXX-XXXX-xxxx-XXXX-XXXXXXXXXXXX}" (Data3 in lower case) and
// the value. A generator answer of all zeros writes nothing.
void NewGuidValue(std::string& text, GuidValue& value);
// A new GUID's text without braces and with Data3 in upper case; no value is kept.
void NewGuidText(std::string& text);
// The braced text of a stored value (Data3 in lower case).
void GuidText(std::string& text, const GuidValue& value);
