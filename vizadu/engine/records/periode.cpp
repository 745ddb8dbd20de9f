/*
 * Builds, archives and edits the document's period sets held in a CIDObList. Standard sets come
 * from fixed tables or from the imputation periods, and SerializePeriodes writes only user sets,
 * reading each back through CPeriode::Serialize and inserting it with a sequence number. That
 * sequence number ties a user set to its entry in the separate account-list text made and parsed
 * by WritePeriodeAccountLists and ReadPeriodeAccountLists. Other helpers drop invalid user sets,
 * move boundaries by one year and edit the account lists of sets with an account choice.
 */
#include "vizadu/engine/records/periode.h"

#include "platform/base/archive.h"
#include "vizadu/engine/records/langue_texte.h"
#include "vizadu/res/resource.h"

#include <algorithm>
#include <cctype>
#include <memory>

// Archive form of one set, written for version v (municipal: the program's municipal mode):
//   1  WORD number of periods                                  always
//   2  14 x (DWORD boundary, period name of slot 0)            name when v > 72 and not municipal
//   3  DWORD cumulative figures, DWORD by imputation periods   v > 85 and not municipal
//   4  BYTE result total, BYTE charges-and-products totals     as 3
//   5  WORD account choice                                     as 3
//   6  4 BYTEs                                                 as 3
//   7  3 DWORDs, DWORD sequence number                         as 3
//   8  set name                                                always
//   9  WORD category flags (+0x8000: cumulative, when 3 is not written)
//   10 names of slots 1 to 4, period by period (14 x 4)        v > 94
// Reading takes the names of 2 when (v > 72 and revision 3.1) or (v > 85 and not municipal), and 3
// to 7 when v > 85 and not municipal.

namespace {

// Category flags given to every set the program builds, the imputation set included.
constexpr uint16_t kStandardCategories = 0x18;

struct StandardSet {
    int nameId;
    std::vector<const char*> bounds;  // day.month of the accounting year
    int firstPeriodNameId;
};

const StandardSet kStandardSets[] = {
    {IDS_MONTHLY, {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "1.10", "1.11", "1.12", "31.12"}, 44015},
    {IDS_QUARTERLY, {"1.1", "1.4", "1.7", "1.10", "31.12"}, 44004},
    {IDS_BIMONTHLY, {"1.1", "1.3", "1.5", "1.7", "1.9", "1.11", "31.12"}, 44009},
};

// release() runs only after a successful insertion; on the throw the unique_ptr still owns the set
// and deletes it.
void InsertOrThrow(std::unique_ptr<CPeriode> set, CIDObList& list)
{
    if (set->InsertInList(list, false) != CIDObject::kInserted)
        throw plat::ArchiveException(plat::ArchiveException::kGeneric, "period-set list full");
    set.release();
}

// Keeps empty items: "a\t\tb" gives "a", "", "b", and an empty text gives one empty item.
std::vector<std::string> SplitTabs(const std::string& text)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', start);
        items.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return items;
        start = tab + 1;
    }
}

std::string JoinTabs(const std::vector<std::string>& items)
{
    std::string text;
    // Inverse of SplitTabs; no items give an empty text.
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? "\t" : "") + items[i];
    return text;
}

// Rewrites the account list of every set with an account choice; change returns false to drop an item.
void EditPeriodeAccounts(CIDObList& list, const std::function<bool(std::string&)>& change)
{
    for (CIDObject* record : list) {
        auto* set = static_cast<CPeriode*>(record);
        // Sets without an account choice keep their list as it is.
        if (!set->accountChoice) continue;
        std::vector<std::string> kept;
        for (std::string& item : SplitTabs(set->accountList))
            if (change(item)) kept.push_back(item);
        set->accountList = JoinTabs(kept);
    }
}

}  // namespace

