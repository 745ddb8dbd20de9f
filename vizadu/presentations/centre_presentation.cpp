/*
 * Builds the cost-centre table into a GrilleAnalytique. BuildAnalytique prepares an
 * AnalyseCentres: it adds the accumulated entries, selects entries and computes centre totals. It
 * then either hands the table to the by-accounts builder or uses ParCentres. ParCentres writes one
 * row per centre (SansEcritures) or one row per entry side within each centre (AvecEcritures).
 * Each row is written cell by cell and kept with Keep. A Section gathers the amounts of the rows
 * kept in one section until LignesTotaux closes it. AvecEcritures first fills the per-centre entry
 * buckets, and Montant_ gives each entry's share of a distribution code.
 */
#include "vizadu/presentations/centre_presentation.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/cformat.h"
#include "vizadu/document/budgets/budget_figures.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/presentations/centre_accounts_table.h"
#include "vizadu/presentations/centre_analysis.h"
#include "vizadu/presentations/centre_grid.h"
#include "vizadu/res/resource.h"

namespace centres {
namespace {

// Columns 0 and 1 hold the code and title, and the amount cells start at column 2; Composition
// writes separators across columns 0 to 5.
constexpr int kColonnesCentres = 6;
// Columns are code, account, an optional title column, part, date, piece and text, with amounts
// from column 6 (or 7 when the title column is shown).
constexpr int kColonnesEcritures = 11;

bool IsManuel(const CCentreCharge& c) { return c.manuel != 0; }
bool IsCode(const CCentreCharge& c) { return c.kind == CCentreCharge::kRepartition; }

// The analysis centre's type is among those listed ("Centres de charges", "de produits", "neutres").
bool TypeAffiche(const CParamAnalyt::Options& o, const CCentreCharge& c)
{
    // Nature 1 is a charge centre and 2 a product centre; any other value counts as neutral.
    switch (c.nature) {
    case 1: return o.m_bCharges != 0;
    case 2: return o.m_bProduits != 0;
    default: return o.m_bNeutres != 0;
    }
}

// Prorates the amount to the start and end dates of the analysis presentation's filter;
// BudgetCentre uses it for budget kinds 1 and 3.
Montant BudgetProrata(CVedrinDoc& doc, Montant amount)
{
    const CFiltreEcritures& filter = doc.GetFiltre(kind::kAnalyt);
    return ProrateMontant(doc, amount, true, filter.m_DateDebut, filter.m_DateFin, true);
}

// The sum of the debit and credit totals of a set of accounts into the two amounts.
void SommeComptes(CVedrinDoc& doc, const std::set<std::string>& accounts, Montant& debit, Montant& credit)
{
    // Adds to the amounts the caller passes in rather than resetting them, so callers seed them
    // with the section's accumulated balances. Account numbers not found in the core are skipped.
    for (const std::string& number : accounts)
        if (const Compte* a = CompteMapGet(doc.GetVizadu(), number.c_str())) {
            debit += a->debit;
            credit += a->credit;
        }
}

// Totals of one section of the table; a fresh one is made for each section, so nothing carries
// from one section into the next.
struct Section {
    Montant cumulCharges = 0, cumulProduits = 0;   // accumulated balances of previous years
    Montant charges = 0, produits = 0;             // the rows that stayed
    int centres = 0;                               // centres that counted
    std::set<std::string> comptes;                 // the accounts of the section's centres
};

class ParCentres {
public:
    // The percentage columns apply only to the table without entries; AvecEcritures builds its
    // grid with the flag off in any case.
    explicit ParCentres(AnalyseCentres& a)
        : m_a(a), m_doc(a.Doc()), m_o(a.Options()), m_pourcentage(m_o.m_bPourcentage != 0 && m_o.m_bEcritures == 0)
    {
    }

