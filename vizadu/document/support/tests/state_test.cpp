/*
 * Exercises the document's state helpers on a document that has an engine core. It covers the
 * extract title by account or nature and language, and the current language passed to the engine.
 * It also covers where the freeze end date is written, attachment set identifiers and the
 * completion pop-up built once by a factory. The VAT defaults are checked too. The second fixture
 * fills the selection with the account list or with the engine's entries, and sets the shown line
 * count that the hidden-account test and the entry lookup read.
 */
#include <gtest/gtest.h>

#include <memory>

// The pop-up's header first: the program's resource header defines the dialog ids as macros.
#include "vizadu/ui/completion_popup.h"

#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/document/chart/natures.h"

namespace {

using enginetest::MakeAccount;

class DocStateSupport : public doctest::DocWithCore {};

// Mode 1 looks the number up as an account and mode 2 as a nature. The language index picks the
// title text, and an unknown number, or an account number in nature mode, gives an empty title.
TEST_F(DocStateSupport, ExtractTitleByAccountOrNature)
{
    Compte a = MakeAccount("1000", "Caisse", kCatActif);
    a.SetTitreLangue(1, "Kasse");
    Add(a);
    auto nature = std::make_unique<CNatureCompte>();
    nature->SetName("300");
    nature->SetTitre("Salaires", 0);
    nature->SetTitre("Löhne", 1);
    ASSERT_EQ(nature->DoInsertInList(doc.Listes().natures, true), CIDObject::kInserted);
    nature.release();

    const struct {
        const char* name;
        const char* number;
        int extractMode;
        int langue;
        const char* title;
    } cases[] = {
        {"account", "1000", 1, 0, "Caisse"},
        {"account_second_language", "1000", 1, 1, "Kasse"},
        {"unknown_account", "1001", 1, 0, ""},
        {"nature", "300", 2, 0, "Salaires"},
        {"nature_second_language", "300", 2, 1, "Löhne"},
        {"account_number_in_nature_mode", "1000", 2, 0, ""},
    };
    for (const auto& c : cases) {
        doc.SetCompteExtrait(c.number);
        doc.SetExtraitMode(c.extractMode);
        // Two languages are declared before each SetLangueCourante, so both index 0 and index 1
        // are accepted.
        doc.Blocs().langues.nombre = 2;
        doc.SetLangueCourante(c.langue);
        EXPECT_EQ(doc.GetExtraitTitre(), c.title) << c.name;
    }
}

TEST_F(DocStateSupport, LanguageReachesTheEngine)
{
    doc.SetLangueCourante(3);
    EXPECT_EQ(doc.Blocs().langues.courante, 3);
    EXPECT_EQ(doc.GetVizadu()->language, 3);
    doc.SetLangueCourante(7);   // no such language: nothing changes
    EXPECT_EQ(doc.GetVizadu()->language, 3);

    doc.Blocs().langues.courante = 2;   // the table changed behind the document, as a reading does
    doc.SyncLangueMoteur();
    EXPECT_EQ(doc.GetVizadu()->language, 2);
}

// Once a target field is set, SetDateGelFin writes into it instead of the document, so GetDateGel
// keeps the earlier 46100.
TEST_F(DocStateSupport, FreezeEndGoesWhereItIsPointed)
{
    doc.SetDateGelFin(46100);
    EXPECT_EQ(doc.GetDateGel(), 46100);
    std::int32_t dialogField = 0;
    doc.SetDateGelFinCible(&dialogField);
    doc.SetDateGelFin(46200);
    EXPECT_EQ(dialogField, 46200);
    EXPECT_EQ(doc.GetDateGel(), 46100);
}

// Trace: NewSet gives 1 and 2, and 3 after 2 is removed. Insert(40) moves the next to 41, which
// NewSet takes, leaving 42. Insert(5) is below it and UINT32_MAX never moves it. The sets held are
// 1, 3, 40, 41, 5 and UINT32_MAX, six in all.
TEST(DocAttachmentSets, IdentifiersAreNeverGivenTwice)
{
    CAttachmentSetMap sets;
    EXPECT_EQ(sets.GetNextId(), 1u);
    const std::uint32_t first = sets.NewSet();
    const std::uint32_t second = sets.NewSet();
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    ASSERT_NE(sets.Find(first), nullptr);
    EXPECT_TRUE(sets.Find(first)->IsEmpty());
    // A set counts as empty only while it has neither files nor a comment, so the comment alone is
    // enough.
    sets.Find(first)->commentaire = "Bail";
    EXPECT_FALSE(sets.Find(first)->IsEmpty());

    sets.Remove(second);
    EXPECT_EQ(sets.Find(second), nullptr);
    EXPECT_EQ(sets.NewSet(), 3u);   // the removed set's identifier is not reused

    sets.Insert(40).fichiers.push_back("facture.pdf");   // read from the file
    EXPECT_EQ(sets.NewSet(), 41u);
    sets.Insert(5);                                      // below the next one: it stays
    EXPECT_EQ(sets.GetNextId(), 42u);
    sets.Insert(UINT32_MAX);
    EXPECT_EQ(sets.GetNextId(), 42u);
    EXPECT_EQ(sets.GetCount(), 6);
}

// A completion host that declines every question, which is enough to construct the pop-up dialog.
class Host : public vizui::CompletionHost {
public:
    int TextSize() const override { return 0; }
    bool IsCodeField(int) const override { return false; }
    bool IsCentreName(const std::string&) const override { return false; }
    bool IsAccountNumber(const std::string&) const override { return false; }
    std::string SpecialAccountText() const override { return "..."; }
    void SetCompletionBusy(bool) override {}
    void CompletionWritten(int) override {}
};

// Before a factory is set the document returns null. After it, the first call builds the pop-up
// through the factory and later calls return that same window, so the factory runs once.
TEST_F(DocStateSupport, PopUpIsMadeOnce)
{
    Host host;
    EXPECT_EQ(doc.GetCompletionPopup(nullptr), nullptr);  // no factory from the UI yet
    int made = 0;
    doc.SetCompletionPopupFactory([&host, &made](ui::Window* mainWindow) -> std::unique_ptr<ui::Window> {
        ++made;
        return std::make_unique<vizui::CIntelliSenseDlg>(host, mainWindow);
    });
    ui::Window* first = doc.GetCompletionPopup(nullptr);
    ASSERT_NE(dynamic_cast<vizui::CIntelliSenseDlg*>(first), nullptr);
    EXPECT_EQ(doc.GetCompletionPopup(nullptr), first);
    EXPECT_EQ(made, 1);
}

// A fresh document has no print mode chosen, no saved statements, attachment identifiers starting
// at 1 and five statement forms.
TEST_F(DocStateSupport, DefaultsOfTheStatementsAndAttachments)
{
    EXPECT_EQ(doc.TVAPieces().modeImpressionDecompte, -1);
    EXPECT_EQ(doc.TVAPieces().decomptes.GetCount(), 0);
    EXPECT_EQ(doc.TVAPieces().piecesJointes.GetNextId(), 1u);
    EXPECT_EQ(doc.TVAPieces().definitions.size(), 5u);
}

}  // namespace

