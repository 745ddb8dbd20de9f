// The account's VAT and the choice of a VAT code through the dialogs' headless driver: the VAT accounts
// offered, the second pair that only the old rate keeps, refused accounts, and the codes listed with
// their marks and comments.
#include <gtest/gtest.h>

#include <unistd.h>

#include "libquessa/tests/temp_dir.h"
#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/ui/vat/vat_account_dialog.h"
#include "vizadu/ui/vat/vat_code_choice_dialog.h"

namespace {

using namespace vizui;

// Each test gets a document with three accounts, two of them titled as VAT accounts, a temporary
// registry directory and scripted services that answer message boxes.
class VatDialogs : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        setenv("CORVANT_REGISTRY_DIR", registry.str().c_str(), 1);  // the code list keeps its place there
        // Message boxes go to `services`, which records each call and answers from its queue.
        ui::SetServices(&services);
        Add(enginetest::MakeAccount("1170", "TVA r\xE9" "cup\xE9rable", kCatActif));
        Add(enginetest::MakeAccount("2200", "TVA due", kCatPassif));
        Add(enginetest::MakeAccount("4000", "Achats", kCatCharge));
    }
    void TearDown() override
    {
        ui::SetServices(nullptr);
        unsetenv("CORVANT_REGISTRY_DIR");
        // Every answer queued by a test must have been used by the time it ends.
        EXPECT_EQ(services.PendingAnswers(), 0u);
    }
    // Inserts the code into the document's code list and hands it back, so a test can go on
    // setting fields such as flags.
    CTVACode& AddCode(const char* name, float rate, const char* account, const char* comment = "")
    {
        auto* code = new CTVACode;
        code->SetName(name);
        code->taux = rate;
        code->compte = account;
        code->commentaire = comment;
        EXPECT_EQ(code->DoInsertInList(doc.Listes().codesTVA, true), CIDObject::kInserted);
        return *code;
    }
    // Collects the item texts whether the control is a combo or a list box; the result is empty
    // when it is neither.
    static std::vector<std::string> Items(ui::Dialog& d, int id)
    {
        std::vector<std::string> items;
        if (const ui::ComboBox* combo = d.GetComboBox(id))
            for (int i = 0; i < combo->GetCount(); ++i) items.push_back(combo->GetLBText(i));
        if (const ui::ListBox* list = d.GetListBox(id))
            for (int i = 0; i < list->GetCount(); ++i) items.push_back(list->GetText(i));
        return items;
    }

    quessa::test::TempDir registry;
    ui::HeadlessDriver driver;
    ui::ScriptedServices services;
};

// Only the first pair is given, so the old-rate group starts disabled. Checking the box enables
// it, checking it again disables it, and OK then drops the typed second account.
TEST_F(VatDialogs, AccountVatOffersVatAccountsAndKeepsTheSecondPairOnlyForTheOldRate)
{
    CTVACompteDlg dialog(doc);
    dialog.compte1 = "2200";
    dialog.taux1 = 7.7f;
    dialog.taux2 = 8.0f;
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(Items(d, kTVACompte1).size(), 2u) << "the accounts whose title names VAT";
        // The exchange wrote the bare number, then init added the account's title after it.
        EXPECT_EQ(d.GetDlgItemText(kTVACompte1), "2200 TVA due");
        EXPECT_EQ(d.GetDlgItemText(kTVATaux1), "7.7");
        EXPECT_FALSE(d.GetDlgItem(kTVACompte2)->IsWindowEnabled());
        d.SetDlgItemText(kTVACompte2, "1170");   // typed, then the old rate is switched off again
        d.GetButton(kTVAAncien)->UserClick();
        EXPECT_TRUE(d.GetDlgItem(kTVATaux2)->IsWindowEnabled());
        d.GetButton(kTVAAncien)->UserClick();
        d.SetDlgItemText(kTVATaux1, "8.1");
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.compte1, "2200");
    EXPECT_FLOAT_EQ(dialog.taux1, 8.1f);
    EXPECT_EQ(dialog.compte2, "") << "no old rate, no second account";
}

