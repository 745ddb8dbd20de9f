/*
 * Reads and changes the state, check mark, text, font and focus of dialog controls addressed by
 * id. Each function looks up the control through GetDlgItem, and most do nothing when it is
 * absent. The check-group helpers combine GetDlgCheck and SetDlgCheck. CDlgTextFormats keeps a
 * label's design-time text as a format, hides the label at Register and refills it with values at
 * Show, so Register must come first.
 */
#include "vizadu/ui/dialog_controls.h"

#include "platform/rc/module.h"
#include "platform/ui/edit.h"
#include "platform/ui/listview.h"
#include "platform/ui/static_button.h"
#include "vizadu/text/text_functions.h"

namespace vizui {

namespace {

constexpr std::size_t kCueBannerLength = 249;
constexpr unsigned kLastStringId = 0xFFFF;

ui::Button* ButtonOf(const ui::Window& dialog, int id) { return dynamic_cast<ui::Button*>(dialog.GetDlgItem(id)); }

}  // namespace

// Returns 1 when the control was disabled before the call, and 0 when it was enabled or is
// missing.
int EnableDlgItem(ui::Window& dialog, int id, bool enable) {
    ui::Window* control = dialog.GetDlgItem(id);
    if (control == nullptr) return 0;
    const bool wasDisabled = !control->IsWindowEnabled();
    control->EnableWindow(enable);
    return wasDisabled ? 1 : 0;
}

void EnableDlgItemList(ui::Window& dialog, std::initializer_list<int> ids, bool enable) {
    for (int id : ids) EnableDlgItem(dialog, id, enable);
}

// Any command other than SW_HIDE shows the control. The return reflects the control's own
// WS_VISIBLE style bit before the call, not whether a parent hides it.
int ShowDlgItem(ui::Window& dialog, int id, int showCommand) {
    ui::Window* control = dialog.GetDlgItem(id);
    if (control == nullptr) return 0;
    const bool wasVisible = (control->GetStyle() & ui::WS_VISIBLE) != 0;
    control->ShowWindow(showCommand != SW_HIDE);
    return wasVisible ? 1 : 0;
}

// Always answers 0, whatever the controls' earlier states.
int ShowDlgItemList(ui::Window& dialog, std::initializer_list<int> ids, int showCommand) {
    for (int id : ids) ShowDlgItem(dialog, id, showCommand);
    return 0;
}

void ShowDlgItemVector(ui::Window& dialog, const std::vector<int>& ids, int showCommand) {
    for (int id : ids) ShowDlgItem(dialog, id, showCommand);
}

bool IsDlgItemEnabled(const ui::Window& dialog, int id) {
    const ui::Window* control = dialog.GetDlgItem(id);
    return control != nullptr && control->IsWindowEnabled();
}

bool IsDlgItemVisible(const ui::Window& dialog, int id) {
    const ui::Window* control = dialog.GetDlgItem(id);
    return control != nullptr && control->IsWindowVisible();
}

bool IsWindowShown(const ui::Window* window) { return window != nullptr && window->IsWindowVisible(); }

// The control must exist and be a button, since the cast yields null otherwise.
int GetDlgCheck(const ui::Window& dialog, int id) { return ButtonOf(dialog, id)->GetCheck(); }

void SetDlgCheck(ui::Window& dialog, int id, int state) {
    if (ui::Button* button = ButtonOf(dialog, id)) button->SetCheck(state);
}

std::string GetDlgItemString(const ui::Window& dialog, int id) {
    const ui::Window* control = dialog.GetDlgItem(id);
    return control != nullptr ? control->GetWindowText() : std::string();
}

void GetDlgItemTextTrimmed(const ui::Window& dialog, int id, std::string& text) {
    text = GetDlgItemString(dialog, id);
    TrimSpaces(text);
}

std::string GetDlgItemTrimmed(const ui::Window& dialog, int id) {
    std::string text;
    GetDlgItemTextTrimmed(dialog, id, text);
    return text;
}

// Returns true whenever the texts differ, with a missing control reading as empty. So an empty
// text on a missing control answers false, and any other text answers true without a write. Equal
// texts skip SetWindowText.
bool SetDlgItemTextIfChanged(ui::Window& dialog, int id, std::string_view text) {
    if (GetDlgItemString(dialog, id) == text) return false;
    if (ui::Window* control = dialog.GetDlgItem(id)) control->SetWindowText(text);
    return true;
}

// Existing CR LF pairs become LF first so that the second pass does not double their CR:
// "a\r\nb\nc" becomes "a\nb\nc", then "a\r\nb\r\nc".
void SetDlgItemTextCRLF(ui::Window& dialog, int id, std::string_view text) {
    std::string lines(text);
    ReplaceAllText(lines, "\r\n", "\n");
    ReplaceAllText(lines, "\n", "\r\n");
    if (ui::Window* control = dialog.GetDlgItem(id)) control->SetWindowText(lines);
}

void SetDlgItemTextCRLF(ui::Window& dialog, int id, unsigned stringId) {
    // An id above kLastStringId is not loaded and sets an empty text.
    SetDlgItemTextCRLF(dialog, id, stringId <= kLastStringId ? rc::LoadString(static_cast<int>(stringId)) : std::string());
}

std::string GetWindowTextString(const ui::Window& window) { return window.GetWindowText(); }

std::string FormatDlgItemText(const ui::Window& dialog, int id, const std::vector<plat::FormatArg>& args) {
    return plat::FormatText(GetDlgItemString(dialog, id), args);
}

ui::Window* SetDlgItemFocus(ui::Window& dialog, int id) {
    ui::Window* control = dialog.GetDlgItem(id);
    return control != nullptr ? control->SetFocus() : nullptr;
}

void SelectDlgItemText(ui::Window& dialog, int id, int start, int end) {
    if (auto* edit = dynamic_cast<ui::Edit*>(dialog.GetDlgItem(id))) edit->SetSel(start, end);
}

void SetDlgItemReadOnly(ui::Window& dialog, int id, bool readOnly) {
    if (auto* edit = dynamic_cast<ui::Edit*>(dialog.GetDlgItem(id))) edit->SetReadOnly(readOnly);
}

bool IsDlgItemReadOnly(const ui::Window& dialog, int id) {
    const ui::Window* control = dialog.GetDlgItem(id);
    return control != nullptr && (control->GetStyle() & ui::ES_READONLY) != 0;
}

void InsertCharAtCaret(ui::Edit* edit, char c) {
    if (edit != nullptr) edit->ReplaceSel(std::string(1, c));
}

void InvalidateDlgItem(ui::Window& dialog, int id, bool /*erase*/) {
    if (ui::Window* control = dialog.GetDlgItem(id)) control->Invalidate();
}

int SetExplorerTheme(ui::ListView& list) {
    list.SetTheme("Explorer");
    list.SetExtendedStyle(list.GetExtendedStyle() | ui::LVS_EX_DOUBLEBUFFER);
    return 0;
}

// The banner text is cut to kCueBannerLength characters.
void SetEditCueBanner(ui::Edit& edit, std::string_view text) { edit.SetCueBanner(text.substr(0, kCueBannerLength)); }

void SetCueBanner(ui::Window& dialog, int id, std::string_view text) {
    // Requires an edit control with the id.
    SetEditCueBanner(*dynamic_cast<ui::Edit*>(dialog.GetDlgItem(id)), text);
}

// The font is built from the control's font on the first call and reused afterwards, so the first
// call's sizeChange is the one kept. The change widens the height's magnitude whatever its sign:
// -12 with +2 gives -14, and 12 gives 14.
void SetDlgItemBold(ui::Window& dialog, int id, int sizeChange, BoldFont& holder) {
    ui::Window* control = dialog.GetDlgItem(id);
    if (holder.toCreate) {
        holder.font = control->GetFont();
        if (sizeChange != 0) {
            // The model's screen has 96 dots per inch: the change needs no scaling.
            holder.font.height += holder.font.height < 0 ? -sizeChange : sizeChange;
        }
        holder.font.weight = 700;
        holder.toCreate = false;
    }
    control->SetFont(holder.font);
}

// Returns true when the default box is in any state other than unchecked, or when one of ids is
// checked (and enabled, if onlyEnabled). Otherwise it checks the default and returns false.
bool EnsureOneChecked(ui::Window& dialog, int defaultId, std::initializer_list<int> ids, bool onlyEnabled) {
    if (GetDlgCheck(dialog, defaultId) != ui::BST_UNCHECKED) return true;
    for (int id : ids) {
        if (GetDlgCheck(dialog, id) == ui::BST_CHECKED && (!onlyEnabled || IsDlgItemEnabled(dialog, id))) return true;
    }
    SetDlgCheck(dialog, defaultId, ui::BST_CHECKED);
    return false;
}

void CheckIfUnchecked(ui::Window& dialog, int a, int b) {
    if (GetDlgCheck(dialog, a) == ui::BST_UNCHECKED) SetDlgCheck(dialog, b, ui::BST_CHECKED);
}

void UncheckIfChecked(ui::Window& dialog, int a, int b) {
    if (GetDlgCheck(dialog, a) == ui::BST_CHECKED) SetDlgCheck(dialog, b, ui::BST_UNCHECKED);
}

void UncheckGroupExcept(ui::Window& dialog, int a, std::initializer_list<int> ids) {
    if (GetDlgCheck(dialog, a) != ui::BST_CHECKED) return;
    for (int id : ids) {
        if (id != a) SetDlgCheck(dialog, id, ui::BST_UNCHECKED);
    }
}

// A value of -1 in c or d stands for no control and is skipped.
void UncheckOthersIfChecked(ui::Window& dialog, int a, int b, int c, int d) {
    if (GetDlgCheck(dialog, a) != ui::BST_CHECKED) return;
    SetDlgCheck(dialog, b, ui::BST_UNCHECKED);
    if (c != -1) SetDlgCheck(dialog, c, ui::BST_UNCHECKED);
    if (d != -1) SetDlgCheck(dialog, d, ui::BST_UNCHECKED);
}

// A non-null dialog replaces the remembered one. Only the first registration of an id stores its
// text, so a label already filled by Show keeps its design-time format.
void CDlgTextFormats::Register(ui::Window* dialog, int id) {
    if (dialog != nullptr) dialog_ = dialog;
    if (dialog_ == nullptr || formats_.count(id) != 0) return;
    formats_[id] = GetDlgItemString(*dialog_, id);
    ShowDlgItem(*dialog_, id, SW_HIDE);
}

// An id never registered formats an empty text.
std::string CDlgTextFormats::Format(int id, const std::vector<plat::FormatArg>& args) const {
    const auto it = formats_.find(id);
    return plat::FormatText(it != formats_.end() ? it->second : std::string(), args);
}

// Does nothing when no dialog was registered or the control is missing.
void CDlgTextFormats::Show(int id, const std::vector<plat::FormatArg>& args) {
    if (dialog_ == nullptr) return;
    if (ui::Window* control = dialog_->GetDlgItem(id)) {
        control->SetWindowText(Format(id, args));
        control->ShowWindow(true);
    }
}

}  // namespace vizui
