// The entry line's pickers and the interest calculator as the user sees them, rendered by the Qt peer.
#include <gtest/gtest.h>

#include "platform/qt/tests/qt_test_env.h"
#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/static_button.h"
#include "vizadu/document/core/settings.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/view/entry_line/account_creation_dlg.h"
#include "vizadu/view/entry_line/find_account_dlg.h"
#include "vizadu/view/entry_line/interest_dlg.h"
#include "vizadu/view/entry_line/list_pickers.h"

namespace entrytest {
namespace {

// Fixture that starts the Qt peer and then the entry document, and reads back pictures saved by
// the test to count their red pixels.
class PickersPng : public EntryDoc {
protected:
    void SetUp() override
    {
        // Qt is started before the document fixture sets up, so every dialog this fixture creates
        // has a running peer to draw on.
        qttest::StartQt();
        EntryDoc::SetUp();
    }
    // Pixels of a saved picture that are plainly red (text drawn in red, not grey or black).
    static int RedPixels(const char* name)
    {
        // The picture is read back from the test output directory; a file that cannot be read
        // gives a null image of height 0, so the count is 0.
        const QImage image(QString::fromStdString((qttest::OutputDir() / name).string()));
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Each pixel adds 1 or 0: (200, 40, 40) counts, while grey (200, 200, 200) and
                // black (0, 0, 0) fail the green and blue limits.
                red += qRed(pixel) > 170 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
            }
        return red;
    }
};

TEST_F(PickersPng, PickersAndTheInterestCalculatorRender)
{
    // The account number is given before Create, so the picture is taken with it already in the
    // finder.
    ventry::CFindCompteDlg finder(doc, ventry::ComptesDuPlan(doc));
    finder.OnCompteChanged("4200");
    ASSERT_TRUE(finder.Create());
    EXPECT_GT(qttest::SaveDialogPicture(finder, "account_finder_dialog.png"), 300);
    finder.DestroyWindow();

    // The free number 4250 is set before Create; with it the picture must hold no red at all.
    ventry::CCreeCompteDlg creation(doc);
    creation.numero = "4250";
    ASSERT_TRUE(creation.Create());
    creation.GetEdit(ventry::kCreeTitre)->UserType("Frais divers");
    EXPECT_GT(qttest::SaveDialogPicture(creation, "new_account_dialog.png"), 300);
    EXPECT_EQ(RedPixels("new_account_dialog.png"), 0);
    // A number that is taken: the notice beside it in red.
    creation.GetEdit(ventry::kCreeNumero)->SetSel(0, -1);
    creation.GetEdit(ventry::kCreeNumero)->UserType("4200");
    EXPECT_GT(qttest::SaveDialogPicture(creation, "new_account_taken_dialog.png"), 300);
    // More than 30 red pixels is taken as the taken-number notice being drawn.
    EXPECT_GT(RedPixels("new_account_taken_dialog.png"), 30);
    creation.DestroyWindow();

    ventry::CChoixMonnaieSimpleDlg currencies(doc);
    currencies.monnaie = 1;
    ASSERT_TRUE(currencies.Create());
    EXPECT_GT(qttest::SaveDialogPicture(currencies, "currency_choice_dialog.png"), 100);
    currencies.DestroyWindow();

    // Posting 100000 on account 1020 on the first of January gives the calculator a balance to
    // work on over the 30 days that follow.
    Post(enginetest::MakeEntry(kJanvier1, "1020", "3000", 100000));
    ventry::CCalcIntDlg interest(doc);
    interest.compte = "1020";
    interest.debut = kJanvier1;
    interest.fin = kJanvier1 + 30;
    interest.taux = 2.0;
    interest.tauxNegatif = 5.0;
    ASSERT_TRUE(interest.Create());
    // Calculating before saving puts the result in the picture.
    interest.GetButton(ventry::kInteretsCalculer)->UserClick();
    EXPECT_GT(qttest::SaveDialogPicture(interest, "interest_dialog.png"), 300);
    interest.DestroyWindow();
}

}  // namespace
}  // namespace entrytest
