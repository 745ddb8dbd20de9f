// The journal's entry line of books that keep the VAT on the accounts: the row of entry types laid out
// from the margin, its buttons checked by the working entry's type, purchase and sale left out by the
// option, "Total auto" for normal entries only, net or gross for invoices and returns, the group
// frames with their "TVA" caption, and the line that grows for a foreign currency.
#include <gtest/gtest.h>

#include "platform/ui/recording_dc.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/templates/entry_template.h"
#include "vizadu/ui/system_colours.h"
#include "vizadu/view/entry_line/tests/entry_line_window_fixture.h"

namespace entrytest {
namespace {

using namespace ventry;

// DisposeRangTypes takes the entry type, the option bits, the margin and the five button widths,
// and returns for each button its id, left edge, check and visibility, plus whether the row,
// "Total auto" and net/gross are shown; the same widths serve every row below.
TEST(EntryTypeRowLayout, ButtonsStartFromTheMarginAndFollowTheType)
{
    // Buttons 40, 40, 40, 70 and 80 pixels wide after a margin of 18: 7 pixels in, 14 more before the
    // invoice and before the purchase button.
    const std::array<int, 5> widths{40, 40, 40, 70, 80};
    // Traced: 18 + 7 = 25; 25 + 40 + 14 = 79; 79 + 40 = 119; 119 + 40 + 14 = 173; 173 + 70 = 243,
    // so only the return and sale buttons touch their left neighbour.
    const std::array<int, 5> lefts{25, 79, 119, 173, 243};
    struct Row {
        const char* name;
        int type;
        std::uint32_t options;
        std::array<bool, 5> checked;  // normal, invoice, return, purchase, sale
        // achatVente is the expected visibility of the purchase and sale buttons, totalAuto
        // whether "Total auto" is enabled, netBrut whether the net and gross radios are shown.
        bool achatVente, totalAuto, netBrut;
    };
    // The button order (normal, invoice, return, purchase, sale) differs from the type values 0,
    // 1, 3, 2, 5; type 4 matches no button yet still shows net/gross, and adding 0x80000 to an
    // invoice hides net/gross.
    const Row rows[] = {
        {"normal", 0, 0x20, {true, false, false, false, false}, true, true, false},
        {"invoice", 1, 0x20, {false, true, false, false, false}, true, false, true},
        {"return", 3, 0x20, {false, false, true, false, false}, true, false, true},
        {"purchase", 2, 0x20, {false, false, false, true, false}, true, false, false},
        {"sale", 5, 0x20, {false, false, false, false, true}, true, false, false},
        {"invoice_net_tax_rate_method", 1, 0x20 | 0x80000, {false, true, false, false, false}, true, false, false},
        {"no_purchase_and_sale", 0, 0x20 | 0x100, {true, false, false, false, false}, false, true, false},
        {"unknown_type_checks_none", 4, 0x20, {false, false, false, false, false}, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The lefts never depend on the type or options, so a hidden purchase button keeps its
        // place.
        const RangTypes layout = DisposeRangTypes(row.type, row.options, 18, widths);
        EXPECT_TRUE(layout.shown);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(layout.boutons[i].id, kBoutonsType[i].id);
            EXPECT_EQ(layout.boutons[i].left, lefts[i]) << i;
            EXPECT_EQ(layout.boutons[i].checked, row.checked[i]) << i;
            // The first three buttons are expected visible whatever the options; only purchase and
            // sale follow achatVente.
            EXPECT_EQ(layout.boutons[i].visible, i < 3 || row.achatVente) << i;
        }
        EXPECT_EQ(layout.totalAutoEnabled, row.totalAuto);
        EXPECT_EQ(layout.netBrutShown, row.netBrut);
    }
    // A line without a type shows no row at all.
    const RangTypes none = DisposeRangTypes(-1, 0x20, 18, widths);
    // Type -1 hides the whole row, and every button is then neither visible nor checked.
    EXPECT_FALSE(none.shown);
    for (const PlaceBoutonType& place : none.boutons) EXPECT_FALSE(place.visible || place.checked) << place.id;
    EXPECT_FALSE(none.netBrutShown);
}

TEST(EntryTypeRowLayout, FramesSurroundTheGroupsWithTheirCaptionOnTheTopEdge)
{
    // The rects are the lefts from the first test at widths 40, 40, 40, 70, 80, all between y 50
    // and 66.
    const std::array<ui::Rect, 5> buttons{ui::Rect{25, 50, 65, 66}, {79, 50, 119, 66}, {119, 50, 159, 66},
                                          {173, 50, 243, 66}, {243, 50, 323, 66}};
    // Each group's frame lies 5 left, 5 above and 5 below its buttons but only 1 to the right:
    // normal 25..65 by 50..66 gives 20..66 by 45..71, invoice+return 79..159 gives 74..160,
    // purchase+sale 173..323 gives 168..324.
    const std::vector<CadreType> all = CadresTypes(buttons, true, 20);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].frame, (ui::Rect{20, 45, 66, 71}));
    EXPECT_TRUE(all[0].caption.IsEmpty()) << "the normal type has no caption";
    EXPECT_EQ(all[1].frame, (ui::Rect{74, 45, 160, 71}));
    // The caption's 38..52 straddles the frame's top edge at 45, and its left is 74 + 6.
    EXPECT_EQ(all[1].caption, (ui::Rect{80, 38, 106, 52})) << "6 in, 6 wider than the text, 14 high";
    EXPECT_EQ(all[2].frame, (ui::Rect{168, 45, 324, 71}));
    // With false the third group is dropped while the first two stay as above.
    EXPECT_EQ(CadresTypes(buttons, false, 20).size(), 2u) << "purchase and sale left out: no frame for them";
}

