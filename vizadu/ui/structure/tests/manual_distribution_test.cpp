// The manual distribution of one entry and its part editor through the dialogs' headless driver: parts
// added, changed and removed, the percent total, the hidden code it puts into the document, "Codes",
// and a document that refuses changes.
#include <gtest/gtest.h>

#include "vizadu/ui/structure/cost_centre_part_dialog.h"
#include "vizadu/ui/structure/manual_distribution_dialog.h"
#include "vizadu/ui/structure/tests/structure_fixture.h"

namespace structuretest {
namespace {

using namespace vizui;

// Adds three analytic centres and one distribution code, REP, which the part editor never offers.
class ManualDistribution : public StructureDoc {
protected:
    void SetUp() override
    {
        StructureDoc::SetUp();
        atelier = AddCentre("ATELIER", "Atelier");
        bureau = AddCentre("BUREAU", "Bureau");
        vente = AddCentre("VENTE", "Vente");
        // Inserted into the document's list like the analytic centres, so only its kind keeps it
        // out of the editor's list.
        auto* spread = new CCentreCharge;  // a distribution code is no target
        spread->SetName("REP");
        spread->kind = CCentreCharge::kRepartition;
        ASSERT_EQ(spread->DoInsertInList(doc.Listes().centres, true), CIDObject::kInserted);
    }
    // Queues the part editor's script: the centre at `row` of its list, the share and the text.
    void ExpectPart(int row, const char* share, const char* text = "")
    {
        driver.Expect([this, row, share, text](ui::Dialog& d) {
            // The offered rows are recorded before the choice, so a test can check what each
            // editor run offered.
            offered.push_back(Rows(d, kPartListe));
            // row is a position in the filtered list the editor shows, not a centre id.
            d.GetListBox(kPartListe)->UserSelect(row);
            Type(d, kPartValeur, share);
            Type(d, kPartTexte, text);
            d.GetButton(ui::IDOK)->UserClick();
        });
    }
    static std::vector<float> Shares(const CCentreCharge& centre)
    {
        std::vector<float> shares;
        for (std::size_t i = 0; i < centre.GetRepartitionCount(); ++i) shares.push_back(centre.GetRepartitionAt(i).share);
        return shares;
    }

    std::uint16_t atelier = 0, bureau = 0, vente = 0;
    std::vector<std::vector<std::string>> offered;
};

TEST_F(ManualDistribution, PercentPartsMakeAHiddenCodeOfTheDocument)
{
    const std::size_t before = doc.Listes().centres.GetCount();
    // made frees the code if the test stops before the document takes it.
    auto made = std::make_unique<CCentreCharge>();
    CCentreCharge& fresh = *made;
    CRepManuelDlg dialog(doc, fresh, false);
    // Scripts run in the order queued: this one first, then each Ajouter click opens an editor
    // that runs the next ExpectPart script.
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), "R\xE9" "partition manuelle");
        EXPECT_FALSE(d.GetButton(ui::IDOK)->IsWindowEnabled()) << "no part yet";
        d.GetButton(kRepPourcent)->UserClick();
        for (int i = 0; i < 3; ++i) d.GetButton(kRepAjouter)->UserClick();
        // 33.33 + 33.33 + 33.34 in hundredths.
        EXPECT_EQ(d.GetDlgItemText(kRepTotal), "100.00");
        EXPECT_EQ(Rows(d, kRepListe), (std::vector<std::string>{"ATELIER\t33.33\tloyer", "BUREAU\t33.33\t",
                                                                "VENTE\t33.34\t"}));
        d.GetButton(ui::IDOK)->UserClick();
    });
    ExpectPart(0, "33.33", "loyer");
    ExpectPart(0, "33.33");  // ATELIER is no longer offered: BUREAU is the first line now
    ExpectPart(0, "33.34");
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    (void)made.release();  // the document's list owns it now
    EXPECT_EQ(offered[0], (std::vector<std::string>{"ATELIER\tAtelier", "BUREAU\tBureau", "VENTE\tVente"}))
        << "analytic centres only";
    // By the third editor run only VENTE is left; REP never appears.
    EXPECT_EQ(offered[2], std::vector<std::string>{"VENTE\tVente"});

    // The new code is appended at the end of the document's list.
    ASSERT_EQ(doc.Listes().centres.GetCount(), before + 1);
    const auto* stored = dynamic_cast<const CCentreCharge*>(doc.Listes().centres.GetAt(before));
    ASSERT_EQ(stored, &fresh);
    EXPECT_EQ(fresh.GetCode(), "$$$$");
    EXPECT_EQ(fresh.manuel, 1);
    EXPECT_EQ(fresh.kind, CCentreCharge::kRepartition);
    // 1 because percent was chosen.
    EXPECT_EQ(fresh.shareMode, 1);
    EXPECT_NE(fresh.GetId(), 0);
    EXPECT_EQ(Shares(fresh), (std::vector<float>{33.33f, 33.33f, 33.34f}));
    EXPECT_EQ(fresh.GetRepartitionAt(0).text, "loyer");
}

