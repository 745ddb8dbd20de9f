/*
 * Checks the presentation helpers: amounts as rounded or formatted text, the period combos,
 * indents, whether each presentation kind is filtered, journal column mapping, sums of marked
 * entries, and the small amount records. The fixture installs the program resources once for the
 * suite and resets the text list that AppendIndent takes before each test.
 */
#include "vizadu/document/core/tests/books.h"
#include "platform/ui/lists.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/document/services/presentation_records.h"
#include "vizadu/res/res.h"

namespace {

using docsvctest::Books;
using docsvctest::Day;

class DocSvcPresentation : public Books {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        Books::SetUp();
        ResetTextList(textes);
    }
    TextesListe textes;
};

// Rounds to whole units half away from zero: 1250 gives 13, -1250 gives -13, 49 gives 0 and -50
// gives -1.
TEST_F(DocSvcPresentation, AmountTexts)
{
    const struct {
        Montant amount;
        const char* rounded;
    } rounding[] = {{1249, "12"}, {1250, "13"}, {-1250, "-13"}, {-1249, "-12"}, {49, "0"}, {-50, "-1"}, {123456789, "1'234'568"}};
    for (const auto& c : rounding) EXPECT_EQ(GetMontantArrondiTexte(doc, c.amount), c.rounded) << c.amount;

    // Even with the zero characters set to '-', 5 still shows as 0.05.
    doc.Formats().montant.zeroIntegerChar = '-';
    doc.Formats().montant.zeroDecimalsChar = '-';
    EXPECT_EQ(GetMontantTexte(doc, 5, 2), "0.05");
    EXPECT_EQ(GetMontantTexte(doc, 120000, 2), "1'200.00");
    EXPECT_EQ(GetMontantTexte(doc, -12345, 3), "-12.345");
}

TEST_F(DocSvcPresentation, PeriodCombosAndIndent)
{
    doc.Fichier().nbPeriodes = 3;
    doc.PeriodesImputation()[0].name.SetTextLangue("Janvier", 0);
    doc.PeriodesImputation()[1].name.SetTextLangue("F\xE9vrier", 0);
    doc.PeriodesImputation()[2].name.SetTextLangue("fin", 0);
    ui::ComboBox from, to;
    // Three periods give two combo entries, each written as "n: name" and numbered from 1. With no
    // periods, the combos stay empty.
    FillPeriodeCombos(doc, from, to);
    for (ui::ComboBox* combo : {&from, &to}) {
        ASSERT_EQ(combo->GetCount(), 2);
        EXPECT_EQ(combo->GetLBText(0), "1: Janvier");
        EXPECT_EQ(combo->GetLBText(1), "2: F\xE9vrier");
    }
    doc.Fichier().nbPeriodes = 0;
    ui::ComboBox none, none2;
    FillPeriodeCombos(doc, none, none2);
    EXPECT_EQ(none.GetCount(), 0);

    const struct {
        int levels;
        const char* expected;
    } indents[] = {{0, "x"}, {1, "x  "}, {3, "x      "}, {-2, "x"}};
    // Each level appends two blanks, and a negative count appends none.
    for (const auto& c : indents) {
        std::string text = "x";
        AppendIndent(doc, textes, text, c.levels);
        EXPECT_EQ(text, c.expected) << c.levels;
    }
}

// The setups are never undone, so each row sees the filters left by the rows above. The extract
// row is true because the journal row left a start date on filter 0, which the extract shares. The
// VAT statement and the spreadsheet count as filtered only once their external pointer is set to a
// filter with a criterion or dates.
TEST_F(DocSvcPresentation, FilterStateOfEachKind)
{
    doc.Fichier().nbPeriodes = 12;
    CFiltreEcritures decompte, tableur;
    FiltresExternes& externes = doc.FiltresExternesPresentation();
    const struct {
        const char* name;
        int kind;
        std::function<void()> setup;
        bool expected;
    } cases[] = {
        {"journal unfiltered", 0, [] {}, false},
        {"journal with dates", 0, [&] { doc.GetFiltreModifiable(0)->m_DateDebut = Day(2026, 3, 1); }, true},
        {"extract shares the journal filter", 3, [] {}, true},
        {"chart unfiltered", 1, [] {}, false},
        {"balance sheet categories", 4, [&] { doc.GetFiltreModifiable(4)->m_nCategories = 0x2; }, true},
        {"trial balance without the revenues", 2, [&] { doc.GetFiltreBalance().m_nCategories = 0x2E; }, true},
        {"quantities unfiltered", 19, [] {}, false},
        {"VAT statement without a filter of its own", 13, [] {}, false},
        {"VAT statement with a criterion", 13, [&] { decompte.m_bUnCritere = 1; externes.decompteTVA = &decompte; }, true},
        {"spreadsheet without filter", 21, [] {}, false},
        {"spreadsheet with dates", 21, [&] { tableur.m_DateFin = Day(2026, 6, 30); externes.tableur = &tableur; }, true},
        {"kind without filter", 8, [] {}, false},
    };
    for (const auto& c : cases) {
        c.setup();
        EXPECT_EQ(IsFiltreActif(doc, c.kind, nullptr), c.expected) << c.name;
    }

    // For kind 0, partial follows m_bMultiplesPartielles of filter 0.
    CFiltreEcritures& journal = *doc.GetFiltreModifiable(0);
    journal.m_bUnCritere = 1;
    journal.m_bMultiplesPartielles = 1;
    doc.SetPresentationKind(0);
    bool partial = false;
    EXPECT_TRUE(IsPresentationFiltree(doc, &partial));
    EXPECT_TRUE(partial);
    journal.m_bMultiplesPartielles = 0;
    EXPECT_TRUE(IsPresentationFiltree(doc, &partial));
    EXPECT_FALSE(partial);
}

