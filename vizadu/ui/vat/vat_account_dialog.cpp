/*
 * Edits an account's VAT accounts and rates. OnInitDialog fills both account combos from the
 * accounts whose title matches a loaded pattern. It then lets the data exchange fill the controls
 * and shows each existing account with its title. The old-rate checkbox, first set from whether a
 * second account came in, enables the second pair through EnableAncien, both on init and on each
 * click. OnOK reads the controls, keeps only each number before its first blank, and refuses
 * accounts that do not exist.
 */
#include "vizadu/ui/vat/vat_account_dialog.h"

#include "platform/ui/data_exchange.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/ui/data_exchange_helpers.h"
#include "vizadu/ui/dialog_templates.h"

namespace vizui {

namespace {

constexpr int kMotifTitreTVA = 40418;  // "*TVA*"
constexpr int kErrCompteOuTauxTVA = 41109;
constexpr int kControlesAncienTaux[] = {158, kTVACompte2, 159, kTVATaux2, 162};

std::string AvantBlanc(const std::string& text)
{
    // "2200 TVA due" gives "2200". Text with no blank is kept whole, because npos as a length
    // reaches the end.
    return text.substr(0, text.find(' '));
}

}  // namespace

CTVACompteDlg::CTVACompteDlg(CVedrinDoc& doc) : FieldDialog(ProgramDialog(kTemplateTVACompte)), m_doc(doc) {}

bool CTVACompteDlg::OnInitDialog()
{
    const std::string pattern = rc::LoadString(kMotifTitreTVA);
    Vizadu* core = m_doc.GetVizadu();
    for (int i = 0; core != nullptr && i < core->comptes.count; ++i) {
        Compte* account = GetCompteAtOrNull(core, i);
        // A title matches when the compare gives 0, and each match is added to both combos.
        if (account == nullptr || vedrin_joker_compare(account->GetTitre(core), pattern.c_str(), false) != 0) continue;
        const std::string designation = m_doc.GetCompteDesignation(account, false, 0);
        for (int id : {kTVACompte1, kTVACompte2})
            if (ui::ComboBox* combo = GetComboBox(id)) combo->AddString(designation);
    }
    // This is set before the base call so that its exchange checks the box when a second account
    // was given.
    m_ancien = compte2.empty() ? 0 : 1;
    ui::Dialog::OnInitDialog();
    // An account that exists shows with its title.
    const std::pair<int, const std::string*> accounts[] = {{kTVACompte1, &compte1}, {kTVACompte2, &compte2}};
    for (const auto& [id, number] : accounts)
        if (Compte* account = LookupCompte(m_doc, number->c_str()))
            SetDlgItemText(id, *number + " " + account->GetTitre(core));
    // Runs after the exchange, so it reads the checkbox state just set.
    EnableAncien();
    return true;
}

void CTVACompteDlg::DoDataExchange(ui::DataExchange& dx)
{
    ui::DDX_Text(dx, kTVACompte1, compte1);
    DDX_FloatChecked(dx, kTVATaux1, taux1, 6, true);
    ui::DDX_Check(dx, kTVAAncien, m_ancien);
    ui::DDX_Text(dx, kTVACompte2, compte2);
    DDX_FloatChecked(dx, kTVATaux2, taux2, 6, true);
}

void CTVACompteDlg::EnableAncien()
{
    const bool on = IsDlgButtonChecked(kTVAAncien) == ui::BST_CHECKED;
    for (int id : kControlesAncienTaux) EnableDlgItem(id, on);
}

bool CTVACompteDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    if (ui::LowWord(wParam) == kTVAAncien && ui::HighWord(wParam) == ui::BN_CLICKED) {
        EnableAncien();
        return true;
    }
    return FieldDialog::OnCommand(wParam, lParam);
}

void CTVACompteDlg::OnOK()
{
    if (!UpdateData(true)) return;
    compte1 = AvantBlanc(compte1);
    // Without the old rate the second account is cleared, whatever the combo holds.
    compte2 = m_ancien ? AvantBlanc(compte2) : std::string();
    int wrong = 0;
    // The first account is checked first, so focus goes to it when both are wrong.
    if (LookupCompte(m_doc, compte1.c_str()) == nullptr) wrong = kTVACompte1;
    else if (m_ancien && LookupCompte(m_doc, compte2.c_str()) == nullptr) wrong = kTVACompte2;
    if (wrong != 0) {
        if (ui::Window* combo = GetDlgItem(wrong)) GotoDlgCtrl(combo);
        ui::AfxMessageBox(rc::LoadString(kErrCompteOuTauxTVA), ui::MB_OK | ui::MB_ICONWARNING);
        // The dialog stays open, but compte1 and compte2 already hold the trimmed numbers.
        return;
    }
    EndDialog(ui::IDOK);
}

}  // namespace vizui
