// The cells of the journal, the chart and the trial balance of a small file, line by line, with the
// separators, the status letters and the marked background, against texts worked out by hand.
#include "vizadu/presentations/cell_texts.h"
#include "vizadu/presentations/presentation_lines.h"

#include <string>
#include <vector>

#include "pres_fixture.h"
#include "vizadu/document/core/tests/books.h"
#include "vizadu/engine/core/selection.h"

namespace {

using prestest::MakeAccount;
using prestest::MakeEntry;
using Row = std::vector<std::string>;

// Background expected on marked lines: the marked entry Stored(2) in the journal and the marked
// account 1020 in the chart and the balance.
constexpr std::uint32_t kMarque = 0x6FC0FF;  // RGB 255, 192, 111
constexpr std::uint32_t kBlanc = 0xFFFFFF;

using docsvctest::Day;

// Fixture with four accounts and a title account, five journal lines, one opening entry, one
// blocked and marked entry, and one split payment.
class CellFixture : public prestest::PresDoc {
protected:
    void SetUp() override
    {
        PresDoc::SetUp();
        doc.Options().dateMin = Day(2026, 1, 1);
        doc.Options().dateMax = Day(2026, 12, 31);
        Add(MakeAccount("1000", "Caisse", kCatActif));
        Add(MakeAccount("1020", "Banque", kCatActif));
        Add(MakeAccount("2000", "Fournisseurs", kCatPassif));
        Add(MakeAccount("3000", "Ventes", kCatProduit));
        Add(MakeAccount("9000", "Comptes d'ordre", 0, kCompteTitreFlag));
        Post(MakeEntry(Day(2026, 1, 1), "1000", "2000", 50000, "Solde initial"));
        Post(MakeEntry(Day(2026, 1, 2), "1000", "3000", 10000, "Vente"), "1");
        Post(MakeEntry(Day(2026, 1, 2), "1020", "3000", 5000, "Vente banque"), "2");
        // The payment is split over two lines that share piece "3". The debit line's credit side
        // and the credit line's debit side are the multiple-account placeholder, which the journal
        // shows as "...".
        Ecriture debit = MakeEntry(Day(2026, 1, 5), "2000", "", 3000, "Paiement");
        debit.SetCreditSpecial(kCompteMultiple);
        debit.multiple = 1;
        Post(debit, "3");
        Ecriture credit = MakeEntry(Day(2026, 1, 5), "", "1020", 3000, "Paiement");
        credit.SetDebitSpecial(kCompteMultiple);
        credit.multiple = 1;
        Post(credit, "3");
        // Stored indexes follow posting order: entry 0 is the opening entry (letter "O") and entry
        // 2 is the blocked bank sale (letter "C").
        Stored(0).flags |= kEcrOuverture;
        Stored(2).flags |= kEcrBloquee;
        Stored(2).SetMarquee(true);
        Account("1020")->flags |= kCompteMarqueFlag;
    }
    // skipChecks lets the entries in without validation. ASSERT_EQ only stops this helper, so a
    // failed post leaves the fixture short of lines.
    void Post(Ecriture e, const char* piece = "")
    {
        e.SetPiece(piece);
        int position = -1;
        OptionsAjout options;
        options.skipChecks = true;
        ASSERT_EQ(vedrin_ecriture_ajoute(doc.GetVizadu(), &doc.GetVizadu()->ecritures, &position, &e, options), 0);
    }
    Ecriture& Stored(int i) { return *static_cast<Ecriture*>(PtrListAt(&doc.GetVizadu()->ecritures, i)); }
    // Builds the list of every entry, makes it the selection and sets presentation kind 0 with its
    // line count. The journal cells read from this state.
    void ShowJournal()
    {
        PtrList* list = nullptr;
        ASSERT_EQ(BuildEcritureList(doc.GetVizadu(), &list, 0, 0, nullptr, nullptr, kJournalTout, false, false), 0);
        doc.Selection() = list;
        doc.SetPresentationKind(0);
        doc.Etat().lignes = vedrin_liste_nombre(list);
    }
    // The cells 0 .. count - 1 of line n, and the line's background (every cell must agree).
    Row Cells(int n, int count, pres::LigneChargee& loaded, std::uint32_t& background,
              const pres::OptionsCellule& options = {})
    {
        // LoadLigne must come before the cell reads, which take their text from the line loaded in
        // pane 1.
        EXPECT_EQ(pres::LoadLigne(doc, 1, n, &loaded), 0) << n;
        Row row;
        for (int code = 0; code < count; ++code) {
            std::string text;
            std::uint32_t colour = 0;
            pres::GetCellTexteCouleur(doc, 1, code, options, text, colour);
            // The first cell sets the expected background; every later cell of the line must
            // report the same colour.
            if (code == 0) background = colour;
            EXPECT_EQ(colour, background) << "line " << n << " code " << code;
            row.push_back(text);
        }
        return row;
    }
    // A drawn line as the view gets it.
    struct Line {
        Row cells;
        int separator;
        int dateSeparator;
        std::uint32_t background;
    };
    void ExpectLines(const std::vector<Line>& lines)
    {
        for (std::size_t n = 0; n < lines.size(); ++n) {
            SCOPED_TRACE(n);
            pres::LigneChargee loaded;
            std::uint32_t background = 0;
            const int line = static_cast<int>(n);
            EXPECT_EQ(Cells(line, static_cast<int>(lines[n].cells.size()), loaded, background), lines[n].cells);
            EXPECT_EQ(loaded.separateur, lines[n].separator);
            EXPECT_EQ(loaded.separateurDate, lines[n].dateSeparator);
            EXPECT_EQ(background, lines[n].background);
        }
    }
};

TEST_F(CellFixture, JournalCellsSeparatorsLettersAndMarks)
{
    ShowJournal();
    ExpectLines({
        {{"01.01.26", "1000", "2000", "", "Solde initial", "500.00", "O"}, 0, 0, kBlanc},
        {{"02.01.26", "1000", "3000", "1", "Vente", "100.00", ""}, 0, 1, kBlanc},
        {{"02.01.26", "1020", "3000", "2", "Vente banque", "50.00", "C"}, 0, 0, kMarque},
        {{"05.01.26", "2000", "...", "3", "Paiement", "30.00", ""}, 1, 1, kBlanc},
        {{"05.01.26", "...", "1020", "3", "Paiement", "30.00", ""}, 0, 0, kBlanc},
    });
    pres::LigneChargee marked;
    ASSERT_EQ(pres::LoadLigne(doc, 1, 2, &marked), 0);
    EXPECT_EQ(marked.marquee, 1);
    pres::LigneChargee end;
    EXPECT_EQ(pres::LoadLigne(doc, 1, 5, &end), -1);
    EXPECT_EQ(end.separateur, pres::kSeparateurFin);

    // Account titles after the numbers, never after the placeholder.
    pres::OptionsCellule titles;
    titles.titreCompte = true;
    pres::LigneChargee loaded;
    std::uint32_t background = 0;
    // With titreCompte, account cells become "number/title", while the "..." placeholder stays as
    // it is.
    const Row withTitles = Cells(3, 3, loaded, background, titles);
    EXPECT_EQ(withTitles[1], "2000/Fournisseurs");
    EXPECT_EQ(withTitles[2], "...");
}

TEST_F(CellFixture, NewJournalLineInPaneZeroShowsNoAmountWithoutAccounts)
{
    ShowJournal();
    ASSERT_EQ(pres::LoadLigne(doc, 0, 2, nullptr), 0);
    std::string text;
    std::uint32_t colour = 0;
    pres::GetCellTexteCouleur(doc, 0, 5, {}, text, colour);
    EXPECT_EQ(text, "50.00");
    // Line -1 is the new entry line. With no accounts it shows no amount, and its date cell takes
    // the entry date.
    ASSERT_EQ(pres::LoadLigne(doc, 0, -1, nullptr), 0);
    pres::GetCellTexteCouleur(doc, 0, 5, {}, text, colour);
    EXPECT_EQ(text, "");
    pres::GetCellTexteCouleur(doc, 0, 0, {}, text, colour);
    EXPECT_EQ(text, doc.FormatDate(doc.Options().dateSaisie));
}

TEST_F(CellFixture, ChartCellsSeparateCategoriesAndColourMarkedAccounts)
{
    doc.SetPresentationKind(1);
    doc.SelectComptesPlan();
    doc.Etat().lignes = vedrin_liste_nombre(doc.Selection());
    // Five lines, including the title account 9000.
    ASSERT_EQ(doc.Etat().lignes, 5);
    ExpectLines({
        {{"1000", "Caisse", "Actif", "", "", "", "", "1", "", "", ""}, 0, 0, kBlanc},
        {{"1020", "Banque", "Actif", "", "", "", "", "1", "", "", ""}, 0, 0, kMarque},
        {{"2000", "Fournisseurs", "Passif", "", "", "", "", "1", "", "", ""}, 1, 0, kBlanc},
        {{"3000", "Ventes", "Produit", "", "", "", "", "1", "", "", ""}, 1, 0, kBlanc},
    });
    // The title account shows no number on the drawn line, unless asked.
    pres::LigneChargee loaded;
    std::uint32_t background = 0;
    // The title account's number cell is empty unless extra is asked for.
    EXPECT_EQ(Cells(4, 2, loaded, background)[0], "");
    pres::OptionsCellule extra;
    extra.extra = true;
    EXPECT_EQ(Cells(4, 2, loaded, background, extra), (Row{"9000", "Comptes d'ordre"}));
    // An account with entries makes its number read-only in the entry line.
    ASSERT_EQ(pres::LoadLigne(doc, 0, 0, nullptr), 0);
    EXPECT_EQ(doc.PresentationEtat().champsLectureSeule[0], 1);
}

TEST_F(CellFixture, TrialBalanceAccountLinesAndTheTotalsLine)
{
    ShowJournal();
    doc.SetPresentationKind(2);
    // The trial balance reads copies of the accounts pushed onto ComptesTemp, not the chart
    // itself.
    for (const char* number : {"1000", "1020", "2000", "3000"}) {
        auto* copy = new Compte;
        copy->Assign(*Account(number));
        doc.ComptesTemp().push_back(copy);
    }
    // Worked totals: debits 60000 + 5000 + 3000 = 68000 and credits 50000 + 15000 + 3000 = 68000.
    // Debit balances 60000 + 2000 = 62000 and credit balances 47000 + 15000 = 62000.
    doc.PresentationEtat().totauxBalance = {68000, 68000, 62000, 62000};
    // Four account lines plus the totals line "Mouvement", which carries separator 2.
    doc.Etat().lignes = 5;
    ExpectLines({
        {{"1000", "Caisse", "600.00", "", "600.00", "", ""}, 0, 0, kBlanc},
        {{"1020", "Banque", "50.00", "30.00", "20.00", "", ""}, 0, 0, kMarque},
        {{"2000", "Fournisseurs", "30.00", "500.00", "", "470.00", ""}, 1, 0, kBlanc},
        {{"3000", "Ventes", "", "150.00", "", "150.00", ""}, 1, 0, kBlanc},
        {{"", "Mouvement", "680.00", "680.00", "620.00", "620.00", ""}, 2, 0, kBlanc},
    });
}

// Each row checks one rule for the status letter. A combined row shows that the first rule that
// matches wins: blocked with VAT closing gives "C", not "T".
TEST(StatusLetters, FirstMatchingRuleWins)
{
    CVedrinDoc doc;
    const struct {
        const char* name;
        std::uint32_t flags;
        std::uint8_t quantity;
        const char* letter;
    } rows[] = {
        {"blocked_vat_closing", kEcrBloquee | kEcrClotureTVA, 0, "C"},
        {"closing", kEcrBouclement, 0, "B"},
        {"invoicing_protected", kEcrFacturation | kEcrEchange, 0, "D"},
        {"payroll", kEcrSalaires, 0, "2"},
        {"banking_protected", kEcrBanque | kEcrEchange, 0, "N"},
        {"vat_closing", kEcrClotureTVA, 1, "T"},
        {"reopening", kEcrReouverture, 0, "R"},
        {"quantity", 0, 1, "Q"},
        {"work_mark", kEcrTravail2, 0, "Y"},
        {"none", 0, 0, ""},
    };
    for (const auto& r : rows) {
        Ecriture e;
        // The entry is cleared before its flags and quantity are set, so no other field can change
        // the letter.
        e.Clear();
        e.flags = r.flags;
        e.quantityGiven = r.quantity;
        EXPECT_EQ(pres::GetLettreEtat(doc, e), r.letter) << r.name;
    }
}

}  // namespace