// The base is default-built, so the identifier is not copied; m_name belongs to the base and is
// assigned in the body. Both sets then share the same language pointer.
CPeriode::CPeriode(const CPeriode& other)
    : CIDObject(),
      bounds(other.bounds),
      count(other.count),
      categories(other.categories),
      standard(other.standard),
      cumulative(other.cumulative),
      byImputation(other.byImputation),
      fromImputation(other.fromImputation),
      resultTotal(other.resultTotal),
      chargesProduitsTotals(other.chargesProduitsTotals),
      bytes(other.bytes),
      values(other.values),
      sequence(other.sequence),
      accountChoice(other.accountChoice),
      accountList(other.accountList),
      m_langue(other.m_langue),
      m_noms(other.m_noms)
{
    m_name = other.m_name;
}

int CPeriode::InsertInList(CIDObList& list, bool testName)
{
    // Zero means no number: the set takes one above the highest in the list, e.g. sequences 2 and
    // 5 give 6; in an empty list it stays 0.
    if (sequence == 0) {
        int32_t highest = -1;
        for (const CIDObject* r : list) highest = std::max(highest, static_cast<const CPeriode*>(r)->sequence);
        sequence = highest + 1;
    }
    return DoInsertInList(list, testName);
}

const std::string& CPeriode::GetNomPeriodeLangue(int i, int slot) const
{
    static const std::string kEmpty;
    // Out-of-range period or slot reads empty, and the setter below ignores it.
    if (i < 0 || i >= kPeriodes || slot < 0 || slot >= kLangues) return kEmpty;
    return m_noms[static_cast<std::size_t>(i)][static_cast<std::size_t>(slot)];
}

void CPeriode::SetNomPeriodeLangue(int i, const std::string& text, int slot)
{
    if (i < 0 || i >= kPeriodes || slot < 0 || slot >= kLangues) return;
    m_noms[static_cast<std::size_t>(i)][static_cast<std::size_t>(slot)] = text;
}

void CPeriode::Serialize(plat::Archive& ar, int version, int revMajor, int revMinor, bool municipal)
{
    // options gates the block of cumulative, totals, account choice, bytes, values and sequence;
    // otherSlots gates the names of slots 1 to 4.
    const bool options = version > 85 && !municipal;
    const bool otherSlots = version > 94;
    if (ar.IsStoring()) {
        const bool names = version > 72 && !municipal;
        ar.WriteWord(count);
        // All 14 boundaries are written whatever count is.
        for (std::size_t i = 0; i < kPeriodes; ++i) {
            ar.WriteLong(bounds[i]);
            if (names) ar.WriteString(m_noms[i][0]);
        }
        if (options) {
            ar.WriteLong(cumulative);
            ar.WriteLong(byImputation);
            ar.WriteByte(resultTotal);
            ar.WriteByte(chargesProduitsTotals);
            ar.WriteWord(accountChoice);
            for (uint8_t b : bytes) ar.WriteByte(b);
            for (int32_t v : values) ar.WriteLong(v);
            ar.WriteLong(sequence);
        }
        ar.WriteString(m_name);
        // Without the options block, cumulative travels as kCumulFlag in the categories word.
        ar.WriteWord(static_cast<uint16_t>(!options && cumulative ? categories | kCumulFlag : categories));
        if (otherSlots)
            for (auto& names : m_noms)
                for (std::size_t slot = 1; slot < kLangues; ++slot) ar.WriteString(names[slot]);
        return;
    }
    // Revision 3.1 files from version 73 carry the slot 0 names even in municipal mode; otherwise
    // names follow the options rule.
    const bool names = (version > 72 && revMajor == 3 && revMinor == 1) || options;
    count = ar.ReadWord();
    for (std::size_t i = 0; i < kPeriodes; ++i) {
        bounds[i] = ar.ReadLong();
        if (names) ar.ReadString(m_noms[i][0]);
    }
    if (options) {
        cumulative = ar.ReadLong();
        byImputation = ar.ReadLong();
        resultTotal = ar.ReadByte();
        chargesProduitsTotals = ar.ReadByte();
        accountChoice = ar.ReadWord();
        for (uint8_t& b : bytes) b = ar.ReadByte();
        for (int32_t& v : values) v = ar.ReadLong();
        sequence = ar.ReadLong();
    }
    ar.ReadString(m_name);
    categories = ar.ReadWord();
    // The bit sets cumulative and is cleared so categories holds only category flags; without it
    // cumulative keeps the value read in the options block or its default.
    if (categories & kCumulFlag) {
        cumulative = 1;
        categories = static_cast<uint16_t>(categories & ~kCumulFlag);
    }
    // Slots 1 to 4 of all 14 periods: 56 strings.
    if (otherSlots)
        for (auto& names : m_noms)
            for (std::size_t slot = 1; slot < kLangues; ++slot) ar.ReadString(names[slot]);
}

