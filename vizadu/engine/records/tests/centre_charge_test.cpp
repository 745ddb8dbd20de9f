/*
 * Tests for cost-centre records: merging and removal of distribution lines, posting through
 * distribution chains, the loop check used while editing, duplication, word-start text matching,
 * collection of code sets, amount scaling, and the archive form. The fixture holds a list with
 * folded name comparison and a posting context whose conversions truncate at two decimals. Codes
 * are created with new, placed in the list, and looked up by identifier through the list.
 */
#include "vizadu/engine/records/centre_charge.h"

#include "platform/base/archive.h"
#include "vizadu/engine/core/engine_errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Builds one distribution line as a unique_ptr; AddRepartition takes ownership of it.
std::unique_ptr<CentreRepartition> Line(uint16_t target, float share, const char* text = "")
{
    auto line = std::make_unique<CentreRepartition>();
    line->target = target;
    line->share = share;
    line->text = text;
    return line;
}

// A cost-centre list with the document's conversions at two decimals (truncating, as the document's
// conversion through text does).
struct CentresFixture : ::testing::Test {
    CIDObList list;
    CentrePosting posting;

    CentresFixture()
    {
        list.SetFoldedCompare(1);
        posting.centres = &list;
        posting.distribute = true;
        posting.toDouble = [](Montant m) { return static_cast<double>(m) / 100.0; };
        // The small bias, with the sign of d, is added before truncating, so a product such as
        // 28.999999999999996 (0.29 × 100) becomes 29 rather than 28.
        posting.toMontant = [](double d) { return static_cast<Montant>(std::trunc(d * 100.0 + (d < 0 ? -1e-7 : 1e-7))); };
    }

    CCentreCharge* Add(const char* code, uint16_t kind = CCentreCharge::kAnalyse)
    {
        auto* c = new CCentreCharge;
        c->SetName(code);
        c->kind = kind;
        // The name test is on, so a duplicate code name would make this expectation fail.
        EXPECT_EQ(c->DoInsertInList(list, true), CIDObject::kInserted);
        return c;
    }
};

TEST_F(CentresFixture, LinesForTheSameTargetAreMerged)
{
    CCentreCharge* d = Add("D", CCentreCharge::kRepartition);
    d->AddRepartition(Line(2, 1.0f));
    d->AddRepartition(Line(3, 3.0f));
    // This is a second line for target 2, so its share is added to the first line's share (1.0 +
    // 0.5) and no third line is created.
    d->AddRepartition(Line(2, 0.5f));
    ASSERT_EQ(d->GetRepartitionCount(), 2u);
    EXPECT_EQ(d->FindRepartition(2)->share, 1.5f);
    EXPECT_EQ(d->GetTotalParts(), 4.5);
    // Removing the merged line at index 0 takes its 1.5 share out of the total, which leaves 3.0;
    // an index past the end returns null.
    std::unique_ptr<CentreRepartition> taken = d->RemoveRepartitionAt(0);
    EXPECT_EQ(taken->target, 2);
    EXPECT_EQ(d->GetTotalParts(), 3.0);
    EXPECT_EQ(d->FindRepartition(2), nullptr);
    EXPECT_EQ(d->RemoveRepartitionAt(5), nullptr);
}

