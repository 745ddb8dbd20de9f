// The accounting file writer and the save through a disk file.
#include "vizadu/fileformat/writer/accounting_writer.h"

#include <exception>

#include "libquessa/trace_file.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/resource.h"

namespace fileformat {

namespace {

constexpr int kLastBodyBlock = 49;
constexpr int kNoBlock = 44;         // the block numbers go from 43 straight to 45
constexpr int kLateTraceBlock = 34;  // traced from version 101 on; before, it follows block 33 directly

// True when an entry of any journal but the pre-entered one carries the word that entry record
// version 24 adds; only the generation of version 70 depends on it.
bool NeedsEntryRecord24(const Vizadu* core, bool municipal)
{
    if (municipal) return true;
    bool found = false;
    // Returning !found ends the walk at the first matching entry, so found stays true once set.
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        found = !e->IsPresaisie() && e->storedAfterComment[0] != 0;
        return !found;
    });
    return found;
}

}  // namespace

std::vector<int> BodyBlockOrder()
{
    // Yields 48 blocks: 1 to 49 with 44 skipped.
    std::vector<int> order;
    for (int block = 1; block <= kLastBodyBlock; ++block)
        if (block != kNoBlock) order.push_back(block);
    return order;
}

SaveResult WriteToArchive(plat::Archive& ar, Vizadu* core, VersionState& versions, const SaveInput& input)
{
    SaveResult result;
    TraceMessage("WriteToArchive:  m_saveasversionnumber =  %d", versions.saveAsVersionNumber);
    UsageRecord usage = ScanUsage(core, input.attachmentSets);
    // The version is fixed before anything is written, from the features and the usage scanned at
    // this point.
    result.version = ChooseWriteVersion(versions, NeedVersionNumber(input.features, usage));
    TraceMessage("WriteToArchive:  m_versionnumber =  %d", result.version);
    // The entry scan runs only when the chosen version is 70, the one generation it affects.
    const bool record24 = result.version == 70 && NeedsEntryRecord24(core, input.header.municipal);
    const std::uint16_t generation = FormatGeneration(result.version, record24);

    WriteFileHeader(ar, result.version, record24, input.header, input.anonymise);
    for (int block : BodyBlockOrder()) {
        // Block 34's writer is still called below 101; only its trace line is left out.
        if (block != kLateTraceBlock || result.version >= 101)
            TraceMessage(" SerializeSpec W %d", block);
        if (input.bodyBlocks)
            input.bodyBlocks(ar, block, result.version);
    }
    // Traces 50 and 51 bracket the engine block and the kept tail.
    TraceMessage(" SerializeSpec W %d", kLastBodyBlock + 1);
    vedrin_fichier_ecrit(ar, core, input.edited, generation, input.anonymise, result.version);
    // The tail is copied verbatim, so bytes this writer does not produce survive a load and save.
    if (!input.keptTail.empty())
        ar.Write(input.keptTail.data(), input.keptTail.size());
    TraceMessage(" SerializeSpec W %d", kLastBodyBlock + 2);

    // Scanned again after writing, so need and needBase describe the books as the save leaves
    // them.
    usage = ScanUsage(core, input.attachmentSets);
    result.need = NeedVersionNumber(input.features, usage);
    result.needBase = NeedVersionNumberBase(usage, input.features);
    return result;
}

int SaveToFile(const std::filesystem::path& path, const std::function<void(plat::Archive&)>& write,
               std::string* errorText)
{
    // Any std::exception from opening, the callback or either close is turned into IDS_SAVE_FAILED
    // with its text.
    try {
        plat::File file(path, plat::File::OpenMode::kCreate);
        plat::Archive ar(file, plat::Archive::Mode::kStore, plat::Archive::kBuffer1M);
        write(ar);
        // The archive is closed before the file so its 1 MB buffer reaches the file first.
        ar.Close();
        file.Close();
        return 0;
    } catch (const std::exception& e) {
        if (errorText != nullptr) *errorText = e.what();
        return IDS_SAVE_FAILED;
    }
}

}  // namespace fileformat