    void SansEcritures()
    {
        GrilleAnalytique g(m_a, kColonnesCentres, m_pourcentage);
        g.Entete(0, "Code");
        g.Entete(1, g.Charge(IDS_CENTRE_COLUMN_TITLE));
        g.EntetesMontants(2);
        g.AvertissementNonReparti(1);
        // Ids of every centre aimed at by a distribution code in use. Such targets are shown even
        // when unused or manual, so that the parts they receive appear.
        std::set<std::uint16_t> cibles;
        for (const CCentreCharge* c : m_a.Ordonnes())
            if (IsCode(*c) && c->inUse != 0)
                for (std::size_t i = 0; i < c->GetRepartitionCount(); ++i) cibles.insert(c->GetRepartitionAt(i).target);
        const bool filtre = m_o.m_bSeulement != 0;
        // Two passes over the same ordered centres: first the analysis centres, then the
        // distribution codes. Each pass is skipped when its option is off.
        for (const bool codes : {false, true}) {
            if ((codes ? m_o.m_bCodesRepartition : m_o.m_bCentres) == 0) continue;
            Section s;
            bool premier = true;
            for (CCentreCharge* c : m_a.Ordonnes()) {
                // The accumulated balances are added before any filter below, so a section's
                // totals include those of every centre in the order, whether shown or not.
                if (m_o.m_bCumul != 0) {
                    s.cumulCharges += c->accumulated[kCumulCharges];
                    s.cumulProduits += c->accumulated[kCumulProduits];
                }
                if (cibles.count(c->GetId()) == 0 && ((filtre && c->inUse == 0) || IsManuel(*c))) continue;
                const Montant charges = c->totals[kCentreCharges], produits = c->totals[kCentreProduits];
                // A centre with neither charges nor products is skipped unless unused codes are
                // listed or the budget column shows it because it has a budget.
                if (charges == 0 && produits == 0 && m_o.m_bCodesInutilises == 0 &&
                    !(MontreCodesBudget(m_a) && budgets::CentreHasBudget(m_doc, *c)))
                    continue;
                // Keeps only the centres of this pass's kind; analysis centres must also be of a
                // listed nature.
                if (IsCode(*c) != codes || (!codes && !TypeAffiche(m_o, *c))) continue;
                // The section heading (blank row, bold heading with separator, blank row) is
                // written only once a centre qualifies, so an empty section leaves no rows.
                if (premier) {
                    g.Texte(1, " ", kStyleNormal);
                    g.Keep();
                    g.Texte(1, g.Charge(codes ? IDS_CENTRE_SECTION_CODES : IDS_CENTRE_SECTION_CENTRES), kStyleGrasSeparateur);
                    g.Keep();
                    g.Texte(1, " ", kStyleNormal);
                    g.Keep();
                    premier = false;
                }
                // With the composition, the centre row is bold so it stands apart from the account
                // rows that follow it.
                const int style = m_o.m_bComposition != 0 ? kStyleGras : kStyleNormal;
                g.Texte(0, c->GetCode(), style);
                g.Texte(1, c->GetLibelle(), style);
                g.MontantsAnalytiques(2, charges, produits, style, false, true);
                // Without the charges/products detail the result takes column 2 alone, which
                // leaves column 3 free for the centre's budget.
                if (m_o.m_bBudget != 0 && m_o.m_bDetailCP == 0) g.Montant_(3, BudgetCentre(m_a, *c), style);
                g.Keep();
                s.charges += charges;
                s.produits += produits;
                ++s.centres;
                // The section's accounts are gathered so the total rows can compare with the
                // account totals.
                for (const auto& [number, amounts] : c->GetSortedAccounts()) s.comptes.insert(number);
                if (m_o.m_bComposition != 0) Composition(g, *c);
            }
            // The total rows need at least one centre shown. The debit and credit start from the
            // accumulated balances and then take the account totals. Passing !codes makes only the
            // analysis centres' section a centres section.
            if (s.centres > 0 && m_o.m_bTotaux != 0) {
                Montant debit = s.cumulCharges, credit = s.cumulProduits;
                SommeComptes(m_doc, s.comptes, debit, credit);
                g.LignesTotaux(1, debit, credit, s.charges, s.produits, false, !codes);
            }
        }
        // The manual distributions come as a single summary row after both passes.
        if (m_o.m_bManuelles != 0) RepartitionsManuelles(g);
    }

