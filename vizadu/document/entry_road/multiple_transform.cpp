// The two transformations of a journal line: a plain entry into a two-line multiple entry and back,
// and a multiple entry that is one VAT-linked run detached from the link and linked again. Lines are
// removed only after their replacements passed the engine's checks, and come back when a store fails.
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/moves.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/document/core/vedrin_doc.h"

namespace {

int Verifie(Vizadu* core, PtrList* list, Ecriture& line)
{
    OptionsAjout check;
    check.checkOnly = true;
    // The engine's add runs with checkOnly set, so 0 means the line would be accepted.
    int probe = -1;
    return vedrin_ecriture_ajoute(core, list, &probe, &line, check);
}

// Removes the lines now at first .. first + old.size() - 1, stores the new lines there in order and,
// when one is refused, takes the new lines back and puts the old ones where they stood.
bool Remplace(Vizadu* core, PtrList* list, int first, std::vector<Ecriture>& old, std::vector<Ecriture>& lines)
{
    // Each delete at first moves the next old line into first, so old.size() deletes there remove
    // the whole run.
    for (std::size_t k = 0; k < old.size(); ++k)
        DeleteEcritureAt(core, list, first, nullptr);
    OptionsAjout store;
    store.masterPosition = -2;
    std::size_t stored = 0;
    for (; stored < lines.size(); ++stored) {
        // The new lines go to first, first + 1 and on, in the order given.
        int at = first + static_cast<int>(stored);
        if (vedrin_ecriture_ajoute(core, list, &at, &lines[stored], store) != 0)
            break;
    }
    if (stored == lines.size())
        return true;
    // The new lines stored so far sit from first on, so the same repeated delete removes them.
    for (std::size_t k = 0; k < stored; ++k)
        DeleteEcritureAt(core, list, first, nullptr);
    OptionsAjout restore = store;
    // The old lines stood in the books already, so they go back with checks and protection
    // skipped; their results are not read.
    restore.skipChecks = restore.skipProtection = true;
    for (std::size_t k = 0; k < old.size(); ++k) {
        int at = first + static_cast<int>(k);
        vedrin_ecriture_ajoute(core, list, &at, &old[k], restore);
    }
    return false;
}

}  // namespace

int CEntryRoad::TransformToMultiple(int index, int* first, int* last, bool checkOnly)
{
    Vizadu* core = m_doc.GetVizadu();
    PtrList* list = Liste();
    Ecriture* line = nullptr;
    // A line that cannot be found, or a protected one, gives 0.
    if (list == nullptr || vedrin_ecriture_pointeur(core, list, index, &line) != 0 || Protegee(*line))
        return 0;
    int runFirst = 0, runLast = 0, multiFirst = 0, multiLast = 0;
    // linked: the VAT run holding the line has the same bounds as its multiple entry.
    const bool linked = vedrin_lientva_bornes(core, list, index, &runFirst, &runLast) == 0 &&
                        vedrin_multiple_bornes(core, list, index, &multiFirst, &multiLast) == 0 &&
                        runFirst == multiFirst && runLast == multiLast;
    if (checkOnly)
        return line->multiple == 0 || linked ? 1 : 0;
    if (linked) {
        // Detaching changes the run's last line in place (link and VAT code cleared, last-line
        // flag off); nothing is checked or replaced.
        Ecriture* tail = static_cast<Ecriture*>(PtrListAt(list, runLast));
        tail->vatLink = 0;
        tail->vatCode = 0;
        tail->SetDerniereLigne(false);
        *first = runFirst;
        *last = runLast;
    } else if (line->multiple == 0) {
        std::vector<Ecriture> old(1);
        old[0].Assign(*line);
        // A plain line becomes two copies of itself with the next multiple number, the first with
        // the multiple account as debit, the second as credit.
        std::vector<Ecriture> lines(2, old[0]);
        const std::int32_t number = m_numeroMulti + 1;
        for (Ecriture& e : lines) {
            e.flags |= kEcrMultiple;
            e.multiple = number;
        }
        lines[0].SetDebitSpecial(kCompteMultiple);
        lines[1].SetCreditSpecial(kCompteMultiple);
        // Only the first line keeps the attachment set and serial.
        lines[1].attachmentSet = 0;
        lines[1].serial = 0;
        if (Verifie(core, list, lines[0]) != 0)
            return 0;
        // When the second line is refused only for its cost centre, the centre is dropped and the
        // line checked again.
        if (Verifie(core, list, lines[1]) == engine::ERR_ANALYTIQUE_SANS_RESULTAT)
            lines[1].costCentre = 0;
        if (Verifie(core, list, lines[1]) != 0 || !Remplace(core, list, index, old, lines))
            return 0;
        // The counter moves only once both lines are stored, so a refused transformation uses no
        // number.
        m_numeroMulti = number;
        *first = index;
        *last = index + 1;
        RecompteLignes();
    } else {
        return 0;
    }
    Touche();
    return 1;
}

