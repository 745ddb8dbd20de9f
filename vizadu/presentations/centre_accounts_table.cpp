/*
 * Builds the analytic table of cost-centre figures by profit-and-loss account. At construction,
 * ParComptes passes each entry of the analysis to AnalytiqueComptes, which records it under each
 * analytic account side it touches and under its centre; a distribution code stays the key, and
 * each part carries its target. BuildAnalytiqueComptes then picks a layout from the entries
 * option. AvecEcritures lists each recorded item under its account. SansEcritures writes one line
 * per account, optionally followed by its centres; with distribution, the sums come from
 * CollecteComptesCentres, which counts each entry once and hands parts to the targets. Both
 * layouts write into a GrilleAnalytique and end with four totals when totals are on.
 */
#include "vizadu/presentations/centre_accounts_table.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "vizadu/document/budgets/budget_figures.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/presentations/centre_analysis.h"
#include "vizadu/presentations/centre_grid.h"
#include "vizadu/presentations/centre_presentation.h"
#include "vizadu/res/resource.h"

namespace centres {
namespace {

// Grid width shared by both layouts.
constexpr int kColonnesParComptes = 11;

// One entry as it stands under an account and a centre: the posted entry, the amount it brings (a
// part when a distribution code passed it on) and the centre it reached.
struct Imputation {
    const Ecriture* ecriture = nullptr;
    Montant montant = 0;
    std::uint16_t centre = 0;     // the entry's code, or the target a part went to
};

// The items of one account under one recorded centre, with their debit and credit sums.
struct Cumul {
    std::vector<Imputation> imputations;
    Montant debit = 0, credit = 0;
};

struct CompteAnalytique {
    Montant debit = 0, credit = 0;                      // analytic totals of the account
    std::map<const CCentreCharge*, Cumul> centres;      // by the centre recorded (a code stays a code)
};

// The entries by account and centre; a distribution code's parts are recorded under the code itself.
class AnalytiqueComptes {
public:
    explicit AnalytiqueComptes(AnalyseCentres& a) : m_a(a), m_doc(a.Doc()) {}

    // Both sides of the entry are tried, and each side whose account is an analytic
    // profit-and-loss account is recorded, so one entry can appear under two accounts. A
    // distribution code, when distribution is on, records one item per target with that target's
    // part; any other centre must pass the centre filter.
    void AjouteEcriture(const Ecriture& e)
    {
        for (const bool debit : {true, false}) {
            const char* account = debit ? e.debitAccount : e.creditAccount;
            if (!IsCompteResultatAnalytique(m_doc, account)) continue;
            const CCentreCharge* centre = m_a.GetCentreEcriture(e.costCentre);
            if (centre == nullptr) continue;
            const auto& o = m_a.Options();
            if (centre->kind == CCentreCharge::kRepartition && m_a.Repartit()) {
                // With the only-used filter and m_nCodes 1, the code's own use decides for all its
                // parts; with the filter and another m_nCodes, each target's use decides.
                const bool filtreCodes = o.m_bSeulement != 0 && o.m_nCodes == 1;
                if (filtreCodes && centre->inUse == 0) continue;
                for (std::size_t i = 0; i < centre->GetRepartitionCount(); ++i) {
                    const CentreRepartition& line = centre->GetRepartitionAt(i);
                    const CCentreCharge* target = m_a.GetCentre(line.target);
                    if (target == nullptr) continue;
                    if (o.m_bSeulement != 0 && !filtreCodes && target->inUse == 0) continue;
                    // Parts stay keyed by the code, but m_utilises collects the targets, which
                    // SansEcritures checks later.
                    Enregistre(account, *centre, {&e, m_a.Part(e.amount, *centre, line), line.target}, debit);
                    m_utilises.insert(target);
                }
            } else if (m_a.TestFiltreCentre(*centre)) {
                Enregistre(account, *centre, {&e, e.amount, e.costCentre}, debit);
                m_utilises.insert(centre);
            }
        }
    }

    std::map<std::string, CompteAnalytique>& Comptes() { return m_comptes; }
    bool Utilise(const CCentreCharge* c) const { return m_utilises.count(c) != 0; }

private:
    void Enregistre(const char* account, const CCentreCharge& centre, const Imputation& item, bool debit)
    {
        // operator[] creates the account and centre records on first use; the item's amount is
        // added to both the centre and account sums on its side.
        CompteAnalytique& compte = m_comptes[account];
        Cumul& cumul = compte.centres[&centre];
        cumul.imputations.push_back(item);
        (debit ? cumul.debit : cumul.credit) += item.montant;
        (debit ? compte.debit : compte.credit) += item.montant;
    }

