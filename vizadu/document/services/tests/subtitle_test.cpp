/*
 * Tests the extract subtitle and the period text of presentations on the Books fixture's accounts
 * and entries. SousTitre and Periode set the output to "stale" before each call, so an expected
 * empty string shows the service cleared it. The subtitle joins balance, budget and previous parts
 * chosen by presentation flags or by separate printing switches. Signs follow the liability and
 * revenue options, and the amounts can be currency balances or include closing and opening
 * entries. The period text comes from the journal filter, the trial balance filter or the
 * document's own ranges, depending on the kind.
 */
#include "vizadu/document/core/tests/books.h"
#include "platform/rc/module.h"
#include "vizadu/document/services/subtitle.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/res/res.h"

namespace {

using docsvctest::Books;
using docsvctest::Day;

// Presentation option bits the subtitle reads; kBudget1 appends budgets[1] after budgets[0],
// separated by the loaded text next.
constexpr std::uint32_t kSolde = 1u << 7, kBudget = 1u << 13, kBudget1 = 1u << 14, kPrecedent = 1u << 15;

class DocSvcSubtitle : public Books {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        Books::SetUp();
        ResetTextList(textes);
        // Kind 3 is the kind that gets a subtitle; tests switch away from it when they need
        // another kind.
        doc.SetPresentationKind(3);
    }
    // Sets the extract account and the subtitle settings before the call; printing makes the
    // service read the impression switches instead of optionsPresentation.
    std::string SousTitre(const char* account, const ReglagesSousTitre& r, bool printing = false)
    {
        doc.SetCompteExtrait(account);
        std::string out = "stale";
        doc.SousTitreReglages() = r;
        GetSousTitrePresentation(doc, textes, out, printing);
        return out;
    }
    // Plages carries the document's own ranges that some kinds read, such as the VAT statement and
    // quantities ranges.
    std::string Periode(int kind, const PlagesPropres& plages = {})
    {
        doc.SetPresentationKind(kind);
        std::string out = "stale";
        doc.PlagesPresentation() = plages;
        GetPeriodePresentationTexte(doc, textes, out);
        return out;
    }
    TextesListe textes;
};

TEST_F(DocSvcSubtitle, BalanceBudgetsAndPreviousFollowTheSwitchesAndSignOptions)
{
    // Amounts are in hundredths: 100000 debit less 25000 credit gives 75000, shown as 750.00.
    Account("1000").debit = 100000;
    Account("1000").credit = 25000;
    Account("2800").credit = 30000;
    Account("3000").budgets[0] = 50000;
    Account("3000").budgets[1] = 20000;
    Account("4000").previous[0] = 12345;
    Account("4000").budgets[0] = 7000;
    const std::string next = rc::LoadString(40433);
    const struct {
        const char* name;
        const char* account;
        std::uint32_t flags;
        std::int32_t signePassif, signeRevenu;
        std::string expected;
    } cases[] = {
        {"asset balance", "1000", kSolde, 0, 0, "  Solde: 750.00"},
        {"liability shown positive", "2800", kSolde, 0, 0, "  Solde: 300.00"},
        {"liability kept debit minus credit", "2800", kSolde, 1, 0, "  Solde: -300.00"},
        {"revenue budgets as kept", "3000", kBudget | kBudget1, 0, 0, "  Budget: 500.00" + next + "200.00"},
        {"revenue budgets reversed", "3000", kBudget | kBudget1, 0, 1, "  Budget: -500.00" + next + "-200.00"},
        {"expense previous year", "4000", kPrecedent | kBudget, 1, 1, "  Budget: 70.00  Pr\xE9" "c\xE9" "dent: 123.45"},
        {"no switch", "1000", 0, 0, 0, ""},
        {"unknown account reads zero", "9999", kSolde | kBudget, 0, 0, "  Solde: 0.00  Budget: 0.00"},
    };
    // For 2800, debit minus credit is -30000: signePassif 0 shows 300.00 and 1 keeps -300.00;
    // signeRevenu 1 likewise negates the revenue budgets, while the expense account 4000 stays
    // positive with both options set.
    for (const auto& c : cases) {
        // A fresh settings object per case, so only the listed fields differ from their defaults.
        ReglagesSousTitre r;
        r.optionsPresentation = c.flags;
        r.signePassif = c.signePassif;
        r.signeRevenu = c.signeRevenu;
        EXPECT_EQ(SousTitre(c.account, r), c.expected) << c.name;
    }
}

