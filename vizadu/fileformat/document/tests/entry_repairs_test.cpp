/*
 * Tests of the repairs run on entries after a document is read. Each test builds entries with Post
 * straight into the master list, calls one repair on the whole document, and checks flags, links,
 * dates, currencies, order, attachment sets or cost centres. EntryRepairs supplies accounts 1000
 * and 3000 without currency and 1100 on currency 5. CurrencyRepairs also enters currency 5 in the
 * document's list, so conversions find a rate.
 */
#include "vizadu/fileformat/document/entry_repairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/engine/records/monnaie.h"

using docfiletest::Day;

namespace {

// A fixture with two asset accounts, 1100 bound to currency 5, and a revenue account 3000. Its d
// is a day inside the 2026 year that the base fixture sets.
class EntryRepairs : public docfiletest::DocBooks {
public:
    void SetUp() override
    {
        DocBooks::SetUp();
        Add("1000", kCatActif);
        Add("1100", kCatActif)->currency = 5;
        Add("3000", kCatProduit);
    }
    std::int32_t d = Day(2026, 3, 1);
};

TEST_F(EntryRepairs, FlagsOfImportedAndClosingEntries)
{
    struct Case {
        const char* name;
        std::uint32_t flags;
        std::uint16_t vatCode;
        std::int32_t date;
        Montant quantity;
        std::uint32_t flagsAfter;
        Montant quantityAfter;
    };
    const std::int32_t inside = Day(2026, 6, 30);
    const std::int32_t last = Day(2026, 12, 31);
    // Reading the table: a VAT closing without a quantity is given none, and a closing keeps the
    // quantity it has. Invoicing and banking entries lose their opening, closing and reopening
    // flags. A reopening with a VAT code loses its flag unless it falls on the year's last day.
    const Case cases[] = {
        {"vat_closing_without_quantity", kEcrClotureTVA, 0, inside, 0, kEcrClotureTVA, kQuantiteAucune},
        {"closing_with_quantity_kept", kEcrBouclement, 0, inside, 5, kEcrBouclement, 5},
        {"invoicing_entry_loses_opening", kEcrFacturation | kEcrOuverture, 0, inside, kQuantiteAucune, kEcrFacturation,
         kQuantiteAucune},
        {"banking_entry_loses_closing", kEcrBanque | kEcrBouclement | kEcrReouverture, 0, inside, 0, kEcrBanque,
         kQuantiteAucune},
        {"reopening_with_vat_inside_year", kEcrReouverture, 3, inside, kQuantiteAucune, 0, kQuantiteAucune},
        {"reopening_with_vat_on_last_day", kEcrReouverture, 3, last, kQuantiteAucune, kEcrReouverture, kQuantiteAucune},
        {"reopening_without_vat", kEcrReouverture, 0, inside, kQuantiteAucune, kEcrReouverture, kQuantiteAucune},
    };
    // Entries of earlier cases stay in the master list and go through the repair again, but only
    // the newest one is checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ecriture* e = Post(c.date, "1000", "3000", 100, c.flags);
        e->vatCode = c.vatCode;
        e->quantity = c.quantity;
        fileformat::RepairEcrituresFlags(doc);
        EXPECT_EQ(e->flags, c.flagsAfter);
        EXPECT_EQ(e->quantity, c.quantityAfter);
    }
}

TEST_F(EntryRepairs, LinkRuns)
{
    // Posts one line of a VAT link run. A VAT code gives it a rate of 8.1 and no code gives zero;
    // multiple sets its multiple-entry number.
    auto linked = [&](std::int32_t link, std::uint16_t code, std::int32_t multiple = 0) {
        Ecriture* e = Post(d, "1000", "3000");
        e->vatLink = link;
        e->vatCode = code;
        e->vatRate = code ? 8.1f : 0.0f;
        e->multiple = multiple;
        return e;
    };
    // Link 4 joins two lines with different VAT codes.
    Ecriture* mixedA = linked(4, 1);
    Ecriture* mixedB = linked(4, 2);
    Ecriture* single = linked(5, 1);  // right after another run, alone
    Ecriture* m1 = linked(6, 1, 11);
    Ecriture* m2 = linked(6, 1, 12);
    m1->flags |= kEcrMultiple;
    m2->flags |= kEcrMultiple;
    m2->multiple = 11;  // the run is exactly one multiple entry
    Ecriture* pre = linked(8, 1);
    pre->journal = kJournalPresaisie;  // pre-entered entries are not journal entries

    // Expected: the mixed run is undone entirely, and the lone line loses its link but keeps its
    // VAT code. The multiple entry ends with m2 pointing to 11 as its last line, and the
    // pre-entered entry keeps link 8.
    fileformat::RepairLiens(doc);
    for (const Ecriture* e : {mixedA, mixedB}) {
        EXPECT_EQ(e->vatCode, 0);
        EXPECT_EQ(e->vatRate, 0.0f);
        EXPECT_EQ(e->vatLink, 0);
    }
    EXPECT_EQ(single->vatLink, 0);
    EXPECT_EQ(single->vatCode, 1);
    EXPECT_EQ(m2->multiple, 11);
    EXPECT_TRUE(m2->IsDerniereLigne());
    EXPECT_FALSE(m1->IsDerniereLigne());
    EXPECT_EQ(pre->vatLink, 8);
}

