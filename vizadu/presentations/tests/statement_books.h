// The books of the statement tests: a chart with group accounts on three levels, a bank account with a
// mirror account on the liability side, and five entries that leave the bank in the red. Every cell
// text the tests expect is worked out from these entries:
//
//   1000 Caisse      D 1'250.00  C   200.00   balance  1'050.00
//   1020 Banque      D     0.00  C   300.00   balance   -300.00 (shown on 2100 with the mirror option)
//   1100 Debiteurs   D   600.00  C   250.00   balance    350.00
//   2800 Capital                 C 1'000.00
//   3000 Ventes                  C   600.00
//   4000 Achats      D   300.00
//   4400 Loyers      D   200.00
//
// Assets 1'400.00 against liabilities 1'300.00: a profit of 100.00 (revenue 600.00, expenses 500.00).
#pragma once

#include <string>
#include <vector>

#include "pres_fixture.h"
#include "vizadu/document/core/tests/books.h"
#include "vizadu/presentations/cell_texts.h"
#include "vizadu/presentations/presentation_lines.h"

namespace prestest {

using Row = std::vector<std::string>;

// The code-page form (Latin-1) in which the presentations hold their texts, of a UTF-8 literal.
inline std::string Latin1(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xC0 && c < 0xE0 && i + 1 < utf8.size()) {
            out += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
inline Row Latin1(Row row)
{
    for (std::string& cell : row) cell = Latin1(cell);
    return row;
}
// The same for every cell of a table.
inline std::vector<Row> Latin1(std::vector<Row> rows)
{
    for (Row& row : rows)
        for (std::string& cell : row) cell = Latin1(cell);
    return rows;
}

class StatementBooks : public PresDoc {
protected:
    void SetUp() override
    {
        PresDoc::SetUp();
        using docsvctest::Day;
        doc.Options().dateMin = Day(2026, 1, 1);
        doc.Options().dateMax = Day(2026, 12, 31);
        Add(MakeAccount("1", "Actifs", kCatActif, kCompteGroupeFlag));
        Add(MakeAccount("10", "Liquidites", kCatActif, kCompteGroupeFlag, "1"));
        Add(MakeAccount("1000", "Caisse", kCatActif, 0, "10"));
        Add(MakeAccount("1020", "Banque", kCatActif, 0, "10"));
        Add(MakeAccount("1100", "Debiteurs", kCatActif, 0, "1"));
        Add(MakeAccount("2", "Passifs", kCatPassif, kCompteGroupeFlag));
        Add(MakeAccount("2000", "Fournisseurs", kCatPassif, 0, "2"));
        Compte mirror = MakeAccount("2100", "Banque (decouvert)", kCatPassif, kCompteMiroirFlag, "2");
        mirror.SetCompteMiroir("1020");
        Add(mirror);
        Add(MakeAccount("2800", "Capital", kCatPassif, 0, "2"));
        Add(MakeAccount("3", "Produits", kCatProduit, kCompteGroupeFlag));
        Add(MakeAccount("3000", "Ventes", kCatProduit, 0, "3"));
        Add(MakeAccount("4", "Charges", kCatCharge, kCompteGroupeFlag));
        Add(MakeAccount("4000", "Achats", kCatCharge, 0, "4"));
        Add(MakeAccount("4400", "Loyers", kCatCharge, 0, "4"));
        Post(MakeEntry(Day(2026, 1, 1), "1000", "2800", 100000, "Apport"));
        Post(MakeEntry(Day(2026, 3, 1), "1100", "3000", 60000, "Facture"));
        Post(MakeEntry(Day(2026, 3, 15), "4000", "1020", 30000, "Achat"));
        Post(MakeEntry(Day(2026, 4, 1), "4400", "1000", 20000, "Loyer"));
        Post(MakeEntry(Day(2026, 6, 30), "1000", "1100", 25000, "Encaissement"));
    }

    // The cell texts of every line of the shown presentation, codes 0 .. columns - 1.
    std::vector<Row> Lines(int columns)
    {
        std::vector<Row> rows;
        for (int n = 0; n < doc.Etat().lignes; ++n) {
            EXPECT_EQ(pres::LoadLigne(doc, 1, n, nullptr), 0) << n;
            Row row;
            for (int code = 0; code < columns; ++code) {
                std::string text;
                std::uint32_t colour = 0;
                pres::GetCellTexteCouleur(doc, 1, code, {}, text, colour);
                row.push_back(text);
            }
            rows.push_back(row);
        }
        return rows;
    }
};

}  // namespace prestest
