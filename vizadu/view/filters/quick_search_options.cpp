/*
 * Binds each check box of the pop-up to one switch of the document's quick-search options and,
 * except for whole words, to the search kind of the columns it searches. OnInitDialog ticks the
 * boxes from the switches, enables a kind box only when a column of the shown presentation has
 * that kind, and moves the pop-up to the given point at its own size. Each click goes through
 * OnBox, which writes the switch, marks the document modified and calls `onChange`.
 */
#include "vizadu/view/filters/quick_search_options.h"

#include <set>

#include "platform/rc/module.h"
#include "platform/ui/messages.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/presentations/column_descriptors.h"
#include "vizadu/presentations/column_layouts.h"
#include "vizadu/text/list_positions.h"

namespace vfilter {
namespace idsOptions {

using Switch = vizui::CRapidSearchOptions::Switch;

// One check box: its control id, the switch index it sets, and its search kind (0 means the box
// has no column kind and is never greyed).
struct Case {
    int id;
    int option;       // switch of the options record
    int searchKind;   // quick-search kind of the columns it searches, 0 for whole words
};
constexpr Case kCases[] = {
    {116, Switch::kWholeWords, 0},    {117, Switch::kAccounts, 2},      {118, Switch::kTexts, 3},
    {120, Switch::kPieces, 5},        {119, Switch::kAmounts, 4},       {123, Switch::kMatchingHelp, 6},
    {125, Switch::kVatCodes, 8},      {124, Switch::kCostCentres, 7},   {126, Switch::kGroupColumns, 9},
    {127, Switch::kQuantity, 10},     {128, Switch::kModificationDate, 11},
};

}  // namespace idsOptions

CRapidOptionsDlg::CRapidOptionsDlg(CVedrinDoc& doc, int x, int y)
    : ui::Dialog(*rc::FindDialog(kTemplateOptionsRecherche)), m_doc(doc), m_x(x), m_y(y)
{
    for (const idsOptions::Case& c : idsOptions::kCases)
        OnControl(c.id, ui::BN_CLICKED, [this, c] { OnBox(c.id, c.option, c.searchKind != 0); });
}

bool CRapidOptionsDlg::OnInitDialog()
{
    const auto& switches = m_doc.Blocs().recherche.options.switches;
    std::set<int> kinds;
    // The last column position is left out of the count; with no positions the count is -1 and the
    // loop does not run.
    const int count = static_cast<int>(pres::GetColumnPositions(m_doc).size()) - 1;
    for (int i = 0; i < count; ++i) kinds.insert(pres::GetColumnInfo(m_doc, i).recherche);
    // The journal of a file with VAT codes searches them too.
    if (m_doc.GetPresentationKind() == 0 && (m_doc.Options().options & OptionsFichier::kTVACodes) != 0) kinds.insert(8);
    for (const idsOptions::Case& c : idsOptions::kCases) {
        CheckDlgButton(c.id, switches[static_cast<std::size_t>(c.option)] != 0);
        // A kind box is enabled only when some column collected above has its kind.
        if (c.searchKind != 0) EnableDlgItem(c.id, kinds.count(c.searchKind) != 0);
    }
    const ui::Rect r = GetRect();
    // Only the position changes: the width and height of the template are kept.
    MoveWindow({m_x, m_y, m_x + r.Width(), m_y + r.Height()});
    return true;
}

void CRapidOptionsDlg::OnBox(int id, int option, bool keepOne)
{
    // Unticking a kind box re-ticks it when no other enabled kind box is ticked. For example, with
    // only "Accounts" ticked, clicking it leaves it ticked.
    if (keepOne && !IsDlgButtonChecked(id)) {
        bool other = false;
        for (const idsOptions::Case& c : idsOptions::kCases)
            other = other || (c.searchKind != 0 && c.id != id && GetDlgItem(c.id)->IsWindowEnabled() && IsDlgButtonChecked(c.id));
        // The text is always sought somewhere.
        if (!other) CheckDlgButton(id, 1);
    }
    m_doc.SetModifiedFlag(true);
    // The switch is read from the box after the re-tick above, so it always matches what the user
    // sees.
    m_doc.Blocs().recherche.options.switches[static_cast<std::size_t>(option)] = IsDlgButtonChecked(id);
    if (onChange) onChange();
}

}  // namespace vfilter