TEST_F(EntryRepairs, LinkNumbersAreRenumberedFromTwo)
{
    std::vector<Ecriture*> e;
    // Runs of equal links are numbered from 2 in order. The 7,7 run becomes 2 and the first 9
    // becomes 3. The 0 breaks the 9s apart, so the second 9 becomes 4, and the last line, having
    // no VAT code, keeps its own 4.
    for (std::int32_t link : {7, 7, 9, 0, 9, 4}) {
        e.push_back(Post(d, "1000", "3000"));
        e.back()->vatLink = link;
        e.back()->vatCode = 1;
    }
    e[5]->vatCode = 0;  // a link without VAT code is not numbered
    fileformat::RenumberLiens(doc);
    std::vector<std::int32_t> links;
    for (const Ecriture* x : e) links.push_back(x->vatLink);
    EXPECT_EQ(links, (std::vector<std::int32_t>{2, 2, 3, 0, 4, 4}));
}

// Pre-entered entries move into the year; posted ones stay where they are and are counted.
TEST_F(EntryRepairs, PreEnteredDatesMoveIntoTheYear)
{
    Ecriture* before = Post(Day(2025, 3, 15), "1000", "3000", 100, 0, kJournalPresaisie);
    Ecriture* after = Post(Day(2028, 2, 29), "1000", "3000", 100, 0, kJournalPresaisie);
    Ecriture* posted = Post(Day(2025, 3, 15), "1000", "3000");
    Post(Day(2026, 5, 1), "1000", "3000");

    // The return counts the one posted entry outside the year. The pre-entered entries keep their
    // day and month but move to 2026.
    EXPECT_EQ(fileformat::ClampPresaisiesDates(doc), 1);
    EXPECT_EQ(before->date, Day(2026, 3, 15));
    EXPECT_EQ(after->date, Day(2026, 2, 28));  // 29.2 lands on 28.2 in a year without it
    EXPECT_EQ(posted->date, Day(2025, 3, 15));

    // With no start of year set, nothing is moved or counted.
    doc.Options().dateMin = 0;
    before->date = Day(2020, 1, 1);
    EXPECT_EQ(fileformat::ClampPresaisiesDates(doc), 0);
    EXPECT_EQ(before->date, Day(2020, 1, 1));
}

TEST_F(EntryRepairs, CurrenciesFollowTheAccounts)
{
    // onCurrency credits 1100, and plain touches no currency account but carries a stray currency
    // 9. line and counterpart form multiple entry 3.
    Ecriture* onCurrency = Post(d, "3000", "1100");
    Ecriture* plain = Post(d, "1000", "3000");
    plain->currency = 9;
    Ecriture* line = Post(d, "1000", "3000");
    Ecriture* counterpart = Post(d, "1100", "3000");
    for (Ecriture* m : {line, counterpart}) {
        m->flags |= kEcrMultiple;
        m->multiple = 3;
    }
    line->SetCompteDebit("9999");  // no account on either side any more: left as it is
    line->SetCompteCredit("9998");
    counterpart->SetContrepartie(true);

    const std::string noCurrency = "1000";
    const std::string unknown = "4444";
    // An account without currency and an unknown account both return 0 and leave plain as it was.
    // Only the call for 1100 clears plain's stray currency and sets currency 5 on the entries tied
    // to 1100.
    EXPECT_EQ(fileformat::ApplyMonthlyRates(doc, &noCurrency), 0);
    EXPECT_EQ(fileformat::ApplyMonthlyRates(doc, &unknown), 0);
    EXPECT_EQ(plain->currency, 9);
    const std::string withCurrency = "1100";
    EXPECT_EQ(fileformat::ApplyMonthlyRates(doc, &withCurrency), 1);
    EXPECT_EQ(onCurrency->currency, 5);
    EXPECT_EQ(plain->currency, 0);
    EXPECT_EQ(counterpart->currency, 5);
    EXPECT_EQ(line->currency, 5);  // taken from the counterpart line
}

