// The editing state of the multiple entry being typed or modified: its open balance, and copies of
// its lines taken before the modification began so that a cancel puts them back.
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/engine/core/moves.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/document/core/vedrin_doc.h"

int CEntryRoad::GetStateMulti() const
{
    // Only presentation kind 0 has a multiple entry in progress; any other reads 0.
    return m_doc.GetPresentationKind() == 0 ? m_etatMulti : 0;
}

void CEntryRoad::AvancePieceAutoFinMultiple()
{
    const std::uint32_t options = m_doc.Options().options;
    // With a number per line the lines advanced it one by one, and without copied numbers there is
    // none to move.
    if (options & (kPieceParLigne | kSansPieceCopie))
        return;
    std::string proposal = std::to_string(m_pieceAuto);
    AvancePieceAuto(proposal);
}

void CEntryRoad::SetStateMulti(int state, int keepPiece, int existing)
{
    // Closing a new multiple entry advances the automatic number unless keepPiece is set; it runs
    // before m_etatMulti changes, while the old state is still seen.
    if (state == 0 && m_etatMulti != 0 && m_multiExistante == 0 && keepPiece == 0)
        AvancePieceAutoFinMultiple();
    // Opening from rest records whether an existing entry is edited; any other change keeps
    // m_multiExistante until the state returns to 0.
    if (m_etatMulti == 0 && state == 1) {
        m_etatMulti = 1;
        m_multiExistante = existing;
        return;
    }
    m_etatMulti = state;
    // Back at rest, the entry in progress and both balances are cleared.
    if (state == 0) {
        m_multiExistante = 0;
        m_multiEnCours = 0;
        m_soldeMultiple = m_soldeMultipleDevise = 0;
    }
}

int CEntryRoad::GetMultipleBounds(PtrList* list, int index, int* first, int* last) const
{
    Vizadu* core = m_doc.GetVizadu();
    // Without the engine this reports failure (1), as a failed bounds lookup does.
    if (core == nullptr)
        return 1;
    return vedrin_multiple_bornes(core, list, index, first, last);
}

int CEntryRoad::ComputeSoldeMultiple(int index)
{
    PtrList* list = Liste();
    if (index < 0)
        return 0;
    m_soldeMultiple = 0;
    const auto* line = list ? static_cast<const Ecriture*>(PtrListAt(list, index)) : nullptr;
    // On a line that is not multiple the balance stays 0 and 1 reports it; the currency balance
    // keeps its old value.
    if (line == nullptr || line->multiple == 0 || !line->IsMultiple())
        return 1;
    const std::int32_t number = line->multiple;
    int first = index;
    // An entry's lines are contiguous with one number: walk back to its first line, then forward
    // until the number changes.
    while (first > 0 && static_cast<const Ecriture*>(PtrListAt(list, first - 1))->multiple == number)
        --first;
    Montant balance = 0, currencyBalance = 0;
    for (int i = first; i < vedrin_liste_nombre(list); ++i) {
        const auto* e = static_cast<const Ecriture*>(PtrListAt(list, i));
        if (e->multiple != number)
            break;
        // Lines for which IsDebitMultiple holds add and others subtract: lines of 100 and 60, only
        // the first debiting, give 40.
        const Montant sign = e->IsDebitMultiple() ? 1 : -1;
        balance += sign * e->amount;
        currencyBalance += sign * e->currencyAmount;
    }
    m_soldeMultiple = balance;
    m_soldeMultipleDevise = currencyBalance;
    return 0;
}

void CEntryRoad::SaveMultipleLines(int index)
{
    PtrList* list = Liste();
    // Only the first call saves: later calls keep the copies taken before any change, until
    // CancelMultipleEdit clears them.
    if (!m_lignesSauvees.empty() || list == nullptr)
        return;
    int first = 0, last = 0;
    if (GetMultipleBounds(list, index, &first, &last) != 0)
        return;
    for (int i = first; i <= last; ++i) {
        Ecriture copy{};
        // A line that cannot be read ends the copy; the lines before it stay saved.
        if (vedrin_ecriture_lit(m_doc.GetVizadu(), list, i, &copy) != 0)
            break;
        m_lignesSauvees.push_back(copy);
    }
    m_premiereSauvee = first;
}

int CEntryRoad::CancelMultipleEdit()
{
    PtrList* list = Liste();
    if (m_lignesSauvees.empty() || list == nullptr)
        return 0;
    Vizadu* core = m_doc.GetVizadu();
    int at = 0;
    const int count = vedrin_liste_nombre(list);
    // The edited entry is found by its number m_multiEnCours; its lines are deleted one by one at
    // the same place.
    while (at < count && static_cast<const Ecriture*>(PtrListAt(list, at))->multiple != m_multiEnCours)
        ++at;
    // The count is read again on each pass, since each delete shortens the list; a failed delete
    // stops the loop.
    while (at < vedrin_liste_nombre(list) &&
           static_cast<const Ecriture*>(PtrListAt(list, at))->multiple == m_multiEnCours)
        if (DeleteEcritureAt(core, list, at, nullptr) != 0)
            break;
    // The saved lines go back in order from the first saved position; the first error from
    // RemetLigne is returned, else 1.
    int position = m_premiereSauvee;
    int lost = 0;
    for (Ecriture& line : m_lignesSauvees)
        if (const int restored = RemetLigne(position++, line); restored != 0 && lost == 0)
            lost = restored;
    m_lignesSauvees.clear();
    Touche();
    RecompteLignes();
    return lost != 0 ? lost : 1;
}