class EntryTypeRowWindow : public EntryLineFrame {
protected:
    // Options are ORed into the document, so a test that calls Create twice must clear the bits
    // itself, as the painting test does at the end of each row.
    void Create(std::uint32_t options)
    {
        doc.Options().options |= options;
        CreateLine(kTemplateJournalTypes, 1100);
    }
    // Reads the type from the working entry in the document, not from the buttons, so each check
    // also proves the click reached the entry.
    int Type() { return doc.EntryRoad().Saisie().tva.typeTVA; }
    // The group frames and captions the line paints under its controls.
    std::vector<ui::DrawOp> Painted()
    {
        ui::RecordingDC dc;
        // The line is painted straight into a recording DC, so its rects and texts can be counted
        // by colour and kind without a screen.
        static_cast<ui::Dialog&>(*line).OnPaint(dc);
        return dc.Ops();
    }
};

TEST_F(EntryTypeRowWindow, ClickedTypeBecomesTheEntrysTypeAndTheRowFollows)
{
    Create(0x20);
    ASSERT_TRUE(line->TypeRow().Active());
    EXPECT_EQ(line->IsDlgButtonChecked(kRadioNormal), 1) << "a new line is a normal entry";
    EXPECT_TRUE(line->GetButton(kCheckTotalAuto)->IsWindowEnabled());
    // The buttons lie left to right from the margin, framed groups apart.
    const auto left = [this](int id) { return line->GetDlgItem(id)->GetRect().left; };
    const auto right = [this](int id) { return line->GetDlgItem(id)->GetRect().right; };
    EXPECT_EQ(left(kRadioNormal), 25);
    // The 14-pixel jumps are the gaps between framed groups; within a group the buttons touch.
    EXPECT_EQ(left(kRadioFacture), right(kRadioNormal) + 14);
    EXPECT_EQ(left(kRadioRetour), right(kRadioFacture));
    EXPECT_EQ(left(kRadioAchat), right(kRadioRetour) + 14);
    EXPECT_EQ(left(kRadioVente), right(kRadioAchat));

    struct Click {
        int id, type;
        bool netBrut;
    };
    for (const Click& click : {Click{kRadioFacture, 1, true}, Click{kRadioRetour, 3, true}, Click{kRadioAchat, 2, false},
                               Click{kRadioVente, 5, false}, Click{kRadioNormal, 0, false}}) {
        SCOPED_TRACE(click.id);
        // Typing into the label first puts the focus there and makes the entry dirty; clearing
        // dirty on the next line means a set flag afterwards comes from the click alone.
        TypeInto(105, "Fournitures");
        line->Commit().SetEntryDirty(false);
        line->GetButton(click.id)->UserClick();
        EXPECT_EQ(Type(), click.type);
        EXPECT_TRUE(line->Commit().IsEntryDirty());
        for (const BoutonType& button : kBoutonsType)
            EXPECT_EQ(line->IsDlgButtonChecked(button.id), button.id == click.id ? 1 : 0) << button.id;
        // "Total auto" is enabled only for a normal entry (type 0).
        EXPECT_EQ(line->GetButton(kCheckTotalAuto)->IsWindowEnabled(), click.type == 0);
        EXPECT_EQ(Visible(kRadioNet), click.netBrut);
        EXPECT_EQ(Visible(kRadioBrut), click.netBrut);
        EXPECT_EQ(line->GetFocusedFieldId(), 105) << "the typing goes on in the field it was in";
    }
    // The same type again changes nothing.
    line->Commit().SetEntryDirty(false);
    line->GetButton(kRadioNormal)->UserClick();
    EXPECT_FALSE(line->Commit().IsEntryDirty());
}

