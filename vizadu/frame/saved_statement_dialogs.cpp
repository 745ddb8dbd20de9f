/*
 * Builds the three dialogs for a saved statement's details and the confirmation dialog from dialog
 * templates looked up by id. The caller fills the public members before DoModal and reads them
 * back afterwards. Each OnInitDialog copies members into the controls, and each OnOK copies the
 * edited controls back. In the finalised details dialog, unticking the finalise box can open the
 * confirmation dialog, which receives copies of the statement's dates and flags. Both details
 * dialogs share the deletion question: confirming it sets m_supprimer and ends the dialog with
 * Cancel, so OnOK never stores the fields.
 */
#include "vizadu/frame/saved_statement_dialogs.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/edit.h"
#include "platform/ui/services.h"
#include "vizadu/text/text_functions.h"

namespace frame {
namespace {

constexpr int kDetailsFinalise = 556, kDetailsNonFinalise = 557, kAnnuleFinalisation = 1700;
constexpr int kPeriode = 101, kContact = 102, kReference = 103, kDateEnregistre = 104, kTelephone = 105;
constexpr int kCaseFinalise = 116, kSupprimerDecompte = 161;
constexpr int kTexteLe = 158;
constexpr int kAvertissement = 162, kFormatImprime = 158, kFormatEnvoye = 159;
constexpr int kIdsVraimentSupprimer = 41717;
constexpr int kIdsSeulementDernier = 41718;
constexpr int kIdsSeulementDernierFinalise = 41719;

// A template that is not found yields a default-constructed one rather than null, so every
// constructor below still has a template to hand to its base.
rc::DialogTemplate TemplateDecompte(int id)
{
    const rc::DialogTemplate* found = rc::FindDialog(id);
    return found != nullptr ? *found : rc::DialogTemplate{};
}

// The parameter is taken by value, so the caller's text stays as typed; a reference of only spaces
// trims to empty.
std::string Trimmed(std::string text) { return vizui::TrimSpaces(text); }

}  // namespace

CMajDecompteFinalDlg::CMajDecompteFinalDlg() : ui::Dialog(TemplateDecompte(kAnnuleFinalisation))
{
    // The click handler keeps OK enabled exactly while the confirmation box is ticked.
    OnControl(kCaseFinalise, ui::BN_CLICKED,
              [this] { EnableDlgItem(ui::IDOK, IsDlgButtonChecked(kCaseFinalise) == ui::BST_CHECKED); });
}

bool CMajDecompteFinalDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    EnableDlgItem(ui::IDOK, false);
    // The box's caption from the template serves as the format, with the saved date as its only
    // argument.
    SetDlgItemText(kCaseFinalise, plat::FormatText(GetDlgItemText(kCaseFinalise), {m_dateEnregistre}));
    std::string warning;
    // The printed line ends with CRLF so that a sent line goes below it; with neither flag the
    // warning is empty and the label is hidden.
    if (m_imprime) warning = plat::FormatText(GetDlgItemText(kFormatImprime), {m_dateImpression}) + "\r\n";
    if (m_envoye) warning += plat::FormatText(GetDlgItemText(kFormatEnvoye), {m_dateEnvoi});
    SetDlgItemText(kAvertissement, warning);
    if (ui::Window* label = GetDlgItem(kAvertissement)) label->ShowWindow(!warning.empty());
    return true;
}

void CMajDecompteFinalDlg::OnOK()
{
    m_confirme = IsDlgButtonChecked(kCaseFinalise) == ui::BST_CHECKED;
    EndDialog(ui::IDOK);
}

