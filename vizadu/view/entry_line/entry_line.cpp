/*
 * Implements the journal's entry line as a dialog bar. The commit, VAT, currency and entry-type
 * helpers each work on the same document and bar. The constructor connects the store's questions
 * to message boxes and connects the helpers' writes to SetFieldText. Each write the program makes
 * is marked in m_ignoredChanges, so the change notification it fires is consumed without setting
 * the entry dirty; only typing sets that flag and triggers the currency computation. Enter,
 * Escape, Tab and Up/Down are handled before the controls see them. Tab follows a fixed field
 * order per presentation and skips hidden, disabled or read-only fields.
 */
#include "vizadu/view/entry_line/entry_line.h"

#include <algorithm>

#include "platform/rc/module.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/templates/entry_template.h"
#include "vizadu/document/templates/standard_labels.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/syntax.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/presentations/column_descriptors.h"
#include "vizadu/presentations/entry/field_ids.h"
#include "vizadu/presentations/column_layouts.h"
#include "vizadu/text/date_text.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/view/entry_line/column_fields.h"
#include "vizadu/view/view_ids.h"

namespace ventry {

namespace {

// The document's field order of a new file: the walk of Tab and Enter through the fields.
const std::vector<int> kOrdreJournal = {101, 102, 103, 104, 105, 112, 106, 120, 121, 108, 109,
                                        110, 111, 129, 130, 131, 132, 133};
// The order used by every presentation other than the journal.
const std::vector<int> kOrdrePlan = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111};

// Gives a field's position in kFieldIds, or -1 for a control that is not a line field. The same
// position indexes m_texts in DoDataExchange.
int IndexOf(int id)
{
    const auto it = std::find(kFieldIds.begin(), kFieldIds.end(), id);
    return it == kFieldIds.end() ? -1 : static_cast<int>(it - kFieldIds.begin());
}

}  // namespace

CVedrinWdoDown::CVedrinWdoDown(int templateId, CVedrinDoc& doc, bool readOnly, int fontSize)
    : CMyDialogBar(templateId, ui::BarAlign::Bottom, fontSize), m_doc(doc), m_readOnly(readOnly), m_commit(doc, *this),
      m_vat(doc, *this, m_commit), m_currency(doc, *this, m_commit), m_types(doc, *this, m_commit, m_vat)
{
    // The commit's error codes are shown through the shared error dialog.
    m_commit.showError = [](int error) { vizui::ErrorDialog(static_cast<unsigned>(error)); };
    // The store's questions and notices (renumbering an account, the fiduciary link) and the cancel of
    // a multiple entry are the user's to answer: unset, they would count as "no" or go unasked.
    m_commit.dialogs.ask = [](const std::string& question) {
        // Any answer other than Yes is reported as IDNO.
        return ui::AfxMessageBox(question, ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES ? ui::IDYES : ui::IDNO;
    };
    m_commit.dialogs.askWarning = [](const std::string& question) {
        // The second button is the default, so pressing Enter on the warning answers No.
        return ui::AfxMessageBox(question, ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2) == ui::IDYES ? ui::IDYES
                                                                                                       : ui::IDNO;
    };
    m_commit.dialogs.show = [](const std::string& notice) { ui::AfxMessageBox(notice, ui::MB_OK | ui::MB_ICONWARNING); };
    // Both multiple-entry buttons are enabled only when the bar is editable and a multiple entry
    // is open.
    const auto multipleOpen = [this](ui::CmdUI& ui) {
        ui.Enable(!m_readOnly && m_commit.MultiState() != entryline::kMultiAucune);
    };
    m_commands.OnCommand(kLastEntryButton, [this] { StopMultiple(); });
    m_commands.OnUpdateCommandUI(kLastEntryButton, multipleOpen);
    m_commands.OnCommand(kCancelAllButton, [this] { CancelMultiple(); });
    m_commands.OnUpdateCommandUI(kCancelAllButton, multipleOpen);
    // The helpers write through SetFieldText, so their writes are marked as the program's and do
    // not set the entry dirty. This also stops the currency panel from being triggered again by
    // its own writes.
    m_vat.writeField = [this](int id, const std::string& text) { SetFieldText(id, text); };
    m_currency.writeField = [this](int id, const std::string& text) { SetFieldText(id, text); };
    m_currency.dayOfLine = [this] { return GetDateFieldDay(); };
}

// Only ids from kFieldIds whose control exists count, so the field accessors below do nothing for
// other controls.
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
    // Forced writes, and writes into fields with IntelliSense on, suppress auto-completion until
    // the mark is consumed.
    if (force || m_doc.IsIntelliSenseOn(id)) m_skipAutoComplete = true;
    // The mark must be set before SetWindowText, because the change notification it fires is
    // consumed by UnmarkFieldTyped in OnFieldChanged.
    MarkFieldTyped(id);
    field->SetWindowText(text);
}

