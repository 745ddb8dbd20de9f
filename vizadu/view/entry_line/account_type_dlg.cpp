/*
 * Two dialogs on an account's attributes, each filled through public fields before it runs and
 * read back after OK. COrdreCompteDlg exchanges the order with one edit field and refuses values
 * outside 1 to 9. CTypeCompteDlg turns flags into one radio button and three check boxes in
 * OnInitDialog. In OnOK it rebuilds the type bits and keeps every other bit of flags.
 */
#include "vizadu/view/entry_line/account_type_dlg.h"

#include "platform/ui/data_exchange.h"
#include "platform/ui/lists.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {

namespace {

// These are the bits OnOK clears before setting back the checked ones, so any other bit of flags
// survives. kCompteProtegeQM is not among them, so a protection already set stays set.
constexpr std::uint32_t kBitsDuType = kCompteBloque | kCompteTitreFlag | kCompteGroupeFlag | kCompteMiroirFlag |
                                      kCompteResultatInter | 0x100u;
constexpr std::uint32_t kCompteGras = 0x100u;

}  // namespace

COrdreCompteDlg::COrdreCompteDlg() : ui::Dialog(TemplateOf(kTemplateOrdreCompte)) {}

void COrdreCompteDlg::DoDataExchange(ui::DataExchange& dx)
{
    ui::DDX_Text(dx, kOrdreChamp, ordre);
    ui::DDV_MinMaxInt(dx, ordre, 1, 9);
}

CTypeCompteDlg::CTypeCompteDlg() : ui::Dialog(TemplateOf(kTemplateTypeCompte)) {}

bool CTypeCompteDlg::OnInitDialog()
{
    // The last matching bit decides the type shown.
    int type = kTypeNormal;
    if (flags & kCompteTitreFlag) type = kTypeTitre;
    if (flags & kCompteGroupeFlag) type = kTypeGroupe;
    if (flags & kCompteMiroirFlag) type = kTypeMiroir;
    if (flags & kCompteResultatInter) type = kTypeResultat;
    // An account with entries is forced to normal, with the other types disabled. Being another
    // account's group is tested after that and wins, forcing the group type.
    if (hasEntries) {
        type = kTypeNormal;
        for (int id : {kTypeTitre, kTypeGroupe, kTypeMiroir, kTypeResultat}) GetDlgItem(id)->EnableWindow(false);
    }
    if (groupOfOthers) {
        type = kTypeGroupe;
        for (int id : {kTypeNormal, kTypeTitre, kTypeMiroir, kTypeResultat}) GetDlgItem(id)->EnableWindow(false);
    }
    CheckRadioButton(kTypeNormal, kTypeResultat, type);
    CheckDlgButton(kTypeBloque, (flags & kCompteBloque) != 0);
    CheckDlgButton(kTypeFixeQM, (flags & kCompteProtegeQM) != 0);
    CheckDlgButton(kTypeGras, (flags & kCompteGras) != 0);
    // The protection of the integrated suite is only ever set here.
    GetDlgItem(kTypeFixeQM)->EnableWindow((flags & kCompteProtegeQM) == 0);
    if (ui::ComboBox* combo = GetComboBox(kTypePartenaire)) {
        for (const std::string& number : accounts) combo->AddString(number);
        // FindStringExact gives -1 when partner is not in the list, which leaves nothing selected.
        combo->SetCurSel(combo->FindStringExact(-1, partner));
    }
    return true;
}

void CTypeCompteDlg::OnOK()
{
    std::uint32_t out = flags & ~kBitsDuType;
    if (IsDlgButtonChecked(kTypeTitre)) out |= kCompteTitreFlag;
    // groupOfOthers sets the group bit whatever the radio buttons show.
    if (IsDlgButtonChecked(kTypeGroupe) || groupOfOthers) out |= kCompteGroupeFlag;
    if (IsDlgButtonChecked(kTypeMiroir)) {
        out |= kCompteMiroirFlag;
        // The partner is read back only for a mirror account with an item selected; otherwise it
        // keeps its old value.
        if (const ui::ComboBox* combo = GetComboBox(kTypePartenaire); combo != nullptr && combo->GetCurSel() >= 0)
            partner = combo->GetLBText(combo->GetCurSel());
    }
    if (IsDlgButtonChecked(kTypeResultat)) out |= kCompteResultatInter;
    if (IsDlgButtonChecked(kTypeBloque)) out |= kCompteBloque;
    if (IsDlgButtonChecked(kTypeGras)) out |= kCompteGras;
    if (IsDlgButtonChecked(kTypeFixeQM)) out |= kCompteProtegeQM;
    flags = out;
    EndDialog(ui::IDOK);
}

}  // namespace ventry
