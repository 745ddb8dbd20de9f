/*
 * Fills the journal combo boxes, list boxes and the counting list view from the document's journal
 * order. Each fill first builds a vector of text and journal-number items, through JournalItems
 * for the password filter or BuildChoices for the bit filter. It then adds them with AddItems and
 * selects with SelectData, so the selection is found by journal number, not by position. The
 * choice lists add items with negative data: -3 the pre-entered line, -1 all entries and -2 common
 * entries.
 */
#include "vizadu/document/core/journal_lists.h"

#include "platform/ui/lists.h"
#include "platform/ui/listview.h"
#include "vizadu/engine/records/doc_journals.h"
#include "vizadu/res/resource.h"

#include <string>
#include <vector>

namespace {

// The selection of a single-choice count list when no journal is listed; it is kept apart from the
// item data -1, -2 and -3 of the special lines.
constexpr int kNoJournal = -10;

struct Item {
    std::string text;
    int data;
};

// Without the filter every journal passes, and the accessibility test is not even called.
bool PasswordAllows(const CDocJournals& doc, bool filter, int16_t journal)
{
    return !filter || doc.IsJournalAccessible(journal);
}

// The journals in order that pass the password filter, as items.
std::vector<Item> JournalItems(const CDocJournals& doc, bool filter, const char* prefix = "")
{
    std::vector<Item> items;
    for (int16_t journal : doc.Set().GetOrder())
        if (PasswordAllows(doc, filter, journal))
            items.push_back({prefix + doc.Set().GetNomLangue(journal, 0), journal});
    return items;
}

template <typename Control>
void AddItems(Control& control, const std::vector<Item>& items)
{
    // The data is set on the index AddString returns, not on a counted position.
    for (const Item& item : items) control.SetItemData(control.AddString(item.text), item.data);
}

template <typename Control>
void SelectData(Control& control, int data)
{
    // The first item with matching data wins; when none matches, the control's selection is left
    // as it was.
    for (int i = 0; i < control.GetCount(); ++i) {
        if (control.GetItemData(i) == data) {
            control.SetCurSel(i);
            return;
        }
    }
}

// What a choice list offers: the items and how many of them count as choices.
struct Choices {
    std::vector<Item> items;
    // The journals, plus the pre-entered line only when it counts as a choice.
    int choices = 0;
    // Compared with the document's journal count to decide on the all and common lines.
    int journalsListed = 0;
    // The last journal listed; it is meaningful only when exactly one was listed.
    int16_t onlyJournal = kNoJournal;
};

Choices BuildChoices(const CDocJournals& doc, bool all, bool preEntered, bool preEnteredCounts,
                     const std::string& preEnteredText)
{
    Choices c;
    for (int16_t journal : doc.Set().GetOrder()) {
        // Without all, a journal whose bit is not set in the current journal set is skipped.
        if (!all && !doc.GetCurrentJournalBits().IsSet(journal)) continue;
        c.items.push_back({doc.Set().GetNomLangue(journal, 0), journal});
        ++c.journalsListed;
        c.onlyJournal = journal;
    }
    c.choices = c.journalsListed;
    if (preEntered) {
        // The pre-entered line is listed whenever asked, but may not count: one journal plus an
        // uncounted pre-entered line gives two items and one choice, so a single-choice list.
        c.items.push_back({"+ " + preEnteredText, -3});
        if (preEnteredCounts) ++c.choices;
    }
    return c;
}

}  // namespace

void FillJournalCombo(const CDocJournals& doc, ui::ComboBox& combo, bool filter)
{
    // The current journal becomes the selection.
    FillJournalComboSel(doc, combo, doc.GetCurJournal(), filter);
}

void FillJournalComboSel(const CDocJournals& doc, ui::ComboBox& combo, int16_t number, bool filter)
{
    // Only this fill empties its control; the list fills append to what is there.
    combo.ResetContent();
    AddItems(combo, JournalItems(doc, filter));
    SelectData(combo, number);
}