bool CVedrinWdoDown::IsFieldReadOnly(int id) const
{
    const auto* edit = dynamic_cast<const ui::Edit*>(HasField(id) ? GetDlgItem(id) : nullptr);
    return edit != nullptr && edit->IsReadOnly();
}

void CVedrinWdoDown::SetFieldReadOnly(int id, bool readOnly)
{
    // A read-only bar keeps each field read-only, whatever is asked.
    if (auto* edit = dynamic_cast<ui::Edit*>(HasField(id) ? GetDlgItem(id) : nullptr)) edit->SetReadOnly(readOnly || m_readOnly);
}

bool CVedrinWdoDown::IsFieldOpen(int id) const
{
    // A field is open to typing only when it is visible, enabled, not read-only and the whole bar
    // is editable.
    const ui::Window* field = HasField(id) ? GetDlgItem(id) : nullptr;
    return field != nullptr && (field->GetStyle() & ui::WS_VISIBLE) != 0 && field->IsWindowEnabled() &&
           !IsFieldReadOnly(id) && !m_readOnly;
}

bool CVedrinWdoDown::MarkFieldTyped(int id)
{
    // The result reports whether the field is visible; the mark is set either way.
    m_ignoredChanges.insert(id);
    const ui::Window* field = GetDlgItem(id);
    return field != nullptr && (field->GetStyle() & ui::WS_VISIBLE) != 0;
}

bool CVedrinWdoDown::UnmarkFieldTyped(int id)
{
    // Each mark absorbs one change notification. Consuming a mark also clears the auto-completion
    // skip.
    if (m_ignoredChanges.erase(id) == 0) return false;
    m_skipAutoComplete = false;
    return true;
}

int CVedrinWdoDown::GetFocusedFieldId() const
{
    const ui::Window* focus = ui::GetFocus();
    // Returns -1 when the focus is outside the bar's own controls.
    return focus != nullptr && focus->GetParent() == this ? focus->GetDlgCtrlID() : -1;
}

void CVedrinWdoDown::FocusField(int id)
{
    if (ui::Window* field = GetDlgItem(id)) {
        field->SetFocus();
        if (auto* edit = dynamic_cast<ui::Edit*>(field)) edit->SetSel(0, -1);
    }
}

