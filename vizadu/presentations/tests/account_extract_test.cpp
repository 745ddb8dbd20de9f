// The account extract over the statement books, line by line as the view reads it: the opening line
// carried over from before the filter's first day, the entries with their running balance, the line
// of movements.
#include "vizadu/presentations/account_extract.h"

#include "statement_books.h"
#include "vizadu/document/services/subtitle.h"

namespace {

using docsvctest::Day;
using prestest::Latin1;
using prestest::Row;

class AccountExtract : public prestest::StatementBooks {
protected:
    std::vector<Row> Build(const char* account)
    {
        doc.SetPresentationKind(kind::kCompte);
        doc.SetCompteExtrait(account);
        EXPECT_EQ(pres::BuildExtrait(doc), 0);
        return Lines(7);
    }
};

TEST_F(AccountExtract, OpeningLineRunningBalancesAndMovements)
{
    // Without a first day nothing is carried over.
    EXPECT_EQ(Build("1000"), (std::vector<Row>{
                                 {"01.01.26", "2800", "", "Apport", "1'000.00", "", "1'000.00"},
                                 {"01.04.26", "4400", "", "Loyer", "", "200.00", "800.00"},
                                 {"30.06.26", "1100", "", "Encaissement", "250.00", "", "1'050.00"},
                                 {"", "", "", "Mouvement", "1'250.00", "200.00", "1'050.00"},
                             }));
    // From March: the contribution of January is the opening line, and the balances go on from it.
    doc.GetFiltreModifiable(kind::kCompte)->m_DateDebut = Day(2026, 3, 1);
    EXPECT_EQ(Build("1000"), Latin1({
                                 {"", "", "", "Solde reporté", "", "", "1'000.00"},
                                 {"01.04.26", "4400", "", "Loyer", "", "200.00", "800.00"},
                                 {"30.06.26", "1100", "", "Encaissement", "250.00", "", "1'050.00"},
                                 {"", "", "", "Mouvement", "250.00", "200.00", "1'050.00"},
                             }));
    EXPECT_EQ(doc.Etat().lignes, 4);
    EXPECT_TRUE(doc.PresentationEtat().extrait.ouverture);
    // Up to February: one entry, nothing after it.
    doc.GetFiltreModifiable(kind::kCompte)->m_DateDebut = 0;
    doc.GetFiltreModifiable(kind::kCompte)->m_DateFin = Day(2026, 2, 28);
    EXPECT_EQ(Build("1000").size(), 2u);
}

// The opening amounts of a liability or a revenue account are negated, so that a credit balance
// stands as a positive amount.
TEST_F(AccountExtract, OpeningOfARevenueAccountIsNegated)
{
    Post(prestest::MakeEntry(Day(2026, 5, 1), "1100", "3000", 10000, "Facture 2"));
    doc.GetFiltreModifiable(kind::kCompte)->m_DateDebut = Day(2026, 4, 1);
    Build("3000");
    const EtatExtrait& state = doc.PresentationEtat().extrait;
    ASSERT_TRUE(state.ouverture);
    EXPECT_EQ(state.montantsOuverture[0], 60000);
    EXPECT_EQ(state.totaux[1], 10000);
    // The running balance goes on from the 600.00 carried over; it stands positive only where the
    // revenue sign option turns it.
    const auto& reglages = doc.SousTitreReglages();
    const bool turned = IsSaisieCategorieBloquee(kCatProduit, reglages.signePassif, reglages.signeRevenu) != 0;
    EXPECT_EQ(state.soldes.back().montant, turned ? 70000 : -70000);
}

// With no account in the parameters the extract shows the first account that takes entries and
// remembers it.
TEST_F(AccountExtract, WithoutAnAccountTheFirstThatTakesEntries)
{
    doc.SetPresentationKind(kind::kCompte);
    doc.SetCompteExtrait("");
    EXPECT_EQ(pres::BuildExtrait(doc), 0);
    EXPECT_EQ(doc.GetCompteExtrait(), "1000");
    EXPECT_EQ(doc.Etat().lignes, 4);
}

}  // namespace
