/*
 * Edits the list of discount texts that the dialog was given by reference. OnInitDialog copies the
 * texts into the list box. Add, Modify and Delete change only the list box, so Cancel leaves the
 * caller's vector untouched. OnOK replaces the vector with the list box's items in list order and
 * records the chosen index in selected.
 */
#include "vizadu/view/entry_line/discount_texts_dlg.h"

#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {

namespace {

// Trims spaces and tabs at both ends, so "  net 2% \t" gives "net 2%". A text made only of blanks
// gives an empty string.
std::string SansBlancsAuxBouts(const std::string& text)
{
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return std::string();
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

}  // namespace

// The dialog keeps a reference to the caller's vector, so the vector must outlive the dialog.
CListRabDlg::CListRabDlg(std::vector<std::string>& texts) : ui::Dialog(TemplateOf(kTemplateRabais)), m_texts(texts) {}

bool CListRabDlg::OnInitDialog()
{
    if (ui::ListBox* list = GetListBox(kRabaisListe))
        for (const std::string& text : m_texts) list->AddString(text);
    return true;
}

// Copies the chosen item into the text field and selects all of it, so typing replaces the whole
// text. Nothing happens when no item is chosen.
void CListRabDlg::SelectionToText()
{
    const ui::ListBox* list = GetListBox(kRabaisListe);
    if (list == nullptr || list->GetCurSel() < 0) return;
    SetDlgItemText(kRabaisTexte, list->GetText(list->GetCurSel()));
    if (ui::Edit* field = GetEdit(kRabaisTexte)) {
        field->SetFocus();
        field->SetSel(0, -1);
    }
}

void CListRabDlg::Add()
{
    // The trimmed text goes back into the field even when it is empty, so a field of blanks is
    // cleared. An empty text is not added, and duplicates are not checked.
    const std::string text = SansBlancsAuxBouts(GetDlgItemText(kRabaisTexte));
    SetDlgItemText(kRabaisTexte, text);
    ui::ListBox* list = GetListBox(kRabaisListe);
    if (text.empty() || list == nullptr) return;
    list->SetCurSel(list->AddString(text));
    if (ui::Edit* field = GetEdit(kRabaisTexte)) {
        field->SetFocus();
        field->SetSel(0, -1);
    }
}

void CListRabDlg::Modify()
{
    ui::ListBox* list = GetListBox(kRabaisListe);
    const int at = list != nullptr ? list->GetCurSel() : -1;
    if (at < 0) return;
    // The text as it stands, blanks and all, even empty.
    const ui::LPARAM data = list->GetItemData(at);
    list->DeleteString(at);
    const int added = list->AddString(GetDlgItemText(kRabaisTexte));
    list->SetItemData(added, data);
    list->SetCurSel(added);
    if (ui::Edit* field = GetEdit(kRabaisTexte)) {
        field->SetFocus();
        field->SetSel(0, -1);
    }
}

void CListRabDlg::Delete()
{
    ui::ListBox* list = GetListBox(kRabaisListe);
    const int at = list != nullptr ? list->GetCurSel() : -1;
    if (at < 0) return;
    // DeleteString returns the number of items left. The selection stays at the same index or
    // falls back to the last item: deleting index 4 of 5 leaves 4 items and selects index 3.
    // Nothing is selected when the list becomes empty.
    const int left = list->DeleteString(at);
    if (left > 0) list->SetCurSel(std::min(at, left - 1));
}

bool CListRabDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    const int id = ui::LowWord(wParam);
    const int code = ui::HighWord(wParam);
    if (id == kRabaisListe && code == ui::LBN_SELCHANGE) {
        SelectionToText();
        return true;
    }
    if (code == ui::BN_CLICKED) {
        switch (id) {
        case kRabaisAjouter: Add(); return true;
        case kRabaisModifier: Modify(); return true;
        case kRabaisSupprimer: Delete(); return true;
        default: break;
        }
    }
    return ui::Dialog::OnCommand(wParam, lParam);
}

void CListRabDlg::OnOK()
{
    const ui::ListBox* list = GetListBox(kRabaisListe);
    // The vector is cleared before the list is read, so it ends up holding exactly the list box's
    // items. selected keeps -1 only when the list box is absent.
    m_texts.clear();
    if (list != nullptr) {
        for (int i = 0; i < list->GetCount(); ++i) m_texts.push_back(list->GetText(i));
        selected = list->GetCurSel();
    }
    EndDialog(ui::IDOK);
}

}  // namespace ventry
