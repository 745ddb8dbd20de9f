// A journal of the year 2024 with a small chart (a title, a group, a blocked, a hidden and two foreign
// currency accounts) shown in the entry line's presentation, and the entry line's fields as texts.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "vizadu/document/core/parts.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/presentations/entry/entry_commit.h"
#include "vizadu/presentations/tests/pres_fixture.h"

namespace entrytest {

// The entry line's fields by id, as the commit reads and writes them.
class Champs : public entryline::ChampsSaisie {
public:
    std::map<int, std::string> texts;
    std::vector<int> writes;  // the program's writes, in order
    bool HasField(int id) const override { return (id >= 101 && id <= 112) || (id >= 128 && id <= 135); }
    std::string GetFieldText(int id) const override
    {
        auto it = texts.find(id);
        return it == texts.end() ? std::string() : it->second;
    }
    void SetFieldText(int id, const std::string& text) override
    {
        texts[id] = text;
        writes.push_back(id);
    }
    bool IsFieldReadOnly(int id) const override { return locked.count(id) != 0; }
    void SetFieldReadOnly(int id, bool readOnly) override
    {
        if (readOnly)
            locked.insert(id);
        else
            locked.erase(id);
    }
    std::set<int> locked;  // the fields locked for typing
};

class EntryDoc : public prestest::PresDoc {
protected:
    static constexpr std::int32_t kJanvier1 = 45291;  // 1.1.2024 (day 0 is 1.1.1900)

    void SetUp() override
    {
        PresDoc::SetUp();
        using enginetest::MakeAccount;
        doc.Options().dateMin = kJanvier1;
        doc.Options().dateMax = kJanvier1 + 365;
        doc.SetReferenceDate(kJanvier1);
        doc.Etat().intelliSense.fill(0);  // accounts typed by title are resolved by the parser
        Add(MakeAccount("1000", "Caisse", kCatActif));
        Add(MakeAccount("1020", "Banque", kCatActif));
        Add(MakeAccount("1090", "Bloque", kCatActif, kCompteBloque));
        Add(MakeAccount("1100", "Cache", kCatActif, kCompteCacheFlag));
        Add(MakeAccount("19", "Actifs", kCatActif, kCompteGroupeFlag));
        Add(MakeAccount("3000", "Ventes", kCatProduit));
        Add(MakeAccount("4000", "Achats", kCatCharge));
        Add(MakeAccount("4200", "Frais de port", kCatCharge));
        Add(MakeAccount("4210", "Frais bancaires", kCatCharge));
        Add(MakeAccount("9000", "Titre", 0, kCompteTitreFlag));
        Compte euro = MakeAccount("1030", "Banque EUR", kCatActif);
        euro.currency = AddCurrency("EUR", 950000, 1);
        Add(euro);
        Compte dollar = MakeAccount("1040", "Banque USD", kCatActif);
        dollar.currency = AddCurrency("USD", 880000, 1);
        Add(dollar);
        ASSERT_EQ(vedrin_liste_nouvelle(doc.GetVizadu(), &doc.Selection()), 0);
        journal = doc.Selection();
        doc.SetPresentationKind(presentation::kJournal);
    }

    PtrList* List() { return journal; }
    int Count() { return vedrin_liste_nombre(List()); }
    const Ecriture* At(int i) { return static_cast<const Ecriture*>(PtrListAt(List(), i)); }

    // Stores an entry at the end of the journal list (while the journal is shown).
    void Store(Ecriture e)
    {
        int position = Count();
        EXPECT_EQ(doc.EntryRoad().EnregistreEcriture(&position, e), 0);
    }

    // Types a journal line into the fields: date, debit, credit, text, amount.
    void Type(const char* date, const char* debit, const char* credit, const char* text, const char* amount)
    {
        fields.texts[101] = date;
        fields.texts[102] = debit;
        fields.texts[103] = credit;
        fields.texts[105] = text;
        fields.texts[106] = amount;
        commit.SetEntryDirty();
    }

    PtrList* journal = nullptr;  // the journal's list
    Champs fields;
    entryline::CEntryCommit commit{doc, fields};
    std::vector<int> shown;  // errors shown, in order

    EntryDoc() { commit.showError = [this](int error) { shown.push_back(error); }; }
};

}  // namespace entrytest
