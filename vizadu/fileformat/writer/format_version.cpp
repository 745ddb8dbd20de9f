// Format version rules: header revisions, generations, record versions, the usage scan, the minimum
// version of a document and the older-format table with its loss and block lists.
#include "vizadu/fileformat/writer/format_version.h"

#include <algorithm>
#include <cstring>

#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/vizadu.h"

namespace fileformat {

// 70 is the only version that depends on needsEntryRecord24. Any unlisted version, including 86,
// 97, 98, 101 and 102, gets generation 27.
std::uint16_t FormatGeneration(std::uint16_t version, bool needsEntryRecord24)
{
    switch (version) {
    case 70: return needsEntryRecord24 ? 5 : 4;
    case 72: case 74: return 7;
    case 76: return 8;
    case 80: return 9;
    case 82: case 84: return 10;
    case 85: case 86: case 87: return 12;
    case 88: return 13;
    case 89: return 14;
    case 90: return 16;
    case 91: return 17;
    case 92: return 18;
    case 93: return 19;
    case 94: return 20;
    case 95: return 21;
    case 96: return 22;
    case 99: return 24;
    case 100: return 25;
    default: return kGenerationNewest;
    }
}

HeaderRevision SetHeaderRevision(std::uint16_t version, bool needsEntryRecord24)
{
    // Major 8 and minor 18 stand unless the switch below names the version. So 84 gives {4, 0, 10}
    // and 102 gives {8, 18, 27}.
    HeaderRevision r{8, 18, FormatGeneration(version, needsEntryRecord24)};
    switch (version) {
    case 84: r.major = 4; r.minor = 0; break;
    case 82: r.major = 3; r.minor = 4; break;
    case 80: r.major = 3; r.minor = 3; break;
    case 76: r.major = 3; r.minor = 2; break;
    case 72: case 74: r.major = 3; r.minor = 1; break;
    case 70: r.major = 2; r.minor = 9; break;
    default: break;  // 85 and above, and every version without a release of its own
    }
    return r;
}

RecordVersions RecordVersionsFor(std::uint16_t generation)
{
    // Generations are tested in rising bands, and anything above 17 gets the newest pair. For
    // example, generation 10 gives account 24 and entry 30, and generation 27 gives 27 and 38.
    if (generation <= 4) return {22, 22};
    if (generation == 5) return {22, 24};
    if (generation == 6) return {24, 26};
    if (generation <= 8) return {24, 28};
    if (generation <= 10) return {24, 30};
    if (generation == 11) return {25, 32};
    if (generation <= 15) return {25, 34};
    if (generation == 16) return {25, 36};
    if (generation == 17) return {26, 36};
    return {27, 38};
}

UsageRecord ScanUsage(Vizadu* core, const std::vector<std::uint32_t>& attachmentSets)
{
    UsageRecord u;
    // Attachment slots are recorded even when there is no core, so a null core still returns them.
    u.attachmentSlots.insert(attachmentSets.begin(), attachmentSets.end());
    if (core == nullptr)
        return u;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
        // Each flag is one-way: one long number or title anywhere sets it, and later accounts
        // cannot clear it.
        if (std::strlen(a->number) > 15) u.longAccountNumbers = true;
        if (std::strlen(a->GetTitre(core)) > 79) u.longAccountTitles = true;
        if (a->debtorCreditor != 0) u.debtorCreditorAccounts = true;
        if (a->changeSign != 0) u.changeSignAccounts = true;
        if (a->budgets[1] != 0) u.budget1Accounts = true;
        return true;
    });
    // A result of 0 from the sort check counts as a chart not in number order.
    u.chartManuallySorted = AreComptesSortedByNumber(core) == 0;
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        // Every entry of the master list is counted, pre-entered ones included; those are also
        // counted separately below.
        ++u.entryCount;
        if (e->rateMode != 0 || e->rateSource != 0) u.rateModeEntries = true;
        if (e->IsMarquee()) u.markedEntries = true;
        if (e->group[0] != 0) ++u.groupEntries;
        if (e->reference[0] != 0) ++u.referenceEntries;
        if (std::strlen(e->piece) > 11) u.longDocumentNumbers = true;
        if (std::strlen(e->text) > 79) u.longEntryTexts = true;
        if (e->quantity != kQuantiteAucune) ++u.quantityEntries;
        if (e->flags & kEcrOuverture) ++u.openingEntries;
        if (e->flags & kEcrReouverture) ++u.reopeningEntries;
        if (e->period != 0) ++u.periodEntries;
        if (e->vatCode != 0) ++u.vatCodeEntries;
        if (e->costCentre != 0) ++u.costCentreEntries;
        if (e->currency != 0) ++u.currencyEntries;
        if (e->journal == kJournalPresaisie) ++u.preEnteredEntries;
        // Negative journal numbers are not recorded.
        if (e->journal >= 0) u.journalsUsed.insert(e->journal);
        return true;
    });
    return u;
}

