/*
 * Implements both modes of the dual archive. Binary calls pass to the bound file archive. Text
 * calls write fixed-width hexadecimal through AppendHex and AppendText, and parse it back through
 * TakeHex and ParseHex. Init must run first, because every binary call and IsStoring go through
 * Archive(), which throws until a file archive is bound. Reads advance one position over the input
 * text that may run past its end, and AtEnd is how callers detect that. StoreTextBlock and
 * LoadTextBlock wrap a whole text-mode block in one archive string.
 */
#include "vizadu/fileformat/archive/dual_archive.h"

#include "platform/base/archive.h"

#include <bit>
#include <cstdio>
#include <stdexcept>

CDualArchive& CDualArchive::Init(plat::Archive& archive, int mode)
{
    m_archive = &archive;
    m_mode = mode;
    // Clearing both the input and output sides lets one object be bound again for a new block
    // without leftovers from the last one.
    m_input.clear();
    m_readPos = 0;
    m_used = 0;
    m_buffer.clear();
    return *this;
}

// Text mode also needs a bound archive, since the direction always comes from it.
bool CDualArchive::IsStoring() const { return Archive().IsStoring(); }

plat::Archive& CDualArchive::Archive() const
{
    if (m_archive == nullptr) throw std::logic_error("CDualArchive used before Init");
    return *m_archive;
}

CDualArchive& CDualArchive::AppendText(std::string_view text)
{
    const std::size_t n = text.size();
    // The buffer grows by whichever is larger, kGrowStep or the text itself: with 10 bytes of 1
    // MiB used, a text of 1 MiB + 5 grows the buffer to 2 MiB + 5. The buffer is resized rather
    // than reserved, so m_used marks where the written text ends.
    if (m_buffer.size() - m_used < n) m_buffer.resize(m_buffer.size() + (n <= kGrowStep ? kGrowStep : n));
    std::copy(text.begin(), text.end(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_used));
    m_used += n;
    return *this;
}

void CDualArchive::AppendHex(uint32_t value, int width)
{
    char digits[16];
    // The width is a minimum with zero padding. Each caller passes a value that fits its width, so
    // the length is fixed; for example, 0xAB at width 2 gives "ab".
    std::snprintf(digits, sizeof digits, "%0*x", width, static_cast<unsigned>(value));
    AppendText(digits);
}

uint32_t CDualArchive::ParseHex(std::string_view digits)
{
    uint32_t value = 0;
    for (char c : digits) {
        uint32_t d = 0;
        if (c >= '0' && c <= '9') d = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') d = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') d = static_cast<uint32_t>(c - 'A' + 10);
        // Each digit shifts the value left by 4 bits, so more than 8 digits would push out the
        // high ones; callers take at most 8. For example, "1g" gives 0x10.
        value = value << 4 | d;
    }
    return value;
}

uint32_t CDualArchive::TakeHex(std::size_t width)
{
    uint32_t value = 0;
    // substr clamps to what is left, so a short tail is parsed as it is, but the position still
    // moves by the full width. For example, "12" read as a word gives 0x12 and leaves the position
    // at 4.
    if (m_readPos < m_input.size()) value = ParseHex(std::string_view(m_input).substr(m_readPos, width));
    m_readPos += width;
    return value;
}

CDualArchive& CDualArchive::WriteByte(uint8_t v)
{
    if (m_mode == kText) AppendHex(v, 2);
    else Archive().WriteByte(v);
    return *this;
}

CDualArchive& CDualArchive::WriteWord(uint16_t v)
{
    if (m_mode == kText) AppendHex(v, 4);
    else Archive().WriteWord(v);
    return *this;
}

CDualArchive& CDualArchive::WriteLong(int32_t v) { return WriteDword(static_cast<uint32_t>(v)); }

CDualArchive& CDualArchive::WriteDword(uint32_t v)
{
    if (m_mode == kText) AppendHex(v, 8);
    else Archive().WriteDword(v);
    return *this;
}

CDualArchive& CDualArchive::WriteFloat(float v)
{
    if (m_mode == kText) AppendHex(std::bit_cast<uint32_t>(v), 8);
    else Archive().WriteFloat(v);
    return *this;
}

