// A document with an engine core of its own, for the document's tests: accounts go in through the
// chart's own checks, entries through posting, currencies into the document's list.
#pragma once

#include <gtest/gtest.h>

#include "vizadu/engine/core/tests/engine_fixture.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/res.h"

namespace doctest {

class DocWithCore : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
        ASSERT_NE(core, nullptr);
        doc.SetVizadu(core);
    }
    void Add(Compte a)
    {
        int position = -1;
        ASSERT_EQ(vedrin_compte_ajoute(doc.GetVizadu(), &doc.GetVizadu()->comptes, &position, &a, false, false), 0)
            << a.number;
    }
    Compte* Account(const char* number)
    {
        Compte* c = nullptr;
        EXPECT_EQ(CompteMapFind(doc.GetVizadu(), number, &c, false), 0) << number;
        return c;
    }
    // A currency of the document at a rate for a number of its units: its id.
    std::uint16_t AddCurrency(const char* code, Montant rate, std::uint32_t unit)
    {
        auto* m = new CMonnaie;
        m->SetName(code);
        m->cours = rate;
        m->unite = unit;
        EXPECT_EQ(m->DoInsertInList(doc.Listes().monnaies, true), CIDObject::kInserted);
        return m->GetId();
    }

    CVedrinDoc doc;
};

}  // namespace doctest
