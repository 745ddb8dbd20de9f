// The field dialogs of the journal's entry line that F2 opens: "Numéro de pièce" (252) for the
// automatic piece number and its rules, "Etat de l'écriture" (187) for the opening, closing,
// VAT-closing and adjustment marks of the entry being typed, and the discount texts (1556).
#pragma once

#include <cstdint>

#include "platform/ui/dialog.h"

class CVedrinDoc;

namespace ventry {

class CVedrinWdoDown;
struct FieldHelpHooks;

inline constexpr int kTemplatePiece = 252;
inline constexpr int kTemplateEtat = 187;
inline constexpr int kPieceProposer = 116, kPieceNumero = 101, kPieceIncrement = 102;
inline constexpr int kPieceToujours = 127, kPieceRepartir = 128;
inline constexpr int kChampTexteRabais = 109;
// The chart's number and type fields.
inline constexpr int kChampPlanNumero = 101, kChampPlanType = 104, kChampPlanOrdre = 108;
inline constexpr int kEtatOuverture = 116, kEtatBouclement = 117, kEtatClotureTVA = 118, kEtatRegularisation = 119;

// File option bit: no automatic piece number is proposed. Entry-option bits of the numbering.
inline constexpr std::uint32_t kOptionSansPieceAuto = 0x10000000;
inline constexpr std::uint32_t kSaisieRepartirPiece = 0x10000000;
inline constexpr std::uint32_t kSaisieToujoursIncrementer = 0x20000000;

class CNopieceDlg : public ui::Dialog {
public:
    CNopieceDlg();
    unsigned next = 0;
    unsigned increment = 1;
    bool propose = true;
    bool always = false;
    bool restart = false;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void EnableNumbering();
};

class CEcrStDlg : public ui::Dialog {
public:
    CEcrStDlg();
    // The entry's flag word: in, the boxes checked from it; out, its four state bits from the boxes.
    std::uint32_t flags = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;
};

// F2 on the piece number: after OK the numbering is stored in the document and the piece field shows
// the next number.
int RunPieceNumbering(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks);
// F2 on the state field: after OK the entry being typed carries the chosen state and the field shows
// its letter.
int RunEntryStatus(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks);
// F2 on the type of the account typed in the chart: after OK the field names the chosen type.
int RunAccountType(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks);
// F2 on the order of the account typed in the chart: after OK the field holds the order, 1 to 9; the
// focus comes back to the field.
int RunAccountOrder(CVedrinWdoDown& line, const FieldHelpHooks& hooks);
// F2 on the discount text: the texts kept with the books are edited; after OK the field holds the
// chosen one. The focus stays on the field.
int RunDiscountTexts(CVedrinWdoDown& line, CVedrinDoc& doc, const FieldHelpHooks& hooks);
// The state field's letter of an entry's flags: the closing, opening, VAT-closing or adjustment letter.
std::string LettreEtat(const CVedrinDoc& doc, std::uint32_t flags);

}  // namespace ventry
