// Property sheets and wizards: page creation on first activation, the kill-active/set-active order,
// OK and Apply over the created pages, and wizard steps.
#include <gtest/gtest.h>

#include "platform/ui/common_controls.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/modal.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/services.h"

namespace ui {
namespace {

using Log = std::vector<std::string>;

// Builds a child-style page whose only control is edit box 100, the control every LogPage
// exchanges its value through; the id argument is also what a wizard page can return from
// OnWizardNext to jump here.
rc::DialogTemplate PageTemplate(int id, const char* caption) {
    rc::DialogTemplate t = build::Template(caption, 150, 80, WS_CHILD);
    t.id = id;
    t.controls = {build::EditText(100, 5, 5, 60, 12)};
    return t;
}

// Appends "<caption> <event>" to a log shared by all pages, so tests can check the order in which
// the sheet calls its pages.
class LogPage : public PropertyPage {
public:
    LogPage(int id, const char* caption, Log& log) : PropertyPage(PageTemplate(id, caption)), log_(log) {}
    int value = 0;
    // When true, OnKillActive reports false, so the sheet has to keep this page active.
    bool refuseLeave = false;
    // Returned by OnWizardNext: the wizard test uses 0 to go to the following page, -1 to stay,
    // and a template id to jump to that page.
    int next = 0;

