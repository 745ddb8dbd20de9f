// The window's commands beside the row menus: the debug display and the diagnostics dialog behind
// it, the document-management item of a clicked entry, the definitions and save that follow a file
// made from a model, and the VAT statement bar's commands on the saved statements.
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "vizadu/frame/tests/row_commands_fixture.h"

namespace rowtest {
namespace {

ui::CmdUI MenuUpdate(frame::CVedrinFrame& window, int id)
{
    ui::CmdUI cmd(id, true);
    window.UpdateCommandUI(cmd);
    return cmd;
}

TEST_F(RowCommands, TheDiagnosticsDialogAnswersOnlyWhileTheDebugDisplayIsOn)
{
    // Without the three keys and with the display off, neither item shows, and the key of the test
    // command does nothing.
    EXPECT_TRUE(MenuUpdate(window, ID_MODE_DEBUG).Removed());
    EXPECT_TRUE(MenuUpdate(window, ID_TEST_CORVANT).Removed());
    ASSERT_TRUE(window.ExecuteCommand(ID_TEST_CORVANT));  // no dialog expected: the driver would fail

    ui::SetCurrentKeyState({true, true, true, true});
    const ui::CmdUI held = MenuUpdate(window, ID_MODE_DEBUG);
    ui::SetCurrentKeyState({});
    EXPECT_FALSE(held.Removed());
    EXPECT_EQ(held.Check(), 0);
    ASSERT_TRUE(window.ExecuteCommand(ID_MODE_DEBUG));
    EXPECT_EQ(doc.Etat().modeDebug, 1);
    EXPECT_EQ(MenuUpdate(window, ID_MODE_DEBUG).Check(), 1) << "shown checked while on, without the keys";

    std::string facts;
    driver.Expect([&](ui::Dialog& d) {
        facts = d.GetDlgItemText(101);
        d.GetButton(ui::IDOK)->UserClick();
    });
    EXPECT_FALSE(MenuUpdate(window, ID_TEST_CORVANT).Removed());
    ASSERT_TRUE(window.ExecuteCommand(ID_TEST_CORVANT));
    EXPECT_NE(facts.find("m_formatread = "), std::string::npos);

    ASSERT_TRUE(window.ExecuteCommand(ID_MODE_DEBUG));
    EXPECT_EQ(doc.Etat().modeDebug, 0);
    EXPECT_TRUE(MenuUpdate(window, ID_TEST_CORVANT).Removed());
}

TEST_F(RowCommands, TheDocumentLinkItemCarriesTheEntrysTextAndGoesWithoutALink)
{
    Entries()[4]->SetPiece("A17");
    window.TCL(frame::kOutilMenu, 0, 4);
    EXPECT_EQ(Find(ID_OUVRE_DOCUMENT_GED), nullptr) << "no link configured";

    doc.Ged().actif = 1;
    doc.Ged().nomMenu = "Facture %3";
    window.TCL(frame::kOutilMenu, 0, 4);
    ASSERT_NE(Find(ID_OUVRE_DOCUMENT_GED), nullptr);
    EXPECT_EQ(Find(ID_OUVRE_DOCUMENT_GED)->text, "Facture A17");
    EXPECT_TRUE(Find(ID_OUVRE_DOCUMENT_GED)->enabled);
    // An entry without piece: only a text marked for it offers the command.
    window.TCL(frame::kOutilMenu, 0, 0);
    EXPECT_FALSE(Find(ID_OUVRE_DOCUMENT_GED)->enabled);
    doc.Ged().nomMenu = std::string("\x01") + "Document %4";
    window.TCL(frame::kOutilMenu, 0, 0);
    EXPECT_TRUE(Find(ID_OUVRE_DOCUMENT_GED)->enabled);
    EXPECT_EQ(Find(ID_OUVRE_DOCUMENT_GED)->text.rfind("Document ", 0), 0u);
}

TEST_F(RowCommands, AFileMadeFromAModelGetsItsDefinitionsThenItsOwnName)
{
    ui::WinApp app("Software\\Corvant\\Tests");
    std::vector<int> run;
    for (int id : {ID_DEFINITIONS, ID_FILE_SAVE, ID_FILE_SAVE_AS}) app.OnCommand(id, [&run, id] { run.push_back(id); });
    ASSERT_TRUE(window.ExecuteCommand(ID_DEFINITIONS_PUIS_ENREGISTRER));
    EXPECT_EQ(run, (std::vector<int>{ID_DEFINITIONS, ID_FILE_SAVE_AS}));
}

TEST_F(RowCommands, TheMunicipalAssistantIsNoItemOutsideTheMunicipalMode)
{
    EXPECT_TRUE(MenuUpdate(window, ID_CREATION_COMPTES_ASSISTEE).Removed());
}

// Which bar buttons the saved statements leave usable, and the deletion of the one shown, asked first.
TEST_F(RowCommands, TheStatementBarFollowsTheSavedStatements)
{
    auto enabled = [this](int id) {
        ui::CmdUI cmd(id);
        window.UpdateCommandUI(cmd);
        return cmd.Enabled();
    };
    DocDecomptesEnreg& saved = doc.DecomptesEnreg();
    doc.Reglages().tva.periodeDeclaration = 1;  // quarters
    CDecEnreg quarter;
    quarter.debut = Day(2026, 1, 1);
    quarter.fin = Day(2026, 3, 31);
    saved.nouveaux = {quarter, quarter};
    saved.nouveaux[1].debut = Day(2026, 4, 1);
    saved.nouveaux[1].fin = Day(2026, 6, 30);
    saved.indexCourant = 1;

    // The live books shown, the second quarter saved but not finalised and not the year's last.
    EXPECT_TRUE(enabled(ID_ENREGISTRER));
    EXPECT_TRUE(enabled(ID_ENREGISTRER_DECOMPTE));
    EXPECT_FALSE(enabled(ID_FINALISER_DECOMPTE));
    EXPECT_FALSE(enabled(ID_SUPPRIMER_33146));
    EXPECT_FALSE(enabled(ID_DETAILS));
    saved.nouveaux[1].finalise = 1;
    EXPECT_FALSE(enabled(ID_ENREGISTRER_DECOMPTE)) << "a finalised statement is not replaced";
    EXPECT_TRUE(enabled(ID_FINALISER_DECOMPTE));

    // The first statement shown: deleting it asks first, No keeps it.
    saved.affiche = 0;
    EXPECT_FALSE(enabled(ID_ENREGISTRER));
    EXPECT_TRUE(enabled(ID_SUPPRIMER_33146));
    EXPECT_TRUE(enabled(ID_DETAILS));
    EXPECT_FALSE(enabled(33141)) << "printing the saved form needs it finalised";
    services.AnswerMessageBox(ui::IDNO);
    ASSERT_TRUE(window.ExecuteCommand(ID_SUPPRIMER_33146));
    EXPECT_EQ(saved.nouveaux.size(), 2u);
    services.AnswerMessageBox(ui::IDYES);
    ASSERT_TRUE(window.ExecuteCommand(ID_SUPPRIMER_33146));
    ASSERT_EQ(saved.nouveaux.size(), 1u);
    EXPECT_EQ(saved.nouveaux[0].debut, Day(2026, 4, 1));
    EXPECT_EQ(saved.affiche, -1);
    EXPECT_EQ(saved.indexCourant, 0u) << "the period to declare is still the second quarter";
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace
}  // namespace rowtest
