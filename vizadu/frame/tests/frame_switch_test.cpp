// The document window's switch: the show commands and their kinds, a cancelled page that leaves
// everything as it was, the bars of each kind, the budget mapping through the page, and Back and Forward
// through the history with the view's position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libquessa/tests/temp_dir.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/recording_dc.h"
#include "vizadu/app/main_frame.h"
#include "vizadu/app/vedrin_document.h"
#include "platform/ui/services.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/frame/presentation_builds.h"
#include "vizadu/frame/tests/frame_books.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/presentations/access_rights.h"
#include "vizadu/presentations/cell_texts.h"
#include "vizadu/presentations/presentation_lines.h"
#include "vizadu/res/res.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/header_band.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/pane_bars.h"

namespace {

using frametest::ScriptedPages;

class FrameSwitch : public frametest::FrameBooks {};

TEST_F(FrameSwitch, HeaderBandGrowsForTitlesOnTwoLines)
{
    ASSERT_NE(window.HeaderBand(), nullptr);
    EXPECT_EQ(window.HeaderBand()->GetBandTemplate(), vview::CVedrinWdoUp::kTemplateOneLine);
    const int oneLine = window.HeaderBand()->GetRect().Height();
    // The trial balance's last column titled "Budget +1" over "Budget futur".
    doc.Params().balance.o.m_nDerniereColonne = 1;
    ASSERT_EQ(window.ShowPresentation(kind::kBalance), 1);
    EXPECT_EQ(window.HeaderBand()->GetBandTemplate(), vview::CVedrinWdoUp::kTemplateTwoLines);
    EXPECT_GT(window.HeaderBand()->GetRect().Height(), oneLine);
    ui::RecordingDC dc;
    window.HeaderBand()->Paint(dc);
    bool first = false, second = false;
    for (const ui::DrawOp& op : dc.TextOps()) {
        first = first || op.text == "Budget +1";
        second = second || op.text == "Budget futur";
    }
    EXPECT_TRUE(first && second) << "the title on two lines";
    ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    EXPECT_EQ(window.HeaderBand()->GetBandTemplate(), vview::CVedrinWdoUp::kTemplateOneLine);
    EXPECT_EQ(window.HeaderBand()->GetRect().Height(), oneLine);
}

TEST_F(FrameSwitch, JournalShowsTheBooksEntriesWithTitleBarAndHeaderBand)
{
    EXPECT_EQ(window.KindShown(), kind::kJournal);
    EXPECT_EQ(doc.GetPresentationKind(), kind::kJournal);
    EXPECT_EQ(doc.Etat().lignes, 20);
    ASSERT_NE(window.TitlePane(), nullptr);
    EXPECT_EQ(window.TitlePane()->GetTemplateId(), 1564);
    ASSERT_NE(window.HeaderBand(), nullptr);
    EXPECT_EQ(window.EntryTemplateIndex(), 0);
    EXPECT_EQ(frame::GetDocFrame(doc), &window);
    EXPECT_FALSE(window.IsSwitching());

    // The chart's title bar carries the "Modifier" button for a password that may change the chart,
    // and the title starts after it.
    ASSERT_EQ(window.ShowPresentation(kind::kPlan), 1);
    EXPECT_FALSE(window.EntryReadOnly());
    const ui::Window* modifier = window.TitlePane()->GetDlgItem(vview::kBoutonModifier);
    ASSERT_NE(modifier, nullptr);
    EXPECT_TRUE(modifier->IsWindowVisible());
    EXPECT_GT(window.TitlePane()->GetDlgItem(vview::kLigneTitre)->GetRect().left, modifier->GetRect().right - 1);
}

// The journal and the chart open with the focus in their first field, its text selected for typing
// over; a kind without an entry line leaves the entry line alone.
TEST_F(FrameSwitch, FirstFieldTakesTheFocusWhenTheJournalOrTheChartOpens)
{
    for (int kind : {kind::kJournal, kind::kPlan}) {
        ASSERT_EQ(window.ShowPresentation(kind), 1) << kind;
        ASSERT_NE(window.EntryLineBar(), nullptr);
        const auto* date = dynamic_cast<const ui::Edit*>(window.EntryLineBar()->GetDlgItem(101));
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(ui::GetFocus(), date) << kind;
        EXPECT_EQ(window.FocusField(), 101) << kind;
        EXPECT_EQ(date->GetSelStart(), 0) << kind;
        EXPECT_EQ(date->GetSelEnd(), static_cast<int>(date->GetWindowText().size())) << kind;
    }
    ASSERT_EQ(window.ShowPresentation(kind::kBalance), 1);
    EXPECT_EQ(window.FocusField(), -1);
}

TEST_F(FrameSwitch, ShowCommandsSwitchTheirKinds)
{
    // The sales close into the operating result, so that the chart allows the income statement.
    Add("9000", kCatExploitation);
    CompteMapGet(Core(), "3000")->SetBoucle("9000");
    struct Row {
        const char* name;
        int command;
        int kind;
        int titleTemplate;
    };
    const Row rows[] = {
        {"f4_chart", ID_SHOW_PLAN, kind::kPlan, 1707},
        {"f5_trial_balance", ID_SHOW_BALANCE, kind::kBalance, 1564},
        {"f6_extract", ID_SHOW_COMPTE, kind::kCompte, 1708},
        {"f7_balance_sheet", ID_SHOW_BILAN, kind::kBilan, 1564},
        {"f8_profit_and_loss", ID_SHOW_PP, kind::kPP, 1564},
        {"f9_income_statement", ID_SHOW_COMPTE_RES, kind::kCompteResultat, 1564},
        {"f3_journal", ID_SHOW_ECRIT, kind::kJournal, 1564},
        {"journal_balance", ID_SHOW_BALANCE_JRN, kind::kBalanceJournal, 1564},
        {"vat_statement", ID_SHOW_DECOMPTE_TVA, kind::kDecTVA, 1564},
        {"ratios", ID_SHOW_RATIOS, frame::kRatios, 1564},
        {"periodic_summary", ID_SHOW_CHIFFPER, kind::kResumePer, 1564},
    };
    doc.Options().options |= 0x20000000;  // VAT codes: the VAT statement's command is enabled
    auto* period = new CIDObject;
    period->SetName("Trimestres");
    ASSERT_EQ(period->DoInsertInList(doc.Listes().periodes, true), CIDObject::kInserted);
    for (const Row& row : rows) {
        EXPECT_TRUE(window.ExecuteCommand(row.command)) << row.name;
        EXPECT_EQ(window.KindShown(), row.kind) << row.name;
        EXPECT_EQ(doc.GetPresentationKind(), row.kind) << row.name;
        EXPECT_EQ(window.TitlePane()->GetTemplateId(), row.titleTemplate) << row.name;
    }
    // Ctrl+F3 shows the journal of the pre-entered entries, F3 with Ctrl held too.
    EXPECT_TRUE(window.ExecuteCommand(ID_SHOW_ECRIT_PRE));
    EXPECT_EQ(doc.Journaux().GetCurJournal(), kJournalPresaisie);
    EXPECT_EQ(doc.Etat().lignes, 0);
}

// What the document reaches of its window: the frame itself, and the entry line's new line, which
// starts from the journal's new line (the current journal and the entry date).
TEST_F(FrameSwitch, DocumentReachesItsWindowAndItsNewLine)
{
    EXPECT_EQ(frame::GetDocFrame(doc), &window);
    doc.Options().dateSaisie = docfiletest::Day(2026, 1, 14);
    doc.Journaux().SetCurJournal(0);
    ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    int first = 0, last = 0;
    ASSERT_EQ(doc.EntryRoad().ChargeLigneSaisie(-1, &first, &last, nullptr, false, nullptr), 0);
    EXPECT_EQ(doc.EntryRoad().Saisie().ecriture.date, docfiletest::Day(2026, 1, 14));
    EXPECT_EQ(doc.EntryRoad().Saisie().ecriture.journal, 0);
    EXPECT_EQ(first, -1);

    // A switch forgets the pending line of the line dispatcher and the edited range.
    Ecriture pending{};
    window.SetLigneEnCours(&pending);
    window.Multiple().ligneEditee = 4;
    window.Multiple().insertion = 6;
    ASSERT_EQ(window.ShowPresentation(kind::kPlan), 1);
    EXPECT_EQ(window.GetLigneEnCours(), nullptr);
    EXPECT_EQ(window.Multiple().ligneEditee, -1);
    EXPECT_EQ(window.Multiple().insertion, -1);

    CVedrinDoc other;
    EXPECT_EQ(frame::GetDocFrame(other), nullptr);
    {
        frame::CVedrinFrame second;
        second.SetDocument(&other);
        EXPECT_EQ(frame::GetDocFrame(other), &second);
    }
    EXPECT_EQ(frame::GetDocFrame(other), nullptr) << "a closed window leaves its document";
}

TEST_F(FrameSwitch, JournalSelectionByJournalAndFilterTable)
{
    // Besides the 20 entries common to every journal: two of journal 0, one of journal 1, three
    // pre-entered ones.
    Post(docfiletest::Day(2026, 2, 1), "1000", "3000", 1, 0, 0);
    Post(docfiletest::Day(2026, 2, 2), "1000", "3000", 1, 0, 0);
    Post(docfiletest::Day(2026, 2, 3), "1000", "3000", 1, 0, 1);
    for (int i = 0; i < 3; ++i) Post(docfiletest::Day(2026, 2, 4), "1000", "3000", 1, 0, kJournalPresaisie);
    struct Row {
        const char* name;
        std::int16_t journal;
        std::int32_t from, to;
        int lines;
    };
    const Row rows[] = {
        {"all_journals", -1, 0, 0, 23},
        {"journal_0_with_common", 0, 0, 0, 22},
        {"journal_1_with_common", 1, 0, 0, 21},
        {"pre_entered_only", kJournalPresaisie, 0, 0, 3},
        {"all_from_jan_11", -1, docfiletest::Day(2026, 1, 11), 0, 13},
        {"journal_0_in_february", 0, docfiletest::Day(2026, 2, 1), docfiletest::Day(2026, 2, 28), 2},
        {"until_jan_5", -1, 0, docfiletest::Day(2026, 1, 5), 5},
    };
    for (const Row& row : rows) {
        doc.Journaux().SetCurJournal(row.journal);
        CFiltreEcritures* filter = doc.GetFiltreModifiable(kind::kJournal);
        filter->m_DateDebut = row.from;
        filter->m_DateFin = row.to;
        ASSERT_EQ(frame::ShowPresentationDocument(doc, kind::kJournal), 0) << row.name;
        EXPECT_EQ(doc.Etat().lignes, row.lines) << row.name;
    }
}

// Every cell text of the shown presentation, line by line, as the view reads them.
std::vector<std::string> CellTexts(CVedrinDoc& doc)
{
    std::vector<std::string> texts;
    for (int n = 0; n < doc.Etat().lignes; ++n) {
        if (pres::LoadLigne(doc, 1, n, nullptr) != 0) continue;
        for (int code = 0; code < 10; ++code) {
            std::string text;
            std::uint32_t colour = 0;
            pres::GetCellTexteCouleur(doc, 1, code, pres::OptionsCellule{}, text, colour);
            if (!text.empty()) texts.push_back(text);
        }
    }
    return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& wanted)
{
    for (const std::string& text : texts)
        if (text.find(wanted) != std::string::npos) return true;
    return false;
}

TEST_F(FrameSwitch, StatementKindsBuildLinesTheViewReads)
{
    // The books: 20 sales of 1.00 to 20.00 on 1000 against 3000, 210.00 in all, and a quantity of 5
    // without money.
    Ecriture* quantity = Post(docfiletest::Day(2026, 2, 1), "1000", "3000", 0);
    quantity->quantity = 5000;
    quantity->quantityGiven = 1;
    struct Row {
        int kind;
        int lines;                         // -1: more than one line, the count being the layout's
        std::vector<std::string> cells;    // texts some cell holds
    };
    const Row rows[] = {
        {kind::kBalance, 3, {"1000", "3000", "210.00"}},
        {kind::kBilan, -1, {"1000", "210.00"}},
        {kind::kPP, -1, {"3000", "210.00"}},
        {kind::kBalanceJournal, -1, {"1000", "3000", "20.00"}},
        {kind::kQuant, 2, {"1000", "3000", "5.000"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        ASSERT_EQ(window.ShowPresentation(row.kind), 1);
        ASSERT_EQ(doc.GetPresentationKind(), row.kind);
        if (row.lines >= 0) EXPECT_EQ(doc.Etat().lignes, row.lines);
        else EXPECT_GT(doc.Etat().lignes, 1);
        const std::vector<std::string> texts = CellTexts(doc);
        for (const std::string& cell : row.cells) EXPECT_TRUE(Has(texts, cell)) << cell;
    }
    // The trial balance's totals line: debit and credit both 210.00.
    ASSERT_EQ(window.ShowPresentation(kind::kBalance), 1);
    EXPECT_EQ(doc.PresentationEtat().totauxBalance[0], 21000);
    EXPECT_EQ(doc.PresentationEtat().totauxBalance[1], 21000);
}

// A budget mode out of range (a damaged file or favourite) is brought back into range before the
// switch, so the budget builder reads a mode it has a layout for.
TEST_F(FrameSwitch, OutOfRangeBudgetModeIsClampedBeforeTheSwitch)
{
    for (const auto& [stored, clamped] : {std::pair{9, 4}, std::pair{-3, 0}, std::pair{2, 2}}) {
        doc.Params().budget.o.m_nMode = stored;
        ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
        EXPECT_EQ(doc.Params().budget.o.m_nMode, clamped) << stored;
    }
}

// A chart whose product account has no closing account does not allow the income statement: the
// switch shows message 41460 in place of the page and the window stays on what it showed.
TEST_F(FrameSwitch, IncomeStatementRefusedByTheChartShowsWhyInsteadOfThePage)
{
    ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    ui::ScriptedServices services;
    services.AnswerMessageBox(ui::IDOK);
    ui::SetServices(&services);
    pages.asked.clear();
    EXPECT_EQ(window.ShowPresentation(kind::kCompteResultat, 1), 0);
    ui::SetServices(nullptr);
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_NE(services.Calls()[0].messageBox.text.find("compte de bouclement"), std::string::npos);
    EXPECT_TRUE(pages.asked.empty());
    EXPECT_EQ(doc.GetPresentationKind(), kind::kJournal);
}

// A view that records the hints it is updated with.
class HintView : public ui::View {
public:
    std::vector<ui::LPARAM> hints;
    void OnDraw(ui::DC&) override {}
    void OnUpdate(ui::View*, ui::LPARAM hint) override { hints.push_back(hint); }
};

TEST_F(FrameSwitch, InvalidateViewsGivesTheHintToTheDocumentsView)
{
    auto* view = static_cast<HintView*>(window.AddView(std::make_unique<HintView>()));
    frame::InvalidateViews(doc, 1);
    EXPECT_EQ(view->hints, std::vector<ui::LPARAM>{1});
    CVedrinDoc windowless;
    frame::InvalidateViews(windowless, 0);  // a document without window: nothing to repaint
    EXPECT_EQ(view->hints.size(), 1u);
}

TEST_F(FrameSwitch, CancelledPageLeavesEverythingAsItWas)
{
    ASSERT_TRUE(window.ExecuteCommand(ID_SHOW_PLAN));
    const int historyCount = window.History().GetCount();
    const int lines = doc.Etat().lignes;
    pages.answer = frame::kPageAnnulee;
    const int previousMode = doc.GetExtraitMode();
    for (int command : {ID_SHOW_BALANCE, ID_SHOW_COMPTE, ID_SHOW_BILAN, ID_SHOW_BUDGETS, ID_SHOW_ECRIT}) {
        EXPECT_TRUE(window.ExecuteCommand(command)) << command;
        EXPECT_EQ(window.KindShown(), kind::kPlan) << command;
        EXPECT_EQ(doc.GetPresentationKind(), kind::kPlan) << command;
        EXPECT_EQ(window.TitlePane()->GetTemplateId(), 1707) << command;
        EXPECT_EQ(window.History().GetCount(), historyCount) << command;
        EXPECT_EQ(doc.Etat().lignes, lines) << command;
        EXPECT_FALSE(window.IsGuardActive()) << command;
    }
    EXPECT_EQ(doc.GetExtraitMode(), previousMode) << "a cancelled extract puts its mode back";
    EXPECT_EQ(window.ShowPresentation(kind::kBalance, 1), 0);
    EXPECT_EQ(pages.asked.back(), frame::PageParametres::kBalance);
    // Shift skips the page: the switch goes through although the page would be cancelled.
    ui::SetCurrentKeyState({true, false, false, false});
    EXPECT_EQ(window.ShowPresentation(kind::kBalance, 1), 1);
    EXPECT_EQ(window.KindShown(), kind::kBalance);
}

TEST_F(FrameSwitch, SwitchRefusedWhileAMultipleEntryIsOpenOrTheCommitFails)
{
    window.SetCommitEntryLine([](int) { return 41005; });
    EXPECT_EQ(window.ShowPresentation(kind::kPlan, 1), 0);
    EXPECT_EQ(window.KindShown(), kind::kJournal);
    window.SetCommitEntryLine([](int) { return 1; });
    EXPECT_EQ(window.ShowPresentation(kind::kPlan, 1), 1);
    // The chart without validation never commits.
    window.SetCommitEntryLine([](int) { return 41005; });
    EXPECT_EQ(window.ShowPresentation(frame::kPlanSansValidation), 1);
    EXPECT_EQ(window.KindShown(), kind::kPlan);
}

TEST_F(FrameSwitch, BudgetPageModeMapsTheKindShown)
{
    struct Row {
        const char* name;
        int kind;
        int mode;
        int shown;
    };
    const Row rows[] = {
        {"menu_mode2_shows_budgets", kind::kBudgetNMC, 2, kind::kBudget},
        {"budgets_mode1_show_periods", kind::kBudget, 1, kind::kBudgetPeriodes},
        {"menu_mode0_stays", kind::kBudgetNMC, 0, kind::kBudgetNMC},
    };
    for (const Row& row : rows) {
        pages.budgetMode = row.mode;
        EXPECT_EQ(window.ShowPresentation(row.kind, 1), 1) << row.name;
        EXPECT_EQ(window.KindShown(), row.shown) << row.name;
        EXPECT_EQ(window.EntryTemplateIndex(), 3) << row.name;
    }
}

TEST_F(FrameSwitch, AltLeftAndAltRightWalkTheHistoryAndRestoreThePosition)
{
    // The journal scrolled to line 5 with line 7 selected, then the chart at line 1, then the trial
    // balance.
    window.ViewPosition() = {5, 7, 7, 9};
    ASSERT_EQ(window.ShowPresentation(kind::kPlan), 1);
    EXPECT_EQ(window.RestorePosition()[0], -1);
    window.ViewPosition() = {1, 2, 2, 2};
    ASSERT_EQ(window.ShowPresentation(kind::kBalance), 1);
    EXPECT_EQ(window.History().GetCount(), 3);

    ui::CmdUI back(ID_EDIT_NAV_PREV), forward(ID_EDIT_NAV_NEXT);
    window.UpdateCommandUI(forward);
    EXPECT_FALSE(forward.Enabled()) << "at the last entry";

    EXPECT_TRUE(window.ExecuteCommand(ID_EDIT_NAV_PREV));
    EXPECT_EQ(window.KindShown(), kind::kPlan);
    EXPECT_EQ(window.RestorePosition()[0], 1);
    EXPECT_EQ(window.RestorePosition()[1], 2);

    EXPECT_TRUE(window.ExecuteCommand(ID_EDIT_NAV_PREV));
    EXPECT_EQ(window.KindShown(), kind::kJournal);
    EXPECT_EQ(window.RestorePosition()[0], 5);
    EXPECT_EQ(window.RestorePosition()[1], 7);
    EXPECT_EQ(window.ViewPosition()[2], 7);
    EXPECT_EQ(window.ViewPosition()[3], 9);
    EXPECT_EQ(window.History().GetCount(), 3) << "walking pushes nothing";

    window.UpdateCommandUI(back);
    EXPECT_FALSE(back.Enabled()) << "at the first entry";
    EXPECT_FALSE(window.HistoryBack());
    EXPECT_EQ(window.KindShown(), kind::kJournal);

    // The journal was moved meanwhile: Forward brings the chart back where it stood.
    window.ViewPosition() = {11, 12, 12, 12};
    EXPECT_TRUE(window.ExecuteCommand(ID_EDIT_NAV_NEXT));
    EXPECT_EQ(window.KindShown(), kind::kPlan);
    EXPECT_EQ(window.RestorePosition()[0], 1);
    EXPECT_TRUE(window.HistoryBack());
    EXPECT_EQ(window.RestorePosition()[0], 11) << "the journal's new position was kept when it was left";

    // A new presentation after Back drops the entries ahead.
    ASSERT_EQ(window.ShowPresentation(kind::kPP), 1);
    EXPECT_EQ(window.History().GetCount(), 2);
}

// With the document view in the window: the view takes the frame as its host, and Back brings the
// journal back at the line it was scrolled to with its selection.
TEST_F(FrameSwitch, BackRestoresTheViewsTopLineAndSelection)
{
    auto* view = static_cast<vview::CVedrinView*>(window.AddView(std::make_unique<vview::CVedrinView>()));
    view->SetVedrinDoc(&doc);
    view->MoveWindow({0, 0, 600, 100});
    view->OnInitialUpdate();
    EXPECT_EQ(view->GetHost(), static_cast<vview::ViewHost*>(&window));
    ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    view->AjustScrollBar(10, false, true);
    view->SetSelection(12, 13, false);
    const int top = view->GetTopLine();
    ASSERT_GT(top, 0);

    ASSERT_EQ(window.ShowPresentation(kind::kPlan), 1);
    view->AjustScrollBar(0, false, true);
    view->SetSelection(-1, -1, false);
    ASSERT_TRUE(window.ExecuteCommand(ID_EDIT_NAV_PREV));
    EXPECT_EQ(window.KindShown(), kind::kJournal);
    EXPECT_EQ(view->GetTopLine(), top);
    EXPECT_EQ(view->GetSelFirst(), 12);
    EXPECT_EQ(view->GetSelLast(), 13);
}

TEST_F(FrameSwitch, ReadOnlyEntryLineWithoutTheRightToPost)
{
    doc.Etat().droits &= ~droits::kEcritures;
    doc.Journaux().SetCurrentRights(doc.Journaux().GetCurrentRights() & ~droits::kEcritures,
                                    doc.Journaux().GetCurrentJournalBits());
    ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    EXPECT_TRUE(window.EntryReadOnly());
    EXPECT_TRUE(window.TitlePane()->IsReadOnly());
}

TEST_F(FrameSwitch, ToolsToggleAndFollowTheirKind)
{
    EXPECT_TRUE(window.ExecuteCommand(ID_PIPETTE));
    EXPECT_EQ(window.GetTool(), frame::kOutilPipette);
    EXPECT_TRUE(window.ExecuteCommand(ID_PIPETTE));
    EXPECT_EQ(window.GetTool(), frame::kOutilAucun) << "choosing the active tool again leaves none";
    EXPECT_TRUE(window.ExecuteCommand(ID_MODIFICATION));
    EXPECT_EQ(window.GetTool(), frame::kOutilModification);

    ASSERT_EQ(window.ShowPresentation(kind::kPlan), 1);
    ui::CmdUI pipette(ID_PIPETTE);
    window.UpdateCommandUI(pipette);
    EXPECT_FALSE(pipette.Enabled()) << "the chart's pipette waits for its modification mode";
    ASSERT_EQ(window.ShowPresentation(kind::kBalance), 1);
    ui::CmdUI marker(ID_MARQUEUR), modification(ID_MODIFICATION);
    window.UpdateCommandUI(marker);
    window.UpdateCommandUI(modification);
    EXPECT_TRUE(marker.Enabled());
    EXPECT_FALSE(modification.Enabled()) << "the trial balance has no editing tool";
}

}  // namespace

namespace {

// A file without passwords opens with every right in every journal: its chart can be changed and its
// entry line posts.
class OpenedWithoutPassword : public docfiletest::DocBooks {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    quessa::test::TempDir dir;
};

TEST_F(OpenedWithoutPassword, GetsEveryRightAndAnEditableChart)
{
    Add("1000");
    doc.SetPresentationKind(kind::kPlan);
    const std::string books = dir.str("OPEN.vdq");
    ASSERT_TRUE(vapp::SaveBooks(doc, books, vapp::ProgramMode{}));
    vapp::VedrinDocument reopened(vapp::ProgramMode{});
    ASSERT_TRUE(reopened.OnOpenDocument(books));
    CVedrinDoc& opened = reopened.Doc();
    EXPECT_EQ(opened.Journaux().GetCurrentRights(), droits::kComplets);
    EXPECT_TRUE(CanModifyPlan(opened));

    frame::CVedrinFrame window;
    window.SetDocument(&opened);
    ASSERT_EQ(window.ShowPresentation(kind::kPlan), 1);
    EXPECT_FALSE(window.EntryReadOnly());
}

}  // namespace

namespace {

// The keys of the main window's keyboard table reach the active document window: F3 to F9 switch the
// kinds, Alt+Left and Alt+Right walk the history.
class KeysReachTheWindow : public docfiletest::DocBooks {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        DocBooks::SetUp();
        Add("1000");
        Post(docfiletest::Day(2026, 3, 1), "1000", "1000", 500);
        doc.Journaux().EnsureDefaultJournal();
        ASSERT_TRUE(pres::AskPassword(doc, {}));
        main.ReloadAccelerators(false);
        auto owned = std::make_unique<frame::CVedrinFrame>();
        window = owned.get();
        window->SetDocument(&doc);
        main.AddChild(std::move(owned), "BOOKS");
        ASSERT_EQ(window->ShowPresentation(kind::kJournal), 1);
    }
    void TearDown() override { ui::SetCurrentKeyState({}); }
    void Press(int key, ui::KeyModifiers modifiers = {})
    {
        ui::InputMessage input;
        input.message = modifiers.alt ? ui::WM_SYSKEYDOWN : ui::WM_KEYDOWN;
        input.key = key;
        input.modifiers = modifiers;
        ui::SetCurrentKeyState(modifiers);
        EXPECT_TRUE(main.PreTranslateMessage(input)) << key;
        ui::SetCurrentKeyState({});
    }

    vapp::CMainFrame main{"Vedrin", [] {}};
    frame::CVedrinFrame* window = nullptr;
};

// Activating the document window hands the focus to its view first; the window gives it back to the
// entry-line field, so typing goes on there.
TEST_F(KeysReachTheWindow, ActivationGivesTheFocusBackToTheEntryLine)
{
    ASSERT_NE(window->EntryLineBar(), nullptr);
    main.MDIActivate(nullptr);
    main.MDIActivate(window);
    EXPECT_EQ(ui::GetFocus(), window->EntryLineBar()->GetDlgItem(101));
    // The field the user went to is the one that comes back.
    window->EntryLineBar()->GetDlgItem(105)->SetFocus();
    EXPECT_EQ(window->FocusField(), 105);
    main.MDIActivate(nullptr);
    main.MDIActivate(window);
    EXPECT_EQ(ui::GetFocus(), window->EntryLineBar()->GetDlgItem(105));
}

// A window that opens on the account statement, which has no entry line, makes the journal's line
// at once, hidden with its search bar: the screen makes its windows for the bars a window holds when
// it is first shown. F3 then shows that line with its fields and the focus in its date.
TEST_F(KeysReachTheWindow, LineOfAWindowOpenedOnTheStatementStandsReadyForTheJournal)
{
    doc.SetCompteExtrait("1000");
    doc.SetExtraitMode(1);
    auto owned = std::make_unique<frame::CVedrinFrame>();
    frame::CVedrinFrame* statement = owned.get();
    statement->SetDocument(&doc);
    main.AddChild(std::move(owned), "STATEMENT");
    ASSERT_EQ(statement->ShowPresentation(kind::kCompte), 1);
    const auto shown = [](const ui::Window* w) { return w != nullptr && (w->GetStyle() & ui::WS_VISIBLE) != 0; };
    ui::Window* line = statement->EntryLineBar();
    ASSERT_NE(dynamic_cast<ventry::CVedrinWdoDown*>(line), nullptr) << "the line is made with the window";
    EXPECT_FALSE(shown(line));
    EXPECT_NE(statement->SearchBar(), nullptr);

    Press(0x72);  // F3
    ASSERT_EQ(statement->KindShown(), kind::kJournal);
    EXPECT_EQ(statement->EntryLineBar(), line) << "the same bar, made anew from the journal's template";
    EXPECT_TRUE(shown(line));
    for (int id : {101, 102, 103, 104, 105, 106}) EXPECT_TRUE(shown(line->GetDlgItem(id))) << id;
    EXPECT_EQ(ui::GetFocus(), line->GetDlgItem(101));
}

TEST_F(KeysReachTheWindow, FunctionKeysSwitchAndAltArrowsWalkBack)
{
    // Sales closing into the operating result: a chart that allows the income statement.
    Add("9000", kCatExploitation);
    Add("3000", kCatProduit, 0, "9000");
    struct Row {
        const char* name;
        int key;
        int kind;
    };
    const Row rows[] = {
        {"f4_chart", 0x73, kind::kPlan},        {"f5_trial_balance", 0x74, kind::kBalance},
        {"f6_extract", 0x75, kind::kCompte},    {"f7_balance_sheet", 0x76, kind::kBilan},
        {"f8_profit_and_loss", 0x77, kind::kPP}, {"f9_income_statement", 0x78, kind::kCompteResultat},
        {"f3_journal", 0x72, kind::kJournal},
    };
    for (const Row& row : rows) {
        Press(row.key);
        EXPECT_EQ(window->KindShown(), row.kind) << row.name;
    }
    // Shift+F5 shows the trial balance without its page.
    Press(0x74, {true, false, false, false});
    EXPECT_EQ(window->KindShown(), kind::kBalance);

    Press(ui::VK_LEFT, {false, false, true, true});
    EXPECT_EQ(window->KindShown(), kind::kJournal);
    Press(ui::VK_LEFT, {false, false, true, true});
    EXPECT_EQ(window->KindShown(), kind::kCompteResultat);
    Press(0x27, {false, false, true, true});  // Alt+Right
    EXPECT_EQ(window->KindShown(), kind::kJournal);
}

}  // namespace
