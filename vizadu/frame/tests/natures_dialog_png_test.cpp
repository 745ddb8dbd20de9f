// "Groupes de matières" as the user sees it, rendered by the Qt peer: the list with a row selected,
// the lower part with its prefixes and ticked groups, and the problems found.
#include <QImage>
#include <filesystem>
#include <iostream>

#include "platform/base/cformat.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"
#include "platform/ui/listview.h"
#include "platform/ui/modal.h"
#include "platform/ui/static_button.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/frame/tests/frame_books.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/res/resource.h"

namespace {

// Qt is started before the frame's books are set up. The mode switched on by SetNMC is turned off
// again in TearDown so later tests start without it.
class NaturesDialogPng : public frametest::FrameBooks {
protected:
    void SetUp() override
    {
        qttest::StartQt();
        FrameBooks::SetUp();
        vizadu::SetNMC(true);
    }
    void TearDown() override
    {
        vizadu::SetNMC(false);
        FrameBooks::TearDown();
    }
};

TEST_F(NaturesDialogPng, TheDialogWithItsProblemsRenders)
{
    // The codes include "3A1", titled as a faulty code, and "3010.01", so the problems part of the
    // dialog has entries to show.
    const char* natures[][2] = {{"3", "Charges"}, {"30", "Charges de personnel"}, {"300", "Autorit\xE9s, commissions"},
                                {"3000", "Salaires des autorit\xE9s"}, {"301", "Salaires du personnel"},
                                {"3010.01", "Salaires, administration"}, {"302", "Salaires des enseignants"},
                                {"3A1", "Code fautif"}};
    for (const auto& [code, title] : natures) {
        auto* nature = new CNatureCompte;
        nature->SetName(code);
        nature->SetTitre(title, 0);
        ASSERT_EQ(nature->DoInsertInList(doc.Listes().natures, true), CIDObject::kInserted);
    }
    // Long natures and depth 4 are set before the dialog opens, so it starts with them.
    doc.ChartState().naturesLongues = true;
    doc.Reglages().fichier.profondeurNatures = 4;
    ui::HeadlessDriver driver;
    const std::filesystem::path png = qttest::OutputDir() / "natures_dialog.png";
    // The script clicks button 116, which fills the problems box in the other natures tests,
    // selects row 4, saves the PNG and closes the dialog.
    driver.Expect([&](ui::Dialog& d) {
        d.GetButton(116)->UserClick();
        d.Item<ui::ListView>(117)->UserClick(4);
        ASSERT_TRUE(qtpeer::SaveDialogPng(d, png.string()));
        d.UserClose();
    });
    ASSERT_TRUE(window.ExecuteCommand(ID_OPTIONS_DEFNATURES));
    std::cout << "natures_dialog.png: " << png.string() << "\n";
    // Reading the file back and checking that it is larger than 500 by 400 shows a real rendering
    // was written.
    const QImage image(QString::fromStdString(png.string()));
    EXPECT_GT(image.width(), 500);
    EXPECT_GT(image.height(), 400);
}

}  // namespace
