// The questions of the file's life cycle: the second question before closing without saving, the
// notice of a file held elsewhere, and the choice of an earlier version of a file.
#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/ui/lists.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "vizadu/ui/lifecycle/chart_warning_dialogs.h"
#include "vizadu/ui/lifecycle/file_is_open_dialog.h"
#include "vizadu/ui/lifecycle/lost_files_dialog.h"
#include "vizadu/ui/lifecycle/open_sos_dialog.h"
#include "vizadu/ui/lifecycle/previous_version_dialog.h"
#include "vizadu/res/res.h"
#include "vizadu/ui/lifecycle/save_again_dialog.h"

namespace {

using namespace vizui;
using Unit = lifecycle::UnsavedDuration::Unit;

// Sends WM_COMMAND with the control id in the low word and BN_CLICKED in the high word, as a real
// button click would, so the dialog's command handling runs without a mouse; for example, id 7
// gives wParam 7 | (BN_CLICKED << 16).
void Click(ui::Dialog& dialog, int id)
{
    dialog.SendMessage(ui::WM_COMMAND, static_cast<ui::WPARAM>(id | (ui::BN_CLICKED << 16)), 0);
}

// Each case builds the dialog without running it modally and checks three things: the duration
// phrase, the full sentence (which ends with a space), and the file name in its own control with a
// heavier font. Sixty minutes still reads in minutes, kOneHour gives the singular hour, and
// kSaveAgainMoreThan stays hidden in every case.
TEST(SaveAgainDialog, TheDurationAndTheFileNameAsTheQuestionSaysThem)
{
    const struct {
        lifecycle::UnsavedDuration duration;
        const char* text;
    } cases[] = {
        {{Unit::kMinutes, 2}, "plus de 2 minutes"},
        {{Unit::kMinutes, 60}, "plus de 60 minutes"},
        {{Unit::kOneHour, 1}, "plus d'une heure"},
        {{Unit::kHours, 2}, "plus de 2 heures"},
    };
    for (const auto& c : cases) {
        CSaveAgainDlg dialog("firm", c.duration);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.DurationText(), c.text);
        EXPECT_EQ(dialog.GetDlgItemText(kSaveAgainTime),
                  std::string("Vous avez travaill\xE9 sur cette comptabilit\xE9 pendant ") + c.text + " sans enregistrer. ");
        EXPECT_EQ(dialog.GetDlgItemText(kSaveAgainName), "firm");
        EXPECT_GT(dialog.GetDlgItem(kSaveAgainName)->GetFont().weight, dialog.GetFont().weight);
        EXPECT_FALSE(dialog.GetDlgItem(kSaveAgainMoreThan)->IsWindowVisible());
        dialog.DestroyWindow();
    }
}

// The first dialog has a default duration and no script: DoModal returns kSaveAgainClose without
// any input, and Answer maps that id to kClosedByItself. The three scripts after it are then
// consumed in order by the three five-minute dialogs in the loop.
TEST(SaveAgainDialog, AnswersAndTheSilenceUnderTwoMinutes)
{
    ui::HeadlessDriver driver;
    {
        CSaveAgainDlg dialog("firm", {});
        EXPECT_EQ(dialog.DoModal(), kSaveAgainClose);  // no script: it is never seen
        EXPECT_EQ(dialog.Answer(kSaveAgainClose), lifecycle::SaveAgainAnswer::kClosedByItself);
    }
    // A click on kSaveAgainClose is the only answer that closes without saving; Return and Escape
    // both map to kCancel.
    driver.Expect([](ui::Dialog& d) { Click(d, kSaveAgainClose); });
    driver.Expect([](ui::Dialog& d) { d.UserKey(ui::VK_RETURN); });  // Annuler is the default
    driver.Expect([](ui::Dialog& d) { d.UserKey(ui::VK_ESCAPE); });
    const lifecycle::SaveAgainAnswer expected[] = {lifecycle::SaveAgainAnswer::kCloseWithoutSaving,
                                                   lifecycle::SaveAgainAnswer::kCancel, lifecycle::SaveAgainAnswer::kCancel};
    for (const auto answer : expected) {
        CSaveAgainDlg dialog("firm", {Unit::kMinutes, 5});
        const int result = dialog.DoModal();
        EXPECT_EQ(dialog.Answer(result), answer);
    }
    // No script left over means each of the three five-minute dialogs was actually run and
    // answered.
    EXPECT_EQ(driver.PendingScripts(), 0u);
}

