// Helpers of the reader tests: a model of books with accounts and entries of every kind, and reading
// bytes back through a loading archive.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/writer/tests/writer_test_util.h"

namespace readertest {

// The entry at a position of the books' entry list.
inline Ecriture* EntryAt(Vizadu* core, int i) { return static_cast<Ecriture*>(PtrListAt(&core->ecritures, i)); }

using CorePtr = std::unique_ptr<Vizadu, int (*)(Vizadu*)>;

inline CorePtr NewCore() { return {vedrin_vizadu_cree(kAccesEcriture, 0), vedrin_vizadu_detruit}; }

// Chart with a group, details carrying every optional field, and entries of every kind: plain,
// opening, a multiple entry, currency, VAT with comment, quantity, marked, pre-entered, journal 3.
inline CorePtr BuildModel()
{
    using writertest::AddAccount;
    using writertest::MakeEntry;
    CorePtr core = NewCore();
    Vizadu* c = core.get();
    c->serialCounter = 77;
    AddAccount(c, "10", "Actifs", kCatActif, kCompteGroupeFlag);
    Compte* cash = AddAccount(c, "1000", "Caisse");
    cash->SetGroupe("10");
    cash->level = 1;
    cash->SetCompteTVA("2200");
    cash->vatRate = 7.7f;
    cash->currency = 2;
    cash->budgets[0] = 500;
    cash->budgets[3] = 1234567;
    cash->previous[5] = -99;
    cash->costCentre = 4;
    cash->changeSign = 1;
    cash->extension[199] = 0xAB;
    for (int slot = 1; slot <= 4; ++slot) cash->SetTitreLangue(slot, "Cash");
    AddAccount(c, "2200", "TVA due", kCatPassif);
    AddAccount(c, "3000", "Ventes", kCatPassif);

    Ecriture opening = MakeEntry(19990, "Ouverture", 50000);
    opening.flags |= kEcrOuverture;
    writertest::Post(c, opening);
    Ecriture plain = MakeEntry(20000, "Vente", 12345);
    plain.SetPiece("F-1");
    writertest::Post(c, plain);
    for (int line = 0; line < 2; ++line) {
        Ecriture m = MakeEntry(20010, "Multiple", 100 + line, 5);
        m.SetMultiple(true);
        line == 0 ? m.SetCreditSpecial(kCompteMultiple) : m.SetDebitSpecial(kCompteMultiple);
        writertest::Post(c, m);
    }
    Ecriture fx = MakeEntry(20020, "Devise", 2000);
    fx.currency = 2;
    fx.rate = 1050000;
    fx.currencyAmount = 1900;
    writertest::Post(c, fx);
    Ecriture vat = MakeEntry(20030, "Avec TVA", 10770);
    vat.vatType = 5;
    vat.vatCode = 3;
    vat.vatRate = 7.7f;
    vat.vatLink = 9;
    vat.SetCommentaire("remarque");
    vat.SetGroupe("G1");
    vat.SetReference("R1");
    writertest::Post(c, vat);
    Ecriture qty = MakeEntry(20040, "Quantite", 300);
    qty.quantity = 2500;
    qty.quantityGiven = 1;
    qty.costCentre = 4;
    qty.period = 2;
    qty.SetMarquee(true);
    qty.extension.SetAt(99, 0x5A);
    writertest::Post(c, qty);
    writertest::Post(c, MakeEntry(20050, "Prevu", 10, 0, kJournalPresaisie));
    writertest::Post(c, MakeEntry(20060, "Journal 3", 20, 0, 3));
    return core;
}

inline std::vector<std::uint8_t> Bytes(std::initializer_list<std::vector<std::uint8_t>> parts)
{
    std::vector<std::uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Offset of the first byte where two files differ (their common length when one is a prefix of the
// other), or -1 when they are equal; a readable failure in place of two long byte dumps.
inline long FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

}  // namespace readertest
