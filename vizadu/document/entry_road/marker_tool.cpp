// Marker-tool clicks and the group and reference searches over entry lists.
#include "vizadu/document/entry_road/marker_tool.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

// Handles marker-tool clicks on journal lines, statement lines, mixed lines and chart accounts,
// plus free functions that search and count lines by group or reference text. Entry mark changes
// are reported to the entry road through CountMarkChange or OnMarkToggled so that its counts stay
// current. Statement clicks also rebuild its sums. A statement line shares its mark with the
// journal line it copies, and its state is read through GetOriginal. Ranges start from an anchor:
// the last single-clicked index in the journal, or the last single-clicked line in the statement.
int Nombre(PtrList* list) { return list == nullptr ? 0 : vedrin_liste_nombre(list); }
const char* Champ(const Ecriture& e, bool byGroup) { return byGroup ? e.group : e.reference; }
bool Touche(const Ecriture& e, const std::string& account)
{
    return account == e.debitAccount || account == e.creditAccount;
}

}  // namespace

void CMarkerTool::SetDernier(Ecriture* line)
{
    // Only one line carries the last-mark flag: the previous holder loses it unless it is the same
    // line.
    if (m_dernier != nullptr && m_dernier != line)
        m_dernier->SetDerniereMarque(false);
    m_dernier = line;
    if (line != nullptr)
        line->SetDerniereMarque(true);
}

void CMarkerTool::Toggle(Ecriture& line)
{
    line.SetMarquee(!line.IsMarquee());
    // The road is told +1 or -1 from the new state.
    m_road.CountMarkChange(line.IsMarquee() ? 1 : -1, line);
}

void CMarkerTool::ToggleMarkJournal(int index, bool range, bool sameGroup)
{
    PtrList* list = m_doc.Selection();
    // An out-of-range index or an undated line does nothing, not even setting the modified flag.
    if (index < 0 || index >= Nombre(list))
        return;
    Ecriture& line = *PtrListItemAt<Ecriture>(list, index);
    if (line.date == 0)
        return;
    if (range && m_anchor >= 0 && m_anchor < Nombre(list)) {
        const int first = std::min(m_anchor, index), last = std::max(m_anchor, index);
        bool allMarked = true;
        for (int i = first; i <= last; ++i)
            allMarked = allMarked && (i == m_anchor || PtrListItemAt<Ecriture>(list, i)->IsMarquee());
        for (int i = first; i <= last; ++i) {
            Ecriture& e = *PtrListItemAt<Ecriture>(list, i);
            // Undated lines and lines already in the target state are skipped, so only real
            // changes reach OnMarkToggled; the anchor and last mark don't move.
            if (e.date == 0 || e.IsMarquee() == !allMarked)
                continue;
            e.SetMarquee(!allMarked);
            m_road.OnMarkToggled(e);
        }
    } else if (sameGroup && line.group[0] != 0) {
        const std::string group = line.group.c_str();
        // Each line of the group flips on its own, undated ones included, so a group with mixed
        // marks stays mixed.
        for (int i = 0; i < Nombre(list); ++i) {
            Ecriture& e = *PtrListItemAt<Ecriture>(list, i);
            if (group == e.group)
                Toggle(e);
        }
    } else {
        Toggle(line);
        // A single click moves the range anchor and the last-mark flag to this line.
        m_anchor = index;
        SetDernier(&line);
    }
    m_doc.SetModifiedFlag(true);
}

namespace {

// A statement line and the journal entry it copies take one mark.
void MarqueAvecOriginal(Ecriture& line, bool on)
{
    line.SetMarquee(on);
    // The copied journal entry takes the same state, so both lists show one mark.
    if (line.copiedFrom != nullptr)
        line.copiedFrom->SetMarquee(on);
}

}  // namespace