namespace {

class DocShownLines : public doctest::DocWithCore {
protected:
    // Three accounts and one entry of 500 from 1000 to 2000 are added for every test of this
    // fixture.
    void SetUp() override
    {
        DocWithCore::SetUp();
        for (const Compte& a : {MakeAccount("1000", "Caisse", kCatActif), MakeAccount("1020", "Banque", kCatActif),
                                MakeAccount("2000", "Fournisseurs", kCatPassif)})
            Add(a);
        Ecriture e = enginetest::MakeEntry(46000, "1000", "2000", 500);
        int position = -1;
        ASSERT_EQ(vedrin_ecriture_ajoute(doc.GetVizadu(), &doc.GetVizadu()->ecritures, &position, &e), 0);
    }
    // Lists every account into the selection through an empty filter; lines sets how many of them
    // count as shown, which may be fewer than the list holds.
    void ShowAccounts(int lines)
    {
        Compte filter;
        filter.Clear();
        ASSERT_EQ(vedrin_comptes_liste(doc.GetVizadu(), &doc.Selection(), &filter, true, true, false, false, false), 0);
        doc.Etat().lignes = lines;
    }
    // Replaces the selection with a new entry list that holds every engine entry, all of them
    // shown.
    void ShowEntries()
    {
        doc.Selection() = new PtrList;
        ASSERT_EQ(PtrListCreate(doc.Selection(), kListeEcritures, false), 0);
        PtrListWalk<Ecriture>(&doc.GetVizadu()->ecritures, 0, [&](Ecriture* e, int) {
            return PtrListAppend(doc.Selection(), e) == 0;
        });
        doc.Etat().lignes = vedrin_liste_nombre(doc.Selection());
    }
};

// Hidden flags count only within the shown lines: with 2 lines, account 2000 in third place is
// ignored, and with 3 it counts. In entry mode an entry counts when one of its accounts is hidden.
// GetEcritureSelectionAt gives null in account mode and outside 0 to lines - 1.
TEST_F(DocShownLines, HiddenAccountsAmongTheShownLines)
{
    EXPECT_FALSE(doc.HasComptesCaches());   // nothing shown
    Account("2000")->flags |= kCompteCacheFlag;
    ShowAccounts(2);
    EXPECT_FALSE(doc.HasComptesCaches());   // 2000 lies past the line count
    EXPECT_EQ(doc.GetEcritureSelectionAt(0), nullptr);
    doc.Etat().lignes = 3;
    EXPECT_TRUE(doc.HasComptesCaches());

    // The account selection is freed before ShowEntries replaces it with an entry list.
    FreeEcritureList(&doc.Selection());
    ShowEntries();
    EXPECT_TRUE(doc.HasComptesCaches());    // the entry's credit account is hidden
    Account("2000")->flags &= ~kCompteCacheFlag;
    EXPECT_FALSE(doc.HasComptesCaches());
    ASSERT_NE(doc.GetEcritureSelectionAt(0), nullptr);
    EXPECT_EQ(doc.GetEcritureSelectionAt(0)->amount, 500);
    EXPECT_EQ(doc.GetEcritureSelectionAt(1), nullptr);
    EXPECT_EQ(doc.GetEcritureSelectionAt(-1), nullptr);
}

}  // namespace
