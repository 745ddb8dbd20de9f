// The save statistics of a document.
#include "vizadu/fileformat/blocks/doc_file_statistics.h"

#include "libquessa/file_history.h"
#include "platform/rc/module.h"
#include "vizadu/engine/records/guid_value.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/writer/file_statistics.h"
#include "vizadu/fileformat/writer/format_version.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/language_blocks.h"

namespace fileformat {
namespace {

constexpr int kHistoryFormat = 1;
constexpr std::uint32_t kOptionTVAComptes = 0x20;

// Copies each three-string element into the map in list order; an empty list gives an empty map.
StoreHistoryMap MapOf(const std::vector<std::array<std::string, 3>>& elements)
{
    StoreHistoryMap map;
    for (const auto& e : elements) map.push_back({e[0], e[1], e[2]});
    return map;
}

// True as soon as any kind holds at least one record; null kinds are skipped.
bool HasFavourites(CVedrinDoc& doc)
{
    for (const auto& kind : doc.Params().Kinds())
        if (kind && kind->GetCount() > 0) return true;
    return false;
}

void SetStatisticsFeatures(CPocInfo& info, CVedrinDoc& doc, const UsageRecord& usage)
{
    const std::uint32_t options = doc.Options().options;
    info.SetFeature(CPocInfo::kBudget, usage.budget1Accounts);
    info.SetFeature(CPocInfo::kFavorites, HasFavourites(doc));
    // VAT counts as used when either the account VAT option bit or the VAT codes option is set.
    info.SetFeature(CPocInfo::kVat, (options & (kOptionTVAComptes | OptionsFichier::kTVACodes)) != 0);
    info.SetFeature(CPocInfo::kCurrencies, usage.currencyEntries > 0);
    info.SetFeature(CPocInfo::kAnalyt, doc.Listes().centres.GetCount() > 0);
    info.SetFeature(CPocInfo::kQuantity, usage.quantityEntries > 0);
    info.SetFeature(CPocInfo::kPeriod, usage.periodEntries > 0);
    info.SetFeature(CPocInfo::kPreentered, usage.preEnteredEntries > 0);
}

}  // namespace

std::string BuildFileStatistics(CVedrinDoc& doc, std::uint16_t version)
{
    DocBlocTextes& textes = doc.Blocs().textes;
    // The history id is created once and kept in the document's texts, so every later save reports
    // the same file id.
    if (textes.historiqueId.empty()) {
        GuidValue value;
        NewGuidValue(textes.historiqueId, value);
    }
    // Without the engine object the usage stays default-built and the journal counts below are not
    // filled.
    const UsageRecord usage = doc.GetVizadu() != nullptr ? ScanUsage(doc.GetVizadu(), {}) : UsageRecord{};
    std::vector<int> journals;
    // Only the journal numbers are kept, in journal order, to count each journal's entries.
    for (int i = 0; i < doc.Journaux().GetJournalCount(); ++i) {
        std::string name;
        std::int16_t number = 0;
        doc.Journaux().GetJournalAt(i, name, number);
        journals.push_back(number);
    }

    CPocInfo info;
    info.fileId = StripGuidPunctuation(textes.historiqueId);
    info.softwareText = rc::LoadString(IDS_APP_TITLE);
    info.programVersion = vizui::GetVersionString();
    if (doc.GetVizadu() != nullptr) info.journalCounts = CountJournalEntries(doc.GetVizadu(), journals);
    info.openingEntries = usage.openingEntries;
    info.transitionalEntries = usage.reopeningEntries;
    info.programs = MapOf(doc.Blocs().historique.programmes);
    info.sources = MapOf(doc.Blocs().historique.sources);
    SetStatisticsFeatures(info, doc, usage);

    FileHistory history(kHistoryFormat);
    history.SetFileName(StripPathExtension(doc.GetPathName()));
    // Under IsNMC no file version label goes into the history.
    if (!vizadu::IsNMC()) history.SetFileVersion(GetVersionLabel(version));
    info.FillHistory(history);
    // The text comes from the history only after the info has filled it.
    return StatisticsText(history);
}

}  // namespace fileformat
