// The after-load pass of the document: the steps on the engine core and the repairs of accounts and
// entries, each at its place in the sequence, run on a document whose books were just read. What the
// steps find for the user is collected in the notes; the caller shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vizadu/fileformat/reader/after_load.h"
#include "vizadu/fileformat/document/standard_texts.h"

class CVedrinDoc;

namespace fileformat {

inline constexpr int kPlaceCreateMissingComptes = 1;
inline constexpr int kPlaceFindCompteSoldesNouveau = 8;
inline constexpr int kPlaceReplaceCompteSoldesNouveau = 9;
inline constexpr int kPlaceRepairComptesGroupes = 10;
inline constexpr int kPlaceRecalcSoldes = 13;
inline constexpr int kPlaceRepairEcrituresFlags = 15;
inline constexpr int kPlaceRepairComptesMiroir = 16;
inline constexpr int kPlaceFillMissingOuvBouclComptes = 17;
inline constexpr int kPlaceRepairLiens = 21;
inline constexpr int kPlaceClampPresaisiesDates = 22;
inline constexpr int kPlaceApplyMonthlyRates = 24;
inline constexpr int kPlaceBudgetMaps = 27;
inline constexpr int kPlaceRepairEcrituresRefs = 29;
inline constexpr int kPlaceRenumberLiens = 31;
inline constexpr int kPlaceCleanTitlesIndent = 32;
inline constexpr int kPlaceOrderOuvertureEcritures = 36;
inline constexpr int kPlaceRepairMontantsMonnaie = 37;
inline constexpr int kPlaceRepairCentreNames = 43;
inline constexpr int kPlaceSyncPrefixesNMC = 42;
inline constexpr int kPlaceRecalcBudgets = 44;
inline constexpr int kPlacePurgeBudgetCentres = 51;
inline constexpr int kPlaceRepairDuplicateAttachments = 52;
inline constexpr int kPlaceLocalizeStandardTexts = 55;
inline constexpr int kPlaceComputeNatureDepth = 54;
inline constexpr int kPlaceCheckComptesSpeciaux = 56;
inline constexpr int kPlaceMarkNaturesUsage = 59;
inline constexpr int kPlaceResetLangues = 60;

// The first format version that keeps several plan languages.
inline constexpr std::uint16_t kVersionPlanLanguages = 95;

// What the pass found for the user.
struct AfterLoadNotes {
    std::vector<std::string> stepsRun;          // names, in the order they ran
    std::vector<std::string> createdAccounts;   // accounts created because entries named them
    int postedOutsideYear = 0;                  // posted entries dated outside the accounting year
    bool erroneousMultiples = false;            // the erroneous-multiple-entries warning is due
};

// How the pass runs for one load.
struct DocAfterLoadRoad {
    std::uint16_t fileVersion = 0;  // the version read from the file
    bool mergeMember = false;       // no step runs
    bool batchRun = false;          // no step runs
    bool modelLoad = false;         // a document opened from a model: its currency amounts stay
    std::function<void(AfterLoadPass&)> moreSteps;  // steps other subsystems register for this load
    // The interface languages for the standard texts, asked only when the chart has several plan
    // languages.
    std::function<InterfaceLanguages()> languages = LoadInterfaceLanguages;
};

// Registers the account and entry repairs of the document at their places; they record into notes,
// which must outlive the pass's runs, and read road, which must outlive them too.
void RegisterDocumentSteps(AfterLoadPass& pass, AfterLoadNotes& notes, const DocAfterLoadRoad& road);

// The accounts' totals recomputed from the entries of the shown presentation's range: its dates, or
// its imputation periods when its filter works by periods.
void RecalcSoldesPresentation(CVedrinDoc& doc);

// The special accounts (the four result accounts and the carry-forward account) stop being used when
// one of them is empty or missing from the chart.
void CheckComptesSpeciaux(CVedrinDoc& doc);

// Gives the engine the document's current plan language (the first when the table's current one lies
// beyond its languages), then runs the core steps and the document's
// repairs on doc; the file option flags follow what the steps changed. Nothing runs without books.
AfterLoadNotes RunAfterLoad(CVedrinDoc& doc, const DocAfterLoadRoad& road);

// What follows the erroneous-entries warning: the document's erroneous-entries mark is set and the
// journal's seventh column position (thousandths of the line width) moves left to 970 when it lies
// beyond, leaving the right margin to the marks.
void AfterErroneousEntriesWarning(CVedrinDoc& doc);

}  // namespace fileformat