    AnalyseCentres& m_a;
    CVedrinDoc& m_doc;
    std::map<std::string, CompteAnalytique> m_comptes;   // account numbers in byte order
    // Centres that received at least one item; a distribution code counts through its targets.
    std::set<const CCentreCharge*> m_utilises;
};

// The sums of the variant without entries with distribution: each entry counts once, on its first
// profit-and-loss side, and a distribution code gives its targets their parts.
struct NoeudCompte {
    // Per target centre: index 0 holds the debit and index 1 the credit.
    Montant debit = 0, credit = 0;
    std::map<const CCentreCharge*, std::array<Montant, 2>> centres;
};

class ParComptes {
public:
    explicit ParComptes(AnalyseCentres& a) : m_a(a), m_doc(a.Doc()), m_o(a.Options()), m_analytique(a)
    {
        // All entries are recorded here, once, before either layout runs.
        for (const Ecriture* e : a.Ecritures()) m_analytique.AjouteEcriture(*e);
    }

    void AvecEcritures()
    {
        // f is 1 when a title column is shown: it moves the date, piece, text and amount columns
        // right by one and moves the account title from column 5 to column 2.
        const int f = m_o.m_bColonneTitres != 0 ? 1 : 0;
        GrilleAnalytique g(m_a, kColonnesParComptes, false);
        g.Entete(0, g.Charge(IDS_CENTRE_COLUMN_ACCOUNT));
        g.Entete(1, "Code");
        if (f != 0) g.Entete(2, g.Charge(IDS_CENTRE_COLUMN_TITLE));
        g.Entete(3 + f, g.Charge(IDS_CENTRE_COLUMN_DATE));
        g.Entete(4 + f, g.Charge(IDS_CENTRE_COLUMN_PIECE));
        g.Entete(5 + f, g.Charge(IDS_CENTRE_COLUMN_TEXT));
        g.EntetesMontants(6 + f);
        g.AvertissementNonReparti(f != 0 ? 2 : 5);
        // A and B sum the chart debit and credit of the listed accounts, C and D the analytic
        // charges and products shown; the totals lines take all four.
        Montant A = 0, B = 0, C = 0, D = 0;
        for (auto& [number, compte] : m_analytique.Comptes()) {
            Compte* account = CompteMapGet(m_doc.GetVizadu(), number.c_str());
            const bool cumul = IsCompteCumul(number);
            // Accumulated-balance numbers never take figures from the chart, even when the number
            // is found.
            if (account != nullptr && !cumul) {
                A += account->debit;
                B += account->credit;
            }
            bool titre = false;
            // A bold title line is kept ahead of the items and removed again if the account ends
            // up with no items.
            if (m_o.m_bTitresCentres != 0 && account != nullptr && !cumul) {
                g.Texte(0, number, kStyleGras);
                g.Texte(f != 0 ? 2 : 5, m_doc.GetCompteTitre(*account), kStyleGras);
                g.AttacheCompte(number);
                g.Keep();
                titre = true;
            }
            Montant charges = 0, produits = 0;
            bool montre = false;
            // Centres are visited in the analysis's order, not the map's pointer order, so the
            // output follows the centre table.
            for (const CCentreCharge* recorded : m_a.Ordonnes()) {
                const auto it = compte.centres.find(recorded);
                if (it == compte.centres.end()) continue;
                for (const Imputation& item : it->second.imputations) {
                    const Ecriture& e = *item.ecriture;
                    // The side comes from whether this account is the entry's debit account: debit
                    // items fill the charge column, all others the product column.
                    const bool charge = number == e.debitAccount;
                    // Display mode 0 shows the centre an item reached (a part's target); any other
                    // mode shows the recorded centre, which may be the code itself.
                    const CCentreCharge* shown = m_o.m_nAffichage == 0 ? m_a.GetCentre(item.centre) : recorded;
                    if (!cumul) {
                        g.Texte(0, number, kStyleNormal);
                        g.AttacheEcriture(e);
                    }
                    if (shown != nullptr) {
                        g.Texte(1, shown->manuel != 0 ? g.Charge(IDS_MANUAL_SUFFIX) : shown->GetCode(), kStyleNormal);
                        if (f != 0) g.Texte(2, shown->GetLibelle(), kStyleNormal);
                    }
                    g.Texte(3 + f, m_doc.FormatDate(e.date), kStyleNormal);
                    g.Texte(4 + f, e.GetPiece(), kStyleNormal);
                    g.Texte(5 + f, g.LibelleEcriture(e), kStyleNormal);
                    g.MontantsAnalytiques(6 + f, charge ? item.montant : 0, charge ? 0 : item.montant, kStyleNormal,
                                          false, false);
                    g.Keep();
                    // The accumulated balances are in no account total of the chart.
                    if (cumul) (charge ? A : B) += item.montant;
                    (charge ? charges : produits) += item.montant;
                    montre = true;
                }
            }
            if (!montre) {
                if (titre) g.Retire();
                continue;
            }
            // The per-account total line adds to C and D only when totals are on; the empty
            // separator row follows every listed account.
            if (m_o.m_bTotaux != 0) {
                g.Vides(0, 6, kStyleSeparateur);
                g.MontantsAnalytiques(6 + f, charges, produits, kStyleSeparateur, false, false);
                g.Texte(5 + f, g.Charge(IDS_TOTAL), kStyleGrasSeparateur);
                g.Keep();
                C += charges;
                D += produits;
            }
            g.Texte(0, std::string(), kStyleSeparateur);
            g.Keep();
        }
        if (m_o.m_bTotaux != 0) g.LignesTotaux(5 + f, A, B, C, D, true, true);
    }

