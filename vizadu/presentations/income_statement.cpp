/*
 * Builds the income statement as a cell grid. CalculeSoldes first recomputes the account totals
 * for the statement's filter. When the statement is restricted to cost centres, it counts each
 * entry only for its centre share. BuildLignesCompteResultat then copies those totals into one
 * line per result account in chart order, rolls each line up into its closing account's line,
 * deepest level first, and groups the lines by closing account. BuildCompteResultat runs these
 * steps in that order, because the lines copy the debit and credit held on the account records. It
 * then writes a header, the detail and a total for every group.
 */
#include "vizadu/presentations/income_statement.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "platform/base/cformat.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/presentations/centre_totals.h"
#include "vizadu/presentations/statement_filters.h"
#include "vizadu/res/resource.h"

namespace pres {
namespace {

constexpr std::uint16_t kCategoriesResultat = kCatCharge | kCatProduit | kCatExploitation;
// Charge or product accounts carrying any of these flags do not need a closing account for the
// chart check.
constexpr std::uint32_t kComptesHorsResultat = kCompteTitreFlag | kCompteGroupeFlag | kCompteMiroirFlag | kCompteResultatInter;
constexpr int kColonnesResultat = 8;
constexpr int kColonnesValeurs = 4;
constexpr int kStyleResultatDetail = 0;
constexpr int kStyleResultatGras = 8;
// Added to the group style, so a total row is either kStyleResultatTotal or kStyleResultatGras +
// kStyleResultatTotal.
constexpr int kStyleResultatTotal = 7;   // added to the group's style: bold or not, with a separator
// Bounds the upward walk from a line to its operating account, so a chain that loops back on
// itself still ends.
constexpr int kEnchainementMax = 100;    // closing chains longer than this are taken as loops

// An operating account has the operating bit but none of the charge or product bits; an account
// with both counts as charge or product.
bool IsExploitation(const Compte& a) { return (a.category & kCatExploitation) != 0 && (a.category & kCatMaskResultat) == 0; }
bool IsChargeProduit(const Compte& a) { return (a.category & kCatMaskResultat) != 0; }

// The closing account of a: null when the closing number is empty or starts with one of the two
// marker bytes, otherwise the record the number maps to.
Compte* Boucle(Vizadu* core, const Compte& a)
{
    const auto first = static_cast<unsigned char>(a.closing[0]);
    if (first == 0 || first == kCompteMultiple || first == kCompteVide) return nullptr;
    return CompteMapGet(core, a.closing);
}

// The nine amounts of a line or a group, in one order, for the roll-up and the group sums.
std::array<Montant*, 9> Montants(LigneResultat& l)
{
    // The roll-up adds these slots pairwise by index, so every LigneResultat must list its amounts
    // in this same order.
    return {&l.debit, &l.credit, &l.precedent, &l.budget, &l.suivant, &l.revise, &l.budgetProrata, &l.suivantProrata,
            &l.reviseProrata};
}

// The value of a content for a result and the budgets of a line or a group.
template <typename T>
Montant Valeur(const T& l, Montant result, int content)
{
    // The result is passed in rather than read from l, because a line's result is credit minus
    // debit while a group's is produits minus charges.
    switch (content) {
    case kContenuResultat: return result;
    case kContenuBudget: return l.budget;
    case kContenuBudgetProrata: return l.budgetProrata;
    case kContenuSuivant: return l.suivant;
    case kContenuSuivantProrata: return l.suivantProrata;
    case kContenuPrecedent: return l.precedent;
    case kContenuRevise: return l.revise;
    case kContenuReviseProrata: return l.reviseProrata;
    default: return 0;
    }
}

int TitreContenu(int content)
{
    switch (content) {
    case kContenuResultat: return 43218;
    case kContenuBudget:
    case kContenuBudgetProrata:
    case 6: return 40028;
    case kContenuSuivant:
    case kContenuSuivantProrata:
    case 7: return 40037;
    case kContenuPrecedent: return 40069;
    case kContenuRevise: return 40166;
    default: return 0;
    }
}

// The account totals of the statement: its filter's entries, each for its share in the marked centres
// when the statement is restricted to cost centres.
int CalculeSoldes(CVedrinDoc& doc, bool centres)
{
    const CFiltreEcritures& filter = doc.GetFiltre(kind::kCompteResultat);
    // Without cost centres, the filter's own totals are the answer.
    if (!centres) return CalculeSoldesFiltre(doc, filter, false);
    PtrList* selection = nullptr;
    // The selection lists the entries the filter kept; when none is returned, every entry of the
    // books is walked.
    int result = CalculeSoldesFiltre(doc, filter, false, nullptr, &selection);
    Vizadu* core = doc.GetVizadu();
    vedrin_soldes_efface(core);
    PtrListWalk<Ecriture>(selection != nullptr ? selection : &core->ecritures, 0, [&](Ecriture* e, int) {
        // Pre-entry journal entries are not counted in the centre shares.
        if (e->journal == kJournalPresaisie) return true;
        const Montant part = centres::GetPartAnalytique(doc, *e, 0);
        if (Compte* a = CompteMapGet(core, e->debitAccount)) a->debit += part;
        if (Compte* a = CompteMapGet(core, e->creditAccount)) a->credit += part;
        return true;
    });
    if (selection != nullptr) FreeEcritureList(&selection);
    // Group accounts are recomputed after the centre shares are added, so groups include them.
    const int groups = vedrin_groupes_calcule(core, nullptr, nullptr);
    // An error from the filter takes precedence over one from the group computation.
    return result != 0 ? result : groups;
}

}  // namespace

int BuildLignesCompteResultat(CVedrinDoc& doc, LignesResultat& out, bool check)
{
    // Reset so that an early return leaves no lines or groups from an earlier call.
    out = LignesResultat{};
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return IDS_RESULT_NO_GROUP;
    const auto& o = doc.Params().compteResultat.o;
    std::vector<Compte*> chart;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
        chart.push_back(a);
        return true;
    });

    // boucles collects every account that some account names as its closing account, so operating
    // accounts that close nothing can be skipped below.
    std::set<const Compte*> boucles;
    for (const Compte* a : chart) {
        if (IsChargeProduit(*a) && (a->flags & kComptesHorsResultat) == 0 && Boucle(core, *a) == nullptr)
            return IDS_RESULT_NO_CLOSING_ACCOUNT;
        if (const Compte* closing = Boucle(core, *a)) boucles.insert(closing);
    }

    // The lines, in chart order; the operating accounts that closing chains reach.
    const CFiltreEcritures& filter = doc.GetFiltre(kind::kCompteResultat);
    auto prorata = [&](Montant m) { return ProrateMontant(doc, m, true, filter.m_DateDebut, filter.m_DateFin, true); };
    std::set<const Compte*> atteints;
    bool vide = false;
    out.lignes.reserve(chart.size());
    // A title with empty text marks only the next line: after an empty title, account 3000 gets
    // ligneVide, and the flag is cleared for the line after it.
    for (Compte* a : chart) {
        if ((a->category & kCategoriesResultat) == 0) continue;
        if ((a->flags & (kCompteGroupeFlag | kCompteMiroirFlag | kCompteResultatInter)) != 0) continue;
        if (a->IsTitre()) {
            if (a->IsTitreVide(core)) vide = true;
            continue;
        }
        // An operating account gets a line only if some account closes into it.
        if (IsExploitation(*a) && boucles.count(a) == 0) continue;
        LigneResultat l;
        l.compte = a;
        l.boucle = Boucle(core, *a);
        l.debit = a->debit;
        l.credit = a->credit;
        // Charge budgets and previous amounts are negated so they carry the sign of a result. A
        // charge budget of 50 becomes -50.
        const Montant sign = (a->category & kCatCharge) != 0 ? -1 : 1;
        l.precedent = sign * a->previous[0];
        l.budget = sign * a->budgets[1];
        l.suivant = sign * a->budgets[2];
        l.revise = sign * a->budgets[3];
        // Budgets are prorated over the filter's date range.
        l.budgetProrata = prorata(l.budget);
        l.suivantProrata = prorata(l.suivant);
        l.reviseProrata = prorata(l.revise);
        l.ligneVide = vide;
        vide = false;
        out.lignes.push_back(l);
        // The first line whose account has no closing account is kept and ends the list.
        if (l.boucle == nullptr) break;
        Compte* up = l.boucle;
        // Walks up the closing chain to the first operating account and records it as reached, for
        // at most kEnchainementMax steps.
        for (int step = 0; up != nullptr && step < kEnchainementMax; ++step) {
            if (IsExploitation(*up)) {
                atteints.insert(up);
                break;
            }
            up = Boucle(core, *up);
        }
        // The stop account ends the list after its own line, except during the chart check.
        if (!check && o.m_bArret != 0 && o.m_strCompteFin == a->number) break;
    }

    std::map<const Compte*, LigneResultat*> parCompte;
    for (LigneResultat& l : out.lignes) parCompte[l.compte] = &l;
    // Accounts add into the line of their closing account, the deepest level first, so that a line
    // holds what closes into it before it is added further up; accounts outside every group too, so
    // that an intermediate result carries the accounts it closes into the next one.
    for (int level = 9; level >= 0; --level)
        for (LigneResultat& l : out.lignes) {
            // Lines without a closing account and lines at other levels are skipped. A closing
            // account with no line is skipped too, and so is an account that closes into itself.
            if (l.compte->level != level || l.boucle == nullptr) continue;
            const auto target = parCompte.find(l.boucle);
            if (target == parCompte.end() || target->second == &l) continue;
            const auto from = Montants(l);
            const auto into = Montants(*target->second);
            for (std::size_t i = 0; i < from.size(); ++i) *into[i] += *from[i];
        }

    std::map<const Compte*, std::size_t> groupes;
    std::vector<GroupeResultat> crees;
    for (const LigneResultat& l : out.lignes) {
        const Compte& a = *l.compte;
        // Grouping stops at the first line whose closing account is missing or is not a result
        // account.
        if (l.boucle == nullptr || (l.boucle->category & kCategoriesResultat) == 0) break;
        // When only chosen closing accounts are asked, lines closing elsewhere are left out of
        // every group.
        if (!check && o.m_bBouclement != 0 && vedrin_liste_tab_cherche(o.m_strBouclement.c_str(), l.boucle->number) == 0)
            continue;
        // An operating account that no chain reaches does not join a group.
        if (IsExploitation(a) && atteints.count(&a) == 0) continue;
        // Groups are addressed by index because crees may reallocate while it grows. Each group
        // keeps pointers into out.lignes, which is not resized from here on.
        auto [it, created] = groupes.try_emplace(l.boucle, crees.size());
        if (created) {
            crees.emplace_back();
            crees.back().boucle = l.boucle;
        }
        GroupeResultat& g = crees[it->second];
        g.lignes.push_back(&l);
        if (IsChargeProduit(a)) g.chargesProduits = true;
    }
    // Groups are emitted in the chart order of their operating result accounts. A group whose
    // closing account has no line, or is not an operating account, is dropped.
    for (const LigneResultat& l : out.lignes)
        if (IsExploitation(*l.compte))
            if (const auto it = groupes.find(l.compte); it != groupes.end()) out.groupes.push_back(crees[it->second]);
    return out.groupes.empty() ? IDS_RESULT_NO_GROUP : 0;
}

