/*
 * Builds the account extract in up to two walks over all entries, then one pass over the result.
 * An optional first walk sums each group's amounts on the account for the group filter. The main
 * walk sends entries before the filter's range into the carried-over amounts and appends the
 * in-range ones to a fresh engine list, recording in the extract state on which side each entry
 * touched the account. The last pass copies the list into the document's extract lines and derives
 * the running base, currency and quantity balances per shown line, plus the side totals and the
 * differences. The sides vector must stay index-aligned with the list.
 */
#include "vizadu/presentations/account_extract.h"

#include <cstring>
#include <map>
#include <string>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/subtitle.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/selection.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/presentations/statement_filters.h"

namespace pres {
namespace {

// Accounts with any of these flags take no entries and are passed over when choosing a default
// account.
constexpr std::uint32_t kComptesSansSaisie = kCompteTitreFlag | kCompteGroupeFlag | kCompteMiroirFlag | kCompteResultatInter;
constexpr std::uint16_t kCategoriesOuvertureNegative = kCatPassif | kCatProduit;
constexpr int kModeQuantites = 4;

// The no-quantity marker counts as zero so it never enters a sum.
Montant Quantite(const Ecriture& e) { return e.quantity == kQuantiteAucune ? 0 : e.quantity; }

// The extract's account: the parameters', else the first account of the chart that takes entries.
std::string CompteDeLExtrait(CVedrinDoc& doc)
{
    std::string number = doc.GetCompteExtrait();
    if (!number.empty()) return number;
    // The walk stops at the first account for which the callback returns false, leaving its
    // number.
    PtrListWalk<Compte>(&doc.GetVizadu()->comptes, 0, [&](Compte* a, int) {
        if ((a->flags & kComptesSansSaisie) != 0) return true;
        number = a->number;
        return false;
    });
    if (!number.empty()) doc.SetCompteExtrait(number);
    return number;
}

// The group filter of the flagged statement (0 all .. 5 all but balanced groups) on one entry; a
// group balances when its entries on the account add up to zero, debit against credit.
bool PasseFiltreGroupes(int filter, const Ecriture& e, const std::map<std::string, Montant>& soldes)
{
    const bool grouped = e.group[0] != 0;
    // An ungrouped entry is never looked up; a group missing from the map counts as not balanced.
    const auto it = grouped ? soldes.find(e.group.c_str()) : soldes.end();
    const bool balanced = it != soldes.end() && it->second == 0;
    switch (filter) {
    case 1: return grouped;
    case 2: return grouped && balanced;
    case 3: return grouped && !balanced;
    case 4: return !grouped;
    case 5: return !(grouped && balanced);
    default: return true;
    }
}

}  // namespace

int BuildExtrait(CVedrinDoc& doc)
{
    EtatExtrait& state = doc.PresentationEtat().extrait;
    // The state and the line count are reset first, so an early return leaves an empty extract.
    state = EtatExtrait{};
    doc.Etat().lignes = 0;
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return 0;
    const std::string number = CompteDeLExtrait(doc);
    const Compte* account = CompteMapGet(core, number.c_str());

    // The previous selection is released before the new list replaces it.
    FreeEcritureList(&doc.Selection());
    PtrList* list = nullptr;
    if (const int error = vedrin_liste_nouvelle(core, &list); error != 0) return error;
    doc.Selection() = list;
    const CFiltreEcritures& filter = doc.GetFiltre(kind::kCompte);
    const bool parDates = filter.m_nModeDates == 0;
    const auto& o = doc.Params().compte.o;
    const bool quantites = doc.GetExtraitMode() == kModeQuantites;
    const bool enMonnaie = o.m_bMonnaieEtrangere != 0 && account != nullptr && account->currency != 0;

    // In date mode dates are compared, else periods; a zero bound means no bound on that side.
    auto avant = [&](const Ecriture& e) {
        return parDates ? filter.m_DateDebut != 0 && e.date < filter.m_DateDebut
                        : filter.m_nPeriodeDebut != 0 && e.period < filter.m_nPeriodeDebut;
    };
    // In period mode the end period applies only when a start period is set.
    auto apres = [&](const Ecriture& e) {
        return parDates ? filter.m_DateFin != 0 && e.date > filter.m_DateFin
                        : filter.m_nPeriodeDebut != 0 && e.period > filter.m_nPeriodeFin;
    };
    // The flagged statement shows the entries its group filter lets through.
    const int filtreGroupes = doc.IsExtraitFlagged() ? o.m_nGroupes : 0;
    std::map<std::string, Montant> soldesGroupes;
    // Only entries that are in range, grouped and on exactly one side of the account count here. A
    // debit adds and a credit subtracts, so a group with debit 100 and credit 100 sums to 0 and is
    // balanced.
    if (filtreGroupes != 0)
        PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
            const bool debit = number == e->debitAccount, credit = number == e->creditAccount;
            if (e->journal == kJournalPresaisie || debit == credit || e->group[0] == 0 || avant(*e) || apres(*e))
                return true;
            soldesGroupes[e->group.c_str()] += debit ? e->amount : -e->amount;
            return true;
        });

    // The account's entries inside the filter's range, and what the earlier ones carry over.
    std::array<Montant, 3> report{};
    int error = 0;
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        if (e->journal == kJournalPresaisie) return true;
        const bool debit = number == e->debitAccount, credit = number == e->creditAccount;
        if (!debit && !credit) return true;
        // Earlier entries only feed the carried amounts: a debit adds and a credit subtracts.
        if (avant(*e)) {
            // An entry on both sides of the account carries nothing over.
            const Montant sign = debit == credit ? 0 : debit ? 1 : -1;
            report[0] += sign * e->amount;
            report[1] += sign * e->currencyAmount;
            report[2] += sign * Quantite(*e);
            return true;
        }
        if (apres(*e) || !PasseFiltreGroupes(filtreGroupes, *e, soldesGroupes)) return true;
        // A failing append stops the walk; the side is pushed only on success, so the sides stay
        // index-aligned with the list.
        error = vedrin_liste_ajoute(core, list, e);
        if (error == 0) state.cotes.push_back(debit ? EtatExtrait::kDebit : EtatExtrait::kCredit);
        return error == 0;
    });
    if (error != 0) return error;

    const int n = vedrin_liste_nombre(list);
    doc.LignesExtrait().clear();
    for (int i = 0; i < n; ++i) doc.LignesExtrait().push_back(static_cast<Ecriture*>(PtrListAt(list, i)));
    // One line per entry plus the line of movements, and one more below when there is an opening
    // line.
    int lignes = n + 1;
    // The opening amount tested is the one the extract shows: quantities in quantity mode, else
    // the currency amount for a foreign-currency account with that option, else the base amount.
    const Montant ouverture = quantites ? report[2] : enMonnaie ? report[1] : report[0];
    std::array<Montant, 3> courant = report;
    const std::uint16_t category = account != nullptr ? account->category : 0;
    // The opening line needs a carried amount and at least one entry; otherwise the running
    // balances start from zero and the carried amounts are dropped. Example: carried 500 with 3
    // entries gives 5 lines.
    if (ouverture != 0 && n > 0) {
        ++lignes;
        state.ouverture = true;
        state.montantsOuverture = report;
        // The stored opening amounts are negated for liability and revenue accounts; the running
        // balances keep the unnegated values.
        if ((category & kCategoriesOuvertureNegative) != 0)
            for (Montant& m : state.montantsOuverture) m = -m;
    } else {
        courant = {};
    }

    // One record per shown line: the opening line, the entries, the line of movements.
    const auto& reglages = doc.SousTitreReglages();
    // When set, each record shows the base and currency balances negated; quantities are never
    // negated.
    const bool inverse = IsSaisieCategorieBloquee(category, reglages.signePassif, reglages.signeRevenu) != 0;
    auto record = [&]() {
        return SoldeLigneExtrait{inverse ? -courant[0] : courant[0], inverse ? -courant[1] : courant[1], courant[2]};
    };
    state.soldes.reserve(static_cast<std::size_t>(lignes));
    if (state.ouverture) state.soldes.push_back(record());
    for (int i = 0; i < n; ++i) {
        const Ecriture& e = *doc.LignesExtrait()[static_cast<std::size_t>(i)];
        const bool debit = state.cotes[static_cast<std::size_t>(i)] == EtatExtrait::kDebit;
        const Montant sign = debit ? 1 : -1;
        courant[0] += sign * e.amount;
        courant[1] += sign * e.currencyAmount;
        courant[2] += sign * Quantite(e);
        const std::size_t side = debit ? 0 : 1;
        state.totaux[side] += e.amount;
        state.totaux[2 + side] += e.currencyAmount;
        state.totaux[4 + side] += Quantite(e);
        state.soldes.push_back(record());
    }
    // The line of movements repeats the last running balance.
    state.soldes.push_back(record());
    // Debit minus credit for base and currency, negated like the balances.
    state.differences = {state.totaux[0] - state.totaux[1], state.totaux[2] - state.totaux[3]};
    if (inverse)
        for (Montant& m : state.differences) m = -m;
    doc.Etat().lignes = lignes;
    doc.EntryRoad().RecountExtraitMarks(number);
    return 0;
}

}  // namespace pres
