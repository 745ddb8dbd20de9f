/*
 * Checks chart maintenance on the SmallChart fixture: adding and changing accounts with the error
 * each broken record yields, renames that follow every reference, the group deletion modes,
 * placeholder account sides, filtered account lists and wildcard matching, usage masks and levels,
 * looping chains from a damaged file, municipal short numbers and the ownership of account
 * comments across copies. Tests change the fixture's core directly; where a test switches the
 * access mode, the opening switch or a protection flag, it resets them before the next case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/tests/engine_fixture.h"

namespace {

using namespace enginetest;
using namespace engine;

constexpr std::int32_t kChartDay = 45400;

class Chart : public SmallChart {};

TEST_F(Chart, AddingRefusesBrokenAccounts)
{
    // Each case edits a valid record 1010 in group 10 and names the error the add must return; the
    // accepted case is last, so 1010 does not yet exist for the earlier cases.
    const struct {
        const char* name;
        std::function<void(Compte&)> edit;
        int expected;
    } cases[] = {
        {"empty_number", [](Compte& a) { a.SetNumero(""); }, ERR_NUMERO_MANQUANT},
        {"number_exists", [](Compte& a) { a.SetNumero("1000"); }, ERR_NUMERO_EXISTANT},
        {"empty_title", [](Compte& a) { a.SetTitreToutesLangues(""); }, ERR_TITRE_MANQUANT},
        {"group_missing", [](Compte& a) { a.SetGroupe("77"); }, ERR_GROUPE_INEXISTANT},
        {"group_not_group", [](Compte& a) { a.SetGroupe("1000"); }, ERR_GROUPE_PAS_GROUPE},
        {"closing_missing", [](Compte& a) { a.SetBoucle("8888"); }, ERR_BOUCLE_INEXISTANT},
        {"closing_group", [](Compte& a) { a.SetBoucle("10"); }, ERR_BOUCLE_GROUPE},
        {"closing_title", [](Compte& a) { a.SetBoucle("9000"); }, ERR_BOUCLE_TITRE},
        {"closing_intermediate", [](Compte& a) { a.SetBoucle("4900"); }, ERR_BOUCLE_RESULTAT_INTER},
        {"order_zero", [](Compte& a) { a.order = 0; }, ERR_ORDRE_INCORRECT},
        {"second_mirror",
         [](Compte& a) {
             a.flags |= kCompteMiroirFlag;
             a.SetCompteMiroir("2000");
         },
         ERR_MIROIR_EXISTANT},
        {"accepted", [](Compte&) {}, 0},
    };
    for (const auto& c : cases) {
        // A fresh record per case keeps one case's edit from leaking into the next.
        Compte a = MakeAccount("1010", "Poste", kCatActif, 0, "10");
        c.edit(a);
        const int before = core->comptes.count;
        int position = -1;
        EXPECT_EQ(vedrin_compte_ajoute(core, &core->comptes, &position, &a, false, false), c.expected) << c.name;
        // The chart grows by exactly one account only when the add succeeds; a refused add leaves
        // the count unchanged.
        EXPECT_EQ(core->comptes.count, before + (c.expected == 0 ? 1 : 0)) << c.name;
        if (c.expected == 0) {
            EXPECT_STREQ(GetCompteAtOrNull(core, position)->number, "1010") << c.name;
            // Group 1 sits at level 0 and group 10 at level 1, so its new member lands at level 2.
            EXPECT_EQ(GetCompteAtOrNull(core, position)->level, 2) << c.name;
        }
    }
    // Inserting keeps the chart sorted by number.
    EXPECT_EQ(AreComptesSortedByNumber(core), 1);
    // Access mode 1 makes the file read-only, so even a valid account is refused.
    core->accessMode = 1;
    Compte a = MakeAccount("1011", "Poste", kCatActif, 0, "10");
    int position = -1;
    EXPECT_EQ(vedrin_compte_ajoute(core, &core->comptes, &position, &a, false, false), ERR_FICHIER_PROTEGE);
}

TEST_F(Chart, ClosingIntoItselfIsCleared)
{
    Compte a = MakeAccount("1030", "Poste", kCatActif, 0, "10");
    // On adding, a closing account equal to the account's own number is cleared rather than
    // refused, unlike the change path, which returns ERR_BOUCLE_SUR_LUI_MEME.
    a.SetBoucle("1030");
    int position = -1;
    ASSERT_EQ(vedrin_compte_ajoute(core, &core->comptes, &position, &a, false, false), 0);
    EXPECT_STREQ(Account("1030")->closing, "");
}

TEST_F(Chart, ChangingRefusesBrokenAccounts)
{
    // The entry puts 1000 and 3000 in use, which is what makes the renumber and type-change cases
    // fail.
    ASSERT_EQ(Post(MakeEntry(kChartDay, "1000", "3000", 100)), 0);
    const struct {
        const char* name;
        const char* number;
        std::function<void(Compte&)> edit;
        int expected;
    } cases[] = {
        {"accepted_title_change", "1020", [](Compte& a) { a.SetTitreToutesLangues("Poste"); }, 0},
        {"group_to_detail_while_named", "10", [](Compte& a) { a.flags &= ~kCompteGroupeFlag; }, ERR_DOIT_ETRE_GROUPE},
        {"circular_group", "1", [](Compte& a) { a.SetGroupe("10"); }, ERR_GROUPE_CIRCULAIRE},
        {"group_is_itself", "10", [](Compte& a) { a.SetGroupe("10"); }, ERR_GROUPE_LUI_MEME},
        {"renumber_used", "1000", [](Compte& a) { a.SetNumero("1001"); }, ERR_NUMERO_NON_MODIFIABLE},
        {"renumber_onto_existing", "1020", [](Compte& a) { a.SetNumero("1100"); }, ERR_NUMERO_EXISTANT},
        {"used_becomes_group", "1000", [](Compte& a) { a.flags |= kCompteGroupeFlag; }, ERR_TYPE_UTILISE},
        {"used_becomes_title", "3000", [](Compte& a) { a.flags |= kCompteTitreFlag; }, ERR_TYPE_UTILISE},
        {"closing_on_new_group",
         "1020",
         [](Compte& a) {
             a.flags |= kCompteGroupeFlag;
             a.SetBoucle("2800");
         },
         ERR_BOUCLE_DOIT_ETRE_VIDE},
        {"closing_on_itself", "1020", [](Compte& a) { a.SetBoucle("1020"); }, ERR_BOUCLE_SUR_LUI_MEME},
        {"closing_missing", "1020", [](Compte& a) { a.SetBoucle("8888"); }, ERR_BOUCLE_INEXISTANT},
        {"group_not_group", "1020", [](Compte& a) { a.SetGroupe("1100"); }, ERR_GROUPE_PAS_GROUPE},
        {"order_ten", "1020", [](Compte& a) { a.order = 10; }, ERR_ORDRE_INCORRECT},
    };
    for (const auto& c : cases) {
        int position = 0;
        Compte* stored = nullptr;
        ASSERT_EQ(vedrin_compte_cherche(c.number, &stored, core, &position), 0) << c.name;
        Compte changed;
        changed.Assign(*stored);
        c.edit(changed);
        EXPECT_EQ(vedrin_compte_modifie(core, &core->comptes, &position, &changed, false, c.number), c.expected)
            << c.name;
        // A refused change leaves the account findable under its old number.
        EXPECT_NE(Account(c.number), nullptr) << c.name;
    }
    EXPECT_STREQ(Account("1020")->titles[0], "Poste");
}

TEST_F(Chart, RenameFollowsEveryReference)
{
    // The account is named as a closing account, a VAT account, the opening account and on both
    // sides of entries, so the rename must reach each kind of reference.
    Account("1020")->SetBoucle("1000");
    Account("1100")->SetCompteTVA("1000");
    std::strcpy(core->openingAccount, "1000");
    core->openingSwitch = 1;
    ASSERT_EQ(Post(MakeEntry(kChartDay, "1000", "3000", 100)), 0);
    ASSERT_EQ(Post(MakeEntry(kChartDay, "4000", "1000", 50)), 0);
    ASSERT_EQ(vedrin_compte_renomme(core, "1000", "1001"), 0);
    // Nothing names the old number any more: the account itself may now take the new one.
    EXPECT_EQ(vedrin_compte_est_utilise(core, "1000", nullptr), 0);
    EXPECT_STREQ(core->openingAccount, "1001");
    EXPECT_STREQ(EntryAt(0)->debitAccount, "1001");
    EXPECT_STREQ(EntryAt(1)->creditAccount, "1001");
    EXPECT_STREQ(Account("1020")->closing, "1001");
    EXPECT_STREQ(Account("1100")->vatAccount, "1001");
    // Renaming a group moves its members' group field.
    ASSERT_EQ(vedrin_compte_renomme(core, "10", "15"), 0);
    EXPECT_STREQ(Account("1020")->group, "15");
}

TEST_F(Chart, DeletingAGroupKeepsMembersInUse)
{
    ASSERT_EQ(Post(MakeEntry(kChartDay, "1000", "3000", 100)), 0);
    int position = 0;
    ASSERT_EQ(vedrin_compte_cherche("10", nullptr, core, &position), 0);
    // A plain delete refuses a group; vedrin_compte_supprime_groupe in mode 1 removes group 10 and
    // member 1020 but keeps 1000, which an entry uses.
    EXPECT_EQ(vedrin_compte_supprime(core, &core->comptes, position), ERR_SUPPRESSION_IMPOSSIBLE);
    ASSERT_EQ(vedrin_compte_supprime_groupe(core, &core->comptes, position, 1), 0);
    // 1 means not found, so both the group and its unused member are gone.
    EXPECT_EQ(CompteMapFind(core, "10", nullptr, false), 1);
    EXPECT_EQ(CompteMapFind(core, "1020", nullptr, false), 1);
    ASSERT_NE(Account("1000"), nullptr);
    // The kept member moves up into group 1 and one level with it.
    EXPECT_STREQ(Account("1000")->group, "1");
    EXPECT_EQ(Account("1000")->level, 1);

    // The protection flag makes deletion fail with its own error.
    Account("2800")->flags |= kCompteProtegeQM;
    ASSERT_EQ(vedrin_compte_cherche("2800", nullptr, core, &position), 0);
    EXPECT_EQ(vedrin_compte_supprime(core, &core->comptes, position), ERR_SUPPRESSION_QM);
}

// Deleting a group "account only" keeps its members: they and their own members move up one level,
// and the totals of the group above do not change.
TEST_F(Chart, DeletingAGroupAccountOnlyMovesItsMembersUp)
{
    // Adds a subgroup 103 under 10 with member 1031, so 1031 starts at level 3.
    Add(MakeAccount("103", "Banques", kCatActif, kCompteGroupeFlag, "10"));
    Add(MakeAccount("1031", "Banque locale", kCatActif, 0, "103"));
    ASSERT_EQ(Post(MakeEntry(kChartDay, "1000", "3000", 100)), 0);
    ASSERT_EQ(Post(MakeEntry(kChartDay, "1031", "2800", 40)), 0);
    ASSERT_EQ(vedrin_groupes_calcule(core, nullptr, nullptr), 0);
    // 140 = 100 + 40, the sum of both entries under group 1.
    ExpectTotals("1", 140, 0);
    ASSERT_EQ(Account("1031")->level, 3);

    int position = 0;
    ASSERT_EQ(vedrin_compte_cherche("10", nullptr, core, &position), 0);
    ASSERT_EQ(vedrin_compte_supprime_groupe(core, &core->comptes, position, 0), 0);

    EXPECT_EQ(CompteMapFind(core, "10", nullptr, false), 1);
    // All direct members of 10, the subgroup 103 among them, move into group 1 at level 1, while
    // 1031 keeps 103 as its group and drops to level 2.
    for (const char* member : {"1000", "1020", "1090", "103"}) {
        ASSERT_NE(Account(member), nullptr) << member;
        EXPECT_STREQ(Account(member)->group, "1") << member;
        EXPECT_EQ(Account(member)->level, 1) << member;
    }
    EXPECT_STREQ(Account("1031")->group, "103");
    EXPECT_EQ(Account("1031")->level, 2);
    ASSERT_EQ(vedrin_groupes_calcule(core, nullptr, nullptr), 0);
    ExpectTotals("1", 140, 0);
    ExpectTotals("103", 40, 0);
}

// A refused group deletion moves and deletes nothing, in every mode.
TEST_F(Chart, RefusedGroupDeletionLeavesTheChartAsItWas)
{
    // Snapshot of number, group and level of every account; equal snapshots mean the refused
    // deletion moved nothing.
    const auto shape = [this] {
        std::vector<std::string> accounts;
        PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
            accounts.push_back(std::string(c->number) + " in " + c->group + " at " + std::to_string(c->level));
            return true;
        });
        return accounts;
    };
    // Each case arranges a reason for refusal and runs all three deletion modes; the reset after
    // each run undoes every case's arrangement.
    const struct {
        const char* name;
        std::function<void()> arrange;
        bool memberLeftOutOfTheList;
        int expected;
    } cases[] = {
        {"file_protected", [this] { core->accessMode = 1; }, false, ERR_FICHIER_PROTEGE},
        {"protected_in_integrated_suite", [this] { Account("10")->flags |= kCompteProtegeQM; }, false,
         ERR_SUPPRESSION_QM},
        {"opening_balance_account",
         [this] {
             CopyField(core->openingAccount, "10", 24);
             core->openingSwitch = 1;
         },
         false, ERR_SUPPRESSION_IMPOSSIBLE},
        {"member_outside_the_list", [] {}, true, ERR_SUPPRESSION_IMPOSSIBLE},
    };
    const std::vector<std::string> before = shape();
    for (const auto& c : cases) {
        for (int mode : {0, 1, 2}) {
            c.arrange();
            PtrList* list = &core->comptes;
            // Hiding 1090 and building a filtered account list leaves a member of group 10 outside
            // the list the deletion works on, which must refuse it.
            if (c.memberLeftOutOfTheList) {
                Account("1090")->SetCache(true);
                ASSERT_EQ(vedrin_comptes_liste(core, &list, nullptr, true, true, false, false, true), 0);
            }
            // The position is taken in whichever list is in use, the chart itself or the built
            // one.
            const int position = vedrin_liste_index(list, Account("10"));
            EXPECT_EQ(vedrin_compte_supprime_groupe(core, list, position, mode), c.expected) << c.name << " " << mode;
            EXPECT_EQ(shape(), before) << c.name << " " << mode;
            // Only a built list is freed; the chart's own list stays.
            if (list != &core->comptes)
                FreeEcritureList(&list);
            core->accessMode = kAccesEcriture;
            core->openingSwitch = 0;
            Account("10")->flags &= ~kCompteProtegeQM;
            Account("1090")->SetCache(false);
        }
    }
}

// A placeholder side carries no account: the text is never in use, and renames neither change a
// placeholder nor make one.
TEST_F(Chart, PlaceholdersAreNoAccountNumbers)
{
    // One-character strings holding each placeholder code, used as account numbers below.
    const char multiple[] = {static_cast<char>(kCompteMultiple), 0};
    const char none[] = {static_cast<char>(kCompteVide), 0};
    // The entry is taken by value so each call hands the add its own copy.
    const auto read = [this](Ecriture e) {
        int position = -1;
        return vedrin_ecriture_ajoute(core, nullptr, &position, &e);  // as the file reader does
    };
    // Two lines of a multiple entry carry the multiple placeholder on their credit side; the total
    // line after them carries it on its debit side and is flagged as the last line.
    for (const char* debit : {"1000", "1020"}) {
        Ecriture line = MakeEntry(kChartDay, debit, "", 50);
        line.SetCreditSpecial(kCompteMultiple);
        line.flags |= kEcrMultiple;
        ASSERT_EQ(read(line), 0);
    }
    Ecriture total = MakeEntry(kChartDay, "", "3000", 100);
    total.SetDebitSpecial(kCompteMultiple);
    total.flags |= kEcrMultiple | kEcrDerniereLigne;
    ASSERT_EQ(read(total), 0);
    // A one-sided entry whose credit is the empty placeholder, and a closing set to that
    // placeholder, give the empty code references in entries and in the chart.
    Ecriture takenOver = MakeEntry(kChartDay, "2800", "", 10);
    takenOver.SetCreditSpecial(kCompteVide);
    ASSERT_EQ(read(takenOver), 0);
    Account("2000")->SetBoucleSpecial(kCompteVide);

    for (const char* placeholder : {multiple, none}) {
        // The code is streamed as an unsigned byte so the failure message shows a readable number.
        EXPECT_EQ(vedrin_compte_est_utilise(core, placeholder, nullptr), 0) << int(placeholder[0] & 0xFF);
        EXPECT_EQ(vedrin_compte_usages(core, placeholder), 0) << int(placeholder[0] & 0xFF);
    }
    // An account that a damaged file numbers with the placeholder can be deleted.
    const int count = core->comptes.count;
    Compte odd = MakeAccount(multiple, "Points", kCatActif);
    int position = -1;
    // An account whose number is the multiple placeholder can be added and deleted, leaving the
    // count as it was.
    ASSERT_EQ(vedrin_compte_ajoute(core, nullptr, &position, &odd, true, false), 0);
    EXPECT_EQ(vedrin_compte_supprime(core, &core->comptes, position), 0);
    EXPECT_EQ(core->comptes.count, count);

    // Renames from either placeholder succeed but touch nothing, and renaming 1000 to a
    // placeholder leaves entries that name 1000 unchanged.
    ASSERT_EQ(vedrin_compte_renomme(core, multiple, "1001"), 0);
    ASSERT_EQ(vedrin_compte_renomme(core, none, "1001"), 0);
    ASSERT_EQ(vedrin_compte_renomme(core, "1000", none), 0);
    // Entries 0 and 1 are the lines, 2 the total line and 3 the one-sided entry.
    EXPECT_STREQ(EntryAt(0)->debitAccount, "1000");
    EXPECT_STREQ(EntryAt(0)->creditAccount, multiple);
    EXPECT_STREQ(EntryAt(2)->debitAccount, multiple);
    EXPECT_STREQ(EntryAt(3)->creditAccount, none);
    EXPECT_STREQ(Account("2000")->closing, none);
}

TEST_F(Chart, DeletionCheckHookCanKeepTheAccount)
{
    // A hook that returns 0 makes the delete report success while the account stays; the hook is
    // reset afterwards so later tests delete normally.
    vedrin_controle_suppression_fixe([](const Compte*) { return 0; });
    int position = 0;
    ASSERT_EQ(vedrin_compte_cherche("1020", nullptr, core, &position), 0);
    EXPECT_EQ(vedrin_compte_supprime(core, &core->comptes, position), 0);
    vedrin_controle_suppression_fixe(nullptr);
    EXPECT_NE(Account("1020"), nullptr);
}

TEST_F(Chart, FilteredListsAndPatterns)
{
    // 2100 ends in 00 and matches the pattern below; 1001 does not, and shows that the match looks
    // at the whole number.
    Compte extra = MakeAccount("2100", "Dettes", kCatPassif, 0, "2");
    Add(extra);
    Compte odd = MakeAccount("1001", "Petite caisse", kCatActif, 0, "10");
    Add(odd);
    // Protected 2800 still appears in this first list but not in the second, filtered one.
    Account("2800")->flags |= kCompteProtegeQM;
    Compte filter;
    filter.Clear();
    filter.SetNumero("*00");
    std::vector<Compte*> found;
    vedrin_comptes_vecteur(&found, core, &filter, true, true, false, false, false);
    std::vector<std::string> numbers;
    for (const Compte* c : found)
        numbers.push_back(c->number);
    // Only accounts ending in 00 are listed, in chart order.
    EXPECT_EQ(numbers, (std::vector<std::string>{"1000", "1100", "2000", "2100", "2800", "3000", "4000", "4900", "9000"}));
    EXPECT_EQ(found[1]->position, 1);

    filter.Clear();
    filter.flags = static_cast<std::uint32_t>(-64);
    vedrin_comptes_vecteur(&found, core, &filter, false, true, false, true, false);
    // Whatever the second filter keeps, it holds no protected account, no mirror and no group.
    for (const Compte* c : found) {
        EXPECT_STRNE(c->number, "2800");
        EXPECT_FALSE(c->IsMiroir());
        EXPECT_FALSE(c->IsGroupe());
    }

    // 0 is a match, -1 none; matching ignores case, a pattern without a leading star must match
    // from the start, and an empty pattern matches only empty text.
    const struct {
        const char* text;
        const char* pattern;
        int result;
    } patterns[] = {
        {"Caisse principale", "*PRINC*", 0}, {"Caisse principale", "PRINC*", -1},
        {"Caisse principale", "caisse*", 0}, {"Caisse principale", "*PALE", 0},
        {"Caisse", "caisse", 0},             {"", "", 0},
        {"x", "", -1},                       {"", "x", -1},
        {"\xC9tat", "ETAT", 0},
    };
    for (const auto& p : patterns)
        EXPECT_EQ(vedrin_joker_compare(p.text, p.pattern, false), p.result) << p.text << " / " << p.pattern;
}

TEST_F(Chart, UsesAndLevels)
{
    ASSERT_EQ(Post(MakeEntry(kChartDay, "1000", "3000", 100)), 0);
    Account("1020")->SetBoucle("2800");
    Account("3000")->SetBoucle("2000");
    // The usage result is a bit mask, so an account referenced in two ways, as 2000 is here,
    // combines two bits; a group with members gets its own bit.
    EXPECT_EQ(vedrin_compte_usages(core, "1000"), 4);
    EXPECT_EQ(vedrin_compte_usages(core, "2800"), 32);
    EXPECT_EQ(vedrin_compte_usages(core, "2000"), 2 | 16);
    EXPECT_EQ(vedrin_compte_usages(core, "10"), 1);
    // 1100 has no entry and no reference, so it is not in use.
    EXPECT_EQ(vedrin_compte_est_utilise(core, "1100", nullptr), 0);
    EXPECT_EQ(vedrin_niveau_max(core), 2);
    EXPECT_EQ(vedrin_compte_dans_groupe(core, "1000", "1"), 1);
    EXPECT_EQ(vedrin_compte_dans_groupe(core, "1000", "2"), 0);
    // Group 10 is marked terminal; group 1, which holds other groups, is not.
    vedrin_groupes_marque_terminaux(core);
    EXPECT_EQ(Account("10")->terminalGroup, 1);
    EXPECT_EQ(Account("1")->terminalGroup, 0);
    PtrList* sub = nullptr;
    // The sub list starts with the group itself, then each subgroup followed by its members in
    // chart order, mirror 1050 included under 11.
    ASSERT_EQ(BuildCompteSubList(core, &sub, "1", false, true), 0);
    std::vector<std::string> numbers;
    PtrListWalk<Compte>(sub, 0, [&](Compte* c, int) {
        numbers.push_back(c->number);
        return true;
    });
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "10", "1000", "1020", "1090", "11", "1050", "1100"}));
    FreeEcritureList(&sub);
}

// A damaged file can hold group or closing chains that loop; every walk ends and reports it.
TEST_F(Chart, LoopingChainsFromADamagedFileEndAndAreReported)
{
    // 51 and 52 name each other as group, so any walk up from 50 or 5000 would loop between them.
    Compte a = MakeAccount("50", "Boucle A", kCatActif, kCompteGroupeFlag, "51");
    Compte b = MakeAccount("51", "Boucle B", kCatActif, kCompteGroupeFlag, "52");
    Compte c = MakeAccount("52", "Boucle C", kCatActif, kCompteGroupeFlag, "51");
    Compte d = MakeAccount("5000", "Membre", kCatActif, 0, "50");
    for (Compte* r : {&a, &b, &c, &d}) {
        int position = -1;
        ASSERT_EQ(vedrin_compte_ajoute(core, nullptr, &position, r, false, false), 0);  // as the reader does
    }
    ASSERT_EQ(Post(MakeEntry(kChartDay, "5000", "3000", 100)), 0);
    // Each walk over groups ends and returns ERR_GROUPE_CIRCULAIRE instead of looping.
    EXPECT_EQ(vedrin_niveaux_calcule(core), ERR_GROUPE_CIRCULAIRE);
    EXPECT_EQ(vedrin_groupe_verifie_circulaire(core, Account("50")), 0);
    EXPECT_EQ(vedrin_compte_dans_groupe(core, "5000", "1"), 0);
    EXPECT_EQ(vedrin_compte_sous_groupe(core, "5000", Account("10")), 0);
    EXPECT_EQ(vedrin_groupes_calcule(core, nullptr, nullptr), ERR_GROUPE_CIRCULAIRE);
    EXPECT_EQ(vedrin_chaines_verifie(core), ERR_GROUPE_CIRCULAIRE);
    PtrList* sub = nullptr;
    // A failed build leaves the output list null.
    EXPECT_EQ(BuildCompteSubList(core, &sub, "51", false, true), ERR_GROUPE_CIRCULAIRE);
    EXPECT_EQ(sub, nullptr);
    std::vector<Compte*> members;
    int position = 0;
    ASSERT_EQ(vedrin_compte_cherche("51", nullptr, core, &position), 0);
    // The member walk from inside the loop still ends and returns what it collected.
    vedrin_compte_avec_membres(core, &core->comptes, position, 2, &members);
    EXPECT_FALSE(members.empty());
    Compte changed;
    changed.Assign(*Account("1020"));
    changed.SetGroupe("51");
    ASSERT_EQ(vedrin_compte_cherche("1020", nullptr, core, &position), 0);
    // Moving a sound account into the looping group is refused as circular.
    EXPECT_EQ(vedrin_compte_modifie(core, &core->comptes, &position, &changed, false, "1020"), ERR_GROUPE_CIRCULAIRE);

    // Closing chain 1000 -> 1020 -> 1100 -> 1020.
    Account("1000")->SetBoucle("1020");
    Account("1020")->SetBoucle("1100");
    Account("1100")->SetBoucle("1020");
    Compte* last = nullptr;
    // The closing walk comes back to 1020 and reports the loop.
    EXPECT_EQ(vedrin_boucle_dernier(core, Account("1000"), &last), ERR_BOUCLE_SUR_LUI_MEME);

    // The same number twice: deleting the indexed one leaves the other one indexed.
    Compte twin = MakeAccount("5000", "Jumeau", kCatActif, 0, "");
    // A second account numbered 5000 is added next to the first; deleting the first must leave the
    // twin, found under the same number with its own title.
    ASSERT_EQ(vedrin_compte_ajoute(core, nullptr, &position, &twin, true, false), 0);
    Compte* first = Account("5000");
    ASSERT_EQ(vedrin_compte_supprime(core, nullptr, vedrin_liste_index(&core->comptes, first)), 0);
    ASSERT_NE(Account("5000"), nullptr);
    EXPECT_STREQ(Account("5000")->titles[0], "Jumeau");
    // With the loop broken the chain 1000, 1020, 1100, 2800 ends at 2800.
    Account("1100")->SetBoucle("2800");
    ASSERT_EQ(vedrin_boucle_dernier(core, Account("1000"), &last), 0);
    EXPECT_STREQ(last->number, "2800");
}

}  // namespace

namespace {

using namespace enginetest;

class MunicipalChart : public SmallChart {};

TEST_F(MunicipalChart, RevenueCategoryAndShortNumbers)
{
    // With the municipal switch on, a revenue account also gets the municipal revenue category,
    // and short numbers can be completed.
    vedrin_communal_fixe(core, 1);
    Compte revenue = MakeAccount("9.400", "Impots", kCatProduit, 0, "");
    Add(revenue);
    EXPECT_EQ(Account("9.400")->category, kCatProduit | kCatFonctProduit);
    Add(MakeAccount("8.100", "Caisse communale", kCatActif, 0, ""));
    Add(MakeAccount("8.200", "Banque communale", kCatActif, 0, ""));
    std::string full;
    // 200 completes to 8.200 and the call returns 1; 150 matches no account, returns 0 and comes
    // back unchanged.
    EXPECT_EQ(vedrin_compte_complete_numero(core, "200", &full), 1);
    EXPECT_EQ(full, "8.200");
    EXPECT_EQ(vedrin_compte_complete_numero(core, "150", &full), 0);
    EXPECT_EQ(full, "150");
    vedrin_communal_fixe(core, 0);
    // With the switch off no completion is made.
    EXPECT_EQ(vedrin_compte_complete_numero(core, "200", &full), 0);
}

}  // namespace

namespace {

using namespace enginetest;

class ChartRecords : public SmallChart {};

// The account owns a copy of its comment; a record handed in with another comment never replaces it,
// so freeing the chart frees each comment once.
TEST_F(ChartRecords, CommentStaysAnOwnedCopy)
{
    Compte* account = Account("1020");
    std::string text = "Compte principal";
    // Setting returns 1; the account keeps its own copy, so changing the source string afterwards
    // does not reach it.
    EXPECT_EQ(vedrin_compte_commentaire_fixe(account, text.c_str()), 1);
    text[0] = 'X';
    EXPECT_STREQ(account->comment, "Compte principal");
    const char* owned = account->comment.c_str();
    vedrin_compte_commentaire_fixe(account, "Compte principal");
    // Setting an equal comment keeps the same buffer rather than replacing it.
    EXPECT_EQ(account->comment.c_str(), owned);  // an equal comment is kept

    int position = 0;
    ASSERT_EQ(vedrin_compte_cherche("1020", nullptr, core, &position), 0);
    // A record read out of the chart carries another comment and a new title; writing it back
    // through change or write updates the title but keeps the account's own comment buffer.
    Compte record;
    ASSERT_EQ(vedrin_compte_lit(core, &core->comptes, position, &record), 0);
    record.comment.Set("texte d'une piece jointe");
    record.SetTitreToutesLangues("Banque postale");
    ASSERT_EQ(vedrin_compte_modifie(core, &core->comptes, &position, &record, false, "1020"), 0);
    EXPECT_EQ(account->comment.c_str(), owned);
    ASSERT_EQ(vedrin_compte_ecrit(core, &core->comptes, position, &record), 0);
    EXPECT_EQ(account->comment.c_str(), owned);
    EXPECT_STREQ(account->titles[0], "Banque postale");
    vedrin_compte_commentaire_fixe(account, "");
    EXPECT_TRUE(account->comment.empty());
    // A position past the end fails: reading returns 1 and writing returns -1.
    EXPECT_EQ(vedrin_compte_lit(core, &core->comptes, 999, &record), 1);
    EXPECT_EQ(vedrin_compte_ecrit(core, &core->comptes, 999, &record), -1);
}

// Accounts travel as values: read out of the chart, copied, cleared, stored as a new account. Each
// copy holds its own comment, so neither changing, clearing nor freeing one reaches another, and the
// chart frees each account's comment once when it goes.
TEST_F(ChartRecords, CopiesOfAnAccountHoldTheirOwnComment)
{
    Compte* bank = Account("1020");
    vedrin_compte_commentaire_fixe(bank, "IBAN CH93 0076 2011 6238 5295 7");
    int position = 0;
    ASSERT_EQ(vedrin_compte_cherche("1020", nullptr, core, &position), 0);

    Compte duplicate;
    // The read copy holds the text in a buffer of its own, so the account added from it under 1021
    // starts with an independent comment.
    ASSERT_EQ(vedrin_compte_lit(core, &core->comptes, position, &duplicate), 0);
    EXPECT_STREQ(duplicate.comment, "IBAN CH93 0076 2011 6238 5295 7");
    EXPECT_NE(duplicate.comment.c_str(), bank->comment.c_str());
    duplicate.SetNumero("1021");
    ASSERT_EQ(vedrin_compte_ajoute(core, nullptr, nullptr, &duplicate, false, false), 0);
    Compte* second = Account("1021");
    // Changing the new account's comment reaches neither the original account nor the record it
    // was added from.
    vedrin_compte_commentaire_fixe(second, "Compte epargne");
    EXPECT_STREQ(bank->comment, "IBAN CH93 0076 2011 6238 5295 7");
    EXPECT_STREQ(duplicate.comment, "IBAN CH93 0076 2011 6238 5295 7");

    {
        // Copy construction, Assign, ClearMontants and Clear each act only on the local copy;
        // ClearMontants empties the comment too, and a move keeps the text.
        Compte byValue = *bank;
        Compte assigned;
        assigned.Assign(byValue);
        byValue.ClearMontants();
        assigned.Clear();
        EXPECT_TRUE(byValue.comment.empty());
        EXPECT_TRUE(assigned.comment.empty());
        Compte moved = std::move(duplicate);
        EXPECT_STREQ(moved.comment, "IBAN CH93 0076 2011 6238 5295 7");
    }
    // Destroying the local copies at the end of the block leaves the chart account's comment
    // intact.
    EXPECT_STREQ(bank->comment, "IBAN CH93 0076 2011 6238 5295 7");

    ASSERT_EQ(vedrin_compte_cherche("1020", nullptr, core, &position), 0);
    // Deleting 1020 frees only its own comment; 1021 keeps its text.
    ASSERT_EQ(vedrin_compte_supprime(core, &core->comptes, position), 0);
    EXPECT_STREQ(Account("1021")->comment, "Compte epargne");
}

TEST_F(ChartRecords, AccountsInUseAndSameCurrencyGroups)
{
    ASSERT_EQ(Post(MakeEntry(45000, "1000", "3000", 100)), 0);
    Account("1020")->SetBoucle("2800");
    std::vector<Compte*> used;
    // Used accounts are the two sides of the entry and the closing target 2800, each listed once;
    // 1020, which only holds the closing reference, is not among them.
    vedrin_comptes_utilises(core, &used);
    std::set<std::string> numbers;
    for (const Compte* c : used)
        numbers.insert(c->number);
    EXPECT_EQ(numbers, (std::set<std::string>{"1000", "3000", "2800"}));
    EXPECT_EQ(used.size(), 3u);
    std::map<std::string, Compte*> moved;
    // Only the two accounts moved by the entry count here.
    vedrin_comptes_mouvementes(core, &moved);
    EXPECT_EQ(moved.size(), 2u);
    vedrin_comptes_marque_utilises(core);
    EXPECT_EQ(Account("1000")->used, 1u);
    EXPECT_EQ(Account("1020")->used, 0u);

    // Group 10 and all its members share currency 3, while group 11 has a member in currency 4, so
    // only 10 is marked as a same-currency group.
    Account("10")->currency = 3;
    Account("1000")->currency = 3;
    Account("1020")->currency = 3;
    Account("1090")->currency = 3;
    Account("11")->currency = 3;
    Account("1100")->currency = 4;
    vedrin_monnaie_groupes_tous(core);
    EXPECT_EQ(Account("10")->sameCurrency, 1);
    EXPECT_EQ(Account("11")->sameCurrency, 0);
}

}  // namespace
