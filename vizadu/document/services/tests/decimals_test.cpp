/*
 * Tests the change of the amount and quantity decimal counts. Stored amounts of entries, accounts,
 * cost centres and filter slots are scaled by the power of ten between the old and new counts. The
 * fixture also sets values the change must leave alone, and the tests check that an answer other
 * than yes, or a scale that would overflow, changes no stored value.
 */
#include <limits>
#include <vector>

#include "vizadu/document/core/tests/books.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/services/decimals.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/res/resource.h"

namespace {

using docsvctest::Books;

// Every stored amount and quantity of the books, in a fixed order.
std::vector<Montant> Snapshot(CVedrinDoc& doc)
{
    // The values are collected in a fixed order: entries, then accounts, then cost centres, then
    // filter slots. Two snapshots are equal only when no stored value has changed.
    std::vector<Montant> all;
    Vizadu* core = doc.GetVizadu();
    for (int i = 0; i < vedrin_liste_nombre(&core->ecritures); ++i) {
        Ecriture* e = nullptr;
        GetEcritureAt(core, i, &e);
        all.insert(all.end(), {e->amount, e->workAmount, e->quantity, Montant{e->storedNotDigested[0]},
                               Montant{e->storedNotDigested[1]}});
    }
    for (int i = 0; i < vedrin_liste_nombre(&core->comptes); ++i) {
        const Compte* c = GetCompteAtOrNull(core, i);
        all.insert(all.end(), {c->debit, c->credit, c->storedAmount});
        all.insert(all.end(), std::begin(c->budgets), std::end(c->budgets));
        all.insert(all.end(), std::begin(c->previous), std::end(c->previous));
    }
    for (CIDObject* o : doc.Listes().centres) {
        const auto* centre = static_cast<CCentreCharge*>(o);
        all.insert(all.end(), centre->budgets.begin(), centre->budgets.end());
        all.insert(all.end(), centre->accumulated.begin(), centre->accumulated.end());
    }
    for (int slot = 0; slot < DocFiltres::kSlots; ++slot)
        all.insert(all.end(), {doc.GetFiltreSlot(slot).m_MontantMin, doc.GetFiltreSlot(slot).m_MontantMax});
    return all;
}

class DocSvcDecimales : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        // The fixture mixes values that are scaled (entry amounts, the stored values, the second
        // budget, the first previous amount, the centre budgets, the minimum of slot 1) with
        // values that are not (the preentered entry, quantities, the first budget, the second
        // previous amount, the absent-amount marker).
        sale = Post("1000", "3000", 1234);
        sale->quantity = 1500;
        sale->storedNotDigested[0] = 700;
        loss = Post("4000", "1020", 1299);
        preentered = Post("1100", "3000", 5555, kJournalPresaisie);
        Account("1000").budgets[1] = 1000;
        Account("1000").budgets[0] = 777;     // not rescaled
        Account("2800").previous[0] = -1999;
        Account("2800").previous[1] = 333;    // not rescaled
        auto* centre = new CCentreCharge();
        centre->SetName("ADM");
        centre->budgets = {2000, 3000};
        centre->DoInsertInList(doc.Listes().centres, false);
        doc.GetFiltreSlot(1).m_MontantMin = 5000;
        doc.GetFiltreSlot(2).m_MontantMax = CFiltreEcritures::kMontantAbsent;
    }
    Ecriture* sale = nullptr;
    Ecriture* loss = nullptr;
    Ecriture* preentered = nullptr;
};

