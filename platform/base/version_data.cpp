// Version records and the reader of a program file's section table.
#include "platform/base/version_data.h"

#include <elf.h>

#include <cstring>
#include <fstream>

namespace plat {
namespace {

void PutVersionU16(std::string& out, std::uint16_t v)
{
    // Low byte first, the record's little-endian order.
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void PutVersionText(std::string& out, const std::string& text)
{
    // A text over 65535 bytes is cut to that length, so it decodes shortened.
    const auto size = static_cast<std::uint16_t>(std::min<std::size_t>(text.size(), 0xFFFF));
    PutVersionU16(out, size);
    out.append(text, 0, size);
}

// Reads the record front to back; every read checks that the bytes are there.
class VersionRecordReader {
public:
    explicit VersionRecordReader(std::string_view bytes) : bytes_(bytes) {}
    bool U16(std::uint16_t& v)
    {
        // Comparing the remaining count instead of adding to pos_ cannot wrap, as pos_ never
        // passes the size.
        if (bytes_.size() - pos_ < 2)
            return false;
        v = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes_[pos_]) |
                                       static_cast<unsigned char>(bytes_[pos_ + 1]) << 8);
        pos_ += 2;
        return true;
    }
    bool U32(std::uint32_t& v)
    {
        std::uint16_t low = 0, high = 0;
        if (!U16(low) || !U16(high))
            return false;
        // The halves are joined low first: bytes BD 04 EF FE give 0x04BD and 0xFEEF, so
        // 0xFEEF04BD.
        v = low | static_cast<std::uint32_t>(high) << 16;
        return true;
    }
    bool Text(std::string& text)
    {
        std::uint16_t size = 0;
        // A length running past the end fails the read even though the length itself was consumed;
        // the caller then drops the whole record.
        if (!U16(size) || bytes_.size() - pos_ < size)
            return false;
        text.assign(bytes_.substr(pos_, size));
        pos_ += size;
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Sections larger than this are not a version record: a damaged header is not followed that far.
constexpr std::uint64_t kMaxVersionSectionBytes = 1 << 20;

bool ReadProgramBytesAt(std::ifstream& in, std::uint64_t offset, void* buffer, std::size_t size)
{
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(size));
    // A read reaching past the end of the file returns fewer bytes, which reports false.
    return static_cast<std::size_t>(in.gcount()) == size;
}

// The bytes of the named section of an ELF file; none when the file is no 64-bit little-endian ELF
// file or has no such section.
std::optional<std::string> ReadElfSection(const std::filesystem::path& program, const char* name)
{
    std::ifstream in(program, std::ios::binary);
    Elf64_Ehdr header{};
    if (!in || !ReadProgramBytesAt(in, 0, &header, sizeof header))
        return std::nullopt;
    // Besides the magic, class and byte order, the entry size must match Elf64_Shdr and the name
    // table index must lie within the section count; a file with e_shnum 0 is thus refused.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shstrndx >= header.e_shnum)
        return std::nullopt;
    auto sectionHeader = [&](unsigned index, Elf64_Shdr& section) {
        // The offset is computed in 64 bits: with e_shoff 0x1000, entry 3 lies at 0x1000 + 3 * 64
        // = 0x10C0.
        return ReadProgramBytesAt(in, header.e_shoff + std::uint64_t{index} * sizeof(Elf64_Shdr), &section, sizeof section);
    };
    auto sectionBytes = [&](const Elf64_Shdr& section) -> std::optional<std::string> {
        // NOBITS sections hold no file bytes; the size cap applies to the name table as well.
        if (section.sh_type == SHT_NOBITS || section.sh_size > kMaxVersionSectionBytes)
            return std::nullopt;
        std::string bytes(section.sh_size, '\0');
        if (!ReadProgramBytesAt(in, section.sh_offset, bytes.data(), bytes.size()))
            return std::nullopt;
        return bytes;
    };
    Elf64_Shdr namesHeader{};
    if (!sectionHeader(header.e_shstrndx, namesHeader))
        return std::nullopt;
    const std::optional<std::string> names = sectionBytes(namesHeader);
    if (!names)
        return std::nullopt;
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section{};
        if (!sectionHeader(i, section))
            return std::nullopt;
        // sh_name is checked against the table size first; strcmp then stops at the NUL ending the
        // name, or at the string's own terminator when the table lacks one. The first match wins.
        if (section.sh_name < names->size() && std::strcmp(names->c_str() + section.sh_name, name) == 0)
            return sectionBytes(section);
    }
    return std::nullopt;
}

}  // namespace

std::string EncodeVersionData(const VersionData& data)
{
    std::string out;
    // The signature goes out low half first, so the record begins BD 04 EF FE, which
    // DecodeVersionData reads back through U32.
    PutVersionU16(out, kVersionSignature & 0xFFFF);
    PutVersionU16(out, kVersionSignature >> 16);
    for (std::uint16_t part : data.fileVersion)
        PutVersionU16(out, part);
    for (std::uint16_t part : data.productVersion)
        PutVersionU16(out, part);
    PutVersionU16(out, static_cast<std::uint16_t>(data.texts.size()));
    // The map yields keys in sorted order, so equal data always encodes to equal bytes.
    for (const auto& [key, value] : data.texts) {
        PutVersionText(out, key);
        PutVersionText(out, value);
    }
    return out;
}

std::optional<VersionData> DecodeVersionData(std::string_view bytes)
{
    VersionRecordReader reader(bytes);
    std::uint32_t signature = 0;
    if (!reader.U32(signature) || signature != kVersionSignature)
        return std::nullopt;
    VersionData data;
    for (std::uint16_t& part : data.fileVersion) {
        if (!reader.U16(part))
            return std::nullopt;
    }
    for (std::uint16_t& part : data.productVersion) {
        if (!reader.U16(part))
            return std::nullopt;
    }
    std::uint16_t count = 0;
    if (!reader.U16(count))
        return std::nullopt;
    for (unsigned i = 0; i < count; ++i) {
        std::string key, value;
        if (!reader.Text(key) || !reader.Text(value))
            return std::nullopt;
        // A repeated key keeps the later value; bytes after the last text are ignored.
        data.texts[key] = value;
    }
    return data;
}

std::optional<VersionData> ReadVersionData(const std::filesystem::path& program)
{
    // An unreadable file and a missing section alike give none before any decoding.
    const std::optional<std::string> section = ReadElfSection(program, kVersionSectionName);
    if (!section)
        return std::nullopt;
    return DecodeVersionData(*section);
}

}  // namespace plat