void CMarkerTool::ToggleMarkExtrait(Ecriture* line, bool range, bool sameGroup)
{
    // Without copies of its own the statement's lines are the shown selection.
    PtrList* lines = m_road.GetExtrait() != nullptr ? m_road.GetExtrait() : m_doc.Selection();
    // A line not found in the list, or an undated one, is ignored.
    const int index = line != nullptr ? vedrin_liste_index(lines, line) : -1;
    if (index < 0 || line->date == 0)
        return;
    // The anchor is the position of the last single-clicked statement line, or -1 once it is no
    // longer in the list.
    const int anchor = m_dernierExtrait != nullptr ? vedrin_liste_index(lines, m_dernierExtrait) : -1;
    if (range && anchor >= 0) {
        const int first = std::min(anchor, index), last = std::max(anchor, index);
        bool allMarked = true;
        for (int i = first; i <= last; ++i)
            allMarked = allMarked && (i == anchor || PtrListItemAt<Ecriture>(lines, i)->GetOriginal()->IsMarquee());
        for (int i = first; i <= last; ++i) {
            Ecriture& e = *PtrListItemAt<Ecriture>(lines, i);
            if (e.date == 0 || e.GetOriginal()->IsMarquee() == !allMarked)
                continue;
            MarqueAvecOriginal(e, !allMarked);
            m_road.OnMarkToggled(e);
        }
    } else if (sameGroup && line->group[0] != 0) {
        const std::string group = line->group.c_str();
        for (int i = 0; i < Nombre(lines); ++i) {
            Ecriture& e = *PtrListItemAt<Ecriture>(lines, i);
            if (group != e.group)
                continue;
            MarqueAvecOriginal(e, !e.GetOriginal()->IsMarquee());
            m_road.CountMarkChange(e.IsMarquee() ? 1 : -1, e);
        }
    } else {
        MarqueAvecOriginal(*line, !line->GetOriginal()->IsMarquee());
        m_road.CountMarkChange(line->IsMarquee() ? 1 : -1, *line);
        if (m_dernierExtrait != nullptr && m_dernierExtrait != line)
            m_dernierExtrait->SetDerniereMarque(false);
        m_dernierExtrait = line;
        line->SetDerniereMarque(true);
    }
    // Sums are rebuilt from the marks after every statement change, whichever branch ran.
    m_road.RecomputeMarkedSums();
    m_doc.SetModifiedFlag(true);
}

void CMarkerTool::ToggleMarkLigne(const std::vector<LigneMixte>& lines, int line)
{
    if (line < 0 || line >= static_cast<int>(lines.size()))
        return;
    const LigneMixte& l = lines[static_cast<std::size_t>(line)];
    if (l.compte != nullptr) {
        // Account lines with an empty number are not toggled, and account marks are not reported
        // to the road; the modified flag is set whenever the index is in range.
        if (l.compte->number[0] != 0)
            l.compte->SetMarque(!l.compte->IsMarque());
    } else if (l.ecriture != nullptr) {
        Toggle(*l.ecriture);
    }
    m_doc.SetModifiedFlag(true);
}

void CMarkerTool::ToggleMarkCompte(int line)
{
    Vizadu* core = m_doc.GetVizadu();
    if (core == nullptr)
        return;
    // The chart is the selection when there is one, else the whole chart.
    PtrList* chart = m_doc.Selection() != nullptr ? m_doc.Selection() : &core->comptes;
    if (line < 0 || line >= Nombre(chart))
        return;
    auto* account = static_cast<Compte*>(PtrListAt(chart, line));
    account->SetMarque(!account->IsMarque());
    m_doc.SetModifiedFlag(true);
}

int CMarkerTool::CountMarkedVisible() const
{
    const int kind = m_doc.GetPresentationKind();
    // Only the journal and statement presentations have lines to count; any other gives 0.
    PtrList* list = kind == presentation::kJournal ? m_doc.Selection() : kind == presentation::kExtrait ? m_road.GetExtrait() : nullptr;
    int count = 0;
    for (int i = 0; i < Nombre(list); ++i)
        count += PtrListItemAt<Ecriture>(list, i)->IsMarquee() ? 1 : 0;
    return count;
}

int CMarkerTool::ClearAllMarks()
{
    int cleared = 0;
    auto unmark = [&cleared](PtrList* list) {
        for (int i = 0; i < Nombre(list); ++i) {
            Ecriture& e = *PtrListItemAt<Ecriture>(list, i);
            cleared += e.IsMarquee() ? 1 : 0;
            e.SetMarquee(false);
        }
    };
    unmark(m_doc.Selection());
    // The statement's own copies are cleared only in the statement presentation; cleared counts
    // lines that were marked before.
    if (m_doc.GetPresentationKind() == presentation::kExtrait)
        unmark(m_road.GetExtrait());
    // Counters are zeroed before the sums are rebuilt from the now unmarked lines.
    m_road.ClearMarkedCounts();
    m_road.RecomputeMarkedSums();
    m_doc.SetModifiedFlag(true);
    return cleared;
}

