/*
 * Tests the lines of an account statement: summary lines and details of multiple entries, running
 * balances and a total row, lines held as copies of stored entries, cost-centre shares of a
 * distributed line, column texts and values, and counts of groups and references. The Statement
 * fixture first gathers the entries that name an account into a list (Shown). The test then builds
 * CExtraitLignes from that list, and Rows renders each line with the balances CalculeSoldesExtrait
 * computes for the same lines. Every list Shown makes is kept in the fixture and freed in
 * TearDown, so it stays usable until the test ends.
 */
#include "vizadu/document/periphery/statement_lines.h"

#include <gtest/gtest.h>

#include "vizadu/document/entry_road/tests/entry_road_fixture.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/periphery/statement_counts.h"

namespace {

class Statement : public entrytest::EntryRoadTest {
protected:
    // The shown list of a statement: every entry of the books that names the account.
    PtrList* Shown(const char* account)
    {
        // The list comes from vedrin_liste_nouvelle and is filled in the order of the books. The
        // account is matched as exact text against both sides, so an entry naming it on debit and
        // credit is added once.
        PtrList* list = nullptr;
        EXPECT_EQ(vedrin_liste_nouvelle(doc.GetVizadu(), &list), 0);
        Vizadu* core = doc.GetVizadu();
        for (int i = 0; i < core->ecritures.count; ++i) {
            auto* e = static_cast<Ecriture*>(PtrListAt(&core->ecritures, i));
            if (std::string(e->debitAccount) == account || std::string(e->creditAccount) == account)
                vedrin_liste_ajoute(core, list, e);
        }
        // Kept so TearDown frees it; the caller must not free the returned list.
        lists.push_back(list);
        return list;
    }
    void TearDown() override
    {
        // Frees every list that Shown made during the test.
        for (PtrList*& list : lists)
            FreeEcritureList(&list);
    }
    // Each line as "d|" (detail) or "-|", its accounts, amount and the texts of the given columns.
    std::vector<std::string> Rows(const CExtraitLignes& lines, const char* account, std::vector<int> columns, bool totals)
    {
        // The account must exist, since its record is dereferenced without a check; the balances
        // start from an empty opening balance ({}).
        const Compte* compte = Account(account);
        const std::vector<SoldeCourant> soldes = CalculeSoldesExtrait(lines, *compte, {});
        const ExtraitContexte context{.compte = compte, .soldes = &soldes, .totaux = totals};
        std::vector<std::string> rows;
        // With totals, one extra row is read past the last line. GetLineEcriture gives null there,
        // so that row is labelled "total" instead of showing its accounts.
        for (int r = 0; r < lines.GetExtraitLineCount() + (totals ? 1 : 0); ++r) {
            const Ecriture* e = lines.GetLineEcriture(r, false);
            // Lines whose state has detail start with "d ", others with "- ", and each account
            // goes through Side.
            std::string row = !e ? "total" : std::string(lines.GetEtat(r).detail ? "d " : "- ") + Side(e->debitAccount) +
                                                 "/" + Side(e->creditAccount);
            for (int type : columns)
                row += "|" + GetTexteColonneExtrait(doc, lines, type, r, context);
            rows.push_back(row);
        }
        return rows;
    }
    // Accounts that vedrin_compte_est_special reports are written as "...", so the expected rows
    // do not depend on their text.
    static std::string Side(const char* field) { return vedrin_compte_est_special(field) ? "..." : field; }

