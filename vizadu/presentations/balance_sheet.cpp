#include "vizadu/presentations/balance_sheet.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/presentations/currency_conversions.h"
#include "vizadu/presentations/hierarchy_totals.h"
#include "vizadu/presentations/statement_services.h"
#include "vizadu/presentations/trial_balance.h"
#include "vizadu/res/resource.h"

namespace pres {
namespace {

// The first four constants are bits of the statement's flags word, kCompteGras is an account flag
// bit, and the last three are account category bits.
constexpr std::uint32_t kBilanTousSoldes = 0x100;
constexpr std::uint32_t kMonnaieEtrangere = 0x40;
constexpr std::uint32_t kModeDifference = 0x800;
constexpr std::uint32_t kModePourcent = 0x1000;
constexpr std::uint32_t kCompteGras = 0x100;        // the "(B)" marker of the account's type
constexpr std::uint16_t kChangeCote = 0x100;        // the account changes side with its balance
constexpr std::uint16_t kExploitation = 0x20;
constexpr std::uint16_t kExploitationPP = 0x800;

// Special accounts of the file: the year's profit and loss, the result of the profit and loss.
constexpr std::size_t kBeneficeExercice = 2, kPerteExercice = 3, kResultatPP = 4;

// Any category other than the three named, including the operating section's, gets the assets
// heading.
int IdsEntete(std::uint16_t category)
{
    switch (category) {
    case kCatProduit: return IDS_HEADING_REVENUE;
    case kCatCharge: return IDS_HEADING_EXPENSES;
    case kCatPassif: return IDS_HEADING_LIABILITIES;
    default: return IDS_HEADING_ASSETS;
    }
}

// A half counts as used when it has a number, a title or a heading border; an amount alone does
// not.
bool HalfUsed(const LigneEtat& line, int h)
{
    const auto i = static_cast<std::size_t>(h);
    return !line.numero[i].empty() || !line.titre[i].empty() || line.bordureEntete[i] != 0;
}

// Moves half `from` of a line into half `to` of another (the one-column layout).
void CopyHalf(const LigneEtat& src, int from, LigneEtat& dst, int to)
{
    // The heading border, precedent and finMarque are not copied; callers set the border
    // themselves.
    const auto f = static_cast<std::size_t>(from);
    const auto t = static_cast<std::size_t>(to);
    dst.numero[t] = src.numero[f];
    dst.titre[t] = src.titre[f];
    dst.montant[t] = src.montant[f];
    dst.comparaison[t] = src.comparaison[f];
    dst.montantMonnaie[t] = src.montantMonnaie[f];
    dst.monnaie[t] = src.monnaie[f];
    dst.gras[t] = src.gras[f];
    dst.retrait[t] = src.retrait[f];
    dst.differenceComparaison[t] = src.differenceComparaison[f];
    dst.premiereDroite[t] = src.premiereDroite[f];
    dst.difference[t] = src.difference[f];
}

// Lives for one build. Build sets the options, then drives Section, AddDifferences and the column
// layout over m_lignes, whose slots are created on demand and left null for blank lines.
class ConstructeurEtat {
public:
    ConstructeurEtat(CVedrinDoc& doc, const ParametresEtat& p) : m_doc(doc), m_p(p), m_core(doc.GetVizadu()) {}

    void Build();

private:
    bool IsPP() const { return m_p.kind == kind::kPP; }
    LigneEtat& Line(int i);
    int Section(int start, int half, std::uint16_t category, Montant& total, Montant& totalComparaison);
    void AddDifferences(int left, int right);
    void DeuxColonnes();
    void UneColonne(Montant total, Montant totalComparaison);
    void LignesVidesAvantDifferences(int half);
    std::string Texte(int id) const { return LoadStringLangue(m_doc, m_doc.TextesCourants(), id); }
    Montant Affichage(Montant amount, Montant currencyAmount, std::uint16_t currency) const;