CDualArchive& CDualArchive::WriteString(std::string_view v)
{
    if (m_mode == kText) {
        AppendHex(static_cast<uint32_t>(v.size()), 8);
        AppendText(v);
    } else {
        Archive().WriteString(v);
    }
    return *this;
}

CDualArchive& CDualArchive::ReadByte(uint8_t& v)
{
    if (m_mode != kText) {
        v = Archive().ReadByte();
        return *this;
    }
    // Unlike the other reads, a byte read on an exhausted text throws instead of yielding 0.
    if (m_readPos >= m_input.size()) throw std::invalid_argument("dual archive: no byte left in the text");
    v = static_cast<uint8_t>(TakeHex(2));
    return *this;
}

CDualArchive& CDualArchive::ReadWord(uint16_t& v)
{
    v = m_mode == kText ? static_cast<uint16_t>(TakeHex(4)) : Archive().ReadWord();
    return *this;
}

CDualArchive& CDualArchive::ReadLong(int32_t& v)
{
    uint32_t u = 0;
    ReadLong(u);
    // The 8 digits carry a bit pattern, so "fffffffe" gives -2.
    v = static_cast<int32_t>(u);
    return *this;
}

CDualArchive& CDualArchive::ReadLong(uint32_t& v)
{
    v = m_mode == kText ? TakeHex(8) : Archive().ReadDword();
    return *this;
}

CDualArchive& CDualArchive::ReadFloat(float& v)
{
    v = m_mode == kText ? std::bit_cast<float>(TakeHex(8)) : Archive().ReadFloat();
    return *this;
}

CDualArchive& CDualArchive::ReadString(std::string& v)
{
    if (m_mode != kText) {
        Archive().ReadString(v);
        return *this;
    }
    // substr takes at most what is left, so "00000010abc" yields "abc" and still moves the
    // position 16 past the digits.
    const std::size_t length = TakeHex(8);
    v.clear();
    if (m_readPos < m_input.size()) v = m_input.substr(m_readPos, length);
    m_readPos += length;
    return *this;
}

CDualArchive& CDualArchive::SerializeWordArray(std::vector<uint16_t>& words)
{
    // Binary mode uses the archive's own count form and clears the array before loading, whereas
    // text loading appends.
    if (m_mode != kText) {
        plat::Archive& ar = Archive();
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<uint32_t>(words.size()));
            for (uint16_t w : words) ar.WriteWord(w);
        } else {
            const uint32_t count = ar.ReadCount();
            words.clear();
            for (uint32_t i = 0; i < count; ++i) words.push_back(ar.ReadWord());
        }
        return *this;
    }
    if (IsStoring()) {
        WriteDword(static_cast<uint32_t>(words.size()));
        for (uint16_t w : words) WriteWord(w);
        return *this;
    }
    int32_t count = 0;
    // The count is read as signed, so an all-f count is -1 and the loop reads nothing.
    ReadLong(count);
    // A count from a damaged text cannot make us read past its end: every element takes 4 characters.
    for (int32_t i = 0; i < count && !AtEnd(); ++i) {
        uint16_t w = 0;
        ReadWord(w);
        words.push_back(w);
    }
    return *this;
}

void StoreTextBlock(plat::Archive& archive, const std::function<void(CDualArchive&)>& serialize)
{
    CDualArchive dual;
    dual.Init(archive, CDualArchive::kText);
    // The text reaches the archive only after the serializer returns, so a serializer that throws
    // leaves nothing written.
    serialize(dual);
    archive.WriteString(dual.GetText());
}

bool LoadTextBlock(plat::Archive& archive, const std::function<void(CDualArchive&)>& serialize)
{
    std::string text = archive.ReadString();
    // StoreTextBlock with a serializer that writes nothing produces exactly this empty string, so
    // such a block loads back as false.
    if (text.empty()) return false;
    CDualArchive dual;
    dual.Init(archive, CDualArchive::kText);
    dual.SetInputText(std::move(text));
    serialize(dual);
    return true;
}