int VerifieCompteResultat(CVedrinDoc& doc)
{
    LignesResultat check;
    // Check mode ignores the stop account and the chosen closing accounts, so the whole chart is
    // tested.
    return BuildLignesCompteResultat(doc, check, true);
}

bool ValeurColonneResultat(Montant result, Montant value, int display, Montant& shown)
{
    switch (display) {
    // With a result of 100 and a budget of 120, the difference shown is 20.
    case kAffichageDifference: shown = value - result; return true;
    case kAffichagePourcent:
    case kAffichagePourcentMontant:
        // A percentage of a zero value leaves the cell empty.
        if (value == 0) return false;
        shown = MontantPourcent(result, value);
        return true;
    default: shown = value; return true;
    }
}

std::string FormatColonneResultat(const CVedrinDoc& doc, int display, Montant value, Montant valueBefore)
{
    std::string text;
    if (display == kAffichagePourcent || display == kAffichagePourcentMontant) {
        // The sign is written by hand and the magnitude printed, so -12 gives "-12%".
        text = plat::FormatC("%s%lld%%", value < 0 ? "-" : "", static_cast<long long>(value < 0 ? -value : value));
        if (display == kAffichagePourcentMontant) {
            std::string amount;
            FormatMontant(doc, valueBefore, amount, -1, false);
            // The percentage is followed by the IDS_OF text and the column's amount before
            // display.
            text += LoadStringLangue(doc, doc.TextesCourants(), IDS_OF) + amount;
        }
        return text;
    }
    FormatMontant(doc, value, text, -1, false);
    return text;
}