void CVedrinWdoDown::PlaceCaret(int id, std::size_t caret)
{
    ui::Window* field = GetDlgItem(id);
    if (field == nullptr) return;
    field->SetFocus();
    auto* edit = dynamic_cast<ui::Edit*>(field);
    if (edit == nullptr) return;
    // npos selects the whole text. Otherwise the caret is clamped to the text's length, so
    // position 12 in "Loyer" becomes 5.
    if (caret == std::string::npos) {
        edit->SetSel(0, -1);
    } else {
        const int at = static_cast<int>(std::min(caret, edit->GetWindowText().size()));
        edit->SetSel(at, at);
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
    // An id that is not in the order starts at the opposite end, so the first step lands on the
    // first field going forward (start n-1 wraps to 0) or on the last field going back (start 0
    // wraps to n-1).
    int start = at == order.end() ? (previous ? 0 : n - 1) : static_cast<int>(at - order.begin());
    for (int step = 1; step <= n; ++step) {
        // Adding n before the second modulo keeps negative steps in range. Going back from index 0
        // of the 18 journal fields gives ((0-1)%18+18)%18 = 17, which is field 133.
        const int candidate = order[static_cast<std::size_t>(((start + (previous ? -step : step)) % n + n) % n)];
        if (usable(candidate)) return candidate;
    }
    // When no field is usable, the walk stays on the field it started from.
    return id;
}

bool CVedrinWdoDown::OnInitDialog()
{
    // The line starts empty, whatever the presentation shown before typed into it; a new journal line
    // starts on the document's date.
    m_texts = {};
    // Only the first text slot is filled, and only for a journal whose document has a reference
    // date.
    if (m_doc.GetPresentationKind() == presentation::kJournal && m_doc.GetReferenceDate() != 0)
        vizui::DayToText(true, m_doc.GetReferenceDate(), m_texts[0]);
    CMyDialogBar::OnInitDialog();
    // Read-only is applied after the base initialisation has created the controls.
    for (int id : kFieldIds)
        if (auto* edit = dynamic_cast<ui::Edit*>(GetDlgItem(id)); edit != nullptr && m_readOnly) edit->SetReadOnly(true);
    LayoutFields();
    PlaceInfoRow();
    ShowMultipleButtons();
    // The helpers initialise after the fields are laid out, and the account info last, once every
    // control is placed.
    m_vat.OnInitDialog();
    m_currency.OnInitDialog();
    m_types.OnInitDialog();
    UpdateAccountInfo();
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

bool CVedrinWdoDown::OnFieldChanged(int id)
{
    // A change written by the program consumes its mark and returns false. Only a change typed
    // into an editable bar sets the entry dirty and returns true.
    if (UnmarkFieldTyped(id)) return false;
    if (m_readOnly) return false;
    m_commit.SetEntryDirty();
    return true;
}

void CVedrinWdoDown::ShowMultipleButtons()
{
    // The buttons show only for an editable bar while a multiple entry is open.
    const bool open = m_commit.MultiState() != entryline::kMultiAucune;
    for (int id : {kLastEntryButton, kCancelAllButton})
        if (ui::Window* button = GetDlgItem(id)) button->ShowWindow(open && !m_readOnly);
    // The buttons take the editing state's place while they show.
    if (ui::Window* state = GetDlgItem(kEditingState); state != nullptr && IsJournalLine())
        state->ShowWindow(!(open && !m_readOnly));
}

bool CVedrinWdoDown::IsJournalLine() const
{
    return m_doc.GetPresentationKind() == presentation::kJournal && HasField(102) && HasField(103);
}

void CVedrinWdoDown::PlaceInfoRow()
{
    // The rectangles are cleared first, so a line that is not a journal line paints no account
    // info.
    m_infoRects = {};
    if (!IsJournalLine()) return;
    constexpr int kEcartRangee = 2;   // between the rectangles and the fields
    constexpr int kEcartApres = 5;    // from the credit rectangle to what follows it
    constexpr int kEcartBoutons = 4;  // between the two buttons
    // The two account rectangles sit above the debit field and end 2 pixels above the date field's
    // top. m_infoRects[1] is the credit side.
    m_infoRects = RectanglesInfo(GetDlgItem(102)->GetRect(), GetDlgItem(101)->GetRect().top - kEcartRangee);
    const ui::Rect& credit = m_infoRects[1];
    int x = credit.right + kEcartApres;
    for (int id : {kLastEntryButton, kCancelAllButton}) {
        ui::Window* button = GetDlgItem(id);
        if (button == nullptr) continue;
        const int width = button->GetRect().Width();
        // The buttons line up to the right of the credit rectangle: with credit.right at 300 and
        // buttons 80 wide, the first spans 305–385 and the second starts at 389.
        button->MoveWindow({x, credit.top, x + width, credit.bottom});
        x += width + kEcartBoutons;
    }
    if (ui::Window* state = GetDlgItem(kEditingState)) {
        const ui::Rect r = state->GetRect();
        const int left = credit.right + kEcartApres;
        // The editing state stretches from the same left edge to the label field's right edge. It
        // keeps zero width when the label field ends further left.
        state->MoveWindow({left, r.top, std::max(left, GetDlgItem(kChampLibelle)->GetRect().right), r.bottom});
    }
}

void CVedrinWdoDown::UpdateFieldVisibility(int columnCount)
{
    FieldShowRules rules;
    rules.kind = m_doc.GetPresentationKind();
    rules.costAccounting = m_doc.IsAnalytique() != 0;
    rules.textFields = m_doc.Reglages().defGen.optionTextFields != 0;
    rules.columnCount = columnCount;
    rules.budgetMode = m_doc.Params().budget.o.m_nMode;
    for (const auto& [id, show] : FieldVisibility(rules)) {
        // m_hidden records what the rules hid, so LayoutFields does not show those fields again.
        if (show) m_hidden.erase(id);
        else m_hidden.insert(id);
        if (ui::Window* field = GetDlgItem(id)) field->ShowWindow(show);
    }
}

void CVedrinWdoDown::LayoutFields()
{
    const int kind = m_doc.GetPresentationKind();
    // Layout happens only for these presentation kinds; the fields of any other kind keep their
    // places.
    if (kind != 0 && kind != 1 && kind != 14 && kind != 18 && kind != 21 && kind != 24) return;
    const std::vector<std::int32_t> positions = pres::GetColumnPositions(m_doc);
    // The positions are column boundaries, so n positions give n-1 columns. Fewer than two
    // positions means there is no column to place a field under.
    if (positions.size() < 2) return;
    UpdateFieldVisibility(static_cast<int>(positions.size()) - 1);
    const int line = m_doc.GetHauteurLigne();
    const int width = ColumnAreaWidth(GetRect().Width(), line);
    if (width <= 0) return;
    for (int column = 0; column + 1 < static_cast<int>(positions.size()); ++column) {
        const int id = pres::GetColumnEditId(m_doc, column);
        ui::Window* field = id > 0 && IndexOf(id) >= 0 ? GetDlgItem(id) : nullptr;
        if (field == nullptr) continue;
        // Narrow columns, columns without input and hidden fields get no field. The other fields
        // keep their top and bottom and take the span under their column.
        if (pres::IsColumnNarrow(m_doc, column) || pres::GetColumnInfo(m_doc, column).saisie == 0 || IsFieldHidden(id)) {
            field->ShowWindow(false);
            continue;
        }
        const ui::Rect at = field->GetRect();
        const auto [left, right] = FieldSpanUnderColumn(positions, column, width, line);
        field->MoveWindow({left, at.top, right, at.bottom});
        field->ShowWindow(true);
    }
    m_commit.LockExtraColumnFields();
}

void CVedrinWdoDown::UpdateAccountInfo()
{
    if (!IsJournalLine()) return;
    constexpr int kTermineEcriture = 43306, kDerniereEcriture = 43307;
    bool multiple = false;
    for (std::size_t side = 0; side < m_info.size(); ++side) {
        // Side 0 reads the debit account (102) and side 1 the credit account (103). The entry
        // counts as multiple when either side is the multiple placeholder.
        m_info[side] = InfoDuCote(m_doc, GetFieldText(side == 0 ? 102 : 103));
        multiple = multiple || m_info[side].sorte == InfoCompte::kMultiple;
    }
    // A line of a multiple entry: the button ends the entry once it balances.
    if (multiple && m_doc.EntryRoad().Saisie().ecriture.flags != 0)
        if (ui::Window* button = GetDlgItem(kLastEntryButton))
            button->SetWindowText(rc::LoadString(m_doc.EntryRoad().GetSoldeMultiple() == 0 ? kTermineEcriture
                                                                                             : kDerniereEcriture));
    if (ui::Window* total = GetDlgItem(kCheckTotalAuto)) total->ShowWindow(multiple);
    std::string state;
    // A read-only bar shows an empty editing state.
    if (!m_readOnly) m_doc.EntryRoad().GetEditingStateText(state);
    if (ui::Window* label = GetDlgItem(kEditingState)) label->SetWindowText(state);
    Invalidate();
}

bool CVedrinWdoDown::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    const int id = ui::LowWord(wParam);
    const int code = ui::HighWord(wParam);
    if (code == ui::EN_CHANGE && IndexOf(id) >= 0) {
        const bool typed = OnFieldChanged(id);
        // Account info refreshes on any change to an account field, whether typed or written by
        // the program.
        if (id == 102 || id == 103) UpdateAccountInfo();
        if (id == 106 || id == kChampTVA) m_vat.OnAmountFieldChange(id);
        // What the user types in an amount, the rate or the date computes the partner amount.
        if (typed && (id == 101 || id == 106 || id == 111 || id == 112)) m_currency.OnFieldChanged(id, id);
        return true;
    }
    if (code == ui::EN_SETFOCUS && IndexOf(id) >= 0) {
        m_lastField = id;
        // Focus notifications fall through to the later handlers after being recorded.
        if (onFieldFocus) onFieldFocus(id);
    }
    if (code == ui::EN_KILLFOCUS && id == kChampLibelle && !m_readOnly) {
        // The check is posted rather than run here, so WindowProc sees where the focus has moved
        // to.
        ui::PostMessage(this, kMsgModeleDuLibelle);
        return true;
    }
    // Leaving an account field applies the account's VAT code and side (and its cost centre).
    if (code == ui::EN_KILLFOCUS && (id == 102 || id == 103)) {
        // Bit 1 marks the debit side and bit 2 the credit side.
        m_vat.ApplyAccountDefaults(0x10 | (id == 102 ? 1 : 2));
        m_currency.RefreshAccounts();
        if (!m_readOnly) m_types.AutoSelectEntryType(GetFieldText(102), GetFieldText(103));
    }
    if (m_types.OnCommand(id, code, m_readOnly)) {
        // The type was chosen with the mouse: the typing goes on where it was.
        if (m_lastField != 0) FocusField(m_lastField);
        return true;
    }
    // In a read-only bar the VAT and currency helpers never see commands.
    if (!m_readOnly && (m_vat.OnCommand(id, code) || m_currency.OnCommand(id, code))) return true;
    if (code == ui::BN_CLICKED && (id == kLastEntryButton || id == kCancelAllButton)) {
        m_commands.ExecuteCommand(id);
        return true;
    }
    return CMyDialogBar::OnCommand(wParam, lParam);
}

bool CVedrinWdoDown::PreTranslateMessage(unsigned message, ui::WPARAM wParam)
{
    if (message != ui::WM_KEYDOWN) return CMyDialogBar::PreTranslateMessage(message, wParam);
    switch (static_cast<int>(wParam)) {
    case ui::VK_RETURN: OnEnter(); return true;
    case ui::VK_ESCAPE: ResetLine(); return true;
    // Shift+Tab walks back through the field order; Tab walks forward.
    case ui::VK_TAB: FocusField(NextField(GetFocusedFieldId(), ui::CurrentKeyState().shift)); return true;
    case ui::VK_UP:
    case ui::VK_DOWN: {
        const int focus = GetFocusedFieldId();
        // Up and Down change the currency input side only in 106 or 112, and only when the panel
        // handles it. Otherwise the keys pass on to the base bar.
        if ((focus == 106 || focus == 112) && m_currency.StepInputSide(wParam == ui::VK_UP)) return true;
        return CMyDialogBar::PreTranslateMessage(message, wParam);
    }
    default: return CMyDialogBar::PreTranslateMessage(message, wParam);
    }
}

void CVedrinWdoDown::OnPaint(ui::DC& dc)
{
    // The type panel paints on every presentation; the account info paints only on a journal line.
    m_types.Paint(dc);
    if (!IsJournalLine()) return;
    const bool canSeeBalances = CanSeeSoldes(m_doc);
    const bool shorten = (m_doc.Options().options & kOptionTitresRaccourcis) != 0;
    // The saved state is restored at the end, which puts back the font selected here.
    dc.SaveDC();
    dc.SelectFont(GetFont());
    for (std::size_t side = 0; side < m_info.size(); ++side)
        DrawAccountInfo(dc, m_infoRects[side], m_info[side].titre, TexteSolde(m_doc, m_info[side], canSeeBalances), shorten);
    dc.RestoreDC(-1);
}

ui::LRESULT CVedrinWdoDown::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam)
{
    if (message == kMsgModeleDuLibelle) {
        // Only a new entry whose label the user left: the label's text may be a template's code.
        if (m_commit.EditedLine() < 0 && GetFocusedFieldId() != kChampLibelle)
            if (const CEcritTemplate* modele = entryline::TemplateForLabel(m_doc, GetFieldText(kChampLibelle)))
                ApplyTemplate(*modele);
        return 0;
    }
    // A resize or a redraw lays out the fields again, then passes the message on to the base bar.
    if (message == ui::WM_SIZE || message == vview::kMsgRedrawOn) {
        LayoutFields();
        PlaceInfoRow();
        Invalidate();
    }
    return CMyDialogBar::WindowProc(message, wParam, lParam);
}

