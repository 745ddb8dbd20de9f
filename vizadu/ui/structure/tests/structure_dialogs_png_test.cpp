// The chart and cost-centre dialogs as the user sees them, rendered by the Qt peer.
#include <gtest/gtest.h>

#include <unistd.h>

#include "libquessa/tests/temp_dir.h"
#include "platform/qt/tests/qt_test_env.h"
#include "platform/ui/listview.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/ui/structure/account_category_dialog.h"
#include "vizadu/ui/structure/cost_centre_mode_dialog.h"
#include "vizadu/ui/structure/cost_centre_part_dialog.h"
#include "vizadu/ui/structure/manual_distribution_dialog.h"
#include "vizadu/ui/structure/nature_choice_dialog.h"
#include "vizadu/ui/structure/tests/structure_fixture.h"

namespace structuretest {
namespace {

using namespace vizui;

// Starts Qt before the document is built and keeps the dialogs' saved places in a temporary
// folder.
class StructureDialogsPng : public StructureDoc {
protected:
    void SetUp() override
    {
        qttest::StartQt();
        StructureDoc::SetUp();
        setenv("CORVANT_REGISTRY_DIR", registry.str().c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("CORVANT_REGISTRY_DIR");
        StructureDoc::TearDown();
    }
    // Creates the dialog, saves its picture under the given name and expects the saver's result to
    // be above the minimum. An ASSERT failure here returns from this helper only, so the test goes
    // on with the next dialog.
    static void Render(ui::Dialog& dialog, const char* name, int minimum)
    {
        ASSERT_TRUE(dialog.Create()) << name;
        EXPECT_GT(qttest::SaveDialogPicture(dialog, name), minimum) << name;
        // Each dialog is destroyed before the next one is created.
        dialog.DestroyWindow();
    }

    quessa::test::TempDir registry;
};

TEST_F(StructureDialogsPng, CategoryModeAndDistributionDialogsRender)
{
    CCatCompteDlg category(false);
    category.Preset(kCatPassif | kCatChangeNegatif, 0, 1);
    Render(category, "account_category_dialog.png", 300);
    // Gives a second picture of the same dialog, built with true instead of false and with other
    // preset values.
    CCatCompteDlg municipal(true);
    municipal.Preset(0x1008, 0, 0);
    Render(municipal, "account_category_municipal_dialog.png", 300);

    CCentreOblDlg mode;
    mode.modeAnalytique = 2;
    mode.modeQuantite = 1;
    mode.code = "ATELIER";
    Render(mode, "cost_centre_mode_dialog.png", 300);

    // The returned ids name the centres in the distribution rows and in the part dialog's set of
    // centres already taken.
    const std::uint16_t atelier = AddCentre("ATELIER", "Atelier");
    const std::uint16_t bureau = AddCentre("BUREAU", "Bureau et administration");
    AddCentre("VENTE", "Vente");
    CCentreCharge distribution;
    distribution.shareMode = 1;
    // The two rows share 60 and 40 between ATELIER and BUREAU; VENTE has no row.
    distribution.AddRepartition(std::make_unique<CentreRepartition>(CentreRepartition{atelier, 60.0f, "loyer"}));
    distribution.AddRepartition(std::make_unique<CentreRepartition>(CentreRepartition{bureau, 40.0f, ""}));
    CRepManuelDlg manual(doc, distribution, true);
    Render(manual, "manual_distribution_dialog.png", 300);

    CCenterPartDlg part(doc);
    // ATELIER is marked as already taken, for a 25 percent share.
    part.dejaPris = {atelier};
    part.pourcent = true;
    part.part = 25.0f;
    // This dialog is held to a lower minimum than the others.
    Render(part, "cost_centre_part_dialog.png", 200);
}

TEST_F(StructureDialogsPng, MaterialGroupChoiceRenders)
{
    // These natures exist only in this test, since the fixture adds none.
    const char* natures[][3] = {{"30", "Charges de personnel", "salaires et charges sociales"},
                                {"31", "Biens, services et marchandises", ""},
                                {"33", "Amortissements", "patrimoine administratif"}};
    for (const auto& n : natures) AddNature(n[0], n[1], n[2]);
    CCShowNatureDlg choice(doc);
    // The dialog is created by hand rather than through Render, so row 1 (31) can be selected
    // before the picture is saved.
    ASSERT_TRUE(choice.Create());
    choice.Item<ui::ListView>(kNatListe)->UserClick(1);
    EXPECT_GT(qttest::SaveDialogPicture(choice, "material_group_choice_dialog.png"), 300);
    choice.DestroyWindow();
}

}  // namespace
}  // namespace structuretest