    CVedrinDoc& m_doc;
    const ParametresEtat& m_p;
    Vizadu* m_core;
    std::unique_ptr<CBilan> m_bilan;
    std::vector<Compte*> m_comptes;
    std::set<std::string> m_groupesNonNuls;
    std::set<std::string> m_dansFiltre;     // accounts under the closing-account list, groups above them
    std::vector<std::unique_ptr<LigneEtat>> m_lignes;
    // Index of the lowest line reached so far; the totals or result line goes there, and the
    // document's line count comes from it.
    int m_derniere = 0;
    // Options of the build.
    bool m_uneColonne = false, m_sansVides = false, m_entetes = false, m_totaux = false;
    bool m_produitsAvant = false, m_exploitation = false, m_miroirs = false;
    bool m_resultatsAuto = false, m_lignesComparaison = false, m_forceComparaison = false;
    bool m_colonneComparaison = false;
    int m_gras = 0;
    std::uint16_t m_monnaie = 0;            // display currency, 0 for the base currency
    std::string m_boucle;
    Montant m_resultat = 0;                 // the year's result (assets minus liabilities)
    std::array<Montant, 2> m_total{}, m_totalComparaison{};
    // How many difference lines AddDifferences put in each half.
    int m_ajoutGauche = 0, m_ajoutDroite = 0;
};

LigneEtat& ConstructeurEtat::Line(int i)
{
    // Grows the vector on demand; skipped slots stay null and show as blank lines. Lines live on
    // the heap, so a reference taken earlier stays valid when the vector grows later, which
    // AddDifferences relies on.
    if (static_cast<int>(m_lignes.size()) <= i) m_lignes.resize(static_cast<std::size_t>(i) + 1);
    auto& slot = m_lignes[static_cast<std::size_t>(i)];
    if (!slot) slot = std::make_unique<LigneEtat>();
    return *slot;
}

Montant ConstructeurEtat::Affichage(Montant amount, Montant currencyAmount, std::uint16_t currency) const
{
    // With no display currency or an empty amount, the amount passes unchanged. An account kept in
    // the display currency shows its own currency amount when that differs from the base amount;
    // other amounts are converted from the base currency.
    if (m_monnaie == 0 || amount == kMontantVide) return amount;
    if (currency == m_monnaie && amount != currencyAmount) return currencyAmount;
    return ConvertFromBaseMonnaie(m_doc, amount, m_monnaie);
}

void ConstructeurEtat::Build()
{
    const auto& bilan = m_doc.Params().bilan.o;
    const auto& pp = m_doc.Params().pp.o;
    m_uneColonne = IsPP() ? pp.m_bUneColonne != 0 : bilan.m_bUneColonne != 0;
    m_sansVides = IsPP() ? pp.m_bSansLignesVides != 0 : bilan.m_bSansLignesVides != 0;
    m_entetes = IsPP() ? pp.m_bEntetes != 0 : bilan.m_bEntetes != 0;
    m_totaux = !IsPP() && bilan.m_bTotaux != 0;
    m_produitsAvant = IsPP() && pp.m_bProduitsAvant != 0;
    m_exploitation = pp.m_bExploitation != 0;
    m_miroirs = IsPP() ? pp.m_bMiroirs != 0 : bilan.m_bMiroirs != 0;
    m_gras = IsPP() ? pp.m_nGras : bilan.m_nGras;
    const std::uint16_t monnaie = IsPP() ? pp.m_nMonnaie : bilan.m_nMonnaie;
    // A display currency missing from the currency list falls back to the base currency (0).
    m_monnaie = monnaie != 0 && m_doc.Listes().monnaies.GetById(monnaie) != nullptr ? monnaie : 0;
    m_resultatsAuto = m_doc.ComptesSpeciauxActifs() != 0;
    // The presentation kind is switched only around GetFiltreBoucle, so it reads the closing
    // filter of the statement being built; the previous kind is then restored.
    const int previousKind = m_doc.GetPresentationKind();
    m_doc.SetPresentationKind(m_p.kind);
    m_boucle = GetFiltreBoucle(m_doc);
    m_doc.SetPresentationKind(previousKind);

    // Group totals are recalculated under the closing filter (null when there is none) before
    // CBilan reads the balances.
    vedrin_groupes_calcule(m_core, m_boucle.empty() ? nullptr : m_boucle.c_str(), nullptr);
    PropageNiveauxTitres(m_doc);
    m_colonneComparaison = m_p.precedent || m_p.prorata || m_p.budget1 || m_p.budget;

    m_bilan = std::make_unique<CBilan>(m_doc, &m_boucle);
    OptionsBilan options;
    options.comparePrecedent = m_p.precedent;
    options.compareBudget = m_p.budget;
    options.prorata = m_p.prorata;
    options.compareBudget1 = m_p.budget1;
    options.comptesNuls = m_p.comptesNuls;
    options.colonneComparaison = m_colonneComparaison;
    options.seulementNonNuls = m_p.seulNonNuls;
    options.niveauMax = m_p.niveauMax;
    options.niveauMin = m_p.niveauMin;
    m_bilan->SetOptions(options);
    if (m_miroirs) m_bilan->AppliqueMiroirs();
    // Assets minus liabilities. With automatic results the amount goes to the loss account when
    // negative and to the profit account otherwise, and only if that account exists.
    m_resultat = m_bilan->GetResultat(kCatActif, kCatPassif);
    if (m_resultatsAuto) {
        const Montant previous = m_bilan->GetResultatPrecedent(kCatActif, kCatPassif);
        const std::string& number = m_doc.ComptesSpeciaux()[m_resultat < 0 ? kPerteExercice : kBeneficeExercice];
        if (!number.empty() && CompteMapGet(m_core, number.c_str()) != nullptr)
            m_bilan->SetResultat(number, m_resultat, previous);
    }
    const CBilan* totals = m_bilan.get();
    m_bilan->CalculeComparaisons([&](const Compte& a) {
        return GetMontantComparaison(m_doc, a, m_p.budget, m_p.budget1, m_p.prorata, totals);
    });
    m_bilan->MarqueTitresVides();

    vedrin_comptes_vecteur(&m_comptes, m_core, nullptr, true, true, false, false, false);
    // Comparison lines are added only when comparing with a budget or the previous year outside
    // the difference and percent modes. Each takes a second row under its difference line, hence
    // the gap of 2.
    m_lignesComparaison = (m_p.budget || m_p.budget1 || m_p.precedent) && (m_p.flags & (kModeDifference | kModePourcent)) == 0;
    const int gap = m_lignesComparaison ? 2 : 1;
    std::array<std::uint16_t, 2> categories{m_p.categorie1, m_p.categorie2};
    // Revenue comes first only in a one-column profit and loss with the option; the member is
    // overwritten so later code sees false in all other cases.
    const bool revenuAvant = IsPP() && m_uneColonne && m_produitsAvant;
    if (revenuAvant) categories = {kCatProduit, kCatCharge};
    m_produitsAvant = revenuAvant;
    m_forceComparaison = m_p.comptesNuls || m_colonneComparaison;
    bool seulPremiere = m_p.seulPremiere;
    bool seulSeconde = m_p.seulSeconde;
    // With neither limit set, both halves count toward the last line.
    if (!seulPremiere && !seulSeconde) seulPremiere = seulSeconde = true;
    m_groupesNonNuls = MarqueGroupesNonNuls(m_doc, m_comptes);
    // Marks each non-group account for which the closing-list search returns 0, and then climbs
    // its group chain. insert returns false for a number already marked, which ends the climb and
    // also stops a chain that loops back on itself. Section keeps only marked numbers when a
    // closing filter is set.
    if (!m_boucle.empty()) {
        for (const CSoldeBilan* record : m_bilan->Ordre()) {
            if (record->compte->IsGroupe() || vedrin_liste_tab_cherche(m_boucle.c_str(), record->compte->closing) != 0)
                continue;
            // The account and every group above it (a looping chain stops once it comes round).
            for (const Compte* a = record->compte; a != nullptr && m_dansFiltre.insert(a->number).second;)
                a = a->group[0] != 0 ? CompteMapGet(m_core, a->group) : nullptr;
        }
    }

    m_lignes.clear();
    m_lignes.reserve(m_comptes.size() * 2 + 100);
    m_derniere = 0;
    std::array<int, 2> count{};
    count[0] = Section(0, 0, categories[0], m_total[0], m_totalComparaison[0]);
    if (seulPremiere && count[0] > m_derniere) m_derniere = count[0];
    count[1] = Section(0, 1, categories[1], m_total[1], m_totalComparaison[1]);
    if (seulSeconde && count[1] > m_derniere) m_derniere = count[1];

    if (m_exploitation) {
        // Debit minus credit of the accounts carrying both operating bits. A negative sum goes in
        // the left half and a positive one in the right, appended below the current last line.
        // Example: -300 gives half 0, with the section starting at m_derniere.
        Montant operating = 0;
        for (const Compte* a : m_comptes)
            if ((a->category & (kExploitation | kExploitationPP)) == (kExploitation | kExploitationPP))
                operating += a->debit - a->credit;
        if (operating != 0) {
            const int half = operating < 0 ? 0 : 1;
            const auto h = static_cast<std::size_t>(half);
            const int written = Section(m_derniere, half, kExploitation, m_total[h], m_totalComparaison[h]);
            m_derniere += written;
            // In one column the half's own end moves down to include the operating lines.
            if (m_uneColonne) count[h] = m_derniere;
        }
    }

    // In two columns both difference lines sit on the common last row; in one column each goes
    // right after its own half's lines.
    int left = m_derniere;
    int right = m_derniere;
    if (m_uneColonne) {
        left = count[0];
        right = count[1];
    }
    m_derniere += gap;

    // The closing result line of the one-column profit and loss carries the year's result, shown from
    // the expense side unless revenue comes first; it balances the two halves like any other line.
    const Montant closing = m_produitsAvant ? m_resultat : -m_resultat;
    if (IsPP() && m_uneColonne && m_resultatsAuto) {
        if (closing < 0)
            m_total[0] -= closing;
        else
            m_total[1] += closing;
    }
    // Runs before the totals: the difference line brings the smaller half up to the larger, so the
    // larger half total is the statement's total.
    AddDifferences(left, right);
    const Montant total = std::max(m_total[0], m_total[1]);
    const Montant totalComparaison = std::max(m_totalComparaison[0], m_totalComparaison[1]);

    if (m_uneColonne) {
        UneColonne(total, totalComparaison);
        if (IsPP() && m_resultatsAuto) {
            // Line creates the result at size + 2, leaving two blank rows between the folded lines
            // and the result.
            m_derniere = static_cast<int>(m_lignes.size()) + 2;
            LigneEtat& result = Line(m_derniere);
            result.gras[0] = 1;
            result.montant[0] = closing;
            const std::string& number = m_doc.ComptesSpeciaux()[kResultatPP];
            if (Compte* account = number.empty() ? nullptr : CompteMapGet(m_core, number.c_str())) {
                result.numero[0] = account->number;
                result.titre[0] = m_doc.GetCompteTitre(*account);
                if ((m_p.flags & kMonnaieEtrangere) != 0 && account->currency != 0 && account->currency != m_monnaie)
                    AppendMontantMonnaie(m_doc, *account, result.titre[0], m_bilan->GetSoldeMonnaie(account->number));
            }
        }
        LignesVidesAvantDifferences(0);
    } else {
        // The totals line shows the same total in both halves; comparison totals appear only when
        // comparison lines are on.
        LigneEtat& totals = Line(m_derniere);
        totals.montant = {total, total};
        totals.comparaison = m_lignesComparaison ? std::array<Montant, 2>{totalComparaison, totalComparaison}
                                                 : std::array<Montant, 2>{kMontantVide, kMontantVide};
        LignesVidesAvantDifferences(0);
        LignesVidesAvantDifferences(1);
    }
    auto& state = m_doc.PresentationEtat();
    // Ownership of the lines moves to the document state, leaving the builder's vector empty.
    state.lignesEtat = std::move(m_lignes);
    state.derniereLigneEtat = m_derniere;
}

// Writes the accounts of one category into one half from line start and returns the number of
// lines used, heading lines included. Each account is copied first, so side changes and category
// edits never reach the chart. An account must pass the skip rules, the category test, the closing
// filter and the level range. Its line then gets the indented title, the number, the shown amount
// and the comparison, and the half's totals are added to.
int ConstructeurEtat::Section(int start, int half, std::uint16_t category, Montant& total, Montant& totalComparaison)
{
    const auto h = static_cast<std::size_t>(half);
    int j = start;
    bool premiere = true;
    // A one-column heading takes three lines: a border, the bold title and another border. The
    // first account line after it is then not marked as the first of the half.
    if (m_uneColonne && m_entetes) {
        Line(j).bordureEntete[h] = 1;
        LigneEtat& heading = Line(j + 1);
        heading.titre[h] = Texte(IdsEntete(category));
        heading.gras[h] = 1;
        Line(j + 2).bordureEntete[h] = 1;
        j += 3;
        premiere = false;
    }
    const bool operating = category == kExploitation;
    // The credit half is the right one, or the left one when revenue comes first; its balances are
    // negated so credit balances show positive.
    const bool creditHalf = (half == 1) != m_produitsAvant;
    bool previousEmptyTitle = false;
    for (const Compte* live : m_comptes) {
        Compte a;
        a.Assign(*live);
        if ((a.flags & kCompteResultatInter) != 0) continue;
        if (!m_miroirs && a.IsMiroir() && a.category == category) continue;
        if (m_miroirs && m_bilan->IsMiroirVide(a.number)) continue;
        if (a.IsTitre() && m_bilan->IsCache(a.number)) continue;
        Montant balance = m_bilan->GetSoldeDebit(a.number);
        Montant currencyBalance = m_bilan->GetSoldeMonnaie(a.number);
        Montant comparison = m_bilan->GetComparaison(a.number);
        Montant converted = Affichage(comparison, comparison, a.currency);
        // Titles carry no amount; in the operating section the balances are negated before any
        // side change.
        if (a.IsTitre()) {
            balance = currencyBalance = kMontantVide;
        } else if (operating) {
            balance = -balance;
            currencyBalance = -currencyBalance;
        }
        // An account allowed to change side moves to the opposite category when its balance has
        // the other sign; for example, an asset with balance -50 becomes a liability. Its
        // previous-year amount is negated with it. The category test below then uses the new
        // category, so the account appears in the other half.
        if ((a.category & kChangeCote) != 0 && balance != kMontantVide) {
            const std::uint16_t c = a.category;
            std::uint16_t to = 0;
            if (balance < 0 && (c & kCatActif)) to = kCatPassif;
            else if (balance > 0 && (c & kCatPassif)) to = kCatActif;
            else if (balance < 0 && (c & kCatCharge)) to = kCatProduit;
            else if (balance > 0 && (c & kCatProduit)) to = kCatCharge;
            if (to != 0) {
                const std::uint16_t from = (to == kCatPassif) ? kCatActif : (to == kCatActif) ? kCatPassif
                                         : (to == kCatProduit) ? kCatCharge : kCatProduit;
                a.category = static_cast<std::uint16_t>((c & ~from) | to);
                a.previous[0] = -a.previous[0];
            }
        }
        if (creditHalf && !a.IsTitre()) {
            balance = -balance;
            currencyBalance = -currencyBalance;
        }
        const std::string number = a.number;
        // With automatic results the profit and loss accounts always show, as do accounts with a
        // non-zero comparison when comparisons are forced.
        const bool special = m_resultatsAuto && (number == m_doc.ComptesSpeciaux()[kBeneficeExercice] ||
                                                 number == m_doc.ComptesSpeciaux()[kPerteExercice]);
        const bool forced = (m_forceComparaison && comparison != 0) || (special && !number.empty());
        const bool movements = m_bilan->GetDebit(number) != 0 || m_bilan->GetCredit(number) != 0;
        // Without forcing, an account with no movements is skipped. With seulNonNuls a zero
        // balance is skipped too, except for a group above the deepest level that
        // MarqueGroupesNonNuls found non-zero.
        if (!forced && !m_p.comptesNuls && !a.IsTitre()) {
            if (!movements) continue;
            if (m_p.seulNonNuls && balance == 0 &&
                !(a.IsGroupe() && a.level < m_p.niveauMax && m_groupesNonNuls.count(number) != 0))
                continue;
        }
        if ((a.category & category) == 0) continue;
        // The operating section only admits categories carrying the admission bit.
        if (operating && (a.category & m_p.admission) == 0) continue;
        if (!m_boucle.empty() && !a.IsTitre() && m_dansFiltre.count(number) == 0) continue;
        if (a.level > m_p.niveauMax) continue;
        if (a.level < m_p.niveauMin && !a.IsTitre()) continue;
        if (a.IsCache() && !movements && comparison == 0 && !a.IsTitre()) continue;
        const bool emptyTitle = a.IsTitre() && a.IsTitreVide(m_core);
        // Empty titles are dropped when empty lines are off, and an empty title that follows
        // another is dropped, so a run of them shows once.
        if (emptyTitle && (m_sansVides || previousEmptyTitle)) continue;

        // The shown account: a mirror account shows its partner.
        const Compte* shown = &a;
        // A mirror account shows its partner's number and title; when both are empty the line is
        // skipped.
        if (m_miroirs && a.IsMiroir()) {
            int bothEmpty = 0;
            if (const Compte* partner = m_bilan->GetPartenaireMiroir(number, bothEmpty)) {
                if (bothEmpty) continue;
                shown = partner;
            }
        }
        LigneEtat& line = Line(j);
        std::string title;
        // The indent counts levels below the minimum level.
        const int indent = a.level - m_p.niveauMin;
        if (a.level != 0 && indent > 0) AppendIndent(m_doc, m_doc.TextesCourants(), title, indent);
        Compte shownCopy;
        shownCopy.Assign(*shown);
        title += m_doc.GetCompteTitre(shownCopy);
        if (!a.IsTitre()) line.numero[h] = shown->number;
        if ((m_p.flags & kMonnaieEtrangere) != 0 && shown->currency != 0 && shown->currency != m_monnaie &&
            (!a.IsGroupe() || m_p.tousSoldes))
            AppendMontantMonnaie(m_doc, *shown, title, currencyBalance);
        line.titre[h] = title;
        const bool groupAbove = a.IsGroupe() && a.level < m_p.niveauMax;
        const Montant amount = Affichage(balance, currencyBalance, a.currency);
        // Only leaf lines add to the half's total: titles, groups above the deepest level and
        // operating-category accounts are left out.
        if (!a.IsTitre() && !groupAbove && (a.category & kExploitation) == 0) total += amount;
        line.gras[h] = a.IsTitre() || (a.flags & kCompteGras) != 0 || (a.IsGroupe() && a.level < m_gras) ? 1 : 0;
        Montant shownAmount = amount;
        Montant shownCurrency = currencyBalance;
        // A group not at the deepest level shows no amount unless every balance is asked for.
        if (a.IsGroupe() && a.level != m_p.niveauMax && !m_p.tousSoldes) shownAmount = kMontantVide;
        // The sign change affects the shown amounts and the comparison total; the half's total
        // above already took the unflipped amount.
        if (a.changeSign != 0) {
            comparison = -comparison;
            converted = -converted;
            if (shownAmount != kMontantVide) shownAmount = -shownAmount;
            if (shownCurrency != kMontantVide) shownCurrency = -shownCurrency;
        }
        if (comparison != kMontantVide && !groupAbove) totalComparaison += converted;
        line.montant[h] = shownAmount;
        line.montantMonnaie[h] = shownCurrency;
        line.retrait[h] = indent;
        line.monnaie[h] = a.currency;
        line.comparaison[h] = converted;
        line.precedent[h] = a.previous[0];
        // Marks the first line of the right half; the one-column fold puts two blank lines before
        // it.
        if (half == 1 && premiere) line.premiereDroite[h] = 1;
        premiere = false;
        previousEmptyTitle = emptyTitle;
        ++j;
    }
    return j - start;
}

// Puts the balancing difference on the smaller half's row. With comparison lines, it also puts the
// comparison difference one row below, on the half whose comparison total is smaller. Example:
// totals of 800 and 1000 put 200 in the left half of row left. The titles depend on the statement
// and on whether revenue comes first.
void ConstructeurEtat::AddDifferences(int left, int right)
{
    const bool rev = m_produitsAvant;
    LigneEtat& l = Line(left);
    LigneEtat& r = Line(right);
    m_ajoutGauche = m_ajoutDroite = 0;
    if (m_total[0] < m_total[1]) {
        l.titre[0] = Texte(IsPP() ? (rev ? IDS_DIFFERENCE_LOSS : IDS_DIFFERENCE_PROFIT) : (rev ? IDS_DIFFERENCE_CAPITAL : IDS_DIFFERENCE_OVERDRAWN));
        l.montant[0] = m_total[1] - m_total[0];
        m_ajoutGauche = 1;
    } else if (m_total[0] > m_total[1]) {
        r.titre[1] = Texte(IsPP() ? (rev ? IDS_DIFFERENCE_PROFIT : IDS_DIFFERENCE_LOSS) : (rev ? IDS_DIFFERENCE_OVERDRAWN : IDS_DIFFERENCE_CAPITAL));
        r.montant[1] = m_total[0] - m_total[1];
        m_ajoutDroite = 1;
    }
    // Right first, then left; in two columns both references can be the same line, each handling
    // its own half. A half with a non-zero amount is marked as a difference; otherwise its amount
    // is emptied, so a zero or untouched slot shows blank.
    for (auto [line, half] : {std::pair<LigneEtat*, std::size_t>{&r, 1}, {&l, 0}}) {
        if (line->montant[half] != 0 && line->montant[half] != kMontantVide)
            line->difference[half] = 1;
        else
            line->montant[half] = kMontantVide;
    }
    if (!m_lignesComparaison) return;
    const bool budgets = m_p.budget || m_p.budget1;
    const Montant cl = m_totalComparaison[0];
    const Montant cr = m_totalComparaison[1];
    // Equal comparison totals need no comparison line.
    if (cl == cr) return;
    const int id = !IsPP() ? (cl < cr ? IDS_DIFFERENCE_PREVIOUS_OVERDRAWN : IDS_DIFFERENCE_PREVIOUS_CAPITAL)
                 : budgets ? ((cl < cr) != rev ? IDS_DIFFERENCE_BUDGET_PROFIT : IDS_DIFFERENCE_BUDGET_LOSS)
                           : ((cl < cr) != rev ? IDS_DIFFERENCE_PREVIOUS_PROFIT : IDS_DIFFERENCE_PREVIOUS_LOSS);
    const std::size_t half = cl < cr ? 0 : 1;
    LigneEtat& line = Line((half == 0 ? left : right) + 1);
    line.titre[half] = Texte(id);
    const Montant value = cl < cr ? cr - cl : cl - cr;
    line.comparaison[half] = value != 0 ? value : kMontantVide;
    line.differenceComparaison[half] = 1;
    line.difference[half] = 1;
    // The half receiving the comparison line also takes on the other half's count.
    if (half == 0)
        m_ajoutGauche += m_ajoutDroite + 1;
    else
        m_ajoutDroite += m_ajoutGauche + 1;
}

// Folds the two halves into one column. The left halves come first, up to the last row that uses
// them, followed by an optional assets total. The right halves follow, with two blank lines before
// the first one, and then an optional liabilities total.
void ConstructeurEtat::UneColonne(Montant total, Montant totalComparaison)
{
    int last = static_cast<int>(m_lignes.size()) - 1;
    while (last >= 0 && !m_lignes[static_cast<std::size_t>(last)]) --last;
    if (last < 0) return;
    m_lignes[static_cast<std::size_t>(last)]->finMarque = {1, 1};

    std::vector<std::unique_ptr<LigneEtat>> moved;
    for (int i = 0; i <= last; ++i) {
        const LigneEtat* line = m_lignes[static_cast<std::size_t>(i)].get();
        if (line == nullptr || !HalfUsed(*line, 1)) continue;
        auto copy = std::make_unique<LigneEtat>();
        CopyHalf(*line, 1, *copy, 0);
        copy->bordureEntete[0] = line->bordureEntete[1];
        moved.push_back(std::move(copy));
    }
    // The left half's lines, then the right half's below them.
    std::vector<std::unique_ptr<LigneEtat>> result;
    int leftEnd = 0;
    for (int i = 0; i <= last; ++i) {
        const LigneEtat* line = m_lignes[static_cast<std::size_t>(i)].get();
        // A left half counts when it is used or holds an amount.
        if (line != nullptr && (HalfUsed(*line, 0) || line->montant[0] != kMontantVide)) leftEnd = i + 1;
    }
    for (int i = 0; i < leftEnd; ++i) {
        auto& slot = m_lignes[static_cast<std::size_t>(i)];
        if (slot) {
            auto left = std::make_unique<LigneEtat>();
            CopyHalf(*slot, 0, *left, 0);
            left->bordureEntete[0] = slot->bordureEntete[0];
            result.push_back(std::move(left));
        } else {
            // Null rows inside the left part stay as blank lines.
            result.push_back(nullptr);
        }
    }
    auto totalLine = [&](int id) {
        auto line = std::make_unique<LigneEtat>();
        line->titre[0] = Texte(id);
        line->montant[0] = total;
        line->comparaison[0] = totalComparaison;
        return line;
    };
    if (m_totaux) {
        result.push_back(nullptr);
        result.push_back(totalLine(IDS_TOTAL_ASSETS));
        result.push_back(nullptr);
    }
    for (auto& line : moved) {
        if (line->premiereDroite[0] != 0) {
            result.push_back(nullptr);
            result.push_back(nullptr);
        }
        result.push_back(std::move(line));
    }
    if (m_totaux) {
        result.push_back(nullptr);
        result.push_back(totalLine(IDS_TOTAL_LIABILITIES));
    }
    m_lignes = std::move(result);
    // m_derniere points just past the last folded line.
    m_derniere = static_cast<int>(m_lignes.size());
}

// Inserts a blank line before each difference line of the half whose previous line has a number or
// title in that half. i then skips the shifted line, and m_derniere moves down with the rows.
void ConstructeurEtat::LignesVidesAvantDifferences(int half)
{
    const auto h = static_cast<std::size_t>(half);
    for (std::size_t i = 1; i < m_lignes.size(); ++i) {
        const LigneEtat* line = m_lignes[i].get();
        const LigneEtat* before = m_lignes[i - 1].get();
        if (line == nullptr || line->difference[h] == 0 || before == nullptr) continue;
        if (before->numero[h].empty() && before->titre[h].empty()) continue;
        m_lignes.insert(m_lignes.begin() + static_cast<std::ptrdiff_t>(i), nullptr);
        ++m_derniere;
        ++i;
    }
}

}  // namespace

// Decodes the statement's flags word. The category pair is expenses and revenue for the profit and
// loss, and assets and liabilities otherwise.
ParametresEtat GetParametresEtat(const CVedrinDoc& doc, int kind)
{
    auto& params = const_cast<CVedrinDoc&>(doc).Params();
    ParametresEtat p;
    p.kind = kind;
    const bool pp = kind == kind::kPP;
    const std::uint32_t flags = static_cast<std::uint32_t>(pp ? params.pp.o.m_nFlags : params.bilan.o.m_nFlags);
    p.flags = flags;
    p.categorie1 = pp ? kCatCharge : kCatActif;
    p.categorie2 = pp ? kCatProduit : kCatPassif;
    p.admission = pp ? 0x800 : 0x400;
    // The low six bits give the deepest level, 0 to 63.
    p.niveauMax = static_cast<int>(flags & 0x3F);
    p.niveauMin = pp ? params.pp.o.m_nProfondeurDe : params.bilan.o.m_nProfondeurDe;
    p.tousSoldes = (flags & kBilanTousSoldes) != 0;
    p.seulPremiere = (flags & 0x2000) != 0;
    p.seulSeconde = (flags & 0x4000) != 0;
    // The profit and loss also compares with a budget when its periodic or centred budgets are on.
    p.budget = (flags & 0x200) != 0 ||
               (pp && (params.pp.o.m_bBudgetPeriodique != 0 || params.pp.o.m_bBudgetPeriodique1 != 0 ||
                       params.pp.o.m_bBudgetsCentres != 0));
    p.comptesNuls = (flags & 0x8000) != 0;
    p.precedent = (flags & 0x400) != 0;
    // Pro rata and the second budget apply only to the profit and loss.
    p.prorata = pp && (flags & 0x40000000) != 0;
    p.budget1 = pp && (flags & 0x80000000u) != 0;
    p.seulNonNuls = (flags & 0x40000) != 0;
    return p;
}

// Frees the previous lines first; without a core the statement stays at one empty line. The line
// count is the last line's index plus one.
int BuildBilanPP(CVedrinDoc& doc, const ParametresEtat& parametres)
{
    FreeLignesEtat(doc);
    doc.Etat().lignes = 1;
    if (doc.GetVizadu() == nullptr) return 0;
    ConstructeurEtat builder(doc, parametres);
    builder.Build();
    doc.Etat().lignes = doc.PresentationEtat().derniereLigneEtat + 1;
    return 0;
}

}  // namespace pres