TEST_F(CentresFixture, PostingDistributesByShares)
{
    CCentreCharge* d = Add("D", CCentreCharge::kRepartition);
    CCentreCharge* a = Add("A");
    CCentreCharge* b = Add("B");
    d->AddRepartition(Line(a->GetId(), 1.0f));
    d->AddRepartition(Line(b->GetId(), 3.0f));
    // Shares 1 and 3 out of 4 split 10000 into 2500 and 7500. The distributing code also keeps the
    // full 10000 in its own totals and per-account totals.
    d->PostAmount(10000, "6000", true, false, true, posting);
    EXPECT_EQ(d->totals[0], 10000);
    EXPECT_EQ(a->totals[0], 2500);
    EXPECT_EQ(b->totals[0], 7500);
    EXPECT_EQ(b->GetAccountTotals().at("6000")[0], 7500);
    EXPECT_EQ(d->GetAccountTotals().at("6000")[0], 10000);
    EXPECT_EQ(a->GetSolde(), -2500);
    // Without the document's option the code keeps the amount.
    posting.distribute = false;
    // This post uses the opposite pair of first two flags and lands in totals[1]. Because
    // distribution is off, A receives nothing from it.
    d->PostAmount(100, "6000", false, true, true, posting);
    EXPECT_EQ(a->totals[1], 0);
    EXPECT_EQ(d->totals[1], 100);
}

// A loop kept in a file (D1 -> D2 -> D1) is bounded: the code met again takes its portion and
// distributes nothing further. A diamond is no loop and distributes fully.
TEST_F(CentresFixture, PostingStopsAtACodeMetAgainOnTheChain)
{
    CCentreCharge* d1 = Add("D1", CCentreCharge::kRepartition);
    CCentreCharge* d2 = Add("D2", CCentreCharge::kRepartition);
    CCentreCharge* a = Add("A");
    d1->AddRepartition(Line(d2->GetId(), 1.0f));
    d2->AddRepartition(Line(d1->GetId(), 1.0f));
    d2->AddRepartition(Line(a->GetId(), 1.0f));
    // D1 sends all 10000 to D2. D2 splits it into 5000 back to D1 and 5000 to A. D1 has been met
    // again on this chain, so it keeps its 5000 and sends nothing further.
    d1->PostAmount(10000, "4000", true, false, true, posting);
    EXPECT_EQ(d2->totals[0], 10000);
    EXPECT_EQ(d1->totals[0], 15000);  // its own amount and the half that came back
    EXPECT_EQ(a->totals[0], 5000);

    CCentreCharge* top = Add("TOP", CCentreCharge::kRepartition);
    CCentreCharge* left = Add("L", CCentreCharge::kRepartition);
    CCentreCharge* right = Add("R", CCentreCharge::kRepartition);
    CCentreCharge* sink = Add("S", CCentreCharge::kRepartition);
    CCentreCharge* end = Add("E");
    top->AddRepartition(Line(left->GetId(), 1.0f));
    top->AddRepartition(Line(right->GetId(), 1.0f));
    left->AddRepartition(Line(sink->GetId(), 1.0f));
    right->AddRepartition(Line(sink->GetId(), 1.0f));
    sink->AddRepartition(Line(end->GetId(), 1.0f));
    // Top splits 1000 into 500 for L and 500 for R, and both pass their 500 on to S. S is reached
    // twice but on different chains, so all 1000 reach E.
    top->PostAmount(1000, "4000", true, false, true, posting);
    EXPECT_EQ(end->totals[0], 1000);
}

TEST_F(CentresFixture, EditingRefusesALineThatLoops)
{
    CCentreCharge* d1 = Add("D1", CCentreCharge::kRepartition);
    CCentreCharge* d2 = Add("D2", CCentreCharge::kRepartition);
    CCentreCharge* d3 = Add("D3", CCentreCharge::kRepartition);
    CCentreCharge* a = Add("A");
    // The existing chain is D2 → D3 → D1, so a line from D1 to D2 would close the circle D1 → D2 →
    // D3 → D1.
    d2->AddRepartition(Line(d3->GetId(), 1.0f));
    d3->AddRepartition(Line(d1->GetId(), 1.0f));
    struct Case { const char* name; CCentreCharge* code; uint16_t target; int result; };
    const Case cases[] = {
        {"to_itself", d1, d1->GetId(), engine::ERR_REPARTITION_CIRCULAIRE},
        {"back_through_two_codes", d1, d2->GetId(), engine::ERR_REPARTITION_CIRCULAIRE},
        {"to_analysis_centre", d1, a->GetId(), 0},
        {"forward_only", d2, a->GetId(), 0},
        {"to_unknown_code", d1, 999, 0},
    };
    // A result of 0 means the line is accepted; an identifier that names no code in the list is
    // accepted too.
    for (const Case& c : cases) EXPECT_EQ(c.code->CheckRepartition(c.target, list), c.result) << c.name;
}

