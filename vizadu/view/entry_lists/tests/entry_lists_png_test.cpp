// The refused-entry list as the user sees it, rendered by the Qt peer.
#include <gtest/gtest.h>

#include "libquessa/tests/temp_dir.h"
#include "platform/qt/tests/qt_test_env.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/view/entry_lists/entry_list_dialogs.h"
#include "vizadu/view/entry_lists/entry_problem_details.h"

namespace entrylisttest {
namespace {

// Fixture for pictures: Qt starts before the document fixture, and the registry variable points at
// a temporary directory for the test's duration.
class EntryListPng : public entrytest::EntryDoc {
protected:
    void SetUp() override
    {
        qttest::StartQt();
        EntryDoc::SetUp();
        setenv("CORVANT_REGISTRY_DIR", registry.path().c_str(), 1);
    }
    // Undoes SetUp in reverse order.
    void TearDown() override
    {
        unsetenv("CORVANT_REGISTRY_DIR");
        EntryDoc::TearDown();
    }
    quessa::test::TempDir registry;
};

TEST_F(EntryListPng, RefusedEntryListRenders)
{
    std::vector<ventries::CEcritureErr> refusees(3);
    const char* rows[3][6] = {{"05.01.23", "1000", "3000", "12", "Vente au comptant", "1'250.00"},
                              {"14.02.24", "4000", "1020", "13", "Achat de fournitures", "380.40"},
                              {"28.02.24", "6500", "1000", "14", "Frais de port", "45.00"}};
    for (std::size_t i = 0; i < refusees.size(); ++i) {
        for (std::size_t t = 0; t < 6; ++t) refusees[i].textes[t] = rows[i][t];
        refusees[i].fichier = "/home/compta/import/banque-2024.txt";
        refusees[i].ligne = static_cast<int>(i) * 4 + 2;
        refusees[i].erreur = i == 0 ? 41016 : 41155;
    }
    // The out-of-period kind with both flags set checks both boxes, so all three rows are drawn.
    ventries::CListEcritDlg dialog(ventries::kGenreHorsPeriode, true, true, doc, refusees);
    ASSERT_TRUE(dialog.Create());
    EXPECT_GT(qttest::SaveDialogPicture(dialog, "entry_list_dialog.png"), 2000);
    dialog.DestroyWindow();

    // Error 41013 maps to label 184, so the picture shows the amount label framed.
    vizui::EntryProblem problem;
    const char* texts[] = {"14.02.24", "4000", "1020", "13", "Achat de fournitures", "", "", "", "", "", "", "", ""};
    // problem.entry takes all thirteen texts, with the sixth onward left empty.
    for (std::size_t i = 0; i < problem.entry.size(); ++i) problem.entry[i] = texts[i];
    problem.fileName = "/home/compta/import/banque-2024.txt";
    problem.lineText = "6";
    problem.error = 41013;
    problem.message = "Il manque le montant de l'\xE9" "criture.";
    ventries::CMessEcDlg details(problem);
    ASSERT_TRUE(details.Create());
    EXPECT_GT(qttest::SaveDialogPicture(details, "entry_problem_details.png"), 1000);
    details.DestroyWindow();
}

}  // namespace
}  // namespace entrylisttest
