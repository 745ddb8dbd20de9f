// The marker tool over the shown journal or account statement: clicks that toggle one entry, a range
// from the last click or every entry of a group, the clearing of every mark, the marking of a date
// span, and the searches and totals over the group and reference texts that tie entries together.
// Counters and sums stay with the entry road; this keeps the click state (anchor and last toggled).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vizadu/engine/core/montant.h"
#include "vizadu/engine/core/records.h"

class CVedrinDoc;
class CEntryRoad;
struct Compte;
struct PtrList;

// A line of a presentation that mixes accounts and entries: an account line, else an entry line.
struct LigneMixte {
    Compte* compte = nullptr;
    Ecriture* ecriture = nullptr;
};

class CMarkerTool {
public:
    CMarkerTool(CVedrinDoc& doc, CEntryRoad& road) : m_doc(doc), m_road(road) {}

    // A click on journal line index: with range and an anchor the span between them takes one state
    // (unmarked when every line but the anchor was marked), with sameGroup every entry of the line's
    // group toggles, else the line alone toggles and becomes the anchor.
    void ToggleMarkJournal(int index, bool range, bool sameGroup);
    int GetAnchor() const { return m_anchor; }
    // The same on the shown statement's lines: the range runs from the last toggled statement line
    // and the marks are read and set on the journal's originals too; the sums are then recomputed.
    void ToggleMarkExtrait(Ecriture* line, bool range, bool sameGroup);
    // A line of a mixed presentation: an account line toggles the account (unless it has no number),
    // an entry line the entry.
    void ToggleMarkLigne(const std::vector<LigneMixte>& lines, int line);
    // A line of the shown chart (the current list, else the whole chart).
    void ToggleMarkCompte(int line);
    // Marked entries of the shown journal, or marked lines of the shown statement.
    int CountMarkedVisible() const;
    // Unmarks every entry of the journal list and, in a statement, every statement line; the counts
    // and sums of the shown presentation go to zero. Returns how many marks went.
    int ClearAllMarks();
    // Marks every unmarked entry of the journal list dated from..to that passes the filter.
    int MarkFilteredEcritures(std::int32_t from, std::int32_t to,
                              const std::function<bool(const Ecriture&)>& filter);

private:
    void Toggle(Ecriture& line);
    void SetDernier(Ecriture* line);

    CVedrinDoc& m_doc;
    CEntryRoad& m_road;
    int m_anchor = -1;
    Ecriture* m_dernier = nullptr;
    Ecriture* m_dernierExtrait = nullptr;
};

// Searches and totals over the group (byGroup) or reference texts ----------------------------------

// From *index (clamped to the list) moves by step until a line carries text: 0 found (*index set),
// 1 when the search leaves the list.
int FindNextGroupeReference(PtrList* lines, const std::string& text, int* index, int step, bool byGroup);
// Lines of the list carrying text.
int CountGroupeReference(PtrList* lines, const std::string& text, bool byGroup);
// shown: statement lines with text; other: entries of the books with it outside the statement's
// account; account: entries of the statement's account with it that the statement does not show.
struct GroupeSearchCounts {
    int shown = 0;
    int other = 0;
    int account = 0;
};
GroupeSearchCounts GetGroupeSearchCounts(PtrList* statement, PtrList* books, const std::string& account,
                                         const std::string& text, bool byGroup);
// The accounts, other than account, of the entries of the books that carry text and do not touch
// account; sorted as texts, each once. Special accounts and empty sides are left out.
std::vector<std::string> OtherAccountsOfText(PtrList* books, const std::string& account, const std::string& text,
                                             bool byGroup);
// Over the entries of the books in group: the amount to *debited when the entry debits account, else
// to *other.
void SumGroupeDetails(PtrList* books, const char* group, const char* account, Montant* other, Montant* debited);
// The marked lines carry one group or reference (lines without one do not count); text receives it.
bool MarkedHaveSameText(PtrList* lines, std::string& text, bool byGroup);
inline bool MarkedHaveSameReference(PtrList* lines, std::string& reference)
{
    return MarkedHaveSameText(lines, reference, false);
}
