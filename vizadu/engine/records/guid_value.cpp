/*
 * Makes random GUIDs, converts between the generator's fields and the four stored words, formats
 * either as text, and moves the words through an archive. NewGuidValue runs all three steps in
 * order: generate, pack into words, format. GuidText goes the other way, unpacking stored words
 * into fields before formatting. Only the value and the archive form must agree; the text is
 * always rebuilt from the fields.
 */
#include "vizadu/engine/records/guid_value.h"

#include "platform/base/archive.h"

#include <cstdio>
#include <random>

namespace {

GuidFields GenerateGuid()
{
    // Version 4 (random) with the standard variant bits.
    std::random_device device;
    GuidFields f;
    f.data1 = device();
    const uint32_t mid = device();
    // One random word feeds both fields: its high half becomes Data2 and its low 12 bits Data3, so
    // bits 12 to 15 are dropped.
    f.data2 = static_cast<uint16_t>(mid >> 16);
    // Masking with 0x0FFF clears the top nibble and 0x4000 sets it to the version number 4.
    f.data3 = static_cast<uint16_t>((mid & 0x0FFF) | 0x4000);
    const uint32_t a = device();
    const uint32_t b = device();
    for (int i = 0; i < 4; ++i) {
        // Each random word gives four bytes, least significant first.
        f.data4[static_cast<std::size_t>(i)] = static_cast<uint8_t>(a >> (8 * i));
        f.data4[static_cast<std::size_t>(i + 4)] = static_cast<uint8_t>(b >> (8 * i));
    }
    // Sets the two top bits of Data4's first byte to 10, the standard variant.
    f.data4[0] = static_cast<uint8_t>((f.data4[0] & 0x3F) | 0x80);
    return f;
}

uint32_t BigEndian(const std::array<uint8_t, 8>& bytes, std::size_t from)
{
    // The first byte is the most significant: bytes 01 02 03 04 give 0x01020304.
    return uint32_t{bytes[from]} << 24 | uint32_t{bytes[from + 1]} << 16 | uint32_t{bytes[from + 2]} << 8 |
           uint32_t{bytes[from + 3]};
}

std::string FormatGuid(const GuidFields& f, const char* format)
{
    // A braced text is 38 characters plus the terminator.
    char text[48];
    std::snprintf(text, sizeof text, format, static_cast<unsigned long>(f.data1), unsigned(f.data2),
                  unsigned(f.data3), unsigned(f.data4[0]), unsigned(f.data4[1]), unsigned(f.data4[2]),
                  unsigned(f.data4[3]), unsigned(f.data4[4]), unsigned(f.data4[5]), unsigned(f.data4[6]),
                  unsigned(f.data4[7]));
    return text;
}

constexpr const char* kBracedFormat = "{%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X}";
constexpr const char* kPlainFormat = "%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X";

}  // namespace

void GuidValue::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        for (uint32_t w : words) archive.WriteDword(w);
    } else {
        for (uint32_t& w : words) w = archive.ReadDword();
    }
}

GuidValue GuidFromFields(const GuidFields& f)
{
    GuidValue v;
    // Data2 0x1234 with Data3 0x4ABC gives word 3 the value 0x12344ABC.
    v.words = {BigEndian(f.data4, 4), BigEndian(f.data4, 0), uint32_t{f.data2} << 16 | f.data3, f.data1};
    return v;
}

GuidFields GuidToFields(const GuidValue& v)
{
    GuidFields f;
    f.data1 = v.words[3];
    f.data2 = static_cast<uint16_t>(v.words[2] >> 16);
    f.data3 = static_cast<uint16_t>(v.words[2]);
    for (std::size_t i = 0; i < 4; ++i) {
        // The shift 24 - 8i takes the most significant byte first, undoing BigEndian so a value
        // round-trips to the same Data4.
        f.data4[i] = static_cast<uint8_t>(v.words[1] >> (24 - 8 * i));
        f.data4[i + 4] = static_cast<uint8_t>(v.words[0] >> (24 - 8 * i));
    }
    return f;
}

void NewGuidValue(std::string& text, GuidValue& value)
{
    const GuidFields f = GenerateGuid();
    const GuidValue v = GuidFromFields(f);
    // The zero value means "no identifier", so a zero answer leaves both outputs as they were.
    if (v.IsNull()) return;
    text = FormatGuid(f, kBracedFormat);
    value = v;
}

void NewGuidText(std::string& text) { text = FormatGuid(GenerateGuid(), kPlainFormat); }

void GuidText(std::string& text, const GuidValue& value) { text = FormatGuid(GuidToFields(value), kBracedFormat); }
