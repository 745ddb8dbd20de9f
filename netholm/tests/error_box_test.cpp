// The error window: OK closes it quietly; Details, Escape and the close box show the detailed text,
// with the error number when there is one, in the language the switches chose.
#include "netholm/error_box.h"
#include "netholm/launcher_texts.h"
#include "netholm/res/resource.h"
#include "netholm/tests/launcher_fixture.h"
#include "platform/ui/static_button.h"

namespace netholm::testing {
namespace {

class ErrorBox : public LauncherFixture {};

TEST_F(ErrorBox, OnlyOkKeepsTheDetailsBack)
{
    struct Case {
        const char* name;
        std::function<void(ui::Dialog&)> user;
        bool details;
    } cases[] = {
        {"ok_button", [](ui::Dialog& d) { d.GetButton(ui::IDOK)->UserClick(); }, false},
        {"enter", [](ui::Dialog& d) { d.UserKey(0x0D); }, false},
        {"details_button", [](ui::Dialog& d) { d.GetButton(ui::IDCANCEL)->UserClick(); }, true},
        {"escape", [](ui::Dialog& d) { d.UserKey(0x1B); }, true},
        {"close_box", [](ui::Dialog& d) { d.UserClose(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::HeadlessDriver driver;
        driver.Expect(c.user);
        std::size_t before = MessageBoxTexts().size();
        if (c.details)
            services_.AnswerMessageBox(ui::IDOK);
        ShowErrorBox(IDS_CANNOT_CREATE_FILE, "/data/remote.sh", {}, IDS_DOWNLOAD_PROBLEM, 13);
        EXPECT_EQ(MessageBoxTexts().size(), before + (c.details ? 1 : 0));
    }
    EXPECT_EQ(MessageBoxTexts().back(),
              "Le fichier \"/data/remote.sh\"\nne peut pas \xEAtre cr\xE9" "e sur votre ordinateur.\r\n\r\nErreur num\xE9ro 13");
    EXPECT_EQ(services_.Calls().back().messageBox.caption, "Netholm Vedrin");
}

TEST_F(ErrorBox, GermanTextsWithDeu)
{
    SetLanguageLetter('D');
    ui::HeadlessDriver driver;
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Corvant Netholm");
        EXPECT_EQ(d.GetDlgItemText(ui::IDCANCEL), "Details");
        EXPECT_EQ(d.GetDlgItemText(IDC_LIST_LABEL), LangText(IDS_NO_INTERNET));
        d.UserKey(0x1B);
    });
    services_.AnswerMessageBox(ui::IDOK);
    ShowErrorBox(IDS_NO_SERVER, "example.org", {}, IDS_NO_INTERNET, 0);
    EXPECT_EQ(MessageBoxTexts().back(), "Der Webserver \"example.org\" kann nicht erreicht werden.");
    // English keeps the French texts: the launcher has no English ones.
    SetLanguageLetter('E');
    EXPECT_EQ(LangText(IDS_CANCEL), "Annuler");
}

}  // namespace
}  // namespace netholm::testing
