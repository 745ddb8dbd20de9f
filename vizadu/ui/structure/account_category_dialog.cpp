/*
 * Maps an account's category word to a radio index and back, and runs the dialog that edits it.
 * The plain and municipal layouts each have a radio table and a bits table read with the same
 * index. Preset turns a category word and two words into the public members; OnInitDialog shows
 * them and Refresh then enables controls by the checked radio, again after each radio click. OnOK
 * reads the controls back into the members, from which Categorie and DebiteurGarde rebuild the
 * words.
 */
#include "vizadu/ui/structure/account_category_dialog.h"

#include <array>

#include "platform/ui/lists.h"
#include "platform/ui/static_button.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/ui/dialog_templates.h"

namespace vizui {

namespace {

// The radio at each index pairs with the bits at the same index, and the kIndex constants rely on
// this order.
constexpr std::array<int, 5> kRadiosCategorie = {kCatActifRadio, kCatPassifRadio, kCatChargeRadio, kCatProduitRadio,
                                                 kCatExploitationRadio};
constexpr std::array<int, 7> kRadiosCategorieNMC = {kCatActifRadio,   kCatPassifRadio,  kCatChargeRadio,
                                                    kCatProduitRadio, kCatDepenseRadio, kCatRecetteRadio,
                                                    kCatExploitationRadio};
constexpr std::array<std::uint16_t, 5> kBitsCategorie = {0x2, 0x4, 0x8, 0x10, 0x20};
// The municipal table shares its first three and its last mask with the plain table; indexes 3 to
// 5 are masks of several bits.
constexpr std::array<std::uint16_t, 7> kBitsCategorieNMC = {0x2, 0x4, 0x8, 0x4010, 0x1008, 0x2010, 0x20};
constexpr int kIndexCharge = 2, kIndexProduit = 3, kIndexActif = 0, kIndexPassif = 1;

// The operating radio is the last entry of each table.
int IndexExploitation(bool municipal) { return municipal ? 6 : 4; }

}  // namespace

int CategorieRadioIndex(std::uint16_t category, bool municipal)
{
    // A mask counts only when every one of its bits is set.
    const auto all = [category](std::uint16_t bits) { return (category & bits) == bits; };
    int index = -1;
    // Each later match overwrites the index: 0x6 matches 0x2 and then 0x4 and gives 1.
    if (all(0x2)) index = 0;
    if (all(0x4)) index = 1;
    if (all(0x8)) index = 2;
    if (!municipal) {
        if (all(0x10)) index = 3;
        if (all(0x20)) index = 4;
        return index;
    }
    // Order matters: 0x3018 matches 0x2010 and then 0x1008 and gives 4; a municipal 0x10 alone
    // matches nothing and gives -1.
    if (all(0x4010)) index = 3;
    if (all(0x2010)) index = 5;
    if (all(0x1008)) index = 4;
    if (all(0x20)) index = 6;
    return index;
}

std::uint16_t CategorieBitsOfRadio(int index, bool municipal)
{
    // A negative or too large index gives no bits.
    if (index < 0) return 0;
    const auto i = static_cast<std::size_t>(index);
    if (municipal) return i < kBitsCategorieNMC.size() ? kBitsCategorieNMC[i] : 0;
    return i < kBitsCategorie.size() ? kBitsCategorie[i] : 0;
}

CCatCompteDlg::CCatCompteDlg(bool municipal)
    : ui::Dialog(ProgramDialog(municipal ? kTemplateCategorieNMC : kTemplateCategorie)), m_municipal(municipal)
{
}

void CCatCompteDlg::Preset(std::uint16_t category, int inverted, int debtor)
{
    categorie = CategorieRadioIndex(category, m_municipal);
    changeColonne = (category & kCatChangeNegatif) != 0 ? 1 : 0;
    exploitation = (category & kCatExploitationPP) != 0 ? 1 : 0;
    signeInverse = inverted != 0 ? 1 : 0;
    debiteur = debtor != 0 ? 1 : 0;
}

std::uint16_t CCatCompteDlg::Categorie() const
{
    // Without a checked radio the word starts from 0 and keeps only the two flag bits.
    std::uint16_t word = CategorieBitsOfRadio(categorie, m_municipal);
    if (changeColonne) word |= kCatChangeNegatif;
    if (exploitation == 1) word |= kCatExploitationPP;
    return word;
}

int CCatCompteDlg::DebiteurGarde() const
{
    // The debtor word survives only when the rebuilt word has either bit.
    return (Categorie() & (kCatActif | kCatPassif)) != 0 ? debiteur : 0;
}

int CCatCompteDlg::RadioId(int index) const
{
    if (index < 0) return 0;
    const auto i = static_cast<std::size_t>(index);
    if (m_municipal) return i < kRadiosCategorieNMC.size() ? kRadiosCategorieNMC[i] : 0;
    return i < kRadiosCategorie.size() ? kRadiosCategorie[i] : 0;
}

int CCatCompteDlg::CheckedIndex() const
{
    const int count = m_municipal ? static_cast<int>(kRadiosCategorieNMC.size()) : static_cast<int>(kRadiosCategorie.size());
    for (int i = 0; i < count; ++i)
        if (IsDlgButtonChecked(RadioId(i)) == ui::BST_CHECKED) return i;
    return -1;
}

bool CCatCompteDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    if (ui::ComboBox* list = GetComboBox(kCatExploitationListe)) {
        // The combo's item index is the `exploitation` value itself.
        list->AddString("Cach\xE9");
        list->AddString("Dans les PP");
        list->SetCurSel(exploitation);
    }
    // With no radio for the preset index none is checked.
    if (const int id = RadioId(categorie); id != 0) CheckDlgButton(id, ui::BST_CHECKED);
    CheckDlgButton(kCatChangeColonne, changeColonne ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    CheckDlgButton(kCatSigneInverse, signeInverse ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    CheckDlgButton(kCatDebiteur, debiteur ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    // Runs after the checks so that enabling follows the preset choices.
    Refresh();
    return true;
}

void CCatCompteDlg::Refresh()
{
    const int index = CheckedIndex();
    EnableDlgItem(kCatSigneInverse, index == kIndexCharge || index == kIndexProduit);
    EnableDlgItem(kCatExploitationListe, index == IndexExploitation(m_municipal));
    const bool bilan = index == kIndexActif || index == kIndexPassif;
    if (bilan)
        SetDlgItemText(kCatDebiteur, GetDlgItemText(index == kIndexActif ? kCatTexteDebiteur : kCatTexteCreancier));
    EnableDlgItem(kCatDebiteur, bilan);
}

bool CCatCompteDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    const int id = ui::LowWord(wParam);
    if (ui::HighWord(wParam) == ui::BN_CLICKED) {
        // The loop stops at the 0 that RadioId answers past the end of the table.
        for (int i = 0; RadioId(i) != 0; ++i) {
            if (RadioId(i) != id) continue;
            Refresh();
            return true;
        }
        // The change of column and the inverted sign are two presentations that exclude each other.
        if (id == kCatChangeColonne && IsDlgButtonChecked(kCatChangeColonne) == ui::BST_CHECKED) {
            CheckDlgButton(kCatSigneInverse, ui::BST_UNCHECKED);
            return true;
        }
    }
    // Every other command, OK and Cancel among them, goes to the base dialog.
    return ui::Dialog::OnCommand(wParam, lParam);
}

void CCatCompteDlg::OnOK()
{
    categorie = CheckedIndex();
    changeColonne = IsDlgButtonChecked(kCatChangeColonne) == ui::BST_CHECKED ? 1 : 0;
    // Read even when the combo is disabled.
    if (const ui::ComboBox* list = GetComboBox(kCatExploitationListe)) exploitation = list->GetCurSel();
    signeInverse = IsDlgButtonChecked(kCatSigneInverse) == ui::BST_CHECKED ? 1 : 0;
    debiteur = IsDlgButtonChecked(kCatDebiteur) == ui::BST_CHECKED ? 1 : 0;
    // The inverted sign is kept only for the two radios whose box Refresh enables.
    if (categorie != kIndexCharge && categorie != kIndexProduit) signeInverse = 0;
    EndDialog(ui::IDOK);
}

}  // namespace vizui
