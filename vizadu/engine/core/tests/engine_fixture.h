// A small chart for the engine tests: three levels of groups with asset, liability, revenue and
// expense accounts, a title, a mirror account, a blocked account and an intermediate result.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"

namespace enginetest {

// Every account starts from Clear(), so fields not set here keep their cleared values; order is 1
// for all of them, and an empty group leaves the account at top level.
inline Compte MakeAccount(const char* number, const char* title, std::uint16_t category,
                          std::uint32_t flags = 0, const char* group = "")
{
    Compte a;
    a.Clear();
    a.SetNumero(number);
    a.SetTitreToutesLangues(title);
    a.category = category;
    a.flags = flags;
    a.SetGroupe(group);
    a.order = 1;
    return a;
}

// The entry goes to the default journal with no quantity; callers change flags, journal or sides
// on the returned copy before posting it.
inline Ecriture MakeEntry(std::int32_t date, const char* debit, const char* credit, Montant amount,
                          const char* text = "Entry")
{
    Ecriture e;
    e.Clear();
    e.date = date;
    e.SetCompteDebit(debit);
    e.SetCompteCredit(credit);
    e.amount = amount;
    e.SetLibelle(text);
    e.journal = kJournalDefaut;
    e.quantity = kQuantiteAucune;
    return e;
}

// Each test gets its own core from SetUp and gives it up in TearDown; tests that need fresh books
// inside a loop call TearDown and then SetUp themselves.
class SmallChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = vedrin_vizadu_cree(kAccesEcriture, 0);
        ASSERT_NE(core, nullptr);
        // Accounts name their parent group by number, giving three levels such as 1 over 10 over
        // 1000, and each group comes before its members in this array.
        const Compte accounts[] = {
            MakeAccount("1", "Actifs", kCatActif, kCompteGroupeFlag),
            MakeAccount("10", "Liquidites", kCatActif, kCompteGroupeFlag, "1"),
            MakeAccount("1000", "Caisse", kCatActif, 0, "10"),
            MakeAccount("1020", "Banque", kCatActif, 0, "10"),
            MakeAccount("1090", "Compte bloque", kCatActif, kCompteBloque, "10"),
            MakeAccount("11", "Creances", kCatActif, kCompteGroupeFlag, "1"),
            MakeAccount("1100", "Debiteurs", kCatActif, 0, "11"),
            MakeAccount("2", "Passifs", kCatPassif, kCompteGroupeFlag),
            MakeAccount("2000", "Fournisseurs", kCatPassif, 0, "2"),
            MakeAccount("2800", "Capital", kCatPassif, 0, "2"),
            MakeAccount("3", "Produits", kCatProduit, kCompteGroupeFlag),
            MakeAccount("3000", "Ventes", kCatProduit, 0, "3"),
            MakeAccount("4", "Charges", kCatCharge, kCompteGroupeFlag),
            MakeAccount("4000", "Achats", kCatCharge, 0, "4"),
            MakeAccount("4900", "Resultat intermediaire", kCatCharge, kCompteResultatInter, "4"),
            MakeAccount("9000", "Titre", 0, kCompteTitreFlag),
        };
        for (const Compte& a : accounts)
            Add(a);
        // The mirror account is added after 2000, the account it names as its mirror.
        Compte mirror = MakeAccount("1050", "Fournisseurs debiteurs", kCatActif, kCompteMiroirFlag, "11");
        mirror.SetCompteMiroir("2000");
        Add(mirror);
    }
    void TearDown() override { vedrin_vizadu_detruit(core); }

    // The ASSERT only returns from this helper, not from the calling test; the message names the
    // account that was refused.
    void Add(const Compte& a)
    {
        int position = -1;
        ASSERT_EQ(vedrin_compte_ajoute(core, &core->comptes, &position, &a, false, false), 0) << a.number;
    }
    // Returns the stored account, or null with a recorded failure when the lookup does not return
    // 0.
    Compte* Account(const char* number)
    {
        Compte* c = nullptr;
        EXPECT_EQ(CompteMapFind(core, number, &c, false), 0) << number;
        return c;
    }
    Ecriture* EntryAt(int i) { return static_cast<Ecriture*>(PtrListAt(&core->ecritures, i)); }
    // The entry is taken by value, so the caller's copy stays as it was; a null list posts to the
    // master list core->ecritures.
    int Post(Ecriture e, PtrList* list = nullptr)
    {
        int position = -1;
        return vedrin_ecriture_ajoute(core, list ? list : &core->ecritures, &position, &e);
    }
    void ExpectTotals(const char* number, Montant debit, Montant credit)
    {
        const Compte* a = Account(number);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->debit, debit) << number;
        EXPECT_EQ(a->credit, credit) << number;
    }

    Vizadu* core = nullptr;
};

}  // namespace enginetest
