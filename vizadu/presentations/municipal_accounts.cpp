/*
 * Lays out the municipal account statements in an eight-column grid from account lines built
 * elsewhere. ConstructeurComptesMCH walks the lines once and skips those too deep or all zero. For
 * each remaining line it writes the number, indented title and amount pairs in columns 2 to 7,
 * adding blank rows where the level goes back up or the category group changes. It keeps a
 * subtotal whose excess rows are written at each subtotal boundary, and top-level accounts add
 * into the grand total of the closing block.
 */
#include "vizadu/presentations/municipal_accounts.h"

#include <algorithm>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/res/resource.h"

namespace pres {
namespace {

constexpr std::uint32_t kParMatieres = 0x10000000;
constexpr std::uint32_t kExcedents = 0x20000000;
constexpr std::uint32_t kMchComptesZeros = 0x8000;
constexpr std::uint32_t kNatureCharges = 0x400000, kNatureRevenus = 0x800000, kNatureDepenses = 0x1000000, kNatureRecettes = 0x2000000;
constexpr std::uint16_t kGroupesCategories = 0x7008;
constexpr int kStyleSepare = 2;
constexpr int kExcedentRevenus = 1, kExcedentCharges = 2, kExcedentsTous = 3;   // elements written: revenue excess, expense excess

class ConstructeurComptesMCH {
public:
    ConstructeurComptesMCH(CVedrinDoc& doc, const OptionsComptesMCH& o)
        : m_doc(doc), m_o(o), m_grid(doc.PresentationEtat().grille),
          m_flags(static_cast<std::uint32_t>(doc.Params().pp.o.m_nFlags))
    {
    }
    void Build(const std::vector<LigneCompteMCH>& lines);

private:
    bool ParMatieres() const { return (m_flags & kParMatieres) != 0; }
    bool Excedents() const { return (m_flags & kExcedents) != 0; }
    std::string Texte(int id) const { return LoadStringLangue(m_doc, m_doc.TextesCourants(), id); }
    std::string Montant_(Montant value, int level) const
    {
        std::string text;
        FormatMontant(m_doc, value, text, 2, false);
        AppendIndent(m_doc, m_doc.TextesCourants(), text, level);
        return text;
    }
    // The six amounts of a triple: the expense elements when `which` has 1, the revenue ones with 2.
    void Paires(int row, const TripleMCH& t, int which, int style)
    {
        for (int k = 0; k < 3; ++k)
            for (int e = 0; e < 2; ++e)
                if (which & (e == 0 ? 1 : 2))
                    m_grid.SetCell(row, 2 + 2 * k + e, Montant_(t.paires[static_cast<std::size_t>(k)][static_cast<std::size_t>(e)], 0), style);
    }
    // The pairs of an account line, as many as are shown, indented by its level.
    void PairesLigne(int row, const LigneCompteMCH& line, int style)
    {
        // Pair k, element e lands in column 2 + 2k + e, so pair 1, element 1 goes to column 5.
        for (int k = 0; k < m_o.paires && k < 3; ++k)
            for (int e = 0; e < 2; ++e)
                m_grid.SetCell(row, 2 + 2 * k + e,
                               Montant_(line.montants.paires[static_cast<std::size_t>(k)][static_cast<std::size_t>(e)], line.compte->level),
                               style);
    }
    void ExcedentsDe(const TripleMCH& totals);
    void BlocTotaux();