int BuildCompteResultat(CVedrinDoc& doc)
{
    const auto& o = doc.Params().compteResultat.o;
    GrilleCellules& grid = doc.PresentationEtat().grille;
    grid.Reset(kColonnesResultat);
    doc.Etat().lignes = 0;
    // The number of value columns is kept between 1 and 4. Columns 0 and 1 hold the number and the
    // title, so value column j sits at grid column 2 + j.
    const int colonnes = std::clamp(o.m_nColonnes, 1, kColonnesValeurs);
    grid.entetes.assign(kColonnesResultat, std::string());
    for (int j = 0; j < colonnes; ++j)
        if (const int id = TitreContenu(o.m_Contenu[static_cast<std::size_t>(j)]); id != 0)
            grid.entetes[static_cast<std::size_t>(2 + j)] = LoadStringLangue(doc, doc.TextesCourants(), id);

    // The totals must be recomputed before the lines copy them. Their error is returned only when
    // the lines succeed.
    const int soldes = CalculeSoldes(doc, o.m_bCentres != 0);
    LignesResultat lignes;
    if (const int error = BuildLignesCompteResultat(doc, lignes, false); error != 0) return error;

    int row = 0;
    // Also sets the style of the row's first cell, so the whole row takes the style of the last
    // cell written.
    auto texte = [&](int column, const std::string& text, int style) {
        grid.SetCell(row, column, text, style);
        grid.Ligne(row).cellules[0].style = style;
    };
    auto attache = [&](const Compte& a) {
        LigneGrille& line = grid.Ligne(row);
        line.genre = LigneGrille::kCompte;
        line.compte = a.number;
    };
    // The texts of the value columns for a result and the budgets; false when every value is 0.
    auto colonnesTextes = [&](const auto& amounts, Montant result, std::vector<std::string>& texts) {
        bool nonNul = false;
        texts.assign(static_cast<std::size_t>(colonnes), std::string());
        for (int j = 0; j < colonnes; ++j) {
            const Montant value = Valeur(amounts, result, o.m_Contenu[static_cast<std::size_t>(j)]);
            nonNul = nonNul || value != 0;
            const int display = o.m_Affichage[static_cast<std::size_t>(j)];
            Montant shown = 0;
            if (ValeurColonneResultat(result, value, display, shown))
                texts[static_cast<std::size_t>(j)] = FormatColonneResultat(doc, display, shown, value);
        }
        return nonNul;
    };
    auto ecritColonnes = [&](const std::vector<std::string>& texts, int style) {
        for (std::size_t j = 0; j < texts.size(); ++j) texte(2 + static_cast<int>(j), texts[j], style);
    };

    bool precedent = false;
    // Charge lines add debit minus credit to charges, and the others add credit minus debit to
    // produits. With a charge debit of 80 and a product credit of 200, the group result is 120.
    for (GroupeResultat& g : lignes.groupes) {
        for (const LigneResultat* l : g.lignes) {
            if ((l->compte->category & kCatCharge) != 0) g.charges += l->debit - l->credit;
            else g.produits += l->credit - l->debit;
            g.precedent += l->precedent;
            g.budget += l->budget;
            g.suivant += l->suivant;
            g.revise += l->revise;
            g.budgetProrata += l->budgetProrata;
            g.suivantProrata += l->suivantProrata;
            g.reviseProrata += l->reviseProrata;
        }
        // Groups are summed even when hidden. Showing one depends on whether charge or product
        // accounts close into it.
        if ((g.chargesProduits ? o.m_bComptesCP : o.m_bIntermediaires) == 0) continue;
        const int style = o.m_bDetailComptes != 0 || !g.chargesProduits ? kStyleResultatGras : kStyleResultatDetail;
        const bool detail = (g.chargesProduits ? o.m_bDetailComptes : o.m_bDetailIntermediaires) != 0;
        std::vector<std::string> groupTexts;
        colonnesTextes(g, g.produits - g.charges, groupTexts);
        // The blank row comes only between a group shown without detail and the next shown group.
        if (precedent) {   // one empty row after a group shown without detail
            grid.Ligne(row);
            ++row;
        }
        texte(0, g.boucle->number, style);
        texte(1, doc.GetCompteTitre(*g.boucle), style);
        attache(*g.boucle);
        // Without detail, the group takes a single row with its totals in the total style.
        if (!detail) {
            ecritColonnes(groupTexts, style + kStyleResultatTotal);
            ++row;
            precedent = true;
            continue;
        }
        ++row;
        bool videInseree = false;
        for (const LigneResultat* l : g.lignes) {
            std::vector<std::string> texts;
            // A line's result is credit minus debit, whether it is a charge or a product.
            const bool nonNul = colonnesTextes(*l, l->credit - l->debit, texts);
            // Lines whose every column value is 0 are skipped when only non-zero lines are asked.
            if (o.m_bNonNuls != 0 && !nonNul) continue;
            if (o.m_bLignesVides != 0 && l->ligneVide) {
                grid.Ligne(row);
                ++row;
                videInseree = true;
            }
            texte(0, l->compte->number, kStyleResultatDetail);
            texte(1, doc.GetCompteTitre(*l->compte), kStyleResultatDetail);
            attache(*l->compte);
            ecritColonnes(texts, kStyleResultatDetail);
            ++row;
        }
        // A blank row before the total only when an empty-title row was inserted in the detail.
        if (videInseree) {
            grid.Ligne(row);
            ++row;
        }
        // The blank number cell lets the total row carry the total style from its first cell.
        texte(0, " ", style + kStyleResultatTotal);
        texte(1, LoadStringLangue(doc, doc.TextesCourants(), IDS_RESULT_TOTAL), style + kStyleResultatTotal);
        ecritColonnes(groupTexts, style + kStyleResultatTotal);
        ++row;
        precedent = false;
    }
    // The row count tells the state how many grid rows were written.
    doc.Etat().lignes = row;
    return soldes;
}

}  // namespace pres