// The third constructor argument is true here, and the line is built without CreateLine, so no
// error handler is hooked.
TEST_F(EntryTypeRowWindow, ReadOnlyLineKeepsItsType)
{
    doc.Options().options |= OptionsFichier::kTVAComptes;
    frame.MoveWindow({0, 0, 1100, 500});
    line = vizui::CMyDialogBar::AddTo(frame, std::make_unique<CVedrinWdoDown>(kTemplateJournalTypes, doc, true));
    ASSERT_NE(line, nullptr);
    line->GetButton(kRadioFacture)->UserClick();
    EXPECT_EQ(Type(), 0);
    EXPECT_EQ(line->IsDlgButtonChecked(kRadioNormal), 1);
    EXPECT_EQ(line->IsDlgButtonChecked(kRadioFacture), 0);
}

TEST_F(EntryTypeRowWindow, TemplateWithAReturnChoosesRetour)
{
    Create(OptionsFichier::kTVAComptes);
    auto modele = std::make_unique<CEcritTemplate>();
    modele->SetName("RET");
    modele->m_debit = "1000";
    modele->m_credit = "4000";
    // The template's kind 2 becomes entry type 3, so template kinds and entry types are numbered
    // differently.
    modele->m_typetva = 2;  // the template's third VAT kind: a return
    ASSERT_EQ(InsertTemplate(doc.Listes().modeles, *modele), CIDObject::kInserted);
    // release() leaves the unique_ptr empty, so it no longer deletes the template when the test
    // ends.
    ASSERT_TRUE(line->ApplyTemplate(*modele.release()));
    EXPECT_EQ(Type(), 3);
    EXPECT_EQ(line->IsDlgButtonChecked(kRadioRetour), 1);
    EXPECT_EQ(line->IsDlgButtonChecked(kRadioNormal), 0);
    EXPECT_TRUE(Visible(kRadioNet));
}

TEST_F(EntryTypeRowWindow, InvoiceStaysChosenForTheNextEntryAndTakesNetOrGross)
{
    Create(0x20);
    line->GetButton(kRadioFacture)->UserClick();
    // Net or gross sits after the sale button, gross under net.
    EXPECT_EQ(line->GetDlgItem(kRadioNet)->GetRect().left, line->GetDlgItem(kRadioVente)->GetRect().right + 5);
    EXPECT_GT(line->GetDlgItem(kRadioBrut)->GetRect().top, line->GetDlgItem(kRadioNet)->GetRect().top);
    line->GetButton(kRadioBrut)->UserClick();
    // Gross is stored on the working entry as brut = 1.
    EXPECT_EQ(doc.EntryRoad().Saisie().brut, 1);
    EXPECT_EQ(line->IsDlgButtonChecked(kRadioBrut), 1);

    TypeInto(101, "20.03.24");
    TypeInto(102, "4000");
    TypeInto(103, "1000");
    TypeInto(105, "Fournitures");
    // Amounts are kept in hundredths: "100" is stored as 10000.
    TypeInto(106, "100");
    // On failure the message shows the last error the line reported through the fixture's
    // showError hook, or 0 if none.
    ASSERT_EQ(line->OnEnter(), entryline::kStocke) << (shown.empty() ? 0 : shown.back());
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(At(0)->amount, 10000);
    EXPECT_EQ(Type(), 1);
    EXPECT_EQ(line->IsDlgButtonChecked(kRadioFacture), 1) << "the next entry is an invoice too";
}

TEST_F(EntryTypeRowWindow, GroupFramesAreCaptionedTvaAndPurchaseAndSaleCanBeLeftOut)
{
    struct Row {
        const char* name;
        std::uint32_t options;
        std::size_t frames, captions;
    };
    for (const Row& row : {Row{"all_types", 0x20, 3, 2}, Row{"no_purchase_and_sale", 0x20 | 0x100, 2, 1}}) {
        SCOPED_TRACE(row.name);
        Create(row.options);
        // Bit 0x100 is the one whose rows leave purchase and sale out.
        const bool achatVente = (row.options & 0x100) == 0;
        EXPECT_EQ(Visible(kRadioAchat), achatVente);
        EXPECT_EQ(Visible(kRadioVente), achatVente);
        std::size_t frames = 0, patches = 0;
        std::vector<std::string> captions;
        // The row of types lies under the fields (the accounts' rectangles are above them).
        const int fieldsBottom = line->GetDlgItem(101)->GetRect().bottom;
        for (const ui::DrawOp& op : Painted()) {
            // Only ops below the date field count, which keeps the accounts' rectangles out of the
            // tallies.
            if (op.rect.top < fieldsBottom) continue;
            if (op.kind == ui::DrawOp::Kind::Rect && op.colour == vizui::kButtonShadowColour) ++frames;
            // A button-face rect is the patch painted behind a caption, so the patches must equal
            // the captions.
            if (op.kind == ui::DrawOp::Kind::Rect && op.colour == vizui::kButtonFaceColour) ++patches;
            if (op.kind == ui::DrawOp::Kind::Text) {
                captions.push_back(op.text);
                EXPECT_EQ(op.font.face, "Arial");
            }
        }
        EXPECT_EQ(frames, row.frames);
        EXPECT_EQ(patches, row.captions);
        EXPECT_EQ(captions, std::vector<std::string>(row.captions, "TVA"));
        // The normal button's frame lies 5 pixels around it.
        const ui::Rect normal = line->GetDlgItem(kRadioNormal)->GetRect();
        // The first op painted is the normal group's frame: the same 5, 5, 1, 5 offsets as
        // CadresTypes.
        EXPECT_EQ(Painted().front().rect, (ui::Rect{normal.left - 5, normal.top - 5, normal.right + 1, normal.bottom + 5}));
        // Clears the row's bits, 0x20 included, so the next Create starts from the document's own
        // options.
        doc.Options().options &= ~row.options;
    }
}

