// The VAT dialogs of the chart's VAT field as the user sees them, rendered by the Qt peer.
#include <gtest/gtest.h>

#include <unistd.h>

#include "libquessa/tests/temp_dir.h"
#include "platform/qt/tests/qt_test_env.h"
#include "platform/ui/lists.h"
#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/ui/vat/vat_account_dialog.h"
#include "vizadu/ui/vat/vat_code_choice_dialog.h"

namespace {

using namespace vizui;

// Starts Qt before the document fixture and points the registry at a temporary directory. The two
// VAT-titled accounts give the account combos their items.
class VatDialogsPng : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        qttest::StartQt();
        DocWithCore::SetUp();
        setenv("CORVANT_REGISTRY_DIR", registry.str().c_str(), 1);
        Add(enginetest::MakeAccount("1170", "TVA r\xE9" "cup\xE9rable", kCatActif));
        Add(enginetest::MakeAccount("2200", "TVA due", kCatPassif));
    }
    // Only the registry variable is removed here.
    void TearDown() override { unsetenv("CORVANT_REGISTRY_DIR"); }

    quessa::test::TempDir registry;
};

TEST_F(VatDialogsPng, AccountVatAndCodeChoiceRender)
{
    // Both pairs are filled, so the second account is not empty and the old-rate group shows
    // enabled in the picture.
    CTVACompteDlg account(doc);
    account.compte1 = "2200";
    account.taux1 = 8.1f;
    account.compte2 = "1170";
    account.taux2 = 7.7f;
    ASSERT_TRUE(account.Create());
    // Each saved picture must report more than 300, and the dialog is destroyed before the next
    // one is built.
    EXPECT_GT(qttest::SaveDialogPicture(account, "account_vat_dialog.png"), 300);
    account.DestroyWindow();

    // Three codes, only the first with a comment, each inserted into the document's list before
    // the choice dialog is created.
    const char* codes[][3] = {{"V81", "2200", "Chiffre d'affaires au taux normal"}, {"V26", "2200", ""}, {"I81", "1170", ""}};
    const float rates[] = {8.1f, 2.6f, 8.1f};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* code = new CTVACode;
        code->SetName(codes[i][0]);
        code->compte = codes[i][1];
        code->commentaire = codes[i][2];
        code->taux = rates[i];
        ASSERT_EQ(code->DoInsertInList(doc.Listes().codesTVA, true), CIDObject::kInserted);
    }
    CTVACodesChoixDlg choice(doc);
    // Asks for the code whose id is 1 to be the preselected line.
    choice.code = 1;
    ASSERT_TRUE(choice.Create());
    EXPECT_GT(qttest::SaveDialogPicture(choice, "vat_code_choice_dialog.png"), 300);
    choice.DestroyWindow();
}

}  // namespace