TEST_F(CentresFixture, CopiesLeaveNatureShareModeAndFlagsBehind)
{
    CCentreCharge* src = Add("SRC", CCentreCharge::kRepartition);
    src->nature = 2;
    src->shareMode = 1;
    src->flags = {1, 1, 1, 1};
    src->budgets = {500, 600};
    src->SetLibelleLangue("Titre", 0);
    src->AddRepartition(Line(7, 2.0f));
    // The duplicate gets a new identifier and has manuel set. Nature, share mode and flags are
    // reset, while budgets, titles and distribution lines are carried over.
    CCentreCharge* dup = src->DuplicateInList(list);
    ASSERT_NE(dup, nullptr);
    EXPECT_NE(dup->GetId(), src->GetId());
    EXPECT_EQ(dup->manuel, 1);
    EXPECT_EQ(dup->nature, 0);
    EXPECT_EQ(dup->shareMode, 0);
    EXPECT_EQ(dup->flags, (std::array<uint8_t, 4>{}));
    EXPECT_EQ(dup->budgets, src->budgets);
    EXPECT_EQ(dup->GetLibelleLangue(0), "Titre");
    EXPECT_EQ(dup->FindRepartition(7)->share, 2.0f);
    EXPECT_EQ(list.FindIdByName("src"), src->GetId());  // first in list order, folded
}

TEST_F(CentresFixture, MatchesTextAtWordStarts)
{
    int slot = 1;
    // The code reads its language slot through the pointer whenever it matches, so setting slot to
    // 0 later changes which title is searched.
    CCentreCharge c(&slot);
    c.SetName("ATELIER");
    c.SetLibelle("R\xE9paration voitures");
    struct Case { const char* text; bool match; };
    // Matching ignores case, and the text must start at the beginning of a word in the name or the
    // title. "paration" and "lier" fall inside words and do not match.
    const Case cases[] = {{"atel", true}, {"voit", true}, {"REPA", true}, {"paration", false}, {"lier", false}};
    for (const Case& k : cases) EXPECT_EQ(c.MatchesText(k.text), k.match) << k.text;
    slot = 0;
    EXPECT_FALSE(c.MatchesText("voit")) << "slot 0 has no title";
}

TEST_F(CentresFixture, CollectsTheCodesInUseAndOfTheSecondSet)
{
    Add("A")->text1 = "1";
    Add("B")->inUse = 0;
    std::set<std::string> inUse{"stale"}, second{"kept"};
    // The in-use set is rebuilt, so "stale" disappears and B, which is not in use, is left out.
    // The second set is only added to, so "kept" stays next to A, whose text1 is "1".
    CollectCentreSets(list, inUse, second);
    EXPECT_EQ(inUse, (std::set<std::string>{"A"}));
    EXPECT_EQ(second, (std::set<std::string>{"A", "kept"}));
}

TEST_F(CentresFixture, ScaleAndResetAmounts)
{
    CCentreCharge* c = Add("C");
    c->budgets = {1234, -5};
    c->accumulated = {10, 20, 30, 40};
    c->totals = {1, 2};
    // Budgets and accumulated amounts are divided by 10 with truncation toward zero (1234 becomes
    // 123, -5 becomes 0), and the totals are left alone.
    c->ScaleAmounts(10, false);
    EXPECT_EQ(c->budgets, (std::array<Montant, 2>{123, 0}));
    EXPECT_EQ(c->accumulated, (std::array<Montant, 4>{1, 2, 3, 4}));
    EXPECT_EQ(c->totals, (std::array<Montant, 2>{1, 2}));
    c->ResetAmounts();
    EXPECT_EQ(c->budgets, (std::array<Montant, 2>{}));
    EXPECT_EQ(c->totals, (std::array<Montant, 2>{}));
}

