/*
 * Checks the document's lookups: accounts by exact number, the principal account of an entry,
 * charge centres and currencies by name and id, counts, and the splitting of a dotted number into
 * parts. The Books fixture supplies the accounts, and Post adds entries; the tests expect six
 * accounts.
 */
#include "vizadu/document/core/tests/books.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/engine/records/monnaie.h"

namespace {

using docsvctest::Books;

class DocSvcLookups : public Books {};

TEST_F(DocSvcLookups, AccountsByExactNumber)
{
    // Makes 1100 the hidden account that the refuseHidden rows either find or refuse.
    Account("1100").SetCache(true);
    const struct {
        const char* name;
        const char* number;
        bool refuseHidden;
        const char* found;  // null: not found
    } cases[] = {
        {"exact number", "1000", false, "1000"},
        {"leading blank", " 1000", false, nullptr},
        {"trailing blank", "1000 ", false, nullptr},
        {"multiple placeholder", "\xFF", false, nullptr},
        {"none placeholder", "\xFE" "1000", false, nullptr},
        {"hidden found", "1100", false, "1100"},
        {"hidden refused", "1100", true, nullptr},
        {"unknown", "5000", false, nullptr},
    };
    for (const auto& c : cases) {
        // This pointer is one no lookup could return, and it is only compared, never read, to
        // prove that a failed FindCompte leaves out untouched.
        Compte* sentinel = reinterpret_cast<Compte*>(&doc);
        Compte* out = sentinel;
        EXPECT_EQ(FindCompte(doc, c.number, &out, c.refuseHidden), c.found ? 0 : 1) << c.name;
        if (c.found)
            EXPECT_STREQ(out->number, c.found) << c.name;
        else
            EXPECT_EQ(out, sentinel) << c.name;
        // LookupCompte has no hidden flag, so its result is compared only in rows that do not
        // refuse hidden accounts.
        Compte* looked = LookupCompte(doc, c.number);
        if (!c.refuseHidden) {
            EXPECT_EQ(looked != nullptr, c.found != nullptr) << c.name;
        }
    }
    // A failed CopieCompte returns 1 and leaves the copy as it was, while a found account fills
    // the copy, titles included.
    Compte copy = enginetest::MakeAccount("x", "untouched", 0);
    EXPECT_EQ(CopieCompte(doc, "9999", copy), 1);
    EXPECT_STREQ(copy.number, "x");
    EXPECT_EQ(CopieCompte(doc, "1100", copy), 0);
    EXPECT_STREQ(copy.titles[0], "Debiteurs");
}

// The principal account is the debit one. When the debit side holds the multiple placeholder 0xFF
// it is the credit one, and the 0xFE placeholder gives none.
TEST_F(DocSvcLookups, PrincipalAccountOfAnEntry)
{
    Ecriture e = enginetest::MakeEntry(1, "1000", "3000", 100);
    EXPECT_STREQ(GetEcritureComptePrincipal(doc, e)->number, "1000");
    e.SetDebitSpecial(0xFF);
    EXPECT_STREQ(GetEcritureComptePrincipal(doc, e)->number, "3000");
    e.SetDebitSpecial(0xFE);
    EXPECT_EQ(GetEcritureComptePrincipal(doc, e), nullptr);
}

// A centre is found by name only while analytique is on, unless the last argument is true, and
// empty or unknown names give kAucunId. Ids are matched on their low 16 bits, 0 and 0xFFFF find
// nothing, and their names read as empty.
TEST_F(DocSvcLookups, CentresAndCurrenciesByNameAndId)
{
    doc.SetAnalytique(true);
    EXPECT_EQ(FindCentreId(doc, "ADM", false), kAucunId);   // empty list
    auto* centre = new CCentreCharge();
    centre->SetName("ADM");
    centre->DoInsertInList(doc.Listes().centres, false);
    const std::uint16_t id = centre->GetId();
    EXPECT_EQ(FindCentreId(doc, "ADM", false), id);
    EXPECT_EQ(FindCentreId(doc, "", true), kAucunId);
    EXPECT_EQ(FindCentreId(doc, "VEN", false), kAucunId);
    doc.SetAnalytique(false);
    EXPECT_EQ(FindCentreId(doc, "ADM", false), kAucunId);
    EXPECT_EQ(FindCentreId(doc, "ADM", true), id);
    EXPECT_EQ(GetCentre(doc, id), centre);
    EXPECT_EQ(GetCentre(doc, 0x10000u | id), centre);   // only the low 16 bits count
    EXPECT_EQ(GetCentre(doc, 0), nullptr);
    EXPECT_EQ(GetCentre(doc, 0xFFFF), nullptr);
    EXPECT_EQ(GetCentreNom(doc, id), "ADM");
    EXPECT_EQ(GetCentreNom(doc, 0), "");

    EXPECT_EQ(FindMonnaieId(doc, "EUR"), kAucunId);
    auto* eur = new CMonnaie();
    eur->SetName("EUR");
    eur->DoInsertInList(doc.Listes().monnaies, false);
    EXPECT_EQ(FindMonnaieId(doc, "EUR"), eur->GetId());
    EXPECT_EQ(FindMonnaieId(doc, "USD"), kAucunId);
    EXPECT_EQ(GetMonnaie(doc, eur->GetId()), eur);
    EXPECT_EQ(GetMonnaieNom(doc, eur->GetId()), "EUR");
    EXPECT_EQ(GetMonnaieNom(doc, 0), "");
    EXPECT_EQ(GetPeriode(doc, 1), nullptr);
}

// ExtraitPartiePointee writes the n-th dot-separated part and the count of dots in the whole text.
// A 256-character part makes it return false, with the one dot still counted.
TEST_F(DocSvcLookups, CountsAndDottedParts)
{
    Post("1000", "3000", 100);
    Post("4000", "1020", 100);
    EXPECT_EQ(GetNbComptes(doc), 6);
    EXPECT_EQ(GetNbEcritures(doc), 2);
    EXPECT_EQ(GetNbEcrituresCompte(doc), 0);
    EXPECT_EQ(GetNbEcrituresJournal(doc), 0);

    const struct {
        const char* text;
        int n;
        const char* part;
        int points;
    } cases[] = {
        {"12.34.567", 0, "12", 2}, {"12.34.567", 1, "34", 2}, {"12.34.567", 2, "567", 2},
        {"abc", 0, "abc", 0}, {".x.", 1, "x", 2}, {"", 0, "", 0},
    };
    for (const auto& c : cases) {
        std::string part = "stale";
        int points = -1;
        EXPECT_TRUE(ExtraitPartiePointee(c.text, part, c.n, points)) << c.text;
        EXPECT_EQ(part, c.part) << c.text << " " << c.n;
        EXPECT_EQ(points, c.points) << c.text;
    }
    std::string part;
    int points = 0;
    EXPECT_FALSE(ExtraitPartiePointee("1." + std::string(256, 'x'), part, 1, points));
    EXPECT_EQ(points, 1);
}

}  // namespace
