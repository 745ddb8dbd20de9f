#include "vizadu/document/chart/new_year.h"

#include <vector>

#include "vizadu/document/chart/opening_balances.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/document/services/opening.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/engine/records/periode.h"
#include "vizadu/text/date_text.h"

namespace {

constexpr int kLivresProteges = 41201;
constexpr std::uint16_t kNatureCrediteur = kCatPassif | kCatProduit;

// The balance an account ends the year with, debit minus credit, in hundredths of the base and of
// its own currency.
struct SoldeFinal {
    Compte* compte;
    Montant solde;
    Montant soldeMonnaie;
};

// While alive, the engine takes blocked and closing accounts in generated entries.
class PostageLibre {
public:
    explicit PostageLibre(Vizadu* core) : core_(core), avant_(core->freePosting) { core_->freePosting = 1; }
    ~PostageLibre() { core_->freePosting = avant_; }
    PostageLibre(const PostageLibre&) = delete;
    PostageLibre& operator=(const PostageLibre&) = delete;

private:
    Vizadu* core_;
    std::uint32_t avant_;
};

bool EstDetailBilan(const Compte& a) { return a.IsDetail() && (a.category & kCatMaskBilan) != 0; }

const char* ContrepartieFixe(const Vizadu* core)
{
    return core->openingSwitch != 0 && core->openingAccount[0] != 0 ? core->openingAccount : nullptr;
}

// Balances of the whole year, groups included.
void CalculeSoldesAnnee(Vizadu* core)
{
    ComputeSoldesComptes(core, FiltreSoldes{});
    vedrin_groupes_calcule(core, nullptr, nullptr);
}

int CompteSansContrepartie(const Vizadu* core)
{
    if (ContrepartieFixe(core) != nullptr) return 0;
    int count = 0;
    for (int i = 0, n = vedrin_liste_nombre(&core->comptes); i < n; ++i)
        if (const Compte* a = GetCompteAtOrNull(core, i); a != nullptr && EstDetailBilan(*a) && a->closing[0] == 0)
            ++count;
    return count;
}

// Every account's balance; its previous-year amounts move one year back, last year's taking the
// balance in the account's natural sense.
std::vector<SoldeFinal> ReporteSoldes(Vizadu* core)
{
    std::vector<SoldeFinal> soldes;
    for (int i = 0, n = vedrin_liste_nombre(&core->comptes); i < n; ++i) {
        Compte* a = GetCompteAtOrNull(core, i);
        if (a == nullptr) continue;
        const Montant v = a->debit - a->credit;
        soldes.push_back({a, v, a->currencyDebit - a->currencyCredit});
        a->DecaleMontantsPrecedents();
        a->previous[0] = (a->category & kNatureCrediteur) != 0 ? -v : v;
    }
    return soldes;
}

std::int64_t CoursMonnaie(CVedrinDoc& doc, std::uint16_t currency)
{
    const auto* monnaie = dynamic_cast<const CMonnaie*>(doc.Listes().monnaies.GetById(currency));
    return monnaie != nullptr ? monnaie->cours : 0;
}

// The opening entry of one account's balance: a debit balance debits the account, a credit balance
// credits it, the counterpart being the fixed opening account or the account's closing account.
Ecriture EcritureOuverture(CVedrinDoc& doc, const NouvelleAnneeOuverture& o, const SoldeFinal& s)
{
    Vizadu* core = doc.GetVizadu();
    Compte& a = *s.compte;
    // An account without closing account opens against the "none" placeholder, which the engine
    // takes as the account's own opening counterpart.
    if (a.closing[0] == 0) a.SetBoucleSpecial(kCompteVide);
    const char* fixe = ContrepartieFixe(core);
    const std::string contrepartie = fixe != nullptr ? fixe : a.closing;
    Ecriture e;
    e.Clear();
    e.date = o.date;
    MakeLibelleCompte(doc, e, o.texte, a.number, o.ajouteNoms);
    Montant montant = s.solde, montantMonnaie = s.soldeMonnaie;
    if (montant > 0) {
        e.SetCompteDebit(a.number);
        e.SetCompteCredit(contrepartie.c_str());
    } else {
        montant = -montant;
        montantMonnaie = -montantMonnaie;
        e.SetCompteDebit(contrepartie.c_str());
        e.SetCompteCredit(a.number);
    }
    e.amount = montant;
    e.currency = a.currency;
    if (a.currency != 0) {
        e.currencyAmount = montantMonnaie;
        e.rate = CoursMonnaie(doc, a.currency);
    }
    e.journal = o.journal;
    e.flags = kEcrOuverture | ((doc.Options().options & CEntryRoad::kSimplesBloquees) != 0 ? kEcrBloquee : 0u);
    e.SetPiece(o.piece.c_str());
    e.quantity = kQuantiteAucune;
    return e;
}

int AjouteOuvertures(CVedrinDoc& doc, const NouvelleAnneeOuverture& o, const std::vector<SoldeFinal>& soldes,
                     Ecriture* refused)
{
    Vizadu* core = doc.GetVizadu();
    const PostageLibre libre(core);
    for (std::int16_t order = 1; order <= 9; ++order) {
        for (const SoldeFinal& s : soldes) {
            const Compte& a = *s.compte;
            if (!a.IsDetail() || s.solde == 0 || a.order != order || (a.category & kCatMaskBilan) == 0) continue;
            Ecriture e = EcritureOuverture(doc, o, s);
            int position = -1;
            if (const int error = vedrin_ecriture_ajoute(core, &core->ecritures, &position, &e); error != 0) {
                if (refused != nullptr) *refused = e;
                return error;
            }
        }
    }
    return 0;
}

// Period sets and imputation periods one year on; the date part of the entry filters back to the
// whole year.
void DecalePeriodes(CVedrinDoc& doc)
{
    doc.ResetFiltresPeriode();
    const CIDObList& sets = doc.Listes().periodes;
    for (std::size_t i = 0; i < sets.GetCount(); ++i) {
        auto* set = dynamic_cast<CPeriode*>(sets.GetAt(i));
        if (set == nullptr) continue;
        for (std::int32_t& bound : set->bounds)
            if (bound != 0) vizui::AddToDate(bound, 1, 0, 0);
    }
    for (PeriodeImputation& period : doc.PeriodesImputation())
        if (period.start != 0) vizui::AddToDate(period.start, 1, 0, 0);
}

}  // namespace