// A refused total shows one warning and leaves the dialog open; a distribution in parts is not
// checked at all.
TEST_F(ManualDistribution, PercentTotalMustBeAHundredPartsNeedNot)
{
    struct Case {
        bool percent;
        std::vector<const char*> shares;
        bool accepted;
    } cases[] = {
        {true, {"33.33", "33.33", "33.34"}, true},
        {true, {"33.33", "33.33", "33.33"}, false},
        {true, {"33.334", "33.334", "33.334"}, false},  // the total reads 100.00, the shares to the hundredth make 99.99
        {false, {"1", "2.5"}, true},
    };
    for (const Case& c : cases) {
        // Each case uses its own code already in the list, passed as existing, so OnOK does not
        // insert anything.
        auto* centre = new CCentreCharge;
        centre->SetName("$$$$");
        centre->manuel = 1;
        centre->kind = CCentreCharge::kRepartition;
        ASSERT_EQ(centre->DoInsertInList(doc.Listes().centres, false), CIDObject::kInserted);
        CRepManuelDlg dialog(doc, *centre, true);
        // The answer is queued before DoModal, because the warning appears inside the script.
        if (!c.accepted) services.AnswerMessageBox(ui::IDOK);
        driver.Expect([&c](ui::Dialog& d) {
            d.GetButton(c.percent ? kRepPourcent : kRepParts)->UserClick();
            for (std::size_t i = 0; i < c.shares.size(); ++i) d.GetButton(kRepAjouter)->UserClick();
            d.GetButton(ui::IDOK)->UserClick();
            // IsEnded shows whether OnOK ended the dialog; a refused one is then left through
            // Cancel.
            EXPECT_EQ(d.IsEnded(), c.accepted);
            if (!d.IsEnded()) d.GetButton(ui::IDCANCEL)->UserClick();
        });
        for (const char* share : c.shares) ExpectPart(0, share);
        EXPECT_EQ(dialog.DoModal(), c.accepted ? ui::IDOK : ui::IDCANCEL) << c.shares[0];
        EXPECT_EQ(centre->GetRepartitionCount(), c.accepted ? c.shares.size() : 0u) << "a refusal stores nothing";
    }
    const std::string refusal = "Le total de parts doit \xEAtre 100\npour les r\xE9partitions en pourcent.";
    // One warning for each of the two refused cases.
    EXPECT_EQ(Messages(), (std::vector<std::string>{refusal, refusal}));
}