// The first script records the message text and answers No. Of the three answers, only No gives a
// dialog that does not open read-only: Yes and Escape both yield true from OpensReadOnly.
TEST(FileIsOpenDialog, NameInThePlaceholderAndOnlyNonRefuses)
{
    ui::HeadlessDriver driver;
    std::string text;
    driver.Expect([&](ui::Dialog& d) {
        text = d.GetDlgItemText(kFileIsOpenText);
        Click(d, ui::IDNO);
    });
    driver.Expect([](ui::Dialog& d) { Click(d, ui::IDYES); });
    driver.Expect([](ui::Dialog& d) { d.UserKey(ui::VK_ESCAPE); });
    const bool readOnly[] = {false, true, true};
    for (const bool expected : readOnly) {
        CFileIsOpenDlg dialog;
        dialog.SetFileName("firm.vdq");
        EXPECT_EQ(CFileIsOpenDlg::OpensReadOnly(dialog.DoModal()), expected);
    }
    // The name given to SetFileName appears in quotes inside the sentence, as the first script
    // read it.
    EXPECT_EQ(text, "La comptabilit\xE9 \"firm.vdq\" est actuellement utilis\xE9" "e par une autre personne ou vous "
                    "n'avez pas les droits n\xE9" "cessaires pour modifier le fichier.");
}

// The fixture installs the program resources, for the day and month names, and a ScriptedServices.
// Message boxes are then answered from its queue and recorded in Calls. TearDown removes the
// services so later tests do not reach this object.
class PreviousVersionDialog : public ::testing::Test {
protected:
    // A file time on one fixed local day at the given hour and minute, so only the times differ
    // between entries.
    static std::int64_t At(int hour, int minute)
    {
        plat::LocalTime t;
        t.year = 2026, t.month = 3, t.day = 5, t.hour = hour, t.minute = minute;
        return plat::FileTimeFromLocalTime(t);
    }
    // The text of one entry of the dialog's kPrevList list box.
    static std::string Line(const ui::Dialog& dialog, int index)
    {
        return static_cast<const ui::ListBox*>(dialog.GetDlgItem(kPrevList))->GetText(index);
    }
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();  // the day and month names
        ui::SetServices(&services);
    }
    void TearDown() override { ui::SetServices(nullptr); }
    ui::ScriptedServices services;
};

// The 200-byte entry is shown first as the saved version, the 12:30 one second as the unsaved
// version, and the 100-byte copy last as an automatic backup. This is not the order in which the
// entries were given. OK stays disabled until a line is chosen.
TEST_F(PreviousVersionDialog, SavedThenUnsavedThenTheAutomaticCopiesAndTheSizesInAdvancedMode)
{
    // Newest first, as the backup folder gives them.
    COpenPrecedDlg dialog({{"Autosav.bak", 300, At(12, 30)}, {"AUTOSAVE.BAK", 200, At(12, 0)}, {"Autosave1.bak", 100, At(11, 0)}},
                          "/books/firm.vdq", false);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetDlgItemText(kPrevExplanation),
              "Les versions pr\xE9" "c\xE9" "dentes suivantes du fichier \"firm\" sont disponibles :");
    EXPECT_EQ(Line(dialog, 0), "Version enregistr\xE9" "e le jeudi,  5. mars 2026, 12:00");
    EXPECT_EQ(Line(dialog, 1), "Version non enregistr\xE9" "e du jeudi,  5. mars 2026, 12:30");
    EXPECT_EQ(Line(dialog, 2), "Sauvegarde automatique du jeudi,  5. mars 2026, 11:00");
    EXPECT_FALSE(dialog.GetDlgItem(ui::IDOK)->IsWindowEnabled());

    auto* list = static_cast<ui::ListBox*>(dialog.GetDlgItem(kPrevList));
    list->UserSelect(2);
    EXPECT_TRUE(dialog.GetDlgItem(ui::IDOK)->IsWindowEnabled());
    Click(dialog, kPrevAdvanced);
    EXPECT_EQ(dialog.GetDlgItemText(kPrevAdvanced), "Normal");
    EXPECT_EQ(list->GetCurSel(), 2) << "the selection stays";
    EXPECT_EQ(Line(dialog, 0), "Version enregistr\xE9" "e le jeudi,  5. mars 2026, 12:00 (200)");
    EXPECT_EQ(Line(dialog, 1), "Version non enregistr\xE9" "e du jeudi,  5. mars 2026, 12:30") << "no size";
    EXPECT_EQ(Line(dialog, 2), "Sauvegarde automatique du jeudi,  5. mars 2026, 11:00 (100)");

    // Restituer asks before the file is replaced; only Yes ends the dialog with the copy.
    services.AnswerMessageBox(ui::IDNO);
    services.AnswerMessageBox(ui::IDYES);
    // The first OK consumes the queued No, so nothing is replaced and the dialog stays open. The
    // second consumes Yes and ends it, leaving two recorded message boxes.
    Click(dialog, ui::IDOK);
    EXPECT_FALSE(dialog.IsEnded());
    Click(dialog, ui::IDOK);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.Chosen().name, "Autosave1.bak");
    // ChosenDate is the same date text as in the list line, without the line's prefix.
    EXPECT_EQ(dialog.ChosenDate(), "jeudi,  5. mars 2026, 11:00");
    ASSERT_EQ(services.Calls().size(), 2u);
    // The question names the file by "firm" alone, without its folder or extension, and puts the
    // copy's kind and date on separate lines.
    EXPECT_EQ(services.Calls()[0].messageBox.text,
              "Voulez-vous remplacer le fichier actuel \"firm\" par\n\nSauvegarde automatique du\njeudi,  5. mars 2026, "
              "11:00?\n\nATTENTION: cette op\xE9ration est irr\xE9versible.");
    dialog.DestroyWindow();
}