TEST_F(VatDialogs, AccountVatRefusesAccountsThatDoNotExist)
{
    // Each case types both accounts, may check the old rate, and names the control that should get
    // focus when OK is refused.
    struct Case {
        const char* first;
        bool old;
        const char* second;
        int focused;  // 0: accepted
    } cases[] = {
        {"9999", false, "", kTVACompte1},
        {"2200", true, "9999", kTVACompte2},
        {"1170 TVA r\xE9" "cup\xE9rable", true, "2200 TVA due", 0},
    };
    for (const Case& c : cases) {
        CTVACompteDlg dialog(doc);
        // One warning answer is queued for each case that should be refused.
        if (c.focused != 0) services.AnswerMessageBox(ui::IDOK);
        driver.Expect([&c](ui::Dialog& d) {
            d.SetDlgItemText(kTVACompte1, c.first);
            if (c.old) d.GetButton(kTVAAncien)->UserClick();
            d.SetDlgItemText(kTVACompte2, c.second);
            d.GetButton(ui::IDOK)->UserClick();
            EXPECT_EQ(d.IsEnded(), c.focused == 0) << c.first;
            if (d.IsEnded()) return;
            // A refused account keeps the dialog open with focus on that combo; Cancel then ends
            // it.
            EXPECT_EQ(ui::GetFocus(), d.GetDlgItem(c.focused));
            d.GetButton(ui::IDCANCEL)->UserClick();
        });
        const int result = dialog.DoModal();
        if (c.focused == 0) {
            EXPECT_EQ(result, ui::IDOK);
            // Full designations are accepted and cut to the numbers before their first blank.
            EXPECT_EQ(dialog.compte1, "1170");
            EXPECT_EQ(dialog.compte2, "2200") << "the number before the title";
        }
    }
    // Two calls are expected, the warnings of the two refused cases.
    ASSERT_EQ(services.Calls().size(), 2u);
    EXPECT_EQ(services.Calls()[0].messageBox.text, "Le num\xE9ro du compte de TVA\nou le taux est incorrect.");
}

TEST_F(VatDialogs, CodeChoiceListsTheFilesCodesWithTheirMarks)
{
    AddCode("V77", 7.7f, "2200", "Ventes au taux normal");
    // The account of I77 does not exist, so its line is marked "#" and the dialog warns once.
    const std::uint16_t wrong = AddCode("I77", 7.7f, "9999").GetId();
    // A disabled code and a net-tax-rate code are both left out of the list of a file that uses
    // the normal method.
    AddCode("OFF", 2.5f, "2200").flags = CTVACode::kDesactive;
    AddCode("TDFN", 6.2f, "2200").forfaitaire = true;
    doc.EquivalencesTVA().SetEquivalentTVA("V77", "VN");
    CTVACodesChoixDlg choice(doc);
    choice.code = wrong;
    services.AnswerMessageBox(ui::IDOK);  // the code whose account is missing
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(Items(d, kCodesListe), (std::vector<std::string>{"V77\t7.7\t\t2200\t 100\t VN", "#I77\t7.7\t\t9999\t 100\t "}))
            << "neither the disabled code nor a net-tax-rate code in a file of the normal method";
        EXPECT_EQ(d.GetListBox(kCodesListe)->GetCurSel(), 1);
        EXPECT_EQ(d.GetDlgItemText(kCodesCommentaire), "");
        d.GetListBox(kCodesListe)->UserSelect(0);
        EXPECT_EQ(d.GetDlgItemText(kCodesCommentaire), "Ventes au taux normal");
        // A double click on V77 chooses it and closes the dialog with IDOK.
        d.GetListBox(kCodesListe)->UserDoubleClick(0);
    });
    ASSERT_EQ(choice.DoModal(), ui::IDOK);
    EXPECT_EQ(doc.Listes().codesTVA.GetById(choice.code)->GetName(), "V77");
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_EQ(services.Calls()[0].messageBox.text.substr(0, 21), "Le compte de TVA des ");

    // OK without a line chosen gives no code.
    CTVACodesChoixDlg none(doc);
    // The second dialog lists I77 again, so a second answer is queued for its warning.
    services.AnswerMessageBox(ui::IDOK);
    driver.Expect([](ui::Dialog& d) { d.GetButton(ui::IDOK)->UserClick(); });
    ASSERT_EQ(none.DoModal(), ui::IDOK);
    EXPECT_EQ(none.code, 0);
}

}  // namespace
