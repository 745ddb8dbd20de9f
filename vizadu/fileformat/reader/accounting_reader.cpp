// The accounting file reader.
#include "vizadu/fileformat/reader/accounting_reader.h"

#include "libquessa/trace_file.h"
#include "platform/base/archive.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/writer/accounting_writer.h"
#include "vizadu/fileformat/writer/format_version.h"

namespace fileformat {

namespace {

// Major times 100 plus minor: revision 5.04 gives 504 and is still old, 5.05 gives 505 and is read
// with the current header.
constexpr int kLastOldMunicipalRevision = 504;
// Files of this generation or later carry the merge record right after the municipal word.
constexpr std::uint16_t kMergeRecordFromGeneration = 16;
// The downward search in VersionOfGeneration stops here; being above 0, the unsigned counter
// cannot wrap.
constexpr std::uint16_t kLowestVersion = 70;
constexpr std::uint16_t kPresentationKindQmHidden = 1;

// The refusal is stored before the throw so that the caller finds it in the result after catching
// the exception.
[[noreturn]] void Refuse(ReadResult& result, int cause)
{
    result.refusal = 1;
    throw plat::ArchiveException(cause);
}

// A file of a newer program is never read as a version this program knows.
[[noreturn]] void RefuseNewer(const ReadInput& input, ReadResult& result)
{
    // Both roads raise the newer-file cause; a settings-only read asks for a fallback instead of
    // reporting the file as newer.
    if (input.settingsOnly)
        result.fallbackRequest = true;
    else
        result.newer = true;
    Refuse(result, plat::ArchiveException::kNewerFile);
}

// Books that came out empty or shorter than announced while bytes followed them: the reader lost its
// place somewhere before the books, and those bytes are the books it could not place.
bool BooksMisplaced(const EngineReadCounts& counts, const std::vector<std::uint8_t>& tail)
{
    // With no bytes after the books nothing can have been misplaced. Example: 5 entries announced,
    // 3 read and bytes following gives true.
    if (tail.empty()) return false;
    const bool empty = counts.accountsAnnounced == 0 && counts.entriesAnnounced == 0;
    const bool cut = counts.accountsRead < counts.accountsAnnounced || counts.entriesRead < counts.entriesAnnounced;
    return empty || cut;
}

// The record has a fixed length, read field by field; the two arrays are read at their full size.
void ReadFusionRecord(plat::Archive& ar, FusionFileRecord& record)
{
    record.number = ar.ReadByte();
    record.secondByte = ar.ReadByte();
    ar.Read(record.parentPath.data(), record.parentPath.size());
    record.merged = ar.ReadByte();
    // The marker is read before the record is cleared, so the archive stands past the whole record
    // either way.
    const std::uint32_t marker = ar.ReadDword();
    ar.Read(record.data.data(), record.data.size());
    // A record without its marker was never written by a merge: it means no merge at all.
    if (marker != kMergeMarker) record.Clear();
}

}  // namespace

std::vector<std::pair<std::uint16_t, std::string>> ReadTextList(plat::Archive& ar)
{
    std::vector<std::pair<std::uint16_t, std::string>> texts;
    const std::uint16_t n = ar.ReadWord();
    for (std::uint16_t i = 0; i < n; ++i) {
        const std::uint16_t id = ar.ReadWord();
        texts.emplace_back(id, ar.ReadString());
    }
    return texts;
}

void ReadKeptTail(plat::Archive& ar, std::vector<std::uint8_t>& tail)
{
    tail.clear();
    // The tail grows in steps of kKeptTailStep and shrinks back to what was delivered; a short
    // step marks the end. Example: 10000 bytes left give one full step of 8192, then 1808.
    for (;;) {
        const std::size_t at = tail.size();
        tail.resize(at + kKeptTailStep);
        const std::size_t got = ar.ReadSome(tail.data() + at, kKeptTailStep);
        if (got < kKeptTailStep) {
            tail.resize(at + got);
            return;
        }
    }
}

std::uint16_t VersionOfGeneration(std::uint16_t generation)
{
    // Versions without a release of their own map to the newest generation, so the search runs down
    // from the newest version and stops at the first version below the run that writes the generation.
    auto writes = [generation](std::uint16_t v) {
        return FormatGeneration(v, false) == generation || FormatGeneration(v, true) == generation;
    };
    // found is lowered while versions keep writing the generation: if 96 to 100 write it, the walk
    // stops at 95 and returns 96; 0 when none does.
    std::uint16_t found = 0;
    for (std::uint16_t v = kVersionNewest; v >= kLowestVersion; --v) {
        if (writes(v))
            found = v;
        else if (found != 0)
            break;
    }
    return found;
}

void ReadFileHeader(plat::Archive& ar, const ReadInput& input, ReadResult& result)
{
    ReadState& s = result.state;
    // The bypass reads a municipal program's file as if outside the municipal mode.
    s.municipal = input.municipal && !input.oldFormatBypass;
    s.major = ar.ReadWord();
    s.minor = ar.ReadWord();
    if (s.municipal && s.major * 100 + s.minor <= kLastOldMunicipalRevision) {
        if (!input.oldArchive) Refuse(result, plat::ArchiveException::kBadHeader);
        // The old reader reads the rest of the file; ReadFromArchive takes a non-zero state
        // version afterwards as the sign that it did.
        input.oldArchive(ar, s);
        return;
    }
    const std::uint16_t w3 = ar.ReadWord();
    const std::uint16_t w4 = ar.ReadWord();
    TraceMessage(" SerializeSpec %d", 10);
    // Word 4 may be 0 or 1 in the municipal mode and must be 0 elsewhere; word 3 must always be 0.
    const bool w4Bad = s.municipal ? w4 > 1 : w4 != 0;
    if (w3 != 0 || w4Bad || s.major < 1 || s.major > 8 || s.minor > 20)
        Refuse(result, plat::ArchiveException::kBadHeader);

    // The generation word exists from revision 2.1 on and for every major above 2: 2.0 and 1.5
    // have none, 3.0 has one; without it the generation stays 0.
    if ((s.major > 1 && s.minor != 0) || s.major > 2) {
        s.generation = ar.ReadWord();
        result.header.municipal = ar.ReadWord() == 1;
        // The merge record is read before the newer-file check.
        if (s.generation >= kMergeRecordFromGeneration) ReadFusionRecord(ar, result.header.merge);
        if (s.generation > kNewestGeneration) RefuseNewer(input, result);
    }

    TraceMessage(" SerializeSpec %d", 20);
    FileHeaderData& h = result.header;
    // The layout word decides which optional fields follow: layout 5 has an extra string list that
    // is dropped, layout 7 and above two flag words and a dropped string.
    const std::uint16_t layout = ar.ReadWord();
    h.presentationKind = ar.ReadWord();
    if (input.qmMode && h.presentationKind == kPresentationKindQmHidden) h.presentationKind = 0;
    h.compteExtrait = ar.ReadString();
    h.extraitCle = ar.ReadString();
    h.modelTexts = ar.ReadStringList();
    if (layout == 5) ar.ReadStringList();
    if (layout >= 7) {
        h.presentationFlags = ar.ReadWord();
        h.balanceFlags = ar.ReadWord();
        ar.ReadString();
    }
    TraceMessage(" SerializeSpec %d", 21);
    // Older layouts end here, with a text list only for layout 4 or layouts above 6.
    if (layout < kHeaderLayout) {
        TraceMessage(" SerializeSpec %d", 23);
        if (layout == 4 || layout > 6) h.texts = ReadTextList(ar);
        return;
    }
    h.lastJournal = ar.ReadWord();
    h.journalLines = ar.ReadStringList();
    TraceMessage(" SerializeSpec %d", 22);
    TraceMessage(" SerializeSpec %d", 23);
    h.texts = ReadTextList(ar);
}

void ReadFromArchive(plat::Archive& ar, const ReadInput& input, ReadResult& result)
{
    // Counts and refusal are reset so that a reused result keeps nothing of an earlier read.
    result.counts = EngineReadCounts{};
    result.refusal = 0;
    ReadFileHeader(ar, input, result);
    ReadState& s = result.state;
    if (s.version != 0) {  // the old-archive reader took the whole file
        result.endReached = true;
        return;
    }
    // The creator revision goes to the engine reader, which clears the reopening bit of entries
    // written by revisions up to 4.02.
    s.engine.creatorMajor = s.major;
    s.engine.creatorMinor = s.minor;
    TraceMessage(" SerializeSpec %d", 30);
    if (input.bodyBlocks) {
        for (int block : BodyBlockOrder()) {
            input.bodyBlocks(ar, block, s);
            // Block 1 carries the version, so a newer file is refused as soon as that block is
            // read.
            if (block == 1 && s.version > kVersionNewest) RefuseNewer(input, result);
        }
    } else {
        // A file without body blocks takes its version from the generation word.
        s.version = VersionOfGeneration(s.generation);
    }
    // A version of 0 means no known version writes the file.
    if (s.version == 0) Refuse(result, plat::ArchiveException::kBadHeader);
    if (input.settingsOnly) {
        TraceMessage(" SerializeSpec %d", 180);
        // A settings-only read stops before the books and leaves no refusal.
        result.refusal = 0;
        result.endReached = true;
        return;
    }
    s.engine.version = s.version;
    Vizadu* core = nullptr;
    try {
        const int r = vedrin_fichier_ouvre(ar, &core, s.engine, result.counts);
        // The result owns the core before a failure is raised, so the core is released through the
        // result.
        result.core = {core, vedrin_vizadu_detruit};
        if (r != 0) throw plat::ArchiveException(plat::ArchiveException::kGeneric, "no memory for the books");
    } catch (...) {
        // The check keeps the pointer from being handed over twice, which would destroy the core
        // the result still holds.
        if (!result.core) result.core = {core, vedrin_vizadu_detruit};
        throw;
    }
    TraceMessage(" SerializeSpec %d", 210);
    ReadKeptTail(ar, result.keptTail);
    // Bytes after books that came out short are the misplaced books, not a tail to keep, so they
    // are dropped and the file is refused as ending early.
    if (BooksMisplaced(result.counts, result.keptTail)) {
        result.keptTail.clear();
        Refuse(result, plat::ArchiveException::kEndOfFile);
    }
    result.refusal = 0;
    result.endReached = true;
}

}  // namespace fileformat
