/*
 * Builds the municipal balance sheet in a six-column grid: per account a number, an indented title
 * and four amount columns ordered by GetColonnesBilanMCH. ConstructeurBilanMCH::Build first
 * computes opening balances and stores them as each line's start. It then recomputes balances for
 * the options' period to get end balances, movements and the start and end totals of the level-0
 * asset and liability groups. Rows follow, with a difference row where liabilities exceed assets
 * at the category change and a closing one where assets exceed liabilities.
 */
#include "vizadu/presentations/municipal_balance_sheet.h"

#include <vector>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/presentations/municipal_totals.h"
#include "vizadu/res/resource.h"

namespace pres {
namespace {

constexpr std::uint32_t kBilanMchZeros = 0x8000;
constexpr std::uint32_t kActif = 0x100000;
constexpr std::uint32_t kPassif = 0x200000;
constexpr int kStyleMontant = 2;
constexpr int kStyleSeparation = 1;

struct CBilanLine {
    Compte* compte = nullptr;
    Montant debut = 0;
    Montant fin = 0;
    Montant changeAvoir = 0;
    Montant changeDoit = 0;
    // A line whose start and end balances are both zero is hidden unless the zeros flag is set;
    // movements are not looked at.
    bool NonNul() const { return debut != 0 || fin != 0; }
};

class ConstructeurBilanMCH {
public:
    ConstructeurBilanMCH(CVedrinDoc& doc, const OptionsBilanMCH& options)
        : m_doc(doc), m_options(options), m_grid(doc.PresentationEtat().grille), m_colonnes(GetColonnesBilanMCH(options))
    {
    }
    void Build();

private:
    void Montant_(int row, int column, Montant value, int style, int level)
    {
        std::string text;
        FormatMontant(m_doc, value, text, -1, false);
        AppendIndent(m_doc, m_doc.TextesCourants(), text, level);
        m_grid.SetCell(row, column, text, style);
    }
    // The column showing a type, -1 when none does.
    int Colonne(int type) const
    {
        // The first of the six columns with that type wins.
        for (int c = 0; c < 6; ++c)
            if (m_colonnes[static_cast<std::size_t>(c)] == type) return c;
        return -1;
    }
    std::string Texte(int id) const { return LoadStringLangue(m_doc, m_doc.TextesCourants(), id); }

