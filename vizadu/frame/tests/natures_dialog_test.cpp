// "Groupes de matières": the natures change in the document at once, the group prefixes, covered
// groups and depth only when the dialog is closed with "Fermer"; duplicates are refused, a filter
// limits "Supprimer tout", the search wraps, the checks show their problems and the export writes one
// line per row shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/cformat.h"
#include "platform/ui/edit.h"
#include "platform/ui/listview.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/frame/natures_dialog.h"
#include "vizadu/frame/tests/frame_books.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/res/resource.h"

namespace {

// The fixture adds five natures, 3, 30, 300, 301 and 3010, each titled "Titre " plus its code,
// with depth 4. It then clears the modified flag so a test can tell whether the dialog changed the
// document.
class NaturesDialog : public frametest::FrameBooks {
protected:
    void SetUp() override
    {
        FrameBooks::SetUp();
        ui::SetServices(&services);
        vizadu::SetNMC(true);
        for (const char* code : {"3", "30", "300", "301", "3010"}) Add(code, plat::FormatC("Titre %s", code));
        doc.Reglages().fichier.profondeurNatures = 4;
        doc.SetModifiedFlag(false);
    }
    void TearDown() override
    {
        vizadu::SetNMC(false);
        ui::SetServices(nullptr);
        EXPECT_EQ(services.PendingAnswers(), 0u);
        EXPECT_EQ(driver.PendingScripts(), 0u);
        FrameBooks::TearDown();
    }
    void Add(const std::string& code, const std::string& title)
    {
        auto* nature = new CNatureCompte;
        nature->SetName(code);
        nature->SetTitre(title, 0);
        // The setup stops if the document refuses the insertion.
        ASSERT_EQ(nature->DoInsertInList(doc.Listes().natures, true), CIDObject::kInserted);
    }
    static ui::ListView& List(ui::Dialog& d) { return *d.Item<ui::ListView>(117); }
    // Collects the first-column text of each shown row, each followed by a space, as in "301 3010
    // ".
    static std::string Rows(ui::Dialog& d)
    {
        std::string rows;
        for (int i = 0; i < List(d).GetItemCount(); ++i) rows += List(d).GetItemText(i, 0) + " ";
        return rows;
    }
    // Codes comes from the document's natures, not from the dialog, so it shows what was actually
    // stored.
    std::string Codes()
    {
        std::string codes;
        for (const CNatureCompte* n : GetNaturesCompte(doc, false)) codes += n->GetCode() + " ";
        return codes;
    }
    // Runs the command with one script for the dialog.
    void Run(std::function<void(ui::Dialog&)> script)
    {
        // The script is queued before the command runs; TearDown expects every queued script to
        // have been used.
        driver.Expect(std::move(script));
        ASSERT_TRUE(window.ExecuteCommand(ID_OPTIONS_DEFNATURES));
    }

    ui::HeadlessDriver driver;
    ui::ScriptedServices services;
};

TEST_F(NaturesDialog, OfferedInTheMunicipalModeOnly)
{
    ui::CmdUI municipal(ID_OPTIONS_DEFNATURES, true);
    window.UpdateCommandUI(municipal);
    EXPECT_FALSE(municipal.Removed());
    EXPECT_TRUE(municipal.Enabled());
    vizadu::SetNMC(false);
    ui::CmdUI outside(ID_OPTIONS_DEFNATURES, true);
    window.UpdateCommandUI(outside);
    EXPECT_TRUE(outside.Removed());
}

TEST_F(NaturesDialog, GroupsAndDepthAreStoredOnFermerOnly)
{
    // The close box: nothing stored and, with the list untouched, the document stays unmodified.
    Run([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(103), "3");
        // Selection 1 goes with depth 4, and selecting 0 below stores depth 3, so the combo index
        // is the depth minus 3.
        EXPECT_EQ(d.GetComboBox(122)->GetCurSel(), 1);
        d.GetEdit(104)->SetWindowText("47");
        d.GetButton(116)->UserClick();
        d.UserClose();
    });
    // The close box stores nothing: prefix 1 keeps "4" although "47" was typed.
    EXPECT_EQ(doc.Etat().prefixesClasses[1], "4");
    EXPECT_EQ(doc.ChartState().controleNatures[0], 0);
    EXPECT_FALSE(doc.IsModified());

