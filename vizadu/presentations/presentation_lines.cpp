/*
 * Loads one line of the shown presentation into the document's line record for a pane, choosing a
 * loader by the shown kind. The journal and the extract read entries through the engine from the
 * document's selection, and the chart reads account pointers from that list. The trial balance
 * reads the document's temporary account vector, the statements copy a prepared statement line,
 * and the grid kinds only record the row index. The loaders that test separators read the previous
 * line into pane 2's record and compare it with the current one. LoadLigne then marks the line
 * after the last as the end, hands the outputs to the caller and, on success, records n as the
 * loaded line.
 */
#include "vizadu/presentations/presentation_lines.h"

#include <vector>

#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/presentations/column_layouts.h"
#include "vizadu/presentations/statement_services.h"

namespace pres {
namespace {

constexpr std::uint16_t kCategoriesSeparees = 0x3E;        // asset, liability, expense, revenue, operating
constexpr std::uint32_t kSansPieceAuto = 0x10000000;       // automatic piece numbers off
constexpr int kColonnePiece = 3;
constexpr int kLargeurEtroite = 20;                        // thousandths

// The journal's piece column of the shown layout is too narrow to show a number.
bool LignesPieceEtroite(const CVedrinDoc& doc)
{
    const std::vector<std::int32_t> positions = GetColumnPositions(doc);
    // Both the piece column's position and the next one are needed, so a layout with four or fewer
    // positions counts as not narrow. Example: positions 0, 100, 180, 300, 315 give 315 - 300 = 15
    // thousandths, which is at most 20, so the column is narrow.
    if (static_cast<int>(positions.size()) <= kColonnePiece + 1) return false;
    return positions[kColonnePiece + 1] - positions[kColonnePiece] <= kLargeurEtroite;
}

int LignesJournal(CVedrinDoc& doc, int pane, int n, LigneChargee& out, bool avecSeparateur, bool printing)
{
    Ecriture& entry = doc.GetLigneBuffer(pane).m_ecriture;
    // A negative n prepares the new entry line instead of reading an entry: it takes the current
    // journal, the entry date from the options and that date's period.
    if (n < 0) {
        entry.journal = doc.Journaux().GetCurJournal();
        entry.date = doc.Options().dateSaisie;
        entry.period = doc.GetPeriodeOfDate(entry.date);
        // An automatic piece number is proposed only when the piece column is wide enough to show
        // it and the option bit that turns automatic numbers off is clear.
        if (!LignesPieceEtroite(doc) && (doc.Options().options & kSansPieceAuto) == 0)
            doc.EntryRoad().SetPieceAuto(entry);
        return 0;
    }
    const int result = vedrin_ecriture_lit(doc.GetVizadu(), doc.Selection(), n, &entry);
    out.marquee = entry.IsMarquee() ? 1 : 0;
    // Separators are tested only when the line was read and an earlier line exists. A failed read
    // of the previous line leaves the separators unset but still returns this line's result.
    if (!avecSeparateur || n == 0 || result != 0) return result;
    Ecriture& previous = doc.GetLigneBuffer(2).m_ecriture;
    if (vedrin_ecriture_lit(doc.GetVizadu(), doc.Selection(), n - 1, &previous) != 0) return result;
    const bool dates = entry.date != previous.date;
    const bool multiples = entry.multiple != previous.multiple;
    // On screen, a change of date sets the date separator and a change of the multiple-entry value
    // sets the group separator.
    if (!printing) {
        out.separateurDate = dates ? 1 : 0;
        out.separateur = multiples ? kSeparateurGroupe : kSeparateurAucun;
        return result;
    }
    // The page set-up's four switches: between dates, between entries of one date, at the borders
    // of a multiple entry, inside a multiple entry.
    const auto& lines = doc.Blocs().fichier.misesEnPage[kind::kJournal].lineSwitches;
    // The switches apply in order, and later ones override the date separator. With switch 1 on,
    // every line gets a date separator. Switch 2 then removes it from a line inside a multiple
    // entry (same non-zero multiple as the previous line), and switch 3 puts it back on such a
    // line.
    if (lines[0]) out.separateurDate = dates ? 1 : 0;
    if (lines[1]) out.separateurDate = 1;
    if (lines[2]) {
        if (multiples)
            out.separateur = kSeparateurGroupe;
        else if (entry.multiple != 0)
            out.separateurDate = 0;
    }
    if (lines[3] && !multiples && entry.multiple != 0) out.separateurDate = 1;
    return result;
}

int LignesPlan(CVedrinDoc& doc, int pane, int n, LigneChargee& out, bool avecSeparateur)
{
    Compte& account = doc.GetLigneBuffer(pane).m_compte;
    // The chart's new account line starts with order 1, and nothing is read.
    if (n < 0) {
        account.order = 1;
        return 0;
    }
    PtrList* list = doc.Selection();
    // An index past the list fails with 1, whereas the trial balance returns 0 for an index out of
    // range.
    if (n >= vedrin_liste_nombre(list)) return 1;
    account.Assign(*static_cast<const Compte*>(PtrListAt(list, n)));
    if (avecSeparateur && n > 0) {
        Compte& previous = doc.GetLigneBuffer(2).m_compte;
        previous.Assign(*static_cast<const Compte*>(PtrListAt(list, n - 1)));
        // Only the bits of kCategoriesSeparees are compared. Two categories that differ only in
        // bit 0x100 draw no separator.
        if (((account.category ^ previous.category) & kCategoriesSeparees) != 0) out.separateur = kSeparateurGroupe;
    }
    // Only the entry line (pane 0) marks its first field read-only, when the engine reports the
    // account as used. LoadLigne clears these flags for pane 0 before each load.
    if (pane == 0 && vedrin_compte_est_utilise(doc.GetVizadu(), account.number, nullptr))
        doc.PresentationEtat().champsLectureSeule[0] = 1;
    return 0;
}

int LignesBalance(CVedrinDoc& doc, int pane, int n, LigneChargee& out, bool avecSeparateur)
{
    const std::vector<Compte*>& lines = doc.ComptesTemp();
    const int count = doc.Etat().lignes;
    // Line count - 1 loads no account; it only gets the end separator.
    if (n == count - 1) {
        out.separateur = kSeparateurFin;
        return 0;
    }
    // Negative n, and lines beyond the vector's size, load nothing and still return 0.
    if (n < 0 || n >= count - 1 || n >= static_cast<int>(lines.size())) return 0;
    doc.GetLigneBuffer(pane).m_compte.Assign(*lines[static_cast<std::size_t>(n)]);
    if (avecSeparateur && n >= 1) {
        Compte& previous = doc.GetLigneBuffer(2).m_compte;
        previous.Assign(*lines[static_cast<std::size_t>(n) - 1]);
        const std::uint16_t categories = doc.GetLigneBuffer(pane).m_compte.category;
        if (((categories ^ previous.category) & kCategoriesSeparees) != 0) out.separateur = kSeparateurGroupe;
    }
    return 0;
}

// A line of the account extract: the opening line, an entry, or one of the tail lines (the final
// line of a closed year and the line of movements), which load no entry.
int LignesExtrait(CVedrinDoc& doc, int pane, int n, LigneChargee& out, bool avecSeparateur)
{
    const EtatExtrait& state = doc.PresentationEtat().extrait;
    const int count = doc.Etat().lignes;
    const int tail = state.finale ? 2 : 1;
    if (n >= count - tail) {
        out.separateur = kSeparateurFin;
        return 0;
    }
    const int e = state.ouverture ? n - 1 : n;
    if (state.ouverture && n == 1) out.separateur = kSeparateurGroupe;
    // e is negative only for the opening line, which reads no entry.
    if (e < 0) return 0;
    Ecriture& entry = doc.GetLigneBuffer(pane).m_ecriture;
    const int result = vedrin_ecriture_lit(doc.GetVizadu(), doc.Selection(), e, &entry);
    out.marquee = entry.IsMarquee() ? 1 : 0;
    // Only the date separator is tested here, against the previous entry of the selection.
    if (!avecSeparateur || e == 0 || result != 0) return result;
    Ecriture& previous = doc.GetLigneBuffer(2).m_ecriture;
    if (vedrin_ecriture_lit(doc.GetVizadu(), doc.Selection(), e - 1, &previous) == 0)
        out.separateurDate = entry.date != previous.date ? 1 : 0;
    return result;
}

// A statement line: a null slot loads as an empty line.
int LignesEtat(CVedrinDoc& doc, int pane, int n)
{
    LigneEtat& loaded = doc.PresentationEtat().lignesEtatChargees[static_cast<std::size_t>(pane)];
    // When CopyLigneEtat fails, the pane's statement record is reset to an empty line, so an
    // earlier line's content is not drawn again.
    if (!CopyLigneEtat(doc, loaded, n)) loaded = LigneEtat{};
    return 0;
}

// A row of the cell grid.
int LignesGrille(CVedrinDoc& doc, int n)
{
    const int rows = static_cast<int>(doc.PresentationEtat().grille.lignes.size());
    // Any row outside the grid stores -1, for example n = -1 or n equal to the row count.
    doc.PresentationEtat().ligneGrille = n >= 0 && n < rows ? n : -1;
    return 0;
}

}  // namespace

int LoadLigne(CVedrinDoc& doc, int pane, int n, LigneChargee* out, bool avecSeparateur, bool printing)
{
    const int shown = doc.GetPresentationKind();
    // Without books, every kind fails with 1 before any record is cleared.
    if (doc.GetVizadu() == nullptr) return 1;
    // The statements and the trial balance read the lines their builders left in the document, not a
    // list of entries or accounts.
    const bool ownLines = shown == kind::kBalance || shown == kind::kBilan || shown == kind::kPP;
    // A presentation not flagged as calculated that reads entries or accounts fails with 1 when
    // there is no selection.
    if (!doc.IsPresentationCalculee() && !ownLines && doc.Selection() == nullptr) return 1;
    // The pane's record is cleared first, so a loader that reads nothing (a new line or a tail
    // line) leaves it empty.
    CVedrinDoc::ClearLigne(doc.GetLigneBuffer(pane));
    if (pane == 0) doc.PresentationEtat().champsLectureSeule.fill(0);
    LigneChargee outputs;
    int result = 0;
    switch (shown) {
    case kind::kJournal: result = LignesJournal(doc, pane, n, outputs, avecSeparateur, printing); break;
    case kind::kPlan: result = LignesPlan(doc, pane, n, outputs, avecSeparateur); break;
    case kind::kCompte: result = LignesExtrait(doc, pane, n, outputs, avecSeparateur); break;
    case kind::kBalance: result = LignesBalance(doc, pane, n, outputs, avecSeparateur); break;
    case kind::kBilan:
    case kind::kPP: result = LignesEtat(doc, pane, n); break;
    case kind::kCompChange:
    case kind::kResumePer:
    case kind::kBalanceJournal:
    case kind::kAnalyt:
    case kind::kQuant:
    case kind::kCompteResultat: result = LignesGrille(doc, n); break;
    default: break;
    }
    // n equal to the line count is the line after the last one, and it gets the end separator
    // whatever the loader set.
    if (n == doc.Etat().lignes) outputs.separateur = kSeparateurFin;
    if (out) *out = outputs;
    // Only a successful load updates the remembered line, but out receives the outputs even when
    // the load fails.
    if (result == 0) doc.PresentationEtat().ligneChargee = n;
    return result;
}

}  // namespace pres
