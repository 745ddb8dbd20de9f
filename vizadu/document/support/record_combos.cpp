// Combos the document fills from its own records: nature levels and the named records of a list.
#include <algorithm>

#include "platform/ui/lists.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/resource.h"

namespace {

// Length in dashes of the separator line after the "all" item.
constexpr int kSeparateurTirets = 36;

// Levels 1 .. deepest + 1 as data 0 .. deepest, or "none" (data 0) and 1 .. deepest; selects the item
// of `level`, else the last one.
void RemplitNiveaux(ui::ComboBox& combo, int deepest, int level, bool withNone, const std::string& none)
{
    combo.ResetContent();
    if (withNone) combo.SetItemData(combo.AddString(none), 0);
    // Without "none", data 0 .. deepest show as 1 .. deepest + 1; with it, data 1 .. deepest show
    // as themselves. With deepest 2 the items are "1", "2", "3", or "none", "1", "2".
    const int first = withNone ? 1 : 0;
    for (int data = first; data <= deepest; ++data)
        combo.SetItemData(combo.AddString(std::to_string(withNone ? data : data + 1)), data);
    // The last item is selected when no item's data equals level. When several match, the last
    // match wins.
    int selected = combo.GetCount() - 1;
    for (int i = 0; i < combo.GetCount(); ++i)
        if (combo.GetItemData(i) == level) selected = i;
    combo.SetCurSel(selected);
}

}  // namespace

// The depth is the longest part of a nature code before its first dot, or the whole code when it
// has no dot. "12.3" gives 2 and "123" gives 3. An empty list gives 0.
int CVedrinDoc::GetNiveauMaxNatures() const
{
    std::size_t longest = 0;
    for (const CIDObject* nature : m_listes.natures) {
        const std::string& code = nature->GetName();
        longest = std::max(longest, std::min(code.find('.'), code.size()));
    }
    return static_cast<int>(longest);
}

void CVedrinDoc::FillComboNiveauxNatures(ui::ComboBox& combo, int level, bool withNone) const
{
    RemplitNiveaux(combo, GetNiveauMaxNatures(), level, withNone, Texte(IDS_NO_LEVEL));
}

// The first item with that id is selected. With no match the current selection stays.
void CVedrinDoc::SelectComboById(ui::ComboBox& combo, std::uint16_t id)
{
    for (int i = 0; i < combo.GetCount(); ++i) {
        if (combo.GetItemData(i) == static_cast<ui::LPARAM>(id)) {
            combo.SetCurSel(i);
            return;
        }
    }
}

// An empty list returns 0 and leaves the combo as it was, without resetting it. The return value
// counts records, not items, so the "all" item and the separator are not included.
int CVedrinDoc::FillComboListe(ui::ComboBox& combo, const CIDObList& list, bool withAll) const
{
    if (list.GetCount() == 0) return 0;
    combo.ResetContent();
    if (withAll) {
        combo.SetItemData(combo.AddString(m_support.texteTous), 0);
        // The separator gets no item data.
        combo.AddString(std::string(kSeparateurTirets, '-'));
    }
    for (const CIDObject* record : list)
        combo.SetItemData(combo.AddString(record->GetName()), record->GetId());
    return static_cast<int>(list.GetCount());
}
