/*
 * Checks the opening services: per-account sums of opening entries, the skipping of entries
 * between the automatic result accounts, balance sums by category, and the moving of pre-entered
 * entries into the next year. Ouverture posts an entry, marks it as an opening and gives it half
 * its amount in currency, so the tests can check both sums.
 */
#include <cstring>

#include "vizadu/document/core/tests/books.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/document/services/opening.h"

namespace {

using docsvctest::Books;
using docsvctest::Day;

class DocSvcOuverture : public Books {
protected:
    Ecriture* Ouverture(const char* debit, const char* credit, Montant amount)
    {
        Ecriture* e = Post(debit, credit, amount);
        e->flags |= kEcrOuverture;
        e->currencyAmount = amount / 2;
        return e;
    }
};

TEST_F(DocSvcOuverture, OpeningEntriesPerAccount)
{
    Ouverture("1000", "2800", 100000);
    Ouverture("2800", "1000", 20000)->flags |= kEcrBloquee;
    Ouverture("4000", "2800", 30000);
    Post("1000", "3000", 99900);                                  // not an opening
    Ouverture("1020", "2800", 777)->journal = kJournalPresaisie;  // pre-entered
    Ecriture* aucun = Ouverture("1100", "2800", 4000);
    aucun->SetCreditSpecial(0xFE);
    Ecriture* multiple = Ouverture("1020", "2800", 5000);
    multiple->SetCreditSpecial(0xFF);

    std::set<const Compte*> bloques;
    // Only opening entries outside the pre-entry journal count. A 0xFE credit still counts the
    // debit side, so 1100 gets 4000, while a 0xFF credit drops the whole entry. bloques collects
    // both accounts of the blocked entry. For 1000, 100000 - 20000 gives 80000, and in currency
    // 50000 - 10000 gives 40000.
    const CumulsOuverture cumuls = CumuleEcrituresParCompte(doc, false, &bloques);
    const auto montant = [&](const char* n) {
        const auto it = cumuls.find(&Account(n));
        return it == cumuls.end() ? Montant{0} : it->second.montant;
    };
    EXPECT_EQ(montant("1000"), 80000);
    EXPECT_EQ(cumuls.at(&Account("1000")).montantMonnaie, 40000);
    EXPECT_EQ(montant("2800"), 100000 - 20000 + 30000);
    EXPECT_EQ(montant("4000"), 0);
    EXPECT_EQ(montant("1100"), 4000);   // "(aucun)" on the other side
    EXPECT_EQ(montant("1020"), 0);      // "..." line and pre-entered entry skipped
    EXPECT_EQ(bloques, (std::set<const Compte*>{&Account("1000"), &Account("2800")}));
}

TEST_F(DocSvcOuverture, AutomaticResultAccountsSkipEntriesBetweenThem)
{
    Vizadu* core = doc.GetVizadu();
    std::strcpy(core->resultAccounts[0], "2800");
    std::strcpy(core->resultAccounts[1], "4000");
    Ouverture("4000", "2800", 1000);
    Ouverture("1000", "2800", 500);
    // With true, the entry from 4000 to 2800 is left out, so 2800 keeps only 500 and 4000 gets no
    // row at all.
    const CumulsOuverture sans = CumuleEcrituresParCompte(doc, true, nullptr);
    EXPECT_EQ(sans.at(&Account("2800")).montant, 500);
    EXPECT_EQ(sans.at(&Account("1000")).montant, 500);
    EXPECT_EQ(sans.count(&Account("4000")), 0u);
    const CumulsOuverture avec = CumuleEcrituresParCompte(doc, false, nullptr);
    EXPECT_EQ(avec.at(&Account("2800")).montant, 1500);
}

TEST_F(DocSvcOuverture, CategorySumsAndPreEnteredShift)
{
    Post("1000", "2800", 10000);
    Post("1020", "2800", 5000);
    Post("4000", "1000", 2000);
    // The balances are computed first because the category sums add account balances; 13000 -
    // 15000 gives -2000.
    ComputeSoldesComptes(doc.GetVizadu(), FiltreSoldes{});
    EXPECT_EQ(SommeSoldesCategorie(doc, kCatActif), 13000);
    EXPECT_EQ(SommeSoldesCategorie(doc, kCatPassif), 15000);
    EXPECT_EQ(GetDifferenceActifPassif(doc), -2000);

    Ecriture* bissextile = Post("1000", "3000", 100, kJournalPresaisie);
    bissextile->date = Day(2024, 2, 29);
    Ecriture* fin = Post("1000", "3000", 100, kJournalPresaisie);
    fin->date = Day(2024, 12, 31);
    Ecriture* normale = Post("1000", "3000", 100);
    const std::int32_t avant = normale->date;
    // Only pre-entered entries move, each by one year. 29.2.2024 has no match in 2025, so it lands
    // on 28.2.
    DecalePresaisies(doc);
    EXPECT_EQ(bissextile->date, Day(2025, 2, 28));
    EXPECT_EQ(fin->date, Day(2025, 12, 31));
    EXPECT_EQ(normale->date, avant);
}

}  // namespace
