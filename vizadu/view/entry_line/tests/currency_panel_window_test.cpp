// Currency mode of the journal's entry line in the window model: an account kept in a foreign
// currency grows the line by its currency row; the amount typed on the chosen side fills the other
// by the exact conversion; the side radios, Up and Down, and leaving the currency account.
#include <gtest/gtest.h>

#include "platform/ui/services.h"
#include "vizadu/presentations/currency_conversions.h"
#include "vizadu/presentations/entry/currency_entry.h"
#include "vizadu/view/entry_line/tests/entry_line_window_fixture.h"

namespace entrytest {
namespace {

using namespace ventry;

class CurrencyPanelWindow : public EntryLineFrame {
protected:
    void SetUp() override
    {
        EntryLineFrame::SetUp();
        CreateLine(kTemplateJournal, 1000);
    }
    int Height() { return line->GetRect().bottom - line->GetRect().top; }
};

TEST_F(CurrencyPanelWindow, ForeignAccountTypesEitherAmountAndTheOtherFollows)
{
    const int plain = Height();
    TypeInto(102, "1030");  // Banque EUR at 0.95
    TypeInto(103, "1000");
    ASSERT_TRUE(line->CurrencyPanel().InCurrencyMode());
    EXPECT_GT(Height(), plain) << "the line grows by its currency row";
    EXPECT_TRUE(Visible(kRadioCoteBase));
    EXPECT_TRUE(Visible(entryline::kChampDevise));
    EXPECT_EQ(line->GetDlgItemText(kLabelMonnaie), "EUR");
    EXPECT_EQ(line->GetDlgItemText(kRadioCoteBase), "CHF");
    EXPECT_EQ(line->GetDlgItemText(kRadioCoteDeux), "EUR et CHF");
    EXPECT_EQ(line->GetFieldText(entryline::kChampCours), "0.95");
    // A new line on a currency without monthly rates: manual rate, the foreign amount typed.
    EXPECT_EQ(line->IsDlgButtonChecked(kRadioCoteDevise), 1);
    EXPECT_EQ(line->IsDlgButtonChecked(kRadioManuel), 1);
    EXPECT_TRUE(line->GetEdit(entryline::kChampBase)->IsReadOnly());

    TypeInto(entryline::kChampDevise, "105.26");
    EXPECT_EQ(line->GetFieldText(entryline::kChampBase), "100.00");

    // The base amount typed: the foreign amount follows.
    line->GetButton(kRadioCoteBase)->UserClick();
    EXPECT_TRUE(line->GetEdit(entryline::kChampDevise)->IsReadOnly());
    TypeInto(entryline::kChampBase, "200");
    EXPECT_EQ(line->GetFieldText(entryline::kChampDevise), "210.53");
    // A typed rate computes again from the base amount.
    TypeInto(entryline::kChampCours, "1");
    EXPECT_EQ(line->GetFieldText(entryline::kChampDevise), "200.00");

    // Up in the base amount on a manual rate: both amounts typed, the focus stays.
    line->GetEdit(entryline::kChampBase)->SetFocus();
    line->UserKey(ui::VK_UP);
    EXPECT_EQ(line->IsDlgButtonChecked(kRadioCoteDeux), 1);
    TypeInto(entryline::kChampDevise, "160");
    EXPECT_EQ(line->GetFieldText(entryline::kChampCours), "1.25");
    // Down from "both": the base side, the currency's own rate back.
    line->GetEdit(entryline::kChampBase)->SetFocus();
    line->UserKey(ui::VK_DOWN);
    EXPECT_EQ(line->IsDlgButtonChecked(kRadioCoteBase), 1);
    EXPECT_EQ(line->GetFieldText(entryline::kChampCours), "0.95");

    // Back on base-currency accounts: the row goes and the line shrinks.
    TypeInto(102, "1020");
    line->GetEdit(105)->SetFocus();
    EXPECT_FALSE(line->CurrencyPanel().InCurrencyMode());
    EXPECT_EQ(Height(), plain);
    EXPECT_FALSE(Visible(kRadioCoteBase));
}

TEST_F(CurrencyPanelWindow, TypedRateIsMemorisedForTheCurrencyOnYes)
{
    ui::ScriptedServices services;
    ui::SetServices(&services);
    TypeInto(102, "1030");
    TypeInto(103, "1000");
    ui::Button* memorise = line->GetButton(kBoutonCours);
    EXPECT_FALSE(memorise->IsWindowEnabled()) << "the typed rate is the currency's own";
    TypeInto(entryline::kChampCours, "0.97");
    EXPECT_TRUE(memorise->IsWindowEnabled());
    services.AnswerMessageBox(ui::IDNO);
    memorise->UserClick();
    EXPECT_EQ(pres::ConvertToBaseMonnaie(doc, 100, Account("1030")->currency), 95) << "No keeps the rate";
    services.AnswerMessageBox(ui::IDYES);
    memorise->UserClick();
    ASSERT_EQ(services.Calls().size(), 2u);
    EXPECT_NE(services.Calls()[1].messageBox.text.find("0.97 pour la monnaie EUR"), std::string::npos);
    EXPECT_EQ(pres::ConvertToBaseMonnaie(doc, 100, Account("1030")->currency), 97);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(memorise->IsWindowEnabled());
    ui::SetServices(nullptr);
}

TEST_F(CurrencyPanelWindow, CreditAccountCurrencyComesFirst)
{
    TypeInto(102, "1030");  // EUR
    TypeInto(103, "1040");  // USD
    line->GetEdit(105)->SetFocus();
    EXPECT_EQ(line->GetDlgItemText(kLabelMonnaie), "USD");
}

}  // namespace
}  // namespace entrytest
