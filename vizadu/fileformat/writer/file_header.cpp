// Header writer of the accounting file.
#include "vizadu/fileformat/writer/file_header.h"

#include "platform/base/archive.h"
#include "vizadu/fileformat/writer/format_version.h"

namespace fileformat {

// For example, 24 gives 14, 22 gives 0 and 5 stays 5; a negative kind such as the default -1 wraps
// to 65535.
std::uint16_t HeaderPresentationKind(std::int32_t kind)
{
    if (kind == 24) return 14;
    if (kind >= 20) return 0;
    return static_cast<std::uint16_t>(kind);
}

void SerializeFusionRecord(plat::Archive& ar, const FusionFileRecord& record)
{
    ar.WriteByte(record.number);
    ar.WriteByte(record.secondByte);
    // The parent path and the merge data are written at their full stored sizes, with no length
    // prefix.
    ar.Write(record.parentPath.data(), record.parentPath.size());
    ar.WriteByte(record.merged);
    // The constant marker is written whatever the record holds.
    ar.WriteDword(kMergeMarker);
    ar.Write(record.data.data(), record.data.size());
}

void TextListSerialize(plat::Archive& ar, const std::vector<std::pair<std::uint16_t, std::string>>& texts)
{
    // A WORD count comes first, then one id and string per text.
    ar.WriteWord(static_cast<std::uint16_t>(texts.size()));
    for (const auto& [id, text] : texts) {
        ar.WriteWord(id);
        ar.WriteString(text);
    }
}

void WriteFileHeader(plat::Archive& ar, std::uint16_t version, bool needsEntryRecord24,
                     const FileHeaderData& data, bool anonymise)
{
    // The major, minor and generation words all come from the version and the record-24 choice.
    const HeaderRevision rev = SetHeaderRevision(version, needsEntryRecord24);
    ar.WriteWord(rev.major);
    ar.WriteWord(rev.minor);
    ar.WriteWord(0);
    ar.WriteWord(0);
    ar.WriteWord(rev.generation);
    ar.WriteWord(data.municipal ? 1 : 2);
    // Files below version 90 have no merge record, so the layout word follows the mode word
    // directly.
    if (version >= 90)
        SerializeFusionRecord(ar, data.merge);
    ar.WriteWord(kHeaderLayout);
    ar.WriteWord(HeaderPresentationKind(data.presentationKind));
    ar.WriteString(data.compteExtrait);
    ar.WriteString(data.extraitCle);
    // An anonymised copy writes an empty model-text list instead of the texts.
    ar.WriteStringList(anonymise ? std::vector<std::string>{} : data.modelTexts);
    ar.WriteWord(data.presentationFlags);
    ar.WriteWord(data.balanceFlags);
    // Field 15 is always an empty string.
    ar.WriteString("");
    ar.WriteWord(data.lastJournal);
    ar.WriteStringList(data.journalLines);
    TextListSerialize(ar, data.texts);
}

}  // namespace fileformat
