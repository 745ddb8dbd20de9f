// The change-log browser.
#include "vizadu/ui/lifecycle/change_log_dialog.h"

#include "platform/rc/module.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/listview.h"
#include "platform/ui/lists.h"
#include "vizadu/lifecycle/change_log_events.h"

namespace vizui {
namespace {

// Column headings in list order; kColumnCount entries, the same column numbers that ChangeLogCell
// fills and that state_.widths sizes.
const char* const kHeaders[kColumnCount] = {"Horodatage", "Ev\xE9nement", "", "Date", "D\xE9" "bit", "Cr\xE9" "dit",
                                            "Pi\xE8" "ce", "Libell\xE9", "Somme", "TVA", "Analyt.", "No."};
// The "Somme" column, the only one inserted with format 1 instead of 0.
constexpr int kAmountColumn = 8;

// "12'345": the count with its digits grouped.
std::string Grouped(int count)
{
    // Quotes are inserted from the right end leftwards, so earlier insert positions are not
    // shifted: 1234567 has size 7, gets a quote at 4 ("1234'567"), then at 1 ("1'234'567"), and
    // stops at -2.
    std::string digits = std::to_string(count);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), "'");
    return digits;
}

}  // namespace

rc::DialogTemplate ChangeLogTemplate()
{
    // A non-empty template of this id in the module wins; only when it is absent or has no
    // controls is the layout below built.
    if (const rc::DialogTemplate* own = rc::FindDialog(kChangeLogTemplate); own != nullptr && !own->controls.empty())
        return *own;
    namespace b = ui::build;
    rc::DialogTemplate t = b::Template("Suivi des modifications", 470, 290);
    t.id = kChangeLogTemplate;
    const char* const boxes[] = {"Cr\xE9" "ations d'\xE9" "critures", "Suppressions d'\xE9" "critures",
                                 "Cr\xE9" "ations de comptes", "Suppressions de comptes", "Op\xE9rations de cl\xF4ture",
                                 "Op\xE9rations de fichier", "Toutes les autres op\xE9rations"};
    t.controls.push_back(b::GroupBox(ui::IDC_STATIC, "Afficher", 7, 4, 330, 54));
    // Three boxes per row, 108 units apart and 12 units between rows: box 4 (i = 4) sits at (122,
    // 29), box 6 alone on the third row at (14, 41). The labels follow the order of
    // kChangeLogBoxes, so label i goes with bit kChangeLogBoxes[i].bit.
    for (int i = 0; i < 7; ++i)
        t.controls.push_back(
            b::AutoCheckBox(kChangeLogBoxes[i].id, boxes[i], 14 + (i % 3) * 108, 17 + (i / 3) * 12, 104, 10));
    t.controls.push_back(b::PushButton(kLogAll, "Tous", 345, 10, 55, 14));
    t.controls.push_back(b::PushButton(kLogNone, "Aucun", 345, 28, 55, 14));
    t.controls.push_back(b::PushButton(kLogPreviousSame, "Pr\xE9" "c\xE9" "dent semblable", 7, 62, 82, 14));
    t.controls.push_back(b::PushButton(kLogNextSame, "Suivant semblable", 93, 62, 82, 14));
    t.controls.push_back(b::PushButton(kLogPreviousDay, "- 1 jour", 179, 62, 45, 14));
    t.controls.push_back(b::PushButton(kLogNextDay, "+ 1 jour", 228, 62, 45, 14));
    t.controls.push_back(b::Combo(kLogFinder, 285, 63, 130, 120));
    t.controls.push_back(b::PushButton(kLogFinderPrevious, "<", 419, 62, 20, 14));
    t.controls.push_back(b::PushButton(kLogFinderNext, ">", 443, 62, 20, 14));
    t.controls.push_back(b::Control(rc::ControlKind::ListView, kLogList, "", 7, 82, 456, 180,
                                    ui::LVS_REPORT | ui::LVS_SINGLESEL | ui::LVS_SHOWSELALWAYS | ui::WS_BORDER |
                                        ui::WS_TABSTOP,
                                    "SysListView32"));
    t.controls.push_back(b::LText(kLogCount, "", 7, 270, 200, 10));
    t.controls.push_back(b::DefPushButton(ui::IDOK, "Fermer", 413, 268, 50, 14));
    return t;
}

