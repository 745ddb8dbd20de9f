/*
 * Implements three control helpers. The check list keeps check states in its own map by item index
 * and answers unchecked for an index never set. It handles every key-down itself: letters and
 * digits build a type-ahead prefix, and Space toggles the current item. The edit's silent write
 * raises a flag the owner can test while the text changes. The account field finds its edit
 * through the dialog on each call, so Init must come first.
 */
#include "vizadu/ui/check_list.h"

#include "platform/base/clock.h"
#include "platform/ui/dialog.h"
#include "vizadu/text/folding.h"

namespace vizui {

namespace {

constexpr int VK_SPACE = 0x20;

}  // namespace

// A negative start counts as 0. Only the item text is folded here, so the prefix must already be
// upper-case and unaccented, as OnKeyDown builds it.
int CCheckListBoxEx::FindPrefix(int first, const std::string& prefix) const {
    for (int i = std::max(first, 0); i < GetCount(); ++i) {
        const std::string text = CopyUpperNoAccents(GetText(i));
        const std::size_t start = text.find_first_not_of(' ');
        if (start != std::string::npos && text.compare(start, prefix.size(), prefix) == 0) return i;
    }
    return -1;
}

int CCheckListBoxEx::GetCheck(int index) const {
    const auto it = checks_.find(index);
    return it != checks_.end() ? it->second : ui::BST_UNCHECKED;
}

void CCheckListBoxEx::SetCheck(int index, int state) {
    if (index < 0 || index >= GetCount()) return;
    checks_[index] = state;
    Changed();
}

void CCheckListBoxEx::OnKeyDown(int key) {
    const char c = FoldUpperNoAccentsChar(static_cast<char>(key));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        const std::uint32_t now = plat::TickCount();
        // Unsigned subtraction stays right across a tick-count wrap. Example: keys at 1000 and
        // 2000 build "AB"; a key at 3600 comes 1600 ms later and starts a new prefix.
        const bool restart = now - lastTyped_ >= kTypeAheadPause;
        if (restart) prefix_.clear();
        prefix_.push_back(c);
        lastTyped_ = now;
        const int caret = GetCurSel();
        // A new prefix searches from the item after the caret, so repeating one letter steps
        // through its items, while a longer prefix may keep the current item. Failing that, the
        // search starts over from the top.
        int found = FindPrefix(restart ? caret + 1 : std::max(caret, 0), prefix_);
        if (found < 0) found = FindPrefix(0, prefix_);
        if (found >= 0) {
            SetCurSel(found);
            SetTopIndex(found);
        }
    }
    if (key == VK_SPACE && GetCurSel() >= 0) SetCheck(GetCurSel(), GetCheck(GetCurSel()) == ui::BST_CHECKED ? ui::BST_UNCHECKED : ui::BST_CHECKED);
}

ui::LRESULT CCheckListBoxEx::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) {
    if (message == ui::WM_KEYDOWN) {
        OnKeyDown(static_cast<int>(wParam));
        return 0;
    }
    return ui::ListBox::WindowProc(message, wParam, lParam);
}

void CModEdit::SetTextSilent(std::string_view text) {
    settingText_ = true;
    SetWindowText(text);
    settingText_ = false;
}

ui::Edit* CCompteField::Edit() const { return dialog_ != nullptr ? dialog_->GetEdit(editId_) : nullptr; }

void CCompteField::Init(ui::Dialog& dialog, int editId, const AccountDirectory& document) {
    dialog_ = &dialog;
    editId_ = editId;
    document_ = &document;
    ui::Edit* edit = Edit();
    if (edit == nullptr) return;
    edit->SetReadOnly(true);
    const auto& children = dialog.Children();
    for (std::size_t i = 0; i + 1 < children.size(); ++i) {
        if (children[i] != edit || children[i + 1]->Kind() != ui::WindowKind::Button) continue;
        ui::Window* button = children[i + 1];
        const ui::Rect e = edit->GetRect();
        // Example: a 20-pixel edit gives a button 22 high and 27 wide, one pixel above the edit
        // and ending at the button's old right edge. The edit then ends one pixel left of it.
        const int height = e.Height() + 2;
        const int width = height * 5 / 4;
        const int right = button->GetRect().right;
        button->MoveWindow({right - width, e.top - 1, right, e.top - 1 + height});
        edit->MoveWindow({e.left, e.top, right - width - 1, e.bottom});
        break;
    }
}

void CCompteField::SetNumero(const std::string& number) {
    ui::Edit* edit = Edit();
    const std::optional<std::string> designation = document_ != nullptr ? document_->Designation(number) : std::nullopt;
    // An unknown number, or no document, clears the stored number as well.
    number_ = designation ? number : std::string();
    if (edit == nullptr) return;
    edit->SetWindowText(designation.value_or(std::string()));
    edit->SetReadOnly(true);
}

}  // namespace vizui
