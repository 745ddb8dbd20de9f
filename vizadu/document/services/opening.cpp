/*
 * Gathers opening-balance figures by walking the engine core's entries and accounts.
 * CumuleEcrituresParCompte drops pre-entered entries, entries with unknown accounts, entries
 * between result accounts only (when asked) and non-opening entries. Each remaining side is added
 * through Cumule into a map keyed by account pointer. SommeSoldesCategorie sums balances of one
 * exact category, and DecalePresaisies moves dates in place. Every function returns an empty or
 * zero result when the document has no core.
 */
#include "vizadu/document/services/opening.h"

#include <cstring>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/text/date_text.h"

namespace {

// False when the side names an account that does not exist (the "..." placeholder included).
bool CoteTrouve(const Vizadu* core, const char* field, Compte** out)
{
    *out = nullptr;
    // The empty-side placeholder counts as found with a null account, so a one-sided entry is
    // still totalled.
    if (static_cast<unsigned char>(field[0]) == kCompteVide)
        return true;
    return CompteMapFind(core, field, out, false) == 0;
}

bool EstResultat(const Vizadu* core, const Compte* c)
{
    // Empty result-account slots are skipped so that they never match.
    for (const auto& r : core->resultAccounts)
        if (r[0] != 0 && std::strcmp(r, c->number) == 0)
            return true;
    return false;
}

void Cumule(CumulsOuverture& cumuls, const Compte* c, const Ecriture& e, int signe)
{
    CumulOuverture& cumul = cumuls[c];
    if (c->category & kCatActif) {
        // Assets add debit and subtract credit, liabilities do the reverse; an account with
        // neither bit only gets its rate. Example: a liability credited 100 has signe -1, so
        // montant -= -100 gives +100.
        cumul.montant += signe * e.amount;
        cumul.montantMonnaie += signe * e.currencyAmount;
    } else if (c->category & kCatPassif) {
        cumul.montant -= signe * e.amount;
        cumul.montantMonnaie -= signe * e.currencyAmount;
    }
    // The rate is overwritten each time, so the last opening entry in list order decides it.
    cumul.cours = e.rate;
}

}  // namespace

CumulsOuverture CumuleEcrituresParCompte(CVedrinDoc& doc, bool resultatsAuto, std::set<const Compte*>* bloques)
{
    CumulsOuverture cumuls;
    const Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return cumuls;
    const int n = vedrin_liste_nombre(&core->ecritures);
    for (int i = 0; i < n; ++i) {
        Ecriture* e = nullptr;
        if (GetEcritureAt(core, i, &e) != 0 || e == nullptr || e->IsPresaisie())
            continue;
        Compte* debit = nullptr;
        Compte* credit = nullptr;
        if (!CoteTrouve(core, e->debitAccount, &debit) || !CoteTrouve(core, e->creditAccount, &credit))
            continue;
        // With automatic results on, an entry is kept only if one of its known sides is not a
        // result account.
        if (resultatsAuto && !((debit != nullptr && !EstResultat(core, debit)) ||
                               (credit != nullptr && !EstResultat(core, credit))))
            continue;
        if (!e->IsOuverture())
            continue;
        // The debit side is counted with +1 and the credit side with -1.
        for (const auto& [compte, signe] : {std::pair{debit, 1}, std::pair{credit, -1}}) {
            if (compte == nullptr)
                continue;
            Cumule(cumuls, compte, *e, signe);
            if (bloques != nullptr && e->IsBloquee())
                bloques->insert(compte);
        }
    }
    return cumuls;
}

Montant SommeSoldesCategorie(CVedrinDoc& doc, std::uint16_t category)
{
    const Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return 0;
    const bool miroirs = core->mirrorSwitch != 0;
    Montant somme = 0;
    const int n = vedrin_liste_nombre(&core->comptes);
    for (int i = 0; i < n; ++i) {
        const Compte* c = GetCompteAtOrNull(core, i);
        // The category must match exactly, so an account carrying extra category bits is not
        // summed.
        if (c == nullptr || c->category != category || c->IsTitre() || c->IsGroupe() || (miroirs && c->IsMiroir()))
            continue;
        somme += c->GetSolde();
    }
    return somme;
}

Montant GetDifferenceActifPassif(CVedrinDoc& doc)
{
    return SommeSoldesCategorie(doc, kCatActif) - SommeSoldesCategorie(doc, kCatPassif);
}

void DecalePresaisies(CVedrinDoc& doc)
{
    const Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return;
    const int n = vedrin_liste_nombre(&core->ecritures);
    for (int i = 0; i < n; ++i) {
        Ecriture* e = nullptr;
        if (GetEcritureAt(core, i, &e) == 0 && e != nullptr && e->IsPresaisie())
            vizui::AddToDate(e->date, 1, 0, 0);
    }
}
