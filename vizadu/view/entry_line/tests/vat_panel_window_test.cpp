// The VAT panel of the journal's entry line in the window model: a code chosen for an expense on the
// debit marks "Débit" and shows the net, the gross and the VAT; Enter books the entry with its VAT
// line; the purchase and sale boxes exclude each other; "Total auto" clears the code.
#include <gtest/gtest.h>

#include "platform/ui/lists.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/document/vat/vat_posting.h"
#include "vizadu/view/entry_line/tests/entry_line_window_fixture.h"

namespace entrytest {
namespace {

using namespace ventry;

class VatPanelWindow : public EntryLineFrame {
protected:
    void SetUp() override
    {
        EntryLineFrame::SetUp();
        doc.Options().options |= OptionsFichier::kTVACodes;
        Add(enginetest::MakeAccount("1170", "TVA préalable", kCatActif));
        auto* code = new CTVACode;
        code->SetName("V80");
        code->taux = 8.0f;
        code->compte = "1170";
        ASSERT_EQ(code->InsertInListWithId(1, doc.Listes().codesTVA), CIDObject::kInserted);
        InstallePosteTVA(doc);
        CreateLine(kTemplateJournalTVA, 1100);
    }
    void ChooseCode(const char* name)
    {
        ui::ComboBox* combo = line->GetComboBox(kComboCodeTVA);
        for (int i = 0; i < combo->GetCount(); ++i)
            if (combo->GetLBText(i) == name) combo->UserSelect(i);
    }
};

TEST_F(VatPanelWindow, CodeOnAnExpenseDebitMarksDebitShowsTheAmountsAndBooksTheVatLine)
{
    ui::ComboBox* combo = line->GetComboBox(kComboCodeTVA);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetLBText(0), "(pas de TVA)");
    EXPECT_FALSE(Visible(kLabelResume)) << "no code, no summary";

    TypeInto(101, "20.03.24");
    TypeInto(102, "4000");
    TypeInto(103, "1000");
    TypeInto(105, "Fournitures");
    TypeInto(106, "100");
    ChooseCode("V80");
    EXPECT_EQ(line->IsDlgButtonChecked(kRadioDebit), 1);
    EXPECT_EQ(line->IsDlgButtonChecked(kRadioCredit), 0);
    EXPECT_TRUE(Visible(kLabelResume));
    EXPECT_EQ(line->GetDlgItemText(kLabelResume), "Net: 100.00 Brut: 108.00");
    EXPECT_EQ(line->GetDlgItemText(kChampTVA), "8.00");
    EXPECT_FALSE(line->GetButton(kCheckTotalAuto)->IsWindowEnabled()) << "a code excludes Total auto";

    // The amount changes: the panel follows.
    TypeInto(106, "250");
    EXPECT_EQ(line->GetDlgItemText(kLabelResume), "Net: 250.00 Brut: 270.00");
    EXPECT_EQ(line->GetDlgItemText(kChampTVA), "20.00");
    // Gross: the typed amount holds the VAT.
    line->GetButton(kRadioBrut)->UserClick();
    EXPECT_EQ(line->GetDlgItemText(kLabelResume), "Net: 231.48 Brut: 250.00");

    line->GetButton(kRadioNet)->UserClick();
    ASSERT_EQ(line->OnEnter(), entryline::kStocke) << (shown.empty() ? 0 : shown.back());
    ASSERT_EQ(Count(), 3) << "net, VAT and gross";
    bool vatLine = false;
    for (int i = 0; i < Count(); ++i)
        if (std::string(At(i)->debitAccount) == "1170") vatLine = At(i)->amount == 2000;
    EXPECT_TRUE(vatLine) << "the VAT line books 20.00 on the code's account";
    EXPECT_EQ(combo->GetCurSel(), 0) << "the next line starts without code";
    EXPECT_FALSE(Visible(kLabelResume));
}

TEST_F(VatPanelWindow, PurchaseAndSaleExcludeEachOtherAndTotalAutoClearsTheCode)
{
    line->GetButton(kCheckAchat)->UserClick();
    EXPECT_EQ(doc.EntryRoad().Saisie().tva.typeTVA, 2);
    line->GetButton(kCheckVente)->UserClick();
    EXPECT_EQ(line->IsDlgButtonChecked(kCheckAchat), 0);
    EXPECT_EQ(doc.EntryRoad().Saisie().tva.typeTVA, 5);
    line->GetButton(kCheckVente)->UserClick();
    EXPECT_EQ(doc.EntryRoad().Saisie().tva.typeTVA, 0) << "neither box: a normal entry";

    // Leaving the debit on an account without code keeps "(pas de TVA)"; Total auto locks the amount.
    TypeInto(102, "4000");
    line->GetEdit(103)->SetFocus();
    EXPECT_EQ(line->VatPanel().GetSelectedVATCodeId(), 0);
    line->GetButton(kCheckTotalAuto)->ShowWindow(true);
    line->GetButton(kCheckTotalAuto)->UserClick();
    EXPECT_TRUE(line->GetEdit(106)->IsReadOnly());
    EXPECT_FALSE(line->GetComboBox(kComboCodeTVA)->IsWindowEnabled());
    line->GetButton(kCheckTotalAuto)->UserClick();
    EXPECT_FALSE(line->GetEdit(106)->IsReadOnly());
}

}  // namespace
}  // namespace entrytest
