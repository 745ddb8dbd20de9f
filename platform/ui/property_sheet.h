// Property sheets: a dialog with a tab per page and OK, Cancel and Apply, or in wizard form with Back,
// Next and Finish. A page's windows are created on its first activation only. Leaving a page asks its
// OnKillActive, which may keep the user there; OK asks the active page, then calls OnOK of every
// page created so far.
#pragma once

#include <vector>

#include "platform/ui/dialog.h"

namespace ui {

class PropertySheet;

// Command ids of the sheet's own buttons.
constexpr int ID_APPLY_NOW = 0x3021;
constexpr int ID_WIZBACK = 0x3023;
constexpr int ID_WIZNEXT = 0x3024;
constexpr int ID_WIZFINISH = 0x3025;
constexpr int kSheetTabId = 0x3020;

// SetWizardButtons flags
constexpr unsigned PSWIZB_BACK = 0x1;
constexpr unsigned PSWIZB_NEXT = 0x2;
constexpr unsigned PSWIZB_FINISH = 0x4;
constexpr unsigned PSWIZB_DISABLEDFINISH = 0x8;

class PropertyPage : public Dialog {
public:
    // A page from a child template; the tab shows `caption`, or the template's caption when empty.
    explicit PropertyPage(rc::DialogTemplate pageTemplate, std::string caption = {});

    const std::string& Caption() const { return caption_; }
    PropertySheet* GetSheet() const { return sheet_; }

    // The page becomes active; false refuses the activation.
    virtual bool OnSetActive();
    // The page is left; the default saves its data (UpdateData) and refuses when that fails.
    virtual bool OnKillActive();
    // The sheet ended with OK (every created page), or was cancelled.
    void OnOK() override {}
    void OnCancel() override {}
    // Apply: the default runs OnOK and answers true; false keeps the sheet on the page.
    virtual bool OnApply();
    // Wizard: 0 = the adjacent page, -1 = stay, else the template id of the page to go to.
    virtual int OnWizardBack();
    virtual int OnWizardNext();
    // Wizard: true lets the sheet end with ID_WIZFINISH.
    virtual bool OnWizardFinish();
    // Marks the page changed: Apply becomes enabled.
    void SetModified(bool changed = true);
    bool IsModified() const { return modified_; }

private:
    friend class PropertySheet;
    std::string caption_;
    PropertySheet* sheet_ = nullptr;
    bool modified_ = false;
};

class PropertySheet : public Dialog {
public:
    explicit PropertySheet(std::string caption, Window* owner = nullptr, int startPage = 0);

    // Pages live on the caller's side; add them before DoModal.
    void AddPage(PropertyPage* page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    PropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return active_; }
    PropertyPage* GetActivePage() const { return GetPage(active_); }
    // Leaves the active page (it may refuse) and activates the page; answers false when either refused.
    bool SetActivePage(int index);

    void SetWizardMode() { wizard_ = true; }
    bool IsWizardMode() const { return wizard_; }
    void SetWizardButtons(unsigned flags);
    // Sheets without the Apply button.
    void SetNoApply() { noApply_ = true; }
    // Replaces the sheet's button texts, in the order OK, Apply, Cancel, Help.
    void SetButtonTexts(std::vector<std::string> texts) { buttonTexts_ = std::move(texts); }

    // Presses a button of the sheet from code: IDOK, IDCANCEL, ID_APPLY_NOW, ID_WIZBACK, ID_WIZNEXT,
    // ID_WIZFINISH.
    void Press(int buttonId) { PressButton(buttonId); }

    // Lays out the sheet around its largest page, then runs it.
    int DoModal();

    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    rc::DialogTemplate Layout() const;
    Rect PageArea() const;  // dialog units
    bool Activate(int index);
    void OnSheetOk();
    void OnSheetApply();
    void OnWizardStep(bool forward);
    int PageIndexOfTemplate(int templateId) const;

    std::vector<PropertyPage*> pages_;
    std::vector<std::string> buttonTexts_;
    int start_;
    int active_ = -1;
    bool wizard_ = false;
    bool noApply_ = false;
};

}  // namespace ui
