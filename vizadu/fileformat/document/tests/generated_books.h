// Generated books for the open benchmark and its round-trip test: a chart of 1,000 detail accounts and
// two-sided entries (a debit and a credit account each) spread over the year 2026, posted through the
// core as the entry road would, and the trial balance of a document: every account's debit and
// credit totals once the balances are recomputed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/document/doc_serialize.h"

namespace generatedbooks {

inline constexpr int kAccounts = 1000;
inline constexpr std::int32_t kFirstDay2026 = 46023;  // 1 January 2026
inline constexpr std::int32_t kLastDay2026 = kFirstDay2026 + 364;

// Fills doc with a fresh core holding the chart and `entries` entries; false when the core refused one.
inline bool FillBooks(CVedrinDoc& doc, int entries)
{
    Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
    if (core == nullptr) return false;
    doc.SetVizadu(core);
    doc.Options().dateMin = kFirstDay2026;
    doc.Options().dateMax = kLastDay2026;
    for (int i = 0; i < kAccounts; ++i) {
        Compte a;
        a.Clear();
        char number[16];
        std::snprintf(number, sizeof number, "%d", 1000 + i);
        a.SetNumero(number);
        a.SetTitreLangue(0, "Compte de l'exercice");
        a.category = i < kAccounts / 2 ? kCatActif : kCatPassif;
        a.order = 1;
        int position = -1;
        if (vedrin_compte_ajoute(core, nullptr, &position, &a, false, false) != 0) return false;
    }
    for (int n = 0; n < entries; ++n) {
        Ecriture e;
        e.Clear();
        e.date = kFirstDay2026 + static_cast<std::int32_t>(static_cast<std::int64_t>(n) * 365 / entries);
        char text[32];
        std::snprintf(text, sizeof text, "%d", 1000 + n % kAccounts);
        e.SetCompteDebit(text);
        std::snprintf(text, sizeof text, "%d", 1000 + (n * 7 + 3) % kAccounts);  // never the debit account
        e.SetCompteCredit(text);
        e.amount = 100 + n % 99991;
        e.SetLibelle("Paiement client selon facture");
        std::snprintf(text, sizeof text, "F-%d", n);
        e.SetPiece(text);
        e.journal = kJournalDefaut;
        e.quantity = kQuantiteAucune;
        e.serial = static_cast<std::int32_t>(++core->serialCounter);
        int position = -1;
        if (vedrin_ecriture_ajoute(core, nullptr, &position, &e) != 0) return false;
    }
    return true;
}

// Opens the books at path into doc as the user's open does, without the erroneous-entries warning;
// false when the document holds no books afterwards.
inline bool OpenBooks(CVedrinDoc& doc, const std::filesystem::path& path)
{
    plat::File file(path, plat::File::OpenMode::kRead);
    plat::Archive ar(file, plat::Archive::Mode::kLoad, plat::Archive::kBuffer3M);
    fileformat::DocRoad road;
    road.warnErroneousEntries = nullptr;
    fileformat::Serialize(doc, ar, road);
    return doc.GetVizadu() != nullptr;
}

// The trial balance: (number, debit, credit) of every account, in chart order, after the balances of
// the whole year are recomputed.
struct TrialLine {
    std::string number;
    Montant debit;
    Montant credit;
    bool operator==(const TrialLine&) const = default;
};

inline std::vector<TrialLine> TrialBalance(CVedrinDoc& doc)
{
    Vizadu* core = doc.GetVizadu();
    std::vector<TrialLine> lines;
    if (core == nullptr) return lines;
    ComputeSoldesComptes(core, FiltreSoldes{});
    vedrin_groupes_calcule(core, nullptr, nullptr);
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
        lines.push_back({a->GetNumero(), a->debit, a->credit});
        return true;
    });
    return lines;
}

}  // namespace generatedbooks
