// The About box's commands and the diagnostics dialog with and without a document.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/ui/modal.h"
#include "platform/ui/static_button.h"
#include "vizadu/res/res.h"
#include "vizadu/ui/about_dialog.h"

namespace vizui::testing {
namespace {

class AboutTest : public ::testing::Test {
protected:
    // Resources are installed before each test, so the texts the scripts read come from the
    // program's resources.
    void SetUp() override { vizadu::res::InstallProgramResources(); }
    ui::HeadlessDriver driver;
};

TEST_F(AboutTest, LinkOpensTheSiteUpdateRunsAndOkCloses) {
    CAboutDlg about;
    std::vector<std::string> opened;
    int updates = 0;
    about.openAddress = [&](const std::string& address) { opened.push_back(address); };
    about.onUpdate = [&] { ++updates; };
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(158), "Vedrin Vizadubilit\xE9");
        // rfind from position 0 can only match at the start, so this checks that the text begins
        // with "Version ".
        EXPECT_EQ(d.GetDlgItemText(155).rfind("Version ", 0), 0u);
        // The clicks on static 162 and button 161 are where the opened address and the single
        // update checked after DoModal come from.
        static_cast<ui::Static*>(d.GetDlgItem(162))->UserClick();
        d.GetButton(161)->UserClick();
        // The update command leaves the dialog open.
        EXPECT_FALSE(d.IsEnded());
        d.GetButton(195)->UserClick();
    });
    EXPECT_EQ(about.DoModal(), ui::IDOK);
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.corvant.ch"});
    EXPECT_EQ(updates, 1);
}

// Gives fixed answers for the diagnostics text and records each ConvertAttachments argument in
// order.
class Document : public DiagnosticsDocument {
public:
    bool HaveAttachments() const override { return true; }
    bool HaveAttachmentsNew() const override { return false; }
    int FormatRead() const override { return 14; }
    void ConvertAttachments(bool toNew) override { conversions.push_back(toNew); }
    std::vector<bool> conversions;
};

TEST_F(AboutTest, DiagnosticsShowTheDocumentAndConvertOnlyWithOne) {
    Document document;
    // The first pass runs without a document, the second with one.
    for (DiagnosticsDocument* doc : {static_cast<DiagnosticsDocument*>(nullptr), static_cast<DiagnosticsDocument*>(&document)}) {
        CZZTestDlg dialog(doc);
        dialog.text = "texte";
        driver.Expect([doc](ui::Dialog& d) {
            // With a document, the text holds the three overrides' answers, one per line ending in
            // \r\n.
            EXPECT_EQ(d.GetDlgItemText(101), doc == nullptr ? "" : "HaveAttachments() = 1\r\nHaveAttachmentsNew() = 0\r\nm_formatread = 14\r\n");
            EXPECT_EQ(d.GetDlgItemText(102), "texte");
            // Both buttons are clicked in both passes. Only the pass with a document records
            // anything: 162 gives true and 163 gives false.
            d.GetButton(162)->UserClick();
            d.GetButton(163)->UserClick();
            d.GetButton(ui::IDOK)->UserClick();
        });
        EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    }
    EXPECT_EQ(document.conversions, (std::vector<bool>{true, false}));
}

TEST_F(AboutTest, CrashTestEndsTheProgramThroughTheFaultSignal) {
    // The threadsafe style runs the test binary again for the child, so only the death statement's
    // own code acts on the signal.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // An address sanitizer's own handler would turn the signal into its report and an exit
            // code; the default action lets the test see the signal the command raises.
            std::signal(SIGSEGV, SIG_DFL);
            ui::HeadlessDriver inner;
            CZZTestDlg dialog(nullptr);
            inner.Expect([](ui::Dialog& d) { d.GetButton(161)->UserClick(); });
            dialog.DoModal();
        },
        ::testing::KilledBySignal(SIGSEGV), "");
}

}  // namespace
}  // namespace vizui::testing
