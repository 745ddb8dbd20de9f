/*
 * Keeps the document's search text in step with the bar's combo box and walks the shown journal
 * from the selected line. Each edit stores the text in the document's search options, together
 * with a number form of it in a fixed buffer. Each step pushes the text to the front of the recent
 * texts and refills the list. The wrap-around walk is left to entryline::SearchStep, with
 * RechercheRapide as the test for a line. The line found goes to selectLine and is kept for
 * LastFoundLine. A wrap shows a note that a timer hides again.
 */
#include "vizadu/view/entry_line/search_bar.h"

#include "platform/ui/input.h"
#include "platform/ui/lists.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/presentations/entry/quick_search.h"

namespace ventry {

CRechercheBarDlg::CRechercheBarDlg(CVedrinDoc& doc) : CMyDialogBar(kTemplateRecherche, ui::BarAlign::Top), m_doc(doc) {}

bool CRechercheBarDlg::OnInitDialog()
{
    CMyDialogBar::OnInitDialog();
    FillHistory();
    SetDlgItemText(kSearchBox, m_doc.Blocs().recherche.options.searchText);
    const bool text = HasSearchText();
    EnableDlgItem(kSuivant, text);
    EnableDlgItem(kPrecedent, text);
    return true;
}

void CRechercheBarDlg::FillHistory()
{
    // Nothing is done while the template has no such combo.
    ui::ComboBox* box = GetComboBox(kSearchBox);
    if (box == nullptr) return;
    // The typed text is saved and put back because ResetContent empties the combo's edit part as
    // well as its list.
    const std::string text = box->GetWindowText();
    box->ResetContent();
    for (const std::string& recent : m_doc.Blocs().recherche.recentes) box->AddString(recent);
    box->SetWindowText(text);
}

std::string CRechercheBarDlg::GetSearchText(bool remember)
{
    const std::string text = GetDlgItemText(kSearchBox);
    // An empty text never enters the recent texts.
    if (remember && !text.empty()) {
        entryline::AddSearchHistory(m_doc.Blocs().recherche.recentes, text);
        FillHistory();
    }
    return text;
}

void CRechercheBarDlg::SetSearchText(const std::string& text)
{
    SetDlgItemText(kSearchBox, text);
    entryline::AddSearchHistory(m_doc.Blocs().recherche.recentes, text);
    FillHistory();
    OnEditChange();
}

void CRechercheBarDlg::OnEditChange()
{
    const std::string text = GetDlgItemText(kSearchBox);
    EnableDlgItem(kSuivant, !text.empty());
    EnableDlgItem(kPrecedent, !text.empty());
    m_doc.Blocs().recherche.options.searchText = text;
    const std::string number = entryline::NormaliseNombre(m_doc, text);
    auto& buffer = m_doc.Blocs().recherche.options.textBuffer;
    // The buffer is zeroed first, so a shorter number leaves no tail of the previous one; the copy
    // is cut at kNombreMax characters.
    buffer.fill(0);
    number.copy(buffer.data(), std::min(number.size(), entryline::kNombreMax));
    if (textChanged) textChanged();
}

void CRechercheBarDlg::ShowStatus(int kind)
{
    // A pending timer is stopped first, so an earlier note's timer cannot hide a new note early.
    KillTimer(kStatusTimer);
    // Any kind other than 1 or 2 hides the note.
    m_statusShown = kind == 1 || kind == 2;
    if (m_statusShown) {
        // The note's wording is copied from a hidden source control: kStatusFin after the last
        // line, kStatusDebut after the first.
        SetDlgItemText(kStatus, GetDlgItemText(kind == 1 ? kStatusFin : kStatusDebut));
        SetTimer(kStatusTimer, kStatusDelai);
    }
    if (ui::Window* status = GetDlgItem(kStatus)) status->ShowWindow(m_statusShown);
}

void CRechercheBarDlg::OnTimer(int timerId)
{
    // Other timers go to the base bar.
    if (timerId != kStatusTimer) return CMyDialogBar::OnTimer(timerId);
    ShowStatus(0);
}

bool CRechercheBarDlg::SearchStep(int direction)
{
    const std::string text = GetSearchText(true);
    if (text.empty()) return false;
    PtrList* list = m_doc.Selection();
    // Without a selection list the count is 0, and the search then runs over no lines.
    const int count = list != nullptr ? vedrin_liste_nombre(list) : 0;
    // Without a selectedLine callback the start is -1.
    const int start = selectedLine ? selectedLine() : -1;
    auto search = [&](int* first, int* last, int dir) { return entryline::RechercheRapide(m_doc, first, last, dir, text); };
    int found = -1;
    bool wrapped = false;
    const int result = entryline::SearchStep(count, start, direction, search, &found, &wrapped);
    // The wrap note is shown before the result is checked, so it also appears when the step then
    // finds nothing.
    if (wrapped) ShowStatus(direction > 0 ? 1 : 2);
    if (result != 0) {
        // A failed step clears the found line, so LastFoundLine answers -1.
        m_trouvee = -1;
        if (showError) showError(result);
        return false;
    }
    m_trouvee = found;
    if (selectLine) selectLine(found);
    return true;
}

bool CRechercheBarDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    const int id = ui::LowWord(wParam);
    const int code = ui::HighWord(wParam);
    if (id == kSearchBox && code == ui::CBN_EDITCHANGE) {
        OnEditChange();
        return true;
    }
    if (id == kSearchBox && code == ui::CBN_SELCHANGE) {
        ui::ComboBox* box = GetComboBox(kSearchBox);
        // At CBN_SELCHANGE the edit part still holds the old text, so the chosen item's text is
        // copied in before OnEditChange reads it.
        box->SetWindowText(box->GetLBText(box->GetCurSel()));
        OnEditChange();
        return true;
    }
    if (code == ui::BN_CLICKED && (id == kSuivant || id == kPrecedent)) {
        SearchStep(id == kSuivant ? 1 : -1);
        return true;
    }
    return CMyDialogBar::OnCommand(wParam, lParam);
}

bool CRechercheBarDlg::PreTranslateMessage(unsigned message, ui::WPARAM wParam)
{
    // Enter and Shift+Enter in the box search forward and backward while it holds a text.
    if (message == ui::WM_KEYDOWN && static_cast<int>(wParam) == ui::VK_RETURN) {
        if (HasSearchText()) SearchStep(ui::CurrentKeyState().shift ? -1 : 1);
        // Enter is consumed even while the box is empty, so it never reaches the bar's default
        // handling.
        return true;
    }
    return CMyDialogBar::PreTranslateMessage(message, wParam);
}

}  // namespace ventry
