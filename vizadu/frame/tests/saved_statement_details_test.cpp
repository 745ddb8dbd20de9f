// "Détails" of the saved VAT statement shown: a finalised statement's finalisation is removed only
// from the last finalised one and after its confirmation, which warns about a form already printed and
// sent; its contact texts go with it; only the last statement can be deleted; the bar of a file that
// keeps its statements as a sequence is the sequence's.
#include "vizadu/frame/tests/row_commands_fixture.h"

namespace rowtest {
namespace {

// Two saved statements: the first quarter finalised, and the second finalised, printed and sent.
// The second is last in nouveaux, which is the statement the tests treat as last.
class SavedStatementDetails : public RowCommands {
protected:
    void SetUp() override
    {
        RowCommands::SetUp();
        DocDecomptesEnreg& saved = doc.DecomptesEnreg();
        saved.modeNouveau = true;
        CDecEnreg first;
        first.debut = Day(2026, 1, 1);
        first.fin = Day(2026, 3, 31);
        first.finalise = 1;
        first.dateFinalisation = "12.04.2026";
        first.dateEnregistre = "10.04.2026";
        first.contact = "M. Rochat";
        first.telephone = "021 555 00 00";
        first.referenceAffaire = "2026-01";
        // The second starts as a copy of the first, so contact, telephone and reference are
        // shared. Only its period and dates differ.
        CDecEnreg second = first;
        second.debut = Day(2026, 4, 1);
        second.fin = Day(2026, 6, 30);
        second.dateFinalisation = "10.07.2026";
        second.dateEnregistre = "08.07.2026";
        second.imprime = 1;
        second.dateImpression = "09.07.2026";
        second.envoye = 1;
        second.dateEnvoi = "10.07.2026";
        saved.nouveaux = {first, second};
    }
    DocDecomptesEnreg& Saved() { return doc.DecomptesEnreg(); }
    void Details(int shown)
    {
        // affiche picks the saved statement by index, and ID_DETAILS opens its dialog.
        Saved().affiche = shown;
        ASSERT_TRUE(window.ExecuteCommand(ID_DETAILS));
    }
    static bool Checked(ui::Dialog& d, int id) { return d.IsDlgButtonChecked(id) == ui::BST_CHECKED; }
    static bool Enabled(ui::Dialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
};

TEST_F(SavedStatementDetails, OnlyTheLastFinalisedStatementLosesItsFinalisation)
{
    // The first quarter: its box names the finalisation day, "Supprimer" waits, and unticking the box
    // is refused with 41719.
    std::string caption, period;
    bool deleteOffered = true, stillChecked = false;
    driver.Expect([&](ui::Dialog& d) {
        caption = d.GetDlgItemText(116);
        period = d.GetDlgItemText(101);
        deleteOffered = Enabled(d, 161);
        // The first quarter is not the last finalised statement, so unticking its box is refused.
        // The box stays ticked and the refusal's box is answered by the queued OK.
        d.GetButton(116)->UserClick();
        stillChecked = Checked(d, 116);
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    services.AnswerMessageBox(ui::IDOK);
    Details(0);
    EXPECT_EQ(caption, "D\xE9" "compte finalis\xE9 le 12.04.2026");
    EXPECT_EQ(period, "01.01.2026 - 31.03.2026");
    EXPECT_FALSE(deleteOffered);
    EXPECT_TRUE(stillChecked);
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_EQ(services.Calls()[0].messageBox.text, rc::LoadString(41719));
    EXPECT_TRUE(Saved().nouveaux[0].IsFinalized());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(SavedStatementDetails, RemovingTheFinalisationAsksWithItsWarningsAndDropsTheContact)
{
    std::string warning;
    bool okAtFirst = true, okTicked = false, contactReadOnly = false, deleteOffered = false;
    std::string contact = "?";
    driver.Expect([&](ui::Dialog& d) {
        // Cancelled first: the box is ticked again and nothing changes.
        driver.Expect([](ui::Dialog& confirm) { confirm.GetButton(ui::IDCANCEL)->UserClick(); });
        d.GetButton(116)->UserClick();
        EXPECT_TRUE(Checked(d, 116));
        driver.Expect([&](ui::Dialog& confirm) {
            warning = confirm.GetDlgItemText(162);
            // The confirmation's OK stays disabled until its own box 116 is ticked.
            okAtFirst = Enabled(confirm, ui::IDOK);
            confirm.GetButton(116)->UserClick();
            okTicked = Enabled(confirm, ui::IDOK);
            confirm.GetButton(ui::IDOK)->UserClick();
        });
        d.GetButton(116)->UserClick();
        // After unfinalising, the contact text is emptied, edit 105 becomes read-only, and Delete
        // is offered.
        contact = d.GetDlgItemText(102);
        contactReadOnly = d.GetEdit(105)->IsReadOnly();
        deleteOffered = Enabled(d, 161);
        d.GetButton(ui::IDOK)->UserClick();
    });
    Details(1);
    // The warning has one line for the print date and one for the send date, joined by CRLF. Both
    // come from the second statement's imprime and envoye.
    EXPECT_EQ(warning, "Attention : il a d\xE9j\xE0 \xE9t\xE9 imprim\xE9 le 09.07.2026\r\n"
                       "Attention : il a d\xE9j\xE0 \xE9t\xE9 export\xE9 pour une d\xE9" "claration e-TVA le 10.07.2026");
    EXPECT_FALSE(okAtFirst);
    EXPECT_TRUE(okTicked);
    EXPECT_EQ(contact, "");
    EXPECT_TRUE(contactReadOnly);
    EXPECT_TRUE(deleteOffered);
    const CDecEnreg& second = Saved().nouveaux[1];
    EXPECT_FALSE(second.IsFinalized());
    EXPECT_EQ(second.contact, "");
    EXPECT_EQ(second.telephone, "");
    // The reference survives, while contact and telephone are cleared.
    EXPECT_EQ(second.referenceAffaire, "2026-01");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SavedStatementDetails, OnlyTheLastStatementIsDeletedFromItsDetails)
{
    // Finalisation is cleared on both statements so it cannot block the deletion.
    for (CDecEnreg& s : Saved().nouveaux) s.finalise = 0;
    // The first quarter is not the last: 41718, nothing deleted.
    driver.Expect([](ui::Dialog& d) {
        d.GetButton(161)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    services.AnswerMessageBox(ui::IDOK);
    Details(0);
    ASSERT_EQ(services.Calls().size(), 1u);
    // The refusal for the first quarter is 41718, and the dialog is then closed with OK.
    EXPECT_EQ(services.Calls()[0].messageBox.text, rc::LoadString(41718));
    EXPECT_EQ(Saved().nouveaux.size(), 2u);

    // The second: 41717, No keeps it, Yes deletes it and the live statement is shown again.
    driver.Expect([](ui::Dialog& d) {
        d.GetButton(161)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
    });
    // The question 41717 answered No keeps both statements.
    services.AnswerMessageBox(ui::IDNO);
    Details(1);
    EXPECT_EQ(Saved().nouveaux.size(), 2u);
    // This script clicks only Delete. With Yes, the deletion closes the dialog itself.
    driver.Expect([](ui::Dialog& d) { d.GetButton(161)->UserClick(); });
    services.AnswerMessageBox(ui::IDYES);
    Details(1);
    ASSERT_EQ(services.Calls().size(), 3u);
    EXPECT_EQ(services.Calls()[2].messageBox.text, rc::LoadString(41717));
    ASSERT_EQ(Saved().nouveaux.size(), 1u);
    // affiche -1 means no saved statement is selected, and the live VAT statement is shown again.
    EXPECT_EQ(Saved().affiche, -1);
    EXPECT_EQ(doc.GetPresentationKind(), kind::kDecTVA);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(SavedStatementDetails, TheBarOfTheStatementSequenceTakesTheEntryLinesPlace)
{
    struct Case {
        const char* name;
        bool sequence;
        int templateId, button;
    } cases[] = {{"sequence", true, 1696, ID_DETAILS}, {"older_file", false, 1695, ID_ENREGISTRER}};
    // A sequence file shows template index 7 with ID_DETAILS, an older file index 6 with
    // ID_ENREGISTRER. Showing the journal removes that button.
    for (const Case& c : cases) {
        Saved().modeNouveau = c.sequence;
        ASSERT_EQ(window.ShowPresentation(kind::kDecTVA), 1) << c.name;
        ASSERT_NE(window.EntryLineBar(), nullptr) << c.name;
        EXPECT_EQ(window.EntryTemplateIndex(), c.sequence ? 7 : 6) << c.name;
        EXPECT_NE(window.EntryLineBar()->GetDlgItem(c.button), nullptr) << c.name;
        EXPECT_TRUE(window.EntryLineBar()->IsWindowVisible()) << c.name;
        // The sequence's bar shows a period spanning the whole year.
        if (c.sequence) EXPECT_EQ(window.EntryLineBar()->GetDlgItemText(166), "01.01.2026 au 31.12.2026");
        ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1) << c.name;
        EXPECT_EQ(window.EntryLineBar()->GetDlgItem(c.button), nullptr) << c.name << ": the journal's line is back";
    }
}

}  // namespace
}  // namespace rowtest