    CVedrinDoc& m_doc;
    const OptionsComptesMCH& m_o;
    GrilleCellules& m_grid;
    std::uint32_t m_flags;
    int m_row = 0;
    TripleMCH m_total;
};

// The excess rows of a subtotal, an empty row and a row styled as a separation.
void ConstructeurComptesMCH::ExcedentsDe(const TripleMCH& totals)
{
    // Nothing is written when the subtotal has no excess over the shown pairs.
    if (!totals.HasExcedent(m_o.paires)) return;
    const TripleMCH excess = totals.Excedent();
    if (m_o.lignesSeparees) {
        bool revenue = false;
        if (excess.HasRevenusNets()) {
            m_grid.SetCell(m_row, 1, Texte(IDS_NET_REVENUE), 0);
            Paires(m_row++, excess, kExcedentRevenus, 0);
            revenue = true;
        }
        if (excess.HasChargesNettes()) {
            m_grid.SetCell(m_row, 1, Texte(IDS_NET_EXPENSES), 0);
            // With no revenue row just above, the expense row carries the separation style in its
            // first cell.
            if (!revenue) m_grid.SetCell(m_row, 0, "", kStyleSepare);
            Paires(m_row++, excess, kExcedentCharges, 0);
        }
    } else {
        m_grid.SetCell(m_row, 1, Texte(IDS_EXCESS), 0);
        Paires(m_row++, excess, kExcedentsTous, 0);
    }
    m_grid.Ligne(m_row++);
    m_grid.SetCell(m_row++, 0, "", kStyleSepare);
}

void ConstructeurComptesMCH::BlocTotaux()
{
    const bool matieres = ParMatieres();
    // The first, second and fifth rows of the block use other styles when grouped by material
    // groups.
    const int first = matieres ? 10 : 2, second = matieres ? 8 : 0, fifth = matieres ? 10 : 0;
    m_grid.Ligne(m_row++);
    m_grid.SetCell(m_row, 1, Texte(IDS_TOTAL_EXPENSES_REVENUE), first);
    Paires(m_row++, m_total, kExcedentsTous, 0);
    const TripleMCH excess = m_total.Excedent();
    m_grid.SetCell(m_row, 1, Texte(IDS_RESULT_COLON) + " " + Texte(IDS_NET_REVENUE), second);
    Paires(m_row++, excess, kExcedentRevenus, 0);
    m_grid.SetCell(m_row, 1, Texte(IDS_RESULT_COLON) + " " + Texte(IDS_NET_EXPENSES), 0);
    Paires(m_row++, excess, kExcedentCharges, 0);
    m_grid.SetCell(m_row, 1, Texte(IDS_TOTALS), fifth);
    Paires(m_row++, m_total.Maximum(), kExcedentsTous, 0);
}

void ConstructeurComptesMCH::Build(const std::vector<LigneCompteMCH>& lines)
{
    // When grouped by functions, the depth is the flags' low six bits, 0 to 63.
    const int depth = ParMatieres() ? m_o.profondeurMatieres : static_cast<int>(m_flags & 0x3F);
    bool flat = true;
    for (const LigneCompteMCH& line : lines)
        if (line.compte->IsGroupe()) flat = false;
    const int bold = m_doc.Params().pp.o.m_nGras;
    TripleMCH subtotal;
    bool firstSubtotal = true;
    bool wroteAfter = false;
    int previousLevel = -1;
    std::uint16_t previousGroup = 0;
    for (const LigneCompteMCH& line : lines) {
        const Compte& a = *line.compte;
        // A line counts as non-zero if any pair element is non-zero or it has an excess over all
        // three pairs.
        const bool nonZero = line.montants.HasExcedent(3) ||
                             std::any_of(line.montants.paires.begin(), line.montants.paires.end(),
                                         [](const auto& p) { return p[0] != 0 || p[1] != 0; });
        // Accounts deeper than the depth are skipped, and all-zero ones too unless the zeros flag
        // is set.
        if (a.level > depth || (!nonZero && (m_flags & kMchComptesZeros) == 0)) continue;
        // A blank row marks the level going back up: levels 2 then 1 insert one.
        if (previousLevel >= 0 && a.level < previousLevel) m_grid.Ligne(m_row++);
        const std::uint16_t group = a.category & kGroupesCategories;
        // Only under function grouping does a change between two non-zero category groups insert a
        // blank row. Accounts without group bits keep the previous group.
        if (!ParMatieres() && previousGroup != 0 && group != 0 && group != previousGroup) m_grid.Ligne(m_row++);
        if (group != 0) previousGroup = group;
        const std::string number = m_o.numerosComplets ? std::string(a.number) : FormatNumeroFonction(a.number, true);
        // A subtotal boundary is a top-level account (empty parent), or any group when an excess
        // follows every group. At each boundary the previous subtotal's excess is written, then
        // the subtotal restarts from this line's amounts.
        const bool point = (m_o.excedentParGroupe && a.IsGroupe()) || a.group[0] == 0;
        if (point) {
            if (!firstSubtotal && Excedents() && depth != 0) ExcedentsDe(subtotal);
            subtotal = line.montants;
            firstSubtotal = false;
        }
        const int style = GetStyleLigneMCH(a, bold, m_o.niveauFonction);
        const int row = m_row;
        m_grid.SetCell(row, 0, number, style);
        m_grid.SetCell(row, 1, GetTitreIndenteMCH(m_doc, a, m_o.niveauFonction + 1), style);
        LigneGrille& grid = m_grid.Ligne(row);
        grid.genre = LigneGrille::kCompte;
        grid.compte = a.number;
        ++m_row;
        // Top-level lines among these feed the grand total. At depth 0, their excess follows each
        // one directly instead of waiting for the next boundary.
        if (a.IsGroupe() || flat) {
            if (m_flags & kSoldesGroupesMCH) PairesLigne(row, line, style);
            if (a.group[0] == 0) {
                m_total.Add(line.montants);
                if (Excedents() && depth == 0) ExcedentsDe(line.montants);
            }
        } else if (m_flags & kSoldesComptesMCH) {
            PairesLigne(row, line, style);
        }
        previousLevel = a.level;
    }
    // The last subtotal's excess follows the last line, then a blank row.
    if (Excedents() && depth != 0 && !firstSubtotal) {
        ExcedentsDe(subtotal);
        m_grid.Ligne(m_row++);
        wroteAfter = true;
    }
    if (m_o.totalExcedents) {
        BlocTotaux();
        wroteAfter = true;
    }
    // With excesses at depth 0 and nothing written after the loop, the last row is left out of the
    // count.
    m_doc.Etat().lignes = !wroteAfter && Excedents() && depth == 0 && m_row > 0 ? m_row - 1 : m_row;
}

}  // namespace

std::uint16_t GetCategoriesComptesMCH(CVedrinDoc& doc, int mode)
{
    auto& flags = doc.Params().pp.o.m_nFlags;
    const auto f = static_cast<std::uint32_t>(flags);
    std::uint16_t categories = 0;
    if (mode == 0) {
        if (f & kNatureCharges) categories |= 0x8;
        if (f & kNatureRevenus) categories |= 0x4000;
    } else if (mode == 1) {
        if (f & kNatureDepenses) categories |= 0x1000;
        if (f & kNatureRecettes) categories |= 0x2000;
    }
    // When the mode's boxes are all clear, or the mode is neither 0 nor 1, the four nature bits
    // are written back into the document's flags and 0 is returned.
    if (categories == 0) flags = static_cast<std::int32_t>(f | kNatureCharges | kNatureRevenus | kNatureDepenses | kNatureRecettes);
    return categories;
}

void BuildComptesMCH(CVedrinDoc& doc, const std::vector<LigneCompteMCH>& lines, const OptionsComptesMCH& options)
{
    doc.PresentationEtat().grille.Reset(8);
    doc.Etat().lignes = 0;
    // An empty list leaves an empty eight-column grid and a line count of 0.
    if (lines.empty()) return;
    ConstructeurComptesMCH(doc, options).Build(lines);
}

}  // namespace pres