    void SansEcritures()
    {
        GrilleAnalytique g(m_a, kColonnesParComptes, false);
        g.Entete(0, g.Charge(IDS_CENTRE_COLUMN_ACCOUNT));
        g.Entete(1, g.Charge(IDS_CENTRE_COLUMN_TITLE));
        g.EntetesMontants(2);
        g.AvertissementNonReparti(1);
        // With composition, account lines are bold, and each is followed by its centre lines and a
        // blank line.
        const int s = m_o.m_bComposition != 0 ? kStyleGras : kStyleNormal;
        const bool repartit = m_a.Repartit();
        // With distribution, the accounts come from CollecteComptesCentres, whose sums use only
        // each entry's first analytic side; otherwise they are the recorded accounts. The std::set
        // merges the numbers and sorts them.
        if (repartit) CollecteComptesCentres();
        Montant A = 0, B = 0, C = 0, D = 0;
        std::set<std::string> numbers;
        if (repartit)
            for (const auto& [number, node] : m_noeuds) numbers.insert(number);
        else
            for (const auto& [number, compte] : m_analytique.Comptes()) numbers.insert(number);
        for (const std::string& number : numbers) {
            Compte* account = CompteMapGet(m_doc.GetVizadu(), number.c_str());
            // Numbers missing from the chart are skipped entirely and add to no total.
            if (account == nullptr) continue;
            // operator[] inserts an empty record for an account known only to the distribution
            // sums, so its analytic debit and credit read as 0.
            const CompteAnalytique& analytique = m_analytique.Comptes()[number];
            // The centres of the account with their debit and credit on it, in the table's order.
            std::vector<std::pair<const CCentreCharge*, std::array<Montant, 2>>> lignes;
            for (const CCentreCharge* c : m_a.Ordonnes()) {
                if (repartit) {
                    const auto& node = m_noeuds[number].centres;
                    const auto it = node.find(c);
                    if (it != node.end()) {
                        // With the only-used filter, a centre needs items recorded for it and its
                        // own in-use flag.
                        if (m_o.m_bSeulement != 0 && (!m_analytique.Utilise(c) || c->inUse == 0)) continue;
                        lignes.push_back({c, it->second});
                    } else if (m_o.m_bComptesInutilises != 0 && c->kind == CCentreCharge::kAnalyse) {
                        lignes.push_back({c, {0, 0}});
                    }
                } else if (const auto it = analytique.centres.find(c); it != analytique.centres.end()) {
                    lignes.push_back({c, {it->second.debit, it->second.credit}});
                }
            }
            const bool cumul = IsCompteCumul(number);
            // A and B take the chart totals, except for accumulated numbers, which take the
            // analytic totals; both are added even if the account then shows no lines.
            if (cumul) {
                A += analytique.debit;
                B += analytique.credit;
            } else {
                A += account->debit;
                B += account->credit;
            }
            if (lignes.empty()) continue;
            if (cumul) {
                g.Texte(0, std::string(), s + kStyleSeparateur);
                g.Texte(1, g.LibelleCumul(number), s);
            } else {
                g.Texte(0, number, s + kStyleSeparateur);
                g.Texte(1, m_doc.GetCompteTitre(*account), s);
                g.AttacheCompte(number);
            }
            g.MontantsAnalytiques(2, analytique.debit, analytique.credit, s, false, false);
            // The budget cell appears only with the budget option and without m_bDetailCP.
            if (m_o.m_bBudget != 0 && m_o.m_bDetailCP == 0) g.Montant_(3, BudgetCompte(*account, lignes), s, true);
            g.Keep();
            C += analytique.debit;
            D += analytique.credit;
            if (m_o.m_bComposition != 0) {
                for (const auto& [c, amounts] : lignes) {
                    // By operator precedence, a manual centre shows only the suffix; any other
                    // centre shows its code, three spaces and its label.
                    g.Texte(1, c->manuel != 0 ? g.Charge(IDS_MANUAL_SUFFIX) : c->GetCode() + "   " + c->GetLibelle(),
                            kStyleNormal);
                    g.MontantsAnalytiques(2, amounts[0], amounts[1], kStyleNormal, false, false);
                    g.Keep();
                }
                g.Texte(0, std::string(), kStyleNormal);
                g.Keep();
            }
        }
        if (m_o.m_bTotaux != 0) {
            // Without composition, a blank separator row comes before the totals.
            if (m_o.m_bComposition == 0) {
                g.Vides(0, 3, kStyleSeparateur);
                g.Keep();
            }
            g.LignesTotaux(1, A, B, C, D, false, true);
        }
    }

private:
    void CollecteComptesCentres()
    {
        // With the filter, an entry counts when its own centre (having no parts) is of the chosen
        // kind and in use, or when any of its targets is.
        const bool filtre = m_o.m_bSeulement != 0;
        const std::uint16_t genre = m_o.m_nCodes == 1 ? CCentreCharge::kRepartition : CCentreCharge::kAnalyse;
        for (const Ecriture* e : m_a.Ecritures()) {
            const CCentreCharge* c = m_a.GetCentreEcriture(e->costCentre);
            if (c == nullptr) continue;
            if (filtre) {
                bool takes = false;
                if (c->GetRepartitionCount() == 0) takes = c->kind == genre && c->inUse != 0;
                for (std::size_t i = 0; i < c->GetRepartitionCount() && !takes; ++i)
                    if (const CCentreCharge* t = m_a.GetCentre(c->GetRepartitionAt(i).target))
                        takes = t->kind == genre && t->inUse != 0;
                if (!takes) continue;
            }
            // The debit account wins when both sides are analytic; only that side's node receives
            // the amount, so an entry never counts twice.
            const bool debit = IsCompteResultatAnalytique(m_doc, e->debitAccount);
            if (!debit && !IsCompteResultatAnalytique(m_doc, e->creditAccount)) continue;
            NoeudCompte& node = m_noeuds[debit ? e->debitAccount : e->creditAccount];
            const std::size_t side = debit ? 0 : 1;
            (debit ? node.debit : node.credit) += e->amount;
            // A distribution code spreads its parts over the targets' slot on that side, while the
            // node's own debit or credit keeps the whole amount.
            if (c->kind == CCentreCharge::kRepartition) {
                for (std::size_t i = 0; i < c->GetRepartitionCount(); ++i) {
                    const CentreRepartition& line = c->GetRepartitionAt(i);
                    if (const CCentreCharge* t = m_a.GetCentre(line.target)) node.centres[t][side] += m_a.Part(e->amount, *c, line);
                }
            } else {
                node.centres[c][side] += e->amount;
            }
        }
    }

