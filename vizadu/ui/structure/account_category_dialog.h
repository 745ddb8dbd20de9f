// "Catégorie du compte": the category of the account typed in the chart's entry line (110, or 183 with
// the municipal categories), the change of column of a negative balance, where an operating account
// shows, the inverted sign in a one-column profit and loss, and the debtor or creditor account.
#pragma once

#include <cstdint>

#include "platform/ui/dialog.h"

namespace vizui {

inline constexpr int kTemplateCategorie = 110, kTemplateCategorieNMC = 183;
enum CategorieControl : int {
    kCatActifRadio = 111, kCatPassifRadio = 112, kCatChargeRadio = 113, kCatProduitRadio = 114,
    kCatExploitationRadio = 115, kCatDepenseRadio = 119, kCatRecetteRadio = 121,
    kCatChangeColonne = 116, kCatSigneInverse = 117, kCatDebiteur = 118, kCatExploitationListe = 120,
    kCatTexteCreancier = 158, kCatTexteDebiteur = 159,
};

// The radio index a category word shows (-1 when none): the tests run in a fixed order, a later
// complete match winning.
int CategorieRadioIndex(std::uint16_t category, bool municipal);
// The category bits of a radio index (0 for -1).
std::uint16_t CategorieBitsOfRadio(int index, bool municipal);

class CCatCompteDlg : public ui::Dialog {
public:
    explicit CCatCompteDlg(bool municipal);

    // Preset by the caller, read back after OK.
    int changeColonne = 0;   // category bit 0x100
    int categorie = -1;      // the radio index
    int exploitation = -1;   // 0 "Caché", 1 "Dans les PP" (category bit 0x800)
    int signeInverse = 0;    // the account's inverted-sign word
    int debiteur = 0;        // the account's debtor word

    // Presets the members from an account's category word and its two words.
    void Preset(std::uint16_t category, int inverted, int debtor);
    // After OK: the category word rebuilt from the choices, and the debtor word as it is kept (only an
    // asset or a liability keeps it).
    std::uint16_t Categorie() const;
    int DebiteurGarde() const;

protected:
    bool OnInitDialog() override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;
    void OnOK() override;

private:
    int RadioId(int index) const;
    int CheckedIndex() const;
    void Refresh();

    bool m_municipal;
};

}  // namespace vizui
