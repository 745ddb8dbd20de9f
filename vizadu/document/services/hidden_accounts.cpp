/*
 * Keeps the hidden flag of groups and titles in step with the accounts under them. It also tells,
 * from maps of the accounts that entries and closings use, whether an account may be hidden.
 * UpdateGroupeFlags first fills those maps and unhides every account in them. It then goes through
 * the chart: for each group it recomputes the chain of groups above, and for each plain account
 * the title above it.
 */
#include "vizadu/document/services/hidden_accounts.h"

#include <vector>

#include "vizadu/engine/core/chart.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/resource.h"

namespace {

bool EstTitreVide(const Vizadu* core, const Compte& c)
{
    const char* titre = c.GetTitreLangue(core->language);
    // A title whose text in the chart's language is empty or a single space counts as empty.
    return titre[0] == 0 || (titre[0] == ' ' && titre[1] == 0);
}

bool EstVraiTitre(const Vizadu* core, const Compte& c)
{
    return c.IsTitre() && !EstTitreVide(core, c);
}

}  // namespace

void FillCompteUsageMaps(CVedrinDoc& doc, UsageComptes& usage, bool skipMouvementes)
{
    const Vizadu* core = doc.GetVizadu();
    // The closing map is always rebuilt. With skipMouvementes the entries map is neither cleared
    // nor refilled, so a caller can reuse one it filled earlier.
    usage.boucles.clear();
    if (!skipMouvementes)
        usage.mouvementes.clear();
    if (core == nullptr)
        return;
    vedrin_comptes_boucle(core, &usage.boucles);
    if (!skipMouvementes)
        vedrin_comptes_mouvementes(core, &usage.mouvementes);
}

int CanHideCompte(const UsageComptes& usage, const Compte& account)
{
    // Entries are checked first, so an account that is both used and a closing account reports the
    // entries code.
    if (usage.mouvementes.count(account.number) != 0)
        return IDS_ACCOUNT_USED_BY_ENTRIES;
    if (usage.boucles.count(account.number) != 0)
        return IDS_ACCOUNT_USED_FOR_CLOSING;
    return 0;
}

void UpdateGroupeFlag(CVedrinDoc& doc, Compte* group)
{
    const Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return;
    // A damaged chain that loops stops after as many steps as there are accounts.
    int pas = vedrin_liste_nombre(&core->comptes);
    std::vector<Compte*> membres;
    // Each group is hidden exactly when all its members are hidden. Its parent is then recomputed,
    // because one of the parent's members may just have changed.
    for (Compte* g = group; g != nullptr && pas-- > 0;) {
        membres.clear();
        vedrin_groupe_membres(core, g, &membres);
        // A group without members keeps its flag, and the walk upward stops there.
        if (membres.empty())
            return;
        bool tousCaches = true;
        for (const Compte* m : membres)
            tousCaches = tousCaches && m->IsCache();
        g->SetCache(tousCaches);
        if (g->GetGroupe()[0] == 0)
            return;
        // An unknown parent name yields null, which ends the loop.
        g = CompteMapGet(core, g->GetGroupe());
    }
}

void UpdateTitreFlag(CVedrinDoc& doc, int index)
{
    const Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return;
    const int n = vedrin_liste_nombre(&core->comptes);
    int titre = index;
    // Searches backward from index, the account itself included, for the nearest title that has
    // text.
    while (titre >= 0) {
        const Compte* c = GetCompteAtOrNull(core, titre);
        if (c != nullptr && EstVraiTitre(core, *c))
            break;
        --titre;
    }
    if (titre < 0)
        return;
    int fin = index;
    // Extends the block forward up to, but not including, the next real title or group account.
    while (fin + 1 < n) {
        const Compte* suivant = GetCompteAtOrNull(core, fin + 1);
        if (suivant == nullptr || EstVraiTitre(core, *suivant) || suivant->IsGroupe())
            break;
        ++fin;
    }
    // With nothing between the title and the end of the block, the title's flag is left as it is.
    if (fin <= titre)
        return;
    bool tousCaches = true;
    for (int i = titre + 1; i <= fin; ++i) {
        const Compte* c = GetCompteAtOrNull(core, i);
        // Empty titles in the block count as hidden. A missing slot makes the block count as not
        // hidden.
        tousCaches = tousCaches && c != nullptr && (c->IsCache() || (c->IsTitre() && EstTitreVide(core, *c)));
    }
    // With a title at 4 and accounts 5 to 7 all hidden, the title is hidden. If account 6 is
    // visible, the title is shown.
    GetCompteAtOrNull(core, titre)->SetCache(tousCaches);
}

void UpdateGroupeFlags(CVedrinDoc& doc)
{
    const Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return;
    UsageComptes usage;
    FillCompteUsageMaps(doc, usage, false);
    // Used accounts are unhidden first, so the recomputation below sees them as visible and shows
    // the groups and titles above them.
    for (auto* map : {&usage.mouvementes, &usage.boucles})
        for (auto& [numero, compte] : *map)
            if (compte != nullptr)
                compte->SetCache(false);
    const int n = vedrin_liste_nombre(&core->comptes);
    for (int i = 0; i < n; ++i) {
        Compte* c = GetCompteAtOrNull(core, i);
        if (c == nullptr)
            continue;
        if (c->IsGroupe()) {
            // A group named as its own parent gets level 0 and skips the upward walk, which would
            // otherwise revisit it over and over.
            if (std::string(c->GetGroupe()) == c->number)
                c->level = 0;
            else
                UpdateGroupeFlag(doc, c);
        } else if (!c->IsTitre()) {
            // Titles are only reached through the plain accounts below them. Title rows themselves
            // are skipped.
            UpdateTitreFlag(doc, i);
        }
    }
}