TEST_F(DocSvcPresentation, JournalColumnsAndMergeFilter)
{
    // GetFiltreFusion gives back its argument for kinds 2, 3 and 16, and 0 for kinds 0 and 1.
    for (const auto& [kind, expected] : {std::pair{0, 0}, {1, 0}, {2, 7}, {3, 7}, {16, 7}}) {
        doc.SetPresentationKind(kind);
        EXPECT_EQ(GetFiltreFusion(doc, 7), expected) << kind;
    }

    // Only kind 0 remaps columns. Column 6 stays as it is, column 7 becomes 15 with extra and
    // without analytique and 12 otherwise, and column 9 becomes 17 with extra.
    const struct {
        int kind, column;
        bool extra, analytique;
        int expected;
    } cases[] = {
        {0, 6, true, false, 6}, {0, 6, false, true, 6}, {0, 7, true, false, 15}, {0, 7, false, false, 12},
        {0, 7, true, true, 12}, {0, 9, true, false, 17}, {3, 7, true, false, 7},  {2, 10, false, false, 10},
    };
    for (const auto& c : cases) {
        doc.SetPresentationKind(c.kind);
        EXPECT_EQ(MapJournalColumn(doc, c.column, c.extra, c.analytique), c.expected)
            << c.kind << " " << c.column << " " << c.extra << c.analytique;
    }
}

TEST_F(DocSvcPresentation, MarkedSums)
{
    Ecriture multipleDebit = enginetest::MakeEntry(Day(2026, 2, 1), "1000", "3000", 1000);
    // The placeholder code followed by a terminator makes the debit side a multiple one.
    multipleDebit.debitAccount[0] = static_cast<char>(kCompteMultiple);
    multipleDebit.debitAccount[1] = 0;
    Ecriture multipleCredit = enginetest::MakeEntry(Day(2026, 2, 1), "1000", "3000", 2000);
    multipleCredit.creditAccount[0] = static_cast<char>(kCompteMultiple);
    multipleCredit.creditAccount[1] = 0;
    const Ecriture plain = enginetest::MakeEntry(Day(2026, 2, 1), "1000", "3000", 300);
    doc.SetCompteExtrait("3000");
    // A multiple side adds only the other side's amount, and the journal adds both sides. Sign -1
    // subtracts. The extract adds only the side of the shown account, 3000 here, and kind 2 adds
    // nothing for a plain entry.
    const struct {
        const char* name;
        int kind;
        const Ecriture* entry;
        int sign;
        Montant debit, credit;
    } cases[] = {
        {"placeholder debit in the journal", 0, &multipleDebit, 1, 0, 1000},
        {"placeholder debit in the extract", 3, &multipleDebit, 1, 0, 1000},
        {"placeholder debit in the trial balance", 2, &multipleDebit, 1, 0, 1000},
        {"placeholder credit", 3, &multipleCredit, 1, 2000, 0},
        {"journal counts both sides", 0, &plain, 1, 300, 300},
        {"unmarked in the journal", 0, &plain, -1, -300, -300},
        {"extract of the credit account", 3, &plain, 1, 0, 300},
        {"other presentation", 2, &plain, 1, 0, 0},
    };
    for (const auto& c : cases) {
        doc.SetPresentationKind(c.kind);
        SommesMarquees sums;
        AddToMarkedSums(doc, sums, c.sign, *c.entry);
        EXPECT_EQ(sums.debit, c.debit) << c.name;
        EXPECT_EQ(sums.credit, c.credit) << c.name;
    }
    // The sums build up across calls. Shown as 1000, the entry adds its debit; shown as 4000,
    // which is on neither side, it adds nothing.
    doc.SetPresentationKind(3);
    SommesMarquees sums;
    for (const char* shown : {"1000", "4000"}) {
        doc.SetCompteExtrait(shown);
        AddToMarkedSums(doc, sums, 1, plain);
    }
    EXPECT_EQ(sums.debit, 300);
    EXPECT_EQ(sums.credit, 0);
}

