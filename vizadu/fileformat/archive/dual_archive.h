// The dual archive: the value stream through which most blocks of the accounting file are written and
// read. Mode 0 (binary) passes every value straight to the file archive in its little-endian width.
// Mode 1 (text) turns every value into lower-case hexadecimal digits collected in a buffer that the
// writer stores as one archive string; a reader always takes the whole string, so a newer writer may
// append fields that an older reader leaves unparsed, and a newer reader stops at AtEnd() on an older,
// shorter text and keeps its defaults.
//
// Text forms of mode 1 (no separators, no terminator, no checksum):
//   byte            "%02x"                    2 characters
//   word            "%04x"                    4 characters
//   32-bit integer  "%08x"                    8 characters (signed values as their bit pattern)
//   float           "%08x" of its IEEE bits   8 characters
//   string          "%08x" of the byte length, then the characters as they are
//   word array      "%08x" of the count, then "%04x" per element
// Reading accepts 0-9, A-F and a-f; any other character counts as the digit 0.
//
// Invariants: used count <= buffer size; the read position only grows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class Archive;
}

class CDualArchive {
public:
    static constexpr int kBinary = 0;
    static constexpr int kText = 1;
    static constexpr std::size_t kGrowStep = 1024 * 1024;  // the text buffer grows by at least this

    // Binds the stream to the file archive (not owned) and a mode, and empties the input text, the
    // buffer, the used count and the read position.
    CDualArchive& Init(plat::Archive& archive, int mode);
    // True when the file archive stores.
    bool IsStoring() const;
    int GetMode() const { return m_mode; }

    // Writes in the current mode. In binary mode a loading archive raises its read-only exception.
    CDualArchive& WriteByte(uint8_t v);
    CDualArchive& WriteWord(uint16_t v);
    CDualArchive& WriteLong(int32_t v);
    CDualArchive& WriteDword(uint32_t v);
    CDualArchive& WriteFloat(float v);
    CDualArchive& WriteString(std::string_view v);

    // Reads in the current mode. In text mode an exhausted text reads words, integers and floats as 0
    // and strings as empty; a byte raises std::invalid_argument when no character is left. In binary
    // mode the archive's exceptions pass through (write-only, end of file).
    CDualArchive& ReadByte(uint8_t& v);
    CDualArchive& ReadWord(uint16_t& v);
    CDualArchive& ReadLong(int32_t& v);
    CDualArchive& ReadLong(uint32_t& v);
    CDualArchive& ReadFloat(float& v);
    CDualArchive& ReadString(std::string& v);

    // Reads or writes an array of words (direction from the file archive). Text loading appends the
    // elements read to the array.
    CDualArchive& SerializeWordArray(std::vector<uint16_t>& words);

    // True when the read position has reached or passed the end of the input text.
    bool AtEnd() const { return m_readPos >= m_input.size(); }
    // The text to parse (text mode, loading).
    void SetInputText(std::string text) { m_input = std::move(text); }
    // The characters of the output buffer up to the used count.
    std::string GetText() const { return std::string(m_buffer.data(), m_used); }
    // Appends characters to the output buffer.
    CDualArchive& AppendText(std::string_view text);
    // Value of hexadecimal digits, most significant first; other characters count as 0.
    static uint32_t ParseHex(std::string_view digits);

    std::size_t GetBufferSize() const { return m_buffer.size(); }

private:
    plat::Archive& Archive() const;
    void AppendHex(uint32_t value, int width);
    // Takes up to `width` characters at the read position as hexadecimal and advances by `width`.
    uint32_t TakeHex(std::size_t width);

    plat::Archive* m_archive = nullptr;  // not owned
    std::string m_input;                 // text being read (text mode, loading)
    int m_mode = kBinary;
    std::size_t m_readPos = 0;           // characters of m_input consumed
    std::size_t m_used = 0;              // bytes of m_buffer filled
    std::vector<char> m_buffer;          // text being built (text mode, storing); no terminator
};

// Stores one text-mode block: the serializer writes into a fresh text-mode stream, whose text is
// written into the archive as one archive string.
void StoreTextBlock(plat::Archive& archive, const std::function<void(CDualArchive&)>& serialize);
// Reads one text-mode block: one archive string; an empty string is skipped (the block's data keep
// their defaults), otherwise the serializer reads from a text-mode stream over it. Returns whether the
// serializer ran.
bool LoadTextBlock(plat::Archive& archive, const std::function<void(CDualArchive&)>& serialize);