Bytes Store(CIDObList& list, int version)
{
    plat::MemFile file;
    plat::Archive ar(file, plat::Archive::Mode::kStore);
    // The null argument and the version number are passed straight to the serializer.
    SerializeCentresCharge(ar, list, nullptr, version);
    ar.Close();
    return file.Bytes();
}

void Load(const Bytes& bytes, CIDObList& list, int version)
{
    plat::MemFile file(bytes);
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    SerializeCentresCharge(ar, list, nullptr, version);
}

// Both sides of the version thresholds 90 (amounts) and 95 (titles of slots 1 to 4): written, read
// back and written again byte for byte.
TEST_F(CentresFixture, ArchiveFormAroundItsVersions)
{
    CCentreCharge* c = Add("Atelier");
    c->SetLibelleLangue("Atelier FR", 0);
    c->SetLibelleLangue("Werkstatt", 1);
    c->kind = CCentreCharge::kRepartition;
    c->nature = 1;
    c->inUse = 0;
    c->comment = "note";
    c->budgets = {-150, 0x123456789LL};
    c->text1 = "1";
    c->totals = {111, 222};
    c->accumulated = {1, -2, 3, -4};
    c->textsV90 = {"x", "y", "z"};
    c->flags = {0, 0, 1, 1};
    c->manuel = 1;
    c->shareMode = 1;
    c->AddRepartition(Line(9, 25.0f, "quart"));
    struct Case { const char* name; int version; bool amounts; bool titles; };
    const Case cases[] = {{"v89", 89, false, false}, {"v90", 90, true, false},
                          {"v94", 94, true, false}, {"v95", 95, true, true}};
    // Below version 90, totals and textsV90 are not written, so they read back empty. Below
    // version 95, the title in slot 1 is lost. Budgets, flags and distribution lines survive in
    // every version, and a second write must reproduce the bytes exactly.
    for (const Case& k : cases) {
        const Bytes bytes = Store(list, k.version);
        CIDObList back;
        Load(bytes, back, k.version);
        ASSERT_EQ(back.GetCount(), 1u) << k.name;
        auto* r = static_cast<CCentreCharge*>(back.GetById(c->GetId()));
        ASSERT_NE(r, nullptr) << k.name;
        EXPECT_EQ(r->GetName(), "Atelier") << k.name;
        EXPECT_EQ(r->budgets, c->budgets) << k.name;
        EXPECT_EQ(r->totals, k.amounts ? c->totals : (std::array<Montant, 2>{})) << k.name;
        EXPECT_EQ(r->textsV90[2], k.amounts ? "z" : "") << k.name;
        EXPECT_EQ(r->GetLibelleLangue(1), k.titles ? "Werkstatt" : "") << k.name;
        EXPECT_EQ(r->flags, c->flags) << k.name;
        EXPECT_EQ(r->GetTotalParts(), 25.0) << k.name;
        EXPECT_EQ(r->FindRepartition(9)->text, "quart") << k.name;
        EXPECT_EQ(Store(back, k.version), bytes) << k.name;
    }
}

