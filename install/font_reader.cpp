// The font name reader.
#include "install/font_reader.h"

#include <fstream>
#include <vector>

#include "install/text_utils.h"
#include "platform/base/text.h"

namespace inst {

namespace {

class BigEndianFile {
public:
    explicit BigEndianFile(const std::string& path) : in_(DiskPath(path), std::ios::binary) {}
    bool Good() const { return static_cast<bool>(in_); }
    void Seek(std::uint64_t offset) { in_.seekg(static_cast<std::streamoff>(offset)); }
    // Assembles bytes most significant first, so bytes 00 0C give 12; a read past the end sets the
    // stream's fail state, which the loops below check through Good().
    std::uint32_t Read(int bytes)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | static_cast<std::uint8_t>(in_.get());
        return value;
    }
    std::string ReadBytes(std::size_t count)
    {
        std::string bytes(count, '\0');
        in_.read(bytes.data(), static_cast<std::streamsize>(count));
        // A short read shrinks the result to the bytes actually read.
        bytes.resize(static_cast<std::size_t>(in_.gcount()));
        return bytes;
    }

private:
    std::ifstream in_;
};

}  // namespace

std::optional<std::string> FindFontName(const std::string& path, int platform, int nameId)
{
    BigEndianFile file(path);
    if (!file.Good())
        return std::nullopt;
    // numTables sits at offset 4; the table directory starts after the 12-byte offset table.
    file.Seek(4);
    const std::uint32_t tables = file.Read(2);
    file.Seek(12);
    std::uint32_t nameOffset = 0;
    for (std::uint32_t i = 0; i < tables && file.Good(); ++i) {
        const std::string tag = file.ReadBytes(4);
        file.Read(4);
        const std::uint32_t offset = file.Read(4);
        file.Read(4);
        // Only the first "name" entry counts, and an offset of 0 doubles as not found.
        if (tag == "name" && nameOffset == 0)
            nameOffset = offset;
    }
    if (nameOffset == 0 || !file.Good())
        return std::nullopt;
    file.Seek(nameOffset);
    // Skips the format; count and stringOffset follow.
    file.Read(2);
    const std::uint32_t count = file.Read(2);
    const std::uint32_t storage = file.Read(2);
    struct Record { std::uint32_t platform, nameId, length, offset; };
    std::vector<Record> records;
    for (std::uint32_t i = 0; i < count && file.Good(); ++i) {
        Record record{};
        record.platform = file.Read(2);
        // Skips encoding and language, 2 bytes each.
        file.Read(4);
        record.nameId = file.Read(2);
        record.length = file.Read(2);
        record.offset = file.Read(2);
        records.push_back(record);
    }
    if (!file.Good())
        return std::nullopt;
    // The search starts with the table's second record.
    for (std::size_t i = 1; i < records.size(); ++i) {
        const Record& record = records[i];
        if (record.platform != static_cast<std::uint32_t>(platform) || record.nameId != static_cast<std::uint32_t>(nameId))
            continue;
        // A string's offset is relative to the name table plus stringOffset; the sum is done in 64
        // bits so large offsets cannot wrap.
        file.Seek(std::uint64_t{nameOffset} + storage + record.offset);
        // At most 998 bytes are read, however long the record says the string is.
        const std::string bytes = file.ReadBytes(std::min<std::uint32_t>(record.length, 998));
        if (platform != 3)
            return bytes;
        std::u16string wide;
        // Pairs big-endian bytes into UTF-16 units, dropping an odd last byte: 00 41 00 42 00
        // gives "AB".
        for (std::size_t b = 0; b + 1 < bytes.size(); b += 2)
            wide += static_cast<char16_t>((static_cast<std::uint8_t>(bytes[b]) << 8) | static_cast<std::uint8_t>(bytes[b + 1]));
        return plat::WideToAnsi(wide);
    }
    return std::nullopt;
}

}  // namespace inst
