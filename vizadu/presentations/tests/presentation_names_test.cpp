/*
 * Checks the presentation names and the command each one carries, the list built for choosing a
 * presentation, the cost-centre texts, the back and forward history, and the titles of the shown
 * kinds. The history walk skips elements whose extract account or journal has been deleted since
 * they were pushed, and moves the document to the element it lands on.
 */
#include "vizadu/presentations/presentation_names.h"
#include "vizadu/presentations/presentation_history.h"
#include "vizadu/presentations/presentation_titles.h"

#include <memory>

#include "pres_fixture.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/params/program_mode.h"

namespace {

using prestest::MakeAccount;

class PresentationNames : public prestest::PresDoc {
protected:
    // The NMC mode is global, so it is switched off after each test to keep it from leaking into
    // the next.
    void TearDown() override { vizadu::SetNMC(false); }
};

TEST_F(PresentationNames, NamesFollowTheModeTable)
{
    int command = -1;
    EXPECT_EQ(pres::GetPresentationNom(9, &command), "Diff\xE9rences de change");
    EXPECT_EQ(command, 32852);
    // Only the first line of kind 23's name is returned.
    EXPECT_EQ(pres::GetPresentationNom(23, &command), "Compte de r\xE9sultat");  // first line only
    // A kind without a name gives empty text and sets the command to 0.
    EXPECT_EQ(pres::GetPresentationNom(11, &command), "");
    EXPECT_EQ(command, 0);

    vizadu::SetNMC(true);
    // In NMC mode kind 4 has no name, and kinds 6 and 8 share one command.
    EXPECT_EQ(pres::GetPresentationNom(4), "");
    EXPECT_EQ(pres::GetPresentationNom(6, &command), "Bilan");
    EXPECT_EQ(command, 32772);
    pres::GetPresentationNom(8, &command);
    EXPECT_EQ(command, 32772);
}

TEST_F(PresentationNames, ListPutsTheExtraTextsFirstAndSelectsTheShownKind)
{
    int selected = -1;
    doc.SetPresentationKind(24);
    // Both extra texts lead the list, the first with data -1 and the second "Autre", before the
    // first presentation, "Journal". That makes 18 items in all.
    std::vector<pres::PresentationItem> items = pres::FillPresentationList(doc, "Favori", "Autre", true, selected);
    ASSERT_EQ(items.size(), 18u);
    EXPECT_EQ(items[0].data, -1);
    EXPECT_EQ(items[1].texte, "Autre");
    EXPECT_EQ(items[2].texte, "Journal");
    // `selected` is an index into `items`; shown kind 24 maps to the item of kind 14.
    EXPECT_EQ(items[static_cast<std::size_t>(selected)].data, 14);  // kind 24 selects kind 14

    vizadu::SetNMC(true);
    doc.SetPresentationKind(11);
    // With empty extra texts in NMC mode the list ends with an item of data -3, and shown kind 11
    // selects kind 12.
    items = pres::FillPresentationList(doc, "", "", true, selected);
    EXPECT_EQ(items.back().data, -3);
    EXPECT_EQ(items[static_cast<std::size_t>(selected)].data, 12);
}

TEST_F(PresentationNames, ManualDistributionShowsItsLineCount)
{
    // A manual distribution centre with three target lines, whose count appears in its text.
    auto* centre = new CCentreCharge;
    centre->SetName("REP1");
    centre->kind = CCentreCharge::kRepartition;
    centre->manuel = 1;
    for (std::uint16_t target : {7, 8, 9}) {
        auto line = std::make_unique<CentreRepartition>();
        line->target = target;
        line->share = 1.0f;
        centre->AddRepartition(std::move(line));
    }
    ASSERT_EQ(centre->DoInsertInList(doc.Listes().centres, true), CIDObject::kInserted);
    auto* plain = new CCentreCharge;
    plain->SetName("ADM");
    ASSERT_EQ(plain->DoInsertInList(doc.Listes().centres, true), CIDObject::kInserted);

    // The true flag drops the line count. A plain centre shows its name, and id 0 gives empty
    // text.
    EXPECT_EQ(pres::GetCentreTexte(doc, centre->GetId(), false), "(Manuel,3)");
    EXPECT_EQ(pres::GetCentreTexte(doc, centre->GetId(), true), "(Manuel)");
    EXPECT_EQ(pres::GetCentreTexte(doc, plain->GetId(), false), "ADM");
    EXPECT_EQ(pres::GetCentreTexte(doc, 0, false), "");
}

class History : public prestest::PresDoc {
protected:
    void SetUp() override
    {
        PresDoc::SetUp();
        Add(MakeAccount("1000", "Caisse", kCatActif));
        Add(MakeAccount("1020", "Banque", kCatActif));
        doc.Journaux().EnsureDefaultJournal();
        // The journal's id is kept so a test can make it current and later remove it.
        banque = doc.Journaux().Set().AddJournal("Banque", false);
    }
    void Show(int kind, const char* account = "")
    {
        doc.SetPresentationKind(kind);
        // An extract (kind 3) needs extract mode and an account, so that its history element keys
        // on that account.
        if (kind == 3) {
            doc.SetExtraitMode(1);
            doc.SetCompteExtrait(account);
        }
        // Pushing a presentation equal to the last element adds nothing.
        history.PushHistorique(doc);
    }

