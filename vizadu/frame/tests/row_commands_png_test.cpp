// The context menus of a multiple entry, an extract line and a journal-balance row, the VAT
// statement's bar and a saved statement's details as the user sees them, rendered by the Qt peer.
#include <QImage>
#include <filesystem>
#include <iostream>

#include "platform/qt/qt_app.h"
#include "platform/qt/tests/qt_test_env.h"
#include "vizadu/frame/tests/row_commands_fixture.h"

namespace rowtest {
namespace {

class RowCommandsPng : public RowCommands {
protected:
    void SetUp() override
    {
        qttest::StartQt();
        RowCommands::SetUp();
    }
};

TEST_F(RowCommandsPng, ContextMenuOfAMultipleEntryRenders)
{
    const std::filesystem::path png = qttest::OutputDir() / "context_menu_journal.png";
    bool saved = false;
    onMenu = [&](const ui::Menu& popup) { saved = qtpeer::SaveMenuPng(popup, png.string()); };
    window.TCL(frame::kOutilMenu, 0, 2);
    ASSERT_TRUE(saved);
    std::cout << "context_menu_journal.png: " << png.string() << "\n";
    const QImage image(QString::fromStdString(png.string()));
    EXPECT_GT(image.height(), 200);
    EXPECT_GT(image.width(), 100);
}

// The menus of an extract line and of a journal-balance row, with their items updated.
TEST_F(RowCommandsPng, MenusOfTheExtractAndOfTheJournalBalanceRender)
{
    doc.SetCompteExtrait("3000");
    ASSERT_EQ(window.ShowPresentation(kind::kCompte), 1);
    const int header = doc.PresentationEtat().extrait.ouverture ? 1 : 0;
    const struct {
        const char* file;
        int kind;
        int line;
    } menus[] = {{"context_menu_extract.png", kind::kCompte, header}, {"context_menu_journal_balance.png", kind::kBalanceJournal, 0}};
    for (const auto& m : menus) {
        ASSERT_EQ(window.ShowPresentation(m.kind), 1) << m.file;
        const std::filesystem::path png = qttest::OutputDir() / m.file;
        bool saved = false;
        onMenu = [&](const ui::Menu& popup) { saved = qtpeer::SaveMenuPng(popup, png.string()); };
        window.TCL(frame::kOutilMenu, 0, m.line);
        ASSERT_TRUE(saved) << m.file;
        std::cout << m.file << ": " << png.string() << "\n";
        EXPECT_GT(QImage(QString::fromStdString(png.string())).height(), 60) << m.file;
    }
}

// The VAT statement's bar of a file keeping its statements as a sequence, and the details of a
// finalised statement with the confirmation that removes its finalisation.
TEST_F(RowCommandsPng, StatementBarAndSavedStatementDetailsRender)
{
    DocDecomptesEnreg& saved = doc.DecomptesEnreg();
    saved.modeNouveau = true;
    CDecEnreg statement;
    statement.debut = Day(2026, 1, 1);
    statement.fin = Day(2026, 3, 31);
    statement.finalise = statement.imprime = 1;
    statement.dateFinalisation = statement.dateImpression = "12.04.2026";
    statement.dateEnregistre = "10.04.2026";
    statement.contact = "M. Rochat";
    statement.telephone = "021 555 00 00";
    statement.referenceAffaire = "2026-01";
    saved.nouveaux = {statement};
    ASSERT_EQ(window.ShowPresentation(kind::kDecTVA), 1);
    window.MoveWindow({0, 0, 1400, 500});
    window.RecalcLayout();
    auto* bar = dynamic_cast<ui::Dialog*>(window.EntryLineBar());
    ASSERT_NE(bar, nullptr);
    const std::filesystem::path barPng = qttest::OutputDir() / "vat_statement_bar.png";
    ASSERT_TRUE(qtpeer::SaveDialogPng(*bar, barPng.string()));
    std::cout << "vat_statement_bar.png: " << barPng.string() << "\n";

    const std::filesystem::path details = qttest::OutputDir() / "saved_statement_details.png";
    const std::filesystem::path confirm = qttest::OutputDir() / "saved_statement_unfinalise.png";
    driver.Expect([&](ui::Dialog& d) {
        EXPECT_TRUE(qtpeer::SaveDialogPng(d, details.string()));
        driver.Expect([&](ui::Dialog& c) {
            EXPECT_TRUE(qtpeer::SaveDialogPng(c, confirm.string()));
            c.GetButton(ui::IDCANCEL)->UserClick();
        });
        d.GetButton(116)->UserClick();
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    saved.affiche = 0;
    ASSERT_TRUE(window.ExecuteCommand(ID_DETAILS));
    for (const auto& png : {details, confirm}) {
        std::cout << png.filename().string() << ": " << png.string() << "\n";
        EXPECT_GT(QImage(QString::fromStdString(png.string())).height(), 60) << png;
    }
}

}  // namespace
}  // namespace rowtest