    Run([](ui::Dialog& d) {
        d.GetEdit(104)->SetWindowText("47");
        d.GetEdit(106)->SetWindowText("");
        d.GetButton(116)->UserClick();
        d.GetComboBox(122)->UserSelect(0);
        d.GetButton(197)->UserClick();
        EXPECT_EQ(d.Result(), ui::IDOK);
    });
    // The prefix typed in 104 lands at index 1 and the emptied 106 at index 3. Each class digit is
    // the first character of its prefix: "47" gives '4', and the empty prefix gives '\0'.
    EXPECT_EQ(doc.Etat().prefixesClasses, (std::array<std::string, 5>{"3", "47", "5", "", "9"}));
    EXPECT_EQ(doc.Etat().chiffresClasses, (std::array<char, 5>{'3', '4', '5', '\0', '9'}));
    EXPECT_EQ(doc.ChartState().controleNatures, (std::array<std::int32_t, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(doc.Reglages().fichier.profondeurNatures, 3);
    EXPECT_TRUE(doc.IsModified());
    // Depth 3: 300 and 301 are not shorter than it, so they stay usable though natures lie under 301.
    EXPECT_TRUE(FindNature(doc, "301")->IsUtilisable());
    // Natures shorter than the depth, such as "30" with two digits against depth 3, are not
    // usable.
    EXPECT_FALSE(FindNature(doc, "30")->IsUtilisable());
}

TEST_F(NaturesDialog, AddingRefusesADuplicateAndPutsTheNewRowOnTop)
{
    // The OK answer is for the duplicate message.
    services.AnswerMessageBox(ui::IDOK);
    Run([this](ui::Dialog& d) {
        // " 301 " is trimmed to 301, which already exists, so it is refused.
        d.GetEdit(102)->SetWindowText(" 301 ");
        d.GetButton(5)->UserClick();
        EXPECT_EQ(Codes(), "3 30 300 301 3010 ") << "the duplicate is refused";
        d.GetEdit(102)->SetWindowText(" 302 ");
        d.GetEdit(101)->SetWindowText("Nouveau ");
        d.GetButton(5)->UserClick();
        // The new row goes first in the list and is selected, while the document appends 302 after
        // 3010.
        EXPECT_EQ(Rows(d), "302 3 30 300 301 3010 ");
        EXPECT_EQ(List(d).GetNextSelected(-1), 0);
        EXPECT_EQ(d.GetDlgItemText(176), "Nb. de groupes de mati\xE8res: 6");
        d.UserClose();
    });
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_NE(services.Calls()[0].messageBox.text.find("301 existe"), std::string::npos);
    EXPECT_EQ(Codes(), "3 30 300 301 3010 302 ");
    // The trailing blank of "Nouveau " is dropped from the stored title.
    EXPECT_EQ(FindNature(doc, "302")->GetTitre(0), "Nouveau");
    EXPECT_TRUE(doc.IsModified()) << "a list changed before the close box is saved with the file";
}

TEST_F(NaturesDialog, DeleteAllTakesOnlyTheRowsTheFilterShows)
{
    // Yes answers the deletion question.
    services.AnswerMessageBox(ui::IDYES);
    Run([](ui::Dialog& d) {
        d.GetEdit(108)->UserType("301");
        // The filter "301" shows 301 and 3010 only, so "Supprimer tout" removes just those two.
        EXPECT_EQ(Rows(d), "301 3010 ");
        d.GetButton(161)->UserClick();
        EXPECT_EQ(Rows(d), "");
        d.GetEdit(108)->SetWindowText("");
        EXPECT_EQ(Rows(d), "3 30 300 ");
        d.GetButton(197)->UserClick();
    });
    EXPECT_EQ(Codes(), "3 30 300 ");
}

TEST_F(NaturesDialog, SearchWrapsBothWays)
{
    // Row 0, nature 3, gets the only title containing "Loyers".
    FindNature(doc, "3")->SetTitre("Loyers", 0);
    Run([](ui::Dialog& d) {
        EXPECT_FALSE(d.GetDlgItem(195)->IsWindowEnabled());
        d.GetEdit(109)->UserType("LOY");  // only row 0 matches, in capitals without accents
        EXPECT_TRUE(d.GetDlgItem(195)->IsWindowEnabled());
        List(d).UserClick(3);
        d.GetButton(196)->UserClick();
        EXPECT_EQ(List(d).GetNextSelected(-1), 0) << "backwards from row 3";
        List(d).UserClick(3);
        d.GetButton(195)->UserClick();
        EXPECT_EQ(List(d).GetNextSelected(-1), 0) << "forwards from row 3, round to the first";
        d.GetEdit(109)->SetWindowText("zzz");
        // With no match, backward search is disabled too.
        EXPECT_FALSE(d.GetDlgItem(196)->IsWindowEnabled());
        d.UserClose();
    });
}

TEST_F(NaturesDialog, ProblemsShowForTheGroupsTicked)
{
    // "3A" has a letter and "3020.001" has a long form, and each shows in a different section of
    // the problems text.
    Add("3A", "Lettre");
    Add("3020.001", "Format");
    doc.ChartState().naturesLongues = true;
    Run([](ui::Dialog& d) {
        // The problems box stays empty and disabled until button 116 is clicked.
        EXPECT_EQ(d.GetDlgItemText(110), "");
        EXPECT_FALSE(d.GetDlgItem(110)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(179)->IsWindowVisible());
        d.GetButton(116)->UserClick();
        const std::string text = d.GetDlgItemText(110);
        EXPECT_NE(text.find("centralisateur :\r\n 3020.001"), std::string::npos) << text;
        EXPECT_NE(text.find("format requis :\r\n3020.001"), std::string::npos) << text;
        EXPECT_NE(text.find("'.' :\r\n3A"), std::string::npos) << text;
        EXPECT_TRUE(d.GetDlgItem(110)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(179)->IsWindowVisible());
        d.UserClose();
    });
}

TEST_F(NaturesDialog, ExportWritesTheRowsShownOnALineEachAndTellsAFileItCannotWrite)
{
    // The tab becomes one blank and the CR LF two blanks in the export, which gives "deux lignes
    // ici".
    FindNature(doc, "30")->SetTexte("deux\tlignes\r\nici", 0);
    // The directory name carries the process ID, so parallel runs write to different places.
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / plat::FormatC("natexp-%d", static_cast<int>(::getpid()));
    std::filesystem::create_directories(dir);
    ui::FileDialogResult good, bad;
    good.paths = {(dir / "natures.txt").string()};
    bad.paths = {(dir / "absent" / "natures.txt").string()};
    // The file answers are used in order: the first export gets the good path, the second a path
    // in a directory that is never created, which brings the message answered with OK.
    services.AnswerFile(good);
    services.AnswerFile(bad);
    services.AnswerMessageBox(ui::IDOK);
    Run([](ui::Dialog& d) {
        // The filter "30" leaves out nature 3, so the export has four lines.
        d.GetEdit(108)->UserType("30");
        d.GetButton(6)->UserClick();
        d.GetButton(6)->UserClick();
        d.UserClose();
    });
    std::ifstream in(good.paths[0], std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "30\tTitre 30\tdeux lignes  ici\r\n300\tTitre 300\t\r\n301\tTitre 301\t\r\n3010\tTitre 3010\t\r\n");
    ASSERT_EQ(services.Calls().size(), 3u);
    // The third call, after the two file dialogs, is the message naming the unwritable path.
    EXPECT_EQ(services.Calls()[2].kind, ui::ServiceCall::Kind::MessageBox);
    EXPECT_NE(services.Calls()[2].messageBox.text.find("absent"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(NaturesJoin, StopsOnceTheTextReaches130Characters)
{
    std::vector<std::string> codes;
    for (int i = 0; i < 40; ++i) codes.push_back(plat::FormatC("%d", 3000 + i));
    const std::string text = frame::JoinListe(codes);
    // 4 characters a code and 2 a separator: the 22nd code brings the text to 130.
    EXPECT_EQ(text.size(), 22u * 4 + 21u * 2 + 5u);
    EXPECT_EQ(text.substr(text.size() - 9), "3021, ...");
    // Two short codes stay under the limit and get no ellipsis.
    EXPECT_EQ(frame::JoinListe({"3", "4"}), "3, 4");
}

}  // namespace