CRegistreDlg::CRegistreDlg(std::vector<std::string> lines, ChangeLogBrowserState& state,
                           std::function<std::string(int kind)> eventText, ui::Window* owner)
    : ui::Dialog(ChangeLogTemplate(), owner), lines_(std::move(lines)), state_(state), eventText_(std::move(eventText))
{
    // Every box click rebuilds the mask from the checked state of all seven boxes, so the filter
    // always matches what is shown, then refills the list.
    for (const ChangeLogFilterBox& box : kChangeLogBoxes)
        OnControl(box.id, ui::BN_CLICKED, [this] {
            int mask = 0;
            for (const ChangeLogFilterBox& b : kChangeLogBoxes)
                if (IsDlgButtonChecked(b.id)) mask |= b.bit;
            lines_.SetFilter(mask);
            Rebuild();
        });
    // "Tous" and "Aucun" set every box and the filter together: 0x7F is the union of the seven
    // bits (0x1 to 0x40), 0 hides every line.
    const auto all = [this](bool on) {
        for (const ChangeLogFilterBox& box : kChangeLogBoxes) CheckDlgButton(box.id, on ? 1 : 0);
        lines_.SetFilter(on ? 0x7F : 0);
        Rebuild();
    };
    OnControl(kLogAll, ui::BN_CLICKED, [all] { all(true); });
    OnControl(kLogNone, ui::BN_CLICKED, [all] { all(false); });
    // With finder set, the kind is the item data of the finder's current choice and a missing
    // selection starts the search from an end; without finder, a selection is required and its own
    // line's kind is searched. No match yields nullopt, which Select ignores, so the selection
    // stays.
    const auto byKind = [this](int direction, bool finder) {
        const std::optional<int> selected = Selected();
        if (finder) {
            ui::ComboBox* combo = GetComboBox(kLogFinder);
            if (combo->GetCurSel() < 0) return;
            Select(lines_.NextOfKind(selected, direction, static_cast<int>(combo->GetItemData(combo->GetCurSel()))));
        } else if (selected) {
            Select(lines_.NextOfKind(selected, direction, ChangeLogLineKind(lines_.Line(*selected))));
        }
    };
    OnControl(kLogPreviousSame, ui::BN_CLICKED, [byKind] { byKind(-1, false); });
    OnControl(kLogNextSame, ui::BN_CLICKED, [byKind] { byKind(1, false); });
    OnControl(kLogFinderPrevious, ui::BN_CLICKED, [byKind] { byKind(-1, true); });
    OnControl(kLogFinderNext, ui::BN_CLICKED, [byKind] { byKind(1, true); });
    const auto byDay = [this](int direction) {
        if (const std::optional<int> selected = Selected()) Select(lines_.NextDay(*selected, direction));
    };
    OnControl(kLogPreviousDay, ui::BN_CLICKED, [byDay] { byDay(-1); });
    OnControl(kLogNextDay, ui::BN_CLICKED, [byDay] { byDay(1); });
    OnControl(kLogFinder, ui::CBN_SELCHANGE, [this] { UpdateButtons(); });
    // Any item change in the list re-evaluates which move buttons are usable.
    OnControlNotify(kLogList, ui::LVN_ITEMCHANGED, [this](ui::NMHDR&) -> ui::LRESULT {
        UpdateButtons();
        return 0;
    });
}

ui::ListView& CRegistreDlg::List() const { return *Item<ui::ListView>(kLogList); }

