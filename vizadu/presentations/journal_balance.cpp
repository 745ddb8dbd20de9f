/*
 * Fills the document's grid with the journal balance of a list of entries. GrilleJournal maps each
 * value kind in the journal balance's column parameters to a grid column after the four fixed
 * ones, and drops cells of unlisted kinds. BuildBalanceJournal sets the headers and walks the
 * entries in order. It writes one row per line of a multiple entry, or a debit row and a credit
 * row per simple entry, summing amounts and quantities as it goes. It ends with a totals row.
 */
#include "vizadu/presentations/journal_balance.h"

#include <map>
#include <vector>

#include "platform/base/cformat.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/res/resource.h"

namespace pres {
namespace {

constexpr int kColonnesFixes = 4;   // date, account, piece, text
constexpr std::uint16_t kCategoriesResultat = 0x8 | 0x10;

class GrilleJournal {
public:
    GrilleJournal(CVedrinDoc& doc, GrilleCellules& grid) : m_doc(doc), m_grid(grid)
    {
        const auto& columns = doc.Params().balanceJournal.m_Colonnes;
        m_items = columns.GetSize();
        // Walking backwards lets the first position of a kind listed twice overwrite the later
        // one. Kinds sit at 4 plus their index, so the third listed kind goes to column 6.
        for (int i = m_items - 1; i >= 0; --i) m_position[columns.GetAt(i)] = kColonnesFixes + i;
        // The grid is sized as the four fixed columns, the listed value columns and one more.
        m_grid.Reset(m_items + 5);
    }

    // Column of a value kind, -1 when the list does not hold it (the first position counts).
    int Colonne(std::uint16_t kind) const
    {
        const auto it = m_position.find(kind);
        return it == m_position.end() ? -1 : it->second;
    }
    int Items() const { return m_items; }

