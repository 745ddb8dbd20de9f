// The after-load pass of the document.
#include "vizadu/fileformat/document/doc_after_load.h"

#include <algorithm>

#include "libquessa/trace_file.h"
#include "vizadu/document/budgets/budget_blocks.h"
#include "vizadu/document/budgets/budget_computation.h"
#include "vizadu/document/budgets/budget_store.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/document/account_repairs.h"
#include "vizadu/fileformat/document/entry_repairs.h"
#include "vizadu/fileformat/document/standard_texts.h"
#include "vizadu/fileformat/repairs/vat_document_repairs.h"
#include "vizadu/res/resource.h"

namespace fileformat {

namespace {

// Compared with the filter's date mode; any other mode filters by dates.
constexpr std::int32_t kModeDatesPeriodes = 1;  // a filter by imputation periods

// context.document carries no type, so the cast relies on RunAfterLoad having stored a CVedrinDoc
// there.
CVedrinDoc& Doc(AfterLoadContext& c) { return *static_cast<CVedrinDoc*>(c.document); }

// The opening-balance account travels with the engine's file header.
SoldesNouveau ReadSoldesNouveau(const Vizadu* core)
{
    // A nonzero opening switch means the opening-balance account is active.
    return {core->openingAccount, core->openingSwitch != 0};
}

void WriteSoldesNouveau(Vizadu* core, const SoldesNouveau& s)
{
    // Writes the account number and the switch back into the engine's header, where the later
    // steps read them.
    SetHeaderLink(core, s.compte.c_str(), s.actif ? 1 : 0);
}

}  // namespace

void RecalcSoldesPresentation(CVedrinDoc& doc)
{
    const CFiltreEcritures& filter = doc.GetFiltreCourant();
    FiltreSoldes range;
    // Only one pair of bounds is filled: the periods in period mode, and the dates in every other
    // mode.
    if (filter.m_nModeDates == kModeDatesPeriodes) {
        range.fromPeriod = filter.m_nPeriodeDebut;
        range.toPeriod = filter.m_nPeriodeFin;
    } else {
        range.fromDate = filter.m_DateDebut;
        range.toDate = filter.m_DateFin;
    }
    ComputeSoldesComptes(doc.GetVizadu(), range);
}

void CheckComptesSpeciaux(CVedrinDoc& doc)
{
    // The first empty number, or the first number missing from the chart, turns the special
    // accounts off and ends the loop.
    for (const std::string& number : doc.ComptesSpeciaux())
        if (number.empty() || CompteMapGet(doc.GetVizadu(), number.c_str()) == nullptr) {
            doc.ComptesSpeciauxActifs() = 0;
            return;
        }
}

void RegisterDocumentSteps(AfterLoadPass& pass, AfterLoadNotes& notes, const DocAfterLoadRoad& road)
{
    // The lambdas that capture notes write into the caller's AfterLoadNotes when the pass runs,
    // not when they are registered.
    pass.Register(kPlaceCreateMissingComptes, "missing accounts",
                  [&notes](AfterLoadContext& c) { notes.createdAccounts = CreateMissingComptes(Doc(c)); });
    pass.Register(kPlaceFindCompteSoldesNouveau, "opening-balance account", [](AfterLoadContext& c) {
        // Reads the account from the header, lets FindCompteSoldesNouveau adjust it, and writes it
        // back; the opening-entries step reads that result from the header.
        SoldesNouveau s = ReadSoldesNouveau(c.core);
        FindCompteSoldesNouveau(Doc(c), s);
        WriteSoldesNouveau(c.core, s);
    });
    pass.Register(kPlaceReplaceCompteSoldesNouveau, "opening entries", [](AfterLoadContext& c) {
        const SoldesNouveau s = ReadSoldesNouveau(c.core);
        // Opening entries are replaced only while the opening-balance switch is on.
        if (s.actif) ReplaceCompteSoldesNouveau(Doc(c), false, s);
    });
    pass.Register(kPlaceRepairComptesGroupes, "group accounts", [](AfterLoadContext& c) { RepairComptesGroupes(Doc(c)); });
    pass.Register(kPlaceRecalcSoldes, "balances", [](AfterLoadContext& c) { RecalcSoldesPresentation(Doc(c)); });
    pass.Register(kPlaceRepairEcrituresFlags, "entry flags", [](AfterLoadContext& c) { RepairEcrituresFlags(Doc(c)); });
    pass.Register(kPlaceRepairComptesMiroir, "mirror accounts", [](AfterLoadContext& c) { RepairComptesMiroir(Doc(c)); });
    pass.Register(kPlaceFillMissingOuvBouclComptes, "closing accounts", [](AfterLoadContext& c) {
        FillMissingOuvBouclComptes(Doc(c), c.core->openingSwitch != 0);
    });
    pass.Register(kPlaceRepairLiens, "VAT links", [](AfterLoadContext& c) { RepairLiens(Doc(c)); });
    pass.Register(kPlaceClampPresaisiesDates, "pre-entered dates",
                  [&notes](AfterLoadContext& c) { notes.postedOutsideYear = ClampPresaisiesDates(Doc(c)); });
    pass.Register(kPlaceApplyMonthlyRates, "entry currencies", [](AfterLoadContext& c) { ApplyMonthlyRates(Doc(c)); });
    pass.Register(kPlaceRepairEcrituresRefs, "entry references",
                  [](AfterLoadContext& c) { RepairEcrituresRefs(Doc(c), nullptr); });
    pass.Register(kPlaceRenumberLiens, "VAT link numbers", [](AfterLoadContext& c) { RenumberLiens(Doc(c)); });
    pass.Register(kPlaceCleanTitlesIndent, "title indents", [](AfterLoadContext& c) {
        CVedrinDoc& doc = Doc(c);
        CleanTitlesIndent(doc, LoadStringLangue(doc, doc.TextesLangues().listes[0], IDS_LEVEL_INDENT));
    });
    pass.Register(kPlaceOrderOuvertureEcritures, "opening entries first",
                  [](AfterLoadContext& c) { OrderOuvertureEcritures(Doc(c)); });
    // A document opened from a model never registers the currency-amount repair, so its amounts
    // stay as they were read.
    if (!road.modelLoad)
        pass.Register(kPlaceRepairMontantsMonnaie, "currency amounts",
                      [](AfterLoadContext& c) { RepairMontantsMonnaie(Doc(c)); });
    pass.Register(kPlaceBudgetMaps, "budget maps", [](AfterLoadContext& c) {
        CVedrinDoc& doc = Doc(c);
        // The calculation settings read from the file are parsed once and then cleared before the
        // budget purges run.
        budgets::ParseBudgetCalcSettings(doc, doc.ChartState().budgets.reglagesCalculLus);
        doc.ChartState().budgets.reglagesCalculLus.clear();
        budgets::PurgePeriodBudgets(doc);
        budgets::PurgeBudgetsCentresComptes(doc);
    });
    pass.Register(kPlaceRepairCentreNames, "cost-centre names", [](AfterLoadContext& c) { RepairCentreNames(Doc(c)); });
    pass.Register(kPlaceSyncPrefixesNMC, "nature prefixes", [](AfterLoadContext& c) { SyncPrefixesNMC(Doc(c)); });
    pass.Register(kPlaceRecalcBudgets, "budgets", [](AfterLoadContext& c) {
        budgets::RecalcBudgets(Doc(c));
        budgets::RecalcBudgetsAnalytiques(Doc(c));
    });
    pass.Register(kPlacePurgeBudgetCentres, "cost-centre budgets",
                  [](AfterLoadContext& c) { budgets::PurgeBudgetCentresPeriodes(Doc(c)); });
    pass.Register(kPlaceRepairDuplicateAttachments, "shared attachment sets",
                  [](AfterLoadContext& c) { RepairDuplicateAttachments(Doc(c)); });
    pass.Register(kPlaceLocalizeStandardTexts, "standard texts", [&road](AfterLoadContext& c) {
        CVedrinDoc& doc = Doc(c);
        // The languages function is called only when the chart has more than one plan language and
        // a function is given.
        if (doc.Blocs().langues.nombre > 1 && road.languages) LocalizeStandardTexts(doc, road.languages());
    });
    pass.Register(kPlaceComputeNatureDepth, "nature depth", [](AfterLoadContext& c) { ComputeNatureDepth(Doc(c)); });
    pass.Register(kPlaceCheckComptesSpeciaux, "special accounts", [](AfterLoadContext& c) { CheckComptesSpeciaux(Doc(c)); });
    pass.Register(kPlaceMarkNaturesUsage, "nature headings", [](AfterLoadContext& c) {
        // Nature headings are marked only in the NMC program mode.
        if (vizadu::IsNMC()) MarkNaturesUsage(Doc(c));
    });
    pass.Register(kPlaceResetLangues, "plan languages", [](AfterLoadContext& c) {
        // Files from version 95 on keep their language table. Older files get an empty table that
        // keeps only its text type, and the current language becomes 0.
        if (c.fileVersion >= kVersionPlanLanguages) return;
        CVedrinDoc& doc = Doc(c);
        DocLangues& table = doc.Blocs().langues;
        const std::int32_t textType = table.typeTexte;
        table = DocLangues{};
        table.typeTexte = textType;
        doc.SetLangueCourante(0);
    });
}

AfterLoadNotes RunAfterLoad(CVedrinDoc& doc, const DocAfterLoadRoad& road)
{
    AfterLoadNotes notes;
    // Without books, the notes stay empty, no step runs and the language table is left untouched.
    if (doc.GetVizadu() == nullptr) return notes;
    DocLangues& table = doc.Blocs().langues;
    // An out-of-range current language falls back to the first; for example, a current index of 3
    // with 2 languages becomes 0.
    if (table.courante < 0 || table.courante >= table.nombre) table.courante = 0;
    doc.SyncLangueMoteur();
    AfterLoadPass pass;
    // Registration order: the core steps, the document repairs, the VAT repairs, then the steps
    // the caller adds for this load.
    RegisterCoreSteps(pass);
    RegisterDocumentSteps(pass, notes, road);
    RegisterDocumentVatRepairs(pass);
    if (road.moreSteps) road.moreSteps(pass);
    AfterLoadContext context;
    context.core = doc.GetVizadu();
    context.fileVersion = road.fileVersion;
    // The file flags are copied into the context and written back after the run, so the changes
    // the steps make reach the document's options.
    context.fileFlags = doc.Options().options;
    context.document = &doc;
    context.mergeMember = road.mergeMember;
    context.batchRun = road.batchRun;
    // The renumbering of the multiple entries gives the counter its new value; without it the file's
    // counter stays.
    context.multipleCounter = doc.EntryRoad().GetNumeroMulti();
    notes.stepsRun = pass.Run(context);
    doc.Options().options = context.fileFlags;
    // The counter is written back whether or not a step changed it.
    doc.EntryRoad().SetNumeroMulti(context.multipleCounter);
    notes.erroneousMultiples = context.unbalancedMultiples;
    return notes;
}

void AfterErroneousEntriesWarning(CVedrinDoc& doc)
{
    constexpr std::size_t kJournalLayout = 0;
    constexpr std::size_t kMarginColumn = 6;       // the seventh column position
    constexpr std::int32_t kMarginPosition = 970;  // leaves the right margin to the marks
    doc.EcrituresErronees() = true;
    // A reference into the journal layout, so the min below changes the stored position in place;
    // for example, 985 becomes 970 and 950 stays.
    std::int32_t& margin = doc.Blocs().colonnes.tables[kJournalLayout][kMarginColumn];
    margin = std::min(margin, kMarginPosition);
}

}  // namespace fileformat
