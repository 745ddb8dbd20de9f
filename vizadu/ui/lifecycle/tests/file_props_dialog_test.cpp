// The file-properties dialog and the newer-file notice: what they show of a file and what their
// buttons do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libquessa/text_services.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "vizadu/res/res.h"
#include "vizadu/ui/lifecycle/file_props_dialog.h"
#include "vizadu/ui/lifecycle/newer_file_dialog.h"

namespace {

using namespace vizui;

// Builds WM_COMMAND the way a button click notifies its parent: the control id in the low word and
// BN_CLICKED in the high word.
void PressPropsButton(ui::Dialog& dialog, int id)
{
    dialog.SendMessage(ui::WM_COMMAND, static_cast<ui::WPARAM>(id | (ui::BN_CLICKED << 16)), 0);
}

// ScrambleBuffer works in place on the string's characters; the dialog must show these values
// unscrambled and trimmed, so "  Anne Muster " shows as "Anne Muster".
std::string Scrambled(std::string text)
{
    ScrambleBuffer(text.data());
    return text;
}

constexpr std::int64_t kThursdayNoon = 1772712000;  // 5.3.2026 12:00 UTC

// Exchange state 2, with a boundary and a stamp, turns on the exchange fields; journalChange is
// left at 0, so its field must stay empty.
FilePropsValues Exchanged()
{
    FilePropsValues v;
    v.creation = kThursdayNoon;
    v.chartChange = kThursdayNoon + 86400;
    v.path = "/books/2026/Firme 2026.vdq";
    v.user = Scrambled("  Anne Muster ");
    v.company = Scrambled("Muster SA   ");
    v.exchangeState = 2;
    v.exchangeStateText = "Bloqu\xE9 par la fiduciaire";
    v.boundaryText = "31.12.2025";
    v.exchangeStamp = 0x00ab12cd;
    v.guidText = "{0A1B2C3D-0000-1111-2222-333344445555}";
    return v;
}

class FilePropsDialog : public ::testing::Test {
protected:
    void SetUp() override { vizadu::res::InstallProgramResources(); }
};

TEST_F(FilePropsDialog, ShowsTheFileItsTimesItsOwnersAndItsExchange)
{
    // No actions, and false as the third argument, the mode in which the compatibility button
    // stays enabled.
    CPropsDlg dialog(Exchanged(), {}, false);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetWindowText(), "Propri\xE9t\xE9s du fichier de comptabilit\xE9");
    EXPECT_EQ(dialog.GetDlgItemText(kPropsName), "Firme 2026.vdq");
    // The path is split at its last slash: the name is the part after it, and the location keeps
    // the trailing slash.
    EXPECT_EQ(dialog.GetDlgItemText(kPropsLocation), "/books/2026/");
    const std::string creation = dialog.GetDlgItemText(kPropsCreation);
    EXPECT_EQ(creation.rfind("jeudi, 5. mars 2026 ", 0), 0u) << creation;
    // Only the length of the clock time is checked, not its digits: "hh:mm:ss" after the date.
    EXPECT_EQ(creation.size(), std::string("jeudi, 5. mars 2026 12:00:00").size()) << creation;
    EXPECT_EQ(dialog.GetDlgItemText(kPropsChartChange).rfind("vendredi, 6. mars 2026 ", 0), 0u);
    EXPECT_EQ(dialog.GetDlgItemText(kPropsJournalChange), "") << "a time of 0 leaves its field empty";
    EXPECT_EQ(dialog.GetDlgItemText(kPropsUser), "Anne Muster");
    EXPECT_EQ(dialog.GetDlgItemText(kPropsCompany), "Muster SA");
    EXPECT_EQ(dialog.GetDlgItemText(kPropsGuid), "{0A1B2C3D-0000-1111-2222-333344445555}");
    EXPECT_EQ(dialog.GetDlgItemText(kPropsExchangeState), "Bloqu\xE9 par la fiduciaire");
    EXPECT_EQ(dialog.GetDlgItemText(kPropsBoundary), "31.12.2025");
    // The stamp 0x00ab12cd shows as eight lowercase hex digits, leading zeros included.
    EXPECT_EQ(dialog.GetDlgItemText(kPropsStamp), "00ab12cd");
    // With exchange state 2, the boundary and stamp fields and their labels, and the three action
    // buttons, are all enabled.
    for (const int id : {kPropsBoundaryLabel, kPropsStampLabel, kPropsBoundary, kPropsStamp, kPropsOpenFolder,
                         kPropsCompatibility, kPropsAnonymousCopy})
        EXPECT_TRUE(dialog.GetDlgItem(id)->IsWindowEnabled()) << id;
    // These fields can be selected and copied but not edited.
    for (const int id : {kPropsName, kPropsLocation, kPropsCreation, kPropsUser, kPropsGuid, kPropsStamp})
        EXPECT_NE(dialog.GetDlgItem(id)->GetStyle() & ui::ES_READONLY, 0u) << id;
    dialog.DestroyWindow();
}

