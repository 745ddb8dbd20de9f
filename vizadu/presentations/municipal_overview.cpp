/*
 * Builds the fixed annual overview grid of the older municipal model in three blocks: the
 * operating account, the net investment, and the financing result. Operating amounts come from
 * GetTotauxMCH by category word. Investment and financing amounts come from TotauxGroupe, which
 * sums the detail accounts of a material group's nature. The Excedent, Maximum and Swapped triples
 * are derived from these sums. An Apercu writes every row into the document's grid, putting a
 * label, a string-table text and the chosen elements of a triple in each. Rows 0 to 22 are fixed;
 * the financing group rows start at 23 and push the closing rows down, so the row count comes from
 * the running index.
 */
#include "vizadu/presentations/municipal_overview.h"

#include "vizadu/document/chart/natures.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/presentations/municipal_totals.h"
#include "vizadu/res/resource.h"

namespace pres {
namespace {

// Column 0 holds the label or group code and column 1 the text. The three pairs (current year,
// budget, previous year) take two columns each: the expense element at 2+2k and the revenue
// element at 2+2k+1.
constexpr int kColonnes = 8;
constexpr int kStyleTotaux = 1;
constexpr int kStyleFin = 2;
// The category words of the operating block: kCategorieCharges is summed into the expense element
// (side 0) and kRevenusFonctionnement into the revenue element (side 1).
constexpr std::uint16_t kCategorieCharges = 0x8;
constexpr std::uint16_t kRevenusFonctionnement = 0x4010;

// Which elements of a triple a row shows.
enum Elements { kPremiers = 1, kSeconds = 2, kTous = 3 };

// Credit-natured categories, whose current amount is credit minus debit: liabilities, revenue,
// operating revenue and investment revenue.
constexpr std::uint16_t kCategoriesCredit = 0x4014 | 0x2000;

// A material group's triple: the amounts of the detail accounts of its nature in element `side`.
TripleMCH TotauxGroupe(const CVedrinDoc& doc, const std::string& code, int side)
{
    // Only non-group, non-title accounts whose number matches the nature code count. For example,
    // debit 500 and credit 200 give a current amount of 300. For a credit-natured category the
    // current amount is negated to -300. Budget column 1 goes into pair 1 and previous-year column
    // 0 into pair 2, all in element `side`.
    TripleMCH t;
    const Vizadu* core = doc.GetVizadu();
    // Side 0 is the expense element and side 1 the revenue element.
    const auto e = static_cast<std::size_t>(side);
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
        if (a->IsGroupe() || a->IsTitre() || !NatureMatch(a->number, code)) return true;
        Montant current = a->debit - a->credit;
        if (a->category & kCategoriesCredit) current = -current;
        t.paires[0][e] += current;
        t.paires[1][e] += a->budgets[1];
        t.paires[2][e] += a->previous[0];
        return true;
    });
    return t;
}

class Apercu {
public:
    // The grid is held by reference, so BuildApercuMCH1 resets it before constructing the Apercu.
    explicit Apercu(CVedrinDoc& doc) : m_doc(doc), m_grid(doc.PresentationEtat().grille) {}

    // A row with a label, a string-table text and the elements of a triple.
    void Ligne(int row, const std::string& label, int id, const TripleMCH* t = nullptr, int which = kTous,
               int style = 0)
    {
        // The row is created first so that lignes[row] can be indexed below even when no label
        // cell is written.
        m_grid.Ligne(row);
        if (!label.empty()) m_grid.SetCell(row, 0, label, style);
        // The style is set on cell 0 even when the label is empty, so text-only rows still carry
        // the totals style.
        m_grid.lignes[static_cast<std::size_t>(row)].cellules[0].style = style;
        // An id of 0 means the row has no text.
        if (id != 0) m_grid.SetCell(row, 1, Texte(id), 0);
        if (t != nullptr) Montants(row, *t, which);
    }
    // An unknown nature code still shows its code, with an empty title in column 1.
    void Groupe(int row, const std::string& code, const TripleMCH& t, int which)
    {
        m_grid.SetCell(row, 0, code, 0);
        const CNatureCompte* nature = FindNature(m_doc, code);
        m_grid.SetCell(row, 1, nature != nullptr ? nature->GetTitre(m_doc.GetLangueCourante()) : std::string(), 0);
        Montants(row, t, which);
    }
    // Writing the empty text in column 1 creates the row; the style on cell 0 then marks it, for
    // example kStyleFin after each block's total row.
    void Vide(int row, int style)
    {
        m_grid.SetCell(row, 1, "", style);
        m_grid.lignes[static_cast<std::size_t>(row)].cellules[0].style = style;
    }

private:
    // `which` is a bit mask: kPremiers writes columns 2, 4 and 6, and kSeconds writes columns 3, 5
    // and 7. For example, pair k=1 with element e=1 goes to column 2+2+1=5.
    void Montants(int row, const TripleMCH& t, int which)
    {
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t e = 0; e < 2; ++e) {
                if ((which & (e == 0 ? kPremiers : kSeconds)) == 0) continue;
                std::string text;
                FormatMontant(m_doc, t.paires[k][e], text, 2, false);
                m_grid.SetCell(row, 2 + static_cast<int>(2 * k + e), text, 0);
            }
    }
    std::string Texte(int id) const { return LoadStringLangue(m_doc, m_doc.TextesCourants(), id); }

    CVedrinDoc& m_doc;
    GrilleCellules& m_grid;
};

}  // namespace

