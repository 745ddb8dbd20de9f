// The quick-search bar in the document window: Ctrl+J shows it with the focus in its box (or hides it
// when the box has the focus), Esc and its close button hide it, Enter and Shift+Enter step to the next
// or previous matching line, the check box "Filtre instantané" (or Ctrl+L) makes the presentation show
// the matching lines only, rebuilt as the text changes, and "Options..." opens the options pop-up.
#include "libquessa/trace_file.h"
#include "platform/ui/command.h"
#include "platform/ui/lists.h"
#include "platform/ui/messages.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/frame/presentation_builds.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/presentations/entry/quick_search.h"
#include "vizadu/res/resource.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/entry_line/search_bar.h"
#include "vizadu/view/filters/quick_search_options.h"
#include "vizadu/view/view_ids.h"

namespace frame {
namespace {

// The toggle command and the check box have separate ids: the toggle flips the box's check state
// itself and then applies the filter, while a click on the box, which the control has already
// checked or unchecked, only applies it.
constexpr int kCommandeBasculeFiltre = 33068;  // Ctrl+L
constexpr int kCaseFiltreInstantane = ID_FILTRE_INSTANTANE;
constexpr int kBoutonOptions = ID_EDIT_RAPIDOPTIONS;
constexpr int kBoutonFermer = ID_EDIT_RAPID_CLOSE;

// The presentations whose lines the quick search reads: all but the ratios, and not the journal while a
// multiple entry is typed.
bool RechercheRapidePossible(CVedrinDoc& doc)
{
    const int kind = doc.GetPresentationKind();
    if (kind == kRatios) return false;
    return !(kind == 0 && doc.EntryRoad().GetStateMulti() != 0);
}

}  // namespace

void CVedrinFrame::MakeSearchBar()
{
    // The bar is built once per frame: a second call, or a call before a document is attached,
    // returns at once, so the callbacks below are wired once only.
    if (m_doc == nullptr || m_searchBar != nullptr) return;
    m_searchBar = vizui::CMyDialogBar::AddTo(*this, std::make_unique<ventry::CRechercheBarDlg>(*m_doc));
    // If AddTo yields no bar, nothing is wired, and every caller checks m_searchBar before using
    // it.
    if (m_searchBar == nullptr) return;
    // The bar reads and moves the selection through these callbacks: selectedLine gives -1 when
    // the frame has no view, and selectLine selects a single line by passing it as both first and
    // last.
    m_searchBar->selectedLine = [this] {
        vview::CVedrinView* view = View();
        return view != nullptr ? view->GetSelFirst() : -1;
    };
    m_searchBar->selectLine = [this](int line) {
        if (vview::CVedrinView* view = View()) view->SetSelection(line, line, true);
    };
    m_searchBar->showError = [](int error) { vizui::ErrorDialog(static_cast<unsigned>(error), 1); };
    // Typing rebuilds the filtered presentation only while the instant-filter box is checked;
    // otherwise the text is used only when stepping with Enter or Shift+Enter.
    m_searchBar->textChanged = [this] {
        if (m_searchBar->IsDlgButtonChecked(kCaseFiltreInstantane)) ApplyInstantFilter();
    };
    // Clicks on the bar's controls go back through ExecuteCommand, so they run the same handlers,
    // registered in RegisterQuickSearchCommands, as the menu and keyboard commands.
    m_searchBar->OnControl(kCaseFiltreInstantane, ui::BN_CLICKED, [this] { ExecuteCommand(kCaseFiltreInstantane); });
    m_searchBar->OnControl(kBoutonOptions, ui::BN_CLICKED, [this] { ExecuteCommand(kBoutonOptions); });
    m_searchBar->OnControl(kBoutonFermer, ui::BN_CLICKED, [this] { ExecuteCommand(kBoutonFermer); });
}

void CVedrinFrame::ShowSearchBar()
{
    TraceMessage("%s\n", "OnViewRechercheRacc");
    MakeSearchBar();
    if (m_searchBar == nullptr) return;
    m_searchBar->ShowStatus(0);
    ShowControlBar(m_searchBar, true);
    RecalcLayout();
    // While the entry line is being destroyed, m_focusField keeps its value; otherwise it is reset
    // to 0 before the search box takes the focus.
    if (!m_destroyingEntryLine) m_focusField = 0;
    if (ui::Window* box = m_searchBar->GetDlgItem(ventry::kSearchBox)) box->SetFocus();
}

void CVedrinFrame::CloseSearchBar()
{
    TraceMessage("%s\n", "OnEditRapidClose");
    if (m_searchBar == nullptr || m_doc == nullptr) return;
    m_searchBar->ShowStatus(0);
    ShowControlBar(m_searchBar, false);
    // Hiding the bar also turns an active filter off: the box is unchecked, the presentation is
    // rebuilt unfiltered, and the views are told it changed, to redraw and to take the font again.
    // With no active filter, the presentation is left as it is.
    if (m_doc->IsRapidActive()) {
        m_searchBar->CheckDlgButton(kCaseFiltreInstantane, 0);
        m_doc->SetRapidActive(false);
        ShowPresentationDocument(*m_doc, m_doc->GetPresentationKind());
        SendMessageToDescendants(vview::kMsgPresentationChanged);
        SendMessageToDescendants(vview::kMsgRedrawOn);
        SendMessageToDescendants(vview::kMsgFontChange);
    }
    RecalcLayout();
}

void CVedrinFrame::ApplyInstantFilter()
{
    // A hidden bar leaves the presentation untouched, so a text change or a toggle that arrives
    // then does nothing.
    if (m_doc == nullptr || m_searchBar == nullptr || !m_searchBar->IsWindowVisible()) return;
    CVedrinDoc& doc = *m_doc;
    // The filter text and predicate are set on every call, even when the box is unchecked;
    // SetRapidActive below decides whether the presentation uses them.
    const std::string text = m_searchBar->GetSearchText(false);
    RechercheRapide& rapide = doc.FiltreRapide();
    rapide.texte = text;
    const std::string number = entryline::NormaliseNombre(doc, text);
    // The predicate copies the text and the normalised number, so both are computed once rather
    // than once per entry, but it holds the document by reference and must not outlive it.
    rapide.ecriture = [&doc, text, number](const Ecriture& entry) {
        return entryline::TestEcritureRecherche(doc, text, number, entry);
    };
    doc.SetRapidActive(m_searchBar->IsDlgButtonChecked(kCaseFiltreInstantane) != 0);
    ShowPresentationDocument(doc, doc.GetPresentationKind());
    SendMessageToDescendants(vview::kMsgPresentationChanged);
    SendMessageToDescendants(vview::kMsgRedrawOn);
    SendMessageToDescendants(vview::kMsgFontChange);
    // Rebuilding the presentation and sending the messages to the views can move the focus, so it
    // is put back in the search box and typing can go on.
    if (ui::Window* box = m_searchBar->GetDlgItem(ventry::kSearchBox)) box->SetFocus();
}

void CVedrinFrame::RunQuickSearchOptions()
{
    TraceMessage("%s\n", "OnEditRapidoptions");
    if (m_doc == nullptr || m_searchBar == nullptr) return;
    CEntryFocusGuard guard(this);
    const ui::Window* button = m_searchBar->GetDlgItem(kBoutonOptions);
    // The options pop-up opens at the left-bottom corner of the Options button, or at the origin
    // of an empty Rect if the button is missing.
    const ui::Rect corner = button != nullptr ? button->GetRect() : ui::Rect{};
    vfilter::CRapidOptionsDlg options(*m_doc, corner.left, corner.bottom);
    // again runs on each change the dialog reports and once more after it closes: an active filter
    // is rebuilt with the new options; otherwise the active view is only repainted.
    auto again = [this] {
        if (m_doc->IsRapidActive()) ApplyInstantFilter();
        else if (ui::View* view = GetActiveView()) view->Invalidate();
    };
    options.onChange = again;
    options.DoModal();
    again();
}

void CVedrinFrame::RegisterQuickSearchCommands()
{
    auto barVisible = [this] { return m_searchBar != nullptr && m_searchBar->IsWindowVisible(); };
    OnCommand(ID_VIEW_RECHERCHE, [this, barVisible] {
        TraceMessage("%s\n", "OnViewRecherche");
        const ui::Window* box = m_searchBar != nullptr ? m_searchBar->GetDlgItem(ventry::kSearchBox) : nullptr;
        // The box counts as focused when it, or a window whose direct parent is the box, holds the
        // focus.
        const bool focused = box != nullptr && (ui::GetFocus() == box || (ui::GetFocus() != nullptr && ui::GetFocus()->GetParent() == box));
        // Ctrl+J hides the bar only when it is visible and the focus is in its box; a visible bar
        // without the focus, or a hidden bar, is shown with the focus moved into the box.
        if (barVisible() && focused) CloseSearchBar();
        else ShowSearchBar();
    });
    OnUpdateCommandUI(ID_VIEW_RECHERCHE, [barVisible](ui::CmdUI& cmd) { cmd.SetCheck(barVisible() ? 1 : 0); });
    OnCommand(ID_VIEW_RECHERCHE_RACC, [this] { ShowSearchBar(); });
    OnCommand(kBoutonFermer, [this] { CloseSearchBar(); });
    // A direction of 1 steps to the next matching line and -1 to the previous one; the step is
    // ignored while the bar is hidden.
    auto step = [this, barVisible](int direction) {
        if (!barVisible() || m_doc == nullptr) return;
        m_searchBar->SearchStep(direction);
    };
    OnCommand(ID_EDIT_RAPIDNEXT, [step] { TraceMessage("%s\n", "OnEditRapidnext"); step(1); });
    OnCommand(ID_EDIT_RAPIDPRECED, [step] { TraceMessage("%s\n", "OnEditRapidpreced"); step(-1); });
    auto searchable = [this, barVisible](ui::CmdUI& cmd) {
        // Next and Previous are greyed unless the presentation's lines can be searched, the bar is
        // shown and its box holds text.
        cmd.Enable(m_doc != nullptr && RechercheRapidePossible(*m_doc) && barVisible() && m_searchBar->HasSearchText());
    };
    OnUpdateCommandUI(ID_EDIT_RAPIDNEXT, searchable);
    OnUpdateCommandUI(ID_EDIT_RAPIDPRECED, searchable);
    OnCommand(kBoutonOptions, [this] { RunQuickSearchOptions(); });
    OnUpdateCommandUI(kBoutonOptions, [this](ui::CmdUI& cmd) { cmd.Enable(m_doc != nullptr && RechercheRapidePossible(*m_doc)); });
    OnCommand(kCaseFiltreInstantane, [this] { ApplyInstantFilter(); });
    OnCommand(kCommandeBasculeFiltre, [this, barVisible] {
        if (!barVisible()) return;
        m_searchBar->CheckDlgButton(kCaseFiltreInstantane, m_searchBar->IsDlgButtonChecked(kCaseFiltreInstantane) ? 0 : 1);
        ApplyInstantFilter();
    });
    // Not in the VAT summary by code nor the VAT statement.
    auto filtrable = [this, barVisible](ui::CmdUI& cmd) {
        const int kind = m_doc != nullptr ? m_doc->GetPresentationKind() : -1;
        cmd.Enable(m_doc != nullptr && barVisible() && RechercheRapidePossible(*m_doc) && kind != 12 && kind != 13);
    };
    OnUpdateCommandUI(kCaseFiltreInstantane, filtrable);
    OnUpdateCommandUI(kCommandeBasculeFiltre, filtrable);
    // Close stays enabled in every presentation, so the bar can always be hidden.
    OnUpdateCommandUI(kBoutonFermer, [](ui::CmdUI& cmd) { cmd.Enable(true); });
}

}  // namespace frame