// Two dialogs on the same stored code: the first leaves through "Codes", the second changes one
// line and removes the other.
TEST_F(ManualDistribution, ChangeRemoveAndCodesOnAnExistingDistribution)
{
    auto* centre = new CCentreCharge;
    centre->SetName("$$$$");
    centre->manuel = 1;
    centre->kind = CCentreCharge::kRepartition;
    centre->AddRepartition(std::make_unique<CentreRepartition>(CentreRepartition{atelier, 2.0f, "a"}));
    centre->AddRepartition(std::make_unique<CentreRepartition>(CentreRepartition{bureau, 1.0f, "b"}));
    ASSERT_EQ(centre->DoInsertInList(doc.Listes().centres, false), CIDObject::kInserted);

    CRepManuelDlg codes(doc, *centre, true);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Modifier une r\xE9partition manuelle");
        EXPECT_EQ(d.IsDlgButtonChecked(kRepParts), ui::BST_CHECKED);
        d.GetListBox(kRepListe)->UserSelect(0);
        // The removal reaches only the dialog's copies, as the check on the shares below shows.
        d.GetButton(kRepSupprimer)->UserClick();
        d.GetButton(kRepCodes)->UserClick();
    });
    // "Codes" ends through Cancel.
    EXPECT_EQ(codes.DoModal(), ui::IDCANCEL);
    EXPECT_TRUE(codes.BackToCodes());
    EXPECT_EQ(Shares(*centre), (std::vector<float>{2.0f, 1.0f})) << "\"Codes\" leaves the distribution as it was";

    CRepManuelDlg change(doc, *centre, true);
    driver.Expect([](ui::Dialog& d) {
        // Nothing is selected at opening, so a line cannot be changed yet.
        EXPECT_FALSE(d.GetButton(kRepModifier)->IsWindowEnabled());
        // Opens the part editor on BUREAU's line; its script is the one queued after this one.
        d.GetListBox(kRepListe)->UserDoubleClick(1);  // BUREAU, changed into VENTE
        // Row 0 is still ATELIER: the changed line was added again after it.
        d.GetListBox(kRepListe)->UserSelect(0);
        d.GetButton(kRepSupprimer)->UserClick();      // ATELIER goes
        EXPECT_EQ(Rows(d, kRepListe), std::vector<std::string>{"VENTE\t4.00\tv"});
        // The total counts only the line that is left.
        EXPECT_EQ(d.GetDlgItemText(kRepTotal), "4.00");
        d.GetButton(ui::IDOK)->UserClick();
    });
    driver.Expect([this](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Modification d'une part");
        // The incoming share of 1 is shown with one decimal.
        EXPECT_EQ(d.GetDlgItemText(kPartValeur), "1.0");
        // BUREAU stays on offer as the part's own centre; ATELIER is the other line's target, and
        // REP is not analytic.
        EXPECT_EQ(Rows(d, kPartListe), (std::vector<std::string>{"BUREAU\tBureau", "VENTE\tVente"}))
            << "its own centre is offered, the other part's is not";
        // The part's own centre is selected at opening.
        EXPECT_EQ(d.GetListBox(kPartListe)->GetCurSel(), 0);
        Type(d, kPartValeur, "0");
        // The answer to the zero-share warning is queued before the click that raises it.
        services.AnswerMessageBox(ui::IDOK);
        d.GetButton(ui::IDOK)->UserClick();
        ASSERT_FALSE(d.IsEnded()) << "a share of 0 is refused";
        d.GetListBox(kPartListe)->UserSelect(1);
        Type(d, kPartValeur, "4");
        Type(d, kPartTexte, "v");
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(change.DoModal(), ui::IDOK);
    ASSERT_EQ(centre->GetRepartitionCount(), 1u);
    EXPECT_EQ(centre->GetRepartitionAt(0).target, vente);
    EXPECT_EQ(centre->GetRepartitionAt(0).share, 4.0f);
    // Exactly one warning was shown, for the zero share.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Donnez un nombre plus\ngrand que z\xE9ro."});
}

// With the document locked, lines can still be selected and looked at, but nothing can be added,
// removed or stored.
TEST_F(ManualDistribution, BooksThatRefuseChangesShowTheLinesOnly)
{
    doc.Etat().readOnly = 1;
    // A code on the stack that is never inserted; the dialog is cancelled, so OnOK never runs.
    CCentreCharge fresh;
    fresh.AddRepartition(std::make_unique<CentreRepartition>(CentreRepartition{atelier, 1.0f, ""}));
    CRepManuelDlg dialog(doc, fresh, true);
    driver.Expect([](ui::Dialog& d) {
        d.GetListBox(kRepListe)->UserSelect(0);
        EXPECT_FALSE(d.GetButton(ui::IDOK)->IsWindowEnabled());
        EXPECT_FALSE(d.GetButton(kRepAjouter)->IsWindowEnabled());
        EXPECT_FALSE(d.GetButton(kRepSupprimer)->IsWindowEnabled());
        EXPECT_TRUE(d.GetButton(kRepModifier)->IsWindowEnabled()) << "a part can be looked at";
        // Cancel is the only way out, since OK is disabled.
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
}

}  // namespace
}  // namespace structuretest