namespace {

// A minimum version paired with a test over the features and the usage. The captureless lambdas of
// kRules convert to this function pointer.
struct VersionRule {
    std::uint16_t minimum;
    bool (*holds)(const FormatFeatures& f, const UsageRecord& u);
};

// Every rule whose condition holds raises the version to its minimum.
constexpr VersionRule kRules[] = {
    {102, [](const FormatFeatures& f, const UsageRecord&) { return f.reconciliationStatements; }},
    {101, [](const FormatFeatures& f, const UsageRecord&) { return f.eVat; }},
    {100, [](const FormatFeatures& f, const UsageRecord&) { return f.vatChangeDate2018; }},
    {99, [](const FormatFeatures& f, const UsageRecord&) { return f.currencyMonthlyValues; }},
    {99, [](const FormatFeatures&, const UsageRecord& u) { return u.rateModeEntries; }},
    {97, [](const FormatFeatures& f, const UsageRecord&) { return f.newAttachments; }},
    {96, [](const FormatFeatures& f, const UsageRecord&) { return f.outerYearAmounts || f.outerYearBudgets; }},
    {96, [](const FormatFeatures& f, const UsageRecord&) { return f.moreThanFiveVatRates; }},
    {95, [](const FormatFeatures& f, const UsageRecord&) { return f.severalPlanLanguages; }},
    {94, [](const FormatFeatures& f, const UsageRecord&) { return f.attachments; }},
    {93, [](const FormatFeatures& f, const UsageRecord&) { return f.netTaxRateWithVatCodes; }},
    {92, [](const FormatFeatures& f, const UsageRecord&) { return f.previousYearEvolution; }},
    {92, [](const FormatFeatures&, const UsageRecord& u) {
         return u.groupEntries > 0 || u.referenceEntries > 0 || u.markedEntries || u.debtorCreditorAccounts ||
                u.rateModeEntries;
     }},
    {92, [](const FormatFeatures& f, const UsageRecord&) { return f.changedColumnLayouts; }},
    {91, [](const FormatFeatures&, const UsageRecord& u) { return u.changeSignAccounts; }},
    {91, [](const FormatFeatures& f, const UsageRecord&) { return f.costCentreBudgets; }},
    {91, [](const FormatFeatures&, const UsageRecord& u) { return u.chartManuallySorted; }},
    {90, [](const FormatFeatures& f, const UsageRecord&) { return f.mergeInformation; }},
    {90, [](const FormatFeatures&, const UsageRecord& u) {
         return u.longAccountNumbers || u.longAccountTitles || u.longDocumentNumbers || u.longEntryTexts;
     }},
    {90, [](const FormatFeatures& f, const UsageRecord&) { return f.costCentreBalances; }},
    {89, [](const FormatFeatures& f, const UsageRecord&) { return f.journalCount > 32; }},
    {88, [](const FormatFeatures&, const UsageRecord& u) { return u.entryCount > 65534; }},
    {87, [](const FormatFeatures& f, const UsageRecord&) { return f.costAccounting; }},
    {87, [](const FormatFeatures& f, const UsageRecord&) { return f.specialFilters; }},
    {87, [](const FormatFeatures& f, const UsageRecord&) { return f.periodicTitles; }},
};

struct FormatRow {
    const char* label;
    std::uint16_t version;
};

// Rows run from newest to oldest. GetVersionLabel depends on that order to stop at the first row
// at or below a version.
constexpr FormatRow kOlderFormats[] = {
    {"13.2 - 13.7", 102}, {"13.1", 101}, {"12.7", 100}, {"12.2 - 12.6", 99}, {"12.1", 97},
    {"11.2-12.0", 96},    {"11.0 - 11.1", 95}, {"10.2", 93}, {"9.0 - 10.1", 92}, {"8.x / 7.x / 6.1", 91},
    {"6.0", 90},
};
// 11 rows, so valid row indices are 0 to 10.
constexpr int kOlderFormatRows = static_cast<int>(std::size(kOlderFormats));

}  // namespace

std::uint16_t NeedVersionNumber(const FormatFeatures& f, const UsageRecord& u)
{
    // The municipal path ignores the rules and the usage and never returns below 100.
    // Reconciliation statements give 102, the VAT-code option with eVat gives 101, and anything
    // else gives 100.
    if (f.municipal) {
        if (f.reconciliationStatements) return 102;
        if (f.vatCodeOption && f.eVat) return 101;
        return 100;
    }
    // A document that meets no rule gets kVersionAuto, 86.
    std::uint16_t v = kVersionAuto;
    // The result is the largest minimum whose condition holds, so rule order only spares
    // evaluations. For example, 40 journals (89) plus long account numbers (90) give 90.
    for (const VersionRule& rule : kRules)
        if (rule.minimum > v && rule.holds(f, u))
            v = rule.minimum;
    return v;
}