TEST_F(CentresFixture, BudgetTextAndGuardWordsOnReading)
{
    CCentreCharge* c = Add("C");
    c->budgets = {0x100, 0x200};
    c->flags = {9, 9, 9, 9};
    c->manuel = 1;
    const Bytes bytes = Store(list, 95);
    // Layout: WORD count, WORD id, "C", title, kind, nature, in use, comment, then the budget text.
    const std::size_t budgetAt = 2 + 2 + 2 + 1 + 2 + 2 + 4 + 1;
    ASSERT_EQ(bytes[budgetAt], 35);
    const std::string budgetText(bytes.begin() + budgetAt + 1, bytes.begin() + budgetAt + 36);
    // Each budget is written as two 8-digit hexadecimal words, low word first, with spaces between
    // them, which makes 35 characters behind a length byte of 35.
    EXPECT_EQ(budgetText, "00000100 00000000 00000200 00000000");

    struct Case { const char* name; std::string budget; bool guardsIntact; std::array<Montant, 2> budgets; };
    const Case cases[] = {
        {"intact", budgetText, true, {0x100, 0x200}},
        {"budget_34_chars_ignored", budgetText.substr(1), true, {77, 88}},
        {"budget_36_chars_ignored", budgetText + " ", true, {77, 88}},
        {"guard_broken", budgetText, false, {0x100, 0x200}},
    };
    for (const Case& k : cases) {
        Bytes edited(bytes.begin(), bytes.begin() + budgetAt);
        edited.push_back(static_cast<uint8_t>(k.budget.size()));
        edited.insert(edited.end(), k.budget.begin(), k.budget.end());
        // Only the budget text is replaced; the bytes after it, guard words included, are copied
        // unchanged.
        edited.insert(edited.end(), bytes.begin() + budgetAt + 36, bytes.end());
        if (!k.guardsIntact) {
            // Break the first guard word where it stands in the record.
            const uint8_t guard[4] = {0x31, 0x47, 0x43, 0x43};
            auto it = std::search(edited.begin(), edited.end(), guard, guard + 4);
            ASSERT_NE(it, edited.end());
            *it = 0;
        }
        CIDObList back;
        // Values the reader starts from; a budget text it ignores leaves them.
        plat::MemFile file(edited);
        plat::Archive ar(file, plat::Archive::Mode::kLoad);
        // Skipping the list's count word lets a single record be read on its own.
        ar.ReadWord();
        CCentreCharge r;
        r.budgets = {77, 88};
        r.Serialize(ar, 95);
        // A budget text of 34 or 36 characters is ignored and leaves the preset 77 and 88. A
        // broken guard instead zeroes manuel and the flags, and guard1 is reset to its constant in
        // every case.
        EXPECT_EQ(r.budgets, k.budgets) << k.name;
        EXPECT_EQ(r.manuel, k.guardsIntact ? 1 : 0) << k.name;
        EXPECT_EQ(r.flags, k.guardsIntact ? c->flags : (std::array<uint8_t, 4>{})) << k.name;
        EXPECT_EQ(r.guard1, CCentreCharge::kGuard1) << k.name;
    }
}

TEST_F(CentresFixture, ReadingPlacesCodesUnderTheirIdsSafely)
{
    CCentreCharge* a = Add("A");
    CCentreCharge* b = Add("B");
    list.ChangeId(b, 40);
    // A damaged file gives A an identifier beyond the table.
    Bytes bytes = Store(list, 95);
    ASSERT_EQ(a->GetId(), 1);
    ASSERT_EQ(bytes[2], 1);
    // Bytes 2 and 3 hold A's identifier word, little-endian, so these two writes make it 0xFFFB.
    bytes[2] = 0xFB;
    bytes[3] = 0xFF;
    CIDObList back;
    Load(bytes, back, 95);
    // On reading, A's out-of-range identifier is replaced by the lowest free one, 1, while B keeps
    // 40.
    EXPECT_EQ(back.GetCount(), 2u);
    EXPECT_EQ(back.GetById(40)->GetName(), "B");
    EXPECT_EQ(back.GetById(1)->GetName(), "A");
    EXPECT_EQ(back.GetById(0xFFFB), nullptr);

    Bytes truncated(bytes.begin(), bytes.end() - 3);
    CIDObList partial;
    // Cutting the last three bytes makes the reader run past the end and throw.
    EXPECT_THROW(Load(truncated, partial, 95), plat::ArchiveException);
}

}  // namespace