bool CVedrinWdoDown::ApplyTemplate(const CEcritTemplate& modele)
{
    // The template fills the line from the first usable field.
    const entryline::ModeleApplique done = entryline::ApplyEntryTemplate(m_doc, modele, *this, NextField(0, false));
    if (done.applique) m_commit.SetEntryDirty();
    return done.applique;
}

bool CVedrinWdoDown::ApplyShortcut(int digit)
{
    if (m_readOnly) return false;
    const int focused = GetFocusedFieldId();
    const std::uint32_t flags = m_doc.Etat().optionsSaisie;
    // The order of precedence: first a standard label in the label field, when both options are
    // set; then a calculator memory in the base amount; then a template for the focused field. A
    // digit with no label is not handled.
    if (focused == kChampLibelle && (flags & entryline::kSaisieLibellesStandards) != 0 &&
        (flags & entryline::kSaisieLibelleParRaccourci) != 0) {
        std::string label;
        if (!labels::FindByShortcut(m_doc.Blocs().libellesModeles.libelles, digit, label)) return false;
        PlaceStandardLabel(label);
        return true;
    }
    if (focused == entryline::kChampBase && (flags & entryline::kSaisieMemoireParRaccourci) != 0) {
        PlaceMemory(digit);
        return true;
    }
    const CEcritTemplate* modele = entryline::TemplateForShortcut(m_doc, focused, digit);
    return modele != nullptr && ApplyTemplate(*modele);
}

