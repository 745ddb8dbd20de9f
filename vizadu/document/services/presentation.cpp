/*
 * Helpers the presentation code calls, reading the document's formats, filters and shown kind.
 * Amount texts go through MontantToCStringFmt with the document's amount format. IsFiltreActif
 * picks the filter that owns a presentation kind: a document filter, the balance or quantities
 * filter, or an external one. It then asks that filter through Restreint with the context switched
 * to that kind. AddToMarkedSums chooses the side from the entry's placeholders and the shown kind.
 */
#include "vizadu/document/services/presentation.h"

#include <algorithm>

#include "platform/ui/lists.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/res/resource.h"

namespace {

bool EstMultiple(const char* field) { return static_cast<unsigned char>(field[0]) == kCompteMultiple; }

// The filter's own test, asked as the kind that owns the filter would be shown.
bool Restreint(const CVedrinDoc& doc, const CFiltreEcritures& filter, int kind)
{
    // Only a copy of the context is changed, so the document's own context keeps its kind.
    FiltreContexte context = doc.GetFiltreContexte();
    context.kind = kind;
    return filter.IsActive(context) != 0;
}

}  // namespace

std::string GetMontantTexte(const CVedrinDoc& doc, Montant amount, int decimals)
{
    std::string text;
    MontantToCStringFmt(doc.Formats().montant, amount, &text, decimals, true);
    return text;
}

std::string GetMontantArrondiTexte(const CVedrinDoc& doc, Montant amount)
{
    // Integer division truncates toward zero, so the rest carries the amount's sign. Example: 1250
    // gives 12 rest 50, so 13; -1250 gives -12 rest -50, so -13.
    Montant units = amount / 100;
    const Montant rest = amount % 100;
    if (rest >= 50) ++units;
    if (rest <= -50) --units;
    std::string text;
    MontantToCStringFmt(doc.Formats().montant, units, &text, 0, true);
    return text;
}

void FillPeriodeCombos(CVedrinDoc& doc, ui::ComboBox& from, ui::ComboBox& to)
{
    const auto& periods = doc.PeriodesImputation();
    // The count is bounded by both the file's period count and the loaded records. i + 1 < count
    // leaves the last record out, so 5 records give 4 lines.
    const int count = std::min<int>(doc.Fichier().nbPeriodes, static_cast<int>(periods.size()));
    for (int i = 0; i + 1 < count; ++i) {
        const std::string line = std::to_string(i + 1) + ": " + periods[static_cast<std::size_t>(i)].name.GetText();
        from.AddString(line);
        to.AddString(line);
    }
}

void AppendIndent(const CVedrinDoc& doc, const TextesListe& textes, std::string& text, int levels)
{
    if (levels <= 0) return;
    // The indent text is loaded once and then appended once per level.
    const std::string indent = LoadStringLangue(doc, textes, IDS_AMOUNT_INDENT);
    for (int i = 0; i < levels; ++i) text += indent;
}

bool IsFiltreActif(CVedrinDoc& doc, int kind, bool* journalFlag)
{
    const FiltresExternes& externes = doc.FiltresExternesPresentation();
    switch (kind) {
    case 0: case 3: case 16: {
        const CFiltreEcritures& filter = doc.GetFiltre(kind);
        // Only the journal reports the partial-multiple flag; kinds 3 and 16 leave journalFlag
        // untouched.
        if (kind == 0 && journalFlag) *journalFlag = filter.IsMultiplePartiel(doc.GetFiltreContexte()) != 0;
        return Restreint(doc, filter, kind);
    }
    case 1: case 4: case 5: case 6: case 7: case 9: case 11: case 23: case 17:
        return Restreint(doc, doc.GetFiltre(kind), kind);
    case 13:
        // A missing external filter counts as not filtered.
        return externes.decompteTVA && Restreint(doc, *externes.decompteTVA, kind);
    case 2: return Restreint(doc, doc.GetFiltreBalance(), kind);
    case 19: return Restreint(doc, doc.GetFiltreQuantites(), kind);
    case 21: return externes.tableur && Restreint(doc, *externes.tableur, kind);
    default: return false;
    }
}

bool IsPresentationFiltree(CVedrinDoc& doc, bool* journalFlag)
{
    return IsFiltreActif(doc, doc.GetPresentationKind(), journalFlag);
}

std::int32_t GetFiltreFusion(const CVedrinDoc& doc, std::int32_t filtreFusion)
{
    const int kind = doc.GetPresentationKind();
    // The journal (0) and the chart (1) get 0; every other kind gets filtreFusion.
    return kind == 0 || kind == 1 ? 0 : filtreFusion;
}

int MapJournalColumn(const CVedrinDoc& doc, int column, bool extraColumns, bool analytique)
{
    if (doc.GetPresentationKind() != 0 || column < 7) return column;
    // Example: column 7 gives 15 with extra columns and no cost accounting, and 12 otherwise.
    return column + (extraColumns && !analytique ? 8 : 5);
}

void AddToMarkedSums(const CVedrinDoc& doc, SommesMarquees& sums, int sign, const Ecriture& entry)
{
    // Only the sign of sign matters; any negative value takes the amount away.
    const Montant amount = sign < 0 ? -entry.amount : entry.amount;
    if (EstMultiple(entry.debitAccount)) {
        sums.credit += amount;
        return;
    }
    if (EstMultiple(entry.creditAccount)) {
        sums.debit += amount;
        return;
    }
    const int kind = doc.GetPresentationKind();
    if (kind == 0) {
        sums.debit += amount;
        sums.credit += amount;
    } else if (kind == 3) {
        // The shown number is compared with the credit side first. An entry naming it on neither
        // side adds nothing, and kinds other than 0 and 3 add nothing.
        const std::string shown = doc.GetCompteExtrait();
        if (shown == entry.creditAccount) sums.credit += amount;
        else if (shown == entry.debitAccount) sums.debit += amount;
    }
}
