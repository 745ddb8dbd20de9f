#include "vizadu/document/vat/vat_posting.h"

#include <gtest/gtest.h>

#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/core/ptrlist.h"

namespace {

using enginetest::MakeAccount;

TEST(VatAmounts, NetGrossAndRoundings)
{
    struct Case {
        const char* name;
        Montant amount;
        float rate;
        bool included;
        bool fiveCents;
        Montant net, vat, gross;
    };
    const Case cases[] = {
        {"excluded_8_percent", 10000, 8.0f, false, true, 10000, 800, 10800},
        {"included_8_percent", 10800, 8.0f, true, true, 10000, 800, 10800},
        {"cent_half_away", 1250, 7.7f, false, false, 1250, 96, 1346},        // 0.9625 -> 0.96
        {"five_cents_up", 1250, 7.7f, false, true, 1250, 95, 1345},          // 0.96 -> 0.95
        {"negative_mirrors", -10000, 8.0f, false, true, -10000, -800, -10800},
        {"zero_rate", 5000, 0.0f, false, true, 5000, 0, 5000},
    };
    for (const Case& c : cases) {
        const MontantsTVA m = CalcMontantTVA(c.amount, c.rate, c.included, 100.0, ArrondiTVA{c.fiveCents});
        EXPECT_EQ(m.net, c.net) << c.name;
        EXPECT_EQ(m.tva, c.vat) << c.name;
        EXPECT_EQ(m.brut, c.gross) << c.name;
    }
}

TEST(VatAmounts, FiveCentRoundingAndPendingVat)
{
    for (auto [in, out] : {std::pair<Montant, Montant>{797, 795}, {798, 800}, {792, 790}, {-798, -800}, {802, 800}})
        EXPECT_EQ(MontantArrondiTVA005(in), out) << in;
    Montant typed = 777;
    bool waiting = true;
    const MontantsTVA m = CalcMontantTVA(10000, 8.0f, false, 100.0, ArrondiTVA{false, &typed, &waiting});
    EXPECT_EQ(m.tva, 777);
    EXPECT_EQ(m.brut, 10777);
    EXPECT_FALSE(waiting) << "a typed VAT amount replaces one computation only";
    EXPECT_EQ(CalcNetFromTVA(800, 8.0f), 10000);
    EXPECT_EQ(CalcNetFromTVA(800, 0.0f), 0);
}

class VatPosting : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        for (const Compte& a : {MakeAccount("1000", "Caisse", kCatActif), MakeAccount("1170", "TVA due", kCatActif),
                                MakeAccount("4000", "Achats", kCatCharge)})
            Add(a);
        doc.Options().options |= OptionsFichier::kTVACodes;
        auto* code = new CTVACode;
        code->SetName("V80");
        code->taux = 8.0f;
        code->compte = "1170";
        ASSERT_EQ(code->InsertInListWithId(1, doc.Listes().codesTVA), CIDObject::kInserted);
        doc.EntryRoad().Saisie().tva.codeTVA = 1;
        doc.EntryRoad().Saisie().coteTVA = 0;
        ASSERT_EQ(vedrin_liste_nouvelle(doc.GetVizadu(), &doc.Selection()), 0);
        doc.SetPresentationKind(0);
    }
    Ecriture Typed(const char* debit, const char* credit, Montant amount)
    {
        Ecriture e = enginetest::MakeEntry(1000, debit, credit, amount);
        e.SetLibelle("Fournitures");
        return e;
    }
};

TEST_F(VatPosting, ExpenseOnTheDebitBooksNetVatAndGrossAsOneRun)
{
    std::vector<Ecriture> lines;
    ASSERT_EQ(PrepareLignesTVA(doc, Typed("4000", "1000", 10000), doc.EntryRoad().Saisie(), lines), 0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_STREQ(lines[0].debitAccount, "4000");
    EXPECT_EQ(static_cast<unsigned char>(lines[0].creditAccount[0]), kCompteMultiple);
    EXPECT_EQ(lines[0].amount, 10000);
    EXPECT_STREQ(lines[1].debitAccount, "1170");
    EXPECT_EQ(lines[1].amount, 800);
    EXPECT_STREQ(lines[1].text, "TVA 8.0 % Fournitures");
    EXPECT_STREQ(lines[2].creditAccount, "1000");
    EXPECT_EQ(static_cast<unsigned char>(lines[2].debitAccount[0]), kCompteMultiple);
    EXPECT_EQ(lines[2].amount, 10800);
    EXPECT_NE(lines[2].flags & kEcrDerniereLigne, 0u);
    for (const Ecriture& e : lines) {
        EXPECT_EQ(e.multiple, lines[0].multiple);
        EXPECT_EQ(e.vatLink, lines[0].vatLink);
        EXPECT_EQ(e.vatCode, 1);
        EXPECT_NE(e.flags & kEcrPermute, 0u) << "the VAT is on the debit side";
    }
}

TEST_F(VatPosting, StoredThroughTheRoadTheRunIsInTheBooks)
{
    InstallePosteTVA(doc);
    int index = -1;
    ASSERT_EQ(doc.EntryRoad().StockeNouvelleEcriture(&index, Typed("4000", "1000", 10000)), 0);
    std::vector<Ecriture> stored;
    PtrListWalk<Ecriture>(doc.Selection(), 0, [&](Ecriture* e, int) {
        stored.push_back(*e);
        return true;
    });
    ASSERT_EQ(stored.size(), 3u);
    Montant vat = 0;
    for (const Ecriture& e : stored)
        if (std::string(e.debitAccount) == "1170") vat = e.amount;
    EXPECT_EQ(vat, 800);
}

TEST_F(VatPosting, OneLineWithoutCodeOnAVatAccountOrWithoutTheOption)
{
    std::vector<Ecriture> lines;
    ASSERT_EQ(PrepareLignesTVA(doc, Typed("1170", "1000", 800), doc.EntryRoad().Saisie(), lines), 0);
    EXPECT_EQ(lines.size(), 1u) << "an entry on the VAT account is the VAT itself";
    doc.EntryRoad().Saisie().tva.codeTVA = 0;
    ASSERT_EQ(PrepareLignesTVA(doc, Typed("4000", "1000", 10000), doc.EntryRoad().Saisie(), lines), 0);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].vatCode, 0);
    doc.EntryRoad().Saisie().tva.codeTVA = 1;
    doc.Options().options &= ~OptionsFichier::kTVACodes;
    ASSERT_EQ(PrepareLignesTVA(doc, Typed("4000", "1000", 10000), doc.EntryRoad().Saisie(), lines), 0);
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