void AddStandardPeriodeSets(CIDObList& list, const vizui::DateHeader& year,
                            const std::function<std::string(int)>& loadString, const int* langueCourante)
{
    for (const StandardSet& def : kStandardSets) {
        auto set = std::make_unique<CPeriode>(langueCourante);
        set->SetName(loadString(def.nameId));
        // The last boundary only closes the final period: 13 bounds give 12 monthly periods, 5
        // give 4 quarters.
        set->count = static_cast<uint16_t>(def.bounds.size() - 1);
        for (std::size_t i = 0; i < def.bounds.size(); ++i) {
            // Each day.month text is parsed within the given year, with its first day as
            // reference.
            vizui::DayNumber reference = year.firstDay;
            vizui::DayNumber day = 0;
            vizui::ParseDateInPeriod(&year, def.bounds[i], day, reference, &day);
            set->bounds[i] = day;
        }
        // Period names come from consecutive string ids starting at firstPeriodNameId and go into
        // the current language slot.
        for (int i = 0; i < set->count; ++i) set->SetNomPeriode(i, loadString(def.firstPeriodNameId + i));
        set->categories = kStandardCategories;
        set->standard = 1;
        set->InsertInList(list, false);
        set.release();
    }
}

CPeriode* AddImputationPeriodeSet(CIDObList& list, bool usesImputation,
                                  const std::vector<PeriodeImputation>& periods,
                                  const std::function<std::string(int)>& loadString, const int* langueCourante)
{
    // Each entry's start is a boundary and the last only closes the set, so 1 to 13 entries give 0
    // to 12 periods.
    if (!usesImputation || periods.empty() || periods.size() - 1 > CPeriode::kMaxUserPeriodes) return nullptr;
    // At most one set built from the imputation periods exists in the list.
    for (const CIDObject* r : list)
        if (static_cast<const CPeriode*>(r)->fromImputation) return nullptr;
    auto set = std::make_unique<CPeriode>(langueCourante);
    set->SetName(loadString(IDS_BY_POSTING_PERIODS));
    set->count = static_cast<uint16_t>(periods.size() - 1);
    for (std::size_t i = 0; i < periods.size(); ++i) {
        set->bounds[i] = periods[i].start;
        // The last entry gets no name; each name is the imputation period's text in its own
        // current slot, stored in the set's current slot.
        if (i < set->count) set->SetNomPeriode(static_cast<int>(i), periods[i].name.GetText());
    }
    set->categories = kStandardCategories;
    set->standard = 1;
    set->fromImputation = 1;
    set->byImputation = 1;
    // On failure the unique_ptr deletes the set and null is returned.
    if (set->InsertInList(list, false) != CIDObject::kInserted) return nullptr;
    return set.release();
}

