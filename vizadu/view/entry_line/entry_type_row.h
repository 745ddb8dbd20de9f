// The row of entry types of the journal's entry line in books that keep the VAT on the accounts: five
// radio buttons (normal, invoice, return, purchase or payment, sale or receipt) laid out left to right
// under the fields, each checked when its type is the working entry's, framed in groups with the
// caption "TVA", and net or gross beside them for invoices and returns. A click makes the button's
// type the working entry's; "Total auto" can be used only with the normal type.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/geometry.h"

class CVedrinDoc;
namespace ui {
class DC;
class Dialog;
}  // namespace ui
struct Compte;
namespace entryline {
class CEntryCommit;
}

namespace ventry {

class CVatPanel;

inline constexpr int kTemplateJournalTypes = 102;
inline constexpr int kRadioNormal = 139;
inline constexpr int kRadioFacture = 140;
inline constexpr int kRadioRetour = 142;
inline constexpr int kRadioAchat = 138;   // "Achat/Paiement"
inline constexpr int kRadioVente = 148;   // "Vente/Encaissement"

// The type buttons left to right, with the entry type each stands for.
struct BoutonType {
    int id;
    int type;
};
inline constexpr std::array<BoutonType, 5> kBoutonsType{
    {{kRadioNormal, 0}, {kRadioFacture, 1}, {kRadioRetour, 3}, {kRadioAchat, 2}, {kRadioVente, 5}}};

// Where a type button goes and how it shows.
struct PlaceBoutonType {
    int id = 0;
    int left = 0;  // pixels in the line
    bool visible = false;
    bool checked = false;
};
struct RangTypes {
    bool shown = false;  // the row shows: the entry type is not negative
    std::array<PlaceBoutonType, 5> boutons{};
    bool totalAutoEnabled = false;  // "Total auto" with the normal type only
    bool netBrutShown = false;      // net or gross: invoices and returns (types 1, 3, 4, 6)
};
// The row for an entry type: each button starts 7 pixels after the margin plus the widths of the
// buttons before it, 14 pixels more before the invoice and before the purchase button; purchase and
// sale are hidden with the option that leaves types 2 and 5 out (0x100). widths: the buttons' widths in kBoutonsType's order.
RangTypes DisposeRangTypes(int entryType, std::uint32_t options, int margin, const std::array<int, 5>& widths);

// A group frame around type buttons, with its caption patch (empty when it has no caption).
struct CadreType {
    ui::Rect frame;
    ui::Rect caption;
};
// The frames around the shown type buttons, from their rectangles in kBoutonsType's order: normal
// alone without caption, invoice to return, and purchase to sale unless they are hidden; a frame runs
// from 5 pixels left of and above its first button to 1 pixel right of and 5 pixels below its last.
// captionWidth: the width of the caption's text; its patch is 6 pixels wider, 14 high, starts 6 pixels
// inside the frame and is centred on its top edge.
std::vector<CadreType> CadresTypes(const std::array<ui::Rect, 5>& buttons, bool achatVente, int captionWidth);

// The type the typed accounts suggest: an invoice when a debit asset or expense account, or a credit
// liability or revenue account, has a VAT account; a return when the side's account has a VAT account
// but another category; the credit side decides over the debit; normal without VAT accounts.
int TypeDesComptes(const Compte* debit, const Compte* credit);

inline constexpr std::uint32_t kOptionTypeAutomatique = 0x2000000;  // the type follows the accounts

class CEntryTypeRow {
public:
    CEntryTypeRow(CVedrinDoc& doc, ui::Dialog& bar, entryline::CEntryCommit& commit, CVatPanel& vat);

    // The bar was created from its template: the row shows the working entry's type.
    void OnInitDialog();
    // Lays the row out for the working entry's type again (after a store, a load, a template).
    void Layout();
    // A click of the bar; true when it was a button of the row. On a read-only line the click changes
    // nothing and the buttons show the entry's type again.
    bool OnCommand(int id, int code, bool readOnly);
    // The working entry takes the type: the line is dirty when it changed, the row follows.
    void SetEntryType(int type);
    // The group frames and their captions, under the buttons.
    void Paint(ui::DC& dc) const;
    bool Active() const { return m_ready; }
    // With the option that lets the accounts choose the type: the type the typed accounts suggest,
    // unless the user chose one by hand since the last store, a stored line is being changed or the
    // last line of a multiple entry is being typed.
    void AutoSelectEntryType(const std::string& debit, const std::string& credit);
    // A store or an Escape: the accounts choose the type again.
    void ForgetChosenType() { m_chosenByHand = false; }

private:
    int EntryType() const;
    std::uint32_t Options() const;

    CVedrinDoc& m_doc;
    ui::Dialog& m_bar;
    entryline::CEntryCommit& m_commit;
    CVatPanel& m_vat;
    bool m_ready = false;  // the bar has the type buttons
    bool m_chosenByHand = false;
};

}  // namespace ventry