int CMarkerTool::MarkFilteredEcritures(std::int32_t from, std::int32_t to,
                                       const std::function<bool(const Ecriture&)>& filter)
{
    PtrList* list = m_doc.Selection();
    int marked = 0;
    for (int i = 0; i < Nombre(list); ++i) {
        Ecriture& e = *PtrListItemAt<Ecriture>(list, i);
        // from and to are inclusive; already marked lines are left alone and not counted, and an
        // empty filter accepts every line.
        if (e.date < from || e.date > to || e.IsMarquee() || (filter && !filter(e)))
            continue;
        e.SetMarquee(true);
        m_road.CountMarkChange(1, e);
        ++marked;
    }
    if (marked > 0)
        m_doc.SetModifiedFlag(true);
    return marked;
}

int FindNextGroupeReference(PtrList* lines, const std::string& text, int* index, int step, bool byGroup)
{
    const int count = Nombre(lines);
    if (step == 0)
        return 1;
    for (int i = std::clamp(*index, -1, count) + step; i >= 0 && i < count; i += step) {
        if (text == Champ(*PtrListItemAt<Ecriture>(lines, i), byGroup)) {
            *index = i;
            return 0;
        }
    }
    return 1;
}

int CountGroupeReference(PtrList* lines, const std::string& text, bool byGroup)
{
    int count = 0;
    for (int i = 0; i < Nombre(lines); ++i)
        count += text == Champ(*PtrListItemAt<Ecriture>(lines, i), byGroup) ? 1 : 0;
    return count;
}

GroupeSearchCounts GetGroupeSearchCounts(PtrList* statement, PtrList* books, const std::string& account,
                                         const std::string& text, bool byGroup)
{
    GroupeSearchCounts counts;
    counts.shown = CountGroupeReference(statement, text, byGroup);
    int ofAccount = 0;
    for (int i = 0; i < Nombre(books); ++i) {
        const Ecriture& e = *PtrListItemAt<Ecriture>(books, i);
        if (text != Champ(e, byGroup))
            continue;
        (Touche(e, account) ? ofAccount : counts.other) += 1;
    }
    // Lines of the account that are not shown make up the difference, floored at 0. Example: 5
    // book lines touching the account with 3 shown gives 2.
    counts.account = std::max(0, ofAccount - counts.shown);
    return counts;
}

std::vector<std::string> OtherAccountsOfText(PtrList* books, const std::string& account, const std::string& text,
                                             bool byGroup)
{
    std::set<std::string> accounts;
    // Empty text returns nothing instead of gathering lines with no group or reference.
    if (text.empty()) return {};
    for (int i = 0; i < Nombre(books); ++i) {
        const Ecriture& e = *PtrListItemAt<Ecriture>(books, i);
        if (text != Champ(e, byGroup) || Touche(e, account)) continue;
        for (const char* side : {e.debitAccount, e.creditAccount})
            if (side[0] != 0 && !vedrin_compte_est_special(side)) accounts.insert(side);
    }
    return {accounts.begin(), accounts.end()};
}

void SumGroupeDetails(PtrList* books, const char* group, const char* account, Montant* other, Montant* debited)
{
    // Both totals are added to, not reset, so the caller sets their start. A line whose debit is
    // the account goes to debited, and any other line of the group goes to other.
    for (int i = 0; i < Nombre(books); ++i) {
        const Ecriture& e = *PtrListItemAt<Ecriture>(books, i);
        if (std::strcmp(e.group, group) != 0)
            continue;
        (std::strcmp(e.debitAccount, account) == 0 ? *debited : *other) += e.amount;
    }
}

bool MarkedHaveSameText(PtrList* lines, std::string& text, bool byGroup)
{
    bool found = false;
    for (int i = 0; i < Nombre(lines); ++i) {
        const Ecriture& e = *PtrListItemAt<Ecriture>(lines, i);
        const char* field = Champ(e, byGroup);
        // text takes the first value found, and the result is false at the first marked value that
        // differs. With no marked, filled line, text is untouched and the result is true.
        if (!e.IsMarquee() || field[0] == 0)
            continue;
        if (!found) {
            text = field;
            found = true;
        } else if (text != field) {
            return false;
        }
    }
    return true;
}
