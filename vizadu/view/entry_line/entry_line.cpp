#include "vizadu/view/entry_line/entry_line.h"

#include <algorithm>

#include "platform/ui/data_exchange.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/text/date_text.h"
#include "vizadu/ui/error_messages.h"

namespace ventry {

namespace {

// The document's field order of a new file: the walk of Tab and Enter through the fields.
const std::vector<int> kOrdreJournal = {101, 102, 103, 104, 105, 112, 106, 120, 121, 108, 109,
                                        110, 111, 129, 130, 131, 132, 133};
const std::vector<int> kOrdrePlan = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111};

int IndexOf(int id)
{
    const auto it = std::find(kFieldIds.begin(), kFieldIds.end(), id);
    return it == kFieldIds.end() ? -1 : static_cast<int>(it - kFieldIds.begin());
}

}  // namespace

CVedrinWdoDown::CVedrinWdoDown(int templateId, CVedrinDoc& doc, bool readOnly, int fontSize)
    : CMyDialogBar(templateId, ui::BarAlign::Bottom, fontSize), m_doc(doc), m_readOnly(readOnly), m_commit(doc, *this)
{
    m_commit.showError = [](int error) { vizui::ErrorDialog(static_cast<unsigned>(error)); };
    const auto multipleOpen = [this](ui::CmdUI& ui) {
        ui.Enable(!m_readOnly && m_commit.MultiState() != entryline::kMultiAucune);
    };
    m_commands.OnCommand(kLastEntryButton, [this] { OnLastEntry(); });
    m_commands.OnUpdateCommandUI(kLastEntryButton, multipleOpen);
    m_commands.OnCommand(kCancelAllButton, [this] { OnCancelAll(); });
    m_commands.OnUpdateCommandUI(kCancelAllButton, multipleOpen);
}

bool CVedrinWdoDown::HasField(int id) const { return IndexOf(id) >= 0 && GetDlgItem(id) != nullptr; }

std::string CVedrinWdoDown::GetFieldText(int id) const
{
    const ui::Window* field = HasField(id) ? GetDlgItem(id) : nullptr;
    return field != nullptr ? field->GetWindowText() : std::string();
}

void CVedrinWdoDown::SetFieldText(int id, const std::string& text, bool force)
{
    ui::Window* field = HasField(id) ? GetDlgItem(id) : nullptr;
    if (field == nullptr) return;
    if (force || m_doc.IsIntelliSenseOn(id)) m_skipAutoComplete = true;
    MarkFieldTyped(id);
    field->SetWindowText(text);
}

bool CVedrinWdoDown::IsFieldReadOnly(int id) const
{
    const auto* edit = dynamic_cast<const ui::Edit*>(HasField(id) ? GetDlgItem(id) : nullptr);
    return edit != nullptr && edit->IsReadOnly();
}

bool CVedrinWdoDown::MarkFieldTyped(int id)
{
    m_ignoredChanges.insert(id);
    const ui::Window* field = GetDlgItem(id);
    return field != nullptr && (field->GetStyle() & ui::WS_VISIBLE) != 0;
}

bool CVedrinWdoDown::UnmarkFieldTyped(int id)
{
    if (m_ignoredChanges.erase(id) == 0) return false;
    m_skipAutoComplete = false;
    return true;
}

int CVedrinWdoDown::GetFocusedFieldId() const
{
    const ui::Window* focus = ui::GetFocus();
    return focus != nullptr && focus->GetParent() == this ? focus->GetDlgCtrlID() : -1;
}

void CVedrinWdoDown::FocusField(int id)
{
    if (ui::Window* field = GetDlgItem(id)) {
        field->SetFocus();
        if (auto* edit = dynamic_cast<ui::Edit*>(field)) edit->SetSel(0, -1);
    }
}

std::vector<int> CVedrinWdoDown::FieldOrder() const
{
    return m_doc.GetPresentationKind() == presentation::kJournal ? kOrdreJournal : kOrdrePlan;
}

