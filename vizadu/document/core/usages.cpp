// Where an account number or a cost centre is still used, so that the dialogs can refuse to delete
// or hide what the books, the VAT codes or the merged files still name.
#include <cstring>

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

// Calls f for each account of the core by index and skips indices that yield no account; does
// nothing without a core.
template <typename F>
void PourChaqueCompte(const Vizadu* core, F f)
{
    if (core == nullptr) return;
    const int n = vedrin_liste_nombre(&core->comptes);
    for (int i = 0; i < n; ++i)
        if (const Compte* c = GetCompteAtOrNull(core, i)) f(*c);
}

}  // namespace

// Builds a bit set of where the number is used: by VAT codes naming it, by the special accounts
// (only while they are active), by merged files through the optional callback (an empty function
// is skipped), and by the engine's own usages, OR-ed in when a core is attached.
int CVedrinDoc::GetCompteUsage(const std::string& number, const std::function<bool(const std::string&)>& dansFusion) const
{
    int usage = 0;
    for (const CIDObject* o : m_listes.codesTVA) {
        const auto* code = dynamic_cast<const CTVACode*>(o);
        if (code != nullptr && code->compte == number) usage |= kUsageCodeTVA;
    }
    if (m_comptesSpeciauxActifs != 0)
        for (const std::string& special : m_comptesSpeciaux)
            if (special == number) usage |= kUsageSpecial;
    if (dansFusion && dansFusion(number)) usage |= kUsageFusion;
    if (m_core != nullptr) usage |= vedrin_compte_usages(m_core, number.c_str());
    return usage;
}

bool CVedrinDoc::IsCompteTVA(const std::string& number) const
{
    // With VAT codes on, only the codes decide. Otherwise, when neither account-based flag is set,
    // no number is a VAT account; when one is set, the number must be some account's VAT account.
    const std::uint32_t options = m_options.options;
    if (options & OptionsFichier::kTVACodes) {
        // The second method's codes form their own set: only codes of the file's method count.
        const bool forfait = (options & OptionsFichier::kTVAComptes2) != 0;
        for (const CIDObject* o : m_listes.codesTVA) {
            const auto* code = dynamic_cast<const CTVACode*>(o);
            if (code != nullptr && code->forfaitaire == forfait && code->compte == number) return true;
        }
        return false;
    }
    if ((options & (OptionsFichier::kTVAComptes | OptionsFichier::kTVAComptes2)) == 0) return false;
    bool found = false;
    PourChaqueCompte(m_core, [&](const Compte& c) { found = found || number == c.vatAccount; });
    return found;
}

void CVedrinDoc::GetCentreUsages(std::uint16_t id, int& ecritures, int& comptes, int& repartitions,
                                 int& analytiques) const
{
    // Each output is a flag set to 1 on a match, not a count.
    ecritures = comptes = repartitions = 0;
    PourChaqueCompte(m_core, [&](const Compte& c) {
        if (c.costCentre == id) comptes = 1;
        // Only plain accounts count here, neither title nor group, whose centre mode is 3 and
        // whose centre is this one.
        if ((c.flags & (kCompteTitreFlag | kCompteGroupeFlag)) == 0 && c.costCentreMode == 3 && c.costCentre == id)
            analytiques = 1;
    });
    if (m_core == nullptr) return;
    const int n = vedrin_liste_nombre(&m_core->ecritures);
    for (int i = 0; i < n; ++i) {
        Ecriture* e = nullptr;
        // Entries without a centre are skipped. For the others the entry's own centre is looked
        // up, and any distribution of that centre onto id counts as a distribution use.
        if (GetEcritureAt(m_core, i, &e) != 0 || e == nullptr || e->costCentre == 0) continue;
        if (e->costCentre == id) ecritures = 1;
        const auto* centre = dynamic_cast<const CCentreCharge*>(m_listes.centres.GetById(e->costCentre));
        if (centre != nullptr && centre->FindRepartition(id) != nullptr) repartitions = 1;
    }
}
