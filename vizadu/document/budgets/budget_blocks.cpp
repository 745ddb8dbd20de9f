/*
 * Stores the books' budgets in two forms. The cost-centre budgets of each period go to a binary
 * archive keyed by centre id, and come back from a hexadecimal text block. Each account's budget
 * calculation settings go to and from tab-separated text lines. On the way out, centre codes are
 * turned into ids against the document's centre list. On the way in, parsing needs no document and
 * yields id-keyed tables; placing then maps those ids back to codes through the centre list, so a
 * centre the list does not hold is dropped.
 */
#include "vizadu/document/budgets/budget_blocks.h"

#include <cstdlib>

#include "platform/base/archive.h"
#include "vizadu/document/budgets/budget_store.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/fileformat/archive/dual_archive.h"
#include "vizadu/text/split_list.h"

namespace budgets {
namespace {

// An entry whose two amounts are both zero is never written, so a map read back lacks it.
bool Stored(const vizui::CBudget& value) { return value.amounts[0] != 0 || value.amounts[1] != 0; }

void WriteAmount(CDualArchive& ar, Montant amount)
{
    // The low 32 bits go first as an unsigned dword, then the high 32 bits as a signed long; for
    // example, -1 gives 0xFFFFFFFF then -1.
    ar.WriteDword(static_cast<std::uint32_t>(amount));
    ar.WriteLong(static_cast<std::int32_t>(amount >> 32));
}

void WriteBudgetMap(CDualArchive& ar, const BudgetsComptes& map)
{
    // The count written first must equal the entries that follow, so both loops filter with the
    // same test.
    std::int32_t count = 0;
    for (const auto& [key, value] : map) count += Stored(value) ? 1 : 0;
    ar.WriteLong(count);
    for (const auto& [key, value] : map) {
        if (!Stored(value)) continue;
        ar.WriteString(key);
        WriteAmount(ar, value.amounts[0]);
        WriteAmount(ar, value.amounts[1]);
    }
}

// Reads the hexadecimal values of a text block, refusing a text that ends inside a value.
class HexReader {
public:
    explicit HexReader(const std::string& text) : text_(text) {}
    // Consumes exactly width characters and reads them as hexadecimal digits.
    std::uint32_t Take(std::size_t width)
    {
        const std::string_view digits = Bytes(width);
        return CDualArchive::ParseHex(digits);
    }
    std::int32_t Long() { return static_cast<std::int32_t>(Take(8)); }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Take(4)); }
    // A string is an 8-digit hexadecimal length followed by that many raw characters.
    std::string String() { return std::string(Bytes(Take(8))); }
    Montant Amount()
    {
        // The low half comes first, mirroring WriteAmount, and the two halves are then joined back
        // into 64 bits.
        const std::uint32_t low = Take(8);
        const std::uint32_t high = Take(8);
        return static_cast<Montant>((static_cast<std::uint64_t>(high) << 32) | low);
    }

private:
    std::string_view Bytes(std::size_t count)
    {
        // pos_ never passes the text's end, so the subtraction cannot wrap; a short text throws
        // instead of reading past it.
        if (count > text_.size() - pos_)
            throw plat::ArchiveException(plat::ArchiveException::kGeneric, "centre period budgets end early");
        const std::string_view bytes = std::string_view(text_).substr(pos_, count);
        pos_ += count;
        return bytes;
    }
    // Only a reference is kept, so the reader must not outlive the text it was given.
    const std::string& text_;
    std::size_t pos_ = 0;
};

// A count read from the file: a negative one counts nothing.
std::int32_t Count(std::int32_t n) { return n > 0 ? n : 0; }

}  // namespace

void WriteBudgetsCentresPeriodes(CVedrinDoc& doc, CDualArchive& ar)
{
    const int count = PeriodCount(doc);
    ar.WriteLong(count);
    const auto& store = doc.ChartState().budgets.periodes;
    for (int i = 0; i < count; ++i) {
        // Keying by id writes the centres in ascending id order; a code the centre list cannot
        // resolve, with an id of 0 or less, is left out.
        std::map<std::uint16_t, const BudgetsComptes*> table;
        for (const auto& [code, map] : store[static_cast<std::size_t>(i)].centres) {
            const std::int16_t id = doc.Listes().centres.FindIdByName(code.c_str());
            if (id > 0) table.emplace(static_cast<std::uint16_t>(id), &map);
        }
        ar.WriteLong(static_cast<std::int32_t>(table.size()));
        for (const auto& [id, map] : table) {
            ar.WriteWord(id);
            WriteBudgetMap(ar, *map);
        }
    }
}