// With true as the last argument, OK ends the dialog without any message box. Without a saved
// version, the unsaved Autosav.bak comes first even though it is older, and Autosave0.bak counts
// as an automatic copy.
TEST_F(PreviousVersionDialog, WithoutTheSavedVersionTheUnsavedComesFirstAndALostFileIsNotAsked)
{
    COpenPrecedDlg dialog({{"Autosave0.bak", 1, At(9, 0)}, {"Autosav.bak", 2, At(8, 0)}}, "/books/firm.vdq", true);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(Line(dialog, 0), "Version non enregistr\xE9" "e du jeudi,  5. mars 2026, 08:00");
    EXPECT_EQ(Line(dialog, 1), "Sauvegarde automatique du jeudi,  5. mars 2026, 09:00");
    static_cast<ui::ListBox*>(dialog.GetDlgItem(kPrevList))->UserSelect(0);
    Click(dialog, ui::IDOK);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.Chosen().name, "Autosav.bak");
    EXPECT_TRUE(services.Calls().empty());
    dialog.DestroyWindow();
}

// The codes dialog puts each code on its own list line. The groups dialog's heading starts with
// the fixed phrase when it has lines; with no lines and 0 as the second argument, its heading is
// empty.
TEST(ChartWarningDialogs, ListsAndHeadings)
{
    vizadu::res::InstallProgramResources();
    CWrnTVACodesDlg codes({"V2", "V3"});
    ASSERT_TRUE(codes.Create());
    const auto* list = static_cast<const ui::ListBox*>(codes.GetDlgItem(kChartWarningList));
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetText(1), "V3");
    EXPECT_EQ(codes.GetDlgItemText(kChartWarningHeading), "Les codes TVA suivants ont des num\xE9ros de compte incorrects :");
    codes.DestroyWindow();

    CWrnGrpSelfDlg groups({"10   Caisse"}, 43025);
    ASSERT_TRUE(groups.Create());
    EXPECT_EQ(groups.GetDlgItemText(kChartWarningHeading).rfind("Les comptes centralisateurs suivants ont \xE9t\xE9 transform\xE9s", 0), 0u);
    groups.DestroyWindow();
    CWrnGrpSelfDlg bare({}, 0);
    ASSERT_TRUE(bare.Create());
    EXPECT_EQ(bare.GetDlgItemText(kChartWarningHeading), "");
    bare.DestroyWindow();
}

// Derives from PreviousVersionDialog to reuse its resources and scripted message-box answers.
class OpenSosDialog : public PreviousVersionDialog {
protected:
    OpenSosHost Host()
    {
        // In this fake host, only none.vdq has no copies, open.vdq and changed.vdq count as open,
        // only changed.vdq is modified, and closing a document records its path in `closed`.
        OpenSosHost host;
        host.hasCopies = [](const std::string& path) { return path != "/b/none.vdq"; };
        host.isOpen = [](const std::string& path) { return path == "/b/open.vdq" || path == "/b/changed.vdq"; };
        host.isModified = [](const std::string& path) { return path == "/b/changed.vdq"; };
        host.closeDocument = [this](const std::string& path) { closed.push_back(path); };
        return host;
    }
    // Selects a line and presses OK: whether the dialog ended.
    static bool Choose(COpenSOSMRUDlg& dialog, int line)
    {
        // Selects the line as a user would, so the selection-change handling runs before OK is
        // pressed.
        static_cast<ui::ListBox*>(dialog.GetDlgItem(kOpenSosList))->UserSelect(line);
        Click(dialog, ui::IDOK);
        return dialog.IsEnded();
    }
    std::vector<std::string> closed;
    const std::vector<std::string> recent{"/b/firm.vdq", "/b/none.vdq", "/b/changed.vdq", "/b/open.vdq"};
};

