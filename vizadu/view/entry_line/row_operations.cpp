/*
 * Deletes entries of the document's selection and lets the user choose how far the deletion
 * reaches: only the clicked entry with any linked entries, its multiple-entry group, everything
 * from the group to the end, or the run of VAT-closing entries around it. PlageSuppression turns a
 * line and a choice into an index range, which the dialog uses both for its preview and for its
 * count of entries with attachments. DeleteEntryLine checks the line, works out which choices are
 * unavailable, asks through the host's callbacks, deletes through the entry road and marks the
 * document changed.
 */
#include "vizadu/view/entry_line/row_operations.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/res/resource.h"
#include "vizadu/ui/system_icon.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {

namespace {

constexpr int kRadioCliquee = 111;
constexpr int kAvertissement = 158;
constexpr int kIconeAvertissement = 159;
constexpr int kAvertissementUne = 162;
// These are button ids that end the dialog and become its result; DeleteEntryLine compares the
// answers of askDelete and ask with kOui.
constexpr int kOui = 6;
constexpr int kNon = 7;
constexpr std::uint32_t kSuppressionLimitee = 0x10000;  // option word: no deletion of later entries
// Indexed by choice: radio kRadioCliquee + c stays enabled only while bit kBitsInactifs[c] is
// clear in the inactive mask, so choices and radios share the order 0 to 3.
constexpr int kBitsInactifs[4] = {kSansCliquee, kSansGroupe, kSansPosterieures, kSansClotureTVA};

// Selection is reached through a non-const document, so the const one is cast.
PtrList* Liste(const CVedrinDoc& doc) { return const_cast<CVedrinDoc&>(doc).Selection(); }
const Ecriture* At(PtrList* list, int i) { return static_cast<const Ecriture*>(PtrListAt(list, i)); }

// The run of VAT-closing entries around line.
void BlocClotureTVA(PtrList* list, int line, int& first, int& last)
{
    const int count = vedrin_liste_nombre(list);
    first = last = line;
    if (!At(list, line)->IsClotureTVA()) return;
    while (first > 0 && At(list, first - 1)->IsClotureTVA()) --first;
    while (last + 1 < count && At(list, last + 1)->IsClotureTVA()) ++last;
}

}  // namespace

void PlageSuppression(const CVedrinDoc& doc, int line, int choice, int lastLine, int& first, int& last)
{
    PtrList* list = Liste(doc);
    first = last = line;
    // An empty selection or a line outside it leaves the range at the line alone.
    if (list == nullptr || line < 0 || line >= vedrin_liste_nombre(list)) return;
    int multiFirst = line, multiLast = line;
    const bool multiple = doc.EntryRoad().GetMultipleBounds(list, line, &multiFirst, &multiLast) == 0;
    int lienFirst = line, lienLast = line;
    const bool lien = doc.GetLienBounds(list, line, &lienFirst, &lienLast) == 0;
    // Both bound queries report success as 0; a line in no multiple group uses itself as its
    // group.
    if (!multiple) multiFirst = multiLast = line;
    switch (choice) {
    // The clicked-only choice still takes along the entries linked to the line, when a link
    // exists.
    case kSeulementCliquee:
        if (lien) {
            first = lienFirst;
            last = lienLast;
        }
        return;
    case kPosterieures:
        first = multiFirst;
        last = lastLine;
        return;
    case kClotureTVA: BlocClotureTVA(list, line, first, last); return;
    default:
        first = multiFirst;
        last = multiLast;
        return;
    }
}

int CompteAvecPiecesJointes(const CVedrinDoc& doc, int line, int choice, int lastLine)
{
    PtrList* list = Liste(doc);
    int first = 0, last = -1;
    PlageSuppression(doc, line, choice, lastLine, first, last);
    // Counts the entries in the range that carry attachments; with no list the count is 0.
    int count = 0;
    for (int i = first; i <= last && list != nullptr; ++i)
        if (const Ecriture* e = At(list, i); e != nullptr && e->HasPiecesJointes()) ++count;
    return count;
}

CDelEcritDlg::CDelEcritDlg(const CVedrinDoc& doc, int line, int inactive, std::function<void(int, int)> showRange)
    : ui::Dialog(TemplateOf(IDD_DEL_ECRIT)), m_doc(doc), m_line(line), m_inactive(inactive), m_showRange(std::move(showRange))
{
    // The default choice is the clicked entry, or the group when that choice is unavailable.
    choice = (inactive & kSansCliquee) != 0 ? kGroupeMultiple : kSeulementCliquee;
}

std::unique_ptr<ui::Window> CDelEcritDlg::CreateControl(const rc::ControlTemplate& control)
{
    if (control.id == kIconeAvertissement) return std::make_unique<vizui::SystemIconControl>();
    return ui::Dialog::CreateControl(control);
}

bool CDelEcritDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    vizui::SetDlgItemSysIcon(*this, kIconeAvertissement, vizui::kIconExclamation);
    // The template's warning text is kept as a format pattern, because the control's text is later
    // replaced by the formatted count.
    m_warningPattern = GetDlgItemText(kAvertissement);
    for (int c = 0; c < 4; ++c) EnableDlgItem(kRadioCliquee + c, (m_inactive & kBitsInactifs[c]) == 0);
    CheckRadioButton(kRadioCliquee, kRadioCliquee + 3, kRadioCliquee + choice);
    PtrList* list = Liste(m_doc);
    // The last index of the selection bounds the later-entries choice; without a list it falls
    // back to the clicked line.
    m_lastLine = list != nullptr ? vedrin_liste_nombre(list) - 1 : m_line;
    ApplyChoice();
    return true;
}