TEST_F(FilePropsDialog, NeverSavedNoExchangeAndTheMunicipalMode)
{
    FilePropsValues v = Exchanged();
    // An empty path stands for a file never saved: name and location stay empty, and the
    // open-folder button is disabled.
    v.path.clear();
    v.exchangeState = 0;
    v.exchangeStateText = "Normal";
    CPropsDlg dialog(v, {}, true);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetDlgItemText(kPropsName), "");
    EXPECT_EQ(dialog.GetDlgItemText(kPropsLocation), "");
    EXPECT_FALSE(dialog.GetDlgItem(kPropsOpenFolder)->IsWindowEnabled());
    EXPECT_EQ(dialog.GetDlgItemText(kPropsExchangeState), "Normal");
    // With exchange state 0, the boundary and stamp are disabled and left empty, even though
    // Exchanged() gave them values.
    for (const int id : {kPropsBoundaryLabel, kPropsStampLabel, kPropsBoundary, kPropsStamp})
        EXPECT_FALSE(dialog.GetDlgItem(id)->IsWindowEnabled()) << id;
    EXPECT_EQ(dialog.GetDlgItemText(kPropsBoundary), "");
    EXPECT_EQ(dialog.GetDlgItemText(kPropsStamp), "");
    // With the third argument true, compatibility is disabled.
    EXPECT_FALSE(dialog.GetDlgItem(kPropsCompatibility)->IsWindowEnabled());
    dialog.DestroyWindow();
}

TEST_F(FilePropsDialog, TheButtonsRunTheirActionsAndTheDialogStaysOpenUntilOk)
{
    std::vector<std::string> done;
    FilePropsActions actions;
    actions.openFolder = [&](const std::string& path) { done.push_back("folder " + path); };
    actions.compatibility = [&] { done.push_back("compatibility"); };
    actions.anonymousCopy = [&] { done.push_back("anonymous"); };
    ui::HeadlessDriver driver;
    // The script presses the three action buttons and then OK; DoModal returning IDOK, with all
    // three actions recorded in order, shows that only OK ended the dialog.
    driver.Expect([](ui::Dialog& d) {
        PressPropsButton(d, kPropsOpenFolder);
        PressPropsButton(d, kPropsCompatibility);
        PressPropsButton(d, kPropsAnonymousCopy);
        PressPropsButton(d, ui::IDOK);
    });
    CPropsDlg dialog(Exchanged(), actions, false);
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    // openFolder receives the full file path, not only its location.
    EXPECT_EQ(done, (std::vector<std::string>{"folder /books/2026/Firme 2026.vdq", "compatibility", "anonymous"}));
}

TEST_F(FilePropsDialog, NewerFileNoticeOffersTheUpdateAndClosesOnlyWithEscape)
{
    int updates = 0;
    ui::HeadlessDriver driver;
    bool openAfterUpdate = false;
    driver.Expect([&](ui::Dialog& d) {
        // The notice has no OK and no Cancel button; the update button runs its callback, and
        // Escape is the only way out.
        EXPECT_EQ(d.GetDlgItemText(kNewerFileText).rfind("Ce fichier a \xE9t\xE9 cr\xE9\xE9 avec une version plus r\xE9" "cente", 0), 0u);
        EXPECT_EQ(d.GetDlgItem(ui::IDOK), nullptr);
        EXPECT_EQ(d.GetDlgItem(ui::IDCANCEL), nullptr);
        PressPropsButton(d, kNewerFileUpdate);
        // Read right after the update button, so it records whether that press left the notice
        // open.
        openAfterUpdate = !d.IsEnded();
        d.UserKey(ui::VK_ESCAPE);
    });
    CIncompatDlg notice([&] { ++updates; });
    EXPECT_EQ(notice.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(openAfterUpdate);
}

}  // namespace
