#include "vizadu/presentations/trial_balance.h"

#include <memory>
#include <vector>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/presentations/hierarchy_totals.h"
#include "vizadu/presentations/statement_filters.h"

namespace pres {
namespace {

constexpr std::int32_t kZeros = 0x1;          // accounts without movements shown
constexpr std::int32_t kGroupes = 0x2;        // group accounts shown
constexpr std::int32_t kSansVides = 0x20;     // no empty lines
constexpr std::int32_t kDerniereColonne = 0x40;  // accounts with an amount in the last column shown
constexpr int kNiveauSansGroupes = 10;

// States of an account against its mirror partner.
constexpr int kMiroirRepris = 0;    // a mirror that took over its partner in the red
constexpr int kMiroirOrdinaire = 3;

constexpr int kMiroirPartenaireRouge = 2;

Montant DerniereColonne(const Compte& a, int column)
{
    return column == 2 ? a.previous[0] : column == 1 ? a.budgets[2] : a.budgets[1];
}

// The state of an account against its mirror partner. A mirror takes over its partner when the
// partner is in the red; the partner then adds nothing itself. The pairing is read from the chart, not
// from the links of the last group computation, so an account is never counted twice.
int EtatMiroir(Vizadu* core, const CBilan& bilan, Compte& copy)
{
    if (copy.IsMiroir()) return vedrin_miroir_etat(core, &copy, true);
    return bilan.IsPartenaireMiroir(copy.number) && copy.GetSolde() < 0 ? kMiroirPartenaireRouge : kMiroirOrdinaire;
}

}  // namespace

void PropageNiveauxTitres(CVedrinDoc& doc)
{
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return;
    std::vector<Compte*> run;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
        if (a->IsTitre()) {
            run.push_back(a);
            return true;
        }
        for (Compte* title : run) title->level = a->level;
        run.clear();
        return true;
    });
}

int BuildBalance(CVedrinDoc& doc)
{
    Vizadu* core = doc.GetVizadu();
    doc.FreeComptesTemp();
    doc.PresentationEtat().totauxBalance = {};
    doc.Etat().lignes = 1;
    if (core == nullptr) return 0;
    const auto& o = doc.Params().balance.o;
    PropageNiveauxTitres(doc);

    // The hidden state of titles follows the totals held when the build starts.
    CBilan bilan(doc, nullptr);
    OptionsBilan options;
    options.comparePrecedent = o.m_nDerniereColonne == 2;
    options.compareBudget = o.m_nDerniereColonne == 0;
    options.compareBudget1 = o.m_nDerniereColonne == 1;
    options.comptesNuls = (o.m_nFlags & kZeros) != 0;
    options.colonneComparaison = (o.m_nFlags & kDerniereColonne) != 0;
    options.niveauMax = o.m_nProfondeurA;
    options.niveauMin = o.m_nProfondeurDe;
    bilan.SetOptions(options);
    const int column = o.m_nDerniereColonne;
    bilan.CalculeComparaisons([column](const Compte& a) { return a.IsTitre() ? 0 : DerniereColonne(a, column); });
    bilan.MarqueTitresVides();

    const CFiltreEcritures& filtre = doc.GetFiltreBalance();
    FreeEcritureList(&doc.Selection());
    const int result = CalculeSoldesFiltre(doc, filtre, o.m_bAvantBouclement != 0, nullptr, &doc.Selection());

    Compte selection;
    selection.Clear();
    selection.category = filtre.m_nCategories == CFiltreEcritures::kToutesCategories ? 0 : filtre.m_nCategories;
    std::vector<Compte*> accounts;
    vedrin_comptes_vecteur(&accounts, core, &selection, (o.m_nFlags & kGroupes) != 0, true, false, false,
                           filtre.m_bComptesCaches == 0);

    auto& totals = doc.PresentationEtat().totauxBalance;
    const bool miroirs = o.m_bMiroirs != 0;
    const int limite = (o.m_nFlags & kGroupes) != 0 ? o.m_nProfondeurA : kNiveauSansGroupes;
    bool previousTitle = false;
    for (Compte* account : accounts) {
        if (bilan.IsCache(account->number) || (account->flags & kCompteResultatInter) != 0) continue;
        auto copy = std::make_unique<Compte>();
        copy->Assign(*account);
        bool shown = false;
        bool counted = true;
        if (!copy->IsGroupe()) {
            // Without the mirror option every account stands for itself: an account in the red is
            // counted where it is, so that the totals keep every entry.
            const int state = miroirs ? EtatMiroir(core, bilan, *copy) : kMiroirOrdinaire;
            counted = state == kMiroirRepris || state == kMiroirOrdinaire;
            if (counted) {
                totals[0] += copy->debit;
                totals[1] += copy->credit;
                const Montant solde = copy->debit - copy->credit;
                if (solde >= 0)
                    totals[2] += solde;
                else
                    totals[3] -= solde;
            }
        }
        const int level = copy->level;
        if (counted && level <= limite && level >= o.m_nProfondeurDe) {
            const bool passes = copy->debit != 0 || copy->credit != 0 || (o.m_nFlags & kZeros) != 0 ||
                                ((o.m_nFlags & kDerniereColonne) != 0 && DerniereColonne(*copy, column) != 0);
            shown = passes && !copy->IsMiroir();
        }
        if (!shown && !copy->IsTitre()) continue;
        if (copy->IsTitre() && copy->IsTitreVide(core) && (previousTitle || (o.m_nFlags & kSansVides) != 0)) continue;
        previousTitle = copy->IsTitre();
        doc.ComptesTemp().push_back(copy.release());
        ++doc.Etat().lignes;
    }
    return result;
}

}  // namespace pres