void CVedrinWdoDown::PlaceMemory(int digit)
{
    const auto& memories = m_doc.Etat().calculatrice.memoires;
    // A digit with no matching memory is ignored.
    if (digit < 0 || digit >= static_cast<int>(memories.size())) return;
    Ecriture& entry = m_doc.EntryRoad().Saisie().ecriture;
    entry.amount = memories[static_cast<std::size_t>(digit)];
    std::string text;
    // The amount goes into the entry first and is then formatted into the field. Because
    // SetFieldText marks the write as the program's, the entry is set dirty explicitly.
    FormatMontant(m_doc, entry.amount, text, -1, true);
    SetFieldText(entryline::kChampBase, text);
    m_commit.SetEntryDirty();
    FocusField(entryline::kChampBase);
}

void CVedrinWdoDown::PlaceStandardLabel(std::string label)
{
    // The caret marker is removed from the label, and its position gives the caret (npos when
    // there is none).
    const std::size_t caret = labels::TakeCaretMarker(label);
    Ecriture& entry = m_doc.EntryRoad().Saisie().ecriture;
    std::replace(label.begin(), label.end(), '\t', ' ');
    entry.SetLibelle(label.c_str());
    // The field shows the entry's text as SetLibelle stored it, not the raw label.
    SetFieldText(kChampLibelle, entry.text.c_str());
    m_commit.SetEntryDirty();
    if (caret != std::string::npos)
        PlaceCaret(kChampLibelle, caret);
    else
        FocusField(NextField(kChampLibelle, false));
}