// Both investment codes are always checked. The financing codes are checked only up to the first
// empty one, the same place where BuildApercuMCH1 stops reading them.
int CheckGroupesMatieres(CVedrinDoc& doc, const GroupesMatieresMCH& groups)
{
    for (const std::string& code : groups.investissement)
        if (FindNature(doc, code) == nullptr) return IDS_MATERIAL_GROUPS_WRONG;
    for (const std::string& code : groups.financement) {
        if (code.empty()) break;
        if (FindNature(doc, code) == nullptr) return IDS_MATERIAL_GROUPS_WRONG;
    }
    return 0;
}

void BuildApercuMCH1(CVedrinDoc& doc, const GroupesMatieresMCH& groups)
{
    // The grid and the line count are cleared before the null check, so a document without books
    // shows an empty overview.
    doc.PresentationEtat().grille.Reset(kColonnes);
    doc.Etat().lignes = 0;
    if (doc.GetVizadu() == nullptr) return;
    Apercu a(doc);
    TripleMCH operating = GetTotauxMCH(doc, {}, kCategorieCharges, 0);
    operating.Add(GetTotauxMCH(doc, {}, kRevenusFonctionnement, 1));
    // For example, expenses 900 and revenue 1000 give d=-100, so the excess is {100, 0}. Row 6
    // then shows the 100 in the expense column and row 7 shows 0.
    const TripleMCH operatingExcess = operating.Excedent();
    // The first investment group fills the expense element and the second group the revenue
    // element. Their excess is the net investment.
    TripleMCH investment = TotauxGroupe(doc, groups.investissement[0], 0);
    investment.Add(TotauxGroupe(doc, groups.investissement[1], 1));
    const TripleMCH net = investment.Excedent();

    a.Vide(0, 0);
    a.Ligne(1, "1.", 40964);
    a.Vide(2, 0);
    a.Ligne(3, "", 40594, &operating, kPremiers);
    a.Ligne(4, "", 40596, &operating, kSeconds);
    a.Vide(5, 0);
    a.Ligne(6, "", 40589, &operatingExcess, kPremiers);
    a.Ligne(7, "", 40587, &operatingExcess, kSeconds);
    a.Vide(8, 0);
    // The total row repeats the larger side in both columns. In the example, 1000 equals 900 plus
    // the 100 excess, so both columns balance.
    const TripleMCH operatingMax = operating.Maximum();
    a.Ligne(9, "", 40593, &operatingMax, kTous, kStyleTotaux);
    a.Vide(10, kStyleFin);
    a.Ligne(11, "2.", 40963);
    a.Vide(12, 0);
    a.Ligne(13, "a)", 40598);
    a.Groupe(14, groups.investissement[0], investment, kPremiers);
    a.Groupe(15, groups.investissement[1], investment, kSeconds);
    a.Vide(16, 0);
    a.Ligne(17, "", 40598, &net, kTous);
    a.Vide(18, 0);
    const TripleMCH investmentMax = investment.Maximum();
    a.Ligne(19, "", 40593, &investmentMax, kTous, kStyleTotaux);
    a.Vide(20, kStyleFin);
    a.Ligne(21, "b)", 40597);
    // Swapping moves each excess to the opposite column, so the financing block can add it next to
    // the financing groups' revenue.
    const TripleMCH netSwapped = net.Swapped();
    a.Ligne(22, "", 40598, &netSwapped, kTous);
    TripleMCH financing = netSwapped;
    const TripleMCH operatingSwapped = operatingExcess.Swapped();
    financing.Add(operatingSwapped);
    // Financing groups fill rows 23 onward, one per non-empty code, and every later row is placed
    // relative to r.
    int r = 23;
    for (const std::string& code : groups.financement) {
        if (code.empty()) break;
        const TripleMCH group = TotauxGroupe(doc, code, 1);
        financing.Add(group);
        a.Groupe(r++, code, group, kSeconds);
    }
    // Element 1 of the swapped operating excess is element 0 of the excess, and element 0 of the
    // swapped is element 1 of the excess. Each of these two rows shows one of them.
    a.Ligne(r, "", 40961, &operatingSwapped, kSeconds);
    a.Ligne(r + 1, "", 40962, &operatingSwapped, kPremiers);
    a.Vide(r + 2, 0);
    const TripleMCH financingExcess = financing.Excedent();
    a.Ligne(r + 3, "", 40599, &financingExcess, kPremiers);
    a.Ligne(r + 4, "", 40960, &financingExcess, kSeconds);
    a.Vide(r + 5, 0);
    const TripleMCH financingMax = financing.Maximum();
    a.Ligne(r + 6, "", 40593, &financingMax, kTous, kStyleTotaux);
    // With two financing groups, r is 25, the last row written is 31, and the line count is 32.
    doc.Etat().lignes = r + 7;
}

}  // namespace pres