CentresPeriodesLus ParseBudgetsCentresPeriodes(const std::string& text)
{
    CentresPeriodesLus read;
    // An empty text yields no tables, and placing them then empties every period.
    if (text.empty()) return read;
    HexReader in(text);
    const std::int32_t records = Count(in.Long());
    for (std::int32_t i = 0; i < records; ++i) {
        std::map<std::uint16_t, BudgetsComptes> table;
        const std::int32_t centres = Count(in.Long());
        for (std::int32_t c = 0; c < centres; ++c) {
            // A centre id seen twice shares one map, and its later keys overwrite earlier ones.
            BudgetsComptes& map = table[in.Word()];
            const std::int32_t values = Count(in.Long());
            for (std::int32_t k = 0; k < values; ++k) {
                vizui::CBudget value;
                const std::string key = in.String();
                value.amounts[0] = in.Amount();
                value.amounts[1] = in.Amount();
                map[key] = value;
            }
        }
        // Only the tables the document holds are kept; the file never writes more.
        if (i < DocBudgets::kPeriodes) read.push_back(std::move(table));
    }
    return read;
}

void PlaceBudgetsCentresPeriodes(CVedrinDoc& doc, const CentresPeriodesLus& read)
{
    auto& store = doc.ChartState().budgets.periodes;
    // Every period is cleared first, including those the read data does not reach, and an id that
    // does not resolve to a cost centre is dropped.
    for (std::size_t i = 0; i < store.size(); ++i) {
        store[i].centres.clear();
        if (i >= read.size()) continue;
        for (const auto& [id, map] : read[i]) {
            const auto* centre = dynamic_cast<const CCentreCharge*>(doc.Listes().centres.GetById(id));
            if (centre != nullptr) store[i].centres[centre->GetCode()] = map;
        }
    }
}

std::string FormatBudgetCalcSettings(CVedrinDoc& doc)
{
    std::string text;
    // Without books, the settings text stays empty.
    if (doc.GetVizadu() == nullptr) return text;
    std::vector<Compte*> accounts;
    vedrin_comptes_vecteur(&accounts, doc.GetVizadu(), nullptr, true, true, false, false, false);
    for (const Compte* a : accounts) {
        // Only detail accounts with a non-zero mode get a line; for example, account 4000 with
        // mode 2 and centre 3 gives "4000\t2\t3".
        if (!a->IsDetail() || a->budgetMode == 0) continue;
        if (!text.empty()) text += '\n';
        text += std::string(a->number) + '\t' + std::to_string(static_cast<std::int32_t>(a->budgetMode)) + '\t' +
                std::to_string(a->budgetCentre);
    }
    return text;
}

void ParseBudgetCalcSettings(CVedrinDoc& doc, const std::string& text)
{
    if (doc.GetVizadu() == nullptr || text.empty()) return;
    std::vector<std::string> lines;
    // Lines with fewer than two fields, and lines for accounts that cannot be found, are skipped.
    vizui::SplitFields(text, lines, "\n", false);
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        vizui::SplitFields(line, fields, "\t", false);
        if (fields.size() < 2) continue;
        Compte* account = CompteMapGet(doc.GetVizadu(), fields[0].c_str());
        if (account == nullptr) continue;
        // A field that is not a number reads as 0.
        account->budgetMode = static_cast<std::uint32_t>(std::strtol(fields[1].c_str(), nullptr, 10));
        // A line without a third field leaves the account with centre 0.
        account->budgetCentre =
            fields.size() >= 3 ? static_cast<std::uint16_t>(std::strtol(fields[2].c_str(), nullptr, 10)) : 0;
        // A centre id that is missing from the centre list turns the account's budget calculation
        // off altogether.
        if (account->budgetCentre != 0 && doc.Listes().centres.GetById(account->budgetCentre) == nullptr) {
            account->budgetMode = 0;
            account->budgetCentre = 0;
        }
    }
}

}  // namespace budgets
