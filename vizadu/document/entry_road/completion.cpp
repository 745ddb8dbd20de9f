/*
 * Builds the entry line's proposal lists and hands one to each control. Accounts and cost centres
 * are rebuilt whole from the core and the document's lists. Texts, groups and references are first
 * gathered from every entry by CollectGroupesReferences, then grown one stored entry at a time by
 * AddEcritureToLists. The sets m_vus, m_setGroupes and m_setReferences record what is already
 * proposed, so a text, group or reference is never pushed into its list twice. KeepTypedTexts
 * turns the seen texts into the kept ones and then gathers everything again.
 */
#include "vizadu/document/entry_road/completion.h"

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

// Entries carrying any of these kinds never propose their text.
constexpr std::uint32_t kSansProposition =
    kEcrOuverture | kEcrBouclement | kEcrFacturation | kEcrSalaires | kEcrBanque;
// A single one of these flags is enough to keep an account out of the proposals.
constexpr std::uint32_t kComptesSansEcriture = kCompteBloque | kCompteTitreFlag | kCompteGroupeFlag | kCompteResultatInter;

// The text proposed for an entry: its second text when it has one.
std::string CleTexte(const Ecriture& e) { return e.comment[0] ? e.comment.c_str() : e.text.c_str(); }

}  // namespace

void CEntryCompletion::BuildCompteCompletion(int width)
{
    m_comptes.clear();
    // Pushed before the core check, so the list is never empty and its first item is always the
    // multiple-entry choice.
    m_comptes.push_back("... <écriture multiple>");
    Vizadu* core = m_doc.GetVizadu();
    if (core == nullptr)
        return;
    for (int i = 0; i < core->comptes.count; ++i) {
        Compte* account = GetCompteAtOrNull(core, i);
        if ((account->flags & kComptesSansEcriture) == 0)
            m_comptes.push_back(m_doc.GetCompteDesignation(account, false, width));
    }
}

void CEntryCompletion::BuildCentreCompletion()
{
    m_centres.clear();
    // Records that are not cost centres are skipped.
    for (const CIDObject* record : m_doc.Listes().centres)
        if (const auto* centre = dynamic_cast<const CCentreCharge*>(record))
            m_centres.push_back(centre->GetCode() + "   " + centre->GetLibelle());
}

const std::vector<std::string>& CEntryCompletion::GetCompletionList(int controlId) const
{
    const int kind = m_doc.GetPresentationKind();
    if (kind == presentation::kJournal) {
        switch (controlId) {
        case 102:
        case 103:
        case 108:
            return m_comptes;
        case 105:
            return m_textes;
        case 132:
            return m_groupes;
        case 133:
            return m_references;
        default:
            return m_centres;
        }
    }
    if (kind == presentation::kExtrait && controlId == 103)
        return m_groupes;
    if (kind == presentation::kExtrait && controlId == 104)
        return m_references;
    return m_centres;
}

void CEntryCompletion::CollectGroupesReferences()
{
    // Reset so the first linked run of the books is never taken for a repeat.
    m_dernierLien = 0;
    Vizadu* core = m_doc.GetVizadu();
    if (core == nullptr)
        return;
    for (int i = 0; i < core->ecritures.count; ++i) {
        const auto* e = static_cast<const Ecriture*>(PtrListAt(&core->ecritures, i));
        // Takes the text of every unlinked entry and of the first line of each linked run:
        // consecutive lines linked 7, 7, 9 give the texts of the first 7 and of the 9.
        if ((e->flags & kSansProposition) == 0 && (e->vatLink == 0 || e->vatLink != m_dernierLien)) {
            m_vus.insert(CleTexte(*e));
            m_dernierLien = e->vatLink;
        }
        // Runs for every entry, excluded kinds included; only the sets grow here, and the vectors
        // are filled from them below.
        AddGroupeReferenceToLists(*e, true);
    }
    // The texts come out in the set's sorted order, with kept texts not seen this time appended
    // after them.
    m_textes.assign(m_vus.begin(), m_vus.end());
    for (const std::string& kept : m_gardes)
        if (!m_vus.count(kept))
            m_textes.push_back(kept);
    m_groupes.assign(m_setGroupes.begin(), m_setGroupes.end());
    m_references.assign(m_setReferences.begin(), m_setReferences.end());
}

void CEntryCompletion::AddEcritureToLists(const Ecriture& entry, bool linkedOnly)
{
    const bool sameRun = linkedOnly && entry.vatLink != 0 && entry.vatLink == m_dernierLien;
    if ((entry.flags & kSansProposition) == 0 && !sameRun) {
        const std::string key = CleTexte(entry);
        // With linkedOnly the text is only recorded as seen, not proposed.
        if (!linkedOnly && !m_vus.count(key) && !m_gardes.count(key))
            m_textes.push_back(key);
        m_vus.insert(key);
        m_dernierLien = entry.vatLink;
    }
    AddGroupeReferenceToLists(entry, linkedOnly);
}

void CEntryCompletion::AddGroupeReferenceToLists(const Ecriture& entry, bool setsOnly)
{
    // insert().second is true only for a group not met before, which keeps duplicates out of
    // m_groupes; an empty group is skipped.
    if (entry.group[0] && m_setGroupes.insert(entry.group.c_str()).second && !setsOnly)
        m_groupes.push_back(entry.group.c_str());
    if (entry.reference[0] && m_setReferences.insert(entry.reference.c_str()).second && !setsOnly)
        m_references.push_back(entry.reference.c_str());
}

void CEntryCompletion::KeepTypedTexts()
{
    m_gardes.clear();
    // With the flag off, the texts kept before are dropped.
    if (m_garderTextes)
        m_gardes = m_vus;
    // Cleared only after the copy, so the kept texts are exactly the ones seen before this call.
    m_vus.clear();
    CollectGroupesReferences();
}
