/*
 * Picks and runs the filter dialog for a presentation kind, always on a copy: the dialog edits its
 * own filtre member and only OK writes that back into the document's filter, stamped with a kind
 * word. Account dialogs also carry the special entry filter of their slot, written back only for
 * templates that are not categories-only. Shift skips every dialog and toggles the filter in the
 * document's context instead.
 */
#include "vizadu/view/filters/filter_editing.h"

#include "platform/ui/messages.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/view/filters/account_filter_dialog.h"
#include "vizadu/view/filters/entry_filter_dialog.h"
#include "vizadu/view/filters/period_dialog.h"
#include "vizadu/view/filters/vat_statement_filter_dialog.h"

namespace vfilter {
namespace {

// Filter slots of the balances' special entry filters.
constexpr int kSlotSpecialBalance = 4;
constexpr int kSlotSpecialQuantites = 8;

// Runs a dialog on its copy of the filter; only OK writes the copy back, with the dialog's word.
template <class Dialog>
int EditeCopie(Dialog& dialog, CFiltreEcritures& filtre, int origine)
{
    // Cancel returns before any write, so the caller's filter is left as it was.
    if (dialog.DoModal() != ui::IDOK) return kFiltreAnnule;
    filtre = dialog.filtre;
    // The word is set after the copy, overriding whatever the dialog's copy held.
    filtre.m_nOrigine = origine;
    return kFiltreOk;
}

}  // namespace

CFiltreEcritures& FiltreSpecial(CVedrinDoc& doc, int kind)
{
    // Kind 19 uses slot 8, every other kind slot 4.
    return doc.GetFiltreSlot(kind == 19 ? kSlotSpecialQuantites : kSlotSpecialBalance);
}

int EditFiltreEcritures(CVedrinDoc& doc, CFiltreEcritures& filtre, int kind)
{
    CFiletEcrituresDlg dialog(doc, filtre, kind, false);
    return EditeCopie(dialog, filtre, kOrigineEcritures);
}

int EditFiltreDecTVA(CVedrinDoc& doc, CFiltreEcritures& filtre)
{
    CFiltreDecTVADlg dialog(doc, filtre);
    return EditeCopie(dialog, filtre, kOrigineDecTVA);
}

int EditFiltreBilan(CVedrinDoc& doc, CFiltreEcritures& filtre)
{
    CFiletbDlg dialog(doc, filtre);
    return EditeCopie(dialog, filtre, kOriginePeriode);
}

int EditFiltreComptes(CVedrinDoc& doc, int kind, CFiltreEcritures& filtre)
{
    const int templateId = TemplateFiltreComptes(kind, vizadu::IsNMC());
    CFiltreEcritures& special = FiltreSpecial(doc, kind);
    CFiletComptesDlg dialog(doc, kind, templateId, filtre, special);
    if (dialog.DoModal() != ui::IDOK) return kFiltreAnnule;
    filtre = dialog.filtre;
    const bool categoriesOnly = templateId == kTemplateComptes || templateId == kTemplateComptesNMC;
    // The two categories-only templates stamp word 1, every other template word 4.
    filtre.m_nOrigine = categoriesOnly ? kOrigineComptes : kOrigineComptesPeriode;
    // The special entry filter edited through its button counts from now on.
    if (!categoriesOnly && &special != &filtre) special = dialog.special;
    return kFiltreOk;
}

int EditFiltreComptesCurrent(CVedrinDoc& doc, bool shift)
{
    const int kind = doc.GetPresentationKind();
    CFiltreEcritures* filtre = nullptr;
    switch (kind) {
    case 1: case 2: case 14: case 18: case 24: case 19: filtre = doc.GetFiltreModifiable(kind); break;
    default: return kFiltreAnnule;
    }
    if (filtre == nullptr) return kFiltreAnnule;
    if (shift) {
        filtre->Toggle(doc.GetFiltreContexte());
        return kFiltreOk;
    }
    return EditFiltreComptes(doc, kind, *filtre);
}

int EditFiltreFavori(CVedrinDoc& doc, int kind, CFiltreEcritures& filtre)
{
    return kind == 2 ? EditFiltreComptes(doc, 2, filtre) : EditFiltreBilan(doc, filtre);
}

int RunFilter(CVedrinDoc& doc, int kind, bool shift)
{
    switch (kind) {
    case 0: case 3: case 16: case 17:
    case 4: case 5: case 6: case 7: case 8: case 9: case 11: case 23: case 13: {
        CFiltreEcritures* filtre = doc.GetFiltreModifiable(kind);
        // A kind whose filter the document does not give yields 0, like a kind without a filter.
        if (filtre == nullptr) return 0;
        if (shift) {
            filtre->Toggle(doc.GetFiltreContexte());
            return kFiltreOk;
        }
        const bool entries = kind == 0 || kind == 3 || kind == 16 || kind == 17;
        // Kind 13 is tested before the entries-or-statements choice, so the VAT statement gets its
        // own dialog.
        if (kind == 13) return EditFiltreDecTVA(doc, *filtre);
        return entries ? EditFiltreEcritures(doc, *filtre, kind) : EditFiltreBilan(doc, *filtre);
    }
    case 1: case 2: case 14: case 18: case 19: case 24:
        return EditFiltreComptesCurrent(doc, shift);
    default:
        return 0;
    }
}

}  // namespace vfilter
