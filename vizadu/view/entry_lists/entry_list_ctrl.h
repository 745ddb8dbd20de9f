// The report list of entries that the entry dialogs show: one row per entry with a chosen subset of
// sixteen columns (always in the table's order), an optional check-box column, a record per row with
// the entry and what was computed for it, and message 0x8001 to the owner when a row changes. Checking
// one row of a multiple selection checks them all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/listview.h"
#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
struct Ecriture;
namespace ui {
class Dialog;
struct NMLISTVIEW;
}

namespace ventries {

// Column bits of the mask (EcritureListColumn).
enum EcritureListColumn : std::uint32_t {
    kColDate = 0x1, kColDebit = 0x2, kColCredit = 0x4, kColPiece = 0x8, kColLibelle = 0x10, kColSomme = 0x20,
    kColEtat = 0x40, kColAnalytique = 0x80, kColQuantite = 0x100, kColMonnaie = 0x1000, kColCours = 0x2000,
    kColMontantME = 0x4000, kColNouveauCours = 0x8000, kColNouveauMontant = 0x10000, kColDifference = 0x20000,
    kColBloque = 0x40000,
};
inline constexpr unsigned kMsgLigneChangee = 0x8001;  // WM_APP + 1, wParam the control's id

// One row of a column table entry.
struct ColonneEcriture {
    int cell;            // cell code of the journal, -1 computed here
    int heading;         // string id of the heading
    std::uint32_t bit;
    int align;           // 0 left, 1 right
    int width;           // pixels, 0 automatic
    int minChars;        // shorter texts are padded with blanks
};
const std::vector<ColonneEcriture>& ColonnesEcriture();

// The record behind a row made by AddEntry.
struct EcritureListItem {
    const Ecriture* m_pEcriture = nullptr;  // not owned
    int m_bCoche = 0;                       // checked at the last CountChecked
    Montant m_nouveauMontant = 0;           // currency amount at the monthly rate, document decimals
    std::int64_t m_cours = 0;               // monthly rate, 6 decimals
    int m_index = 0;                        // the caller's index
};

class CEcritureListCtrl {
public:
    // Binds to the dialog's list control `id`; item changes reach the control through the dialog.
    void Bind(ui::Dialog& owner, int id);
    ui::ListView* List() const { return m_list; }

    // Creates the columns of the mask, with the check-box column first when asked.
    void Init(CVedrinDoc& doc, std::uint32_t mask, bool checkBoxes);
    // One row for an entry, with an owned record; answers the row.
    int AddEntry(const Ecriture& entry, int index);
    // One row whose first data column holds the text and whose item data is the caller's (not owned).
    int AddItem(int index, const std::string& text, ui::LPARAM data);
    // The text of a data column of a row (the check-box column does not count).
    void SetSubItem(const std::string& text, int item, int column);
    EcritureListItem* GetItemRecord(int item) const;
    // Checked rows; owned records learn their row's state on the way.
    int CountChecked();
    void ResizeColumns();
    void EnableNotifications() { m_bSansNotif = 0; }
    int GetLastChanged() const { return m_nItemChange; }
    const std::vector<std::uint16_t>& Columns() const { return m_colonnes; }

private:
    void OnItemChanged(const ui::NMLISTVIEW& change);

    ui::Dialog* m_owner = nullptr;
    ui::ListView* m_list = nullptr;
    int m_id = 0;
    int m_bSansNotif = 1;
    int m_nItemChange = -1;
    int m_nPossession = 0;  // 0 nothing yet, 1 the caller's data, 2 owned records
    std::vector<std::uint16_t> m_colonnes;
    CVedrinDoc* m_pDoc = nullptr;
    int m_bCoches = 0;
    std::uint32_t m_masque = 0;
    bool m_propagating = false;
    std::vector<std::unique_ptr<EcritureListItem>> m_records;
};

}  // namespace ventries
