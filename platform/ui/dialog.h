// Dialogs made from templates. A dialog object lives on its caller's stack and keeps its members
// between runs; its windows exist from DoModal (or Create) until the dialog ends. Controls are laid out
// from dialog units through the dialog font's base units. The dialog manager's keys (Tab, Enter,
// Escape, arrows in a radio group) are the User* entry points.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>

#include "platform/rc/resources.h"
#include "platform/ui/window.h"

namespace ui {

class DataExchange;
class DC;
class Button;
class ComboBox;
class Edit;
class ListBox;

class PropertySheet;

class Dialog : public Window {
public:
    explicit Dialog(rc::DialogTemplate dialogTemplate, Window* owner = nullptr);
    ~Dialog() override;

    const rc::DialogTemplate& Template() const { return template_; }
    Window* GetOwner() const { return owner_; }

    // Runs the dialog modally: creates its windows, OnInitDialog, the driver's loop until EndDialog,
    // then destroys the windows. The owner is disabled meanwhile and enabled again before the windows
    // go. Answers the EndDialog result (-1 when no driver is set). EndDialog inside OnInitDialog ends
    // the dialog before it is ever shown.
    int DoModal();
    // Creates the dialog modeless and shows it; false when it ended inside OnInitDialog.
    bool Create();
    // Destroys a modeless dialog's windows.
    void DestroyWindow();
    // Marks the dialog ended with the result; the loop returns after the current handler.
    void EndDialog(int result);
    bool IsEnded() const { return ended_; }
    bool IsCreated() const { return created_; }
    int Result() const { return result_; }
    // The opacity of a layered window, 255 fully opaque (a fading splash window).
    void SetLayeredAlpha(std::uint8_t alpha);
    std::uint8_t LayeredAlpha() const { return alpha_; }
    // Where the dialog's top-left corner opens on the screen, when the program chose a place for it;
    // none leaves the place to the peer (DS_CENTER, or the desktop's own choice).
    void SetScreenPosition(std::optional<Point> position) { screenPosition_ = position; }
    const std::optional<Point>& ScreenPosition() const { return screenPosition_; }

    // Overridables
    // Answers true to put the focus on the first tab stop.
    virtual bool OnInitDialog();
    // UpdateData(true), then EndDialog(IDOK) when the exchange succeeded.
    virtual void OnOK();
    virtual void OnCancel();
    // WM_COMMAND: runs the handler registered for (id, code); IDOK and IDCANCEL clicks reach OnOK and
    // OnCancel. Answers true when handled.
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY: runs the handler registered for (id, code); *result is the answer to the control.
    virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void OnTimer(int timerId);
    // Paints on the dialog's own background, under its controls (frames or texts drawn between the
    // controls); the dialog's client area is (0, 0, width, height). The default paints nothing.
    virtual void OnPaint(DC& dc);
    // Sees each key before the dialog manager; true = handled.
    virtual bool PreTranslateMessage(unsigned message, WPARAM wParam);
    virtual void DoDataExchange(DataExchange& dx);

    // Runs DoDataExchange; on save a failing field keeps the dialog open with the focus (and the
    // selection, for an edit) on that field. Answers false on failure.
    bool UpdateData(bool saveAndValidate = true);

    // Handlers by control id and notification code (the dialog's message map).
    void OnControl(int id, int code, std::function<void()> handler);
    void OnControlNotify(int id, int code, std::function<LRESULT(NMHDR&)> handler);

    // Controls by id, typed: null when missing or of another kind.
    Button* GetButton(int id) const;
    Edit* GetEdit(int id) const;
    ComboBox* GetComboBox(int id) const;
    ListBox* GetListBox(int id) const;
    template <typename T>
    T* Item(int id) const { return dynamic_cast<T*>(GetDlgItem(id)); }

    // By-id helpers; a missing control is a no-op and reads as empty, 0 or unchecked.
    void SetDlgItemText(int id, std::string_view text);
    std::string GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, long long value, bool isSigned = true);
    // Leading blanks skipped, optional sign, digits only; *translated = false (and 0) otherwise.
    long long GetDlgItemInt(int id, bool* translated = nullptr, bool isSigned = true) const;
    void CheckDlgButton(int id, int check);
    int IsDlgButtonChecked(int id) const;
    // Checks `checkId` and unchecks the other buttons with ids first..last; sends nothing.
    void CheckRadioButton(int firstId, int lastId, int checkId);
    // The checked button with an id in first..last, 0 when none.
    int GetCheckedRadioButton(int firstId, int lastId) const;
    void EnableDlgItem(int id, bool enable);
    void ShowDlgItem(int id, bool show);

    // Focus as the dialog manager sets it: an edit reached this way gets its whole text selected.
    void GotoDlgCtrl(Window* control);
    void NextDlgCtrl() { MoveFocus(false); }
    void PrevDlgCtrl() { MoveFocus(true); }
    // The default push button's id (IDOK when none is marked).
    int GetDefID() const;
    void SetDefID(int id);

    // Dialog units to pixels through the dialog font's base units.
    Rect MapDialogRect(const Rect& dialogUnits) const;
    Size BaseUnits() const;

    // The user's keys: Tab / Shift+Tab, Enter (the focused push button, a want-return edit's new line,
    // or the default button), Escape, arrows (next radio of the group, checked). PreTranslateMessage
    // sees each first.
    void UserKey(int virtualKey, bool shift = false);
    // The close box: as Escape.
    void UserClose();

    // A factory for a custom control class name (owner-drawn controls of the program).
    static void RegisterControlClass(const std::string& className, std::function<std::unique_ptr<Window>()> factory);

protected:
    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
    // Makes the window of one template control; a dialog may return its own subclass.
    virtual std::unique_ptr<Window> CreateControl(const rc::ControlTemplate& control);
    // Creates the windows and runs OnInitDialog; false when the dialog ended meanwhile.
    bool CreateWindows();
    void DestroyWindows();
    // Clicks the push button with this id as the dialog manager does; nothing when it is disabled.
    void PressButton(int id);
    // Replaces the template before the windows are created (sheets lay theirs out from their pages).
    void SetTemplate(rc::DialogTemplate dialogTemplate);

private:
    friend class PropertySheet;  // creates its pages' windows on their first activation
    void MoveFocus(bool previous);

    rc::DialogTemplate template_;
    Window* owner_;
    std::uint8_t alpha_ = 255;
    std::optional<Point> screenPosition_;
    std::map<std::pair<int, int>, std::function<void()>> commandHandlers_;
    std::map<std::pair<int, int>, std::function<LRESULT(NMHDR&)>> notifyHandlers_;
    bool created_ = false;
    bool ended_ = false;
    int result_ = -1;
    int defId_ = 0;  // 0 = from the template's default push button, else IDOK
};

// Every dialog's common start, run once its controls exist and before its own initialisation (the
// program places the dialog, hides a Help button without page, names an untitled dialog). None until
// set; null removes it.
void SetDialogPreparer(std::function<void(Dialog&)> preparer);

}  // namespace ui
