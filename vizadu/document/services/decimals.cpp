/*
 * Rescales a document's stored amounts or quantities when its number of decimals changes.
 * ValeursARecalibrer gathers a read and a write function for each value to rescale. AjusteMontants
 * first checks that no multiplication overflows and only then writes, so a refused change leaves
 * every value as it was. The change functions derive the factor 10^k from the difference of counts
 * and then set the format's decimals; QuestionNbDecimales builds the matching question.
 */
#include "vizadu/document/services/decimals.h"

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/services/vat_display.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/resource.h"

namespace {

// One stored value to rescale: read it, write it.
struct Valeur {
    std::function<Montant()> lit;
    std::function<void(Montant)> ecrit;
};

// The functions hold a reference to the value, so they must run while that value still exists.
Valeur Simple(Montant& m)
{
    return {[&m] { return m; }, [&m](Montant v) { m = v; }};
}

// The related amount the journal shows beside the lines of a VAT run.
Valeur MontantLie(Ecriture& e)
{
    // Read and written through GetMontantLie and SetMontantLie rather than through a field.
    return {[&e] { return GetMontantLie(e); }, [&e](Montant v) { SetMontantLie(e, v); }};
}

// The filters of the presentation blocks that carry amount bounds (slot 9 has none of its own).
constexpr int kFiltresAvecMontants = 9;

// Skips pre-entries and entries that cannot be read. For quantities it gathers only entries'
// quantities, leaving out those holding kQuantiteAucune so the marker is never scaled. For amounts
// it gathers each entry's amount, work amount and linked amount, then the listed account totals.
std::vector<Valeur> ValeursARecalibrer(CVedrinDoc& doc, bool quantities)
{
    std::vector<Valeur> valeurs;
    Vizadu* core = doc.GetVizadu();
    if (core != nullptr) {
        const int n = vedrin_liste_nombre(&core->ecritures);
        for (int i = 0; i < n; ++i) {
            Ecriture* e = nullptr;
            if (GetEcritureAt(core, i, &e) != 0 || e == nullptr || e->IsPresaisie())
                continue;
            if (quantities) {
                if (e->quantity != kQuantiteAucune)
                    valeurs.push_back(Simple(e->quantity));
                continue;
            }
            valeurs.push_back(Simple(e->amount));
            valeurs.push_back(Simple(e->workAmount));
            valeurs.push_back(MontantLie(*e));
        }
        if (quantities)
            return valeurs;
        const int comptes = vedrin_liste_nombre(&core->comptes);
        for (int i = 0; i < comptes; ++i) {
            Compte* c = GetCompteAtOrNull(core, i);
            if (c == nullptr)
                continue;
            for (Montant* m : {&c->debit, &c->credit, &c->budgets[1], &c->budgets[2], &c->previous[0],
                               &c->storedAmount})
                valeurs.push_back(Simple(*m));
        }
    }
    if (quantities)
        return valeurs;
    // Only centres of a kind up to kRepartition without distribution lines; their budgets and
    // accumulated amounts are rescaled.
    for (CIDObject* objet : doc.Listes().centres) {
        auto* centre = dynamic_cast<CCentreCharge*>(objet);
        if (centre == nullptr || centre->kind > CCentreCharge::kRepartition || centre->GetRepartitionCount() != 0)
            continue;
        for (Montant& m : centre->budgets)
            valeurs.push_back(Simple(m));
        for (Montant& m : centre->accumulated)
            valeurs.push_back(Simple(m));
    }
    // Slots 0 to 8; a bound holding kMontantAbsent is not scaled.
    for (int slot = 0; slot < kFiltresAvecMontants; ++slot) {
        CFiltreEcritures& f = doc.GetFiltreSlot(slot);
        for (std::int64_t* borne : {&f.m_MontantMin, &f.m_MontantMax})
            if (*borne != CFiltreEcritures::kMontantAbsent)
                valeurs.push_back(Simple(*borne));
    }
    return valeurs;
}

int ChangeNbDecimales(CVedrinDoc& doc, int oldCount, int newCount, int answer, bool quantities)
{
    MontantFormat& format = quantities ? doc.Formats().quantite : doc.Formats().montant;
    const int k = std::abs(oldCount - newCount);
    if (answer == kReponseOui && k != 0) {
        // The loop stops once the factor exceeds 100,000,000, so it reaches at most 10^9: k = 2
        // gives 100, and k = 12 gives 10^9.
        std::int32_t facteur = 1;
        for (int i = 0; i < k && facteur <= 100000000; ++i)
            facteur *= 10;
        // Values are multiplied when decimals are added: 12.34 held as 1234 becomes 12340 with
        // three decimals.
        if (const int err = AjusteMontants(doc, facteur, newCount > oldCount, quantities); err != 0)
            return err;
    }
    // Reached without rescaling when the answer is not Yes or the count is unchanged. After a
    // failed rescaling it is not reached, so the format keeps its count.
    format.decimals = static_cast<short>(newCount);
    return 0;
}

}  // namespace

int AjusteMontants(CVedrinDoc& doc, std::int32_t factor, bool multiply, bool quantities)
{
    // A zero factor changes nothing.
    if (factor == 0)
        return 0;
    const std::vector<Valeur> valeurs = ValeursARecalibrer(doc, quantities);
    if (multiply) {
        // Every value is checked before any is written, so an overflow returns with nothing
        // changed.
        for (const Valeur& v : valeurs) {
            Montant produit = 0;
            if (__builtin_mul_overflow(v.lit(), static_cast<Montant>(factor), &produit))
                return IDS_DECIMALS_OVERFLOW;
        }
    }
    for (const Valeur& v : valeurs) {
        Montant m = v.lit();
        MontantMulDivInt(m, factor, multiply);
        v.ecrit(m);
    }
    return 0;
}

int ChangeNbDecimalesMontants(CVedrinDoc& doc, int oldCount, int newCount, int answer)
{
    return ChangeNbDecimales(doc, oldCount, newCount, answer, false);
}

int ChangeNbDecimalesQuantites(CVedrinDoc& doc, int oldCount, int newCount, int answer)
{
    return ChangeNbDecimales(doc, oldCount, newCount, answer, true);
}

std::string QuestionNbDecimales(int oldCount, int newCount, bool quantities)
{
    // The same factor as ChangeNbDecimales, capped at 10^9.
    const int k = std::abs(oldCount - newCount);
    int facteur = 1;
    for (int i = 0; i < k && facteur <= 100000000; ++i)
        facteur *= 10;
    // Adding decimals divides the values read; removing them multiplies, and "Yes" then loses the
    // last decimals.
    const int effet = newCount > oldCount ? 40437 : k == 1 ? 40641 : 40438;
    // The factor and k go into the effect text, which then goes with the old and new counts into
    // the question for quantities or amounts.
    const std::string suite = plat::FormatC(rc::LoadString(effet).c_str(), facteur, k);
    return plat::FormatC(rc::LoadString(quantities ? 40442 : 40436).c_str(), oldCount, newCount, suite.c_str());
}