TEST_F(DocSvcSubtitle, PrintingTakesItsOwnSwitches)
{
    Account("4000").budgets[0] = 7000;
    ReglagesSousTitre r;
    r.optionsPresentation = kSolde;
    // Printing reads impression instead: with {0, 1, 0, 0} the print shows only the budget while
    // the screen still follows kSolde.
    r.impression = {0, 1, 0, 0};
    EXPECT_EQ(SousTitre("4000", r, true), "  Budget: 70.00");
    EXPECT_EQ(SousTitre("4000", r, false), "  Solde: 0.00");
}

TEST_F(DocSvcSubtitle, CurrencyAccountShowsItsCurrencyBalance)
{
    auto* eur = new CMonnaie();
    eur->SetName("EUR");
    eur->DoInsertInList(doc.Listes().monnaies, false);
    Compte& a = Account("1020");
    // The account refers to its currency by the list id given at insertion.
    a.currency = static_cast<std::uint16_t>(eur->GetId());
    a.debit = 999900;
    a.currencyDebit = 20000;
    a.currencyCredit = 5000;
    ReglagesSousTitre r;
    r.optionsPresentation = kSolde;
    // With monnaie set, the balance comes from the currency columns, 20000 less 5000 giving EUR
    // 150.00; without it, the base debit 999900 shows as 9'999.00 with a thousands separator.
    r.monnaie = true;
    EXPECT_EQ(SousTitre("1020", r), "  Solde:  EUR 150.00");
    r.monnaie = false;
    EXPECT_EQ(SousTitre("1020", r), "  Solde: 9'999.00");
}

TEST_F(DocSvcSubtitle, ClosingEntriesAndOpeningBalance)
{
    // For 1000, the previous amount is the opening entry's 80000, shown as 800.00; the 5000
    // ordinary entry and previous[0] of 111 do not count.
    Post("3000", "1000", 10000)->flags |= kEcrBouclement;   // closing touches both accounts
    Post("1000", "2800", 80000)->flags |= kEcrOuverture;
    Post("1000", "2800", 5000);                               // not an opening entry
    Account("1000").debit = 100000;
    Account("1000").credit = 25000;
    Account("1000").previous[0] = 111;
    Account("3000").debit = 0;
    Account("3000").credit = 40000;
    ReglagesSousTitre r;
    r.optionsPresentation = kSolde | kPrecedent;
    EXPECT_EQ(SousTitre("1000", r), "  Solde: 750.00  Pr\xE9" "c\xE9" "dent: 800.00");
    // With bouclement, the closing entry's 10000 credit on 1000 moves the balance from 750.00 to
    // 650.00, and the previous amount is unchanged.
    r.bouclement = true;
    EXPECT_EQ(SousTitre("1000", r), "  Solde: 650.00  Pr\xE9" "c\xE9" "dent: 800.00");
    // A revenue account adds its closing entries back; the previous amount is last year's.
    Account("3000").previous[0] = 2500;
    r.signeRevenu = 1;
    // 3000 has a 40000 credit less the 10000 closing debit, giving -300.00 with signeRevenu set,
    // and previous[0] of 2500 shows as -25.00.
    EXPECT_EQ(SousTitre("3000", r), "  Solde: -300.00  Pr\xE9" "c\xE9" "dent: -25.00");
}

TEST_F(DocSvcSubtitle, OnlyAnAccountExtractHasASubtitle)
{
    ReglagesSousTitre r;
    r.optionsPresentation = kSolde;
    doc.SetCompteExtrait("1000");
    std::string out = "stale";
    // Kind 0 has no subtitle even with an extract account and kSolde set.
    doc.SetPresentationKind(0);
    doc.SousTitreReglages() = r;
    GetSousTitrePresentation(doc, textes, out, false);
    EXPECT_EQ(out, "");
    doc.SetPresentationKind(3);
    // On kind 3 this account parameter also suppresses the subtitle, and out is still emptied, not
    // left stale.
    doc.Params().compte.o.m_bNature = 1;
    out = "stale";
    GetSousTitrePresentation(doc, textes, out, false);
    EXPECT_EQ(out, "");
}

