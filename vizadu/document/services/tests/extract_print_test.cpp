// The accounts a print of account extracts covers, mode by mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/document/services/extract_print.h"

namespace {

// The chart has title 1 and asset group 10 over 1000 and 1020. 1020 is marked for printing and
// 2000 is a liability excluded from printing. 3000 and 4000 are operating revenue and expense. The
// shown extract is group 10.
class ExtractPrint : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        using enginetest::MakeAccount;
        Add(MakeAccount("1", "Actifs", 0, kCompteTitreFlag));
        Add(MakeAccount("10", "Liquidit\xE9s", kCatActif, kCompteGroupeFlag));
        Add(MakeAccount("1000", "Caisse", kCatActif, 0, "10"));
        Add(MakeAccount("1020", "Banque", kCatActif, kCompteImprime, "10"));
        Add(MakeAccount("2000", "Cr\xE9" "anciers", kCatPassif, kCompteSansImpression));
        Add(MakeAccount("3000", "Ventes", kCatProduit | kCatExploitation));
        Add(MakeAccount("4000", "Achats", kCatCharge | kCatExploitation));
        doc.SetCompteExtrait("10");
    }
    // Runs the print selection with "10" as the print group and keeps the account numbers in the
    // order they are returned.
    std::vector<std::string> Printed(int mode, const std::string& first = "", const std::string& last = "",
                                     bool omit = false)
    {
        std::vector<std::string> numbers;
        for (const Compte* a : ComptesImpressionExtraits(doc, mode, first, last, "10", omit)) numbers.push_back(a->number);
        return numbers;
    }
};

TEST_F(ExtractPrint, EachModeTakesItsAccountsInChartOrder)
{
    using V = std::vector<std::string>;
    const struct {
        const char* name;
        int mode;
        const char* first;
        const char* last;
        bool omit;
        V want;
    } rows[] = {
        {"shown_account_even_a_group", kImpressionCompteAffiche, "", "", false, V{"10"}},
        {"every_account_no_title_no_group", kImpressionTous, "", "", false, V{"1000", "1020", "2000", "3000", "4000"}},
        {"assets", kImpressionActifs, "", "", false, V{"1000", "1020"}},
        {"liabilities", 3, "", "", false, V{"2000"}},
        {"expenses", 4, "", "", false, V{"4000"}},
        {"revenues", 5, "", "", false, V{"3000"}},
        {"operating", kImpressionExploitation, "", "", false, V{"3000", "4000"}},
        {"range", kImpressionPlage, "1020", "3000", false, V{"1020", "2000", "3000"}},
        {"range_without_first_bound", kImpressionPlage, "1500", "3000", false, V{}},
        {"range_to_the_end", kImpressionPlage, "2000", "9999", false, V{"2000", "3000", "4000"}},
        {"marked_accounts", kImpressionMarques, "", "", false, V{"1020"}},
        {"under_the_print_group", kImpressionGroupe, "", "", false, V{"1000", "1020"}},
        {"left_out_on_request", kImpressionTous, "", "", true, V{"1000", "1020", "3000", "4000"}},
    };
    for (const auto& row : rows) EXPECT_EQ(Printed(row.mode, row.first, row.last, row.omit), row.want) << row.name;
}

}  // namespace