void SerializePeriodes(plat::Archive& ar, CIDObList& list, int version, int revMajor, int revMinor, bool municipal,
                       const int* langueCourante)
{
    if (ar.IsStoring()) {
        uint16_t users = 0;
        // The count written must equal the number of sets the loop below serializes, standard sets
        // being skipped in both.
        for (const CIDObject* r : list) users += static_cast<const CPeriode*>(r)->standard ? 0 : 1;
        ar.WriteWord(users);
        for (CIDObject* r : list) {
            auto* set = static_cast<CPeriode*>(r);
            if (!set->standard) set->Serialize(ar, version, revMajor, revMinor, municipal);
        }
        return;
    }
    const uint16_t count = ar.ReadWord();
    for (uint16_t i = 0; i < count; ++i) {
        auto set = std::make_unique<CPeriode>(langueCourante);
        set->Serialize(ar, version, revMajor, revMinor, municipal);
        // A full list throws, which stops reading the remaining sets.
        InsertOrThrow(std::move(set), list);
    }
}

void ReadOldPeriodes(plat::Archive& ar, CIDObList& list, int version, const int* langueCourante)
{
    // Revision 0.0 with municipal true means neither slot 0 names nor the options block are read;
    // slots 1 to 4 still follow from version 95.
    SerializePeriodes(ar, list, version, 0, 0, true, langueCourante);
}

void WritePeriodeAccountLists(const CIDObList& list, std::string& text)
{
    text.clear();
    for (const CIDObject* r : list) {
        const auto* set = static_cast<const CPeriode*>(r);
        // The separator is added whenever text is not empty, before checking whether this set adds
        // an entry; e.g. sequence 3 with "100\t200" then a standard set gives "3\t100\t200\t\t".
        if (!text.empty()) text += "\t\t";
        if (!set->standard && !set->accountList.empty())
            text += std::to_string(set->sequence) + "\t" + set->accountList;
    }
}

void ReadPeriodeAccountLists(CIDObList& list, const std::string& text)
{
    std::size_t pos = 0;
    for (;;) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
        const std::size_t digits = pos;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
        // Stops when no digits are found or when at most one character follows them, so an entry
        // with an empty list is not applied.
        if (pos == digits || pos + 1 >= text.size()) return;
        // At most 9 digits are parsed so the number stays within int.
        const int sequence = std::stoi(text.substr(digits, std::min<std::size_t>(pos - digits, 9)));
        ++pos;  // the tab after the number
        // The list runs to the next double tab or to the end of the text.
        std::size_t end = text.find("\t\t", pos);
        if (end == std::string::npos) end = text.size();
        for (CIDObject* r : list) {
            auto* set = static_cast<CPeriode*>(r);
            // The first user set with that sequence takes the list; entries matching no set are
            // ignored.
            if (!set->standard && set->sequence == sequence) {
                set->accountList = text.substr(pos, end - pos);
                break;
            }
        }
        // Steps over the two-tab separator.
        pos = end == text.size() ? end : end + 2;
    }
}

void PurgePeriodes(CIDObList& list)
{
    // Sets are collected first and removed afterwards, so the list is not changed while it is
    // walked.
    std::vector<CPeriode*> invalid;
    for (CIDObject* r : list) {
        auto* set = static_cast<CPeriode*>(r);
        if (!set->standard && (set->count == 0 || set->count > CPeriode::kMaxUserPeriodes || set->GetName().empty()))
            invalid.push_back(set);
    }
    for (CPeriode* set : invalid) set->RemoveFromList(list);
}

void ShiftPeriodesOneYear(CIDObList& list)
{
    for (CIDObject* r : list)
        for (int32_t& bound : static_cast<CPeriode*>(r)->bounds) vizui::AddToDate(bound, 1, 0, 0);
}

void RemoveFromPeriodeAccounts(CIDObList& list, const std::string& compte)
{
    // E.g. removing "100" from "100\t200\t100" leaves "200".
    EditPeriodeAccounts(list, [&](std::string& item) { return item != compte; });
}

void RenameInPeriodeAccounts(CIDObList& list, const std::string& oldCompte, const std::string& newCompte)
{
    EditPeriodeAccounts(list, [&](std::string& item) {
        // Every matching item is renamed and the order is kept.
        if (item == oldCompte) item = newCompte;
        return true;
    });
}
