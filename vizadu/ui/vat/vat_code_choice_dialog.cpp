/*
 * Lists the file's VAT codes so the user can pick one. LigneCodeTVA formats each code as a
 * tab-separated line. OnInitDialog adds the codes that fit the file's VAT method, keeps each
 * code's id as item data and preselects `code`. ShowComment shows the selected code's comment. A
 * double click or OK writes the selected id back into `code`, or 0 when nothing is selected.
 */
#include "vizadu/ui/vat/vat_code_choice_dialog.h"

#include "platform/ui/lists.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/vat/entries.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/text/amount_text.h"
#include "vizadu/ui/dialog_templates.h"

namespace vizui {

namespace {

constexpr int kErrCompteCodeTVA = 43022;
constexpr AnchorPair kAnchorsChoixCodeTVA[] = {{kCodesListe, kAnchorRight | kAnchorBottom},
                                               {kCodesCommentaire, kAnchorRight | kAnchorTop | kAnchorBottom},
                                               {ui::IDOK, kAnchorLeft | kAnchorRight},
                                               {ui::IDCANCEL, kAnchorLeft | kAnchorRight},
                                               {57670, kAnchorLeft | kAnchorRight},
                                               {0, 0}};

std::string TexteTauxCode(float rate)
{
    std::string text;
    // As the tests show, 7.7 gives "7.7" and 100 gives "100".
    FormatFloat(text, rate, false, -1);
    return text;
}

// The account of a code takes entries: it exists and is neither a title, a group, a mirror nor an
// intermediate result.
bool CompteCodeValide(CVedrinDoc& doc, const std::string& number)
{
    const Compte* account = LookupCompte(doc, number.c_str());
    return account != nullptr &&
           (account->flags & (kCompteTitreFlag | kCompteGroupeFlag | kCompteMiroirFlag | kCompteResultatInter)) == 0;
}

}  // namespace

std::string LigneCodeTVA(CVedrinDoc& doc, const CTVACode& code, bool compteManquant)
{
    // When both rates are managed, the two rate columns hold the old and new paired rates;
    // otherwise they hold the code's own rate and an empty column. Example: "V77\t7.7\t\t2200\t
    // 100\t VN".
    const bool bothRates = GestionAnciensNouveaux(doc);
    const TauxPaire pair = GetTVACodeTauxPair(doc.TauxTVA(), code);
    // A leading "#" marks a code whose account cannot take entries.
    std::string line = compteManquant ? "#" : "";
    line += code.GetName();
    line += "\t" + TexteTauxCode(bothRates ? pair.ancien : code.taux);
    line += "\t" + (bothRates ? TexteTauxCode(pair.nouveau) : std::string());
    line += "\t" + code.compte;
    // A net-tax-rate code with a second account shows both accounts as "first / second".
    if (code.forfaitaire && !code.compte2.empty()) line += " / " + code.compte2;
    line += "\t " + TexteTauxCode(code.pctDeductible);
    line += "\t " + doc.EquivalencesTVA().GetEquivalentTVA(code.GetName());
    return line;
}

CTVACodesChoixDlg::CTVACodesChoixDlg(CVedrinDoc& doc)
    : ResizableDialog(ProgramDialog(kTemplateChoixCodeTVA), kAnchorsChoixCodeTVA, kTemplateChoixCodeTVA, true), m_doc(doc)
{
}

bool CTVACodesChoixDlg::OnInitDialog()
{
    // The base runs first, and its result, which decides focus, is passed back unchanged.
    const bool focus = ResizableDialog::OnInitDialog();
    ui::ListBox* list = GetListBox(kCodesListe);
    if (list == nullptr) return focus;
    // The codes of the file's method, disabled codes left out.
    const bool netTaxRate = m_doc.TauxTVA().forfaitaire;
    bool anyWrong = false;
    for (const CIDObject* object : m_doc.Listes().codesTVA) {
        const auto* vat = dynamic_cast<const CTVACode*>(object);
        if (vat == nullptr || (vat->flags & CTVACode::kDesactive) != 0) continue;
        // A code counts as zero-rate only when both its paired new rate and its own rate are 0.
        const bool zeroRate = GetTVACodeTauxPair(m_doc.TauxTVA(), *vat).nouveau == 0.0f && vat->taux == 0.0f;
        // A net-tax-rate file lists net-tax-rate codes and zero-rate codes; a file of the normal
        // method lists every code that is not net-tax-rate.
        if (netTaxRate ? !(vat->forfaitaire || zeroRate) : vat->forfaitaire) continue;
        const bool wrong = !CompteCodeValide(m_doc, vat->compte);
        anyWrong = anyWrong || wrong;
        const int index = list->AddString(LigneCodeTVA(m_doc, *vat, wrong));
        list->SetItemData(index, vat->GetId());
        if (vat->GetId() == code) list->SetCurSel(index);
    }
    // Called after the loop, so the comment of the preselected code shows at once.
    ShowComment();
    // One warning is shown after the list is filled, however many codes are marked.
    if (anyWrong) ui::AfxMessageBox(rc::LoadString(kErrCompteCodeTVA), ui::MB_OK | ui::MB_ICONWARNING);
    return focus;
}

void CTVACodesChoixDlg::ShowComment()
{
    const ui::ListBox* list = GetListBox(kCodesListe);
    // The item data holds the code's id. No selection, an id that is not found, or an object that
    // is not a code leaves the comment empty.
    const auto* vat = list != nullptr && list->GetCurSel() >= 0
                          ? dynamic_cast<const CTVACode*>(m_doc.Listes().codesTVA.GetById(
                                static_cast<std::uint16_t>(list->GetItemData(list->GetCurSel()))))
                          : nullptr;
    SetDlgItemText(kCodesCommentaire, vat != nullptr ? vat->commentaire : std::string());
}

bool CTVACodesChoixDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    if (ui::LowWord(wParam) == kCodesListe) {
        if (ui::HighWord(wParam) == ui::LBN_SELCHANGE) ShowComment();
        // A double click chooses the selected line and closes the dialog as OK does. Every
        // notification from the list is consumed here.
        if (ui::HighWord(wParam) == ui::LBN_DBLCLK) OnOK();
        return true;
    }
    return ResizableDialog::OnCommand(wParam, lParam);
}

void CTVACodesChoixDlg::OnOK()
{
    const ui::ListBox* list = GetListBox(kCodesListe);
    // With no selection the result is 0, meaning no code.
    code = list != nullptr && list->GetCurSel() >= 0 ? static_cast<std::uint16_t>(list->GetItemData(list->GetCurSel())) : 0;
    ResizableDialog::OnOK();
}

}  // namespace vizui
