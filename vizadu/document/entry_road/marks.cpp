// Marked entries: the counters and sums of the shown journal or account statement, and the group and
// reference texts given to all marked entries at once.
#include <cstring>

#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/document/entry_road/marker_tool.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/document/core/vedrin_doc.h"

// Only the journal and the statement keep a counter; any other presentation reports 0 marks.
int CEntryRoad::GetMarkedCount() const
{
    switch (m_doc.GetPresentationKind()) {
    case presentation::kJournal:
        return m_marquesJournal;
    case presentation::kExtrait:
        return m_marquesExtrait;
    default:
        return 0;
    }
}

void CEntryRoad::AddToMarkedSums(int sign, const Ecriture& entry)
{
    // A negative sign takes the amount off again, as an unmark does.
    const Montant amount = sign < 0 ? -entry.amount : entry.amount;
    // A line of a multiple entry counts once: when IsDebitMultiple holds it adds to the credit
    // sum, any other to the debit sum.
    if (entry.HasCompteMultiple()) {
        (entry.IsDebitMultiple() ? m_sommeCredit : m_sommeDebit) += amount;
    } else if (m_doc.GetPresentationKind() == presentation::kJournal) {
        m_sommeDebit += amount;
        m_sommeCredit += amount;
    } else if (m_compteExtrait == entry.creditAccount) {
        m_sommeCredit += amount;
    } else if (m_compteExtrait == entry.debitAccount) {
        m_sommeDebit += amount;
    }
}

void CEntryRoad::CountMarkChange(int delta, const Ecriture& entry)
{
    const int kind = m_doc.GetPresentationKind();
    if (kind == presentation::kJournal) {
        m_marquesJournal += delta;
        AddToMarkedSums(delta, entry);
    } else if (kind == presentation::kExtrait) {
        // The statement's sums are not touched here; OnMarkToggled adds them itself.
        m_marquesExtrait += delta;
        if (entry.group[0])
            m_marquesGroupe += delta;
        if (entry.reference[0])
            m_marquesReference += delta == 1 ? 1 : -1;
    }
}

void CEntryRoad::OnMarkToggled(const Ecriture& line)
{
    // Lines dated 0 are neither counted nor summed.
    if (line.date == 0)
        return;
    // The comparison runs before the counter moves: the first mark sets the common group and
    // reference, each later toggle only compares. Marking a line of group A, then one of group B,
    // sets m_groupeDiffere.
    if (GetMarkedCount() > 0) {
        m_groupeDiffere = m_groupeDiffere || m_groupeCommun != line.group;
        m_referenceDiffere = m_referenceDiffere || m_referenceCommune != line.reference;
    } else {
        m_groupeCommun = line.group;
        m_referenceCommune = line.reference;
    }
    // The line's mark has already changed when this runs, so a marked line counts +1 and an
    // unmarked one -1.
    const int delta = line.IsMarquee() ? 1 : -1;
    const int kind = m_doc.GetPresentationKind();
    if (kind == presentation::kJournal || kind == presentation::kExtrait)
        CountMarkChange(delta, line);
    if (kind == presentation::kExtrait) {
        // Statement sums go to the debit sum when the statement's account is the line's debit
        // account, else to the credit sum.
        const Montant amount = delta * line.amount;
        (m_compteExtrait == line.debitAccount ? m_sommeDebit : m_sommeCredit) += amount;
    }
    // With no mark left the differ flags reset, so the next first mark starts afresh.
    if (GetMarkedCount() == 0)
        m_groupeDiffere = m_referenceDiffere = false;
}

int CEntryRoad::AssignGroupeToMarked(const char* text, bool checkOnly, RefusMarques* refusal)
{
    return Assigne(true, text, checkOnly, refusal);
}

int CEntryRoad::AssignReferenceToMarked(const char* text, bool checkOnly, RefusMarques* refusal)
{
    return Assigne(false, text, checkOnly, refusal);
}

int CEntryRoad::Assigne(bool byGroup, const char* text, bool checkOnly, RefusMarques* refusal)
{
    PtrList* list = Liste();
    if (list == nullptr)
        return 0;
    // Both passes read and write the one field chosen by byGroup through this lambda.
    auto field = [byGroup](Ecriture& e) -> auto& { return byGroup ? e.group : e.reference; };
    const int count = vedrin_liste_nombre(list);
    int locked = 0;
    for (int i = 0; i < count; ++i) {
        Ecriture& e = *PtrListItemAt<Ecriture>(list, i);
        // A protected marked entry blocks the whole assignment only when the text would change it;
        // one already carrying text passes.
        if (e.IsMarquee() && Protegee(e) && std::strcmp(field(e), text) != 0)
            ++locked;
    }
    if (locked > 0) {
        if (refusal) {
            refusal->count = locked;
            // An empty text means the field is being cleared, hence the clearing message for group
            // or reference.
            refusal->message = text[0] ? engine::ERR_ASSIGNATION_PROGRAMMES
                               : byGroup ? engine::ERR_EFFACE_GROUPE_PROGRAMMES
                                         : engine::ERR_EFFACE_REFERENCE_PROGRAMMES;
        }
        return 0;
    }
    // With checkOnly, 1 means nothing would be refused; no entry has changed.
    if (checkOnly)
        return 1;
    for (int i = 0; i < count; ++i) {
        Ecriture& e = *PtrListItemAt<Ecriture>(list, i);
        if (e.IsMarquee()) {
            // The text is cut to 24 characters; the entry leaves the marked set and carries the
            // assigned flag.
            CopyField(field(e), text, 24);
            m_completion.AddGroupeReferenceToLists(e, false);
            e.SetAssignee(true);
            e.SetMarquee(false);
        } else if (byGroup) {
            e.SetAssignee(false);
        }
    }
    // Every marked entry was unmarked above, so the journal counter and sums drop to zero without
    // a recount.
    if (m_doc.GetPresentationKind() == presentation::kJournal) {
        m_marquesJournal = 0;
        m_sommeDebit = m_sommeCredit = 0;
    }
    // A statement without copies of its own showed the entries themselves: none is marked now.
    if (m_doc.GetPresentationKind() == presentation::kExtrait && m_extrait == nullptr) {
        m_marquesExtrait = m_marquesGroupe = m_marquesReference = 0;
        m_sommeDebit = m_sommeCredit = 0;
        m_groupeDiffere = m_referenceDiffere = false;
    }
    if (m_extrait != nullptr) {
        for (int i = 0; i < vedrin_liste_nombre(m_extrait); ++i) {
            Ecriture& line = *PtrListItemAt<Ecriture>(m_extrait, i);
            if (!line.IsMarquee()) {
                if (byGroup)
                    line.SetAssignee(false);
                continue;
            }
            line.SetAssignee(true);
            line.SetMarquee(false);
            // Unmarking takes the line off the counts with group and reference, which only count
            // marked lines: after the assignment none is left marked.
            OnMarkToggled(line);
            // The text is copied after OnMarkToggled so the group and reference counts drop by the
            // texts the line had when it was marked.
            CopyField(field(line), text, 24);
        }
    }
    m_doc.SetModifiedFlag(true);
    return 1;
}

bool CEntryRoad::MarkedHaveSameGroupe(std::string& group) const
{
    // With statement copies the marks are read on them, else on the current list.
    return MarkedHaveSameText(m_extrait != nullptr ? m_extrait : Liste(), group, true);
}
