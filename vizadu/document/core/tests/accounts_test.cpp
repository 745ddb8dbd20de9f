/*
 * Tests how the document turns accounts into texts and fills controls: designations with and
 * without the account's currency, titles cut to 120 characters, the level combo, the account list
 * box with its filter, favourite texts and journal titles under the program modes and journals.
 * The fixture adds one currency, then two groups, a member account carrying that currency and a
 * top-level account, and computes the levels before any test runs.
 */
#include <gtest/gtest.h>

// The window layer first: the resource ids are macros.
#include "platform/ui/lists.h"

#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/params/program_mode.h"

namespace {

using enginetest::MakeAccount;

// Chart: group 1 > group 10 > 1000 (currency 1 "EUR"), and 2000 at the top.
class DocAccounts : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        // The currency goes into the document's list first, so its id exists when it is set on
        // account 1000 before the account enters the chart.
        auto* euro = new CMonnaie;
        euro->SetName("EUR");
        ASSERT_EQ(euro->DoInsertInList(doc.Listes().monnaies, false), CIDObject::kInserted);
        Compte caisse = MakeAccount("1000", "Caisse", kCatActif, 0, "10");
        caisse.currency = euro->GetId();
        for (Compte a : {MakeAccount("1", "Actifs", kCatActif, kCompteGroupeFlag),
                         MakeAccount("10", "Liquidites", kCatActif, kCompteGroupeFlag, "1"), caisse,
                         MakeAccount("2000", "Fournisseurs", kCatPassif)})
            Add(a);
        // Levels are computed only after every account is in, because groups and members must all
        // be present.
        ASSERT_EQ(vedrin_niveaux_calcule(doc.GetVizadu()), 0);
    }
};

TEST_F(DocAccounts, DesignationsAndTitles)
{
    // With true and 2 the designation puts two spaces after the number and adds " / " and the
    // currency name; a null account gives an empty text, as does an unknown number below.
    EXPECT_EQ(doc.GetCompteDesignation(Account("1000"), true, 2), "1000  Caisse / EUR");
    EXPECT_EQ(doc.GetCompteDesignation(Account("1000"), false, 1), "1000 Caisse");
    EXPECT_EQ(doc.GetCompteDesignation(nullptr, true, 2), "");
    EXPECT_EQ(doc.GetDesignationNumero("2000", true, 1), "2000 Fournisseurs");
    EXPECT_EQ(doc.GetDesignationNumero("9999", true, 1), "");
    // A 130-character title is stored cut to its first 120 characters.
    doc.SetCompteTitre(*Account("2000"), std::string(130, 'x'));
    EXPECT_EQ(doc.GetCompteTitre(*Account("2000")), std::string(120, 'x'));
}

// Each combo starts with a stale "old" line that the fill must remove. A level not offered selects
// the last line; with the "aucun" line first, level 0 selects it and level n selects index n.
TEST_F(DocAccounts, LevelCombo)
{
    struct Case {
        const char* name;
        int level;
        bool none;
        std::vector<std::string> texts;
        int selected;
    };
    const Case cases[] = {
        {"levels", 1, false, {"1", "2", "3"}, 1},
        {"unknown_level_selects_last", 7, false, {"1", "2", "3"}, 2},
        {"none_and_level_0", 0, true, {"aucun", "1", "2"}, 0},
        {"none_and_level_2", 2, true, {"aucun", "1", "2"}, 2},
    };
    for (const Case& c : cases) {
        ui::ComboBox combo;
        combo.AddString("old");
        doc.FillComboNiveaux(combo, c.level, c.none);
        std::vector<std::string> texts;
        for (int i = 0; i < combo.GetCount(); ++i) texts.push_back(combo.GetLBText(i));
        EXPECT_EQ(texts, c.texts) << c.name;
        EXPECT_EQ(combo.GetCurSel(), c.selected) << c.name;
    }
}

// The list gets groups 10, 1000 and 2000: unfiltered it shows two lines, filtered one, and in both
// the last line is 2000, with a leading space, two spaces before the title and the account's
// pointer as item data.
TEST_F(DocAccounts, AccountListBoxAndFavouriteTexts)
{
    Account("1000")->debit = 500;
    Account("2000")->credit = 300;
    Account("10")->flags |= kCompteResultatInter;
    const std::vector<Compte*> accounts{Account("10"), Account("1000"), Account("2000")};
    for (bool filter : {false, true}) {
        ui::ListBox list;
        doc.FillListeComptes(accounts, list, filter);
        ASSERT_EQ(list.GetCount(), filter ? 1 : 2);
        EXPECT_EQ(list.GetText(list.GetCount() - 1), " 2000  Fournisseurs");
        EXPECT_EQ(list.GetItemData(list.GetCount() - 1), reinterpret_cast<ui::LPARAM>(Account("2000")));
    }

    CParamCompte favori;
    favori.SetNom("Caisse");
    favori.SetCompte("1000");
    EXPECT_EQ(doc.GetFavoriText(favori), "Caisse");
    // In account mode 1 the favourite's name is followed by two spaces and the account's
    // designation in parentheses.
    favori.SetCompteMode(1);
    EXPECT_EQ(doc.GetFavoriText(favori), "Caisse  (1000 Caisse)");
}

TEST_F(DocAccounts, JournalTitles)
{
    constexpr int kBase = 40200;  // any text stands for a base title
    EXPECT_EQ(doc.GetTitreJournal(kBase), "Actif principal");
    vizadu::SetQMMode(true);
    EXPECT_EQ(doc.GetTitreJournal(40424), "  Solde");  // cut before its last colon, no journal name
    // The QM mode is global, so it is turned off again before the remaining checks and before
    // other tests.
    vizadu::SetQMMode(false);
    doc.Journaux().SetCurJournal(kJournalPresaisie);
    EXPECT_EQ(doc.GetTitreJournal(kBase), "** Ecritures pr\xE9saisies **");
    // Under presentation kind 16 the pre-entered title follows the first word of the base title.
    doc.SetPresentationKind(16);
    EXPECT_EQ(doc.GetTitreJournal(kBase), "Actif ** Ecritures pr\xE9saisies **");
}

}  // namespace