bool CRegistreDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    ui::ComboBox* finder = GetComboBox(kLogFinder);
    for (const int kind : lifecycle::ChangeLogBrowserKinds()) {
        // Without eventText_ the finder shows the kind's number; the item data keeps the kind
        // either way, for byKind and UpdateButtons.
        const int index = finder->AddString(eventText_ ? eventText_(kind) : std::to_string(kind));
        finder->SetItemData(index, kind);
    }
    ui::ListView& list = List();
    list.SetExtendedStyle(ui::LVS_EX_FULLROWSELECT);
    for (int c = 0; c < kColumnCount; ++c)
        list.InsertColumn(c, kHeaders[c], c == kAmountColumn ? 1 : 0, state_.widths[static_cast<std::size_t>(c)]);
    // The boxes start from the filter lines_ already has, which ChangeLogLines sets to all seven
    // categories.
    for (const ChangeLogFilterBox& box : kChangeLogBoxes) CheckDlgButton(box.id, (lines_.Filter() & box.bit) ? 1 : 0);
    Rebuild();
    return true;
}

void CRegistreDlg::Rebuild()
{
    ui::ListView& list = List();
    // Each item's data is its visible index; items follow lines_ order, so list row i is
    // lines_.Line(i).
    list.DeleteAllItems();
    for (int i = 0; i < lines_.Count(); ++i) {
        const std::string& line = lines_.Line(i);
        list.InsertItem(i, ChangeLogCell(line, 0), i);
        for (int c = 1; c < kColumnCount; ++c) list.SetItemText(i, c, ChangeLogCell(line, c));
    }
    // The remembered selection is a visible index and is only restored when it is still in range
    // for the current filter.
    if (state_.selected >= 0 && state_.selected < lines_.Count()) Select(state_.selected);
    SetDlgItemText(kLogCount, Grouped(lines_.Count()) + " \xE9v\xE9nements visibles");
    UpdateButtons();
}

void CRegistreDlg::Select(std::optional<int> index)
{
    if (!index) return;
    ui::ListView& list = List();
    // Every selected row is cleared before the target row is selected and focused, then scrolled
    // into view.
    for (int i = list.GetNextSelected(-1); i >= 0; i = list.GetNextSelected(i)) list.SetItemState(i, 0, ui::LVIS_SELECTED);
    list.SetItemState(*index, ui::LVIS_SELECTED | ui::LVIS_FOCUSED, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
    list.EnsureVisible(*index);
    UpdateButtons();
}

std::optional<int> CRegistreDlg::Selected() const
{
    const int selected = List().GetNextSelected(-1);
    return selected >= 0 ? std::optional<int>(selected) : std::nullopt;
}

void CRegistreDlg::UpdateButtons()
{
    const bool selected = Selected().has_value();
    for (int id : {kLogNextSame, kLogPreviousSame, kLogPreviousDay, kLogNextDay}) EnableDlgItem(id, selected);
    const ui::ComboBox* finder = GetComboBox(kLogFinder);
    // The finder arrows need a chosen kind; a choice whose item data is 32 also leaves them
    // disabled.
    const bool chosen = finder != nullptr && finder->GetCurSel() >= 0 && finder->GetItemData(finder->GetCurSel()) != 32;
    EnableDlgItem(kLogFinderPrevious, chosen);
    EnableDlgItem(kLogFinderNext, chosen);
}

void CRegistreDlg::StoreWidths()
{
    // Both close paths call this, so column widths are kept whichever way the dialog closes.
    for (int c = 0; c < kColumnCount; ++c) state_.widths[static_cast<std::size_t>(c)] = List().GetColumnWidth(c);
}

void CRegistreDlg::OnOK()
{
    StoreWidths();
    EndDialog(ui::IDOK);
}

void CRegistreDlg::OnCancel()
{
    StoreWidths();
    EndDialog(ui::IDCANCEL);
}

}  // namespace vizui
