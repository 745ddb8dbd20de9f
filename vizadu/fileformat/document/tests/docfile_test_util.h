// Helpers of the document open-and-save tests: a document over a small chart, entries posted straight
// into its books, and day numbers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/document/doc_serialize.h"
#include "vizadu/text/date_text.h"

namespace docfiletest {

// Opens the document from a file's bytes; the road's answers and what it was told stay with the caller.
inline fileformat::SerializeResult Open(CVedrinDoc& doc, const std::vector<std::uint8_t>& bytes,
                                        fileformat::DocRoad& road)
{
    plat::MemFile file(bytes);
    plat::Archive ar(file, plat::Archive::Mode::kLoad);
    return fileformat::Serialize(doc, ar, road);
}

inline std::int32_t Day(int y, int m, int d)
{
    vizui::DayNumber day = 0;
    EXPECT_EQ(vizui::DateToDay(y, m, d, day), 0);
    return day;
}

// A document with books and the accounting year 2026.
class DocBooks : public ::testing::Test {
public:
    void SetUp() override
    {
        Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
        ASSERT_NE(core, nullptr);
        doc.SetVizadu(core);
        doc.Options().dateMin = Day(2026, 1, 1);
        doc.Options().dateMax = Day(2026, 12, 31);
    }
    Vizadu* Core() { return doc.GetVizadu(); }

    Compte* Add(const char* number, std::uint16_t category = kCatActif, std::uint32_t flags = 0,
                const char* closing = "", const char* group = "")
    {
        Compte a;
        a.Clear();
        a.SetNumero(number);
        a.SetTitreLangue(0, number);
        a.category = category;
        a.flags = flags;
        a.order = 1;
        a.SetBoucle(closing);
        a.SetGroupe(group);
        int position = -1;
        EXPECT_EQ(vedrin_compte_ajoute(Core(), nullptr, &position, &a, false, false), 0) << number;
        return CompteMapGet(Core(), number);
    }

    // Appends an entry to the master list as it stands, unchecked, as a damaged or old file may hold it.
    Ecriture* Post(std::int32_t date, const char* debit, const char* credit, Montant amount = 100,
                   std::uint32_t flags = 0, std::int16_t journal = kJournalDefaut)
    {
        Ecriture* e = vedrin_ecriture_nouvelle(Core());
        EXPECT_NE(e, nullptr);
        e->date = date;
        e->SetCompteDebit(debit);
        e->SetCompteCredit(credit);
        e->amount = amount;
        e->flags = flags;
        e->journal = journal;
        e->quantity = kQuantiteAucune;
        e->SetLibelle("x");
        e->serial = static_cast<std::int32_t>(++Core()->serialCounter);
        e->accounts[0] = CompteMapGet(Core(), debit);
        e->accounts[1] = CompteMapGet(Core(), credit);
        EXPECT_EQ(PtrListAppend(&Core()->ecritures, e), 0);
        return e;
    }

    std::vector<Ecriture*> Entries()
    {
        std::vector<Ecriture*> out;
        PtrListWalk<Ecriture>(&Core()->ecritures, 0, [&](Ecriture* e, int) {
            out.push_back(e);
            return true;
        });
        return out;
    }

    CVedrinDoc doc;
};

}  // namespace docfiletest
