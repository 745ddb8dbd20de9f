#include <deque>

#include "vizadu/document/core/tests/books.h"
#include "vizadu/document/services/vat_display.h"

namespace {

using docsvctest::Books;

// A journal list of lines owned by the test. A null account is the multiple-entry placeholder.
class DocAffichageTVA : public Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        ASSERT_EQ(PtrListCreate(&list, kListeEcritures, false), 0);
        doc.Options().options |= OptionsFichier::kTVACodes;
    }
    void TearDown() override { PtrListFree(&list); }

    Ecriture& Line(const char* debit, const char* credit, Montant amount, std::int32_t multiple = 0,
                   std::int32_t link = 0, std::uint16_t vatType = 0)
    {
        Ecriture& e = lines.emplace_back();
        e = enginetest::MakeEntry(docsvctest::Day(2026, 3, 1), debit ? debit : "", credit ? credit : "", amount);
        if (debit == nullptr)
            e.SetDebitSpecial(kCompteMultiple);
        if (credit == nullptr)
            e.SetCreditSpecial(kCompteMultiple);
        if (multiple != 0)
            e.flags |= kEcrMultiple;
        e.multiple = multiple;
        e.vatLink = link;
        e.vatType = vatType;
        e.SetCompte2("XX");
        EXPECT_EQ(PtrListAppend(&list, &e), 0);
        return e;
    }
    // The lines stored as the journal keeps them: the last line of a multiple entry is marked.
    void CloseMultiple() { lines.back().flags |= kEcrDerniereLigne; }

    PtrList list{};
    std::deque<Ecriture> lines;
};

TEST_F(DocAffichageTVA, CounterAccountOfMultipleEntries)
{
    struct Fill {
        const char* name;
        int line;            // index into the entry's lines
        bool vatFlag;
        const char* account2;
        std::uint16_t centre;
    };
    // One real account on the credit side: the debit lines show it; the credit line faces two debit
    // accounts and keeps its text.
    {
        Line("4000", nullptr, 6000, 1);
        Line("4100", nullptr, 4000, 1);
        Line(nullptr, "1020", 10000, 1).costCentre = 5;
        CloseMultiple();
    }
    // Two credit accounts: nothing to show on the debit line, unless the counterpart display option
    // names the counterpart line.
    {
        Line("4000", nullptr, 10000, 2);
        Line(nullptr, "1020", 7000, 2).flags |= kEcrContrepartie;
        Line(nullptr, "1000", 3000, 2);
        CloseMultiple();
    }
    // A VAT run on the first two lines: the third line shows the run's account.
    {
        Line("4000", nullptr, 10000, 3, 9, 1).costCentre = 8;
        Line("1170", nullptr, 810, 3, 9, 1);
        Line(nullptr, "1020", 10810, 3);
        CloseMultiple();
    }
    const Fill fills[] = {
        {"only credit account", 0, false, "1020", 5},
        {"second debit line too", 1, false, "1020", 5},
        {"credit line facing two debits", 2, false, "XX", 0},
        {"debit facing two credits", 3, false, "XX", 0},
        {"credit line facing one debit", 4, false, "4000", 0},
        {"third line of a run shows the base account", 8, false, "4000", 8},
        {"VAT flag on a line that is no counterpart", 3, true, "XX", 0},
        {"VAT flag on the counterpart line names its own account", 4, true, "1020", 0},
    };
    for (const Fill& f : fills) {
        Ecriture& e = lines[static_cast<std::size_t>(f.line)];
        e.SetCompte2("XX");
        e.extraWords.SetAt(1, 0);
        RemplitContrepartieMultiple(doc, &list, f.line, f.vatFlag);
        EXPECT_STREQ(e.GetCompte2(), f.account2) << f.name;
        EXPECT_EQ(GetCentreContrepartie(e), f.centre) << f.name;
    }

    doc.Reglages().defGen.contrepartieMultiple = 1;
    RemplitContrepartieMultiple(doc, &list, 3, false);
    EXPECT_STREQ(lines[3].GetCompte2(), "1020");
    RemplitContrepartieMultiple(doc, &list, 5, false);
    EXPECT_STREQ(lines[5].GetCompte2(), "1020");
    // The first entry has no counterpart line: the option changes nothing there.
    lines[2].SetCompte2("XX");
    RemplitContrepartieMultiple(doc, &list, 2, false);
    EXPECT_STREQ(lines[2].GetCompte2(), "XX");
}

TEST_F(DocAffichageTVA, RelatedAmountsOfVatRuns)
{
    // Purchase run of type 2 with its VAT on the third line, inside a multiple entry that goes on.
    Line("4000", nullptr, 10000, 1, 7, 2);
    Line("4010", nullptr, 500, 1, 7, 2);
    Line("1170", nullptr, 810, 1, 7, 2);
    Line(nullptr, "2000", 11310, 1).flags |= kEcrContrepartie;
    CloseMultiple();
    // A sale run of type 5 of two lines is too short; its stale values are cleared.
    Line("1100", "3000", 5000, 0, 8, 5);
    Line("1100", "2200", 405, 0, 8, 5);
    SetMontantLie(lines[4], 999);
    lines[4].extraWords.SetAt(0, kRoleTVA);
    // A run of type 1 that is a whole multiple entry ending one line after its VAT line.
    Line("4000", nullptr, 20000, 3, 9, 1);
    Line("1170", nullptr, 1620, 3, 9, 1);
    Line(nullptr, "1020", 21620, 3, 9, 1);
    CloseMultiple();
    // The same ending three lines after its VAT line: no third role.
    Line("4000", nullptr, 100, 4, 10, 1);
    Line("1170", nullptr, 8, 4, 10, 1);
    Line("4100", nullptr, 50, 4, 10, 1);
    Line("1171", nullptr, 4, 4, 10, 1);
    Line(nullptr, "1020", 162, 4, 10, 1);
    CloseMultiple();

    doc.Options().options &= ~OptionsFichier::kTVACodes;
    PrepareAffichageTVA(doc, &list);
    EXPECT_EQ(GetMontantLie(lines[4]), 999) << "outside the VAT-codes mode nothing changes";
    EXPECT_STREQ(lines[0].GetCompte2(), "XX");

    doc.Options().options |= OptionsFichier::kTVACodes;
    PrepareAffichageTVA(doc, &list);
    const struct {
        int line;
        Montant related;
        std::uint32_t role;
    } expected[] = {
        {0, 810, kRoleBase}, {1, 0, kRoleBase}, {2, 10000, kRoleTVA}, {3, 0, kRoleBase},
        {4, 0, kRoleBase}, {5, 0, kRoleBase},
        {6, 1620, kRoleBase}, {7, 20000, kRoleTVA}, {8, 20000, kRoleTroisieme},
        {9, 8, kRoleBase}, {10, 100, kRoleTVA}, {11, 0, kRoleBase}, {12, 0, kRoleBase}, {13, 0, kRoleBase},
    };
    for (const auto& x : expected) {
        EXPECT_EQ(GetMontantLie(lines[static_cast<std::size_t>(x.line)]), x.related) << "line " << x.line;
        EXPECT_EQ(GetRoleTVA(lines[static_cast<std::size_t>(x.line)]), x.role) << "line " << x.line;
    }
    // The counterparts were filled with the journal: the debit lines of the purchase face 2000 alone.
    EXPECT_STREQ(lines[0].GetCompte2(), "2000");
    EXPECT_STREQ(lines[2].GetCompte2(), "2000");
    EXPECT_STREQ(lines[4].GetCompte2(), "XX");   // no multiple entry
}

}  // namespace