TEST_F(OpenSosDialog, RecentFilesSeparatorsAndTheTwoOtherWays)
{
    // Paths pass through the second argument unchanged, so the messages and GetPath show them
    // exactly as listed.
    COpenSOSMRUDlg dialog(recent, [](const std::string& p) { return p; }, Host());
    ASSERT_TRUE(dialog.Create());
    const auto* list = static_cast<const ui::ListBox*>(dialog.GetDlgItem(kOpenSosList));
    ASSERT_EQ(list->GetCount(), 8);
    EXPECT_EQ(list->GetText(5), "< comptabilit\xE9 quelconque >");
    EXPECT_EQ(list->GetText(7), "< recherche de comptabilit\xE9 perdues >");
    EXPECT_FALSE(dialog.GetDlgItem(ui::IDOK)->IsWindowEnabled());
    static_cast<ui::ListBox*>(dialog.GetDlgItem(kOpenSosList))->UserSelect(4);
    EXPECT_FALSE(dialog.GetDlgItem(ui::IDOK)->IsWindowEnabled()) << "a separator";
    // No copy: 41353 and the dialog stays; a changed open document: 46000 and it stays.
    services.AnswerMessageBox(ui::IDOK);
    EXPECT_FALSE(Choose(dialog, 1));
    services.AnswerMessageBox(ui::IDOK);
    EXPECT_FALSE(Choose(dialog, 2));
    // An open document without changes: closed when the user agrees.
    services.AnswerMessageBox(ui::IDNO);
    EXPECT_FALSE(Choose(dialog, 3));
    services.AnswerMessageBox(ui::IDYES);
    EXPECT_TRUE(Choose(dialog, 3));
    EXPECT_EQ(dialog.GetChoice(), COpenSOSMRUDlg::kRecentFile);
    EXPECT_EQ(dialog.GetPath(), "/b/open.vdq");
    EXPECT_TRUE(dialog.ClosedDocument());
    EXPECT_EQ(closed, std::vector<std::string>{"/b/open.vdq"});
    // Four message boxes in all: the two notices and the two questions about open.vdq.
    ASSERT_EQ(services.Calls().size(), 4u);
    EXPECT_EQ(services.Calls()[0].messageBox.text, "Il n'y a pas de version pr\xE9" "c\xE9" "dente du fichier \"/b/none.vdq\".");
    EXPECT_EQ(services.Calls()[1].messageBox.text.rfind("La comptabilit\xE9 \"changed\" est actuellement ouverte.\n\nIl faut", 0), 0u);
    dialog.DestroyWindow();

    for (const auto& [line, choice] : {std::pair{5, COpenSOSMRUDlg::kAnyFile}, std::pair{7, COpenSOSMRUDlg::kLostFiles}}) {
        COpenSOSMRUDlg other(recent, [](const std::string& p) { return p; }, Host());
        ASSERT_TRUE(other.Create());
        EXPECT_TRUE(Choose(other, line));
        EXPECT_EQ(other.GetChoice(), choice);
        other.DestroyWindow();
    }
}

TEST(LostFilesDialog, TheFolderItsFilesAndSearchingElsewhere)
{
    CRecupListFileDlg dialog("/books", {"firm", "club"}, ".vdq");
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetDlgItemText(kLostFilesLabel), "Fichiers de comptabilit\xE9 r\xE9" "cup\xE9rables dans le dossier /books :");
    auto* list = static_cast<ui::ListBox*>(dialog.GetDlgItem(kLostFilesList));
    EXPECT_FALSE(dialog.GetDlgItem(ui::IDOK)->IsWindowEnabled());
    list->UserSelect(1);
    Click(dialog, ui::IDOK);
    EXPECT_EQ(dialog.ChosenPath(), "/books/firm.vdq") << "sorted: club, firm";
    EXPECT_FALSE(dialog.SearchElsewhere());
    dialog.DestroyWindow();

    CRecupListFileDlg elsewhere("/books", {}, ".vdq");
    ASSERT_TRUE(elsewhere.Create());
    Click(elsewhere, kLostFilesElsewhere);
    EXPECT_TRUE(elsewhere.IsEnded());
    EXPECT_TRUE(elsewhere.SearchElsewhere());
    elsewhere.DestroyWindow();
}

}  // namespace
