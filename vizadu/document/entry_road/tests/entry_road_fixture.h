// A document with a small chart, a journal list as its current list and the entry road over it; a
// snapshot of every entry and every account total to show that an operation changed nothing.
#pragma once

#include <string>
#include <vector>

#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/engine/core/posting.h"

namespace entrytest {

class EntryRoadTest : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        using enginetest::MakeAccount;
        Add(MakeAccount("1000", "Caisse", kCatActif));
        Add(MakeAccount("1020", "Banque", kCatActif));
        Add(MakeAccount("1090", "Bloque", kCatActif, kCompteBloque));
        Add(MakeAccount("3000", "Ventes", kCatProduit));
        Add(MakeAccount("4000", "Achats", kCatCharge));
        Add(MakeAccount("4200", "Frais", kCatCharge));
        ASSERT_EQ(vedrin_liste_nouvelle(doc.GetVizadu(), &doc.Selection()), 0);
        doc.SetPresentationKind(0);
    }
    PtrList* List() { return doc.Selection(); }
    int Count() { return vedrin_liste_nombre(List()); }
    Ecriture* At(int i) { return static_cast<Ecriture*>(PtrListAt(List(), i)); }

    static Ecriture Line(const char* debit, const char* credit, Montant amount, std::int32_t date = 1000)
    {
        return enginetest::MakeEntry(date, debit, credit, amount);
    }
    // A line of multiple entry `number`: the account on one side, the placeholder on the other.
    static Ecriture MultiLine(std::int32_t number, const char* debit, const char* credit, Montant amount,
                              bool counterpart = false)
    {
        Ecriture e = Line(debit ? debit : "", credit ? credit : "", amount);
        if (debit == nullptr)
            e.SetDebitSpecial(kCompteMultiple);
        if (credit == nullptr)
            e.SetCreditSpecial(kCompteMultiple);
        e.flags |= kEcrMultiple;
        if (counterpart)
            e.flags |= kEcrContrepartie;
        e.multiple = number;
        return e;
    }
    // Stores at the end of the list and returns the place.
    int Store(Ecriture e)
    {
        int position = Count();
        EXPECT_EQ(road.EnregistreEcriture(&position, e), 0) << e.debitAccount << " " << e.creditAccount;
        return position;
    }
    // Three lines of one multiple entry: 4000 10.00 and 4200 5.00 against the counterpart 1020.
    void StoreThreeLineMultiple(std::int32_t number)
    {
        Store(MultiLine(number, "4000", nullptr, 1000));
        Store(MultiLine(number, "4200", nullptr, 500));
        Store(MultiLine(number, nullptr, "1020", 1500, true));
    }
    // Every entry of the books in master order and every account's totals.
    std::vector<std::string> Books()
    {
        std::vector<std::string> rows;
        Vizadu* core = doc.GetVizadu();
        for (int i = 0; i < core->ecritures.count; ++i) {
            const auto* e = static_cast<const Ecriture*>(PtrListAt(&core->ecritures, i));
            rows.push_back(std::to_string(e->serial) + "|" + std::to_string(e->date) + "|" + e->debitAccount + "|" +
                           e->creditAccount + "|" + std::to_string(e->amount) + "|" + e->piece + "|" + e->text.c_str() +
                           "|" + std::to_string(e->multiple) + "|" + std::to_string(e->flags) + "|" +
                           std::to_string(e->journal) + "|" + std::to_string(e->vatLink));
        }
        for (int i = 0; i < core->comptes.count; ++i) {
            const Compte* a = GetCompteAtOrNull(core, i);
            rows.push_back(std::string(a->number) + " " + std::to_string(a->debit) + "/" + std::to_string(a->credit));
        }
        for (int i = 0; i < Count(); ++i)
            rows.push_back("list " + std::to_string(At(i)->serial));
        return rows;
    }

    CEntryRoad road{doc};
};

}  // namespace entrytest
