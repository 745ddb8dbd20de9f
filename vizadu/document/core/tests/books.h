// A document over a small chart for the tests of the document services: assets 1000, 1020 and 1100,
// liability 2800, revenue 3000 and expense 4000.
#pragma once

#include <gtest/gtest.h>

#include "vizadu/engine/core/tests/engine_fixture.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/text/date_text.h"

namespace docsvctest {

// Day number of a date; a failed conversion records a test failure and gives 0.
inline std::int32_t Day(int y, int m, int d)
{
    vizui::DayNumber day = 0;
    EXPECT_EQ(vizui::DateToDay(y, m, d, day), 0);
    return static_cast<std::int32_t>(day);
}

class Books : public ::testing::Test {
public:
    // Each test gets a fresh writable core with six accounts and no groups, added through the
    // chart's own checks, and the accounting year 2026.
    void SetUp() override
    {
        Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
        ASSERT_NE(core, nullptr);
        doc.SetVizadu(core);
        doc.Options().dateMin = Day(2026, 1, 1);
        doc.Options().dateMax = Day(2026, 12, 31);
        using enginetest::MakeAccount;
        for (const Compte& a : {MakeAccount("1000", "Caisse", kCatActif), MakeAccount("1020", "Banque", kCatActif),
                                MakeAccount("1100", "Debiteurs", kCatActif), MakeAccount("2800", "Capital", kCatPassif),
                                MakeAccount("3000", "Ventes", kCatProduit), MakeAccount("4000", "Achats", kCatCharge)}) {
            int position = -1;
            ASSERT_EQ(vedrin_compte_ajoute(core, &core->comptes, &position, &a, false, false), 0) << a.number;
        }
    }
    // Posts an entry and gives the stored copy.
    Ecriture* Post(const char* debit, const char* credit, Montant amount, std::int16_t journal = kJournalDefaut)
    {
        // Every entry is dated 1 February 2026, inside the accounting year.
        Ecriture e = enginetest::MakeEntry(Day(2026, 2, 1), debit, credit, amount);
        e.journal = journal;
        int position = -1;
        Vizadu* core = doc.GetVizadu();
        EXPECT_EQ(vedrin_ecriture_ajoute(core, &core->ecritures, &position, &e), 0);
        Ecriture* stored = nullptr;
        // The record is fetched at the position the posting reported, so a test can change the
        // stored entry in place; the core holds it.
        EXPECT_EQ(GetEcritureAt(core, position, &stored), 0);
        return stored;
    }
    Compte& Account(const char* number)
    {
        // Looks the number up through the core's account map.
        Compte* c = CompteMapGet(doc.GetVizadu(), number);
        EXPECT_NE(c, nullptr) << number;
        return *c;
    }

    CVedrinDoc doc;
};

}  // namespace docsvctest