std::uint16_t CVedrinWdoDown::GetTVACode() const { return m_doc.EntryRoad().Saisie().tva.codeTVA; }

void CVedrinWdoDown::SetTVACode(std::uint16_t id) { m_doc.EntryRoad().Saisie().tva.codeTVA = id; }

void CVedrinWdoDown::SetBrut(bool gross) { m_doc.EntryRoad().Saisie().brut = gross ? 1 : 0; }

void CVedrinWdoDown::SetEntryType(int mode)
{
    // When the type panel is active, it receives the mode; otherwise the mode goes straight into
    // the entry's VAT type.
    if (m_types.Active()) m_types.SetEntryType(mode);
    else m_doc.EntryRoad().Saisie().tva.typeTVA = static_cast<std::uint16_t>(mode);
}

int CVedrinWdoDown::OnEnter()
{
    int field = 0;
    // When storing fails, field receives the field where the error lies.
    const int result = m_commit.FocusFieldForError(&field);
    TellEditedLine();
    ShowMultipleButtons();
    UpdateAccountInfo();
    // Only a stored line resets the VAT state and the chosen type.
    if (result == entryline::kStocke) {
        m_vat.ResetLine();
        m_types.ForgetChosenType();
        m_types.Layout();
        // The next line starts where the user types first: the date, or inside a multiple entry the
        // account that is not the placeholder.
        const int first = NextField(0, false);
        FocusField(m_commit.MultiState() != entryline::kMultiAucune ? NextField(first, false) : first);
    } else if (field != 0) {
        FocusField(field);
    }
    return result;
}

