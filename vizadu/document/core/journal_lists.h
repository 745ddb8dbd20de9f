// The journal combo boxes and lists of the entry line and of the transfer, filter, password and print
// dialogs. Items carry the journal number as their item data; an operation empties its control only
// where it says so.
//
// Two filters: the password filter skips a journal the current password may not use
// (CDocJournals::IsJournalAccessible); the bit filter of the choice lists skips a journal whose bit the
// password's journal set lacks (the "all journals" right is not consulted there).
#pragma once

#include <cstdint>
#include <map>

class CDocJournals;

namespace ui {
class ComboBox;
class ListBox;
class ListView;
}

// The journals (password filter when asked) in an emptied combo box; the current journal selected.
void FillJournalCombo(const CDocJournals& doc, ui::ComboBox& combo, bool filter);
// The same with the given journal selected.
void FillJournalComboSel(const CDocJournals& doc, ui::ComboBox& combo, int16_t number, bool filter);
// Into the combo box when given, else the list box: first, when asked, the pre-entered line (-3), then
// the journals; the first item of the given number (-1: the current journal) selected. 0 without a
// control, else 1.
int FillJournalComboEx(const CDocJournals& doc, ui::ComboBox* combo, ui::ListBox* list, int16_t number,
                       bool preEntered, bool filter);
// The journals but the given one; names preceded by a blank with indent.
void FillJournalListExcept(const CDocJournals& doc, ui::ListBox& list, bool filter, int16_t number, bool indent);
// The journals, the current one left out with exceptCurrent.
void FillJournalList(const CDocJournals& doc, ui::ListBox& list, bool filter, bool exceptCurrent, bool indent);

// The choice lists: the journals (bit filter unless all), the pre-entered line when asked, and with two
// choices or more and every journal listed, "all entries" (-1) and "entries common to all journals"
// (-2). Returns 1 with several choices; else sets single, chooses the selection and returns 0. The item
// whose data equals the selection is selected.
int FillJournalChoiceList(const CDocJournals& doc, ui::ListBox& list, bool all, int& selection, int& single,
                          bool preEntered);
// The same with a count column, counts as CDocJournals::CountEcritureJournal gives them; the pre-entered
// line counts as a choice only when pre-entered entries exist, the common line is listed only when
// common entries exist, and a single choice selects its journal (-10 when none).
int FillJournalCountList(const CDocJournals& doc, ui::ListView& list, bool all, int& selection, int& single,
                         bool preEntered, const std::map<int, int>& counts);
// Column 1 of the item shows n ("%d"), or nothing for 0.
void SetListItemCount(ui::ListView& list, int item, int n);