int FillJournalComboEx(const CDocJournals& doc, ui::ComboBox* combo, ui::ListBox* list, int16_t number,
                       bool preEntered, bool filter)
{
    if (combo == nullptr && list == nullptr) return 0;
    std::vector<Item> items;
    // Here the pre-entered line comes before the journals; in the choice lists it comes after
    // them.
    if (preEntered) items.push_back({doc.LoadText(IDS_PRE_ENTERED_ENTRIES), -3});
    for (Item& item : JournalItems(doc, filter)) items.push_back(std::move(item));
    const int wanted = number == -1 ? doc.GetCurJournal() : number;
    if (combo != nullptr) {
        AddItems(*combo, items);
        SelectData(*combo, wanted);
    } else {
        AddItems(*list, items);
        SelectData(*list, wanted);
    }
    return 1;
}

void FillJournalListExcept(const CDocJournals& doc, ui::ListBox& list, bool filter, int16_t number, bool indent)
{
    // The comparison is on item data, so the given journal is left out even when names are
    // indented.
    for (const Item& item : JournalItems(doc, filter, indent ? " " : ""))
        if (item.data != number) list.SetItemData(list.AddString(item.text), item.data);
}

void FillJournalList(const CDocJournals& doc, ui::ListBox& list, bool filter, bool exceptCurrent, bool indent)
{
    for (const Item& item : JournalItems(doc, filter, indent ? " " : ""))
        if (!exceptCurrent || item.data != doc.GetCurJournal()) list.SetItemData(list.AddString(item.text), item.data);
}

int FillJournalChoiceList(const CDocJournals& doc, ui::ListBox& list, bool all, int& selection, int& single,
                          bool preEntered)
{
    single = 0;
    // Here the pre-entered line always counts as a choice.
    Choices c = BuildChoices(doc, all, preEntered, true, doc.LoadText(IDS_PRE_ENTERED_ENTRIES));
    int result = 1;
    if (c.choices >= 2) {
        // With the bit filter leaving, for example, three of four journals listed, neither the all
        // line nor the common line appears.
        if (c.journalsListed == doc.GetJournalCount()) {
            c.items.push_back({doc.LoadText(IDS_JOURNAL_ALL_ENTRIES), -1});
            c.items.push_back({doc.LoadText(IDS_JOURNAL_COMMON_ENTRIES), -2});
        }
    } else {
        single = 1;
        result = 0;
        // Here items and choices are equal, so at most one item exists: its data (possibly -3)
        // becomes the selection, and 0 when the list is empty.
        selection = c.items.size() == 1 ? c.items.front().data : 0;
    }
    AddItems(list, c.items);
    SelectData(list, selection);
    return result;
}

int FillJournalCountList(const CDocJournals& doc, ui::ListView& list, bool all, int& selection, int& single,
                         bool preEntered, const std::map<int, int>& counts)
{
    // A key missing from the counts counts as 0.
    auto count = [&counts](int key) {
        auto it = counts.find(key);
        return it == counts.end() ? 0 : it->second;
    };
    single = 0;
    Choices c = BuildChoices(doc, all, preEntered, count(-3) > 0, doc.LoadText(IDS_PRE_ENTERED_ENTRIES));
    int result = 1;
    if (c.choices >= 2) {
        if (c.journalsListed == doc.GetJournalCount()) {
            c.items.push_back({doc.LoadText(IDS_JOURNAL_ALL_ENTRIES), -1});
            if (count(-2) > 0) c.items.push_back({doc.LoadText(IDS_JOURNAL_COMMON_ENTRIES), -2});
        }
    } else {
        single = 1;
        result = 0;
        // Unlike the plain choice list, a lone pre-entered line does not become the selection;
        // only a single journal does.
        selection = c.journalsListed == 1 ? c.onlyJournal : kNoJournal;
    }
    for (const Item& item : c.items) {
        // Inserting at the current end keeps the order of the items; column 1 then gets that
        // item's count.
        const int index = list.InsertItem(list.GetItemCount(), item.text, item.data);
        SetListItemCount(list, index, count(item.data));
    }
    // When no item carries the selection, nothing is selected or scrolled to.
    const int index = list.FindItemByData(selection);
    if (index >= 0) {
        list.SetItemState(index, ui::LVIS_SELECTED | ui::LVIS_FOCUSED, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
        list.EnsureVisible(index);
    }
    return result;
}

void SetListItemCount(ui::ListView& list, int item, int n)
{
    list.SetItemText(item, 1, n == 0 ? std::string() : std::to_string(n));
}