bool CVedrinWdoDown::LoadLine(int line, int column, bool copy)
{
    // Only a copy clears the VAT state first; loading a line for editing keeps it.
    if (copy) m_vat.ResetLine();
    if (!(copy ? m_commit.CopyLine(line) : m_commit.LoadLine(line))) return false;
    // The public-accounting chart completes the category, type and group from the loaded number: a
    // completed field is a change to store.
    if (m_doc.GetPresentationKind() == presentation::kPlan && AppliqueSyntaxeCompte(m_doc, *this)) m_commit.SetEntryDirty();
    // The loaded entry's type shows.
    m_types.Layout();
    TellEditedLine(true);
    ShowMultipleButtons();
    UpdateAccountInfo();
    int field = FieldOfColumn(column);
    // When the column's field is not open, focus goes to the next usable field.
    if (!IsFieldOpen(field)) field = NextField(field, false);
    // The auto-completion skip set by the load's writes is cleared, so typing in the loaded line
    // completes again.
    m_skipAutoComplete = false;
    FocusField(field);
    return true;
}

// A negative column counts as column 0. A column beyond every field's column gives the field of
// the last column, and an unmatched column in between gives the first field. Example: fields on
// columns 0, 2 and 5 give the field of column 5 for column 7 and the first field for column 3.
int CVedrinWdoDown::FieldOfColumn(int column) const
{
    const std::vector<int> ids = m_commit.FieldIds();
    if (ids.empty()) return FirstField();
    int last = ids.front(), lastColumn = -1;
    for (int id : ids) {
        const int at = pres::GetColumnForEditId(m_doc, id);
        if (at == std::max(column, 0)) return id;
        if (at > lastColumn) last = id, lastColumn = at;
    }
    return column > lastColumn ? last : ids.front();
}

void CVedrinWdoDown::StopMultiple()
{
    // When LastLine returns 0, the focus stays where it is.
    if (const int field = m_commit.LastLine(); field != 0) FocusField(field);
    ShowMultipleButtons();
    UpdateAccountInfo();
}

void CVedrinWdoDown::CancelMultiple()
{
    // After a successful cancel, the focus goes back to the date field.
    if (m_commit.CancelMultiple()) FocusField(101);
    ShowMultipleButtons();
    UpdateAccountInfo();
}

void CVedrinWdoDown::KeypadKey(bool multiply)
{
    const int focus = GetFocusedFieldId();
    // Without the option, the key types its character into an editable focused field. With the
    // option, "*" moves to the next field and "/" to the previous one.
    if ((m_doc.Etat().optionsSaisie & entryline::kSaisieClavierChamps) == 0) {
        // The character the key stands for, at the caret, as the user's typing.
        if (auto* edit = dynamic_cast<ui::Edit*>(focus > 0 ? GetDlgItem(focus) : nullptr); edit != nullptr && !edit->IsReadOnly())
            edit->ReplaceSel(multiply ? "*" : "/");
        return;
    }
    FocusField(NextField(focus, !multiply));
}

std::int32_t CVedrinWdoDown::GetDateFieldDay() const
{
    // Returns -1 outside the journal and whenever the date field cannot be read as a date. An
    // incomplete date is completed from the document's reference date.
    if (m_doc.GetPresentationKind() != presentation::kJournal) return -1;
    std::int32_t day = 0;
    vizui::DayNumber completion = m_doc.GetReferenceDate();
    if (TextToDate(m_doc, GetFieldText(101), day, false, nullptr, false, completion) != 0) return -1;
    return day;
}

void CVedrinWdoDown::ResetLine()
{
    for (int id : kFieldIds)
        if (id != 101 && HasField(id)) SetFieldText(id, std::string(), true);
    m_vat.ResetLine();
    // The cleared line is not dirty, and no stored line is being edited any more.
    m_commit.SetEntryDirty(false);
    m_commit.ForgetEditedLine();
    m_types.ForgetChosenType();
    m_types.Layout();
    TellEditedLine();
    UpdateAccountInfo();
}

void CVedrinWdoDown::TellEditedLine(bool dropMultiple)
{
    const int line = m_commit.EditedLine();
    // The edited line is passed as both arguments.
    if (onEditedLine) onEditedLine(line, line, dropMultiple);
}

bool CVedrinWdoDown::InsertLine(int line, int field)
{
    m_vat.ResetLine();
    if (!m_commit.InsertLine(line)) return false;
    ShowMultipleButtons();
    UpdateAccountInfo();
    // Focus goes to the requested field unless it is 0, missing or the date; otherwise it goes to
    // the field after the date.
    FocusField(field != 0 && HasField(field) && field != 101 ? field : NextField(101, false));
    return true;
}

}  // namespace ventry