// Only the last statement of the sequence may be deleted; for any other, the user is told so and
// nothing changes. MB_DEFBUTTON2 makes No the default, so Enter keeps the statement.
void CDetDecompteBase::AskDeletion(unsigned questionIcon)
{
    if (!m_dernier) {
        ui::AfxMessageBox(rc::LoadString(kIdsSeulementDernier), ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    if (ui::AfxMessageBox(rc::LoadString(kIdsVraimentSupprimer), ui::MB_YESNO | ui::MB_DEFBUTTON2 | questionIcon) != ui::IDYES)
        return;
    m_supprimer = true;
    EndDialog(ui::IDCANCEL);
}

CDetDecompteDlg::CDetDecompteDlg() : CDetDecompteBase(TemplateDecompte(kDetailsFinalise))
{
    // OK is usable only while the trimmed reference is non-empty, so typing "  " leaves it
    // disabled.
    OnControl(kReference, ui::EN_CHANGE, [this] { EnableDlgItem(ui::IDOK, !Trimmed(GetDlgItemText(kReference)).empty()); });
    OnControl(kCaseFinalise, ui::BN_CLICKED, [this] { OnFinaliseClicked(); });
    OnControl(kSupprimerDecompte, ui::BN_CLICKED, [this] { AskDeletion(ui::MB_ICONWARNING); });
}

bool CDetDecompteDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    SetDlgItemText(kPeriode, m_periode);
    SetDlgItemText(kDateEnregistre, m_dateEnregistre);
    SetDlgItemText(kContact, m_contact);
    SetDlgItemText(kTelephone, m_telephone);
    SetDlgItemText(kReference, m_reference);
    EnableDlgItem(ui::IDOK, !Trimmed(m_reference).empty());
    CheckDlgButton(kCaseFinalise, m_finalise ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    // A statement that is not finalised shows the box unticked and disabled, so OnFinaliseClicked
    // cannot run for it.
    if (!m_finalise) {
        EnableDlgItem(kCaseFinalise, false);
        return true;
    }
    // The caption becomes the box text, the kTexteLe text and the finalisation date, each
    // separated by a space.
    SetDlgItemText(kCaseFinalise, GetDlgItemText(kCaseFinalise) + " " + GetDlgItemText(kTexteLe) + " " + m_dateFinalisation);
    // A finalised statement is deleted only once its finalisation is removed here.
    EnableDlgItem(kSupprimerDecompte, false);
    return true;
}

void CDetDecompteDlg::OnFinaliseClicked()
{
    // A statement is never finalised from here.
    if (IsDlgButtonChecked(kCaseFinalise) == ui::BST_CHECKED) {
        CheckDlgButton(kCaseFinalise, ui::BST_UNCHECKED);
        return;
    }
    // Only the last finalised statement may lose its finalisation; the box is ticked again.
    if (!m_dernierFinalise) {
        ui::AfxMessageBox(rc::LoadString(kIdsSeulementDernierFinalise), ui::MB_OK | ui::MB_ICONINFORMATION);
        CheckDlgButton(kCaseFinalise, ui::BST_CHECKED);
        return;
    }
    // The confirmation is asked only when the stored statement is finalised; cancelling it
    // restores the tick.
    if (m_finaliseEnregistre) {
        CMajDecompteFinalDlg confirm;
        confirm.m_dateEnregistre = m_dateEnregistre;
        confirm.m_imprime = m_imprime;
        confirm.m_dateImpression = m_dateImpression;
        confirm.m_envoye = m_envoye;
        confirm.m_dateEnvoi = m_dateEnvoi;
        if (confirm.DoModal() != ui::IDOK) {
            CheckDlgButton(kCaseFinalise, ui::BST_CHECKED);
            return;
        }
        // The contact texts belong to the finalisation and go with it.
        for (int id : {kContact, kTelephone}) {
            // Cleared and made read-only, so that OnOK reads back empty strings for them.
            SetDlgItemText(id, {});
            if (auto* edit = GetEdit(id)) edit->SetReadOnly(true);
        }
    }
    m_finalise = false;
    // Deletion becomes possible again; OnInitDialog disabled it while the statement was finalised.
    EnableDlgItem(kSupprimerDecompte, true);
}

void CDetDecompteDlg::OnOK()
{
    m_contact = GetDlgItemText(kContact);
    m_telephone = GetDlgItemText(kTelephone);
    // Only the reference is stored trimmed; the contact and telephone texts are kept exactly as
    // typed.
    m_reference = Trimmed(GetDlgItemText(kReference));
    m_finalise = IsDlgButtonChecked(kCaseFinalise) == ui::BST_CHECKED;
    EndDialog(ui::IDOK);
}

CDetDecompteNonFinalDlg::CDetDecompteNonFinalDlg() : CDetDecompteBase(TemplateDecompte(kDetailsNonFinalise))
{
    // Passes no icon, so this dialog's question shows no warning sign, unlike the finalised
    // dialog's.
    OnControl(kSupprimerDecompte, ui::BN_CLICKED, [this] { AskDeletion(0); });
}

bool CDetDecompteNonFinalDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    SetDlgItemText(kPeriode, m_periode);
    SetDlgItemText(kDateEnregistre, m_dateEnregistre);
    return true;
}

}  // namespace frame