TEST_F(EntryTypeRowWindow, ForeignCurrencyGrowsTheLineByTwoSideRadios)
{
    Create(0x20);
    const int plain = line->GetRect().Height();
    const int side = line->GetDlgItem(kRadioCoteBase)->GetRect().Height();
    TypeInto(102, "1030");  // Banque EUR
    TypeInto(103, "1000");
    ASSERT_TRUE(line->CurrencyPanel().InCurrencyMode());
    // The line grows by two side-radio heights, with no other margin added.
    EXPECT_EQ(line->GetRect().Height(), plain + 2 * side);
    EXPECT_TRUE(Visible(kRadioCoteBase));
    EXPECT_GE(line->GetDlgItem(kRadioCoteBase)->GetRect().top, line->GetDlgItem(kRadioNormal)->GetRect().bottom)
        << "the currency row lies under the types";
}

TEST(EntryTypeRowAuto, AccountsWithAVatAccountSuggestAnInvoiceOrAReturn)
{
    // Every account is built with the same number and name; only the category and the presence of
    // a VAT account differ.
    const auto account = [](std::uint16_t category, bool vat) {
        Compte a = enginetest::MakeAccount("1", "A", category);
        if (vat) a.SetCompteTVA("1170");
        return a;
    };
    const Compte expense = account(kCatCharge, true), asset = account(kCatActif, true), revenue = account(kCatProduit, true),
                 liability = account(kCatPassif, true), expenseWithout = account(kCatCharge, false), bank = account(kCatActif, false);
    struct Row {
        const char* name;
        const Compte* debit;
        const Compte* credit;
        int type;
    };
    // Traced from the rows: an expense or asset with VAT on the debit gives 1, a revenue on the
    // debit gives 3, a revenue or liability on the credit gives 1, an expense on the credit gives
    // 3; with VAT accounts on both sides the credit's answer wins.
    for (const Row& row : {Row{"expense_bought", &expense, &bank, 1}, Row{"asset_bought", &asset, nullptr, 1},
                           Row{"revenue_given_back", &revenue, &bank, 3}, Row{"sale", &bank, &revenue, 1},
                           Row{"liability_credited", nullptr, &liability, 1}, Row{"expense_given_back", &bank, &expense, 3},
                           Row{"credit_decides", &revenue, &liability, 1}, Row{"no_vat_accounts", &expenseWithout, &bank, 0},
                           Row{"nothing_typed", nullptr, nullptr, 0}})
        EXPECT_EQ(TypeDesComptes(row.debit, row.credit), row.type) << row.name;
}

TEST_F(EntryTypeRowWindow, TypedAccountsChooseTheTypeUntilTheUserDoes)
{
    LookupCompte(doc, "4000")->SetCompteTVA("1170");
    // Only account 4000 gets a VAT account, so the type can only come from it.
    Create(0x20 | kOptionTypeAutomatique);
    TypeInto(102, "4000");
    TypeInto(103, "1000");  // the debit was left
    EXPECT_EQ(Type(), 1);
    EXPECT_EQ(line->IsDlgButtonChecked(kRadioFacture), 1);
    // Chosen by hand: leaving an account keeps it.
    line->GetButton(kRadioNormal)->UserClick();
    TypeInto(102, "4000");
    TypeInto(105, "Achat");
    EXPECT_EQ(Type(), 0);
    // After Escape the accounts choose again.
    line->UserKey(ui::VK_ESCAPE);
    TypeInto(102, "4000");
    TypeInto(103, "1000");
    EXPECT_EQ(Type(), 1);
}

// Same accounts as above but without kOptionTypeAutomatique: the type stays normal.
TEST_F(EntryTypeRowWindow, WithoutTheOptionTheTypeStaysAsChosen)
{
    LookupCompte(doc, "4000")->SetCompteTVA("1170");
    Create(0x20);
    TypeInto(102, "4000");
    TypeInto(103, "1000");
    EXPECT_EQ(Type(), 0);
}

}  // namespace
}  // namespace entrytest
