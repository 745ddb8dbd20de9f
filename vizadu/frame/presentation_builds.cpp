// The document's builds of the shown presentation and the registry of the kinds' builders.
#include "vizadu/frame/presentation_builds.h"

#include <map>
#include <string>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/frame/presentation_kinds.h"
#include "vizadu/presentations/account_extract.h"
#include "vizadu/presentations/balance_sheet.h"
#include "vizadu/presentations/centre_presentation.h"
#include "vizadu/presentations/exchange_differences.h"
#include "vizadu/presentations/income_statement.h"
#include "vizadu/presentations/journal_balance.h"
#include "vizadu/presentations/presentation_titles.h"
#include "vizadu/presentations/quantities.h"
#include "vizadu/presentations/statement_filters.h"
#include "vizadu/presentations/statement_services.h"
#include "vizadu/presentations/trial_balance.h"

namespace frame {
namespace {

int BuildPlan(CVedrinDoc& doc)
{
    doc.SelectComptesPlan();
    return 0;
}

// The balance sheet and the profit and loss stand on the account totals of the statements filter,
// before closing when the statement's block asks it, with its closing-account list; the totals hold
// what the books give when the filter cannot be applied, and the statement is still built from them.
int BuildEtat(CVedrinDoc& doc)
{
    const int shown = doc.GetPresentationKind();
    const auto& params = doc.Params();
    const bool avantBouclement =
        (shown == kind::kPP ? params.pp.o.m_bAvantBouclement : params.bilan.o.m_bAvantBouclement) != 0;
    const std::string boucle = pres::GetFiltreBoucle(doc);
    pres::CalculeSoldesFiltre(doc, doc.GetFiltre(shown), avantBouclement, boucle.empty() ? nullptr : boucle.c_str());
    return pres::BuildBilanPP(doc, pres::GetParametresEtat(doc, shown));
}

int BuildQuantites(CVedrinDoc& doc)
{
    const int result = pres::CalculeSoldesFiltre(doc, doc.GetFiltreQuantites(), false);
    pres::BuildQuantites(doc);
    return result;
}

int BuildRatios(CVedrinDoc& doc)
{
    pres::BuildRatios(doc);
    return 0;
}

// The journal balance splits the entries the journal would show.
int BuildBalanceJournal(CVedrinDoc& doc)
{
    const int result = SelectEcrituresJournal(doc);
    pres::BuildBalanceJournal(doc, doc.Selection());
    return result;
}

std::map<int, PresentationBuilder>& Builders()
{
    static std::map<int, PresentationBuilder> builders{
        {kind::kJournal, SelectEcrituresJournal},
        {kind::kPlan, BuildPlan},
        {kind::kCompte, pres::BuildExtrait},
        {kind::kBalance, pres::BuildBalance},
        {kind::kBilan, BuildEtat},
        {kind::kPP, BuildEtat},
        {kRatios, BuildRatios},
        {kind::kCompChange, pres::BuildDifferencesChange},
        {kind::kBalanceJournal, BuildBalanceJournal},
        {kind::kQuant, BuildQuantites},
        {kind::kAnalyt, centres::BuildAnalytique},
        {kind::kCompteResultat, pres::BuildCompteResultat},
    };
    return builders;
}

bool JournalTakes(std::int16_t shown, std::int16_t entry)
{
    if (shown == kJournalPresaisie) return entry == kJournalPresaisie;
    if (entry == kJournalPresaisie) return false;
    if (shown == kJournalDefaut) return true;
    return entry == shown || entry == kJournalDefaut;
}

// The journal filter's date or period range and its marked-entries choice. The text and account
// criteria belong to the engine's selection.
bool FiltreTakes(const CFiltreEcritures& filter, const Ecriture& entry)
{
    if (filter.m_nModeDates == 0) {
        if (filter.m_DateDebut != 0 && entry.date < filter.m_DateDebut) return false;
        if (filter.m_DateFin != 0 && entry.date > filter.m_DateFin) return false;
    } else if (filter.m_nModeDates == 1 && filter.m_nPeriodeDebut != 0) {
        if (entry.period < filter.m_nPeriodeDebut || entry.period > filter.m_nPeriodeFin) return false;
    }
    switch (filter.GetModeMarquees()) {
    case 1: return entry.IsMarquee();
    case 2: return !entry.IsMarquee();
    default: return true;
    }
}

}  // namespace

void SetPresentationBuilder(int kind, PresentationBuilder builder)
{
    if (builder) Builders()[kind] = std::move(builder);
    else Builders().erase(kind);
}

bool HasPresentationBuilder(int kind) { return Builders().count(kind) != 0; }

int SelectEcrituresJournal(CVedrinDoc& doc)
{
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return 0;
    PtrList* list = nullptr;
    const std::int16_t shown = doc.Journaux().GetCurJournal();
    const CFiltreEcritures& filter = doc.GetFiltre(kind::kJournal);
    // With criteria switched on the engine's selection decides, on the shown journal.
    if ((filter.m_bUnCritere || filter.m_bTousCriteres) && shown != kJournalPresaisie) {
        CritereSelection criteria = pres::CritereDepuisFiltre(doc, filter, false);
        criteria.journal = shown;
        const int error = vedrin_ecritures_selection(core, &list, criteria);
        doc.Selection() = list;
        doc.Etat().lignes = list != nullptr ? vedrin_liste_nombre(list) : 0;
        return error;
    }
    if (const int error = vedrin_liste_nouvelle(core, &list); error != 0) return error;
    int error = 0;
    // The instant filter of the search bar keeps the entries that hold its text.
    const RechercheRapide& rapide = doc.FiltreRapide();
    const bool instantane = doc.IsRapidActive() && !rapide.texte.empty() && rapide.ecriture;
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* entry, int) {
        if (JournalTakes(shown, entry->journal) && FiltreTakes(filter, *entry) && (!instantane || rapide.ecriture(*entry)))
            error = vedrin_liste_ajoute(core, list, entry);
        return error == 0;
    });
    doc.Selection() = list;
    doc.Etat().lignes = vedrin_liste_nombre(list);
    return error;
}

int ShowPresentationDocument(CVedrinDoc& doc, int kind)
{
    DocPresentationEtat& state = doc.PresentationEtat();
    state.selectionPremiere = -1;
    state.selectionDerniere = -1;
    doc.ResetSelection();
    doc.SetPresentationKind(kind);
    doc.Etat().lignes = 0;
    int result = 0;
    const auto it = Builders().find(kind);
    if (it != Builders().end()) result = it->second(doc);
    pres::GetTitrePresentation(doc);
    return result;
}

}  // namespace frame