    void AvecEcritures()
    {
        // f shifts every column after the account by one when account titles are shown. For
        // example, Part moves from column 2 to 3 and the amounts from 6 to 7.
        const int f = m_o.m_bColonneTitres != 0 ? 1 : 0;
        GrilleAnalytique g(m_a, kColonnesEcritures, false);
        g.Entete(0, "Code");
        g.Entete(1, g.Charge(IDS_CENTRE_COLUMN_ACCOUNT));
        if (f != 0) g.Entete(2, g.Charge(IDS_CENTRE_COLUMN_TITLE));
        g.Entete(2 + f, "Part");
        g.Entete(3 + f, g.Charge(IDS_CENTRE_COLUMN_DATE));
        g.Entete(4 + f, g.Charge(IDS_CENTRE_COLUMN_PIECE));
        g.Entete(5 + f, g.Charge(IDS_CENTRE_COLUMN_TEXT));
        g.EntetesMontants(6 + f);
        // The notice goes in the title column when it exists, else in the text column.
        g.AvertissementNonReparti(f != 0 ? 2 : 5);
        // The buckets must be filled before the sections read them; each centre's rows come from
        // its bucket, not from the selection directly.
        RemplitSeaux();
        const int colonneTitre = f != 0 ? 2 : 5;
        // Three sections, each with its option and its test. A manual centre that is also a
        // distribution code goes only into the manual section, and the codes section leaves manual
        // ones out.
        const struct {
            bool shown;
            int titre;
            bool (*takes)(const CCentreCharge&);
        } sections[] = {
            {m_o.m_bCentres != 0, IDS_CENTRE_SECTION_CENTRES, [](const CCentreCharge& c) { return !IsCode(c); }},
            {m_o.m_bCodesRepartition != 0, IDS_CENTRE_SECTION_CODES,
             [](const CCentreCharge& c) { return IsCode(c) && !IsManuel(c); }},
            {m_o.m_bManuelles != 0, IDS_CENTRE_SECTION_MANUAL, [](const CCentreCharge& c) { return IsManuel(c); }},
        };
        for (const auto& section : sections) {
            if (!section.shown) continue;
            Section s;
            bool premier = true;
            for (CCentreCharge* c : m_a.Ordonnes()) {
                // Here the accumulated balances are counted only for centres the section takes and
                // that pass the unused filter.
                if (!section.takes(*c) || (m_o.m_bSeulement != 0 && c->inUse == 0)) continue;
                if (m_o.m_bCumul != 0) {
                    s.cumulCharges += c->accumulated[kCumulCharges];
                    s.cumulProduits += c->accumulated[kCumulProduits];
                }
                Montant charges = 0, produits = 0;
                int rows = 0;
                bool titreEcrit = false;
                // operator[] leaves an empty bucket for a centre without entries, which then
                // writes no rows.
                for (const Ecriture* e : m_seaux[c]) {
                    // An entry counts only when at least one side is an analysis result account:
                    // the debit side gives charges, the credit side products.
                    const bool debit = IsCompteResultatAnalytique(m_doc, e->debitAccount);
                    const bool credit = IsCompteResultatAnalytique(m_doc, e->creditAccount);
                    if (!debit && !credit) continue;
                    // When both sides qualify, the credit account is the one recorded for the
                    // section's account totals.
                    s.comptes.insert(credit ? e->creditAccount : e->debitAccount);
                    if (premier) {
                        g.Texte(colonneTitre, " ", kStyleNormal);
                        g.Keep();
                        g.Texte(colonneTitre, g.Charge(section.titre), kStyleGrasSeparateur);
                        g.Keep();
                        g.Texte(1, " ", kStyleNormal);
                        g.Keep();
                        premier = false;
                    }
                    // The centre's title row is written once, before its first entry row. Manual
                    // centres get no title because they all share one bucket.
                    if (m_o.m_bTitresCentres != 0 && !IsManuel(*c) && rows == 0 && !titreEcrit) {
                        g.Texte(0, c->GetCode(), kStyleGras);
                        g.Texte(colonneTitre, c->GetLibelle(), kStyleGras);
                        g.Keep();
                        titreEcrit = true;
                    }
                    std::string part;
                    // The centre's share is computed once and used for both sides of the entry.
                    const Montant amount = Montant_(*c, *e, part);
                    // The debit side is written first. An entry whose two sides are both result
                    // accounts gives two rows, and an entry with one qualifying side gives one.
                    for (const bool side : {true, false}) {
                        if (!(side ? debit : credit)) continue;
                        // Manual rows carry the manual suffix rather than a code, since entries of
                        // several manual centres share this bucket.
                        g.Texte(0, IsManuel(*c) ? g.Charge(IDS_MANUAL_SUFFIX) : c->GetCode(), kStyleNormal);
                        // A virtual entry of the accumulated balances has no account, date or
                        // piece, and is not attached to its row.
                        const bool virtuelle = m_a.IsEcritureVirtuelle(*e);
                        if (!virtuelle) {
                            const char* account = side ? e->debitAccount : e->creditAccount;
                            g.Texte(1, m_doc.CompteNumeroTexte(account), kStyleNormal);
                            if (f != 0)
                                if (Compte* a = CompteMapGet(m_doc.GetVizadu(), account))
                                    g.Texte(2, m_doc.GetCompteTitre(*a), kStyleNormal);
                            g.Texte(2 + f, part, kStyleNormal);
                            g.Texte(3 + f, m_doc.FormatDate(e->date), kStyleNormal);
                            g.Texte(4 + f, e->GetPiece(), kStyleNormal);
                        }
                        g.Texte(5 + f, g.LibelleEcriture(*e), kStyleNormal);
                        if (debit && credit) {
                            // Two rows: the charges on the first, the products on the second.
                            g.MontantsAnalytiques(6 + f, side ? amount : 0, side ? 0 : amount, kStyleNormal, false, false);
                        } else {
                            g.MontantsAnalytiques(6 + f, debit ? amount : 0, credit ? amount : 0, kStyleNormal, false, false);
                        }
                        if (!virtuelle) g.AttacheEcriture(*e);
                        g.Keep();
                    }
                    // When both sides qualify, the full share counts in both the charges and the
                    // products of the centre.
                    charges += debit ? amount : 0;
                    produits += credit ? amount : 0;
                    ++rows;
                }
                // A centre with no qualifying entry writes neither a total nor a separator row.
                if (rows == 0) {
                    if (titreEcrit) g.Retire();
                    continue;
                }
                // The total row first blanks columns 0 to 6+f in separator style; the amounts then
                // overwrite from 6+f and the label goes in the text column. Section sums and the
                // centre count grow only when totals are on.
                if (m_o.m_bTotaux != 0) {
                    g.Vides(0, 6 + f, kStyleSeparateur);
                    g.MontantsAnalytiques(6 + f, charges, produits, kStyleSeparateur, false, false);
                    g.Texte(5 + f, g.Charge(IDS_TOTAL), kStyleGrasSeparateur);
                    g.Keep();
                    s.charges += charges;
                    s.produits += produits;
                    ++s.centres;
                }
                // An empty separator row closes each centre.
                g.Texte(0, std::string(), kStyleSeparateur);
                g.Keep();
            }
            // Section totals need more than one centre, since a lone centre's own total row
            // already states them. The rounding-difference rows apply only to the analysis
            // centres' section.
            if (s.centres > 1 && m_o.m_bTotaux != 0) {
                Montant debit = s.cumulCharges, credit = s.cumulProduits;
                SommeComptes(m_doc, s.comptes, debit, credit);
                g.LignesTotaux(5 + f, debit, credit, s.charges, s.produits, true, section.titre == IDS_CENTRE_SECTION_CENTRES);
            }
        }
    }

private:
    // One row per account of the centre: its debit and credit, the account's budget for the centre.
    void Composition(GrilleAnalytique& g, CCentreCharge& c)
    {
        // One row per account of the centre, with column 0 left blank under the centre's code.
        for (const auto& [number, amounts] : c.GetSortedAccounts()) {
            Compte* account = CompteMapGet(m_doc.GetVizadu(), number.c_str());
            g.Texte(0, std::string(), kStyleNormal);
            // Special accumulated-balance accounts get a fixed label and are not attached, since
            // they are not real accounts.
            if (IsCompteCumul(number)) {
                g.Texte(1, g.LibelleCumul(number), kStyleNormal);
            } else {
                g.Texte(1, m_doc.GetCompteDesignation(account, false, 2), kStyleNormal);
                g.AttacheCompte(number);
            }
            // amounts[0] is the debit and amounts[1] the credit. With the detail, the credit goes
            // in column 4 when a percentage column follows the charges. Without it, one net figure
            // is shown: debit 300 and credit 1000 give 700.
            if (m_o.m_bDetailCP != 0) {
                g.Montant_(2, amounts[0], kStyleNormal);
                g.Montant_(m_pourcentage ? 4 : 3, amounts[1], kStyleNormal);
            } else {
                g.Montant_(2, amounts[1] - amounts[0], kStyleNormal);
            }
            // Per-account budgets exist only for budget kinds 6 and 7. A charge account's budget
            // is negated so it reads like the net figure, as in BudgetCentre.
            if (m_o.m_bBudget != 0 && (m_o.m_nBudget == 6 || m_o.m_nBudget == 7)) {
                const Montant budget = budgets::GetMontantCentreCompte(m_doc, number, c, m_o.m_nBudget == 7);
                const bool charge = account != nullptr && (account->category & kCatCharge) != 0;
                g.Montant_(3, charge ? -budget : budget, kStyleNormal);
            }
            g.Keep();
        }
        for (int column = 0; column <= 5; ++column) g.Texte(column, " ", kStyleSeparateur);
        g.Keep();
    }

