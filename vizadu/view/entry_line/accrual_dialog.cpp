/*
 * Collects a label prefix, a date and a balance-sheet account into choix, which the caller fills
 * before the dialog runs and reads after OK. The date either follows the source entry, while the
 * box is on, or is typed; ApplyDateBox swaps the field between the two and keeps the typed date
 * aside. The account is typed, or picked through the chooseAccount callback from the balance-sheet
 * accounts gathered in OnInitDialog. OK closes only with an accepted date and an account the file
 * knows.
 */
#include "vizadu/view/entry_line/accrual_dialog.h"

#include "vizadu/app/dialog_dates.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/resource.h"
#include "platform/ui/services.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {
namespace {

constexpr int kLibelleRegul = 101;
constexpr int kDateRegul = 102;
constexpr int kCompteRegul = 103;
constexpr int kDateEcritureRegul = 116;
constexpr int kChoixCompteRegul = 163;
constexpr int kPremierJourRegul = 158;

// An empty number never counts as known and is not looked up.
bool CompteConnu(const CVedrinDoc& doc, const std::string& number)
{
    Compte* account = nullptr;
    return !number.empty() && CompteMapFind(doc.GetVizadu(), number.c_str(), &account, false) == 0 && account != nullptr;
}

}  // namespace

std::vector<const Compte*> ComptesBilanRegularisation(const CVedrinDoc& doc)
{
    std::vector<const Compte*> accounts;
    const Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return accounts;
    // A null slot is skipped. Only accounts with a balance-sheet category bit and none of the
    // title, group or mirror flags are kept.
    for (int i = 0; i < core->comptes.count; ++i) {
        const Compte* a = GetCompteAtOrNull(core, i);
        if (a != nullptr && (a->category & kCatMaskBilan) != 0 &&
            (a->flags & (kCompteTitreFlag | kCompteGroupeFlag | kCompteMiroirFlag)) == 0)
            accounts.push_back(a);
    }
    return accounts;
}

CGenTransitDlg::CGenTransitDlg(const CVedrinDoc& doc, const Ecriture& source)
    : ui::Dialog(TemplateOf(IDD_GEN_TRANSIT)), m_doc(doc), m_source(source)
{
    OnControl(kDateEcritureRegul, ui::BN_CLICKED, [this] { ApplyDateBox(); });
    OnControl(kChoixCompteRegul, ui::BN_CLICKED, [this] {
        // Without a callback the button does nothing; an empty answer leaves the field as it was.
        if (!chooseAccount) return;
        const std::string chosen = chooseAccount(m_comptesBilan, GetDlgItemText(kCompteRegul));
        if (!chosen.empty()) ShowAccount(chosen);
    });
}

void CGenTransitDlg::ShowAccount(const std::string& number)
{
    SetDlgItemText(kCompteRegul, number);
    // choix.compte follows every account shown, known or not; OnOK sets it again from the field.
    choix.compte = number;
    // OK only while the field holds an account of the file.
    EnableDlgItem(ui::IDOK, CompteConnu(m_doc, number));
}

bool CGenTransitDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    m_comptesBilan = ComptesBilanRegularisation(m_doc);
    SetDlgItemText(kLibelleRegul, choix.prefixe);
    CheckDlgButton(kDateEcritureRegul, choix.dateEcriture ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    // ShowAccount also sets whether OK is enabled, so an empty or unknown starting account opens
    // with OK disabled.
    ShowAccount(choix.compte);
    // The box was just set from choix.dateEcriture, so no typed date is captured on this first
    // call.
    ApplyDateBox();
    return true;
}

void CGenTransitDlg::ApplyDateBox()
{
    // While the box is on the field shows the source's date and cannot be edited; the typed date comes
    // back when it goes off.
    const bool on = IsDlgButtonChecked(kDateEcritureRegul) == ui::BST_CHECKED;
    // The typed date is kept only on the change from off to on. It is read quietly, allowing empty
    // text and skipping the lock check, so an unreadable date is dropped and choix.date keeps its
    // old value.
    if (on && !choix.dateEcriture) {
        std::int32_t typed = 0;
        vapp::DateTextOptions quiet;
        quiet.allowEmpty = quiet.noLockCheck = true;
        if (!GetDlgItemText(kDateRegul).empty() && vapp::GetDlgItemDateText(m_doc, *this, kDateRegul, typed, quiet) == 0)
            choix.date = typed;
    }
    choix.dateEcriture = on;
    SetDlgItemText(kDateRegul, m_doc.FormatDate(on ? m_source.date : choix.date));
    EnableDlgItem(kDateRegul, !on);
}

void CGenTransitDlg::OnOK()
{
    // With the box on, the source's date is used and choix.date keeps the typed one.
    std::int32_t day = m_source.date;
    if (!choix.dateEcriture) {
        if (vapp::GetDlgItemDateChecked(m_doc, *this, kDateRegul, {}, &day) != 0) return;
        // A refused date shows the text of control kPremierJourRegul as a warning and puts the
        // focus back on the date field.
        if (entryline::DateRegularisationRefusee(m_doc, day)) {
            ui::AfxMessageBox(GetDlgItemText(kPremierJourRegul), ui::MB_OK | ui::MB_ICONWARNING);
            GotoDlgCtrl(GetDlgItem(kDateRegul));
            return;
        }
        choix.date = day;
    }
    // An account the file does not know keeps the dialog open with no message, and choix is not
    // updated.
    if (!CompteConnu(m_doc, GetDlgItemText(kCompteRegul))) return;
    choix.compte = GetDlgItemText(kCompteRegul);
    choix.prefixe = GetDlgItemText(kLibelleRegul);
    EndDialog(ui::IDOK);
}

}  // namespace ventry
