/*
 * Implements three small modal dialogs. Callers fill the public fields before DoModal and read
 * them after IDOK. CModLibDlg edits an entry's label and piece, CSoldeFactDlg the payment of an
 * invoice, and CChoixLibelleDlg picks one label from a given list. Each OnOK copies the controls
 * back into the fields before EndDialog.
 */
#include "vizadu/view/entry_line/line_menu_dialogs.h"

#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {
namespace {

constexpr int kLibelleMod = 101, kPieceMod = 102;
constexpr int kDu = 101, kPaye = 102, kEscompte = 103, kLibelleSolde = 104, kCompteSolde = 105;
constexpr int kMonnaieDu = 158, kMonnaiePaye = 159, kLabelEscompte = 169;
constexpr int kTitreCreancier = 162, kTitreDebiteur = 163;
constexpr int kListeLibelles = 117;

// Carriage return and line feed pairs, as a multi-line field gives them, become one blank.
std::string SansSautsDeLigne(std::string text)
{
    // The search resumes at the replacement, which now holds the single blank; "a\r\nb\r\nc"
    // becomes "a b c".
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.replace(at, 2, " ");
    return text;
}

}  // namespace

CModLibDlg::CModLibDlg() : ui::Dialog(TemplateOf(IDD_MOD_LIB))
{
    // OK follows the label field on every edit, so emptying the label disables it.
    OnControl(kLibelleMod, ui::EN_CHANGE, [this] { EnableDlgItem(ui::IDOK, !GetDlgItemText(kLibelleMod).empty()); });
}

bool CModLibDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    if (auto* label = GetEdit(kLibelleMod)) label->LimitText(120);
    if (auto* piece = GetEdit(kPieceMod)) piece->LimitText(24);
    SetDlgItemText(kLibelleMod, m_libelle);
    SetDlgItemText(kPieceMod, m_piece);
    EnableDlgItem(ui::IDOK, !m_libelle.empty());
    return true;
}

void CModLibDlg::OnOK()
{
    // Line breaks are replaced before the cut, so each replaced pair counts as one character of
    // the 120 or 24.
    m_libelle = SansSautsDeLigne(GetDlgItemText(kLibelleMod)).substr(0, 120);
    m_piece = SansSautsDeLigne(GetDlgItemText(kPieceMod)).substr(0, 24);
    // A label that ends up empty keeps the dialog open.
    if (m_libelle.empty()) return;
    EndDialog(ui::IDOK);
}

CSoldeFactDlg::CSoldeFactDlg(const CVedrinDoc& doc) : ui::Dialog(TemplateOf(IDD_SOLDE_FACT)), m_doc(doc)
{
    OnControl(kPaye, ui::EN_CHANGE, [this] { ApplyAmounts(); });
}

bool CSoldeFactDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    // Just above the entry line, right-aligned with it.
    if (!m_entryLine.IsEmpty()) {
        const ui::Rect r = GetRect();
        // The new rectangle keeps the dialog's size, with its right edge on the entry line's right
        // edge and its bottom on the entry line's top.
        MoveWindow({m_entryLine.right - r.Width(), m_entryLine.top - r.Height(), m_entryLine.right, m_entryLine.top});
    }
    SetDlgItemText(kDu, m_montantDu);
    SetDlgItemText(kMonnaieDu, m_monnaie);
    SetDlgItemText(kMonnaiePaye, m_monnaie);
    // The paid field starts on the amount due, so the discount controls start disabled whenever
    // that amount parses.
    SetDlgItemText(kPaye, m_montantDu);
    SetDlgItemText(kLibelleSolde, m_libelle);
    SetDlgItemText(kEscompte, m_compteEscompte);
    SetDlgItemText(kCompteSolde, m_compte);
    // The title is copied from one of two template labels, chosen by m_kind.
    SetWindowText(GetDlgItemText(m_kind == 0 ? kTitreCreancier : kTitreDebiteur));
    ApplyAmounts();
    return true;
}

void CSoldeFactDlg::ApplyAmounts()
{
    Montant paid = 0, due = 0;
    // Both amounts are parsed with the document's settings; if either fails, m_payeEgalDu is false
    // and the discount account stays enabled.
    const bool read = ParseMontantAuto(m_doc, GetDlgItemText(kPaye).c_str(), &paid, -1) == 0 &&
                      ParseMontantAuto(m_doc, GetDlgItemText(kDu).c_str(), &due, -1) == 0;
    m_payeEgalDu = read && paid == due;
    // A discount account only for a difference between the amount paid and the amount due.
    EnableDlgItem(kLabelEscompte, !m_payeEgalDu);
    EnableDlgItem(kEscompte, !m_payeEgalDu);
}

void CSoldeFactDlg::OnOK()
{
    m_montantPaye = GetDlgItemText(kPaye);
    m_libelle = GetDlgItemText(kLibelleSolde);
    m_compteEscompte = GetDlgItemText(kEscompte);
    m_compte = GetDlgItemText(kCompteSolde);
    EndDialog(ui::IDOK);
}

CChoixLibelleDlg::CChoixLibelleDlg(std::vector<std::string> labels)
    : ui::Dialog(TemplateOf(IDD_CHOIX_LIBELLE)), m_labels(std::move(labels)) {}

bool CChoixLibelleDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    if (auto* list = GetListBox(kListeLibelles)) {
        for (const std::string& label : m_labels) list->AddString(label);
        // The first label starts selected, so OK works without a click; an empty list has no
        // selection, and OK then does nothing.
        list->SetCurSel(0);
    }
    return true;
}

void CChoixLibelleDlg::OnOK()
{
    const auto* list = GetListBox(kListeLibelles);
    if (list == nullptr || list->GetCurSel() < 0) return;
    m_choisi = list->GetText(list->GetCurSel());
    EndDialog(ui::IDOK);
}

}  // namespace ventry