int CEntryRoad::TransformToNormal(int index, int* first, int* last, bool checkOnly, int* textsDiffer,
                                  std::vector<std::string>* texts, const char* text, int* refusal)
{
    Vizadu* core = m_doc.GetVizadu();
    PtrList* list = Liste();
    *textsDiffer = 0;
    Ecriture* line = nullptr;
    int f = 0, l = 0;
    if (list == nullptr || vedrin_ecriture_pointeur(core, list, index, &line) != 0 || Protegee(*line) ||
        GetMultipleBounds(list, index, &f, &l) != 0)
        return 0;
    // A two-line multiple entry can be joined into one plain line.
    if (l == f + 1) {
        std::vector<Ecriture> old(2);
        vedrin_ecriture_lit(core, list, f, &old[0]);
        vedrin_ecriture_lit(core, list, l, &old[1]);
        const Ecriture& a = old[0];
        const Ecriture& b = old[1];
        if (checkOnly) {
            // same: the joined line would have one account on both sides, so the pair is refused.
            const bool same = a.IsDebitMultiple() ? std::string(a.creditAccount) == b.debitAccount
                                                  : std::string(a.debitAccount) == b.creditAccount;
            if (same)
                return 0;
            if (texts) {
                texts->push_back(a.text.c_str());
                texts->push_back(b.text.c_str());
            }
            *textsDiffer = std::string(a.text) != b.text ? 1 : 0;
            return 1;
        }
        // A plain line holds one attachment set: two are refused with ERR_DEUX_PIECES_JOINTES in
        // *refusal.
        if (a.attachmentSet != 0 && b.attachmentSet != 0) {
            if (refusal)
                *refusal = engine::ERR_DEUX_PIECES_JOINTES;
            return 0;
        }
        std::vector<Ecriture> lines(1, a);
        Ecriture& joined = lines[0];
        // The multiple account's side of the first line takes the second line's account: debit
        // multiple / credit X with debit Y / credit multiple gives debit Y, credit X.
        if (a.IsDebitMultiple())
            joined.SetCompteDebit(b.debitAccount);
        else
            joined.SetCompteCredit(b.creditAccount);
        joined.flags &= ~kEcrMultiple;
        joined.multiple = 0;
        // The attachment set comes from whichever line has one.
        if (joined.attachmentSet == 0)
            joined.attachmentSet = b.attachmentSet;
        // A null or empty text keeps the first line's label.
        if (text != nullptr && text[0])
            joined.SetLibelle(text);
        if (Verifie(core, list, joined) != 0 || !Remplace(core, list, f, old, lines))
            return 0;
        *first = *last = f;
        RecompteLignes();
        Touche();
        return 1;
    }
    int runFirst = 0, runLast = 0;
    // A longer entry is relinked only when all its lines but the last form one VAT run; from the
    // last line the run is sought from the line before.
    if (vedrin_lientva_bornes(core, list, index == l ? index - 1 : index, &runFirst, &runLast) != 0 ||
        runFirst != f || runLast != l - 1)
        return 0;
    if (checkOnly)
        return 1;
    const auto* head = static_cast<const Ecriture*>(PtrListAt(list, f));
    auto* tail = static_cast<Ecriture*>(PtrListAt(list, l));
    // Relinking gives the last line the head's link and VAT code and its last-line flag, undoing a
    // detach.
    tail->vatLink = head->vatLink;
    tail->vatCode = head->vatCode;
    tail->SetDerniereLigne(true);
    *first = f;
    *last = l;
    Touche();
    return 1;
}
