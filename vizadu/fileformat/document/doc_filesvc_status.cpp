/*
 * Builds the document's status-bar texts and answers the view's questions about its current line,
 * each by branching on the shown presentation kind. Counts come from the document's state and its
 * count helpers, and the marked figures come from the entry road. Only the journal and the account
 * extract have marked-entry texts. The remaining functions read two general-definition options and
 * drive the tool-window holder, and none of them keeps state of its own.
 */
#include "vizadu/fileformat/document/doc_filesvc_status.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/core/modeless_holder.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

// Presentation kinds the panes and the painter tell apart.

constexpr int kTexteMarquees = 59152;
constexpr int kTexteSommesMarquees = 59153;

// Marked entries exist only in the journal and the account extract; both marked-entry texts are
// empty for every other kind.
bool AvecMarques(int kind) { return kind == presentation::kJournal || kind == presentation::kExtrait; }

// The kinds treated as chart views by the current-line queries: the plan kind and kinds 14, 18 and
// 24.
bool IsVuePlan(int kind) { return kind == presentation::kPlan || kind == 14 || kind == 18 || kind == 24; }

}  // namespace

std::string GetCountsText(CVedrinDoc& doc)
{
    // The shown line count leads every text; the kind adds the totals it is measured against.
    const int lines = doc.Etat().lignes;
    switch (doc.GetPresentationKind()) {
    case presentation::kJournal:
        return plat::FormatC(" %d / %d / %d", lines, GetNbEcrituresJournal(doc), GetNbEcritures(doc));
    case presentation::kExtrait:
        return plat::FormatC(" %d / %d", lines, GetNbEcrituresCompte(doc));
    case presentation::kPlan:
    case presentation::kBalance:
        return plat::FormatC(" %d / %d", lines, GetNbComptes(doc));
    default:
        return plat::FormatC(" %d", lines);
    }
}

std::string GetMarkedCountText(CVedrinDoc& doc)
{
    const int marked = doc.EntryRoad().GetMarkedCount();
    // A count of zero or below gives an empty text, as does any kind without marks.
    if (!AvecMarques(doc.GetPresentationKind()) || marked <= 0) return {};
    return " " + plat::FormatText(rc::LoadString(kTexteMarquees), {marked}) + " ";
}

std::string GetMarkedSumsText(CVedrinDoc& doc)
{
    const Montant debit = doc.EntryRoad().GetMarkedDebit();
    const Montant credit = doc.EntryRoad().GetMarkedCredit();
    // The text is empty only when both sums are zero; one non-zero side is enough to show both,
    // each formatted by FormatMontant.
    if (!AvecMarques(doc.GetPresentationKind()) || (debit == 0 && credit == 0)) return {};
    std::string d, c;
    FormatMontant(doc, debit, d, -1, false);
    FormatMontant(doc, credit, c, -1, false);
    return plat::FormatText(rc::LoadString(kTexteSommesMarquees), {d, c}) + " ";
}

bool HasCurrentLineMark(CVedrinDoc& doc, const LigneCourante& ligne)
{
    const int kind = doc.GetPresentationKind();
    // In the journal, an entry that the entry line is editing does not count.
    if (kind == presentation::kJournal) return ligne.ecriture != nullptr && !ligne.enEdition;
    if (IsVuePlan(kind)) return ligne.compte != nullptr && ligne.compte->IsCache();
    if (kind == presentation::kBalance) {
        Compte* account = nullptr;
        // A trial-balance line knows only a number, so the account is looked up in the core's map;
        // the lookup must return 0 and the account must be hidden. A missing core or an empty
        // number gives false before any lookup.
        return doc.GetVizadu() != nullptr && !ligne.numero.empty() &&
               CompteMapFind(doc.GetVizadu(), ligne.numero.c_str(), &account, false) == 0 && account->IsCache();
    }
    return false;
}

RefLigneCourante GetCurrentLineRef(CVedrinDoc& doc, const LigneCourante& ligne)
{
    const int kind = doc.GetPresentationKind();
    // Any other kind gives an empty reference, with both pointers null.
    if (kind == presentation::kJournal) return {ligne.ecriture, nullptr};
    if (IsVuePlan(kind) || kind == presentation::kBalance) return {nullptr, ligne.compte};
    return {};
}

bool GetDefOptionTextFields(const CVedrinDoc& doc) { return doc.Reglages().defGen.optionTextFields != 0; }

bool GetDefOptionExtraColumns(const CVedrinDoc& doc) { return doc.Reglages().defGen.optionExtraColumns != 0; }

void ShowModelessWindow(CVedrinDoc& doc, CModelessDlgHolder& toolWindow, bool activating)
{
    // Only an activation with the chart shown makes the window visible; every other call hides it.
    // The second argument goes to ShowAll as given.
    if (activating && doc.GetPresentationKind() == presentation::kPlan)
        toolWindow.ShowAll(CModelessDlgHolder::kShow, false);
    else
        toolWindow.ShowAll(CModelessDlgHolder::kHide, true);
}
