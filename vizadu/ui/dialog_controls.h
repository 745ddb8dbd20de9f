// The small functions every dialog uses on its controls by id. Setters and queries do nothing, or
// answer false, 0 or an empty text, when the dialog has no control with the id, unless marked
// "required"; printf-style formats go through the checked formatter, so that a label whose text does
// not match its arguments shows "[?]" instead of reading beyond them.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cformat.h"
#include "platform/ui/font.h"
#include "platform/ui/window.h"

namespace ui {
class Edit;
class ListView;
}

namespace vizui {

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

// State
int EnableDlgItem(ui::Window& dialog, int id, bool enable);  // non-zero when it was disabled before
void EnableDlgItemList(ui::Window& dialog, std::initializer_list<int> ids, bool enable);
int ShowDlgItem(ui::Window& dialog, int id, int showCommand);  // non-zero when it was visible before
int ShowDlgItemList(ui::Window& dialog, std::initializer_list<int> ids, int showCommand);
void ShowDlgItemVector(ui::Window& dialog, const std::vector<int>& ids, int showCommand);
bool IsDlgItemEnabled(const ui::Window& dialog, int id);
bool IsDlgItemVisible(const ui::Window& dialog, int id);
bool IsWindowShown(const ui::Window* window);

// Check boxes (GetDlgCheck: required)
int GetDlgCheck(const ui::Window& dialog, int id);
void SetDlgCheck(ui::Window& dialog, int id, int state);

// Texts
std::string GetDlgItemString(const ui::Window& dialog, int id);
void GetDlgItemTextTrimmed(const ui::Window& dialog, int id, std::string& text);
std::string GetDlgItemTrimmed(const ui::Window& dialog, int id);
bool SetDlgItemTextIfChanged(ui::Window& dialog, int id, std::string_view text);
// Every line break becomes CR LF; a lone CR stays.
void SetDlgItemTextCRLF(ui::Window& dialog, int id, std::string_view text);
void SetDlgItemTextCRLF(ui::Window& dialog, int id, unsigned stringId);
std::string GetWindowTextString(const ui::Window& window);
std::string FormatDlgItemText(const ui::Window& dialog, int id, const std::vector<plat::FormatArg>& args);

// Focus and edit controls
ui::Window* SetDlgItemFocus(ui::Window& dialog, int id);
void SelectDlgItemText(ui::Window& dialog, int id, int start, int end);
void SetDlgItemReadOnly(ui::Window& dialog, int id, bool readOnly);
bool IsDlgItemReadOnly(const ui::Window& dialog, int id);
void InsertCharAtCaret(ui::Edit* edit, char c);
// Repaints the whole control (the peer always erases first).
void InvalidateDlgItem(ui::Window& dialog, int id, bool erase);
// Gives a list view the "Explorer" theme and double buffering; answers 0 as the theme call does.
int SetExplorerTheme(ui::ListView& list);
// The grey hint, cut to 249 characters (required control for the by-id form).
void SetEditCueBanner(ui::Edit& edit, std::string_view text);
void SetCueBanner(ui::Window& dialog, int id, std::string_view text);

// A dialog's bold label font, made at its first use and kept for the life of the dialog.
struct BoldFont {
    bool toCreate = true;
    ui::Font font;
};
// Makes the label bold, `sizeChange` points larger (required control).
void SetDlgItemBold(ui::Window& dialog, int id, int sizeChange, BoldFont& holder);

// Groups of check boxes (all named controls required).
bool EnsureOneChecked(ui::Window& dialog, int defaultId, std::initializer_list<int> ids, bool onlyEnabled);
void CheckIfUnchecked(ui::Window& dialog, int a, int b);
void UncheckIfChecked(ui::Window& dialog, int a, int b);
void UncheckGroupExcept(ui::Window& dialog, int a, std::initializer_list<int> ids);
void UncheckOthersIfChecked(ui::Window& dialog, int a, int b, int c, int d);

// Design-time label texts kept as formats: registered labels stay hidden until shown with values.
class CDlgTextFormats {
public:
    void Register(ui::Window* dialog, int id);
    std::string Format(int id, const std::vector<plat::FormatArg>& args) const;
    void Show(int id, const std::vector<plat::FormatArg>& args);

private:
    ui::Window* dialog_ = nullptr;
    std::map<int, std::string> formats_;
};

}  // namespace vizui