TEST_F(EntryRepairs, OpeningEntriesLeadTheirDay)
{
    // The amounts 1 to 5 mark the order. On 1 January the opening entries 2 and 4 move ahead of 1
    // and 3 and keep their own order; 5 is alone on its day.
    Post(Day(2026, 1, 1), "1000", "3000", 1);
    Post(Day(2026, 1, 1), "1000", "3000", 2, kEcrOuverture);
    Post(Day(2026, 1, 1), "1000", "3000", 3);
    Post(Day(2026, 1, 1), "1000", "3000", 4, kEcrOuverture);
    Post(Day(2026, 1, 2), "1000", "3000", 5, kEcrOuverture);
    fileformat::OrderOuvertureEcritures(doc);
    std::vector<Montant> order;
    for (const Ecriture* e : Entries()) order.push_back(e->amount);
    EXPECT_EQ(order, (std::vector<Montant>{2, 4, 1, 3, 5}));
}

TEST_F(EntryRepairs, SharedAttachmentSetsStayWithTheFirstHolder)
{
    Ecriture* first = Post(d, "1000", "3000");
    Ecriture* second = Post(d, "1000", "3000");
    first->attachmentSet = 12;
    second->attachmentSet = 12;
    // Account 1000 holds set 12 as the entries do and keeps it. 1100 is the second account holding
    // 12 and loses it.
    CompteMapGet(Core(), "1000")->attachmentSet = 12;
    CompteMapGet(Core(), "1100")->attachmentSet = 12;
    fileformat::RepairDuplicateAttachments(doc);
    EXPECT_EQ(first->attachmentSet, 12u);
    EXPECT_EQ(second->attachmentSet, 0u);
    EXPECT_EQ(CompteMapGet(Core(), "1000")->attachmentSet, 12u);  // entries and accounts do not compete
    EXPECT_EQ(CompteMapGet(Core(), "1100")->attachmentSet, 0u);
}

TEST_F(EntryRepairs, ReferencesToMissingSetsAndDistributingCentres)
{
    // Creates a cost centre of the given kind whose lines distribute to targets 40, 41 and so on,
    // inserts it, and returns its id.
    auto centre = [&](std::uint16_t kind, int lines) {
        auto* c = new CCentreCharge();
        c->SetName("C" + std::to_string(doc.Listes().centres.GetCount()));
        c->kind = kind;
        for (int i = 0; i < lines; ++i) {
            auto line = std::make_unique<CentreRepartition>();
            line->target = static_cast<std::uint16_t>(40 + i);
            c->AddRepartition(std::move(line));
        }
        EXPECT_EQ(c->DoInsertInList(doc.Listes().centres, false), CIDObject::kInserted);
        return c->GetId();
    };
    const std::uint16_t empty = centre(CCentreCharge::kRepartition, 0);
    const std::uint16_t one = centre(CCentreCharge::kRepartition, 1);
    const std::uint16_t two = centre(CCentreCharge::kRepartition, 2);
    const std::uint16_t analysis = centre(CCentreCharge::kAnalyse, 0);
    struct Case {
        const char* name;
        std::uint16_t centre;
        std::uint32_t flags;
        std::uint16_t after;
    };
    // A distributing centre without lines is cleared. A single-line one is replaced by its target
    // only on an invoicing entry. Two-line and analysis centres stay.
    const Case cases[] = {
        {"distributing_without_lines", empty, 0, 0},
        {"one_line_invoicing_takes_target", one, kEcrFacturation, 40},
        {"one_line_plain_entry_kept", one, 0, one},
        {"two_lines_kept", two, kEcrSalaires, two},
        {"analysis_centre_kept", analysis, kEcrFacturation, analysis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ecriture* e = Post(d, "1000", "3000", 100, c.flags);
        e->costCentre = c.centre;
        e->attachmentSet = 7;
        // The predicate reports set 7 as missing, so every case expects the entry's attachment set
        // to be cleared.
        fileformat::RepairEcrituresRefs(doc, [](std::uint32_t set) { return set != 7; });
        EXPECT_EQ(e->costCentre, c.after);
        EXPECT_EQ(e->attachmentSet, 0u);
    }
}

}  // namespace

