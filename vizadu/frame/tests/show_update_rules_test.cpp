// Update rules of the show commands by kind shown, program mode, rights and multiple entry, as tables.
#include <gtest/gtest.h>

#include "vizadu/document/services/rights.h"
#include "vizadu/frame/show_update_rules.h"
#include "vizadu/res/resource.h"

namespace {

using frame::EtatCommandes;
using frame::EtatItem;

// kTous grants every right. Most rows start from it and take one right away with & ~, so each
// failing row points to the single right that the command depends on.
constexpr std::uint32_t kTous = droits::kComplets;
// A password that may post and use the chart but sees no balance.
constexpr std::uint32_t kSansSoldes = droits::kComplets & ~droits::kVues;

// Builds the base state for the rows: the journal is visible, journal 0, extract mode 1, a fixed
// option word, and the analytic and quantity options on. Each row then differs from this base by
// the arguments given here or by one field changed afterwards.
EtatCommandes Etat(int kind, std::uint32_t rights = kTous, bool multiple = false, bool municipal = false)
{
    EtatCommandes e;
    e.kind = kind;
    e.droits = rights;
    e.multiple = multiple;
    e.municipal = municipal;
    e.journalVisible = true;
    e.journal = 0;
    e.modeExtrait = 1;
    e.options = 0x20000000;
    e.analytique = true;
    e.quantites = true;
    return e;
}

// One table case: the name printed with any failure, the command id, the state passed in, and the
// three flags expected back.
struct Row {
    const char* name;
    int command;
    EtatCommandes etat;
    EtatItem expected;  // enabled, checked, removed
};

// ASSERT_TRUE ends the test at the first command that UpdateShowCommand does not claim. The three
// flags are compared one by one, so a failure names both the row and the flag that differed.
void Check(const Row* begin, const Row* end)
{
    for (const Row* row = begin; row != end; ++row) {
        EtatItem got;
        ASSERT_TRUE(frame::UpdateShowCommand(row->command, row->etat, got)) << row->name;
        EXPECT_EQ(got.enabled, row->expected.enabled) << row->name << ": enabled";
        EXPECT_EQ(got.checked, row->expected.checked) << row->name << ": checked";
        EXPECT_EQ(got.removed, row->expected.removed) << row->name << ": removed";
    }
}

TEST(ShowUpdateRules, FunctionKeyCommandsTable)
{
    EtatCommandes pre = Etat(0);
    // Journal -3 is the case the rows call pre-entered: F3 stays enabled but unchecked there,
    // while Ctrl+F3 is checked.
    pre.journal = -3;
    // During multiple entry, F3 depends on the all-journals right. Without it (this state) F3 is
    // disabled; with every right (the next state) it stays enabled and checked.
    EtatCommandes oneJournalMulti = Etat(0, kTous & ~droits::kTousJournaux, true);
    EtatCommandes allJournalsMulti = Etat(0, kTous, true);
    // Neither a visible journal nor the all-journals right: F3 is disabled even though the kind
    // shown is a plain one.
    EtatCommandes noJournal = Etat(1, kTous & ~droits::kTousJournaux);
    noJournal.journalVisible = false;
    // With qm set, Ctrl+F3 is removed from the menu but still reported as enabled.
    EtatCommandes qm = Etat(0);
    qm.qm = true;
    const Row rows[] = {
        {"f3_journal_shown", ID_SHOW_ECRIT, Etat(0), {true, true, false}},
        {"f3_pre_entered_shown_not_checked", ID_SHOW_ECRIT, pre, {true, false, false}},
        {"f3_multi_with_all_journals_stays_enabled", ID_SHOW_ECRIT, allJournalsMulti, {true, true, false}},
        {"f3_multi_with_some_journals_disabled", ID_SHOW_ECRIT, oneJournalMulti, {false, false, false}},
        {"f3_no_journal_visible_disabled", ID_SHOW_ECRIT, noJournal, {false, false, false}},
        {"ctrl_f3_checked_on_pre_entered", ID_SHOW_ECRIT_PRE, pre, {true, true, false}},
        {"ctrl_f3_removed_in_qm", ID_SHOW_ECRIT_PRE, qm, {true, false, true}},
        {"f4_chart_checked", ID_SHOW_PLAN, Etat(1), {true, true, false}},
        {"f4_multi_disabled", ID_SHOW_PLAN, Etat(1, kTous, true), {false, false, false}},
        {"f5_trial_balance_checked", ID_SHOW_BALANCE, Etat(2), {true, true, false}},
        {"f5_without_balance_right", ID_SHOW_BALANCE, Etat(2, kTous & ~droits::kBalance), {false, false, false}},
        {"f6_extract_checked_in_account_mode", ID_SHOW_COMPTE, Etat(3), {true, true, false}},
        {"f6_without_extract_right", ID_SHOW_COMPTE, Etat(3, kTous & ~droits::kExtraits), {false, false, false}},
        {"f7_balance_sheet", ID_SHOW_BILAN, Etat(4), {true, true, false}},
        {"f7_without_balance_sheet_right", ID_SHOW_BILAN, Etat(4, kTous & ~droits::kBilan), {false, false, false}},
        {"f7_municipal_removed_checked_on_6", ID_SHOW_BILAN, Etat(6, kTous, false, true), {true, true, true}},
        {"f8_profit_and_loss", ID_SHOW_PP, Etat(5), {true, true, false}},
        {"f8_municipal_removed", ID_SHOW_PP, Etat(7, kTous, false, true), {true, false, true}},
        {"f9_income_statement", ID_SHOW_COMPTE_RES, Etat(23), {true, true, false}},
        {"f9_disabled_in_municipal_mode", ID_SHOW_COMPTE_RES, Etat(23, kTous, false, true), {false, false, false}},
        {"f9_without_balance_sheet_right", ID_SHOW_COMPTE_RES, Etat(23, kTous & ~droits::kBilan), {false, false, false}},
    };
    Check(std::begin(rows), std::end(rows));
}

TEST(ShowUpdateRules, MenuCommandsTable)
{
    // Nature extract needs municipal mode together with extract mode 2. In normal mode at mode 1
    // the command is removed.
    EtatCommandes nature = Etat(3, kTous, false, true);
    nature.modeExtrait = 2;
    EtatCommandes quantities = Etat(3);
    quantities.modeExtrait = 4;
    // The VAT summary depends on the option word: with these bits it stays enabled but unchecked
    // on kind 11; with no bits at all (noVat) it is disabled.
    EtatCommandes oldVat = Etat(11);
    oldVat.options = 0x20;
    EtatCommandes noVat = Etat(0);
    noVat.options = 0;
    // Both options are off. The analytic command is then disabled yet still checked on its own
    // kind 17, while the quantities command is disabled and unchecked because kind 17 is not its
    // kind 19.
    EtatCommandes noAnalytic = Etat(17);
    noAnalytic.analytique = false;
    noAnalytic.quantites = false;
    // A missing right or option can leave a command checked but disabled. For example, the
    // periodic summary on kind 10 without kBilan gives {false, true, false}.
    const Row rows[] = {
        {"municipal_balance_sheet_removed_in_normal_mode", ID_SHOW_BILANNMC, Etat(0), {true, false, true}},
        {"municipal_balance_sheet_in_municipal_mode", ID_SHOW_BILANNMC, Etat(6, kTous, false, true), {true, true, false}},
        {"municipal_accounts_removed_in_normal_mode", ID_SHOW_TACHES, Etat(0), {true, false, true}},
        {"nature_extract_removed_in_normal_mode", ID_SHOW_NATURE, Etat(3), {true, false, true}},
        {"nature_extract_checked_in_mode_2", ID_SHOW_NATURE, nature, {true, true, false}},
        {"quantity_extract_checked_in_mode_4", ID_SHOW_QUANT_EXTRAIT, quantities, {true, true, false}},
        {"periodic_summary", ID_SHOW_CHIFFPER, Etat(10), {true, true, false}},
        {"periodic_summary_without_balance_sheet_right", ID_SHOW_CHIFFPER, Etat(10, kTous & ~droits::kBilan), {false, true, false}},
        {"budgets_checked_on_14", ID_SHOW_BUDGETS, Etat(14), {true, true, false}},
        {"budgets_checked_on_18", ID_SHOW_BUDGETS, Etat(18), {true, true, false}},
        {"budgets_checked_on_24", ID_SHOW_BUDGETS, Etat(24), {true, true, false}},
        {"budgets_during_multiple_entry", ID_SHOW_BUDGETS, Etat(14, kTous, true), {false, false, false}},
        {"analytic", ID_SHOW_ANALYTIQUE, Etat(17), {true, true, false}},
        {"analytic_option_off", ID_SHOW_ANALYTIQUE, noAnalytic, {false, true, false}},
        {"analytic_without_balances", ID_SHOW_ANALYTIQUE, Etat(17, kSansSoldes), {false, true, false}},
        {"vat_summary_with_codes", ID_SHOW_CTRL_TVA, Etat(12), {true, true, false}},
        {"vat_summary_old_button_method", ID_SHOW_CTRL_TVA, oldVat, {true, false, false}},
        {"vat_summary_without_vat", ID_SHOW_CTRL_TVA, noVat, {false, false, false}},
        {"vat_statement", ID_SHOW_DECOMPTE_TVA, Etat(13), {true, true, false}},
        {"vat_statement_without_balances", ID_SHOW_DECOMPTE_TVA, Etat(13, kSansSoldes), {false, true, false}},
        {"quantities", ID_SHOW_QUANT, Etat(19), {true, true, false}},
        {"quantities_option_off", ID_SHOW_QUANT, noAnalytic, {false, false, false}},
        {"favourites", ID_SHOW_FAVORITS, Etat(0), {true, false, false}},
        {"favourites_during_multiple_entry", ID_SHOW_FAVORITS, Etat(0, kTous, true), {false, false, false}},
    };
    Check(std::begin(rows), std::end(rows));
}

// The journal balance and the ratios show balances: like the analytic presentation and the VAT
// summaries they need a right that lets the password see balances.
TEST(ShowUpdateRules, JournalBalanceAndRatiosNeedTheBalanceRight)
{
    // Rights decide enabled and the kind shown decides checked. On kind 0, adding kBalance back to
    // kSansSoldes enables the journal balance unchecked, and adding kExtraits does the same for
    // the ratios.
    const Row rows[] = {
        {"journal_balance", ID_SHOW_BALANCE_JRN, Etat(16), {true, true, false}},
        {"journal_balance_without_balances", ID_SHOW_BALANCE_JRN, Etat(16, kSansSoldes), {false, false, false}},
        {"journal_balance_with_trial_balance_right_only", ID_SHOW_BALANCE_JRN,
         Etat(0, kSansSoldes | droits::kBalance), {true, false, false}},
        {"journal_balance_during_multiple_entry", ID_SHOW_BALANCE_JRN, Etat(16, kTous, true), {false, false, false}},
        {"ratios", ID_SHOW_RATIOS, Etat(15), {true, true, false}},
        {"ratios_without_balances", ID_SHOW_RATIOS, Etat(15, kSansSoldes), {false, true, false}},
        {"ratios_with_extract_right_only", ID_SHOW_RATIOS, Etat(0, kSansSoldes | droits::kExtraits), {true, false, false}},
    };
    Check(std::begin(rows), std::end(rows));
}

TEST(ShowUpdateRules, EveryListedCommandHasARuleAndOthersNone)
{
    // Every id in the listed range must be claimed under the base state.
    for (const int* it = frame::ShowCommandsBegin(); it != frame::ShowCommandsEnd(); ++it) {
        EtatItem state;
        EXPECT_TRUE(frame::UpdateShowCommand(*it, Etat(0), state)) << *it;
    }
    EtatItem state;
    // An id outside the list must return false, so the rules answer only for the show commands.
    EXPECT_FALSE(frame::UpdateShowCommand(ID_EDIT_NAV_PREV, Etat(0), state));
}

}  // namespace
