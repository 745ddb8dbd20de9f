// The quick search (words, numbers written with separators), the criteria search (any or all), the
// search step that starts over once, the first line of a date and the search bar's recent texts.
#include "vizadu/presentations/entry/quick_search.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/presentations/column_descriptors.h"
#include "vizadu/presentations/column_layouts.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/res/resource.h"

namespace entrytest {
namespace {

using namespace entryline;

class QuickSearch : public EntryDoc {
protected:
    void SetUp() override
    {
        EntryDoc::SetUp();
        Ecriture rent = enginetest::MakeEntry(45300, "4000", "1020", 125000, "Loyer mars");
        rent.SetPiece("A-17");
        Store(rent);
        Store(enginetest::MakeEntry(45320, "1000", "3000", 4550, "Loyers encaisses"));
        Ecriture marked = enginetest::MakeEntry(45340, "4200", "1020", 125000, "Port (colis)");
        marked.SetMarquee(true);
        Store(marked);
        Store(enginetest::MakeEntry(45360, "1000", "3000", 99, "Divers"));
    }
    // The line the next match lies on from start, -1 when none.
    int Next(int start, int direction, const std::string& text)
    {
        int first = start, last = start;
        return entryline::RechercheRapide(doc, &first, &last, direction, text) == 0 ? first : -1;
    }
    vizui::CRapidSearchOptions& Options() { return doc.Blocs().recherche.options; }
    bool HasStampColumn()
    {
        const int count = static_cast<int>(pres::GetColumnPositions(doc).size()) - 1;
        for (int column = 0; column < count; ++column)
            if (pres::GetColumnInfo(doc, column).recherche == 11) return true;
        return false;
    }
};

TEST(FindWord, MatchesWithoutCaseAndWholeWordsAtSeparators)
{
    const struct {
        const char* in;
        const char* what;
        bool whole;
        bool found;
    } cases[] = {
        {"Loyer mars", "LOYER", false, true},  {"Loyers", "loyer", false, true},   {"Loyers", "loyer", true, false},
        {"Loyer mars", "loyer", true, true},   {"Port (colis)", "colis", true, true}, {"l'ecole", "ecole", true, true},
        {"abc", "", false, false},             {"ab", "abc", false, false},          {"x-y", "y", true, true},
        {"Frais\xA0" "bancaires", "frais", true, true},
    };
    for (const auto& c : cases) EXPECT_EQ(FindWord(c.in, c.what, c.whole), c.found) << c.in << " / " << c.what;
}

TEST_F(QuickSearch, NumbersAreComparedWithoutTheirSeparators)
{
    EXPECT_EQ(NormaliseNombre(doc, "1'250.00"), "1250.00");
    EXPECT_EQ(NormaliseNombre(doc, std::string(150, '7')).size(), kNombreMax);
    EXPECT_EQ(MontantSimple(-125000, 2), "-1250.00");
    EXPECT_EQ(MontantSimple(5, 2), "0.05");
    EXPECT_EQ(Next(-1, 1, "1'250.00"), 0);
    EXPECT_EQ(Next(0, 1, "1'250.00"), 2);
    EXPECT_EQ(Next(2, 1, "1'250.00"), -1);
    EXPECT_EQ(Next(4, -1, "45.50"), 1);
    // Amounts off: the same text finds nothing.
    Options().switches[vizui::CRapidSearchOptions::kAmounts] = 0;
    EXPECT_EQ(Next(-1, 1, "1'250.00"), -1);
}

TEST_F(QuickSearch, WholeWordsAndTheSwitchedColumnsDecide)
{
    EXPECT_EQ(Next(-1, 1, "loyer"), 0);
    EXPECT_EQ(Next(0, 1, "loyer"), 1);  // "Loyers" contains it
    Options().switches[vizui::CRapidSearchOptions::kWholeWords] = 1;
    EXPECT_EQ(Next(0, 1, "loyer"), -1);
    EXPECT_EQ(Next(-1, 1, "A-17"), 0);
    Options().switches[vizui::CRapidSearchOptions::kPieces] = 0;
    EXPECT_EQ(Next(-1, 1, "A-17"), -1);
    EXPECT_EQ(Next(-1, 1, "4200"), 2);
    Options().switches[vizui::CRapidSearchOptions::kAccounts] = 0;
    EXPECT_EQ(Next(-1, 1, "4200"), -1);
}

// The VAT code and the cost centre are found by their names, the change stamp by its day and time;
// the cost centre, the quantity and the stamp only where the journal shows their column.
TEST_F(QuickSearch, VatCodeCostCentreAndModificationDateAreFoundByTheirTexts)
{
    using Opts = vizui::CRapidSearchOptions;
    auto* code = new CTVACode;
    code->SetName("TN81");
    ASSERT_EQ(code->DoInsertInList(doc.Listes().codesTVA, false), CIDObject::kInserted);
    auto* centre = new CCentreCharge;
    centre->SetName("ATELIER");
    ASSERT_EQ(centre->InsertInListWithId(7, doc.Listes().centres), CIDObject::kInserted);
    auto* vat = const_cast<Ecriture*>(At(1));
    vat->vatCode = static_cast<std::uint16_t>(code->GetId());
    auto* costed = const_cast<Ecriture*>(At(3));
    costed->costCentre = 7;
    // 15.03.2024 10:30 UTC as a file time.
    const std::uint64_t stamp = (1710498600ull + 11644473600ull) * 10000000ull;
    auto* changed = const_cast<Ecriture*>(At(2));
    for (int i = 0; i < 8; ++i) changed->stamp[i] = static_cast<unsigned char>(stamp >> (8 * i));

    EXPECT_EQ(Next(-1, 1, "tn81"), 1);
    Options().switches[Opts::kVatCodes] = 0;
    EXPECT_EQ(Next(-1, 1, "tn81"), -1);

    // Without cost accounting the journal has no cost-centre column.
    EXPECT_EQ(Next(-1, 1, "atelier"), -1);
    doc.SetAnalytique(true);
    EXPECT_EQ(Next(-1, 1, "atelier"), 3);
    Options().switches[Opts::kCostCentres] = 0;
    EXPECT_EQ(Next(-1, 1, "atelier"), -1);

    // The stamp is searched only with its switch on, where its column is shown (the extra columns).
    Options().switches[Opts::kModificationDate] = 1;
    ASSERT_FALSE(HasStampColumn());
    EXPECT_EQ(Next(-1, 1, "15.03.24 10:30"), -1);
    doc.Reglages().defGen.optionExtraColumns = 1;
    ASSERT_TRUE(HasStampColumn());
    EXPECT_EQ(Next(-1, 1, "15.03.24 10:30"), 2);
    Options().switches[Opts::kModificationDate] = 0;
    EXPECT_EQ(Next(-1, 1, "15.03.24 10:30"), -1);
}

TEST_F(QuickSearch, StepStartsOverOnceThenReportsNothingFound)
{
    auto quick = [&](const std::string& text) {
        return [&, text](int* first, int* last, int direction) { return entryline::RechercheRapide(doc, first, last, direction, text); };
    };
    int found = -1;
    bool wrapped = false;
    EXPECT_EQ(SearchStep(Count(), 2, 1, quick("loyer"), &found, &wrapped), 0);
    EXPECT_EQ(found, 0);  // nothing after line 2: from the top again
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(SearchStep(Count(), 0, -1, quick("divers"), &found, &wrapped), 0);
    EXPECT_EQ(found, 3);
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(SearchStep(Count(), 0, 1, quick("loyer"), &found, &wrapped), 0);
    EXPECT_EQ(found, 1);
    EXPECT_FALSE(wrapped);
    // Nothing anywhere: one start over, then 41207; the next step tries again from the start.
    int calls = 0;
    auto counted = [&](int* first, int* last, int direction) {
        ++calls;
        return entryline::RechercheRapide(doc, first, last, direction, "introuvable");
    };
    EXPECT_EQ(SearchStep(Count(), 1, 1, counted, &found, &wrapped), IDS_NO_RESULT);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(SearchStep(Count(), -1, 1, quick("divers"), &found, &wrapped), 0);
    EXPECT_EQ(found, 3);
}

TEST_F(QuickSearch, CriteriaMatchOneOrAll)
{
    CriteresRecherche c;
    c.texte = "loyer";
    c.avecMontantDe = c.avecMontantA = true;
    c.montantDe = 100000;
    c.montantA = 200000;
    // Any criterion: the rent (both), the receipt (its text) and the postage (its amount).
    std::vector<int> any;
    for (int i = 0; i < Count(); ++i)
        if (TestCriteres(c, *At(i))) any.push_back(i);
    EXPECT_EQ(any, (std::vector<int>{0, 1, 2}));
    c.tousCriteres = true;
    std::vector<int> all;
    for (int i = 0; i < Count(); ++i)
        if (TestCriteres(c, *At(i))) all.push_back(i);
    EXPECT_EQ(all, (std::vector<int>{0}));
    // An exact text must be the whole text; wildcards read '|' lists.
    c = {};
    c.tousCriteres = true;
    c.texte = "loyer";
    c.texteExact = true;
    EXPECT_FALSE(TestCriteres(c, *At(0)));
    c.texte = "Divers|Port*";
    c.texteExact = false;
    c.jokers = true;
    EXPECT_TRUE(TestCriteres(c, *At(2)));
    EXPECT_TRUE(TestCriteres(c, *At(3)));
    EXPECT_FALSE(TestCriteres(c, *At(0)));
    c = {};
    c.tousCriteres = true;
    c.marquees = 1;
    int first = -1, last = -1;
    ASSERT_EQ(RechercheSuivante(doc, &first, &last, 1, c), 0);
    EXPECT_EQ(first, 2);
}

TEST_F(QuickSearch, VatCodeRateAndProblemCriteria)
{
    Ecriture coded = enginetest::MakeEntry(45300, "4000", "1020", 1000, "achat");
    coded.vatCode = 3;
    coded.vatRate = 8.1f;
    const Ecriture plain = enginetest::MakeEntry(45300, "1000", "3000", 1000, "vente");
    const struct {
        int code;
        float rate;
        bool coded, plain;
    } cases[] = {{3, 0, true, false}, {3, 8.1f, true, false}, {3, 2.6f, false, false}, {0, 0, false, true}, {4, 0, false, false}};
    CriteresRecherche c;
    c.tousCriteres = true;
    for (const auto& k : cases) {
        c.codeTVA = k.code;
        c.tauxTVA = k.rate;
        EXPECT_EQ(TestCriteres(c, coded), k.coded) << k.code << " " << k.rate;
        EXPECT_EQ(TestCriteres(c, plain), k.plain) << k.code << " " << k.rate;
    }
    // -2: an account of the entry has not been moved to the new rates.
    Compte* bank = nullptr;
    ASSERT_EQ(CompteMapFind(doc.GetVizadu(), "1020", &bank, false), 0);
    bank->flags |= 0x4000000;
    c.codeTVA = -2;
    EXPECT_TRUE(TestCriteres(c, coded, doc.GetVizadu()));
    EXPECT_FALSE(TestCriteres(c, plain, doc.GetVizadu()));

    // The VAT-problem criterion asks the VAT checks' test with the switches chosen; without the test it
    // is not a criterion.
    c = {};
    c.problemesTVA = true;
    c.choixProblemesTVA = {0, 1, 0, 0};
    EXPECT_FALSE(TestCriteres(c, coded)) << "any criterion, none set";
    c.testProblemesTVA = [](const Ecriture& e, const std::array<int, 4>& on) { return on[1] != 0 && e.vatCode == 3; };
    EXPECT_TRUE(TestCriteres(c, coded));
    EXPECT_FALSE(TestCriteres(c, plain));
    c.choixProblemesTVA = {1, 0, 0, 0};
    EXPECT_FALSE(TestCriteres(c, coded));
}

TEST_F(QuickSearch, FirstLineOnOrAfterADate)
{
    EXPECT_EQ(FindLigneDate(doc, 0, 45320), 1);
    EXPECT_EQ(FindLigneDate(doc, 0, 45321), 2);
    EXPECT_EQ(FindLigneDate(doc, 0, 45000), 0);
    EXPECT_EQ(FindLigneDate(doc, 0, 46000), 3);  // none: the last line
}

TEST(SearchHistory, RecentTextsAreUniqueNewestFirstAndAtMostTwenty)
{
    std::vector<std::string> list;
    AddSearchHistory(list, "loyer");
    AddSearchHistory(list, "");
    AddSearchHistory(list, "banque");
    AddSearchHistory(list, "loyer");
    EXPECT_EQ(list, (std::vector<std::string>{"loyer", "banque"}));
    for (int i = 0; i < 25; ++i) AddSearchHistory(list, "t" + std::to_string(i));
    ASSERT_EQ(list.size(), kHistoriqueMax);
    EXPECT_EQ(list.front(), "t24");
    EXPECT_EQ(list.back(), "t5");
}

}  // namespace
}  // namespace entrytest