TEST_F(DocSvcSubtitle, PeriodTextOfEachKind)
{
    // Names periods 3 to 5 in language 0; the period table is zero-based, hence p - 1.
    for (int p : {3, 4, 5}) doc.PeriodesImputation()[static_cast<std::size_t>(p - 1)].name.SetTextLangue("P" + std::to_string(p), 0);
    PlagesPropres plages;
    plages.decompteTVA = {Day(2026, 4, 1), Day(2026, 6, 30)};
    // A start of 0 leaves the range open, and the quantities case expects the year's first day in
    // its place.
    plages.quantites = {0, Day(2026, 2, 28)};
    CFiltreEcritures tableur;
    // Used only at the end, once plages.tableur points to it.
    tableur.m_DateDebut = Day(2026, 7, 1);

    // References into the document's filters: each setup changes state the later cases inherit, so
    // the periods of "one period" carry into "two periods".
    CFiltreEcritures& journal = *doc.GetFiltreModifiable(0);
    CFiltreEcritures& balance = doc.GetFiltreBalance();
    const struct {
        const char* name;
        int kind;
        std::function<void()> setup;
        std::string expected;
    } cases[] = {
        {"one period", 0, [&] { journal.m_nModeDates = 1; journal.m_nPeriodeDebut = journal.m_nPeriodeFin = 3; },
         "P\xE9riode d'imputation:  P3"},
        {"two periods", 16, [&] { journal.m_nPeriodeFin = 5; }, "P\xE9riodes d'imputation:  P3 - P5"},
        {"period beyond the table", 3, [&] { journal.m_nPeriodeDebut = 250; journal.m_nPeriodeFin = 250; },
         "P\xE9riode d'imputation:  "},
        {"periods ignored in date mode", 0, [&] { journal.m_nModeDates = 0; }, "01.01.26 - 31.12.26"},
        {"trial balance without limits", 2, [] {}, "01.01.26 - 31.12.26"},
        {"trial balance from March", 2, [&] { balance.m_DateDebut = Day(2026, 3, 1); }, "01.03.26 - 31.12.26"},
        {"VAT statement", 13, [] {}, "01.04.26 - 30.06.26"},
        {"quantities open start", 19, [] {}, "01.01.26 - 28.02.26"},
        {"spreadsheet without filter", 21, [] {}, "01.01.26 - 31.12.26"},
        {"kind without range", 8, [] {}, "01.01.26 - 31.12.26"},
        {"chart", 1, [] {}, ""},
        {"kind 24", 24, [] {}, ""},
    };
    // Setups run in order and accumulate, so case order matters; a period beyond the table leaves
    // its name empty, and kinds 1 and 24 give no text.
    for (const auto& c : cases) {
        c.setup();
        EXPECT_EQ(Periode(c.kind, plages), c.expected) << c.name;
    }
    plages.tableur = &tableur;
    // kQuatreChiffres prints four-digit years, and the spreadsheet filter's 1 July start replaces
    // the year start.
    doc.Options().options |= OptionsFichier::kQuatreChiffres;
    EXPECT_EQ(Periode(21, plages), "01.07.2026 - 31.12.2026");
}

TEST_F(DocSvcSubtitle, SignReversalAndEditedJournal)
{
    const struct {
        std::uint16_t category;
        std::int32_t passif, revenu;
        int expected;
    } signs[] = {
        {kCatPassif, 0, 1, 1}, {kCatPassif, 1, 0, 0}, {kCatProduit, 1, 0, 1}, {kCatProduit, 0, 1, 0},
        {kCatActif, 0, 0, 0},  {kCatCharge, 0, 0, 0},  {kCatPassif | kCatProduit, 1, 0, 0},
    };
    // A liability is blocked with signePassif 0 and signeRevenu 1, a revenue with signePassif 1
    // and signeRevenu 0; assets, expenses and the combined category give 0 in these cases.
    for (const auto& s : signs)
        EXPECT_EQ(IsSaisieCategorieBloquee(s.category, s.passif, s.revenu), s.expected) << s.category;

    const struct {
        int kind;
        std::int32_t journal;
        int edition;
        int expected;
    } edits[] = {{0, -1, 1, 1}, {0, -1, 2, 1}, {0, -1, 0, 0}, {0, -1, 3, 0}, {0, 4, 1, 0}, {3, -1, 1, 0}};
    // Here only kind 0 with journal -1 and edition 1 or 2 reports a change and writes 12 into out;
    // every other case leaves out at -7.
    for (const auto& e : edits) {
        doc.SetPresentationKind(e.kind);
        std::int32_t out = -7;
        EXPECT_EQ(GetJournalLigneModifiee(doc, e.journal, e.edition, 12, out), e.expected);
        EXPECT_EQ(out, e.expected ? 12 : -7);
    }
}

}  // namespace
