// The context menus of a multiple entry, an extract line and a journal-balance row as the user sees
// them, rendered by the Qt peer.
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

}  // namespace
}  // namespace rowtest
