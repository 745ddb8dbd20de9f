/*
 * Tests the choice of format version. SetHeaderRevision maps a version to header words and a
 * generation, and RecordVersionsFor maps a generation to record versions. NeedVersionNumber and
 * NeedVersionNumberBase derive the lowest version the features and usage need, and FormatBlockList
 * lists what blocks a save at a given version. AdjustVersionNumber and ChooseWriteVersion turn the
 * need into the version actually saved, using state carried in VersionState between calls. The
 * older-format table and labels, FormatLossList and ScanUsage over real books complete the chain
 * from the books to the version written.
 */
#include "vizadu/fileformat/writer/format_version.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/writer/tests/writer_test_util.h"

using namespace fileformat;

namespace {

TEST(HeaderRevision, WordsAndGenerationOfEveryVersion)
{
    struct Row {
        const char* name;
        std::uint16_t version;
        bool record24;
        HeaderRevision expected;
    };
    // Generations do not rise with the version: 98 and 97 give 27 like 102, while 99 gives 24 and
    // 100 gives 25. Version 78 is not listed and falls to the newest row. Version 70 gives
    // generation 5 only with record24 set.
    const Row rows[] = {
        {"v102", 102, false, {8, 18, 27}}, {"v101", 101, false, {8, 18, 27}}, {"v100", 100, false, {8, 18, 25}},
        {"v99", 99, false, {8, 18, 24}},   {"v98", 98, false, {8, 18, 27}},   {"v97", 97, false, {8, 18, 27}},
        {"v96", 96, false, {8, 18, 22}},   {"v95", 95, false, {8, 18, 21}},   {"v94", 94, false, {8, 18, 20}},
        {"v93", 93, false, {8, 18, 19}},   {"v92", 92, false, {8, 18, 18}},   {"v91", 91, false, {8, 18, 17}},
        {"v90", 90, false, {8, 18, 16}},   {"v89", 89, false, {8, 18, 14}},   {"v88", 88, false, {8, 18, 13}},
        {"v87", 87, false, {8, 18, 12}},   {"v86", 86, false, {8, 18, 12}},   {"v85", 85, false, {8, 18, 12}},
        {"v84", 84, false, {4, 0, 10}},    {"v82", 82, false, {3, 4, 10}},    {"v80", 80, false, {3, 3, 9}},
        {"v76", 76, false, {3, 2, 8}},     {"v74", 74, false, {3, 1, 7}},     {"v72", 72, false, {3, 1, 7}},
        {"v70_plain", 70, false, {2, 9, 4}}, {"v70_record24", 70, true, {2, 9, 5}},
        {"v78_unlisted", 78, false, {8, 18, 27}},
    };
    for (const Row& r : rows) {
        const HeaderRevision got = SetHeaderRevision(r.version, r.record24);
        EXPECT_EQ(got.major, r.expected.major) << r.name;
        EXPECT_EQ(got.minor, r.expected.minor) << r.name;
        EXPECT_EQ(got.generation, r.expected.generation) << r.name;
    }
}

TEST(RecordVersions, EveryGeneration)
{
    // generation -> account, entry record version; every generation from 4 to 27 is swept.
    const std::uint16_t account[] = {22, 22, 24, 24, 24, 24, 24, 25, 25, 25, 25, 25, 25, 26,
                                     27, 27, 27, 27, 27, 27, 27, 27, 27, 27};
    // Indexed by g - 4; for example, generation 13 is index 9, giving account 25 and entry 34, the
    // same as the gen13_v88 row of the engine block test.
    const std::uint16_t entry[] = {22, 24, 26, 28, 28, 30, 30, 32, 34, 34, 34, 34, 36, 36,
                                   38, 38, 38, 38, 38, 38, 38, 38, 38, 38};
    for (std::uint16_t g = 4; g <= 27; ++g) {
        EXPECT_EQ(RecordVersionsFor(g).account, account[g - 4]) << "generation " << g;
        EXPECT_EQ(RecordVersionsFor(g).entry, entry[g - 4]) << "generation " << g;
    }
}

TEST(NeedVersionNumber, FeaturesRaiseTheVersion)
{
    struct Row {
        const char* name;
        std::function<void(FormatFeatures&, UsageRecord&)> set;
        std::uint16_t expected;
    };
    // The boundary rows pin the thresholds: 65534 entries stay at 86 while 65535 need 88, and 32
    // journals stay at 86 while 33 need 89.
    const Row rows[] = {
        {"nothing_special", [](FormatFeatures&, UsageRecord&) {}, 86},
        {"cost_accounting", [](FormatFeatures& f, UsageRecord&) { f.costAccounting = true; }, 87},
        {"entries_65534", [](FormatFeatures&, UsageRecord& u) { u.entryCount = 65534; }, 86},
        {"entries_65535", [](FormatFeatures&, UsageRecord& u) { u.entryCount = 65535; }, 88},
        {"journals_32", [](FormatFeatures& f, UsageRecord&) { f.journalCount = 32; }, 86},
        {"journals_33", [](FormatFeatures& f, UsageRecord&) { f.journalCount = 33; }, 89},
        {"long_entry_text", [](FormatFeatures&, UsageRecord& u) { u.longEntryTexts = true; }, 90},
        {"merge_information", [](FormatFeatures& f, UsageRecord&) { f.mergeInformation = true; }, 90},
        {"manual_sort", [](FormatFeatures&, UsageRecord& u) { u.chartManuallySorted = true; }, 91},
        {"change_sign", [](FormatFeatures&, UsageRecord& u) { u.changeSignAccounts = true; }, 91},
        {"marked_entries", [](FormatFeatures&, UsageRecord& u) { u.markedEntries = true; }, 92},
        {"reference_entries", [](FormatFeatures&, UsageRecord& u) { u.referenceEntries = 1; }, 92},
        {"net_tax_rate_codes", [](FormatFeatures& f, UsageRecord&) { f.netTaxRateWithVatCodes = true; }, 93},
        {"attachments", [](FormatFeatures& f, UsageRecord&) { f.attachments = true; }, 94},
        {"plan_languages", [](FormatFeatures& f, UsageRecord&) { f.severalPlanLanguages = true; }, 95},
        {"outer_year_budgets", [](FormatFeatures& f, UsageRecord&) { f.outerYearBudgets = true; }, 96},
        {"six_vat_rates", [](FormatFeatures& f, UsageRecord&) { f.moreThanFiveVatRates = true; }, 96},
        {"new_attachments", [](FormatFeatures& f, UsageRecord&) { f.newAttachments = true; }, 97},
        {"rate_mode_entries", [](FormatFeatures&, UsageRecord& u) { u.rateModeEntries = true; }, 99},
        {"vat_date_2018", [](FormatFeatures& f, UsageRecord&) { f.vatChangeDate2018 = true; }, 100},
        {"e_vat", [](FormatFeatures& f, UsageRecord&) { f.eVat = true; }, 101},
        {"reconciliation_and_journals",
         [](FormatFeatures& f, UsageRecord&) {
             // When several features apply, the highest need wins: 40 journals alone give 89, but
             // reconciliation lifts the result to 102.
             f.reconciliationStatements = true;
             f.journalCount = 40;
         },
         102},
        {"municipal_plain", [](FormatFeatures& f, UsageRecord& u) {
             f.municipal = true;
             u.markedEntries = true;  // not looked at in the municipal mode
         }, 100},
        {"municipal_evat_without_codes",
         [](FormatFeatures& f, UsageRecord&) {
             // In the municipal mode, e-VAT alone stays at 100; it reaches 101 only with the VAT
             // code option.
             f.municipal = true;
             f.eVat = true;
         },
         100},
        {"municipal_evat_codes",
         [](FormatFeatures& f, UsageRecord&) {
             f.municipal = true;
             f.eVat = true;
             f.vatCodeOption = true;
         },
         101},
        {"municipal_reconciliation",
         [](FormatFeatures& f, UsageRecord&) {
             f.municipal = true;
             f.reconciliationStatements = true;
         },
         102},
    };
    for (const Row& r : rows) {
        FormatFeatures f;
        UsageRecord u;
        r.set(f, u);
        EXPECT_EQ(NeedVersionNumber(f, u), r.expected) << r.name;
    }
}

TEST(NeedVersionNumberBase, HardLimitsAndBlockCauses)
{
    FormatFeatures f;
    UsageRecord u;
    // With nothing set the base need is 0, not the 86 floor that NeedVersionNumber returns.
    EXPECT_EQ(NeedVersionNumberBase(u, f), 0);
    f.journalCount = 33;
    EXPECT_EQ(NeedVersionNumberBase(u, f), 89);  // every row of the older formats stays open
    u.longDocumentNumbers = true;
    EXPECT_EQ(NeedVersionNumberBase(u, f), 90);
    u.chartManuallySorted = true;
    EXPECT_EQ(NeedVersionNumberBase(u, f), 91);

    // The blocking list shrinks as the version rises: 44199 no longer applies at 91, and the two
    // codes added by debtor/creditor accounts and group entries no longer apply at 92.
    EXPECT_EQ(FormatBlockList(90, u), (std::vector<int>{44199}));
    EXPECT_TRUE(FormatBlockList(91, u).empty());
    u.debtorCreditorAccounts = true;
    u.groupEntries = 2;
    EXPECT_EQ(FormatBlockList(90, u), (std::vector<int>{44246, 44247, 44199}));
    EXPECT_EQ(FormatBlockList(91, u), (std::vector<int>{44246, 44247}));
    EXPECT_TRUE(FormatBlockList(92, u).empty());
}

TEST(AdjustVersionNumber, RequestedMinimumAndPendingVersion97)
{
    VersionState s;
    s.requestedVersion = 100;
    // The requested minimum lifts the result above the need of 96 for one call only.
    AdjustVersionNumber(s, 96);
    EXPECT_EQ(s.versionNumber, 100);
    AdjustVersionNumber(s, 96);  // the request is consumed by one save
    EXPECT_EQ(s.versionNumber, 96);

    s.version97Pending = true;
    // A need of 99 is already above 97, so it is kept and the pending flag is cleared; a need of
    // 90 is raised to 97 once and falls back to 90 on the next call.
    AdjustVersionNumber(s, 99);
    EXPECT_EQ(s.versionNumber, 99);
    EXPECT_FALSE(s.version97Pending);
    s.version97Pending = true;
    AdjustVersionNumber(s, 90);
    EXPECT_EQ(s.versionNumber, 97);
    AdjustVersionNumber(s, 90);
    EXPECT_EQ(s.versionNumber, 90);

    s.saveAsVersionNumber = 91;  // an older format chosen by the user wins over the need
    EXPECT_EQ(ChooseWriteVersion(s, 99), 91);
    s.saveAsVersionNumber = 0;
    EXPECT_EQ(ChooseWriteVersion(s, 99), 99);
}

TEST(OlderFormats, TableAndLabels)
{
    // Rows 0 to 10 of the older-format table; row 11 is past the end and gives a null label.
    const std::uint16_t versions[] = {102, 101, 100, 99, 97, 96, 95, 93, 92, 91, 90};
    for (int row = 0; row < 11; ++row) {
        EXPECT_NE(GetFormatVersionLabel(row), nullptr) << row;
        EXPECT_EQ(GetFormatVersionNumber(row), versions[row]) << row;
    }
    EXPECT_EQ(GetFormatVersionLabel(11), nullptr);
    EXPECT_STREQ(GetFormatVersionLabel(9), "8.x / 7.x / 6.1");

    struct Row {
        std::uint16_t version;
        const char* label;
    };
    // Versions 90 and 89 share a label, and a version above the newest, such as 150, takes the
    // newest label.
    const Row rows[] = {{102, "13.2"}, {101, "13.1"}, {98, "12.1"}, {94, "10.2"}, {91, "8.x"},
                        {90, "6.0"},   {89, "6.0"},   {150, "13.2"}};
    for (const Row& r : rows)
        EXPECT_EQ(GetVersionLabel(r.version), r.label) << r.version;
}

TEST(FormatLossList, WhatAnOlderFormatLoses)
{
    FormatFeatures f;
    UsageRecord u;
    u.markedEntries = true;
    u.debtorCreditorAccounts = true;
    u.referenceEntries = 3;
    u.changeSignAccounts = true;
    f.attachments = true;
    f.newAttachments = true;
    f.vatChangeDate2018 = true;
    f.eVat = true;

    // The lists depend on the boolean argument as well as the version; each list shrinks as the
    // version rises and is empty from 101 when true and from 100 when false.
    EXPECT_EQ(FormatLossList(91, true, f, u), (std::vector<int>{44261, 44251, 44246, 44247}));
    EXPECT_EQ(FormatLossList(90, true, f, u), (std::vector<int>{44261, 44251, 44246, 44247, 44239}));
    EXPECT_EQ(FormatLossList(91, false, f, u), (std::vector<int>{44259, 44258, 44248}));
    EXPECT_EQ(FormatLossList(100, true, f, u), (std::vector<int>{44261}));
    EXPECT_EQ(FormatLossList(97, false, f, u), (std::vector<int>{44259}));
    EXPECT_TRUE(FormatLossList(101, true, f, u).empty());
    EXPECT_TRUE(FormatLossList(100, false, f, u).empty());
}

TEST(ScanUsage, WalksAccountsAndEntries)
{
    Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
    ASSERT_NE(core, nullptr);
    writertest::AddAccount(core, "1000");
    writertest::AddAccount(core, "1234567890123456");  // 16 characters
    writertest::AddAccount(core, "3000", "Ventes", kCatProduit);
    // An 80-character text on journal 3 sets longEntryTexts.
    Ecriture longText = writertest::MakeEntry(40000, std::string(80, 'a').c_str(), 100, 0, 3);
    writertest::Post(core, longText);
    Ecriture preEntered = writertest::MakeEntry(40000, "Pre", 100, 0, kJournalPresaisie);
    preEntered.SetGroupe("G1");
    writertest::Post(core, preEntered);
    writertest::Post(core, writertest::MakeEntry(40000, "Plain", 100));

    // The attachment slots {4, 9} passed in come back in attachmentSlots.
    const UsageRecord u = ScanUsage(core, {4, 9});
    EXPECT_EQ(u.entryCount, 3);
    EXPECT_TRUE(u.longAccountNumbers);
    EXPECT_TRUE(u.longEntryTexts);
    EXPECT_FALSE(u.longAccountTitles);
    EXPECT_EQ(u.groupEntries, 1);
    EXPECT_EQ(u.preEnteredEntries, 1);
    EXPECT_EQ(u.quantityEntries, 0);
    // Only journal 3 is recorded: the pre-entered entry and the plain entry on the default journal
    // do not add journals.
    EXPECT_EQ(u.journalsUsed, (std::set<int>{3}));
    EXPECT_EQ(u.attachmentSlots, (std::set<std::uint32_t>{4, 9}));
    EXPECT_FALSE(u.chartManuallySorted);
    EXPECT_EQ(NeedVersionNumber(FormatFeatures{}, u), 92);  // the group text needs 92
    vedrin_vizadu_detruit(core);
}

}  // namespace
