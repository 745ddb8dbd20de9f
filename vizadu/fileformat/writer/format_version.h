// Format versions of the accounting file: the header words and the format generation derived from a
// version, the record versions of the engine block chosen by the generation, the lowest version that
// holds what a document uses, the older formats offered to the user and what each of them loses.
//
// The program writes the versions 86 to 102. A version raises the generation (4 to 27), and the
// generation raises the account and entry record versions; every field a version introduced is
// written only from that version on.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct Vizadu;

namespace fileformat {

inline constexpr std::uint16_t kVersionAuto = 86;      // what a document with nothing special gets
inline constexpr std::uint16_t kVersionNewest = 102;
inline constexpr std::uint16_t kGenerationNewest = 27;  // a reader refuses anything above

// Header words 1, 2 and 5 derived from the format version.
struct HeaderRevision {
    std::uint16_t major;       // program major revision
    std::uint16_t minor;       // program minor revision
    std::uint16_t generation;  // format generation, chooses the engine block's record versions
};

// needsEntryRecord24 matters for version 70 only (generation 5, else 4).
HeaderRevision SetHeaderRevision(std::uint16_t version, bool needsEntryRecord24 = false);
std::uint16_t FormatGeneration(std::uint16_t version, bool needsEntryRecord24 = false);

// Record versions of the accounts and entries written for a generation (4 to 27).
struct RecordVersions {
    std::uint16_t account;
    std::uint16_t entry;
};
RecordVersions RecordVersionsFor(std::uint16_t generation);

// What the usage scan finds in the books.
struct UsageRecord {
    bool rateModeEntries = false;     // an entry has a rate mode or rate source byte
    bool markedEntries = false;       // marked with the marker tool
    bool debtorCreditorAccounts = false;
    bool longAccountNumbers = false;  // more than 15 characters
    bool longAccountTitles = false;   // display title of more than 79 characters
    bool longDocumentNumbers = false; // more than 11 characters
    bool longEntryTexts = false;      // more than 79 characters
    bool budget1Accounts = false;
    bool changeSignAccounts = false;  // an account has the change-sign attribute
    bool chartManuallySorted = false; // the chart is not in number order
    int groupEntries = 0;
    int referenceEntries = 0;
    int quantityEntries = 0;
    int openingEntries = 0;
    int reopeningEntries = 0;
    int periodEntries = 0;
    int vatCodeEntries = 0;
    int costCentreEntries = 0;
    int currencyEntries = 0;
    int preEnteredEntries = 0;
    int entryCount = 0;               // master list, pre-entered entries included
    std::set<int> journalsUsed;       // journal numbers 0 and above
    std::set<std::uint32_t> attachmentSlots;
};

// Walks every account and every entry of the core; attachmentSets are the numbers of the document's
// attachment-set list.
UsageRecord ScanUsage(Vizadu* core, const std::vector<std::uint32_t>& attachmentSets = {});

// Features that other parts of the document answer for (merge, VAT, budgets, presentations, ...).
struct FormatFeatures {
    bool municipal = false;
    bool reconciliationStatements = false;
    bool eVat = false;
    bool vatChangeDate2018 = false;       // the standard VAT change date is 1.1.2018
    bool vatCodeOption = false;           // bit 0x20000000 of the file option flags
    bool netTaxRateWithVatCodes = false;  // bit 0x80000 and the VAT-code mode
    bool currencyMonthlyValues = false;
    bool newAttachments = false;
    bool outerYearAmounts = false;        // amounts before last year
    bool outerYearBudgets = false;        // budgets beyond next year
    bool moreThanFiveVatRates = false;
    bool severalPlanLanguages = false;
    bool attachments = false;
    bool previousYearEvolution = false;
    bool changedColumnLayouts = false;
    bool costCentreBudgets = false;
    bool mergeInformation = false;
    bool costCentreBalances = false;
    bool costAccounting = false;
    bool specialFilters = false;
    bool periodicTitles = false;
    int journalCount = 0;
};

// Lowest format version that holds the document's features.
std::uint16_t NeedVersionNumber(const FormatFeatures& features, const UsageRecord& usage);
// Lowest version below which the file cannot be written at all; 0 when there is no such limit.
std::uint16_t NeedVersionNumberBase(const UsageRecord& usage, const FormatFeatures& features);

// The version bookkeeping of a document between saves.
struct VersionState {
    std::uint16_t versionNumber = 74;       // last written; a new document starts with 74
    std::uint16_t saveAsVersionNumber = 0;  // older format chosen by the user, 0 = automatic
    std::uint16_t requestedVersion = 0;     // a minimum asked for by the merge export, 0 = none
    bool version97Pending = false;          // attachment references converted at open
};

// Sets versionNumber from the need, the requested minimum and the pending flag, and consumes both.
void AdjustVersionNumber(VersionState& state, std::uint16_t need);
// The version a save writes: the chosen older format, else the adjusted one. Stored in versionNumber.
std::uint16_t ChooseWriteVersion(VersionState& state, std::uint16_t need);

// The older-format table: label and version of a row; the label is null from row 11 on.
const char* GetFormatVersionLabel(int row);
std::uint16_t GetFormatVersionNumber(int row);
// Program version of a format version ("13.2" for 102, "6.0" below 90).
std::string GetVersionLabel(std::uint16_t version);

// String numbers of what the format version loses (vital or non-vital list), in table order.
std::vector<int> FormatLossList(std::uint16_t version, bool vital, const FormatFeatures& features,
                                const UsageRecord& usage);
// String numbers of the causes that forbid the format version, in order.
std::vector<int> FormatBlockList(std::uint16_t version, const UsageRecord& usage);

}  // namespace fileformat
