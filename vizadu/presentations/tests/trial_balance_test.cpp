// The trial balance of the statement books, cell by cell: group totals beside their members without
// counting them twice, the bank in the red shown on its mirror account, and the option edge cases.
#include "vizadu/presentations/trial_balance.h"

#include <algorithm>

#include "statement_books.h"

namespace {

using prestest::Row;

class TrialBalance : public prestest::StatementBooks {
protected:
    std::vector<Row> Build()
    {
        doc.SetPresentationKind(2);
        EXPECT_EQ(pres::BuildBalance(doc), 0);
        return Lines(7);
    }
    CParamBalance::Options& Options() { return doc.Params().balance.o; }
};

const Row kTotaux{"", "Mouvement", "2'350.00", "2'350.00", "1'900.00", "1'900.00", ""};

TEST_F(TrialBalance, GroupsBesideTheirMembersAndTheBankOnItsMirror)
{
    Options().m_nFlags = 0x2;
    EXPECT_EQ(Build(), (std::vector<Row>{
                           {"1", "Actifs", "1'850.00", "450.00", "1'400.00", "", ""},
                           {"10", "  Liquidites", "1'250.00  ", "200.00  ", "1'050.00  ", "", ""},
                           {"1000", "    Caisse", "1'250.00    ", "200.00    ", "1'050.00    ", "", ""},
                           {"1100", "  Debiteurs", "600.00  ", "250.00  ", "350.00  ", "", ""},
                           {"2", "Passifs", "", "1'300.00", "", "1'300.00", ""},
                           // The mirror account shows the bank in the red on the liability side.
                           {"1020", "    Banque", "", "300.00    ", "", "300.00    ", ""},
                           {"2800", "  Capital", "", "1'000.00  ", "", "1'000.00  ", ""},
                           {"3", "Produits", "", "600.00", "", "600.00", ""},
                           {"3000", "  Ventes", "", "600.00  ", "", "600.00  ", ""},
                           {"4", "Charges", "500.00", "", "500.00", "", ""},
                           {"4000", "  Achats", "300.00  ", "", "300.00  ", "", ""},
                           {"4400", "  Loyers", "200.00  ", "", "200.00  ", "", ""},
                           kTotaux,
                       }));
    // Group accounts add nothing: the totals are those of the detail accounts alone.
    EXPECT_EQ(doc.PresentationEtat().totauxBalance, (std::array<Montant, 4>{235000, 235000, 190000, 190000}));
}

TEST_F(TrialBalance, EveryAccountCountsOnceWithOrWithoutMirrorsAndGroups)
{
    const struct {
        std::int32_t flags;
        std::int32_t mirrors;
        std::vector<std::string> numbers;
    } cases[] = {
        {0x0, 1, {"1000", "1100", "1020", "2800", "3000", "4000", "4400", ""}},
        // Without the mirror option the bank is an asset in the red and its mirror is not shown.
        {0x0, 0, {"1000", "1020", "1100", "2800", "3000", "4000", "4400", ""}},
        {0x2, 0, {"1", "10", "1000", "1020", "1100", "2", "2800", "3", "3000", "4", "4000", "4400", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags * 10 + c.mirrors);
        Options().m_nFlags = c.flags;
        Options().m_bMiroirs = c.mirrors;
        const std::vector<Row> rows = Build();
        std::vector<std::string> numbers;
        for (const Row& row : rows) numbers.push_back(row[0]);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(rows.back(), kTotaux);
    }
    // The bank without mirror: its credit where it was posted, at its own level.
    EXPECT_EQ(Build()[3], (Row{"1020", "    Banque", "", "300.00    ", "", "300.00    ", ""}));
}

TEST_F(TrialBalance, FilterLevelsAndLastColumnChooseTheLinesNotTheTotals)
{
    // Only the lowest level: the totals still hold every account.
    Options().m_nFlags = 0x2;
    Options().m_nProfondeurDe = 2;
    std::vector<Row> rows = Build();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "1000");
    EXPECT_EQ(rows[1][0], "1020");
    EXPECT_EQ(rows[2], kTotaux);

    // A zero account comes back with a budget of the next year in the last column.
    Options() = {};
    Options().m_nFlags = 0x40;
    Options().m_nDerniereColonne = 1;
    Account("2000")->budgets[2] = 123400;
    rows = Build();
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[2], (Row{"2000", "Fournisseurs", "", "", "", "", "1'234.00"}));

    // A filter that no entry passes: only the totals line.
    Options() = {};
    doc.GetFiltreBalance().m_DateDebut = docsvctest::Day(2026, 12, 1);
    rows = Build();
    EXPECT_EQ(rows, (std::vector<Row>{{"", "Mouvement", "", "", "", "", ""}}));
    // Half a year: the entries up to the end of March.
    doc.GetFiltreBalance().m_DateDebut = 0;
    doc.GetFiltreBalance().m_DateFin = docsvctest::Day(2026, 3, 31);
    rows = Build();
    EXPECT_EQ(rows.back(), (Row{"", "Mouvement", "1'900.00", "1'900.00", "1'900.00", "1'900.00", ""}));
}

TEST_F(TrialBalance, SecondOfTwoEmptyTitlesIsDropped)
{
    for (const char* number : {"1090", "1091"}) {
        Add(prestest::MakeAccount(number, "Titre", kCatActif, kCompteTitreFlag));
        Account(number)->SetTitreToutesLangues("");
    }
    Options().m_nFlags = 0x1;   // zero accounts too, so that nothing hides the titles
    std::vector<std::string> numbers;
    for (const Row& row : Build()) numbers.push_back(row[0] + "|" + row[1]);
    const auto titles = std::count(numbers.begin(), numbers.end(), "|");
    EXPECT_EQ(titles, 1);
    Options().m_nFlags = 0x1 | 0x20;   // no empty lines
    numbers.clear();
    for (const Row& row : Build()) numbers.push_back(row[0] + "|" + row[1]);
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "|"), 0);
}

}  // namespace
