// The chart's account list and the unused marks it shows, and what a print job changes in it.
#include "vizadu/engine/core/chart.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

// Rebuilds the chart list from the core. It frees the previous selection and lists the accounts in
// the chart's categories. It also passes the used-only switch that applies now: the print one
// while m_etat.impression is set, the screen one otherwise. The hidden-accounts switch of the
// chart filter goes in as well. comptesPlan then borrows pointers into the new selection.
void CVedrinDoc::SelectComptesPlan()
{
    if (!m_core) return;
    FreeEcritureList(&m_selection);
    Compte filter;
    filter.Clear();
    filter.category = m_support.plan.categories;
    const bool onlyUsed = m_etat.impression ? m_support.plan.seulsUtilisesImpression != 0
                                            : m_support.plan.seulsUtilises != 0;
    const bool withoutHidden = GetFiltre(kind::kPlan).m_bComptesCaches == 0;
    // comptesPlan is emptied before listing, so after a failed listing it holds no pointers into
    // the freed selection.
    m_support.comptesPlan.clear();
    if (vedrin_comptes_liste(m_core, &m_selection, &filter, true, true, onlyUsed, false, withoutHidden) != 0) {
        // A non-zero return counts as failure: no lines, no marks recomputed and an empty
        // comptesPlan.
        m_etat.lignes = 0;
        return;
    }
    m_etat.lignes = vedrin_liste_nombre(m_selection);
    vedrin_groupes_marque_terminaux(m_core);
    // The full pass runs with every listing, so the marks always match the accounts just listed.
    MarqueComptesInutilises(false);
    PtrListWalk<Compte>(m_selection, 0, [this](Compte* account, int) {
        m_support.comptesPlan.push_back(account);
        return true;
    });
}

// Starts from every account number, or only the group numbers when groupsOnly is set, and erases
// each one something uses. Uses are a group or closing account named by a non-title account, a
// special account, an account of a VAT code and, in the full pass only, an entry's accounts. The
// groups-only pass keeps the earlier marks and does not look at entries.
void CVedrinDoc::MarqueComptesInutilises(bool groupsOnly)
{
    if (!m_core) return;
    std::set<std::string>& marks = m_support.inutilises;
    if (!groupsOnly) marks.clear();
    PtrListWalk<Compte>(&m_core->comptes, 0, [&](Compte* account, int) {
        if (!groupsOnly || account->IsGroupe()) marks.insert(account->number);
        return true;
    });
    PtrListWalk<Compte>(&m_core->comptes, 0, [&](Compte* account, int) {
        // A title names no group or closing account here, and a title listed as special is not
        // cleared.
        if (account->IsTitre()) return true;
        marks.erase(account->GetGroupe());
        marks.erase(account->GetBoucle());
        for (const std::string& special : m_comptesSpeciaux)
            if (!special.empty() && special == account->number) marks.erase(account->number);
        return true;
    });
    if (!groupsOnly) {
        PtrListWalk<Ecriture>(&m_core->ecritures, 0, [&](Ecriture* entry, int) {
            marks.erase(entry->debitAccount);
            marks.erase(entry->creditAccount);
            return true;
        });
    }
    for (const CIDObject* record : m_listes.codesTVA) {
        const auto* code = static_cast<const CTVACode*>(record);
        marks.erase(code->compte);
        marks.erase(code->compte2);
    }
}

bool CVedrinDoc::IsCompteInutilise(const Compte& account) const
{
    return m_support.inutilises.count(account.number) != 0;
}

// The print state is set before relisting, so SelectComptesPlan takes the print switch. It relists
// only when the chart is shown and the print switch is on.
void CVedrinDoc::PreparePrintPlan()
{
    m_etat.impression = 1;
    if (m_etat.kind == kind::kPlan && m_support.plan.seulsUtilisesImpression) SelectComptesPlan();
}

// Clearing the state before relisting brings back the screen's used-only switch.
void CVedrinDoc::EndPrint()
{
    m_support.compteImpression.clear();
    m_etat.impression = 0;
    if (m_etat.kind == kind::kPlan && m_support.plan.seulsUtilisesImpression) SelectComptesPlan();
}