    pres::CPresHistory history;
    std::int16_t banque = 0;
};

TEST_F(History, SamePresentationTwiceIsOneElement)
{
    Show(1);
    Show(1);
    EXPECT_EQ(history.GetCount(), 1);
    Show(3, "1000");
    Show(3, "1020");
    // Extracts of two different accounts are two elements, so the count is 3.
    EXPECT_EQ(history.GetCount(), 3);
}

TEST_F(History, BackSkipsTheExtractOfADeletedAccount)
{
    Show(1);
    Show(3, "1000");
    Show(3, "1020");
    Show(2);
    PtrList* chart = &doc.GetVizadu()->comptes;
    int position = 0;
    // The account is deleted by its position in the chart list, so that position is looked up
    // first.
    while (position < vedrin_liste_nombre(chart) &&
           std::string(static_cast<const Compte*>(PtrListAt(chart, position))->number) != "1020")
        ++position;
    ASSERT_EQ(vedrin_compte_supprime(doc.GetVizadu(), nullptr, position), 0);
    ASSERT_EQ(Account("1000") != nullptr, true);

    // Going back from kind 2 skips the 1020 extract and lands on 1000, whose account becomes the
    // document's extract account again.
    const pres::ElementHistorique* back = history.HistoriquePrecedent(doc);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->kind, 3);
    EXPECT_EQ(back->cle, "1000");
    EXPECT_EQ(doc.GetCompteExtrait(), "1000");
    back = history.HistoriquePrecedent(doc);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->kind, 1);
    // Going back past the first element answers nullptr.
    EXPECT_EQ(history.HistoriquePrecedent(doc), nullptr);
    const pres::ElementHistorique* forward = history.HistoriqueSuivant(doc);
    ASSERT_NE(forward, nullptr);
    EXPECT_EQ(forward->cle, "1000");
}

TEST_F(History, BackSkipsAJournalThatNoLongerExists)
{
    Show(1);
    // The element of kind 0 is pushed while the Banque journal is current.
    doc.Journaux().SetCurJournal(banque);
    Show(0);
    Show(2);
    ASSERT_EQ(doc.Journaux().RemoveJournal(banque), 0);
    // With that journal removed, going back from kind 2 skips its element and lands on kind 1.
    const pres::ElementHistorique* back = history.HistoriquePrecedent(doc);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->kind, 1);
}

TEST_F(History, TitlesOfTheShownKind)
{
    const struct {
        const char* name;
        int kind;
        const char* title;
    } rows[] = {
        {"chart", 1, "Plan comptable"},
        {"trial_balance", 2, "Balance de v\xE9rification"},
        {"extract", 3, "Compte 1020 Banque"},
        {"exchange_differences", 9, "Diff\xE9rences de change"},
        {"vat_summary_by_code", 12, "R\xE9sum\xE9 TVA par codes TVA"},
        {"budget", 14, "Budget"},
        {"balance_sheet_during_the_year", 4, "Bilan interm\xE9" "diaire"},
        {"profit_and_loss", 5, "Pertes et Profits "},
        {"cost_centres_by_centres", 17, "Tableau analytique, par centres"},
        {"income_statement", 23, "Compte de r\xE9sultat "},
    };
    for (const auto& r : rows) {
        doc.SetPresentationKind(r.kind);
        // The extract title is built from the account's number and name: "Compte 1020 Banque".
        if (r.kind == 3) doc.SetCompteExtrait("1020");
        EXPECT_EQ(pres::GetTitrePresentation(doc), r.title) << r.name;
    }
    // Grouping the VAT summary by accounts changes the print title.
    doc.Params().resumeTVA.o.m_nParComptes = 1;
    doc.SetPresentationKind(12);
    EXPECT_EQ(pres::GetTitreImpression(doc), "R\xE9sum\xE9 TVA par comptes");
    // A kind whose builder gives its title keeps the last one.
    doc.SetPresentationKind(13);
    EXPECT_EQ(pres::GetTitrePresentation(doc), "R\xE9sum\xE9 TVA par comptes");
    // The balance sheet of a closed year is final while its filter restricts nothing.
    doc.Options().options |= 0x80;
    doc.SetPresentationKind(4);
    EXPECT_EQ(pres::GetTitrePresentation(doc), "Bilan final");
    // A filter ending ten days before the year's end restricts the dates, so the sheet is
    // intermediate again.
    doc.GetFiltreModifiable(4)->m_DateFin = doc.Options().dateMax - 10;
    EXPECT_EQ(pres::GetTitrePresentation(doc), "Bilan interm\xE9" "diaire");
    // Grouping by accounts switches the cost-centre title.
    doc.Params().analyt.o.m_nGroupement = 1;
    doc.SetPresentationKind(17);
    EXPECT_EQ(pres::GetTitrePresentation(doc), "Tableau analytique, par comptes");
}

}  // namespace
