/*
 * Runs the interest dialog over one account and keeps its values in the books.
 * RunInterestCalculator loads the remembered dates, rates, day divisor and account into the
 * dialog's public fields, runs it, and on OK stores them back and returns the total. Inside the
 * dialog, the handlers registered in the constructor keep "Calculer" enabled only while the day
 * divisor is not zero. Compute reads and checks the fields and asks the document for the positive,
 * negative and total interest. An account must be chosen through the chooseAccount callback before
 * anything is computed.
 */
#include "vizadu/view/entry_line/interest_dlg.h"

#include <cstdlib>

#include "platform/base/cformat.h"
#include "vizadu/app/dialog_dates.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/settings.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {

namespace {

// %g writes the rate in its shortest form, without trailing zeros.
std::string TexteTaux(double rate) { return plat::FormatC("%g", rate); }

}  // namespace

CCalcIntDlg::CCalcIntDlg(CVedrinDoc& doc) : ui::Dialog(TemplateOf(IDD_CALC_INT)), m_doc(doc)
{
    OnControl(kInteretsChoisir, ui::BN_CLICKED, [this] {
        if (ChooseAccount()) EnableCompute();
    });
    OnControl(kInteretsCalculer, ui::BN_CLICKED, [this] { Compute(); });
    // Any edit of a date, rate or divisor enables Calculer again; Compute turns it off after each
    // run, so it stays off until something changes.
    for (int id : {kInteretsDebut, kInteretsFin, kInteretsTaux, kInteretsJours, kInteretsTauxNegatif})
        OnControl(id, ui::EN_CHANGE, [this] { EnableCompute(); });
}

bool CCalcIntDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    SetDlgItemText(kInteretsDebut, m_doc.FormatDate(debut));
    SetDlgItemText(kInteretsFin, m_doc.FormatDate(fin));
    SetDlgItemText(kInteretsTaux, TexteTaux(taux));
    SetDlgItemText(kInteretsTauxNegatif, TexteTaux(tauxNegatif));
    SetDlgItemText(kInteretsJours, plat::FormatC("%d", static_cast<int>(jours)));
    if (compte.empty() || LookupCompte(m_doc, compte.c_str()) == nullptr) {
        // Without an account there is nothing to compute: the choice comes first.
        if (!ChooseAccount()) {
            // With no valid account chosen, the dialog closes as cancelled at once.
            EndDialog(ui::IDCANCEL);
            return true;
        }
    }
    ShowAccount();
    EnableCompute();
    return true;
}

bool CCalcIntDlg::ChooseAccount()
{
    const std::string chosen = chooseAccount ? chooseAccount(compte) : std::string();
    // An empty or unknown number keeps the current account and returns false.
    if (chosen.empty() || LookupCompte(m_doc, chosen.c_str()) == nullptr) return false;
    compte = chosen;
    ShowAccount();
    return true;
}

void CCalcIntDlg::ShowAccount()
{
    SetDlgItemText(kInteretsCompte, m_doc.GetDesignationNumero(compte, false, 2));
}

void CCalcIntDlg::EnableCompute()
{
    // The day divisor divides: "Calculer" waits for one that is not zero.
    EnableDlgItem(kInteretsCalculer, std::atoi(GetDlgItemText(kInteretsJours).c_str()) != 0);
}

bool CCalcIntDlg::ReadFields()
{
    std::int32_t from = 0, to = 0;
    // A bad date stops the read before anything is stored, so debut and fin are never half
    // updated.
    if (vapp::GetDlgItemDateChecked(m_doc, *this, kInteretsDebut, {}, &from) != 0) return false;
    if (vapp::GetDlgItemDateChecked(m_doc, *this, kInteretsFin, {}, &to) != 0) return false;
    debut = from;
    fin = to;
    taux = plat::ParseDoubleC(GetDlgItemText(kInteretsTaux));
    tauxNegatif = plat::ParseDoubleC(GetDlgItemText(kInteretsTauxNegatif));
    jours = std::atoi(GetDlgItemText(kInteretsJours).c_str());
    return true;
}

void CCalcIntDlg::Compute()
{
    const Compte* account = LookupCompte(m_doc, compte.c_str());
    if (account == nullptr || !ReadFields()) return;
    Montant positive = 0, negative = 0;
    // total is a member, so the last computed total stays until OK; an OK with no Compute before
    // it returns the initial total of 0.
    m_doc.CalculeInterets(*account, debut, fin, taux, tauxNegatif, jours, total, positive, negative);
    const auto show = [this](int id, Montant value) {
        std::string text;
        MontantToCStringFmt(m_doc.Formats().montant, value, &text, -1, false);
        SetDlgItemText(id, text);
    };
    show(kInteretsPositifs, positive);
    show(kInteretsNegatifs, negative);
    show(kInteretsTotal, total);
    for (int id : {kInteretsIcone, kInteretsAvis})
        if (ui::Window* notice = GetDlgItem(id)) notice->ShowWindow(total < 0);
    EnableDlgItem(kInteretsCalculer, false);
}

void CCalcIntDlg::OnOK()
{
    // OK reads the fields again, so values typed after the last computation are still kept; a bad
    // date keeps the dialog open.
    if (!ReadFields()) return;
    EndDialog(ui::IDOK);
}

int RunInterestCalculator(CVedrinDoc& doc, const std::function<int(ui::Dialog&)>& runModal,
                          const std::function<std::string(const std::string&)>& chooseAccount, Montant& total)
{
    CalculInterets& kept = doc.Reglages().interets;
    const std::int32_t first = doc.Options().dateMin, last = doc.Options().dateMax;
    CCalcIntDlg dialog(doc);
    dialog.compte = doc.Etat().calculatrice.compteInterets;
    // Example: for a year from day 1000 to 1364, a remembered start of 900 starts at 1000, and a
    // remembered end of 0 ends at 1364.
    dialog.debut = kept.debut != 0 && kept.debut >= first && kept.debut <= last ? kept.debut : first;
    dialog.fin = kept.fin != 0 && kept.fin >= first && kept.fin <= last ? kept.fin : last;
    dialog.taux = kept.taux;
    dialog.tauxNegatif = kept.tauxNegatif;
    dialog.jours = kept.jours;
    dialog.chooseAccount = chooseAccount;
    const int result = runModal ? runModal(dialog) : dialog.DoModal();
    if (result != ui::IDOK) return result;
    kept.debut = dialog.debut;
    kept.fin = dialog.fin;
    kept.taux = dialog.taux;
    kept.tauxNegatif = dialog.tauxNegatif;
    kept.jours = dialog.jours;
    doc.Etat().calculatrice.compteInterets = dialog.compte;
    total = dialog.total;
    return result;
}

}  // namespace ventry