    bool OnInitDialog() override {
        log_.push_back(Caption() + " init");
        return PropertyPage::OnInitDialog();
    }
    bool OnSetActive() override {
        log_.push_back(Caption() + " set");
        return true;
    }
    bool OnKillActive() override {
        log_.push_back(Caption() + " kill");
        // The refusal is checked first and short-circuits, so the base call runs only when the
        // page agrees to be left; a failed data exchange makes the base call return false.
        return !refuseLeave && PropertyPage::OnKillActive();
    }
    void OnOK() override { log_.push_back(Caption() + " ok"); }
    bool OnApply() override {
        log_.push_back(Caption() + " apply");
        return true;
    }
    int OnWizardNext() override { return next; }
    // Ties edit 100 to the integer field, so leaving or OK stores the typed text into value, and
    // text that is not a number makes the exchange fail.
    void DoDataExchange(DataExchange& dx) override { DDX_Text(dx, 100, value); }

private:
    // Refers to the fixture's log, which is declared before the pages so it exists when they are
    // built.
    Log& log_;
};

// Each test gets a sheet over three logging pages. Scripted services are installed for the test's
// lifetime and removed in the destructor, so later tests see none.
struct SheetFixture : ::testing::Test {
    HeadlessDriver driver;
    ScriptedServices services;
    Log log;
    // Template ids 201 to 203 follow page order; the wizard test jumps to 203 by id.
    LogPage general{201, "G\xE9n\xE9ral", log};
    LogPage accounts{202, "Comptes", log};
    LogPage vat{203, "TVA", log};
    PropertySheet sheet{"Propri\xE9t\xE9s"};
    SheetFixture() {
        SetServices(&services);
        // Pages keep the order they are added in, which gives them tab indexes 0, 1 and 2.
        for (LogPage* p : {&general, &accounts, &vat}) sheet.AddPage(p);
    }
    ~SheetFixture() override { SetServices(nullptr); }
    // The tab control that switches pages; in wizard mode the sheet has none.
    Tab* Tabs(Dialog& d) { return d.Item<Tab>(kSheetTabId); }
};

// Only the first page exists when the sheet opens. Selecting a tab kills the old page before the
// new one is created and set, and OK then reaches only the two pages that were created.
TEST_F(SheetFixture, PagesAreCreatedOnFirstActivationAndOkReachesCreatedPagesOnly) {
    driver.Expect([&](Dialog& d) {
        EXPECT_TRUE(general.IsCreated());
        EXPECT_FALSE(accounts.IsCreated());
        EXPECT_EQ(Tabs(d)->GetItemCount(), 3);
        Tabs(d)->UserSelect(1);
        EXPECT_TRUE(accounts.IsCreated());
        EXPECT_FALSE(general.IsWindowVisible());
        accounts.SetDlgItemText(100, "42");
        d.UserKey(VK_RETURN);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // On OK, the active page is killed (its exchange runs) before the ok calls go out in page
    // order; the third page, never shown, gets no calls.
    EXPECT_EQ(log, (Log{"G\xE9n\xE9ral init", "G\xE9n\xE9ral set", "G\xE9n\xE9ral kill", "Comptes init", "Comptes set",
                        "Comptes kill", "G\xE9n\xE9ral ok", "Comptes ok"}));
    EXPECT_EQ(accounts.value, 42);
    EXPECT_FALSE(vat.IsCreated());
}

TEST_F(SheetFixture, PageThatRefusesToBeLeftKeepsTheUser) {
    // Both answers are queued before DoModal, one for each refused leave (the tab change and the
    // OK); the last check counts both requests.
    services.AnswerMessageBox(IDOK);
    driver.Expect([&](Dialog& d) {
        general.SetDlgItemText(100, "abc");  // not a number: the exchange fails
        // The tab change first kills the active page, and the failed exchange makes it refuse, so
        // the index, the tab selection and the third page all stay as they were.
        Tabs(d)->UserSelect(2);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(Tabs(d)->GetCurSel(), 0);
        EXPECT_FALSE(vat.IsCreated());
        d.UserKey(VK_RETURN);  // OK asks the page again: still refused
        EXPECT_FALSE(d.IsEnded());
        // Escape cancels without asking the page, so the sheet ends with IDCANCEL even though the
        // page still refuses.
        d.UserKey(VK_ESCAPE);
    });
    services.AnswerMessageBox(IDOK);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(services.Calls().size(), 2u);
}

// Apply starts disabled and is enabled by a page's SetModified. Pressing it kills and applies the
// created page, then disables the button again while the sheet stays open.
TEST_F(SheetFixture, ApplyIsEnabledByAChangeAndReachesCreatedPages) {
    driver.Expect([&](Dialog& d) {
        EXPECT_FALSE(d.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
        general.SetModified();
        EXPECT_TRUE(d.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
        // Clearing the log here drops the init and set calls from opening, so only Apply's calls
        // remain.
        log.clear();
        static_cast<PropertySheet&>(d).Press(ID_APPLY_NOW);
        EXPECT_FALSE(d.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
        EXPECT_FALSE(d.IsEnded());
        // Closing the window cancels the sheet, so no ok calls follow in the log.
        d.UserClose();
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(log, (Log{"G\xE9n\xE9ral kill", "G\xE9n\xE9ral apply"}));
}

TEST_F(SheetFixture, WizardStepsWithBackNextFinish) {
    sheet.SetWizardMode();
    accounts.next = -1;  // the second page keeps the user until it agrees
    driver.Expect([&](Dialog& d) {
        auto& s = static_cast<PropertySheet&>(d);
        // Wizard mode has no tab control, and Back starts disabled on the first page.
        EXPECT_EQ(d.GetDlgItem(kSheetTabId), nullptr);
        EXPECT_FALSE(d.GetDlgItem(ID_WIZBACK)->IsWindowEnabled());
        d.UserKey(VK_RETURN);  // Next is the default button
        EXPECT_EQ(s.GetActiveIndex(), 1);
        EXPECT_TRUE(d.GetDlgItem(ID_WIZBACK)->IsWindowEnabled());
        // With next at -1, the second page stays active.
        s.Press(ID_WIZNEXT);
        EXPECT_EQ(s.GetActiveIndex(), 1);
        accounts.next = 203;  // jump by template id
        s.Press(ID_WIZNEXT);
        EXPECT_EQ(s.GetActiveIndex(), 2);
        // On the last page, Finish replaces Next.
        EXPECT_TRUE(d.GetDlgItem(ID_WIZFINISH)->IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(ID_WIZNEXT)->IsWindowVisible());
        s.Press(ID_WIZBACK);
        EXPECT_EQ(s.GetActiveIndex(), 1);
        // After going back, the page itself enables Back and Finish, so Enter finishes from the
        // second page; the last ok logged is the third page's.
        s.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        d.UserKey(VK_RETURN);
    });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(log.back(), "TVA ok");
}

}  // namespace
}  // namespace ui
