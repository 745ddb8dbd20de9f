// The wizard frame of the new accounting file: a plain dialog that shows one child page at a time in
// the place of its placeholder and owns Back, Next, Finish and Cancel. Each page decides what Back
// and Next do; which pages take part is a list of active page identifiers that the pages change as
// the user answers. Pages are created on their first activation and kept (hidden) when left, so
// their controls keep what the user entered.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/dialog.h"

namespace vizui {

// Controls of the frame and of every page.
enum NewWizControl : int {
    kWizBack = 12323,          // "< Précédent"
    kWizNext = 12324,          // "Suivant >"
    kWizFinish = 12325,        // "Terminer"
    kWizPlaceholder = 1010,    // the area of the pages
    kWizQuitQuestion = 158,    // hidden text of the quit question
    kPageTitle = 1018,         // a page's title, bold and larger
    kPagePicture = 1019,       // a page's picture, drawn over the whole page behind its controls
};

class CNewWizDialog;

class CNewWizPage : public ui::Dialog {
public:
    // A page from its child template and the picture drawn on its left.
    CNewWizPage(rc::DialogTemplate pageTemplate, unsigned pictureId);

    unsigned ResourceId() const { return resourceId_; }
    unsigned PictureId() const { return pictureId_; }
    CNewWizDialog* GetWizard() const { return wizard_; }
    bool IsPageCreated() const { return IsCreated(); }

    // The page's operations; the defaults in brackets.
    virtual bool OnCreatePage() { return true; }     // its windows exist (true)
    virtual void OnDestroyPage() {}
    virtual bool OnKillActive() { return true; }      // leaving it (true; false keeps the user there)
    virtual bool OnSetActive() { return true; }       // entering it
    virtual bool OnQueryCancel() { return true; }
    // -1 stay, 0 the neighbouring active page in list order, else the identifier of the page to show.
    virtual int OnWizardBack() { return 0; }
    virtual int OnWizardNext() { return 0; }
    virtual bool OnWizardFinish() { return true; }
    virtual bool IsFinishBlocked() const { return finishBlocked_; }

    // Finish from the page: blocked while disabled this way.
    void EnableFinish(bool enable);
    void EnableNext(bool enable);
    void SetPageActive(unsigned id, bool active);

    bool OnInitDialog() override;
    // Enter and Escape in a page are Next and Cancel of the wizard.
    void OnOK() override;
    void OnCancel() override;

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;

private:
    friend class CNewWizDialog;
    bool CreatePage(CNewWizDialog& wizard);
    void DestroyPage();

    unsigned resourceId_ = 0;
    unsigned pictureId_;
    CNewWizDialog* wizard_ = nullptr;
    bool finishBlocked_ = false;
};

class CNewWizDialog : public ui::Dialog {
public:
    explicit CNewWizDialog(rc::DialogTemplate frameTemplate, ui::Window* owner = nullptr);

    // Appends the page under its identifier (made active when missing): its place among the active ones.
    int AddPage(CNewWizPage& page, unsigned id);
    void SetPageActive(unsigned id, bool active);
    bool IsPageActive(unsigned id) const;
    CNewWizPage* FindPage(unsigned id) const;
    CNewWizPage* GetActivePage() const { return active_; }
    void EnableFinish(bool enable);
    void EnableNext(bool enable);
    bool IsNextEnabled() const { return nextEnabled_; }

    int DoModal();
    bool OnInitDialog() override;
    void OnOK() override { Next(); }
    void OnCancel() override;
    void Next();
    void Back();
    void Finish();

protected:
    // The quit question; the default lets the user quit.
    virtual bool QueryQuit() { return true; }
    void SetPlaceholder(int id) { placeholder_ = id; }
    void SetAskBeforeQuitting(bool ask) { askBeforeQuitting_ = ask; }

private:
    bool Activate(CNewWizPage& page);
    CNewWizPage* Neighbour(CNewWizPage& from, int step) const;
    CNewWizPage* LastOfSequence() const;
    CNewWizPage* Target(CNewWizPage& from, int answer, int step) const;

    std::vector<CNewWizPage*> pages_;
    std::vector<unsigned> activeIds_;
    CNewWizPage* active_ = nullptr;
    int placeholder_ = kWizPlaceholder;
    bool askBeforeQuitting_ = false;
    bool nextEnabled_ = true;
};

}  // namespace vizui
