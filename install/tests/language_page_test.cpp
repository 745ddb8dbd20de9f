// The language page played by a script as the user: the entry chosen by the preselected letter or by
// the system's language, the page's texts taken from the chosen line, and the OK button.
#include <gtest/gtest.h>

#include "install/install_app.h"
#include "install/language_page.h"
#include "install/tests/install_fixture.h"
#include "platform/ui/lists.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/static_button.h"

namespace inst {
namespace {

// Each entry is one comma-separated line; the tests show its first field is matched against the
// system language number given to the page, its second against the preselected letter, and its
// last is the prompt.
const std::vector<std::string> kLines = {
    "12,F,Fran\xE7" "ais,OK,Annuler,Installation,Choisissez la langue",
    "7,D,Deutsch,OK,Abbrechen,Installation,W\xE4hlen Sie die Sprache",
};

// Each test gets its own temporary root, application and headless driver; the callback given to
// Expect acts on the dialog as the user while DoModal runs.
class LanguagePageTest : public ::testing::Test {
protected:
    test::TempRoot root_;
    InstallApp app_;
    ui::HeadlessDriver driver_;
};

TEST_F(LanguagePageTest, PreselectedLetterWinsAndThePageSpeaksItsLanguage)
{
    // Letter 'D' and system number 12 point at different lines; the letter decides, so entry 1 is
    // selected and the prompt and Cancel text come from the German line.
    LanguagePage page(app_, kLines, 'D', 12);
    driver_.Expect([](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.GetListBox(LanguagePage::kList)->GetCurSel(), 1);
        EXPECT_EQ(dialog.GetDlgItemText(LanguagePage::kPrompt), "W\xE4hlen Sie die Sprache");
        EXPECT_EQ(dialog.GetDlgItemText(ui::IDCANCEL), "Abbrechen");
        dialog.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_EQ(page.DoModal(), ui::IDOK);
    EXPECT_EQ(page.Letter(), 'D');
}

TEST_F(LanguagePageTest, SystemLanguageChoosesWithoutALetter)
{
    // With letter 0 the system number 7 decides and matches the first field of the German line.
    LanguagePage page(app_, kLines, 0, 7);
    driver_.Expect([](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.GetListBox(LanguagePage::kList)->GetCurSel(), 1) << "German on a German system";
        dialog.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_EQ(page.DoModal(), ui::IDOK);
    EXPECT_EQ(page.Letter(), 'D');
}

TEST_F(LanguagePageTest, NothingChosenKeepsOkOffUntilAnEntryIsPicked)
{
    // 9 matches neither line: nothing is selected, OK stays disabled, and the page shows the first
    // line's texts until an entry is picked.
    LanguagePage page(app_, kLines, 0, 9);
    driver_.Expect([](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.GetListBox(LanguagePage::kList)->GetCurSel(), -1);
        EXPECT_FALSE(dialog.GetButton(ui::IDOK)->IsWindowEnabled());
        EXPECT_EQ(dialog.GetDlgItemText(LanguagePage::kPrompt), "Choisissez la langue") << "the French line's texts";
        dialog.GetListBox(LanguagePage::kList)->UserSelect(0);
        EXPECT_TRUE(dialog.GetButton(ui::IDOK)->IsWindowEnabled());
        dialog.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_EQ(page.DoModal(), ui::IDOK);
    EXPECT_EQ(page.Letter(), 'F');
}

TEST_F(LanguagePageTest, CancelGivesNoLetter)
{
    // Even with a preselected letter, cancelling leaves Letter() at 0.
    LanguagePage page(app_, kLines, 'F', 12);
    driver_.Expect([](ui::Dialog& dialog) { dialog.GetButton(ui::IDCANCEL)->UserClick(); });
    EXPECT_EQ(page.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(page.Letter(), 0);
}

}  // namespace
}  // namespace inst
