/*
 * Edits a map of previous-year labels to values through a list box. The list is filled from the
 * map; labels are renamed in place through an edit field, deleted one at a time or all at once.
 * The map is rebuilt from the list only on OK, so cancelling leaves it unchanged. Each item's data
 * carries its label's value through every edit, and m_editing keeps the filling of the edit field
 * from being taken for a rename.
 */
#include "vizadu/view/entry_line/previous_labels_dlg.h"

#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {

CLibellesLastDlg::CLibellesLastDlg(LibellesPrecedents& previous, const std::set<std::string>& thisYear)
    : ui::Dialog(TemplateOf(kTemplateLibellesPrecedents)), m_previous(previous), m_thisYear(thisYear)
{
}

bool CLibellesLastDlg::OnInitDialog()
{
    // The rest of the setup copes with a missing previous-year list: with none, the delete-all
    // button stays disabled and focus is left alone.
    ui::ListBox* list = GetListBox(kListePrecedents);
    if (list != nullptr)
        for (const auto& [text, value] : m_previous) list->SetItemData(list->AddString(text), static_cast<ui::LPARAM>(value));
    if (ui::ListBox* year = GetListBox(kListeAnnee))
        for (const std::string& text : m_thisYear) year->AddString(text);
    ApplySelection();
    if (ui::Window* clear = GetDlgItem(kBoutonToutSupprimer)) clear->EnableWindow(list != nullptr && list->GetCount() > 0);
    if (list != nullptr) list->SetFocus();
    return false;
}

void CLibellesLastDlg::ApplySelection()
{
    const ui::ListBox* list = GetListBox(kListePrecedents);
    const int selected = list != nullptr ? list->GetCurSel() : -1;
    // Without a selection, the edit field, control 162 and the single-delete button are disabled;
    // with one, the field gets the selected label's text.
    for (int id : {kChampLibelleRepris, 162, kBoutonSupprimer})
        if (ui::Window* control = GetDlgItem(id)) control->EnableWindow(selected >= 0);
    if (selected >= 0) {
        // m_editing makes OnEdit ignore any change notice that filling the field raises; without
        // it, a plain selection would delete and reinsert the same label.
        m_editing = true;
        SetDlgItemText(kChampLibelleRepris, list->GetText(selected));
        m_editing = false;
    }
}

void CLibellesLastDlg::OnEdit()
{
    ui::ListBox* list = GetListBox(kListePrecedents);
    const int selected = list != nullptr ? list->GetCurSel() : -1;
    if (m_editing || selected < 0) return;
    // The label changes in place, keeping its value; the list is sorted again only when next filled.
    const ui::LPARAM value = list->GetItemData(selected);
    list->DeleteString(selected);
    const int at = list->InsertString(selected, GetDlgItemText(kChampLibelleRepris));
    list->SetItemData(at, value);
    list->SetCurSel(at);
}

void CLibellesLastDlg::DeleteSelected()
{
    ui::ListBox* list = GetListBox(kListePrecedents);
    const int selected = list != nullptr ? list->GetCurSel() : -1;
    if (selected < 0) return;
    // DeleteString yields the count left, and the selection stays at the same index or falls to
    // the new last item. With three labels, deleting index 2 leaves 2 and selects 1; deleting the
    // only label leaves nothing selected.
    const int left = list->DeleteString(selected);
    list->SetCurSel(left == 0 ? -1 : std::min(selected, left - 1));
    if (ui::Window* clear = GetDlgItem(kBoutonToutSupprimer)) clear->EnableWindow(left > 0);
    ApplySelection();
}

void CLibellesLastDlg::DeleteAll()
{
    const std::string question = GetDlgItemText(kQuestionToutSupprimer);
    // The confirm hook, when set, replaces the message box, whose default button is No. The list
    // is cleared only on yes, but the button state and selection are refreshed either way.
    const bool yes = confirm ? confirm(question)
                             : ui::AfxMessageBox(question, ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2) == ui::IDYES;
    ui::ListBox* list = GetListBox(kListePrecedents);
    if (yes && list != nullptr) list->ResetContent();
    if (ui::Window* clear = GetDlgItem(kBoutonToutSupprimer)) clear->EnableWindow(list != nullptr && list->GetCount() > 0);
    ApplySelection();
}

bool CLibellesLastDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    const int id = ui::LowWord(wParam);
    const int code = ui::HighWord(wParam);
    if (id == kListePrecedents && code == ui::LBN_SELCHANGE) {
        ApplySelection();
        return true;
    }
    if (id == kChampLibelleRepris && code == ui::EN_CHANGE) {
        OnEdit();
        return true;
    }
    if (code == ui::BN_CLICKED && id == kBoutonSupprimer) {
        DeleteSelected();
        return true;
    }
    if (code == ui::BN_CLICKED && id == kBoutonToutSupprimer) {
        DeleteAll();
        return true;
    }
    return ui::Dialog::OnCommand(wParam, lParam);
}

void CLibellesLastDlg::OnOK()
{
    // Labels edited into the same text collapse into one.
    m_previous.clear();
    if (const ui::ListBox* list = GetListBox(kListePrecedents))
        for (int i = 0; i < list->GetCount(); ++i)
            m_previous[list->GetText(i)] = static_cast<std::uintptr_t>(list->GetItemData(i));
    EndDialog(ui::IDOK);
}

}  // namespace ventry
