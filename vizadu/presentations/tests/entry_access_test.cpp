/*
 * Checks adding, changing and deleting journal entries in the document's master list through the
 * entry road and pres:: functions. It follows how each call updates the account debit and credit
 * totals, the sums and count of marked entries, the journal hook's log, and the view selection.
 * The fixture adds three accounts and a hook that records (event, amount) for each logged change.
 * Throughout, 0 means success, -1 an index out of range, and 41201 a refusal when the access mode
 * is 0.
 */
#include "vizadu/presentations/entry_access.h"

#include <utility>
#include <vector>

#include "pres_fixture.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/selection.h"

namespace {

using prestest::MakeAccount;
using prestest::MakeEntry;

class EntryAccess : public prestest::PresDoc {
protected:
    void SetUp() override
    {
        PresDoc::SetUp();
        Add(MakeAccount("1000", "Caisse", kCatActif));
        Add(MakeAccount("3000", "Ventes", kCatProduit));
        Add(MakeAccount("4000", "Achats", kCatCharge));
        // The expected log shows the event numbers: 0 for an add, 2 for a change and 1 for a
        // delete.
        doc.EntryRoad().Hooks().journal = [this](int event, const Ecriture& e) { log.emplace_back(event, e.amount); };
        doc.SetPresentationKind(0);
        master = &doc.GetVizadu()->ecritures;
    }
    int AddEntry(Ecriture e)
    {
        int position = -1;
        return doc.EntryRoad().AddEcriture(master, &position, e, {});
    }
    void ExpectTotals(const char* number, Montant debit, Montant credit)
    {
        const Compte* a = Account(number);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->debit, debit) << number;
        EXPECT_EQ(a->credit, credit) << number;
    }
    Ecriture& Stored(int i) { return *static_cast<Ecriture*>(PtrListAt(master, i)); }

    PtrList* master = nullptr;
    std::vector<std::pair<int, Montant>> log;
};

TEST_F(EntryAccess, AddModifyDeleteKeepTotalsMarksCountsAndLogInOrder)
{
    // The pre-entered entry (kJournalPresaisie) is stored, but it changes no account totals.
    ASSERT_EQ(AddEntry(MakeEntry(1, "1000", "3000", 10000)), 0);
    Ecriture pre = MakeEntry(2, "4000", "1000", 700);
    pre.journal = kJournalPresaisie;
    ASSERT_EQ(AddEntry(pre), 0);
    EXPECT_EQ(vedrin_liste_nombre(master), 2);
    ExpectTotals("1000", 10000, 0);   // the pre-entered entry leaves the totals alone
    ExpectTotals("4000", 0, 0);

    // The marker tool marks the first entry: count 1, both sums in the journal.
    Stored(0).SetMarquee(true);
    doc.EntryRoad().CountMarkChange(1, Stored(0));
    EXPECT_EQ(doc.EntryRoad().GetMarkedDebit(), 10000);

    // The change moves 250.00 onto 4000/3000 and takes the old 100.00 off 1000/3000. Because the
    // new entry is marked, the marked debit and credit both become 25000 while the count stays 1.
    Ecriture changed = MakeEntry(1, "4000", "3000", 25000);
    changed.SetMarquee(true);
    ASSERT_EQ(pres::ModifyEcriture(doc, master, 0, changed, false), 0);
    ExpectTotals("1000", 0, 0);
    ExpectTotals("4000", 25000, 0);
    ExpectTotals("3000", 0, 25000);
    EXPECT_EQ(doc.EntryRoad().GetMarkedDebit(), 25000);
    EXPECT_EQ(doc.EntryRoad().GetMarkedCredit(), 25000);
    EXPECT_EQ(doc.EntryRoad().GetMarkedCount(), 1);

    // Deleting the marked entry takes back its totals and its mark and reports its index in where.
    // The last argument true deletes the pre-entered entry without logging it, which is why the
    // log has four events.
    int where = -1;
    ASSERT_EQ(pres::DeleteEcriture(doc, master, 0, &where, false, false), 0);
    EXPECT_EQ(where, 0);
    ExpectTotals("4000", 0, 0);
    ExpectTotals("3000", 0, 0);
    EXPECT_EQ(doc.EntryRoad().GetMarkedCount(), 0);
    EXPECT_EQ(doc.EntryRoad().GetMarkedDebit(), 0);
    ASSERT_EQ(pres::DeleteEcriture(doc, master, 0, nullptr, false, true), 0);  // not logged
    ExpectTotals("1000", 0, 0);
    EXPECT_EQ(vedrin_liste_nombre(master), 0);

    const std::vector<std::pair<int, Montant>> expected = {{0, 10000}, {0, 700}, {2, 25000}, {1, 25000}};
    EXPECT_EQ(log, expected);
}

// An index past the end and a delete with access mode 0 are both refused. The totals, the list and
// the log stay as they were.
TEST_F(EntryAccess, RefusalsChangeNothing)
{
    ASSERT_EQ(AddEntry(MakeEntry(1, "1000", "3000", 10000)), 0);
    log.clear();
    Ecriture other = MakeEntry(1, "4000", "3000", 1);
    EXPECT_EQ(pres::ModifyEcriture(doc, master, 5, other, false), -1);
    EXPECT_EQ(pres::DeleteEcriture(doc, master, 5, nullptr, false, false), -1);
    doc.GetVizadu()->accessMode = 0;
    EXPECT_EQ(pres::DeleteEcriture(doc, master, 0, nullptr, false, false), 41201);
    ExpectTotals("1000", 10000, 0);
    EXPECT_EQ(vedrin_liste_nombre(master), 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(EntryAccess, DeletedLineMovesTheViewSelection)
{
    // The entries post 100 to 600. Entry 3 (400) has an attachment set, and the selection is 2..4.
    // Deleting before the selection moves both ends down by one, deleting inside it moves only the
    // last end, and deleting after it changes nothing. Deleting the only selected line leaves
    // -1..-1. The deletions remove 100, 400, 600, 500 and 300 in turn, which leaves 200, and they
    // take the attachment set along with its entry.
    for (int i = 0; i < 6; ++i) ASSERT_EQ(AddEntry(MakeEntry(1 + i, "1000", "3000", 100 * (i + 1))), 0);
    const std::uint32_t set = doc.TVAPieces().piecesJointes.NewSet();
    Stored(3).attachmentSet = set;
    DocPresentationEtat& etat = doc.PresentationEtat();
    etat.selectionPremiere = 2;
    etat.selectionDerniere = 4;
    const struct {
        const char* name;
        int index;
        int first, last;
    } steps[] = {
        {"before_moves_both", 0, 1, 3},
        {"inside_moves_last", 2, 1, 2},
        {"after_keeps", 3, 1, 2},
        {"last_of_two", 2, 1, 1},
        {"only_line_empties", 1, -1, -1},
    };
    for (const auto& s : steps) {
        ASSERT_EQ(pres::DeleteEcritureLigne(doc, master, s.index, false, nullptr), 0) << s.name;
        EXPECT_EQ(etat.selectionPremiere, s.first) << s.name;
        EXPECT_EQ(etat.selectionDerniere, s.last) << s.name;
    }
    EXPECT_EQ(doc.TVAPieces().piecesJointes.Find(set), nullptr);  // the deleted entry's attachments went
    EXPECT_EQ(vedrin_liste_nombre(master), 1);
    ExpectTotals("1000", 200, 0);
}

}  // namespace