    CVedrinDoc& m_doc;
    const OptionsBilanMCH& m_options;
    GrilleCellules& m_grid;
    std::array<int, 6> m_colonnes;
};

void ConstructeurBilanMCH::Build()
{
    Vizadu* core = m_doc.GetVizadu();
    const auto& block = m_doc.Params().bilan.o;
    const std::uint32_t flags = static_cast<std::uint32_t>(block.m_nFlags);
    const int niveauMax = static_cast<int>(flags & 0x3F);
    std::uint16_t mask = 0;
    if (flags & kActif) mask |= kCatActif;
    if (flags & kPassif) mask |= kCatPassif;
    // With neither asset nor liability selected, both are shown.
    if (mask == 0) mask = kCatActif | kCatPassif;

    FiltreSoldes opening;
    opening.openingOnly = true;
    // Balances are computed twice: first opening only, read into each line's start, then for the
    // period, read into its end. Groups are recomputed after each pass so their balances follow.
    ComputeSoldesComptes(core, opening);
    vedrin_groupes_calcule(core, nullptr, nullptr);

    std::vector<Compte*> accounts;
    int selectedLevel = 0;
    if (Compte* group = m_options.groupe.empty() ? nullptr : CompteMapGet(core, m_options.groupe.c_str())) {
        selectedLevel = group->level;
        accounts.push_back(group);
        PtrList* list = nullptr;
        // The selected group comes first, then its sub-accounts from the list without itself; the
        // list is freed afterwards.
        if (BuildCompteSubList(core, &list, group->number, false, true) == 0 && list != nullptr) {
            PtrListWalk<Compte>(list, 0, [&](Compte* a, int) {
                if (a != group) accounts.push_back(a);
                return true;
            });
        }
        FreeEcritureList(&list);
    } else {
        vedrin_comptes_vecteur(&accounts, core, nullptr, true, true, false, false, false);
    }
    std::vector<CBilanLine> lines;
    for (Compte* a : accounts) {
        // Accounts deeper than the flags' low six bits, outside the mask, or hidden are left out.
        if (a->level > niveauMax || (a->category & mask) == 0 || a->IsCache()) continue;
        // The balance read here is still the opening one.
        lines.push_back({a, a->GetSolde()});
    }

    FiltreSoldes period;
    period.fromDate = m_options.debut;
    period.toDate = m_options.fin;
    ComputeSoldesComptes(core, period);
    vedrin_groupes_calcule(core, nullptr, nullptr);
    std::array<Montant, 2> actif{}, passif{};   // start, end of the level-0 groups
    for (CBilanLine& line : lines) {
        const Compte& a = *line.compte;
        line.fin = a.GetSolde();
        if (a.IsGroupe() && a.level == 0) {
            // A level-0 group without asset or liability bits adds to neither total.
            auto& totals = (a.category & kCatActif) ? actif : passif;
            if (a.category & (kCatActif | kCatPassif)) {
                totals[0] += line.debut;
                totals[1] += line.fin;
            }
        }
        const bool asset = (a.category & kCatActif) != 0;
        if (m_options.mouvementsDoitAvoir) {
            // Movements come from the account's debit and credit, less the opening balance on its
            // own side. An asset opening at 100 with debit 250 moves 150 on debit.
            line.changeDoit = asset ? a.debit - line.debut : a.debit;
            line.changeAvoir = asset ? a.credit : a.credit - line.debut;
        } else {
            // Otherwise only the net change is shown, on debit for a growing asset or a shrinking
            // liability. A liability going from 100 to 80 gets 20 on debit.
            const Montant d = line.fin - line.debut;
            if (d > 0) (asset ? line.changeDoit : line.changeAvoir) = d;
            if (d < 0) (asset ? line.changeAvoir : line.changeDoit) = -d;
        }
    }

    const int bold = m_doc.Params().bilan.o.m_nGras;
    int row = 0;
    int previousLevel = -1;
    int category = -1;
    for (const CBilanLine& line : lines) {
        if (!line.NonNul() && (flags & kBilanMchZeros) == 0) continue;
        const Compte& a = *line.compte;
        // A blank row marks the level going back up.
        if (previousLevel >= 0 && a.level < previousLevel) m_grid.SetCell(row++, 0, "", 0);
        const int c = a.category & (kCatActif | kCatPassif);
        // At a change of category, liabilities above assets add an overdrawn-difference row and a
        // separation row. Assets ending at 500 against liabilities at 520 show 20 in the end
        // column.
        if (category >= 0 && c != category) {
            const Montant end = passif[1] - actif[1];
            const Montant start = passif[0] - actif[0];
            if (end > 0 || start > 0) {
                m_grid.SetCell(row, 1, Texte(IDS_DIFFERENCE_OVERDRAWN), 0);
                if (end > 0 && Colonne(kColonneMCHFin) >= 0) Montant_(row, Colonne(kColonneMCHFin), end, kStyleMontant, 0);
                if (start > 0 && Colonne(kColonneMCHDebut) >= 0) Montant_(row, Colonne(kColonneMCHDebut), start, kStyleMontant, 0);
                ++row;
                m_grid.SetCell(row++, 0, " ", kStyleSeparation);
            }
        }
        category = c;
        const int style = GetStyleLigneMCH(a, bold, selectedLevel);
        m_grid.SetCell(row, 0, a.number, style);
        m_grid.SetCell(row, 1, GetTitreIndenteMCH(m_doc, a, 0), style);
        LigneGrille& grid = m_grid.Ligne(row);
        grid.genre = LigneGrille::kCompte;
        grid.compte = a.number;
        // Groups and plain accounts each show amounts only under their own balance flag.
        if ((a.IsGroupe() && (flags & kSoldesGroupesMCH) != 0) || (!a.IsGroupe() && (flags & kSoldesComptesMCH) != 0)) {
            const bool liability = (a.category & kCatPassif) != 0;
            for (int column = 2; column < 6; ++column) {
                Montant value = 0;
                switch (m_colonnes[static_cast<std::size_t>(column)]) {
                case kColonneMCHDebut: value = line.debut; break;
                case kColonneMCHFin: value = line.fin; break;
                // An increase is a credit movement for liabilities and a debit one for assets; the
                // other movement column takes the reverse.
                case kColonneMCHAugmentation: value = liability ? line.changeAvoir : line.changeDoit; break;
                default: value = liability ? line.changeDoit : line.changeAvoir; break;
                }
                Montant_(row, column, value, style, a.level);
            }
        }
        previousLevel = a.level;
        ++row;
    }
    const Montant end = actif[1] - passif[1];
    const Montant start = actif[0] - passif[0];
    if (end > 0 || start > 0) {
        // Assets above liabilities add a capital-difference row after one empty row, showing only
        // non-zero start and end values. Both rows are counted.
        const int difference = row + 1;
        m_grid.SetCell(difference, 1, Texte(IDS_DIFFERENCE_CAPITAL), 0);
        for (int column = 2; column < 6; ++column) {
            const int type = m_colonnes[static_cast<std::size_t>(column)];
            const Montant value = type == kColonneMCHDebut ? start : type == kColonneMCHFin ? end : 0;
            if ((type == kColonneMCHDebut || type == kColonneMCHFin) && value != 0)
                Montant_(difference, column, value, kStyleMontant, 0);
        }
        row += 2;
    }
    m_doc.Etat().lignes = row;
}

}  // namespace

std::array<int, 6> GetColonnesBilanMCH(const OptionsBilanMCH& options)
{
    // All four orders keep types 0, 1 and 2 in the first three columns and move only the last
    // three.
    static constexpr std::array<std::array<int, 6>, 4> kOrdres{{
        {0, 1, 2, 3, 4, 5},
        {0, 1, 2, 4, 5, 3},
        {0, 1, 2, 3, 5, 4},
        {0, 1, 2, 5, 4, 3},
    }};
    if (!options.mouvementsDoitAvoir && !options.augmentationDiminution) return kOrdres[0];
    // With any movement option, middle placement adds 1 and credit-before-debit adds 2. Both
    // together give the order 0, 1, 2, 5, 4, 3.
    const int k = (options.mouvementsAuMilieu ? 1 : 0) + (options.avoirAvantDoit ? 2 : 0);
    return kOrdres[static_cast<std::size_t>(k)];
}

void BuildBilanMCH(CVedrinDoc& doc, const OptionsBilanMCH& options)
{
    doc.PresentationEtat().grille.Reset(6);
    doc.Etat().lignes = 0;
    // Without a core, the grid stays empty with six columns and the count is 0.
    if (doc.GetVizadu() == nullptr) return;
    ConstructeurBilanMCH(doc, options).Build();
}

}  // namespace pres
