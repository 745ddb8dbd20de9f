/*
 * Offers the compact choice of an entry template. The list is refilled from the document's
 * templates whenever the typed code or the "Filtrer" box changes, with each line's parts aligned
 * under three headers. OK stays enabled only while a line is selected. Up and Down typed in the
 * code field arrive as a registered message that moves the list's selection. "Agrandir" ends the
 * dialog with kResultatAutreListe and keeps the selected line for the caller.
 */
#include "vizadu/view/entry_line/template_choice.h"

#include "platform/ui/lists.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/templates/entry_template.h"
#include "vizadu/ui/list_helpers.h"
#include "vizadu/view/entry_line/template_lists.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {
namespace {

constexpr int kChoixCode = 101;
constexpr int kChoixFiltrer = 116;
constexpr int kChoixListe = 117;
constexpr int kChoixAgrandir = 161;
constexpr int kChoixAide = 57670;
constexpr int kEntetesChoix[] = {158, 162, 163};  // "Code", "Racc.", "Libellé"

// Anchor table for resizing, ended by the {0, 0} pair.
constexpr vizui::AnchorPair kAncresChoix[] = {
    {kChoixCode, vizui::kAnchorRight},
    {kChoixFiltrer, vizui::kAnchorLeft | vizui::kAnchorRight},
    {kChoixListe, vizui::kAnchorRight | vizui::kAnchorBottom},
    {ui::IDOK, vizui::kAnchorLeft | vizui::kAnchorRight},
    {ui::IDCANCEL, vizui::kAnchorLeft | vizui::kAnchorRight},
    {kChoixAide, vizui::kAnchorLeft | vizui::kAnchorRight},
    {kChoixAgrandir, vizui::kAnchorLeft | vizui::kAnchorRight | vizui::kAnchorTop | vizui::kAnchorBottom},
    {0, 0}};

}  // namespace

CEcrModChoixDlg::CEcrModChoixDlg(CVedrinDoc& doc)
    : ResizableDialog(TemplateOf(kTemplateChoixModele), kAncresChoix, kTemplateChoixModele, true), m_doc(doc)
{
    // Every keystroke in the code field refills the list.
    OnControl(kChoixCode, ui::EN_CHANGE, [this] { Remplit(); });
    OnControl(kChoixFiltrer, ui::BN_CLICKED, [this] {
        filtrer = IsDlgButtonChecked(kChoixFiltrer);
        Remplit();
    });
    OnControl(kChoixListe, ui::LBN_SELCHANGE, [this] { MetAJourOK(); });
    OnControl(kChoixListe, ui::LBN_DBLCLK, [this] { OnOK(); });
    OnControl(kChoixAgrandir, ui::BN_CLICKED, [this] {
        // Only "Agrandir" writes the selected line back; after OK or Cancel, selection keeps the
        // value the caller gave.
        selection = GetListBox(kChoixListe)->GetCurSel();
        EndDialog(kResultatAutreListe);
    });
}

bool CEcrModChoixDlg::OnInitDialog()
{
    ResizableDialog::OnInitDialog();
    CheckDlgButton(kChoixFiltrer, filtrer);
    Remplit();
    // The selection is applied after the list is filled; -1 selects nothing.
    GetListBox(kChoixListe)->SetCurSel(selection);
    MetAJourOK();
    // SubclassField stores in m_messageTouches the message the field sends for its notify keys;
    // WindowProc turns that message into a move in the list.
    if (vizui::CParsedEdit* field = vizui::SubclassField(kChoixCode, *this, vizui::kFieldAny, &m_messageTouches))
        field->SetNotifyKeys({static_cast<char>(ui::VK_UP), static_cast<char>(ui::VK_DOWN)});
    return true;
}

void CEcrModChoixDlg::Remplit()
{
    // This reference is captured by the line-format callback, which measures the lines against
    // this list.
    const ui::ListBox& list = *GetListBox(kChoixListe);
    RemplitListeModeles(*GetListBox(kChoixListe), m_doc.Listes().modeles, GetDlgItemText(kChoixCode), filtrer != 0,
                        [this, &list](const CEcritTemplate& m) {
                            return LigneAlignee(*this, list, PartiesChoixModele(m), kEntetesChoix);
                        });
    // Refilling can drop the selection, so OK is checked again.
    MetAJourOK();
}

void CEcrModChoixDlg::MetAJourOK() { EnableDlgItem(ui::IDOK, GetListBox(kChoixListe)->GetCurSel() >= 0); }

void CEcrModChoixDlg::OnOK()
{
    const ui::ListBox& list = *GetListBox(kChoixListe);
    // When the selected line gives no template, the dialog stays open.
    CEcritTemplate* modele = ModeleDeLigne(list, list.GetCurSel());
    if (modele == nullptr) return;
    choisi = modele;
    EndDialog(ui::IDOK);
}

ui::LRESULT CEcrModChoixDlg::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam)
{
    // A zero m_messageTouches means no message was registered, so no message can match it.
    if (m_messageTouches != 0 && message == m_messageTouches) {
        vizui::ListBoxMoveSel(GetListBox(kChoixListe), static_cast<int>(wParam) == ui::VK_UP ? -1 : 1);
        MetAJourOK();
        return 0;
    }
    return ResizableDialog::WindowProc(message, wParam, lParam);
}

}  // namespace ventry
