// A document whose current list is its chart, for the chart upkeep tests: two groups over cash, bank,
// sales and purchases, a VAT account, and helpers to post entries and to hang the document's side
// records (VAT codes, period sets, budgets, dated balances) on an account number.
#pragma once

#include <initializer_list>
#include <string>

#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/engine/records/periode.h"
#include "vizadu/document/vat/vat_codes.h"

namespace charttest {

// Gives another document books of its own holding the accounts.
inline void OtherBooks(CVedrinDoc& other, std::initializer_list<Compte> accounts)
{
    Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
    ASSERT_NE(core, nullptr);
    other.SetVizadu(core);
    for (const Compte& a : accounts) {
        int position = -1;
        ASSERT_EQ(vedrin_compte_ajoute(core, &core->comptes, &position, &a, false, false), 0) << a.number;
    }
}

class ChartDoc : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        using enginetest::MakeAccount;
        Add(MakeAccount("1", "Actifs", kCatActif, kCompteGroupeFlag));
        Add(MakeAccount("1000", "Caisse", kCatActif, 0, "1"));
        Add(MakeAccount("1020", "Banque", kCatActif, 0, "1"));
        Add(MakeAccount("1170", "TVA", kCatActif, 0, "1"));
        Add(MakeAccount("3", "Produits", kCatProduit, kCompteGroupeFlag));
        Add(MakeAccount("3000", "Ventes", kCatProduit, 0, "3"));
        Add(MakeAccount("4000", "Achats", kCatCharge));
        doc.Selection() = &doc.GetVizadu()->comptes;
        doc.SetPresentationKind(1);
    }
    void TearDown() override { doc.Selection() = nullptr; }

    void Post(const char* debit, const char* credit, Montant amount, std::int32_t date = 1000)
    {
        Ecriture e = enginetest::MakeEntry(date, debit, credit, amount);
        int position = -1;
        Vizadu* core = doc.GetVizadu();
        ASSERT_EQ(vedrin_ecriture_ajoute(core, &core->ecritures, &position, &e), 0) << debit << " " << credit;
    }
    CTVACode& AddCodeTVA(const char* name, const char* account)
    {
        auto* code = new CTVACode;
        code->SetName(name);
        code->compte = account;
        EXPECT_EQ(code->DoInsertInList(doc.Listes().codesTVA, false), CIDObject::kInserted);
        return *code;
    }
    CPeriode& AddPeriodeSet(const char* name, const char* accounts)
    {
        auto* set = new CPeriode;
        set->SetName(name);
        set->accountChoice = 1;
        set->accountList = accounts;
        EXPECT_EQ(set->DoInsertInList(doc.Listes().periodes, false), CIDObject::kInserted);
        return *set;
    }
    int Index(const char* number)
    {
        return vedrin_liste_index(&doc.GetVizadu()->comptes, CompteMapGet(doc.GetVizadu(), number));
    }
    bool Exists(const char* number) { return CompteMapGet(doc.GetVizadu(), number) != nullptr; }
    DocBudgets& Budgets() { return doc.ChartState().budgets; }
};

}  // namespace charttest