// Builds a PairesMontants that holds the six amounts as given.
PairesMontants Paires(std::array<Montant, 6> amounts)
{
    PairesMontants p;
    p.montants = amounts;
    return p;
}

// Adjacent amounts form pairs. Net turns 500/200 into 0/300 and 100/400 into 300/0. Max sets both
// sides of a pair to the larger source side, and Add adds element by element. Swap exchanges the
// two sides of each pair. SetColumn writes the triple into the second sides, or into both sides
// with true, and MontantAt throws past index 5.
TEST_F(DocSvcPresentation, AmountPairs)
{
    const PairesMontants source = Paires({500, 200, 100, 400, 7, 7});
    PairesMontants p = Paires({1, 1, 1, 1, 1, 1});
    p.Net(source);
    EXPECT_EQ(p.montants, (std::array<Montant, 6>{0, 300, 300, 0, 0, 0}));
    p.Max(source);
    EXPECT_EQ(p.montants, (std::array<Montant, 6>{500, 500, 400, 400, 7, 7}));
    p.Add(source);
    EXPECT_EQ(p.montants, (std::array<Montant, 6>{1000, 700, 500, 800, 14, 14}));
    p.Swap();
    EXPECT_EQ(p.montants, (std::array<Montant, 6>{700, 1000, 800, 500, 14, 14}));
    TroisMontants triple{{9, 8, 7}};
    p.SetColumn(triple, false);
    EXPECT_EQ(p.montants, (std::array<Montant, 6>{700, 9, 800, 8, 14, 7}));
    p.SetColumn(triple, true);
    EXPECT_EQ(p.montants, (std::array<Montant, 6>{9, 9, 8, 8, 7, 7}));
    p.From(source);
    EXPECT_EQ(p.montants, source.montants);
    EXPECT_EQ(MontantAt(source.montants, 3), 400);
    EXPECT_THROW(MontantAt(source.montants, 6), std::out_of_range);

    // n counts the pairs compared, starting from the first: any n above 3 acts as 3, and a
    // negative n compares none. Less means a first side below its second, and greater means the
    // reverse.
    const struct {
        std::array<Montant, 6> amounts;
        int n;
        bool differ, less, greater;
    } tests[] = {
        {{1, 1, 2, 2, 3, 3}, 3, false, false, false},
        {{1, 1, 2, 2, 3, 4}, 2, false, false, false},
        {{1, 1, 2, 2, 3, 4}, 3, true, true, false},
        {{5, 1, 2, 2, 3, 3}, 1, true, false, true},
        {{5, 1, 2, 2, 3, 4}, 9, true, true, true},
        {{5, 1, 2, 2, 3, 4}, -1, false, false, false},
    };
    for (const auto& t : tests) {
        const PairesMontants q = Paires(t.amounts);
        EXPECT_EQ(q.Differ(t.n), t.differ) << t.n;
        EXPECT_EQ(q.AnyLess(t.n), t.less) << t.n;
        EXPECT_EQ(q.AnyGreater(t.n), t.greater) << t.n;
    }
    SoldeTriple zero;
    EXPECT_FALSE(zero.AnyNonZero());
    zero.montants[5] = -1;
    EXPECT_TRUE(zero.AnyNonZero());
    zero.Clear();
    EXPECT_FALSE(zero.AnyNonZero());
}

// Init takes the account's balance as credit minus debit, 600 - 100 = 500, and IsNonZero also
// looks at second. LignesMontants Init sets the owner and clears the lines, while Clear clears the
// lines and keeps the owner.
TEST_F(DocSvcPresentation, OtherAmountRecords)
{
    Compte& rent = Account("2800");
    rent.debit = 100;
    rent.credit = 600;
    CompteSoldeItem item;
    item.Init(&rent);
    EXPECT_EQ(item.compte, &rent);
    EXPECT_EQ(item.solde, 500);
    EXPECT_TRUE(item.IsNonZero());
    Account("1000").debit = 0;
    Account("1000").credit = 0;
    item.Init(&Account("1000"));
    EXPECT_FALSE(item.IsNonZero());
    item.second = 3;
    EXPECT_TRUE(item.IsNonZero());

    MontantTriple triple{{1, 2, 3}, 4};
    triple.Clear();
    EXPECT_EQ(triple.montants, (std::array<Montant, 3>{}));
    EXPECT_EQ(triple.valeur, 0);

    LignesMontants block;
    block.lignes[15][2] = 8;
    int owner = 0;
    block.Init(&owner);
    EXPECT_EQ(block.owner, &owner);
    EXPECT_EQ(block.lignes[15][2], 0);
    block.lignes[0][0] = 8;
    block.Clear();
    EXPECT_EQ(block.owner, &owner);
    EXPECT_EQ(block.lignes[0][0], 0);
}

}  // namespace
