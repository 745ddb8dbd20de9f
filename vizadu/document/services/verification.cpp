/*
 * Checks the books by recomputing the engine's account balances from opening entries only and from
 * all entries. It compares the category sums of the accounts the entries use. VerifieVizadubilite
 * appends one paragraph per failed check to the caller's text and ends with the balances
 * recomputed from all entries. SommeCategorie gives one category sum in the chosen mode. Both
 * overwrite the engine's balances, so balances read afterwards reflect the last mode computed.
 */
#include "vizadu/document/services/verification.h"

#include <unordered_set>

#include "vizadu/engine/core/balances.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

constexpr const char* kParagraphe = "\r\n\r\n";

// Mode 1 counts opening entries only; any other value counts all entries.
void CalculeSoldes(Vizadu* core, int mode)
{
    FiltreSoldes filtre;
    filtre.openingOnly = mode == 1;
    ComputeSoldesComptes(core, filtre);
}

// The accounts that take part in the sums: named by an entry, not mirrors.
std::unordered_set<const Compte*> ComptesUtilises(const Vizadu* core)
{
    std::unordered_set<const Compte*> utilises;
    const int n = vedrin_liste_nombre(&core->ecritures);
    for (int i = 0; i < n; ++i) {
        Ecriture* e = nullptr;
        if (GetEcritureAt(core, i, &e) != 0 || e == nullptr)
            continue;
        for (const char* numero : {e->debitAccount, e->creditAccount}) {
            const Compte* c = CompteMapGet(core, numero);
            if (c != nullptr && !c->IsMiroir())
                utilises.insert(c);
        }
    }
    return utilises;
}

template <typename F>
void PourChaqueCompte(const Vizadu* core, const std::unordered_set<const Compte*>& utilises, F&& f)
{
    // Goes through the chart in order and visits each used account once, however many entries name
    // it.
    const int n = vedrin_liste_nombre(&core->comptes);
    for (int i = 0; i < n; ++i) {
        const Compte* c = GetCompteAtOrNull(core, i);
        if (c != nullptr && utilises.count(c) != 0)
            f(*c);
    }
}

Montant Somme(const Vizadu* core, const std::unordered_set<const Compte*>& utilises, std::uint16_t categories)
{
    Montant somme = 0;
    PourChaqueCompte(core, utilises, [&](const Compte& c) {
        // Any shared bit matches, so a mask of several categories sums them all together.
        if (c.category & categories)
            somme += c.GetSolde();
    });
    return somme;
}

}  // namespace

void SommeCategorie(CVedrinDoc& doc, int mode, std::uint16_t categories, Montant& out)
{
    // out stays zero when there is no engine.
    out = 0;
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return;
    CalculeSoldes(core, mode);
    out = Somme(core, ComptesUtilises(core), categories);
}

bool VerifieVizadubilite(CVedrinDoc& doc, std::string& text)
{
    Vizadu* core = doc.GetVizadu();
    // Without an engine the result is true only if the text already had content.
    if (core == nullptr)
        return !text.empty();
    const auto utilises = ComptesUtilises(core);

    CalculeSoldes(core, 1);
    const Montant actif1 = Somme(core, utilises, kCatActif);
    const Montant passif1 = Somme(core, utilises, kCatPassif);
    CalculeSoldes(core, 0);
    const Montant actif0 = Somme(core, utilises, kCatActif);
    const Montant passif0 = Somme(core, utilises, kCatPassif);
    const Montant produits0 = Somme(core, utilises, kCatProduit);
    const Montant charges0 = Somme(core, utilises, kCatCharge);
    Montant debits = 0, credits = 0;
    PourChaqueCompte(core, utilises, [&](const Compte& c) {
        debits += c.debit;
        credits += c.credit;
    });

    // With the clean test books, the opening of 100.00 balances. The change (130.00 - 100.00) -
    // (100.00 - 100.00) = 30.00 equals revenues 50.00 minus charges 20.00.
    if (actif1 != passif1)
        text.append("Le bilan initial n'est pas \xE9quilibr\xE9.").append(kParagraphe);
    if ((actif0 - actif1) - (passif0 - passif1) != produits0 - charges0)
        text.append("La diff\xE9rence entre actif et passif n'est pas \xE9gal \xE0 la diff\xE9rence entre charges er "
                    "produits.")
            .append(kParagraphe);
    if (debits != credits)
        text.append("Le total de tous les cr\xE9" "dits est diff\xE9rent du total de tous les d\xE9" "bits.").append(kParagraphe);

    // The opening balance of each used balance-sheet account must equal previous[0].
    CalculeSoldes(core, 1);
    bool ecart = false;
    PourChaqueCompte(core, utilises, [&](const Compte& c) {
        if ((c.category & (kCatActif | kCatPassif)) && c.GetSolde() != c.previous[0])
            ecart = true;
    });
    if (ecart)
        text.append("Les soldes \xE0 nouveau ne correspondent pas aux... STUB").append(kParagraphe);

    // Restores the balances of all entries, which the caller sees after the check.
    CalculeSoldes(core, 0);
    return !text.empty();
}
