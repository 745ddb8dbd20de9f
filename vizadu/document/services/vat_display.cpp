/*
 * Computes the journal's display values for multiple entries and VAT-linked runs and stores them
 * in each Ecriture. The related amount is split over storedNotDigested[0] and [1], and the VAT
 * role and counterpart cost centre go in extraWords. PrepareAffichageTVA clears these on every
 * line, fills the other-side account of each multiple-entry line through
 * RemplitContrepartieMultiple, then walks the runs from vedrin_lientva_bornes to pair base and VAT
 * amounts. A nonzero return from the engine's bounds functions is treated as no entry or run at
 * that index.
 */
#include "vizadu/document/services/vat_display.h"

#include "vizadu/engine/core/moves.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

constexpr int kMotRole = 0;
constexpr int kMotCentre = 1;

Ecriture* At(PtrList* list, int index) { return static_cast<Ecriture*>(PtrListAt(list, index)); }

// An empty account, or one the engine calls special, is not real.
bool IsCompteReel(const char* account) { return account[0] != 0 && !vedrin_compte_est_special(account); }

// The account a multiple-entry line posts: its debit account, or its credit account when the debit
// holds the placeholder.
const char* CompteReel(const Ecriture& line) { return line.IsDebitMultiple() ? line.creditAccount : line.debitAccount; }

void SetRoleTVA(Ecriture& entry, std::uint32_t role) { entry.extraWords.SetAt(kMotRole, role); }

void SetCentreContrepartie(Ecriture& entry, std::uint16_t centre) { entry.extraWords.SetAt(kMotCentre, centre); }

bool EstLigneMultiple(const Ecriture& e) { return e.multiple != 0 && e.IsMultiple(); }

// The line whose account stands on the other side of the line at index, or null.
const Ecriture* Contrepartie(CVedrinDoc& doc, PtrList* list, int index, bool vatFlag, int first, int last)
{
    // The first line of the entry flagged as counterpart is taken. It is used at once when the
    // line itself is that counterpart under the VAT flag, or when the settings ask for
    // counterparts.
    const Ecriture& line = *At(list, index);
    const Ecriture* counterpart = nullptr;
    for (int i = first; i <= last && counterpart == nullptr; ++i)
        if (At(list, i)->IsContrepartie())
            counterpart = At(list, i);
    if (counterpart != nullptr && ((vatFlag && counterpart == &line) || doc.Reglages().defGen.contrepartieMultiple != 0))
        return counterpart;
    Vizadu* core = doc.GetVizadu();
    int runFirst = 0, runLast = 0;
    // A three-line entry whose first two lines form exactly one VAT run: the third line takes the
    // run's first line.
    if (last - first == 2 && index == last && vedrin_lientva_bornes(core, list, first, &runFirst, &runLast) == 0 &&
        runFirst == first && runLast == first + 1)
        return At(list, first);
    // The other side is the one where the line holds the placeholder.
    const bool otherIsDebit = line.IsDebitMultiple();
    const Ecriture* only = nullptr;
    // Only lines with a real account on the other side count. A second such line makes the answer
    // ambiguous, so null is returned and the line's field stays as it was.
    for (int i = first; i <= last; ++i) {
        const Ecriture& e = *At(list, i);
        if (!IsCompteReel(otherIsDebit ? e.debitAccount : e.creditAccount))
            continue;
        if (only != nullptr)
            return nullptr;
        only = &e;
    }
    return only;
}

}  // namespace

Montant GetMontantLie(const Ecriture& entry)
{
    // Rebuilt from two 32-bit words, low word first, through the same uint64 bit pattern
    // SetMontantLie wrote.
    return static_cast<Montant>(static_cast<std::uint64_t>(entry.storedNotDigested[0]) |
                                (static_cast<std::uint64_t>(entry.storedNotDigested[1]) << 32));
}

void SetMontantLie(Ecriture& entry, Montant amount)
{
    const auto bits = static_cast<std::uint64_t>(amount);
    entry.storedNotDigested[0] = static_cast<std::uint32_t>(bits);
    entry.storedNotDigested[1] = static_cast<std::uint32_t>(bits >> 32);
}

std::uint32_t GetRoleTVA(const Ecriture& entry) { return entry.extraWords[kMotRole]; }

std::uint16_t GetCentreContrepartie(const Ecriture& entry)
{
    return static_cast<std::uint16_t>(entry.extraWords[kMotCentre]);
}

void RemplitContrepartieMultiple(CVedrinDoc& doc, PtrList* list, int index, bool vatFlag)
{
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return;
    if (list == nullptr)
        list = &core->ecritures;
    int first = 0, last = 0;
    // A line that is not part of a multiple entry is left alone.
    if (vedrin_multiple_bornes(core, list, index, &first, &last) != 0)
        return;
    const Ecriture* source = Contrepartie(doc, list, index, vatFlag, first, last);
    if (source == nullptr)
        return;
    Ecriture& line = *At(list, index);
    // CompteReel takes the source line's side that does not hold the placeholder.
    line.SetCompte2(CompteReel(*source));
    if (source->costCentre != 0)
        SetCentreContrepartie(line, source->costCentre);
}

void PrepareAffichageTVA(CVedrinDoc& doc, PtrList* list)
{
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr || !(doc.Options().options & OptionsFichier::kTVACodes))
        return;
    if (list == nullptr)
        list = &core->ecritures;
    const int count = PtrListGetCount(list);
    // Everything is cleared first, so a line no longer in a run keeps no values from an earlier
    // build.
    for (int i = 0; i < count; ++i) {
        SetMontantLie(*At(list, i), 0);
        SetRoleTVA(*At(list, i), kRoleBase);
    }
    // A line gets the VAT flag when its VAT entry type is nonzero.
    for (int i = 0; i < count; ++i)
        if (EstLigneMultiple(*At(list, i)))
            RemplitContrepartieMultiple(doc, list, i, At(list, i)->GetTypeTVA() != 0);
    // i jumps past each run, so every run is handled once; a line outside any run advances by one.
    for (int i = 0; i < count;) {
        int first = 0, last = 0;
        if (vedrin_lientva_bornes(core, list, i, &first, &last) != 0) {
            ++i;
            continue;
        }
        i = last + 1;
        Ecriture& base = *At(list, first);
        const std::uint16_t type = base.GetTypeTVA();
        // Types 2 and 5 put the VAT two lines after the base, other types one line after. A run
        // too short to reach its VAT line is skipped.
        const int vatIndex = first + (type == 2 || type == 5 ? 2 : 1);
        if (vatIndex > last)
            continue;
        Ecriture& vat = *At(list, vatIndex);
        SetMontantLie(base, vat.amount);
        SetRoleTVA(base, kRoleBase);
        SetMontantLie(vat, base.amount);
        SetRoleTVA(vat, kRoleTVA);
        int multiFirst = 0, multiLast = 0;
        // whole holds only when the multiple entry starting at the base spans exactly the run.
        const bool whole = vedrin_multiple_bornes(core, list, first, &multiFirst, &multiLast) == 0 &&
                           multiFirst == first && multiLast == last;
        if (whole && (last - vatIndex == 1 || last - vatIndex == 2)) {
            SetMontantLie(*At(list, vatIndex + 1), base.amount);
            SetRoleTVA(*At(list, vatIndex + 1), kRoleTroisieme);
        }
    }
}