void CDelEcritDlg::SetWarningCollapsed(bool collapsed)
{
    ui::Window* warning = GetDlgItem(kAvertissement);
    if (warning == nullptr || collapsed == m_collapsed) return;
    // The controls under the warning move up by its height and the dialog shrinks with them.
    const ui::Rect rect = warning->GetRect();
    // Controls below the warning move by its height plus 4, so a 30-high warning shifts them by
    // 34. kAvertissementUne is left in place, and the state flag makes a repeated call a no-op.
    const int dy = (collapsed ? -1 : 1) * (rect.Height() + 4);
    for (ui::Window* child : Children())
        if (child != warning && child->GetRect().top >= rect.bottom && child->GetDlgCtrlID() != kAvertissementUne)
            child->MoveWindow(child->GetRect().Offset(0, dy));
    const ui::Rect r = GetRect();
    MoveWindow({r.left, r.top, r.right, r.bottom + dy});
    m_collapsed = collapsed;
}

void CDelEcritDlg::ApplyChoice()
{
    for (int c = 0; c < 4; ++c)
        if (IsDlgButtonChecked(kRadioCliquee + c) == ui::BST_CHECKED) choice = c;
    const int withAttachments = CompteAvecPiecesJointes(m_doc, m_line, choice, m_lastLine);
    if (withAttachments == 0) {
        ShowDlgItem(kAvertissement, false);
        // Collapsed the first time; afterwards only hidden (the dialog keeps its size).
        if (!m_collapsedOnce) {
            SetWarningCollapsed(true);
            m_collapsedOnce = true;
        }
    } else {
        // One attachment uses the text of kAvertissementUne; more fill the stored pattern with the
        // count.
        SetDlgItemText(kAvertissement, withAttachments == 1 ? GetDlgItemText(kAvertissementUne)
                                                            : plat::FormatText(m_warningPattern, {withAttachments}));
        SetWarningCollapsed(false);
        ShowDlgItem(kAvertissement, true);
    }
    int first = m_line, last = m_line;
    PlageSuppression(m_doc, m_line, choice, m_lastLine, first, last);
    // The range goes to showRange on each change of choice, so the caller can show which lines
    // would go.
    if (m_showRange) m_showRange(first, last);
}

bool CDelEcritDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    const int id = ui::LowWord(wParam);
    if (ui::HighWord(wParam) == ui::BN_CLICKED && id >= kRadioCliquee && id < kRadioCliquee + 4) {
        ApplyChoice();
        return true;
    }
    if (ui::HighWord(wParam) == ui::BN_CLICKED && (id == kOui || id == kNon)) {
        // On Oui the choice is read again from the radios; on Non it keeps the last value
        // ApplyChoice set. Either way, the dialog returns the button id.
        if (id == kOui)
            for (int c = 0; c < 4; ++c)
                if (IsDlgButtonChecked(kRadioCliquee + c) == ui::BST_CHECKED) choice = c;
        EndDialog(id);
        return true;
    }
    return ui::Dialog::OnCommand(wParam, lParam);
}

int DeleteEntryLine(CVedrinDoc& doc, int line, const RowOperationHost& host)
{
    CEntryRoad& road = doc.EntryRoad();
    PtrList* list = doc.Selection();
    if (list == nullptr || line < 0 || line >= vedrin_liste_nombre(list)) return 1;
    int first = line, last = line;
    // A nonzero code from CheckSuppressionLigne refuses the deletion and is both shown and
    // returned. On success it supplies the bounds used by the group and later-entries choices.
    if (int refusal = road.CheckSuppressionLigne(line, &first, &last)) {
        if (host.showError) host.showError(refusal);
        return refusal;
    }
    const int count = vedrin_liste_nombre(list);
    int inactive = 0;
    // The inactive mask offers the VAT choice only for a VAT-closing line, drops the later-entries
    // choice under the option bit, and drops the group choice when the bounds hold a single line.
    if (!At(list, line)->IsClotureTVA()) inactive |= kSansClotureTVA;
    if (doc.Options().options & kSuppressionLimitee) inactive |= kSansPosterieures;
    if (first == last) inactive |= kSansGroupe;
    int choice = kSeulementCliquee;
    // A return of 1 also means nothing was deleted: without askDelete, or without a kOui answer,
    // the books stay unchanged.
    if (!host.askDelete || host.askDelete(line, inactive, choice) != kOui) return 1;

    int result = 0;
    switch (choice) {
    case kSeulementCliquee: result = road.SupprimeEcritureSelection(line); break;
    case kGroupeMultiple: result = road.SupprimeEcrituresSelection(first, last, -1); break;
    case kPosterieures: {
        // The number in the question counts the entries after first: 10 entries with first at 3
        // give 6.
        const std::string question = plat::FormatText(rc::LoadString(IDS_DELETE_LATER_QUESTION), {count - first - 1});
        if (!host.ask || host.ask(question) != kOui) return 1;
        result = road.SupprimeEcrituresSelection(first, count - 1, -1);
        break;
    }
    case kClotureTVA: result = road.SupprimeBlocClotureTVA(line); break;
    default: return 1;
    }
    if (result == 0) {
        // Every deletion is a change of the books: marked for the save and shown at once.
        doc.SetModifiedKind(0);
    } else if (host.showError) {
        host.showError(result);
    }
    // The view is redrawn whether or not the deletion succeeded.
    if (host.redrawAll) host.redrawAll();
    return result;
}

}  // namespace ventry