std::uint16_t NeedVersionNumberBase(const UsageRecord& u, const FormatFeatures& f)
{
    // The first match wins, checked from the highest limit down. So a manually sorted chart with
    // long numbers gives 91.
    if (u.chartManuallySorted) return 91;
    if (u.longAccountNumbers || u.longDocumentNumbers) return 90;
    if (f.journalCount > 32) return 89;
    return 0;
}

void AdjustVersionNumber(VersionState& state, std::uint16_t need)
{
    // For example, need 89 with requested 92 gives 92. Need 89 with the pending flag gives 97,
    // while need 99 with the flag stays 99.
    state.versionNumber = std::max(need, state.requestedVersion);
    if (state.version97Pending) {
        if (state.versionNumber <= 96) state.versionNumber = 97;
        state.version97Pending = false;
    }
    // Both the requested minimum and the pending flag apply to one adjustment only.
    state.requestedVersion = 0;
}

std::uint16_t ChooseWriteVersion(VersionState& state, std::uint16_t need)
{
    // A chosen older format wins even below the need. The requested minimum and the pending flag
    // are left untouched for a later automatic save.
    if (state.saveAsVersionNumber != 0)
        state.versionNumber = state.saveAsVersionNumber;
    else
        AdjustVersionNumber(state, need);
    return state.versionNumber;
}

const char* GetFormatVersionLabel(int row)
{
    // A row outside 0 to 10 gives null here and 0 in GetFormatVersionNumber.
    return row >= 0 && row < kOlderFormatRows ? kOlderFormats[row].label : nullptr;
}

std::uint16_t GetFormatVersionNumber(int row)
{
    return row >= 0 && row < kOlderFormatRows ? kOlderFormats[row].version : 0;
}

std::string GetVersionLabel(std::uint16_t version)
{
    for (const FormatRow& row : kOlderFormats) {
        // Rows newer than the version are skipped. For 98, rows 102, 101, 100 and 99 are skipped
        // and "12.1" is returned. For 99, "12.2 - 12.6" is cut at its space to give "12.2".
        if (row.version > version)
            continue;
        std::string label = row.label;
        const std::size_t space = label.find(' ');
        // A label with no space, or one starting with a space, is returned whole.
        if (space == std::string::npos || space == 0)
            return label;
        return label.substr(0, space);
    }
    // Reached only below 90, where no row is at or below the version.
    return "6.0";
}

std::vector<int> FormatLossList(std::uint16_t v, bool vital, const FormatFeatures& f, const UsageRecord& u)
{
    std::vector<int> ids;
    auto add = [&](bool when, int id) {
        if (when) ids.push_back(id);
    };
    // Each id is added when the version is older than the one that brought the feature in. For
    // example, attachments are lost at 93 (44251) but not at 94. The vital and non-vital lists
    // never share an id.
    if (vital) {
        add(v < 102 && f.reconciliationStatements, 45319);
        add(v <= 100 && f.eVat, 44261);
        add(v < 99 && u.rateModeEntries, 44254);
        add(v < 96 && f.outerYearAmounts, 44256);
        add(v < 96 && f.outerYearBudgets, 44255);
        add(v < 96 && f.moreThanFiveVatRates, 44257);
        add(v < 94 && f.attachments, 44251);
        add(v < 94 && f.severalPlanLanguages, 44252);
        add(v < 93 && f.netTaxRateWithVatCodes, 44250);
        add(v < 92 && u.debtorCreditorAccounts, 44246);
        add(v < 92 && (u.groupEntries > 0 || u.referenceEntries > 0), 44247);
        add(v <= 90 && f.costCentreBudgets, 44198);
        add(v <= 90 && u.changeSignAccounts, 44239);
    } else {
        add(v < 100 && f.vatChangeDate2018, 44259);
        add(v <= 96 && f.newAttachments, 44258);
        add(v < 92 && u.markedEntries, 44248);
        add(v < 92 && f.previousYearEvolution, 44249);
    }
    return ids;
}

std::vector<int> FormatBlockList(std::uint16_t v, const UsageRecord& u)
{
    std::vector<int> ids;
    // Below 92, debtor/creditor accounts and group or reference entries forbid the format. A
    // manually sorted chart forbids only exactly 90.
    if (v < 92) {
        if (u.debtorCreditorAccounts) ids.push_back(44246);
        if (u.groupEntries > 0 || u.referenceEntries > 0) ids.push_back(44247);
    }
    if (v == 90 && u.chartManuallySorted) ids.push_back(44199);
    return ids;
}

}  // namespace fileformat