int BuildNewYearOpening(CVedrinDoc& doc, const NouvelleAnneeOuverture& ouverture, const NouvelleAnneeQuestion& question,
                        Ecriture* refused)
{
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr || core->accessMode != kAccesEcriture) return kLivresProteges;
    CalculeSoldesAnnee(core);
    if (const int count = CompteSansContrepartie(core); count != 0 && question && !question(kSansContrepartieOuverture, count))
        return kNouvelleAnneeArretee;

    const std::vector<SoldeFinal> soldes = ReporteSoldes(core);
    doc.BuildSoldesMap(doc.SoldesDates());
    doc.EntryRoad().EffaceEcritures(false);
    DecalePresaisies(doc);
    const int result = AjouteOuvertures(doc, ouverture, soldes, refused);
    DecalePeriodes(doc);
    CalculeSoldesAnnee(core);
    return result;
}

void DecaleBudgetsNouvelleAnnee(CVedrinDoc& doc, bool currentToo)
{
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return;
    CalculeSoldesAnnee(core);
    for (int i = 0, n = vedrin_liste_nombre(&core->comptes); i < n; ++i) {
        Compte* a = GetCompteAtOrNull(core, i);
        if (a == nullptr) continue;
        a->DecaleBudgets();
        if (currentToo) a->budgets[0] = 0;
    }
}