int CVedrinWdoDown::NextField(int id, bool previous) const
{
    const std::vector<int> order = FieldOrder();
    auto usable = [&](int candidate) {
        const ui::Window* field = GetDlgItem(candidate);
        return field != nullptr && (field->GetStyle() & ui::WS_VISIBLE) != 0 && field->IsWindowEnabled() &&
               !IsFieldReadOnly(candidate);
    };
    const auto at = std::find(order.begin(), order.end(), id);
    const int n = static_cast<int>(order.size());
    int start = at == order.end() ? (previous ? 0 : n - 1) : static_cast<int>(at - order.begin());
    for (int step = 1; step <= n; ++step) {
        const int candidate = order[static_cast<std::size_t>(((start + (previous ? -step : step)) % n + n) % n)];
        if (usable(candidate)) return candidate;
    }
    return id;
}

bool CVedrinWdoDown::OnInitDialog()
{
    // A new journal line starts on the document's date.
    if (m_doc.GetPresentationKind() == presentation::kJournal && m_doc.GetReferenceDate() != 0)
        vizui::DayToText(true, m_doc.GetReferenceDate(), m_texts[0]);
    CMyDialogBar::OnInitDialog();
    for (int id : kFieldIds)
        if (auto* edit = dynamic_cast<ui::Edit*>(GetDlgItem(id)); edit != nullptr && m_readOnly) edit->SetReadOnly(true);
    ShowMultipleButtons();
    return true;
}

void CVedrinWdoDown::DoDataExchange(ui::DataExchange& dx)
{
    for (std::size_t i = 0; i < kFieldIds.size(); ++i) {
        const int id = kFieldIds[i];
        if (GetDlgItem(id) == nullptr) continue;
        // The exchange writes the line's texts as the program: not typing.
        if (!dx.SaveAndValidate()) MarkFieldTyped(id);
        ui::DDX_Text(dx, id, m_texts[i]);
    }
}

void CVedrinWdoDown::OnFieldChanged(int id)
{
    if (UnmarkFieldTyped(id)) return;
    if (m_readOnly) return;
    m_commit.SetEntryDirty();
}

void CVedrinWdoDown::ShowMultipleButtons()
{
    const bool open = m_commit.MultiState() != entryline::kMultiAucune;
    for (int id : {kLastEntryButton, kCancelAllButton})
        if (ui::Window* button = GetDlgItem(id)) button->ShowWindow(open && !m_readOnly);
}

bool CVedrinWdoDown::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    const int id = ui::LowWord(wParam);
    const int code = ui::HighWord(wParam);
    if (code == ui::EN_CHANGE && IndexOf(id) >= 0) {
        OnFieldChanged(id);
        return true;
    }
    if (code == ui::EN_SETFOCUS && IndexOf(id) >= 0 && onFieldFocus) onFieldFocus(id);
    if (code == ui::BN_CLICKED && (id == kLastEntryButton || id == kCancelAllButton)) {
        m_commands.ExecuteCommand(id);
        return true;
    }
    return CMyDialogBar::OnCommand(wParam, lParam);
}

void CVedrinWdoDown::OnLastEntry()
{
    if (const int field = m_commit.LastLine(); field != 0) FocusField(field);
    ShowMultipleButtons();
}

void CVedrinWdoDown::OnCancelAll()
{
    if (m_commit.CancelMultiple()) FocusField(101);
    ShowMultipleButtons();
}

bool CVedrinWdoDown::PreTranslateMessage(unsigned message, ui::WPARAM wParam)
{
    if (message != ui::WM_KEYDOWN) return CMyDialogBar::PreTranslateMessage(message, wParam);
    switch (static_cast<int>(wParam)) {
    case ui::VK_RETURN: OnEnter(); return true;
    case ui::VK_ESCAPE: ResetLine(); return true;
    case ui::VK_TAB: FocusField(NextField(GetFocusedFieldId(), ui::CurrentKeyState().shift)); return true;
    default: return CMyDialogBar::PreTranslateMessage(message, wParam);
    }
}

int CVedrinWdoDown::OnEnter()
{
    int field = 0;
    const int result = m_commit.FocusFieldForError(&field);
    ShowMultipleButtons();
    if (result == entryline::kStocke) {
        // The next line starts where the user types first: the date, or inside a multiple entry the
        // account that is not the placeholder.
        const int first = NextField(0, false);
        FocusField(m_commit.MultiState() != entryline::kMultiAucune ? NextField(first, false) : first);
    } else if (field != 0) {
        FocusField(field);
    }
    return result;
}

void CVedrinWdoDown::ResetLine()
{
    for (int id : kFieldIds)
        if (id != 101 && HasField(id)) SetFieldText(id, std::string(), true);
    m_commit.SetEntryDirty(false);
}

}  // namespace ventry