    void Texte(int row, int column, const std::string& text, int style)
    {
        // A negative column, which comes from a kind the parameters do not list, writes nothing.
        if (column >= 0) m_grid.SetCell(row, column, text, style);
    }
    void Montant_(int row, std::uint16_t kind, Montant amount, int style)
    {
        std::string text;
        FormatMontant(m_doc, amount, text, -1, false);
        Texte(row, Colonne(kind), text, style);
    }
    void Quantite(int row, std::uint16_t kind, Montant quantity, int style)
    {
        std::string text;
        // Without a quantity the cell is still written, but empty.
        if (quantity != kQuantiteAucune) FormatQuantite(m_doc, quantity, text, -1, false);
        Texte(row, Colonne(kind), text, style);
    }
    // Date, piece and text of the entry, the period and the attachment of the row to the entry.
    void Commun(int row, const Ecriture& e, int style)
    {
        Texte(row, 0, m_doc.FormatDate(e.date), style);
        Texte(row, 2, e.piece, style);
        Texte(row, 3, e.text.c_str(), style);
        // Period 0 leaves the period cell empty.
        Texte(row, Colonne(kColonnePeriode), e.period != 0 ? plat::FormatC("%d", static_cast<int>(e.period)) : "",
              style);
        Attache(row, e);
    }
    void Attache(int row, const Ecriture& e)
    {
        LigneGrille& line = m_grid.Ligne(row);
        line.genre = LigneGrille::kEcriture;
        // The row keeps the entry's address, not a copy.
        line.ecriture = &e;
    }
    // The account goes with the amount or the quantity: it stays empty when neither column exists. The
    // row names its real account for the row's commands in any case.
    void Compte_(int row, const char* account, std::uint16_t amountKind, std::uint16_t quantityKind, int style)
    {
        if (Colonne(amountKind) >= 0 || Colonne(quantityKind) >= 0) Texte(row, 1, m_doc.CompteNumeroTexte(account), style);
        // Special accounts may be shown, but they are not recorded as the row's account.
        if (!vedrin_compte_est_special(account)) m_grid.Ligne(row).compte = account;
    }
    std::string Centre(std::uint16_t id) const { return id != 0 ? GetCentreNom(m_doc, id) : std::string(); }

private:
    CVedrinDoc& m_doc;
    GrilleCellules& m_grid;
    int m_items = 0;
    std::map<std::uint16_t, int> m_position;
};

bool IsCompteResultat(CVedrinDoc& doc, const char* number)
{
    const Compte* a = CompteMapGet(doc.GetVizadu(), number);
    // An account missing from the chart is not a result account.
    return a != nullptr && (a->category & kCategoriesResultat) != 0;
}

}  // namespace

void BuildBalanceJournal(CVedrinDoc& doc, const PtrList* list)
{
    GrilleCellules& grid = doc.PresentationEtat().grille;
    GrilleJournal g(doc, grid);
    static const struct {
        int column;
        int id;
    } fixed[] = {{0, 40010}, {1, 40126}, {2, 40013}, {3, 40014}};
    static const struct {
        std::uint16_t kind;
        int id;
    } values[] = {{kColonneDebit, 40011},          {kColonneCredit, 40012},         {kColonnePeriode, 40049},
                  {kColonneQuantiteDebit, 44213}, {kColonneQuantiteCredit, 44214}, {kColonneCentre, 44221}};
    // Headers start empty for every grid column. Value headers are set only for listed kinds.
    grid.entetes.assign(static_cast<std::size_t>(grid.colonnes), std::string());
    for (const auto& f : fixed) grid.entetes[static_cast<std::size_t>(f.column)] = LoadStringLangue(doc, doc.TextesCourants(), f.id);
    for (const auto& v : values)
        if (g.Colonne(v.kind) >= 0)
            grid.entetes[static_cast<std::size_t>(g.Colonne(v.kind))] = LoadStringLangue(doc, doc.TextesCourants(), v.id);

    Montant debit = 0, credit = 0, debitQuantity = 0, creditQuantity = 0;
    int row = 0;
    std::int32_t previousMultiple = 0;
    // A null list gives no entry rows, so the totals row lands on row 0 and the line count is 1.
    const int count = list != nullptr ? vedrin_liste_nombre(const_cast<PtrList*>(list)) : 0;
    for (int i = 0; i < count; ++i) {
        const Ecriture& e = *static_cast<const Ecriture*>(PtrListAt(const_cast<PtrList*>(list), i));
        const bool quantity = e.quantity != kQuantiteAucune;
        int style = kStyleJournalNormal;
        if (e.multiple != 0) {
            // A line of a multiple entry opens with a separator only when its entry number differs
            // from the previous line's and it is not on the first row. Numbers 7, 7, 9 from row 0
            // give normal, normal, separator.
            style = e.multiple != previousMultiple && row != 0 ? kStyleJournalSeparateur : kStyleJournalNormal;
            g.Commun(row, e, style);
            // When the credit account starts with kCompteMultiple, this line books its debit
            // account; otherwise it books its credit account.
            if (static_cast<unsigned char>(e.creditAccount[0]) == kCompteMultiple) {
                g.Compte_(row, e.debitAccount, kColonneDebit, kColonneQuantiteDebit, style);
                g.Montant_(row, kColonneDebit, e.amount, style);
                debit += e.amount;
                if (quantity) {
                    g.Quantite(row, kColonneQuantiteDebit, e.quantity, style);
                    debitQuantity += e.quantity;
                }
            } else {
                g.Compte_(row, e.creditAccount, kColonneCredit, kColonneQuantiteCredit, style);
                g.Montant_(row, kColonneCredit, e.amount, style);
                credit += e.amount;
                if (quantity) {
                    g.Quantite(row, kColonneQuantiteCredit, e.quantity, style);
                    creditQuantity += e.quantity;
                }
            }
            g.Texte(row, g.Colonne(kColonneCentre), g.Centre(e.costCentre), style);
        } else {
            // A simple entry takes two rows, debit first. The debit row opens with a separator
            // unless it is row 0. The row index advances here and once more after the entry.
            style = row == 0 ? kStyleJournalNormal : kStyleJournalSeparateur;
            g.Commun(row, e, style);
            g.Compte_(row, e.debitAccount, kColonneDebit, kColonneQuantiteDebit, style);
            g.Montant_(row, kColonneDebit, e.amount, style);
            debit += e.amount;
            // The quantity cells are written for each entry, but quantities join the totals only
            // when present.
            g.Quantite(row, kColonneQuantiteDebit, e.quantity, style);
            if (quantity) debitQuantity += e.quantity;
            ++row;
            g.Commun(row, e, kStyleJournalNormal);
            g.Compte_(row, e.creditAccount, kColonneCredit, kColonneQuantiteCredit, kStyleJournalNormal);
            g.Montant_(row, kColonneCredit, e.amount, kStyleJournalNormal);
            credit += e.amount;
            g.Quantite(row, kColonneQuantiteCredit, e.quantity, kStyleJournalNormal);
            if (quantity) creditQuantity += e.quantity;
            // The cost centre stands on the side of the expense or revenue account.
            if (IsCompteResultat(doc, e.creditAccount))
                g.Texte(row, g.Colonne(kColonneCentre), g.Centre(e.costCentre), kStyleJournalNormal);
            else if (IsCompteResultat(doc, e.debitAccount))
                g.Texte(row - 1, g.Colonne(kColonneCentre), g.Centre(e.costCentre), style);
            // From here the normal style applies, including to the debit row's blank cells below.
            style = kStyleJournalNormal;
        }
        // With fewer than two value columns, columns 5 and 6 of this row and of the row before are
        // written empty.
        if (g.Items() < 2) {
            for (int column : {5, 6}) {
                if (row > 0) g.Texte(row - 1, column, "", style);
                g.Texte(row, column, "", style);
            }
        }
        // Simple entries store 0, so a multiple entry that follows a simple one always opens with
        // a separator.
        previousMultiple = e.multiple;
        ++row;
    }
    g.Texte(row, 3, LoadStringLangue(doc, doc.TextesCourants(), IDS_MOVEMENT), kStyleJournalSeparateur);
    // The totals row gets each sum only where its kind is a listed column.
    g.Montant_(row, kColonneDebit, debit, kStyleJournalSeparateur);
    g.Montant_(row, kColonneCredit, credit, kStyleJournalSeparateur);
    g.Quantite(row, kColonneQuantiteDebit, debitQuantity, kStyleJournalSeparateur);
    g.Quantite(row, kColonneQuantiteCredit, creditQuantity, kStyleJournalSeparateur);
    grid.Ligne(row);
    doc.Etat().lignes = row + 1;
}

}  // namespace pres