namespace {

// Entries on the currency account 1100 (currency 5: 1 unit at a rate of 1.5).
class CurrencyRepairs : public EntryRepairs {
public:
    void SetUp() override
    {
        EntryRepairs::SetUp();
        // Entered under id 5, the currency the base fixture gave account 1100.
        auto* m = new CMonnaie;
        m->unite = 1;
        m->cours = 1500000;
        m->SetName("EUR");
        ASSERT_EQ(m->InsertInListWithId(5, doc.Listes().monnaies), CIDObject::kInserted);
    }
    // Posts a line of VAT run link against 3000, with the given currency amount and rate.
    Ecriture* Line(const char* debit, Montant amount, std::int32_t link, Montant currencyAmount = 0,
                   Montant rate = 0)
    {
        Ecriture* e = Post(d, debit, "3000", amount);
        e->vatLink = link;
        e->currencyAmount = currencyAmount;
        e->rate = rate;
        return e;
    }
};

TEST_F(CurrencyRepairs, VatSplitsOnCurrencyAccountsGetTheirCurrencyAmounts)
{
    // a and b of a three-line split take the last line's rate; b the rest of its currency amount.
    Ecriture* a3 = Line("1000", 10000, 4);
    Ecriture* b3 = Line("1000", 800, 4);
    // The last line is on 1100: 10800 in base is 7200 in currency at 1.5. a3's 10000 / 1.5 =
    // 6666.67 rounds to 6667, and b3 takes 7200 − 6667 = 533.
    Line("1100", 10800, 4, 7200, 1500000);
    // Four lines: a and b converted, c the rest.
    Ecriture* a4 = Line("1000", 10000, 6);
    Ecriture* b4 = Line("1000", 5000, 6);
    Ecriture* c4 = Line("1000", 0, 6);
    // a4 gets 10000 / 1.5 = 6667 and b4 gets 5000 / 1.5 = 3333. c4 takes 12000 − 6667 − 3333 =
    // 2000 and the last line's rate.
    Line("1100", 15000, 6, 12000, 1500000);
    // Left alone: a split whose last account has no currency, one whose line before the last already
    // has a currency amount, and a run of two.
    Ecriture* plain = Line("1000", 10000, 8);
    Line("1000", 800, 8);
    Line("3000", 10800, 8, 7200, 1500000);
    Ecriture* given = Line("1000", 10000, 9);
    Line("1000", 800, 9, 55);
    Line("1100", 10800, 9, 7200, 1500000);
    Ecriture* pair = Line("1000", 10000, 10);
    Line("1100", 10000, 10, 6000, 1500000);

    fileformat::RepairMontantsMonnaie(doc);

    EXPECT_EQ(a3->currencyAmount, 6667);
    EXPECT_EQ(b3->currencyAmount, 7200 - 6667);
    EXPECT_EQ(a3->rate, 1500000);
    EXPECT_EQ(b3->rate, 1500000);
    EXPECT_EQ(a4->currencyAmount, 6667);
    EXPECT_EQ(b4->currencyAmount, 3333);
    EXPECT_EQ(c4->currencyAmount, 12000 - 6667 - 3333);
    EXPECT_EQ(c4->rate, 1500000);
    EXPECT_EQ(plain->currencyAmount, 0);
    EXPECT_EQ(given->currencyAmount, 0);
    EXPECT_EQ(pair->currencyAmount, 0);
}

TEST_F(CurrencyRepairs, LinesOfAMultipleEntryFollowTheirCounterpart)
{
    auto line = [&](const char* debit, Montant amount, std::uint32_t flags, std::uint16_t currency, Montant currencyAmount) {
        Ecriture* e = Post(d, debit, "3000", amount, kEcrMultiple | flags);
        e->multiple = 3;
        e->currency = currency;
        e->currencyAmount = currencyAmount;
        return e;
    };
    // The counterpart holds 7333 at 1.5. noCurrency's 5000 becomes 5000 / 1.5 = 3333 with the
    // counterpart's rate, and noAmount's 3000 becomes 2000. complete already has a currency and an
    // amount, so it keeps 100 and rate 0.
    Ecriture* noCurrency = line("1000", 5000, 0, 0, 0);
    Ecriture* noAmount = line("1000", 3000, 0, 5, 0);
    Ecriture* complete = line("1000", 3000, 0, 5, 100);
    Ecriture* counterpart = line("1100", 11000, kEcrContrepartie, 5, 7333);
    counterpart->rate = 1500000;

    fileformat::RepairMontantsMonnaie(doc);

    EXPECT_EQ(noCurrency->currencyAmount, 3333);
    EXPECT_EQ(noCurrency->rate, 1500000);
    EXPECT_EQ(noAmount->currencyAmount, 2000);
    EXPECT_EQ(complete->currencyAmount, 100);
    EXPECT_EQ(complete->rate, 0);
    EXPECT_EQ(counterpart->currencyAmount, 7333);
}

TEST_F(CurrencyRepairs, RatesFromTheMonthlyTableAtSourceThreeAreRecomputed)
{
    struct Case {
        const char* name;
        std::uint16_t currency;
        std::uint8_t mode;
        std::uint8_t source;
        std::uint8_t modeAfter;
        Montant rateAfter;
    };
    // Only the first case changes. Mode 1 at source 3 on a defined currency becomes mode 2, and
    // both lines of the run get rate 12000 / 10000 = 1.2, written 1200000 on the scale where
    // 1500000 is 1.5. Another source, mode 2 already, undefined currency 9 or currency 0 all keep
    // 999.
    const Case cases[] = {
        {"monthly_at_source_3", 5, 1, 3, 2, 1200000},
        {"other_source", 5, 1, 2, 1, 999},
        {"own_rate_already", 5, 2, 3, 2, 999},
        {"currency_not_defined", 9, 1, 3, 1, 999},
        {"base_currency", 0, 1, 3, 1, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // e and mate share link 20, so the recomputed rate is checked on both lines of the run.
        Ecriture* e = Line("1100", 12000, 20, 10000, 999);
        Ecriture* mate = Line("1000", 500, 20, 0, 999);
        e->currency = c.currency;
        e->rateMode = c.mode;
        e->rateSource = c.source;
        fileformat::RepairEcrituresRefs(doc, nullptr);
        EXPECT_EQ(e->rateMode, c.modeAfter);
        EXPECT_EQ(e->rate, c.rateAfter);
        EXPECT_EQ(mate->rate, c.rateAfter);
        e->vatLink = mate->vatLink = 0;  // the next case's run stands apart
    }
}

TEST_F(CurrencyRepairs, UnusedAutomaticCostCentresArePurged)
{
    auto centre = [&](const char* name, bool automatic, std::uint16_t kind = CCentreCharge::kAnalyse) {
        auto* c = new CCentreCharge();
        c->SetName(name);
        c->kind = kind;
        c->manuel = automatic ? 1 : 0;
        EXPECT_EQ(c->DoInsertInList(doc.Listes().centres, false), CIDObject::kInserted);
        return c;
    };
    const std::uint16_t used = centre("USED", true)->GetId();
    centre("UNUSED", true);
    centre("MANUAL", false);
    const std::uint16_t member = centre("MEMBER", true)->GetId();
    // GROUP is a distributing centre whose one line targets MEMBER, so MEMBER is used only through
    // it.
    CCentreCharge* group = centre("GROUP", false, CCentreCharge::kRepartition);
    auto line = std::make_unique<CentreRepartition>();
    line->target = member;
    group->AddRepartition(std::move(line));
    Post(d, "1000", "3000")->costCentre = used;
    Post(d, "1000", "3000")->costCentre = group->GetId();

    auto names = [&] {
        std::string out;
        for (const CIDObject* c : doc.Listes().centres) out += c->GetName() + " ";
        return out;
    };
    // Nothing is purged while cost accounting is off. Once it is on, only UNUSED goes: it is
    // automatic and neither an entry nor a distributing line reaches it. MANUAL stays because it
    // is not automatic.
    EXPECT_EQ(fileformat::PurgeCentresInutilises(doc), 0) << "cost accounting off";
    doc.SetAnalytique(true);
    EXPECT_EQ(fileformat::PurgeCentresInutilises(doc), 1);
    EXPECT_EQ(names(), "USED MANUAL MEMBER GROUP ");
}

}  // namespace