TEST_F(DocSvcDecimales, RescalesAmountsToKeepTheirValues)
{
    // Going from 2 to 3 decimals multiplies by 10 (1234 gives 12340). Going from 2 to 0 divides by
    // 100 and truncates toward zero (1299 gives 12, -1999 gives -19). The same count leaves every
    // value as it is.
    const struct {
        const char* name;
        int from, to;
        Montant saleAmount, lossAmount, debit1020, previous2800, budget1, centreBudget, filterMin, stored;
    } cases[] = {
        {"two to three decimals", 2, 3, 12340, 12990, 0, -19990, 10000, 20000, 50000, 7000},
        {"two to none truncates", 2, 0, 12, 12, 0, -19, 10, 20, 50, 7},
        {"same count", 2, 2, 1234, 1299, 0, -1999, 1000, 2000, 5000, 700},
    };
    for (const auto& c : cases) {
        // Each case rebuilds the books and the cost centres, so the scaling of one case does not
        // build on the one before.
        TearDown();
        doc.KillDocContent();
        doc.Listes().centres.DeleteAll();
        SetUp();
        // The format has to hold the old count before the call. Afterwards it holds the new one.
        doc.Formats().montant.decimals = static_cast<short>(c.from);
        ASSERT_EQ(ChangeNbDecimalesMontants(doc, c.from, c.to, kReponseOui), 0) << c.name;
        EXPECT_EQ(doc.Formats().montant.decimals, c.to) << c.name;
        EXPECT_EQ(sale->amount, c.saleAmount) << c.name;
        EXPECT_EQ(loss->amount, c.lossAmount) << c.name;
        // The account totals follow their entries: 1000 is debited with the sale and 1020 is
        // credited with the loss.
        EXPECT_EQ(Account("1000").debit, c.saleAmount) << c.name;
        EXPECT_EQ(Account("1020").credit, c.lossAmount) << c.name;
        EXPECT_EQ(Account("2800").previous[0], c.previous2800) << c.name;
        EXPECT_EQ(Account("1000").budgets[1], c.budget1) << c.name;
        EXPECT_EQ(sale->storedNotDigested[0], c.stored) << c.name;
        EXPECT_EQ(static_cast<CCentreCharge*>(doc.Listes().centres.GetAt(0))->budgets[0], c.centreBudget) << c.name;
        EXPECT_EQ(doc.GetFiltreSlot(1).m_MontantMin, c.filterMin) << c.name;
        // What keeps its value whatever the decimals.
        EXPECT_EQ(preentered->amount, 5555) << c.name;
        EXPECT_EQ(sale->quantity, 1500) << c.name;
        EXPECT_EQ(Account("1000").budgets[0], 777) << c.name;
        EXPECT_EQ(Account("2800").previous[1], 333) << c.name;
        EXPECT_EQ(doc.GetFiltreSlot(2).m_MontantMax, CFiltreEcritures::kMontantAbsent) << c.name;
    }
}

TEST_F(DocSvcDecimales, AnswerNoChangesNoStoredValue)
{
    const std::vector<Montant> before = Snapshot(doc);
    // Any answer other than kReponseOui still returns 0 and sets the new count, but no stored
    // value is scaled.
    EXPECT_EQ(ChangeNbDecimalesMontants(doc, 2, 4, 7), 0);
    EXPECT_EQ(doc.Formats().montant.decimals, 4);
    EXPECT_EQ(Snapshot(doc), before);
}

TEST_F(DocSvcDecimales, OverflowingRescaleIsRefusedAndChangesNothing)
{
    // A change from 2 to 4 decimals multiplies by 100, so a magnitude above max/100 cannot be
    // scaled. Each of the three fields is tried on its own.
    const Montant limit = std::numeric_limits<Montant>::max() / 100;
    for (Montant* big : {&Account("1100").budgets[2], &Account("1020").storedAmount, &Account("2800").previous[0]}) {
        const Montant old = *big;
        *big = -(limit + 1);
        // The snapshot is taken after the oversized value is set. Finding it equal after the
        // refusal shows that nothing was written, including values read before the oversized one.
        const std::vector<Montant> before = Snapshot(doc);
        EXPECT_EQ(ChangeNbDecimalesMontants(doc, 2, 4, kReponseOui), IDS_DECIMALS_OVERFLOW);
        EXPECT_EQ(doc.Formats().montant.decimals, 2);
        EXPECT_EQ(Snapshot(doc), before);
        // Just below the limit the rescale goes through.
        *big = -limit;
        // At exactly -limit the product by 100 still fits, so the scale succeeds and the field
        // holds -limit × 100.
        EXPECT_EQ(AjusteMontants(doc, 100, true, false), 0);
        EXPECT_EQ(*big, -limit * 100);
        // This call must also return 0 before the field gets its old value back for the next try.
        EXPECT_EQ(AjusteMontants(doc, 100, false, false), 0);
        *big = old;
    }
}

TEST_F(DocSvcDecimales, QuantitiesRescaleOnlyQuantities)
{
    // Quantities from 3 to 2 decimals divide by 10 (1500 gives 150). The no-value marker and the
    // preentered entry's quantity stay as they are, and no amount or budget moves.
    loss->quantity = kQuantiteAucune;
    preentered->quantity = 42;
    const Montant amountBefore = sale->amount;
    ASSERT_EQ(ChangeNbDecimalesQuantites(doc, 3, 2, kReponseOui), 0);
    EXPECT_EQ(doc.Formats().quantite.decimals, 2);
    EXPECT_EQ(sale->quantity, 150);
    EXPECT_EQ(loss->quantity, kQuantiteAucune);
    EXPECT_EQ(preentered->quantity, 42);
    EXPECT_EQ(sale->amount, amountBefore);
    EXPECT_EQ(Account("1000").budgets[1], 1000);
}

}  // namespace
