// Feature tests of the document for the format version of a save.
#include "vizadu/fileformat/document/format_features.h"

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/text/date_text.h"

namespace fileformat {

namespace {

// True when an account of the books satisfies the test.
template <typename Test>
bool AnyAccount(CVedrinDoc& doc, Test test)
{
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return false;
    bool found = false;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
        found = test(*a);
        return !found;
    });
    return found;
}

// Counts only indices from up to to-1: AnyNonZero(a.previous, 1, 6) tests previous[1] to
// previous[5].
bool AnyNonZero(const Montant* amounts, int from, int to)
{
    for (int i = from; i < to; ++i)
        if (amounts[i] != 0) return true;
    return false;
}

}  // namespace

// Only an exact match counts: a change date one day before or after 1.1.2018 gives false.
bool HasVatChangeDate2018(CVedrinDoc& doc)
{
    vizui::DayNumber day = 0;
    vizui::DateToDay(2018, 1, 1, day);
    return doc.Reglages().tva.dateChangement == day;
}

bool HasVatCodeOption(CVedrinDoc& doc)
{
    return (doc.Options().options & OptionsFichier::kTVACodes) != 0;
}

bool HasNetTaxRateWithVatCodes(CVedrinDoc& doc)
{
    // Both must hold: the net-tax-rate bit alone, or a non-zero modeTVA alone, gives false.
    return (doc.Options().options & OptionsFichier::kMethodeTauxNet) != 0 && doc.Blocs().modeTVA != 0;
}

// Scans previous[1] to previous[5] of each account; one non-zero amount in one account is enough.
bool HasOuterYearAmounts(CVedrinDoc& doc)
{
    // previous[0] is last year, which every format keeps.
    return AnyAccount(doc, [](const Compte& a) { return AnyNonZero(a.previous, 1, 6); });
}

// Scans budgets[3] to budgets[6]; budgets[0] is not tested.
bool HasOuterYearBudgets(CVedrinDoc& doc)
{
    // budgets[1] is this year and budgets[2] next year, which every format keeps.
    return AnyAccount(doc, [](const Compte& a) { return AnyNonZero(a.budgets, 3, 7); });
}

bool HasMoreThanFiveVatRates(CVedrinDoc& doc)
{
    // Only the slots from kSlotsNormaux up to kSlots-1 are scanned; a non-zero rate in any of the
    // four sets is enough.
    const TauxTVASlots& t = doc.TauxTVA();
    for (int slot = TauxTVASlots::kSlotsNormaux; slot < TauxTVASlots::kSlots; ++slot)
        if (t.ancienNormal[slot] != 0 || t.nouveauNormal[slot] != 0 || t.ancienForfait[slot] != 0 ||
            t.nouveauForfait[slot] != 0)
            return true;
    return false;
}

bool HasCostCentreBudgets(CVedrinDoc& doc)
{
    // An account listed with an empty centre list does not count.
    for (const auto& [account, centres] : doc.ChartState().budgets.centresParCompte)
        if (!centres.empty()) return true;
    return false;
}

bool HasMergeInformation(CVedrinDoc& doc)
{
    const FusionFileRecord& f = doc.Fusion();
    // parentPath[0] != 0 tests for a non-empty path.
    return f.number != 0 || f.merged != 0 || f.parentPath[0] != 0 || doc.Listes().fusions.GetCount() != 0;
}

bool HasCostCentreBalances(CVedrinDoc& doc)
{
    // Records that are not CCentreCharge are skipped.
    for (CIDObject* record : doc.Listes().centres) {
        const auto* centre = dynamic_cast<const CCentreCharge*>(record);
        if (centre == nullptr) continue;
        for (Montant m : centre->accumulated)
            if (m != 0) return true;
    }
    return false;
}

bool HasCostAccounting(CVedrinDoc& doc)
{
    return doc.IsAnalytique() != 0;
}

bool HasSpecialFilters(CVedrinDoc& doc)
{
    for (int k : {kind::kBalance, kind::kBilan, kind::kPP})
        if (doc.GetFiltre(k).m_bFiltreSpecial != 0) return true;
    return false;
}

// Books that refer to attachment sets need a format version that keeps those references.
bool HoldsAttachmentSets(CVedrinDoc& doc)
{
    // Each callback overwrites found, so the result relies on a walk ending when its callback
    // returns false, right after the first match. In the account walk, found || keeps a match from
    // the entries, and that walk's callback then returns false at once.
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return false;
    bool found = false;
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        found = e->attachmentSet != 0;
        return !found;
    });
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
        found = found || a->attachmentSet != 0;
        return !found;
    });
    return found;
}

FormatFeatures FeaturesOfDocument(CVedrinDoc& doc)
{
    // All flags are read from the document as it stands at call time.
    FormatFeatures f;
    f.vatChangeDate2018 = HasVatChangeDate2018(doc);
    f.vatCodeOption = HasVatCodeOption(doc);
    f.netTaxRateWithVatCodes = HasNetTaxRateWithVatCodes(doc);
    f.outerYearAmounts = HasOuterYearAmounts(doc);
    f.outerYearBudgets = HasOuterYearBudgets(doc);
    f.moreThanFiveVatRates = HasMoreThanFiveVatRates(doc);
    f.costCentreBudgets = HasCostCentreBudgets(doc);
    f.mergeInformation = HasMergeInformation(doc);
    f.costCentreBalances = HasCostCentreBalances(doc);
    f.costAccounting = HasCostAccounting(doc);
    f.specialFilters = HasSpecialFilters(doc);
    // A count, not a flag.
    f.journalCount = doc.Journaux().GetJournalCount();
    f.attachments = HoldsAttachmentSets(doc);
    f.severalPlanLanguages = doc.Blocs().langues.nombre > 1;  // else a save drops the languages
    // The statement sequence needs its own place in the file, a concordance statement a newer one.
    const DocDecomptesEnreg& decomptes = doc.DecomptesEnreg();
    f.eVat = decomptes.modeNouveau;
    // Only the last statement in nouveaux decides; an empty list gives false.
    f.reconciliationStatements = !decomptes.nouveaux.empty() && decomptes.nouveaux.back().IsConcordance();
    return f;
}

}  // namespace fileformat
