// The chart checks of every open: VAT codes with an unsuitable account for the file's method, group
// accounts naming themselves, group accounts carrying entries and the dominant closing account.
#include "vizadu/lifecycle/chart_checks.h"

#include <gtest/gtest.h>

#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"

namespace {


class ChartChecks : public docfiletest::DocBooks {
protected:
    void Code(const char* name, const char* account, bool netTaxRate)
    {
        // netTaxRate sets forfaitaire, which decides whether the net-rate check or the other check
        // looks at the code.
        auto* code = new CTVACode;
        code->SetName(name);
        code->compte = account;
        code->forfaitaire = netTaxRate;
        code->InsertInListWithId(0, doc.Listes().codesTVA);
    }
    // Keeps the returned order, so the comparisons check the order as well.
    static std::vector<std::string> Numbers(const std::vector<Compte*>& accounts)
    {
        std::vector<std::string> out;
        for (const Compte* a : accounts) out.push_back(a->number);
        return out;
    }
};

TEST_F(ChartChecks, VatCodesOfTheFilesMethodWithAMissingOrUnsuitableAccount)
{
    Add("1170");
    Add("1171", kCatActif, kCompteGroupeFlag);
    Add("1172", kCatActif, 0x80);
    Code("V1", "1170", false);
    // 9999 is no account of the chart.
    Code("V2", "9999", false);
    Code("V3", "1171", false);
    Code("V4", "1172", false);
    Code("F1", "9999", true);
    EXPECT_TRUE(lifecycle::CheckVatCodeAccounts(doc).empty()) << "VAT not kept on the codes";
    doc.Options().options |= OptionsFichier::kTVACodes;
    // Among the ordinary codes, V2 lacks its account, V3 names a group and V4 an account with flag
    // 0x80; F1 is ignored because it is a net-rate code.
    EXPECT_EQ(lifecycle::CheckVatCodeAccounts(doc), (std::vector<std::string>{"V2", "V3", "V4"}));
    doc.Options().options |= OptionsFichier::kMethodeTauxNet;
    doc.TauxTVA().forfaitaire = true;
    // With the net-rate method both in the options and in TauxTVA, only the net-rate code is
    // checked, and it lacks its account.
    EXPECT_EQ(lifecycle::CheckVatCodeAccounts(doc), std::vector<std::string>{"F1"});
}

TEST_F(ChartChecks, AnAccountNamingItselfAsItsGroupLosesItsGroup)
{
    // A group whose own group is itself.
    Add("100", kCatActif, kCompteGroupeFlag, "", "100");
    Add("1000", kCatActif, 0, "", "1000");  // any account, not only groups
    Add("1020", kCatActif, 0, "", "100");
    // The repaired accounts come back in chart order, and 1020, whose group is another account, is
    // left alone.
    EXPECT_EQ(Numbers(lifecycle::RepairGroupsNamingThemselves(doc)), (std::vector<std::string>{"100", "1000"}));
    EXPECT_STREQ(CompteMapGet(Core(), "100")->group, "");
    EXPECT_STREQ(CompteMapGet(Core(), "1020")->group, "100");
    EXPECT_TRUE(lifecycle::RepairGroupsNamingThemselves(doc).empty()) << "the repaired chart passes";
}

TEST_F(ChartChecks, GroupsWithEntriesBecomeAccountsClosingIntoTheDominantAccountAndTheirMembersMoveUp)
{
    // 2 of 3 balance-sheet accounts close into 2990: 0.667 makes it dominant.
    Add("2990", kCatPassif);
    Add("2991", kCatPassif);
    // A group carrying flag 0x01 and itself a member of group 1.
    Add("10", kCatActif, kCompteGroupeFlag | 0x01, "", "1");
    Add("1", kCatActif, kCompteGroupeFlag);
    // A group with its own closing account 2991; its member 2000 closes into 2991 too.
    Add("20", kCatPassif, kCompteGroupeFlag, "2991");
    Add("1000", kCatActif, 0, "2990", "10");
    Add("1020", kCatActif, 0, "2990", "10");
    Add("2000", kCatPassif, 0, "2991", "20");
    Post(docfiletest::Day(2026, 1, 5), "10", "20");
    Post(docfiletest::Day(2026, 1, 6), "20", "10");  // used twice, listed once
    // Both groups carrying entries are converted and come back once each, in chart order.
    EXPECT_EQ(Numbers(lifecycle::ConvertGroupsWithEntries(doc)), (std::vector<std::string>{"10", "20"}));
    const Compte* ten = CompteMapGet(Core(), "10");
    EXPECT_FALSE(ten->IsGroupe());
    // Flag 0x01 is cleared along with the group flag.
    EXPECT_EQ(ten->flags & 0x01u, 0u);
    EXPECT_STREQ(ten->closing, "2990");
    // The dominant account replaces even the group's own closing account.
    EXPECT_STREQ(CompteMapGet(Core(), "20")->closing, "2990");
    EXPECT_STREQ(CompteMapGet(Core(), "1000")->group, "1") << "members of a group with a group of its own move there";
    EXPECT_STREQ(CompteMapGet(Core(), "2000")->group, "") << "members of a top group end without group";
    EXPECT_TRUE(lifecycle::ConvertGroupsWithEntries(doc).empty());
}

TEST_F(ChartChecks, WithoutADominantClosingAccountConvertedGroupsKeepTheirOwn)
{
    Add("2990", kCatPassif);
    Add("2991", kCatPassif);
    // Group 10 closes into 2991, and none of the four accounts below is its member.
    Add("10", kCatActif, kCompteGroupeFlag, "2991");
    Add("1000", kCatActif, 0, "2990");
    Add("1010", kCatActif, 0, "2990");
    Add("1020", kCatActif, 0, "2991");
    Add("1030", kCatActif, 0, "2991");
    Post(docfiletest::Day(2026, 1, 5), "10", "1000");
    EXPECT_EQ(Numbers(lifecycle::ConvertGroupsWithEntries(doc)), std::vector<std::string>{"10"});
    EXPECT_STREQ(CompteMapGet(Core(), "10")->closing, "2991") << "2 and 2 of 4: no dominant account";
}

}  // namespace