    // Sums the totals of all manual centres into one row; nothing is written when there are none.
    void RepartitionsManuelles(GrilleAnalytique& g)
    {
        Montant charges = 0, produits = 0;
        bool any = false;
        for (const CCentreCharge* c : m_a.Ordonnes())
            if (IsManuel(*c)) {
                any = true;
                charges += c->totals[kCentreCharges];
                produits += c->totals[kCentreProduits];
            }
        if (!any) return;
        g.Texte(1, " ", kStyleSeparateur);
        g.Keep();
        g.Texte(1, g.Charge(IDS_CENTRE_SECTION_MANUAL), kStyleGras);
        g.Keep();
        g.Texte(1, g.Charge(IDS_CENTRE_MANUAL_TOTAL), kStyleNormal);
        g.MontantsAnalytiques(2, charges, produits, kStyleNormal, false, false);
        g.Keep();
    }

    // The entries of each centre: a distribution code's entries also go to each of its targets when
    // distributing; all manual distributions share the bucket of the first one met.
    void RemplitSeaux()
    {
        // The first manual centre met, in entry order, owns the bucket that all manual
        // distributions share.
        CCentreCharge* premierManuel = nullptr;
        for (const Ecriture* e : m_a.Ecritures()) {
            CCentreCharge* c = m_a.GetCentreEcriture(e->costCentre);
            if (c == nullptr) continue;
            // Entries on an analysis centre of an unlisted nature are dropped. Distribution codes
            // are never filtered by nature.
            if (!IsCode(*c) && !TypeAffiche(m_o, *c)) continue;
            // When distributing, a code's entry is copied into each existing target's bucket and
            // also stays in the code's own bucket below.
            if (IsCode(*c) && m_a.Repartit())
                for (std::size_t i = 0; i < c->GetRepartitionCount(); ++i)
                    if (CCentreCharge* target = m_a.GetCentre(c->GetRepartitionAt(i).target)) m_seaux[target].push_back(e);
            if (IsManuel(*c)) {
                if (premierManuel == nullptr) premierManuel = c;
                m_seaux[premierManuel].push_back(e);
            } else {
                m_seaux[c].push_back(e);
            }
        }
    }

