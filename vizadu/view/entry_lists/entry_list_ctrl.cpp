/*
 * Fills and maintains a list view of journal entries whose columns are picked by mask bits from
 * the fixed ColonnesEcriture table. Bind attaches the control to the owner's list view and its
 * change notifications. Init builds the columns, with an optional leading check-box column, and
 * AddEntry then adds one row per entry, keeping an EcritureListItem whose address becomes the
 * row's item data. m_colonnes maps each shown column to its table row, and m_bCoches shifts every
 * column index by one when check boxes are on. m_nPossession records whether the item data are
 * records (2, from AddEntry) or the caller's values (1, from AddItem).
 */
#include "vizadu/view/entry_lists/entry_list_ctrl.h"

#include <algorithm>

#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/presentations/cell_texts.h"
#include "vizadu/presentations/currency_conversions.h"
#include "vizadu/presentations/rate_texts.h"
#include "vizadu/text/date_text.h"

namespace ventries {
namespace {

constexpr int kLargeurCoches = 30;      // pixels of the check-box column at 96 dpi
constexpr int kLargeurCaractere = 7;    // pixels of an average character of the list's font
constexpr int kMargeColonne = 12;
constexpr unsigned kEtatCoche = 0x2000; // state image of a checked row
constexpr int kDecimalesCours = 6;
constexpr const char* kCoursInconnu = "?";

// Width estimate in pixels: 7 per character plus a 12-pixel margin. For example, "Date" gives 4 *
// 7 + 12 = 40.
int LargeurTexte(const std::string& text) { return static_cast<int>(text.size()) * kLargeurCaractere + kMargeColonne; }

// The monthly rate of a currency at a day, 6 decimals, and its unit; false without a rate.
bool CoursMensuel(CVedrinDoc& doc, std::uint16_t currency, std::int32_t day, std::int64_t& rate, std::int32_t& unit)
{
    int year = 0, month = 0, dayOfMonth = 0;
    // The rate table is monthly, so the day is reduced to its year and month.
    vizui::DayToDate(day, year, month, dayOfMonth);
    ::CoursMensuel monthly;
    // A result of 0 from GetRate means there is no rate for that month. The function then returns
    // false and leaves rate and unit untouched.
    if (doc.TablesTaux().GetRate(GetMonnaieNom(doc, currency), year, month, monthly) == 0) return false;
    Montant value = 0;
    // The rate is stored as a Montant with 6 decimals.
    DoubleToMontantEx(value, monthly.taux, kDecimalesCours);
    rate = value;
    unit = monthly.unite;
    return true;
}

std::string Pad(std::string text, int width, bool right)
{
    // Text already at least as wide as the width is returned unchanged, never cut. Shorter text is
    // padded on the left when right-aligned; for example, "12" at width 5 becomes "   12".
    if (static_cast<int>(text.size()) >= width) return text;
    const std::string blanks(static_cast<std::size_t>(width) - text.size(), ' ');
    return right ? blanks + text : text + blanks;
}

}  // namespace

const std::vector<ColonneEcriture>& ColonnesEcriture()
{
    // Each row gives the cell for GetCellEcriture, or -1 for the columns computed in AddEntry. It
    // then gives the heading's string id, the mask bit, the alignment (1 is right), a fixed width
    // (0 means derived from the texts) and a minimum number of characters. Columns appear in this
    // table's order, whatever the order of the mask bits.
    static const std::vector<ColonneEcriture> table{
        {0, 40010, kColDate, 0, 0, 0},           {1, 40011, kColDebit, 0, 0, 5},
        {2, 40012, kColCredit, 0, 0, 5},         {3, 40013, kColPiece, 0, 0, 8},
        {4, 40014, kColLibelle, 0, 330, 0},      {5, 40015, kColSomme, 1, 0, 10},
        {-1, 43124, kColMonnaie, 0, 0, 7},       {11, 40776, kColMontantME, 1, 0, 10},
        {10, 43125, kColCours, 0, 0, 10},        {6, 40016, kColEtat, 0, 0, 6},
        {12, 40038, kColAnalytique, 0, 0, 7},    {13, 40039, kColQuantite, 1, 0, 10},
        {-1, 41700, kColNouveauCours, 0, 0, 10}, {-1, 41702, kColNouveauMontant, 1, 0, 10},
        {-1, 41701, kColDifference, 1, 0, 10},   {-1, 40210, kColBloque, 0, 0, 10},
    };
    return table;
}

void CEcritureListCtrl::Bind(ui::Dialog& owner, int id)
{
    m_owner = &owner;
    m_id = id;
    m_list = owner.Item<ui::ListView>(id);
    // Every LVN_ITEMCHANGED of the bound list goes to OnItemChanged.
    owner.OnControlNotify(id, ui::LVN_ITEMCHANGED, [this](ui::NMHDR& header) {
        OnItemChanged(reinterpret_cast<const ui::NMLISTVIEW&>(header));
        return ui::LRESULT{0};
    });
}

void CEcritureListCtrl::Init(CVedrinDoc& doc, std::uint32_t mask, bool checkBoxes)
{
    m_pDoc = &doc;
    m_masque = mask;
    m_bCoches = 0;
    m_colonnes.clear();
    if (m_list == nullptr) return;
    if (checkBoxes) {
        // The check-box column takes index 0, so the shown columns start at index 1.
        m_list->InsertColumn(0, "", 0, kLargeurCoches);
        m_bCoches = 1;
    }
    const auto& table = ColonnesEcriture();
    for (std::size_t row = 0; row < table.size(); ++row) {
        const ColonneEcriture& c = table[row];
        if ((mask & c.bit) == 0) continue;
        const std::string heading = LoadStringLangue(doc, doc.TextesCourants(), c.heading);
        // A column without a fixed width starts at its heading's width. ResizeColumns can widen it
        // later to fit the cells.
        m_list->InsertColumn(m_list->GetColumnCount(), heading, c.align, c.width != 0 ? c.width : LargeurTexte(heading));
        // The table row index is kept, so later code can find the column's description.
        m_colonnes.push_back(static_cast<std::uint16_t>(row));
    }
    unsigned style = ui::LVS_EX_FULLROWSELECT;
    if (checkBoxes) style |= ui::LVS_EX_CHECKBOXES;
    m_list->SetExtendedStyle(style);
    m_list->ModifyStyle(0, ui::LVS_SHOWSELALWAYS);
    m_list->SetTheme("Explorer");
}

int CEcritureListCtrl::AddEntry(const Ecriture& entry, int index)
{
    if (m_list == nullptr || m_pDoc == nullptr) return -1;
    CVedrinDoc& doc = *m_pDoc;
    // m_records owns the record, and the list holds only its address, which stays valid as long as
    // m_records keeps it.
    auto record = std::make_unique<EcritureListItem>();
    // Only a pointer to the entry is kept, so the entry must outlive the row.
    record->m_pEcriture = &entry;
    record->m_index = index;
    Montant difference = 0;
    std::int32_t unit = 1;
    // A rate is looked up only for a foreign-currency entry. unit stays 1 when no rate is found.
    const bool coursConnu = entry.currency != 0 && CoursMensuel(doc, entry.currency, entry.date, record->m_cours, unit);
    if (coursConnu) {
        record->m_nouveauMontant = pres::ConvertToBase(entry.currencyAmount, record->m_cours, unit);
        // The difference is the amount converted at the month's rate minus the amount booked.
        difference = record->m_nouveauMontant - entry.amount;
    }
    const auto& table = ColonnesEcriture();
    std::vector<std::string> texts;
    for (std::uint16_t row : m_colonnes) {
        const ColonneEcriture& c = table[row];
        std::string text;
        switch (c.bit) {
        case kColMonnaie: text = entry.currency != 0 ? GetMonnaieNom(doc, entry.currency) : std::string(); break;
        case kColNouveauCours:
            // A month without a rate in the table shows as undefined.
            if (entry.currency != 0) text = coursConnu ? pres::CoursToCString(record->m_cours) : std::string(kCoursInconnu);
            break;
        case kColNouveauMontant: FormatMontant(doc, record->m_nouveauMontant, text, 2, true); break;
        case kColDifference: FormatMontant(doc, difference, text, 2, true); break;
        case kColBloque: {
            int message = 0;
            // "X" marks an entry that is itself locked or whose date CheckDateVerrou reports as
            // locked.
            text = entry.IsBloquee() || CheckDateVerrou(doc, entry.date, &message) != 0 ? "  X" : "";
            break;
        }
        default: text = pres::GetCellEcriture(doc, entry, c.cell); break;
        }
        // Right-aligned texts are padded on the left up to minChars. For example, a sum "5.00" is
        // padded to 10 characters.
        texts.push_back(Pad(std::move(text), c.minChars, c.align == 1));
    }
    // With check boxes, the item label is the empty check column and every text goes to subitems
    // starting at column 1. Without them, texts[0] is the label and the loop below starts at 1.
    const int item = m_list->InsertItem(m_list->GetItemCount(), m_bCoches ? std::string() : (texts.empty() ? "" : texts[0]),
                                        reinterpret_cast<ui::LPARAM>(record.get()));
    // The initial check comes from the entry's list state.
    m_list->SetCheck(item, entry.GetEtatListe() != 0);
    for (std::size_t i = m_bCoches ? 0 : 1; i < texts.size(); ++i)
        m_list->SetItemText(item, static_cast<int>(i) + m_bCoches, texts[i]);
    m_records.push_back(std::move(record));
    // Marks the item data as records so that GetItemRecord returns them.
    m_nPossession = 2;
    return item;
}

int CEcritureListCtrl::AddItem(int index, const std::string& text, ui::LPARAM data)
{
    if (m_list == nullptr) return -1;
    // With check boxes, the text goes to column 1 and the check column stays empty.
    const int item = m_list->InsertItem(index, m_bCoches ? std::string() : text, data);
    if (m_bCoches) m_list->SetItemText(item, 1, text);
    // The data now belong to the caller, so GetItemRecord returns null until AddEntry is used
    // again.
    m_nPossession = 1;
    return item;
}

void CEcritureListCtrl::SetSubItem(const std::string& text, int item, int column)
{
    // column counts the shown columns only, and m_bCoches shifts it past the check column.
    if (m_list == nullptr || column < 0 || column >= static_cast<int>(m_colonnes.size())) return;
    m_list->SetItemText(item, column + m_bCoches, text);
}

EcritureListItem* CEcritureListCtrl::GetItemRecord(int item) const
{
    if (m_list == nullptr || m_nPossession != 2) return nullptr;
    return reinterpret_cast<EcritureListItem*>(m_list->GetItemData(item));
}

int CEcritureListCtrl::CountChecked()
{
    if (m_list == nullptr) return 0;
    int count = 0;
    for (int item = 0; item < m_list->GetItemCount(); ++item) {
        EcritureListItem* record = GetItemRecord(item);
        // Every record's flag is reset first, so rows that are unchecked end at 0. Rows without a
        // record still count.
        if (record != nullptr) record->m_bCoche = 0;
        if (!m_list->GetCheck(item)) continue;
        ++count;
        if (record != nullptr) record->m_bCoche = 1;
    }
    return count;
}

void CEcritureListCtrl::ResizeColumns()
{
    if (m_list == nullptr) return;
    const auto& table = ColonnesEcriture();
    for (std::size_t i = 0; i < m_colonnes.size(); ++i) {
        const ColonneEcriture& c = table[m_colonnes[i]];
        const int column = static_cast<int>(i) + m_bCoches;
        int width = c.width;
        // A column without a fixed width fits the widest of its heading and all its cells.
        if (width == 0) {
            width = LargeurTexte(m_list->GetColumn(column).text);
            for (int item = 0; item < m_list->GetItemCount(); ++item)
                width = std::max(width, LargeurTexte(m_list->GetItemText(item, column)));
        }
        m_list->SetColumnWidth(column, width);
    }
    // The check column always returns to its fixed width.
    if (m_bCoches) m_list->SetColumnWidth(0, kLargeurCoches);
}

void CEcritureListCtrl::OnItemChanged(const ui::NMLISTVIEW& change)
{
    if (m_list == nullptr) return;
    // With m_bSansNotif set, the owner is not told. Otherwise the changed row is stored before the
    // message so the owner can read it.
    if (m_bSansNotif == 0 && m_owner != nullptr) {
        m_nItemChange = change.iItem;
        m_owner->SendMessage(kMsgLigneChangee, static_cast<ui::WPARAM>(m_id), 0);
    }
    const unsigned before = change.uOldState & ui::LVIS_STATEIMAGEMASK;
    const unsigned after = change.uNewState & ui::LVIS_STATEIMAGEMASK;
    // Only changes of the check image matter. Changes made by the loop below are skipped, because
    // each SetCheck there raises this notification again.
    if (m_propagating || before == after || change.iItem < 0) return;
    // A check given to an unselected row changes that row only.
    if ((m_list->GetItemState(change.iItem, ui::LVIS_SELECTED) & ui::LVIS_SELECTED) == 0) return;
    // A check given to one row of a selection goes to every selected row.
    m_propagating = true;
    // Only the checked state image counts as checked; any other image unchecks the other rows.
    const bool checked = after == kEtatCoche;
    for (int item = m_list->GetNextSelected(-1); item >= 0; item = m_list->GetNextSelected(item))
        if (item != change.iItem) m_list->SetCheck(item, checked);
    m_propagating = false;
}

}  // namespace ventries