    // Every list made by Shown in this test, freed in TearDown.
    std::vector<PtrList*> lists;
};

TEST_F(Statement, MultipleEntryDetailsAndRunningBalances)
{
    // 5.00 on the debit of 1020, so the first running balance is 5.00.
    Store(Line("1020", "3000", 500));
    // As the rows below show, entry 7 credits 1020 by 15.00 against 4000 for 10.00 and 4200 for
    // 5.00. It gives one summary line and two detail rows.
    StoreThreeLineMultiple(7);
    // Entry 8 is a two-line multiple: 4000 debited 3.00 against 1020 credited 3.00, with one
    // detail under its summary line.
    Store(MultiLine(8, "4000", nullptr, 300));
    Store(MultiLine(8, nullptr, "1020", 300, true));
    Store(Line("1000", "1020", 200));

    CExtraitLignes lines;
    // Built with the default options, which include the details of multiple entries.
    lines.BuildExtraitLines(doc, *Shown("1020"), {});
    const std::vector<int> columns{kColDebit, kColCredit, kColSolde, kColDetail};
    // Running balance: 5.00, then 5.00 - 15.00 = -10.00, then -13.00, then -15.00. Detail rows
    // carry only the detail amount and no balance.
    EXPECT_EQ(Rows(lines, "1020", columns, true), (std::vector<std::string>{
                                                       "- 1020/3000|5.00||5.00|",
                                                       "- .../1020||15.00|-10.00|",
                                                       "d 4000/...||||10.00",
                                                       "d 4200/...||||5.00",
                                                       "- .../1020||3.00|-13.00|",
                                                       "d 4000/...||||3.00",
                                                       "- 1000/1020||2.00|-15.00|",
                                                       "total|15.00||0.00|",
                                                   }));
    // Row 1, the summary of entry 7, is marked as having details; row 6, the last line before the
    // total, is marked as the last one.
    EXPECT_TRUE(lines.GetEtat(1).aDetails);
    EXPECT_TRUE(lines.GetEtat(6).derniere);
    EXPECT_FALSE(lines.GetEtat(0).derniere);

    // Seen from an expense account, a line of a multiple entry with one counterpart shows no details;
    // the other expense line on the same side is only marked, never counted.
    CExtraitLignes expenses;
    // From 4000 the rows are entry 7's 10.00 line and entry 8's 3.00 line, with balances 10.00 and
    // 10.00 + 3.00 = 13.00.
    expenses.BuildExtraitLines(doc, *Shown("4000"), {});
    EXPECT_EQ(Rows(expenses, "4000", {kColDebit, kColSolde}, false),
              (std::vector<std::string>{"- 4000/...|10.00|10.00", "- 4000/...|3.00|13.00"}));

    CExtraitLignes noDetails;
    // Without details only the four summary lines remain: seven lines less the three detail rows.
    noDetails.BuildExtraitLines(doc, *Shown("1020"), {.detailsMultiples = false});
    EXPECT_EQ(noDetails.GetExtraitLineCount(), 4);
}

TEST_F(Statement, VatLinkedRunStandsAsOneDetail)
{
    Ecriture net = MultiLine(9, "4000", nullptr, 1000);
    Ecriture vat = MultiLine(9, "4200", nullptr, 80);
    // The net line and its VAT line share link 5 and form one linked run; the 200 line on 4200 is
    // not linked.
    net.vatLink = vat.vatLink = 5;
    Store(net);
    Store(vat);
    Store(MultiLine(9, "4200", nullptr, 200));
    // The one credit of 1000 for 12.80 (1000 + 80 + 200) is the statement's summary line.
    Store(MultiLine(9, nullptr, "1000", 1280, true));
    struct Case {
        const char* name;
        bool separate;
        std::vector<Montant> details;
    };
    // Summed, the linked run shows as 1000 + 80 = 1080, then 200; with VAT separate, each line is
    // its own detail.
    const Case cases[] = {{"run_summed", false, {1080, 200}}, {"run_separate", true, {1000, 80, 200}}};
    for (const Case& c : cases) {
        CExtraitLignes lines;
        lines.BuildExtraitLines(doc, *Shown("1000"), {.tvaSeparee = c.separate});
        std::vector<Montant> details;
        // Row 0 is the summary line, so the details start at row 1.
        for (int i = 1; i < lines.GetExtraitLineCount(); ++i)
            details.push_back(lines.GetLineEcriture(i, false)->amount);
        EXPECT_EQ(details, c.details) << c.name;
    }
    // The summed detail is a copy: the stored line keeps its own amount.
    EXPECT_EQ(static_cast<Ecriture*>(PtrListAt(&doc.GetVizadu()->ecritures, 0))->amount, 1000);
}

TEST_F(Statement, CopiesAndOriginals)
{
    Store(Line("1020", "3000", 500));
    PtrList* shown = Shown("1020");
    auto* original = static_cast<Ecriture*>(PtrListAt(shown, 0));
    // The entry is marked before the build and unmarked after. The mark seen on the line
    // afterwards can only be the one taken at build time.
    original->SetMarquee(true);
    CExtraitLignes lines;
    lines.BuildExtraitLines(doc, *shown, {});
    original->SetMarquee(false);

    Ecriture* copy = nullptr;
    // The line is a copy of the stored entry, and changing the copy's mark leaves the stored
    // entry's mark unchanged.
    ASSERT_EQ(lines.GetExtraitLineAt(0, &copy), 0);
    EXPECT_NE(copy, original);
    EXPECT_TRUE(copy->IsMarquee());
    copy->SetMarquee(false);
    copy->SetMarquee(true);
    EXPECT_FALSE(original->IsMarquee());
    // Both the copy and the stored entry map to the stored entry; GetLineEcriture with true
    // returns the stored entry directly.
    EXPECT_EQ(lines.MapExtraitToJournalEcriture(copy), original);
    EXPECT_EQ(lines.MapExtraitToJournalEcriture(original), original);
    EXPECT_EQ(lines.GetLineEcriture(0, true), original);

    Ecriture* untouched = copy;
    // Index 1 is past the only line: the call returns 1 and leaves the pointer it was given
    // unchanged.
    EXPECT_EQ(lines.GetExtraitLineAt(1, &untouched), 1);
    EXPECT_EQ(untouched, copy);
    Ecriture out{};
    // Past the end, GetExtraitLineEcriture also returns 1, GetLineEcriture returns null, and the
    // zeroed out keeps amount 0.
    EXPECT_EQ(lines.GetExtraitLineEcriture(doc, 1, out), 1);
    EXPECT_EQ(out.amount, 0);
    EXPECT_EQ(lines.GetLineEcriture(1, false), nullptr);
    EXPECT_EQ(lines.GetExtraitLineEcriture(doc, 0, out), 0);
    EXPECT_EQ(out.amount, 500);
}

TEST_F(Statement, CostCentreShareOfADistributedLine)
{
    // Each centre gets a code and a kind, and must be newly inserted into the document's list of
    // centres.
    const auto centre = [&](const char* code, std::uint16_t kind) {
        auto* c = new CCentreCharge;
        c->SetName(code);
        c->kind = kind;
        EXPECT_EQ(c->DoInsertInList(doc.Listes().centres, true), CIDObject::kInserted);
        return c;
    };
    CCentreCharge* adm = centre("ADM", CCentreCharge::kAnalyse);
    CCentreCharge* vte = centre("VTE", CCentreCharge::kAnalyse);
    CCentreCharge* oth = centre("OTH", CCentreCharge::kAnalyse);
    CCentreCharge* rep = centre("REP", CCentreCharge::kRepartition);
    // REP distributes to ADM and VTE with shares 1 and 2, that is, a third and two thirds.
    for (auto [target, share] : {std::pair{adm, 1.0f}, std::pair{vte, 2.0f}}) {
        auto line = std::make_unique<CentreRepartition>();
        line->target = target->GetId();
        line->share = share;
        rep->AddRepartition(std::move(line));
    }
    Ecriture e = Line("4000", "1020", 10000);
    e.costCentre = rep->GetId();
    // The entry carries distribution centre REP, and analytic accounting is switched on before it
    // is stored.
    doc.SetAnalytique(true);
    Store(e);
    CExtraitLignes lines;
    lines.BuildExtraitLines(doc, *Shown("4000"), {});
    struct Case {
        const char* name;
        std::uint16_t centre;
        Montant amount;
    };
    // With no centre the full 10000 is shown. ADM gets 10000 x 1 / 3 = 3333 and VTE 10000 x 2 / 3
    // = 6666, both truncated. OTH, absent from the distribution, gets the full amount.
    const Case cases[] = {{"not_a_centre_statement", 0, 10000},
                          {"first_share", adm->GetId(), 3333},
                          {"second_share", vte->GetId(), 6666},
                          {"centre_without_line", oth->GetId(), 10000}};
    for (const Case& c : cases) {
        Ecriture out{};
        ASSERT_EQ(lines.GetExtraitLineEcriture(doc, 0, out, c.centre), 0) << c.name;
        EXPECT_EQ(out.amount, c.amount) << c.name;
    }
}

TEST_F(Statement, SignedAndTextColumns)
{
    // On the statement of 1020 this entry is a credit of 2.50.
    Ecriture e = Line("1000", "1020", 250);
    e.SetGroupe("G1");
    e.SetReference("R9");
    // A rate of 1234500 is shown as 1.2345: six decimals with the trailing zeros dropped.
    e.rate = 1234500;
    Store(e);
    CExtraitLignes lines;
    lines.BuildExtraitLines(doc, *Shown("1020"), {});
    const Compte* compte = Account("1020");
    // An opening balance of 10.00 gives 10.00 - 2.50 = 7.50 after the line.
    const std::vector<SoldeCourant> soldes = CalculeSoldesExtrait(lines, *compte, {.montant = 1000});
    struct Case {
        const char* name;
        int type;
        bool reversed;
        std::string expected;
    };
    // The signed column shows the credit as negative, and the sign flips when categorieBloquee is
    // set in the context.
    const Case cases[] = {
        {"signed_credit_side", kColSigne, false, "-2.50"},
        {"signed_reversed_category", kColSigne, true, "2.50"},
        {"balance_from_opening", kColSolde, false, "7.50"},
        {"group", kColGroupe, false, "G1"},
        {"reference", kColReference, false, "R9"},
        {"rate_without_zeros", kColCours, false, "1.2345"},
        {"no_detail_amount", kColDetail, false, ""},
    };
    for (const Case& c : cases) {
        const ExtraitContexte context{.compte = compte, .soldes = &soldes, .categorieBloquee = c.reversed};
        EXPECT_EQ(GetTexteColonneExtrait(doc, lines, c.type, 0, context), c.expected) << c.name;
    }
}

TEST_F(Statement, VatColumns)
{
    Ecriture plain = Line("4000", "1000", 1000);
    // The line's VAT amount is 0.80 on a net 10.00.
    SetMontantTVALigne(plain, 80);
    Ecriture vatOnly = plain;
    // The same line, with kModeTVAMontant in its first VAT word.
    vatOnly.vatWords[0] = kModeTVAMontant;
    Ecriture linked = plain;
    // Linked into a run of VAT type 1; the purchase copy below uses type 2.
    linked.vatLink = 5;
    linked.vatType = 1;
    Ecriture linkedPurchase = linked;
    linkedPurchase.vatType = 2;
    Ecriture large = plain;
    // A VAT amount beyond 32 bits, -(2^40) - 7, must come back whole.
    SetMontantTVALigne(large, -(Montant{1} << 40) - 7);
    CExtraitLignes lines;
    lines.AddExtraitLine(&linked, 0);
    lines.AddExtraitLine(&linked, 1);
    // A VAT line with its amount shows 10.00 + 0.80 = 10.80 as VAT amount and 0.80 as value when
    // gross. A linked run shows 1080 gross; its detail shows 1000 - 80 = 920 net, or 1080 with VAT
    // separate. A purchase run shows 1000 gross, and a plain line shows 1000 gross and 0 net.
    struct Case {
        const char* name;
        const Ecriture* line;
        int index;
        int type;
        bool brut;
        bool separate;
        Montant expected;
    } cases[] = {
        {"vat_amount", &plain, 0, kColMontantTVA, false, false, 80},
        {"vat_amount_wide", &large, 0, kColMontantTVA, false, false, -(Montant{1} << 40) - 7},
        {"vat_line_with_amount", &vatOnly, 0, kColMontantTVA, false, false, 1080},
        {"value_of_vat_line", &vatOnly, 0, kColValeurTVA, true, false, 80},
        {"linked_run_gross", &linked, 0, kColValeurTVA, false, false, 1080},
        {"linked_detail_net", &linked, 1, kColValeurTVA, false, false, 920},
        {"linked_detail_separate", &linked, 1, kColValeurTVA, false, true, 1080},
        {"purchase_run_shown_gross", &linkedPurchase, 0, kColValeurTVA, true, false, 1000},
        {"plain_gross", &plain, 0, kColValeurTVA, true, false, 1000},
        {"plain_net", &plain, 0, kColValeurTVA, false, false, 0},
    };
    for (const Case& c : cases) {
        const ExtraitContexte context{.brut = c.brut, .tvaSeparee = c.separate};
        // Passed as the place for the value's decimals; the test does not check it.
        int decimals = -1;
        EXPECT_EQ(GetValeurColonne(lines, c.index, c.line, c.type, context, &decimals), c.expected) << c.name;
    }
    // With totals on, row 0 shows 10.80 as value and 0.80 as VAT amount; row 2, past both lines,
    // gives an empty text.
    const ExtraitContexte context{.compte = Account("1000"), .totaux = true};
    EXPECT_EQ(GetTexteColonneExtrait(doc, lines, kColValeurTVA, 0, context), "10.80");
    EXPECT_EQ(GetTexteColonneExtrait(doc, lines, kColMontantTVA, 0, context), "0.80");
    EXPECT_EQ(GetTexteColonneExtrait(doc, lines, kColMontantTVA, 2, context), "");
}

TEST_F(Statement, GroupAndReferenceCounts)
{
    // Each stored entry is 1.00, with the given group and reference.
    const auto store = [&](const char* debit, const char* credit, const char* group, const char* reference) {
        Ecriture e = Line(debit, credit, 100);
        e.SetGroupe(group);
        e.SetReference(reference);
        Store(e);
    };
    // Only the first two entries name 1020; the last three feed the counts of the books outside
    // the statement.
    store("1000", "1020", "G1", "R1");
    store("4000", "1020", "G1", "");
    store("4000", "1000", "G1", "R1");
    store("4200", "3000", "G2", "R1");
    store("1000", "3000", "G1", "R2");
    CExtraitLignes lines;
    lines.BuildExtraitLines(doc, *Shown("1020"), {});
    std::vector<Ecriture*> year;
    for (int i = 0; i < 2; ++i)
        year.push_back(At(i));
    year.push_back(At(0));
    lines.SetListeAnnee(year);
    // The built lines are replaced by the same two entries, added by hand.
    lines.ClearExtraitLines();
    lines.AddExtraitLine(At(0), 0);
    lines.AddExtraitLine(At(1), 0);
    doc.SetCompteExtrait("1020");

    // The lines count G1 twice and R1 once. The year list counts each item, so At(0) twice: G1 3,
    // R1 2.
    const ComptagesGroupes counts = BuildGroupeCounts(doc, lines, "G1", "R1");
    EXPECT_EQ(counts.lignesGroupes, (Comptage{{"G1", 2}}));
    EXPECT_EQ(counts.lignesReferences, (Comptage{{"R1", 1}}));
    EXPECT_EQ(counts.anneeGroupes, (Comptage{{"G1", 3}}));
    EXPECT_EQ(counts.anneeReferences, (Comptage{{"R1", 2}}));
    // The books count every group and every non-empty reference: G1 on four entries and G2 on one,
    // R1 on three and R2 on one. The entry without a reference is not counted.
    EXPECT_EQ(counts.livresGroupes, (Comptage{{"G1", 4}, {"G2", 1}}));
    EXPECT_EQ(counts.livresReferences, (Comptage{{"R1", 3}, {"R2", 1}}));
    // Accounts are counted only on entries that do not name 1020. G1 on 4000/1000 and 1000/3000
    // gives 1000 twice, 3000 and 4000 once; R1 on 4000/1000 and 4200/3000 gives one each.
    EXPECT_EQ(counts.comptesGroupe, (Comptage{{"1000", 2}, {"3000", 1}, {"4000", 1}}));
    EXPECT_EQ(counts.comptesReference, (Comptage{{"1000", 1}, {"3000", 1}, {"4000", 1}, {"4200", 1}}));

    // A build counts again, unless a batch change runs.
    CExtraitLignes built;
    built.SetTextesCherches("G1", "");
    // A batch build leaves the counts empty.
    built.BuildExtraitLines(doc, *Shown("1020"), {.enLot = true});
    EXPECT_TRUE(built.GetComptages().lignesGroupes.empty());
    built.BuildExtraitLines(doc, *Shown("1020"), {});
    // A normal build counts the searched texts again; with no reference searched, the reference
    // counts by account stay empty.
    EXPECT_EQ(built.GetComptages().lignesGroupes, (Comptage{{"G1", 2}}));
    EXPECT_EQ(built.GetComptages().comptesGroupe, counts.comptesGroupe);
    EXPECT_TRUE(built.GetComptages().comptesReference.empty());

    // An entry of the statement's list of accounts is the statement's own.
    doc.Params().compte.SetFiltreComptes("10*");
    EXPECT_TRUE(BuildGroupeCounts(doc, lines, "G1", "R1").comptesGroupe.empty());
}

}  // namespace