    // The entry's amount for the centre and its part text: the part of the line of the entry's code
    // that aims at the centre, else the whole amount ("100%").
    Montant Montant_(const CCentreCharge& centre, const Ecriture& e, std::string& part) const
    {
        // A share applies only when distributing and the entry sits in a target's bucket, that is,
        // its own centre is a different distribution code. The first line aimed at this centre
        // decides.
        const CCentreCharge* own = m_a.GetCentreEcriture(e.costCentre);
        if (m_a.Repartit() && own != nullptr && own != &centre && IsCode(*own))
            for (std::size_t i = 0; i < own->GetRepartitionCount(); ++i) {
                const CentreRepartition& line = own->GetRepartitionAt(i);
                if (line.target != centre.GetId()) continue;
                // A zero share leaves the part text empty. In share mode, a share of 25 reads
                // "25%"; otherwise share 1 of 3 total parts reads "1/3".
                if (line.share != 0.0f)
                    part = own->shareMode != 0 ? plat::FormatC("%.0f%%", static_cast<double>(line.share))
                                               : plat::FormatC("%.0f/%.0f", static_cast<double>(line.share), own->GetTotalParts());
                return m_a.Part(e.amount, *own, line);
            }
        part = "100%";
        return e.amount;
    }

    AnalyseCentres& m_a;
    CVedrinDoc& m_doc;
    const CParamAnalyt::Options& m_o;
    bool m_pourcentage;
    std::map<const CCentreCharge*, std::vector<const Ecriture*>> m_seaux;
};

}  // namespace

// Both the budget column and the option to show centres without amounts that have a budget must be
// on.
bool MontreCodesBudget(const AnalyseCentres& analyse)
{
    return analyse.Options().m_bBudget != 0 && analyse.Options().m_bBudgetInutilises != 0;
}

// Kinds 0 to 3 read the centre's two stored budgets, with the odd kinds prorated to the filter
// dates. Kinds 4 and 5 take the budget over the filter's range, and kinds 6 and 7 sum the
// per-account budgets. Any other kind gives 0.
Montant BudgetCentre(AnalyseCentres& analyse, CCentreCharge& centre)
{
    CVedrinDoc& doc = analyse.Doc();
    const int kindBudget = analyse.Options().m_nBudget;
    switch (kindBudget) {
    case 0: return centre.budgets[0];
    case 1: return BudgetProrata(doc, centre.budgets[0]);
    case 2: return centre.budgets[1];
    case 3: return BudgetProrata(doc, centre.budgets[1]);
    case 4:
    case 5:
        return budgets::GetBudgetOfRange(doc, centre.GetCode(), kindBudget == 5 ? 1 : 0, doc.GetFiltre(kind::kAnalyt),
                                         false, true);
    case 6:
    case 7: {
        Montant sum = 0;
        for (const auto& [number, amounts] : centre.GetSortedAccounts()) {
            const Montant budget = budgets::GetMontantCentreCompte(doc, number, centre, kindBudget == 7);
            const Compte* account = CompteMapGet(doc.GetVizadu(), number.c_str());
            // A charge account's budget is subtracted, so the sum nets products against charges.
            sum += account != nullptr && (account->category & kCatCharge) != 0 ? -budget : budget;
        }
        return sum;
    }
    default: return 0;
    }
}

// The order matters. The accumulated entries are created before the selection so they can be
// selected, and the centre totals are computed from the selection. The selection's result is
// returned whichever layout is built.
int BuildAnalytique(CVedrinDoc& doc)
{
    AnalyseCentres analyse(doc);
    analyse.CreeEcrituresCumulees();
    const int result = analyse.SelectEcritures();
    analyse.CalculeTotauxCentres(true);
    const auto& o = analyse.Options();
    // Grouping 1 builds the table by accounts; any other value builds it by centres.
    if (o.m_nGroupement == 1) {
        BuildAnalytiqueComptes(analyse);
    } else {
        ParCentres build(analyse);
        if (o.m_bEcritures != 0) build.AvecEcritures();
        else build.SansEcritures();
    }
    return result;
}

}  // namespace centres