    // The account's budget of the chosen kind; for the per-account kinds the sum over its centres,
    // a charge account's budgets subtracted.
    Montant BudgetCompte(Compte& account, const std::vector<std::pair<const CCentreCharge*, std::array<Montant, 2>>>& lignes)
    {
        // Kinds 6 and 7 sum each listed centre's budget on the account, negated for
        // charge-category accounts: two centres budgeted 100 and 50 on a charge account give -150.
        const int kindBudget = m_o.m_nBudget;
        if (kindBudget == 6 || kindBudget == 7) {
            Montant sum = 0;
            for (const auto& [c, amounts] : lignes) {
                const Montant budget = budgets::GetMontantCentreCompte(m_doc, account.number, *c, kindBudget == 7);
                sum += (account.category & kCatCharge) != 0 ? -budget : budget;
            }
            return sum;
        }
        const CFiltreEcritures& filter = m_doc.GetFiltre(kind::kAnalyt);
        // Kinds 0 and 2 take budgets[0] and budgets[1] whole; 1 and 3 prorate them over the
        // analytic filter's dates; 4 and 5 ask for the budget over the filter's range; any other
        // kind gives 0.
        switch (kindBudget) {
        case 0: return account.budgets[0];
        case 1: return ProrateMontant(m_doc, account.budgets[0], true, filter.m_DateDebut, filter.m_DateFin, true);
        case 2: return account.budgets[1];
        case 3: return ProrateMontant(m_doc, account.budgets[1], true, filter.m_DateDebut, filter.m_DateFin, true);
        case 4:
        case 5: return budgets::GetBudgetOfRange(m_doc, account.number, kindBudget == 5 ? 1 : 0, filter, false, true);
        default: return 0;
        }
    }

    AnalyseCentres& m_a;
    CVedrinDoc& m_doc;
    const CParamAnalyt::Options& m_o;
    AnalytiqueComptes m_analytique;
    std::map<std::string, NoeudCompte> m_noeuds;
};

}  // namespace

void BuildAnalytiqueComptes(AnalyseCentres& analyse)
{
    // Constructing ParComptes records all entries; the entries option then picks the detailed or
    // the summary layout.
    ParComptes build(analyse);
    if (analyse.Options().m_bEcritures != 0) build.AvecEcritures();
    else build.SansEcritures();
}

}  // namespace centres
