/*
 * Builds a dialog's windows from its template and runs it the way the dialog manager does.
 * CreateWindows places the dialog and its controls from dialog units, runs the global preparer and
 * WM_INITDIALOG, and shows the dialog only if it is still alive and has not ended. DoModal and
 * Create wrap this with the modal driver, and DestroyWindows removes the controls so the same
 * object can run again. WindowProc routes commands and notifications to handlers kept per (id,
 * code). The User* methods turn keys into focus moves and button presses.
 */
#include "platform/ui/dialog.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "platform/ui/common_controls.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/edit.h"
#include "platform/ui/listview.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "platform/ui/static_button.h"
#include "platform/ui/treeview.h"

namespace ui {

namespace {

constexpr std::uint32_t UDS_AUTOBUDDY = 0x0010u;

std::map<std::string, std::function<std::unique_ptr<Window>()>>& CustomClasses() {
    // A function-local static, so factories registered before any dialog exists are found;
    // registering a name again replaces its factory.
    static std::map<std::string, std::function<std::unique_ptr<Window>()>> classes;
    return classes;
}

Font DialogFont(const rc::DialogTemplate& t) {
    // An empty name or a size of 0 or less falls back to MS Shell Dlg at 8 points; a weight of 0
    // keeps the font's own.
    Font font = Font::FromPointSize(t.fontName.empty() ? "MS Shell Dlg" : t.fontName, t.fontSize > 0 ? t.fontSize : 8);
    if (t.fontWeight > 0) font.weight = t.fontWeight;
    font.italic = t.fontItalic;
    return font;
}

}  // namespace

Dialog::Dialog(rc::DialogTemplate dialogTemplate, Window* owner)
    : Window(WindowKind::Dialog), template_(std::move(dialogTemplate)), owner_(owner) {
    // WS_VISIBLE is cleared and every other template bit is taken, so the dialog stays hidden
    // until CreateWindows shows it.
    ModifyStyle(WS_VISIBLE, template_.style & ~WS_VISIBLE);
    StoreText(template_.caption);
    SetFont(DialogFont(template_));
}

Dialog::~Dialog() = default;

void Dialog::SetTemplate(rc::DialogTemplate dialogTemplate) {
    // Only the caption and font follow; the style set by the constructor stays.
    template_ = std::move(dialogTemplate);
    StoreText(template_.caption);
    SetFont(DialogFont(template_));
}

void Dialog::RegisterControlClass(const std::string& className, std::function<std::unique_ptr<Window>()> factory) {
    CustomClasses()[className] = std::move(factory);
}

std::unique_ptr<Window> Dialog::CreateControl(const rc::ControlTemplate& control) {
    switch (control.kind) {
        case rc::ControlKind::Static: return std::make_unique<Static>();
        case rc::ControlKind::Button: return std::make_unique<Button>();
        case rc::ControlKind::Edit: return std::make_unique<Edit>();
        case rc::ControlKind::ComboBox: return std::make_unique<ComboBox>();
        case rc::ControlKind::ListBox: return std::make_unique<ListBox>();
        case rc::ControlKind::ListView: return std::make_unique<ListView>();
        case rc::ControlKind::TreeView: return std::make_unique<TreeView>();
        case rc::ControlKind::Tab: return std::make_unique<Tab>();
        case rc::ControlKind::Progress: return std::make_unique<Progress>();
        case rc::ControlKind::Spin: return std::make_unique<Spin>();
        case rc::ControlKind::MonthCalendar: return std::make_unique<MonthCalendar>();
        case rc::ControlKind::DatePicker: return std::make_unique<DatePicker>();
        case rc::ControlKind::ScrollBar: return std::make_unique<Window>();
        case rc::ControlKind::Custom: break;
    }
    // Custom kinds use the factory registered for the class name, else a generic CustomControl.
    auto it = CustomClasses().find(control.className);
    return it != CustomClasses().end() ? it->second() : std::make_unique<CustomControl>();
}

Size Dialog::BaseUnits() const { return DialogBaseUnits(GetFont()); }

Rect Dialog::MapDialogRect(const Rect& du) const {
    const Size base = BaseUnits();
    // Horizontal units are quarters of the base width, vertical ones eighths of the base height.
    // Example: base units (6, 13) map x 8 to 12 pixels and y 16 to 26.
    return {MulDiv(du.left, base.cx, 4), MulDiv(du.top, base.cy, 8), MulDiv(du.right, base.cx, 4),
            MulDiv(du.bottom, base.cy, 8)};
}

namespace {

std::function<void(Dialog&)>& DialogPreparer() {
    static std::function<void(Dialog&)> preparer;
    return preparer;
}

}  // namespace

void SetDialogPreparer(std::function<void(Dialog&)> preparer) { DialogPreparer() = std::move(preparer); }

void Dialog::SetLayeredAlpha(std::uint8_t alpha) {
    alpha_ = alpha;
    Changed();
}

bool Dialog::CreateWindows() {
    // Reset on each run, so a reused dialog starts unended with result -1.
    ended_ = false;
    result_ = -1;
    defId_ = 0;
    MoveWindow(MapDialogRect({template_.x, template_.y, template_.x + template_.cx, template_.y + template_.cy}));
    Window* previous = nullptr;
    for (const rc::ControlTemplate& c : template_.controls) {
        std::unique_ptr<Window> control = CreateControl(c);
        control->SetDlgCtrlID(c.id);
        // The template's style replaces the control's outright, with WS_CHILD forced on.
        control->ModifyStyle(~0u, (c.style | WS_CHILD));
        control->ModifyStyleEx(~0u, c.exStyle);
        control->MoveWindow(MapDialogRect({c.x, c.y, c.x + c.cx, c.y + c.cy}));
        control->SetFont(GetFont());
        Window* w = AddChild(std::move(control));
        w->InitText(c.text);
        // An auto-buddy spin pairs with the control made just before it in template order, and
        // with none when it comes first.
        if (auto* spin = dynamic_cast<Spin*>(w); spin != nullptr && (c.style & UDS_AUTOBUDDY) != 0) spin->SetBuddy(previous);
        previous = w;
    }
    // Set before WM_INITDIALOG, so its handlers see a live dialog and the initial focus step runs.
    created_ = true;
    // Taken first so that a dialog destroyed during initialisation is detected by looking it up
    // again.
    const std::uint32_t handle = Handle();
    if (DialogPreparer()) DialogPreparer()(*this);
    SendMessage(WM_INITDIALOG);
    if (FromHandle(handle) == nullptr || ended_) return false;
    ShowWindow(true);
    return true;
}

void Dialog::DestroyWindows() {
    ShowWindow(false);
    DestroyChildren();
    created_ = false;
}

int Dialog::DoModal() {
    ModalDriver* driver = CurrentModalDriver();
    if (driver == nullptr) return -1;
    // The owner is re-enabled only if this call disabled it.
    const bool ownerWasEnabled = owner_ != nullptr && owner_->IsWindowEnabled();
    if (ownerWasEnabled) owner_->EnableWindow(false);
    // A dialog ended during initialisation skips the loop but is still cleaned up below.
    if (CreateWindows()) driver->RunModal(*this);
    // The owner comes back before the dialog's windows go, so that activation returns to it.
    if (ownerWasEnabled) owner_->EnableWindow(true);
    if (GetFocus() != nullptr && IsChild(GetFocus()) && owner_ != nullptr) owner_->SetFocus();
    DestroyWindows();
    // -1 when the dialog closed without EndDialog.
    return result_;
}

bool Dialog::Create() {
    ModalDriver* driver = CurrentModalDriver();
    // The windows made before initialisation failed are removed.
    if (!CreateWindows()) {
        DestroyWindows();
        return false;
    }
    if (driver != nullptr) driver->ShowModeless(*this);
    return true;
}

void Dialog::DestroyWindow() {
    // Nothing to do for a dialog not created or already destroyed.
    if (!created_) return;
    if (ModalDriver* driver = CurrentModalDriver()) driver->HideModeless(*this);
    DestroyWindows();
}

void Dialog::EndDialog(int result) {
    // Only records the result; the windows stay until DoModal or DestroyWindow removes them.
    result_ = result;
    ended_ = true;
    Changed();
}

void Dialog::OnPaint(DC&) {}

bool Dialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void Dialog::OnOK() {
    if (UpdateData(true)) EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

bool Dialog::OnCommand(WPARAM wParam, LPARAM) {
    // A registered (id, code) handler wins over the IDOK and IDCANCEL defaults.
    const int id = LowWord(wParam);
    const int code = HighWord(wParam);
    auto it = commandHandlers_.find({id, code});
    if (it != commandHandlers_.end()) {
        // A copy: the handler may replace its own entry.
        std::function<void()> handler = it->second;
        handler();
        return true;
    }
    if (code == BN_CLICKED && id == IDOK) {
        OnOK();
        return true;
    }
    if (code == BN_CLICKED && id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

bool Dialog::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    // lParam carries the control's NMHDR; idFrom and code pick the handler.
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    auto it = notifyHandlers_.find({header->idFrom, header->code});
    if (it == notifyHandlers_.end()) return false;
    // Copied for the same reason as in OnCommand.
    std::function<LRESULT(NMHDR&)> handler = it->second;
    *result = handler(*header);
    return true;
}

void Dialog::OnTimer(int) {}

bool Dialog::PreTranslateMessage(unsigned, WPARAM) { return false; }

void Dialog::DoDataExchange(DataExchange&) {}

bool Dialog::UpdateData(bool saveAndValidate) {
    DataExchange dx(*this, saveAndValidate);
    try {
        // Only DataExchangeFailure is caught; other exceptions leave UpdateData.
        DoDataExchange(dx);
    } catch (const DataExchangeFailure&) {
        if (Window* failed = dx.FailedControl()) {
            failed->SetFocus();
            if (auto* edit = dynamic_cast<Edit*>(failed)) edit->SetSel(0, -1);
        }
        return false;
    }
    return true;
}

// Registering the same (id, code) again replaces the handler.
void Dialog::OnControl(int id, int code, std::function<void()> handler) { commandHandlers_[{id, code}] = std::move(handler); }

void Dialog::OnControlNotify(int id, int code, std::function<LRESULT(NMHDR&)> handler) {
    notifyHandlers_[{id, code}] = std::move(handler);
}

Button* Dialog::GetButton(int id) const { return Item<Button>(id); }
Edit* Dialog::GetEdit(int id) const { return Item<Edit>(id); }
ComboBox* Dialog::GetComboBox(int id) const { return Item<ComboBox>(id); }
ListBox* Dialog::GetListBox(int id) const { return Item<ListBox>(id); }

void Dialog::SetDlgItemText(int id, std::string_view text) {
    if (Window* w = GetDlgItem(id)) w->SetWindowText(text);
}

std::string Dialog::GetDlgItemText(int id) const {
    Window* w = GetDlgItem(id);
    return w != nullptr ? w->GetWindowText() : std::string();
}

void Dialog::SetDlgItemInt(int id, long long value, bool isSigned) {
    // Unsigned values show their low 32 bits: -1 shows as 4294967295.
    SetDlgItemText(id, isSigned ? std::to_string(value) : std::to_string(static_cast<unsigned long long>(value) & 0xFFFFFFFFull));
}

long long Dialog::GetDlgItemInt(int id, bool* translated, bool isSigned) const {
    const std::string text = GetDlgItemText(id);
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (isSigned && i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    // Nothing left after blanks and sign fails: "" and "-" answer 0, not translated.
    bool ok = i < text.size();
    for (; i < text.size() && ok; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ok = false;
        } else {
            value = value * 10 + (text[i] - '0');
            // Checking after each digit stops long input before long long overflows. The signed
            // bound of 2147483648 lets -2147483648 parse.
            if (value > (isSigned ? 2147483648LL : 4294967295LL)) ok = false;
        }
    }
    if (ok && negative) value = -value;
    // A positive 2147483648 gets through the digit loop and is rejected here.
    if (ok && isSigned && value > INT_MAX) ok = false;
    if (translated != nullptr) *translated = ok;
    return ok ? value : 0;
}

void Dialog::CheckDlgButton(int id, int check) {
    if (Button* b = GetButton(id)) b->SetCheck(check);
}

int Dialog::IsDlgButtonChecked(int id) const {
    Button* b = GetButton(id);
    return b != nullptr ? b->GetCheck() : BST_UNCHECKED;
}

void Dialog::CheckRadioButton(int firstId, int lastId, int checkId) {
    for (Window* w : Children()) {
        const int id = w->GetDlgCtrlID();
        if (id >= firstId && id <= lastId) {
            // Every Button child with an id in the range is set, whatever its button type.
            if (auto* b = dynamic_cast<Button*>(w)) b->SetCheck(id == checkId ? BST_CHECKED : BST_UNCHECKED);
        }
    }
}

int Dialog::GetCheckedRadioButton(int firstId, int lastId) const {
    for (Window* w : Children()) {
        const int id = w->GetDlgCtrlID();
        auto* b = dynamic_cast<Button*>(w);
        // The first match in child order wins.
        if (b != nullptr && id >= firstId && id <= lastId && b->GetCheck() == BST_CHECKED) return id;
    }
    return 0;
}

void Dialog::EnableDlgItem(int id, bool enable) {
    if (Window* w = GetDlgItem(id)) w->EnableWindow(enable);
}

void Dialog::ShowDlgItem(int id, bool show) {
    if (Window* w = GetDlgItem(id)) w->ShowWindow(show);
}

void Dialog::GotoDlgCtrl(Window* control) {
    if (control == nullptr) return;
    // The handle is kept and looked up again after SetFocus, so a control destroyed meanwhile is
    // not touched.
    const std::uint32_t handle = control->Handle();
    control->SetFocus();
    if (auto* edit = dynamic_cast<Edit*>(FromHandle(handle))) edit->SetSel(0, -1);
}

void Dialog::MoveFocus(bool previous) {
    Window* focus = GetFocus();
    GotoDlgCtrl(GetNextDlgTabItem(focus != nullptr && IsChild(focus) ? focus : nullptr, previous));
}

int Dialog::GetDefID() const {
    // An id from SetDefID wins, then the first default-styled button in child order.
    if (defId_ != 0) return defId_;
    for (Window* w : Children()) {
        auto* b = dynamic_cast<Button*>(w);
        if (b != nullptr && b->IsDefault()) return b->GetDlgCtrlID();
    }
    return IDOK;
}

void Dialog::SetDefID(int id) {
    defId_ = id;
    for (Window* w : Children()) {
        auto* b = dynamic_cast<Button*>(w);
        if (b == nullptr || !b->IsPushButton()) continue;
        // Only push buttons are restyled: the matching one becomes the default and the others
        // plain.
        b->ModifyStyle(BS_TYPEMASK, b->GetDlgCtrlID() == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    }
}

void Dialog::PressButton(int id) {
    Window* button = GetDlgItem(id);
    // A missing control still gets WM_COMMAND with a null lParam, so Escape reaches OnCancel
    // without a Cancel button.
    if (button != nullptr && (!button->IsWindowEnabled() || !button->IsWindowVisible())) return;
    SendMessage(WM_COMMAND, MakeWParam(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void Dialog::UserKey(int virtualKey, bool shift) {
    if (!created_ || PreTranslateMessage(WM_KEYDOWN, static_cast<WPARAM>(virtualKey))) return;
    Window* focus = GetFocus();
    // Focus in another window counts as none, so Enter presses the default button.
    if (focus != nullptr && !IsChild(focus)) focus = nullptr;
    switch (virtualKey) {
        case VK_TAB:
            MoveFocus(shift);
            break;
        case VK_RETURN:
            if (auto* edit = dynamic_cast<Edit*>(focus); edit != nullptr && edit->IsMultiLine() &&
                                                         (edit->GetStyle() & ES_WANTRETURN) != 0) {
                edit->UserPaste("\r\n");  // one keystroke: one change notification
            } else if (auto* b = dynamic_cast<Button*>(focus); b != nullptr && b->IsPushButton()) {
                PressButton(b->GetDlgCtrlID());
            } else {
                PressButton(GetDefID());
            }
            break;
        case VK_ESCAPE:
            PressButton(IDCANCEL);
            break;
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT: {
            auto* b = dynamic_cast<Button*>(focus);
            if (b == nullptr || !b->IsRadioButton()) break;
            const bool back = virtualKey == VK_UP || virtualKey == VK_LEFT;
            Window* next = GetNextDlgGroupItem(b, back);
            // The radio != b test skips a group holding only the focused button. An auto radio is
            // clicked; others only take the focus.
            if (auto* radio = dynamic_cast<Button*>(next); radio != nullptr && radio != b) {
                if (radio->ButtonType() == BS_AUTORADIOBUTTON) {
                    radio->UserClick();
                } else {
                    radio->SetFocus();
                }
            }
            break;
        }
        default:
            break;
    }
}

void Dialog::UserClose() {
    if (created_) PressButton(IDCANCEL);
}

LRESULT Dialog::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // The first tab stop gets the focus only while the dialog is still running.
            if (OnInitDialog() && !ended_ && created_) {
                GotoDlgCtrl(GetNextDlgTabItem(nullptr));
            }
            return 0;
        case WM_COMMAND:
            return OnCommand(wParam, lParam) ? 1 : 0;
        case WM_NOTIFY: {
            LRESULT result = 0;
            OnNotify(wParam, lParam, &result);
            return result;
        }
        case WM_TIMER:
            OnTimer(static_cast<int>(wParam));
            return 0;
        case WM_CLOSE:
            // Closing cancels as Escape would.
            OnCancel();
            return 0;
        default:
            return Window::WindowProc(message, wParam, lParam);
    }
}

}  // namespace ui
