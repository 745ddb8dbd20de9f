/*
 * Tests the repairs run on entries after a file is loaded: each test posts entries into the
 * fixture's books, calls one fileformat repair on the whole document, and checks the fields that
 * repair changes or leaves alone. Two tests drive a table of cases through one loop, with
 * SCOPED_TRACE naming the failing case. The entries of earlier cases stay in the document, so
 * every later call of the repair also goes over them again. The fixture's three accounts and date
 * d are shared by all tests.
 */
#include "vizadu/fileformat/entry_repairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vizadu/engine/centre_charge.h"
#include "docfile_test_util.h"

using docfiletest::Day;

namespace {

class EntryRepairs : public docfiletest::DocBooks {
public:
    void SetUp() override
    {
        DocBooks::SetUp();
        Add("1000", kCatActif);
        // 1100 is the only account with a currency (5), which the currency test depends on.
        Add("1100", kCatActif)->currency = 5;
        Add("3000", kCatProduit);
    }
    // A date used wherever the day does not matter to the repair.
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
    // In these cases, a VAT closing entry with quantity 0 gets kQuantiteAucune. Invoicing and
    // banking entries lose their opening, closing and reopening flags. A reopening entry with a
    // VAT code keeps its flag only when dated 31.12.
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
    // The rate is 8.1 only for a line with a code, so a cleared rate is visible after the repair.
    auto linked = [&](std::int32_t link, std::uint16_t code, std::int32_t multiple = 0) {
        Ecriture* e = Post(d, "1000", "3000");
        e->vatLink = link;
        e->vatCode = code;
        e->vatRate = code ? 8.1f : 0.0f;
        e->multiple = multiple;
        return e;
    };
    // Link 4 mixes codes 1 and 2, so the whole run loses code, rate and link.
    Ecriture* mixedA = linked(4, 1);
    Ecriture* mixedB = linked(4, 2);
    // A one-line run loses only its link; its code stays.
    Ecriture* single = linked(5, 1);  // right after another run, alone
    Ecriture* m1 = linked(6, 1, 11);
    Ecriture* m2 = linked(6, 1, 12);
    m1->flags |= kEcrMultiple;
    m2->flags |= kEcrMultiple;
    // Both lines now carry multiple 11, so the run is one multiple entry, and the repair must make
    // m2 its last line.
    m2->multiple = 11;  // the run is exactly one multiple entry
    Ecriture* pre = linked(8, 1);
    pre->journal = kJournalPresaisie;  // pre-entered entries are not journal entries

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
    // Numbers go by consecutive runs in entry order: 7,7 becomes 2, the first 9 becomes 3, and the
    // 9 after the unlinked entry starts a new run numbered 4. The last entry keeps its own 4
    // untouched because it has no code.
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

    // The posting dated 2025 is the one counted. The pre-entered entries take the same day and
    // month in 2026.
    EXPECT_EQ(fileformat::ClampPresaisiesDates(doc), 1);
    EXPECT_EQ(before->date, Day(2026, 3, 15));
    EXPECT_EQ(after->date, Day(2026, 2, 28));  // 29.2 lands on 28.2 in a year without it
    EXPECT_EQ(posted->date, Day(2025, 3, 15));

    // With dateMin at 0 there is no lower bound: nothing moves and the 2025 posting is no longer
    // counted.
    doc.Options().dateMin = 0;
    before->date = Day(2020, 1, 1);
    EXPECT_EQ(fileformat::ClampPresaisiesDates(doc), 0);
    EXPECT_EQ(before->date, Day(2020, 1, 1));
}

TEST_F(EntryRepairs, CurrenciesFollowTheAccounts)
{
    Ecriture* onCurrency = Post(d, "3000", "1100");
    Ecriture* plain = Post(d, "1000", "3000");
    plain->currency = 9;
    Ecriture* line = Post(d, "1000", "3000");
    Ecriture* counterpart = Post(d, "1100", "3000");
    for (Ecriture* m : {line, counterpart}) {
        m->flags |= kEcrMultiple;
        m->multiple = 3;
    }
    // Both sides name accounts that do not exist, so the line can get a currency only through its
    // counterpart in multiple entry 3.
    line->SetCompteDebit("9999");  // no account on either side any more: left as it is
    line->SetCompteCredit("9998");
    counterpart->SetContrepartie(true);

    const std::string noCurrency = "1000";
    const std::string unknown = "4444";
    // For an account without currency or an unknown account the call changes nothing and answers
    // 0. The stray 9 on plain stays until the call for 1100, which clears it because neither of
    // plain's accounts has a currency.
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
    // The amounts 1 to 5 mark the posting order. The opening entries of 1.1 move ahead of that
    // day's other entries and keep their order among themselves; the one of 2.1 stays after all of
    // them.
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
    // Set 12 is held by two entries and two accounts. The first holder of each kind keeps it, the
    // others are cleared.
    Ecriture* first = Post(d, "1000", "3000");
    Ecriture* second = Post(d, "1000", "3000");
    first->attachmentSet = 12;
    second->attachmentSet = 12;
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
    // Creates a cost centre of the given kind with lines targeting 40, 41 and so on, inserts it
    // into the document's list and answers its id. The name takes the current count so each name
    // differs.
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
    // A distributing centre without lines is cleared. With exactly one line, it is replaced by
    // that line's target only for an invoicing entry. Centres with two lines and analysis centres
    // stay.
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
        // The predicate tells which attachment sets exist. Set 7 is reported missing, so every
        // case's entry loses it.
        fileformat::RepairEcrituresRefs(doc, [](std::uint32_t set) { return set != 7; });
        EXPECT_EQ(e->costCentre, c.after);
        EXPECT_EQ(e->attachmentSet, 0u);
    }
}

}  // namespace
