// File statistics: the history record of a save and the statistics text.
#include "vizadu/fileformat/writer/file_statistics.h"

#include <algorithm>

#include "libquessa/file_history.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"

namespace fileformat {

namespace {

// Words indexed directly by the CPocInfo::Feature value, so their order must match the enum, from
// kBudget at 0 to kPreentered at 7.
const char* const kFeatureWords[] = {"budget", "favorites", "vat", "currencies",
                                     "analyt", "quantity",  "period", "preentered"};

constexpr std::uint32_t kOptionVatAccounts = 0x20;
// Bit of the file option flags that chooses the word "cp-r;" over "cp-c;" in the VAT words.
constexpr std::uint32_t kOptionPaymentBasis = 0x100;

}  // namespace

void AddStoreHistoryElement(StoreHistoryMap& map, const CStoreHistoryElement& element)
{
    // The key is the three texts run together: records that differ only in where one text ends and
    // the next begins share it, and the later one replaces the earlier.
    const std::string key = element.first + element.second + element.third;
    // Every earlier element with the same key is removed, not only the first, so the list never
    // holds two elements of one key.
    std::erase_if(map, [&](const CStoreHistoryElement& e) { return e.first + e.second + e.third == key; });
    map.push_back(element);
}

std::map<int, int> CountJournalEntries(Vizadu* core, const std::vector<int>& journals)
{
    std::map<int, int> counts;
    // Listed journals are seeded with 0, so a journal without entries still gets a count. Because
    // operator[] inserts, a journal that is not listed also gets a count once one of its entries
    // is seen.
    for (int j : journals) counts[j] = 0;
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        // Entries with a negative journal number are not counted.
        if (e->journal >= 0) ++counts[e->journal];
        return true;
    });
    return counts;
}

std::string BuildVatWords(const VatWordsInput& in)
{
    std::string words;
    // Without the VAT-code flag no method word is written. With it, the net-rate method off gives
    // "std;". With the method on, a nonzero setting gives "tf;" and a zero setting gives "tdfn;".
    if (in.fileOptions & OptionsFichier::kTVACodes) {
        if (!(in.fileOptions & OptionsFichier::kMethodeTauxNet))
            words += "std;";
        else
            words += in.netTaxRateSetting != 0 ? "tf;" : "tdfn;";
    }
    // A period kind outside 0 to 2 adds no word. Trace: VAT codes without net rate, quarterly,
    // payment-basis bit clear, new statements, counter 0 gives "std;4;cp-c;eTVA;0".
    switch (in.declarationPeriodKind) {
    case 0: words += "12;"; break;
    case 1: words += "4;"; break;
    case 2: words += "2;"; break;
    default: break;
    }
    words += (in.fileOptions & kOptionPaymentBasis) ? "cp-r;" : "cp-c;";
    words += in.newVatStatements ? "eTVA;" : "noeTVA;";
    // The counter always ends the text, so it has no trailing separator.
    words += std::to_string(in.eVatDeclarationCounter);
    return words;
}

void CPocInfo::SetFeature(Feature f, bool condition)
{
    // A false condition never removes a feature set earlier; features_ only grows.
    if (condition) features_.insert(f);
}

std::string CPocInfo::GetFeaturesText() const
{
    std::string text;
    // The set iterates in enum order whatever the call order, so SetFeature(kVat) and then
    // SetFeature(kBudget) still give "budget;vat".
    for (Feature f : features_) {
        if (!text.empty()) text += ';';
        text += kFeatureWords[f];
    }
    return text;
}

std::string CPocInfo::GetJournalSizesText() const
{
    std::string text;
    // The map is ordered by journal number, and only the counts are written, so a position stands
    // for a journal. For example, {0:3, 2:0} gives "3;0".
    for (const auto& [journal, count] : journalCounts) {
        if (!text.empty()) text += ';';
        text += std::to_string(count);
    }
    return text;
}

bool CPocInfo::WriteHistory(FileHistory& history) const
{
    FillHistory(history);
    // FillHistory must run first so the saved history holds this save's values.
    return history.Save();
}

void CPocInfo::FillHistory(FileHistory& history) const
{
    history.SetFileId(fileId);
    // substr keeps the whole text when it is shorter than three characters.
    history.SetSoftware(softwareText.substr(0, 3));
    history.SetAboutInt("JournalCount", static_cast<int>(journalCounts.size()));
    history.SetAbout("JournalSizes", GetJournalSizesText());
    history.SetAbout("Features", GetFeaturesText());
    history.SetAboutInt("OpeningEntryCount", openingEntries);
    history.SetAboutInt("TransitionalEntryCount", transitionalEntries);
    history.SetAbout("Vat", vatWords);
    history.AddTemplate(templateName, templateId, templateVersion);
    for (const CStoreHistoryElement& p : programs) history.AddSoftware(p.first, p.second, p.third);
    // Only the source ids lose their GUID punctuation; program elements are written as they are.
    for (const CStoreHistoryElement& s : sources)
        history.AddFileSource(s.first, StripGuidPunctuation(s.second), s.third);
}

std::string StripGuidPunctuation(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != '-' && c != '{' && c != '}') out += c;
    return out;
}

std::string StripPathExtension(const std::string& path)
{
    // Both separators count, so "C:\m\Plan.v2.vdm" gives the name "Plan.v2.vdm".
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // Only the last extension goes ("Plan.v2"). A dot at position 0 is kept, so ".profile" stays
    // whole.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// The tag and the XML are joined with no separator.
std::string StatisticsText(const FileHistory& history) { return kStatisticsTag + history.ToXmlString(); }

}  // namespace fileformat
