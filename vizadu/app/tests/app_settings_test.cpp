/*
 * Tests the settings kept under the user's profile key and the small value helpers that go with
 * them. Each registry test first makes an apptest::Sandbox, so reads and writes land in a fresh
 * registry folder and no test sees another's values. Profile() opens the settings key through the
 * application's section type, while the checks read the same key directly through plat::Registry,
 * independent of CAppSettings. The text and number helpers (default tools, debug flags, versions,
 * language codes, the working folder) need no registry. The last test starts the application with
 * a faulty command line and then inspects what was left in the registry.
 */
#include "vizadu/app/app_settings.h"

#include <gtest/gtest.h>

#include "app_test_sandbox.h"
#include "platform/base/registry.h"
#include "platform/ui/services.h"
#include "vizadu/app/vedrin_app.h"
#include "vizadu/res/res.h"

namespace {

// The one settings key all registry tests here read and write.
constexpr char kProfile[] = "Software\\Corvant\\Vedrin comptabilit\xE9\\Settings";

vapp::ProfileSection Profile() { return vapp::ProfileSection(plat::Hive::CurrentUser, kProfile); }

// Every stored key with its default: an empty profile reads the defaults, and the save writes each key
// under its name with that value (the two load-only values are never written).
TEST(AppSettings, EveryKeyHasItsDefaultAndIsWrittenUnderItsName)
{
    // Made before any Load, so the registry is already redirected; its end removes every value
    // written.
    apptest::Sandbox sandbox;
    vapp::CAppSettings settings;
    // Not QM mode; on an empty key every field keeps its default, and Save then writes those
    // defaults.
    settings.Load(Profile(), false);
    settings.Save(Profile());

    struct Row {
        const char* key;
        std::uint32_t value;
    };
    // 32 number keys; the ASSERT below stops at the first missing one with its name.
    const Row rows[] = {
        {"CenterDialogs", 0},     {"AutoSaveInterval", 8},    {"AutoSave", 1},          {"WarnBudget", 1},
        {"UseAutosavedir", 0},    {"UseLogFile", 0},          {"KeepLogFile", 0},       {"AutoOpenLast", 1},
        {"AutoKillFilter", 0},    {"AutoKillPrintExtr", 0},   {"MaxRecentFile", 4},     {"UseRecentFile", 1},
        {"AllowMultipleInstances", 0}, {"UseConsoleForExcel", 0}, {"UsePatBlt", 0},     {"UseBLACKNESS", 0},
        {"UseOldLinePrintMode", 0}, {"DontAskBold", 0},       {"WindowsMRU", 0},        {"AutoArchive", 1},
        {"OnCloseAskTwice", 1},   {"AutoArchiveNb", 20},      {"AutoArchiveInt", 10},   {"NoCrpFile", 0},
        {"NoTildaFile", 0},       {"UseOldAccelerators", 0},  {"AskOldAccelerators", 1}, {"eTVACopyPath", 1},
        {"eTVAOpenDir", 1},       {"eTVAProceedToLogin", 1},  {"SearchDirection", 0},   {"SearchDirectionCpt", 0},
    };
    const plat::RegKey key = plat::Registry::Open(plat::Hive::CurrentUser, kProfile);
    for (const Row& row : rows) {
        ASSERT_TRUE(key.QueryValue(row.key).has_value()) << row.key;
        EXPECT_EQ(key.GetDword(row.key, 0xDEAD), row.value) << row.key;
    }
    // The fallback "x" would come back for a missing value, so "" proves both folders are written
    // even when empty.
    EXPECT_EQ(key.GetString("WorkingDir", "x"), "");
    EXPECT_EQ(key.GetString("AutosaveDir", "x"), "");
    // ExcelModelDir only appears once it is set, as the round trip shows; the other two are
    // load-only.
    for (const char* never : {"SpecialFlags", "Experimental", "ExcelModelDir"})
        EXPECT_FALSE(key.QueryValue(never).has_value()) << never;
    // 32 numbers plus WorkingDir and AutosaveDir make 34; any other value written fails here.
    EXPECT_EQ(key.ValueNames().size(), std::size(rows) + 2);
}

// Changed values survive a save and a load; the load-only values are read but never written.
TEST(AppSettings, SaveAndLoadRoundTrip)
{
    apptest::Sandbox sandbox;
    vapp::CAppSettings written;
    written.autoSaveInterval = 15;
    written.maxRecentFile = 9;
    written.workingDir = "/srv/books/";
    written.excelModelDir = "/srv/models/";
    written.autosaveDir = "/srv/save";
    written.useAutosaveDir = 1;
    // -1 comes back as -1 even though only 16 bits are kept.
    written.searchDirection = -1;
    written.eTvaOpenDir = 0;
    // Set in memory but never saved, so the read below gives 0.
    written.specialFlags = 7;
    written.Save(Profile());
    // Written straight to the key, since Save never writes it; Load still reads it back as 5.
    Profile().WriteInt("Experimental", 5);

    vapp::CAppSettings read;
    read.Load(Profile(), false);
    EXPECT_EQ(read.autoSaveInterval, 15u);
    EXPECT_EQ(read.maxRecentFile, 9);
    EXPECT_EQ(read.workingDir, "/srv/books/");
    EXPECT_EQ(read.excelModelDir, "/srv/models/");
    EXPECT_EQ(read.autosaveDir, "/srv/save");
    EXPECT_EQ(read.useAutosaveDir, 1);
    EXPECT_EQ(read.searchDirection, -1);
    EXPECT_EQ(read.eTvaOpenDir, 0);
    EXPECT_EQ(read.specialFlags, 0);  // never written
    EXPECT_EQ(read.experimental, 5);

    // The QM mode reads neither the working folder nor the key-assignment values.
    Profile().WriteInt("UseOldAccelerators", 1);
    vapp::CAppSettings qm;
    // QM mode leaves workingDir empty and both accelerator values at 0, even though
    // UseOldAccelerators is 1 and AskOldAccelerators was saved as 1.
    qm.Load(Profile(), true);
    EXPECT_EQ(qm.workingDir, "");
    EXPECT_EQ(qm.useOldAccelerators, 0);
    EXPECT_EQ(qm.askOldAccelerators, 0);
}

TEST(AppSettings, SearchDirectionsAreSixteenBits)
{
    apptest::Sandbox sandbox;
    // 0x12345 needs 17 bits; only the low 16, 0x2345, are kept.
    Profile().WriteInt("SearchDirection", 0x12345);
    vapp::CAppSettings read;
    read.Load(Profile(), false);
    EXPECT_EQ(read.searchDirection, 0x2345);
}

TEST(DefaultTools, FiveNumbersReadAndWrittenBack)
{
    struct Row {
        const char* name;
        const char* text;
        int f0, f1, f3, f14, f18, further;
        const char* written;
    };
    // Traced from the rows: the five numbers go to fields 0, 1, 3, to 14 and 18 both, and to
    // further. Field 3 takes 0, 5 and -1 but refuses 9; further refuses 6. Fewer than five
    // numbers, or a blank before a comma, keeps all the defaults. Format writes fields 0, 1, 3 and
    // 14, then further.
    const Row rows[] = {
        {"allowed_and_refused", "1, 2, 9, 5, 4", 1, 2, -1, 5, 5, 4, "1, 2, -1, 5, 4"},
        {"no_blanks", "3,4,0,-1,5", 3, 4, 0, -1, -1, 5, "3, 4, 0, -1, 5"},
        {"empty_keeps_defaults", "", 0, 0, -1, 0, 0, 0, "0, 0, -1, 0, 0"},
        {"four_numbers_keep_defaults", "1, 2, 3, 4", 0, 0, -1, 0, 0, 0, "0, 0, -1, 0, 0"},
        {"blank_before_comma_stops", "1 ,2,3,4,5", 0, 0, -1, 0, 0, 0, "0, 0, -1, 0, 0"},
        {"trailing_text_ignored", "5,5,5,5,5 rest", 5, 5, 5, 5, 5, 5, "5, 5, 5, 5, 5"},
        {"further_refused", "1,1,1,1,6", 1, 1, 1, 1, 1, 0, "1, 1, 1, 1, 0"},
    };
    for (const Row& row : rows) {
        vapp::DefaultTools tools;
        tools.Parse(row.text);
        EXPECT_EQ(tools.fields[0], row.f0) << row.name;
        EXPECT_EQ(tools.fields[1], row.f1) << row.name;
        EXPECT_EQ(tools.fields[3], row.f3) << row.name;
        EXPECT_EQ(tools.fields[14], row.f14) << row.name;
        EXPECT_EQ(tools.fields[18], row.f18) << row.name;
        // Fields 24 and 2 are never set from the text: they keep 0 and -1.
        EXPECT_EQ(tools.fields[24], 0) << row.name;
        EXPECT_EQ(tools.fields[2], -1) << row.name;
        EXPECT_EQ(tools.further, row.further) << row.name;
        EXPECT_EQ(tools.Format(), row.written) << row.name;
    }
}

TEST(DebugFlags, BitsElevenAndTwelveAreDropped)
{
    vapp::DebugFlags flags;
    // 0x1FFF sets bits 0 to 12; bits 11 and 12 are dropped, leaving 0x07FF. The kept bits are 0 to
    // 10 and 13 to 15.
    flags.Unpack(0x1FFF);
    EXPECT_EQ(flags.Pack(), 0x07FFu);
    flags.Unpack(0xFFFFFFFF);
    EXPECT_EQ(flags.Pack(), 0xE7FFu);  // bits 16 and above are not kept either
    flags.Unpack(0x2001);
    EXPECT_EQ(flags.flags[0], 1);
    EXPECT_EQ(flags.flags[11], 1);  // bit 13 is the twelfth kept flag
    EXPECT_EQ(flags.Pack(), 0x2001u);
}

TEST(PreviousVersion, AcceleratorQuestionStaysOnlyAfterAnOldVersion)
{
    struct Row {
        const char* version;
        bool keeps;
    };
    // Parts are compared as numbers, so "7.1.008" equals "7.1.8" and 10 beats 9. Only versions
    // below 7.1.008 keep the question; "7" counts as below, an empty version does not.
    const Row rows[] = {{"7.0.999", true}, {"6.9.0", true}, {"7.1.007", true}, {"7.1.008", false},
                        {"7.1.9", false},  {"8.0.0", false}, {"", false},        {"7", true}};
    for (const Row& row : rows) EXPECT_EQ(vapp::KeepsAcceleratorQuestion(row.version), row.keeps) << row.version;
    EXPECT_EQ(vapp::CompareVersions("10.0.0", "9.9.999"), 1);
    EXPECT_EQ(vapp::CompareVersions("7.1.008", "7.1.8"), 0);
}

TEST(UILanguage, StoredCodes)
{
    // Digits 0, 1 and 2 become FRA, DEU and ENG; any other text, "3" or empty included, is
    // returned unchanged.
    EXPECT_EQ(vapp::NormaliseLanguageCode("ENG"), "ENG");
    EXPECT_EQ(vapp::NormaliseLanguageCode("0"), "FRA");
    EXPECT_EQ(vapp::NormaliseLanguageCode("1"), "DEU");
    EXPECT_EQ(vapp::NormaliseLanguageCode("2"), "ENG");
    EXPECT_EQ(vapp::NormaliseLanguageCode("3"), "3");
    EXPECT_EQ(vapp::NormaliseLanguageCode(""), "");
}

}  // namespace

namespace {

TEST(ExchangeRateKeys, DefaultsAndWrites)
{
    apptest::Sandbox sandbox;
    // Before any write, the reads give their defaults.
    const vapp::ExchangeRateKeys keys;
    EXPECT_EQ(keys.GetChangeFileName(), "change.txt");
    EXPECT_EQ(keys.GetRatesTableLocation(), "");
    EXPECT_EQ(keys.UseDefaultChangeFile(), 1);
    EXPECT_EQ(keys.UseMultiRef(), 0);
    keys.SetUseDefaultChangeFile(0);
    keys.SetUseMultiRef(1);
    keys.SetChangeFileSetting("/srv/rates.tcc");
    // An empty reference is still written, unlike an empty file name below.
    keys.SetCurrentRef("");
    EXPECT_EQ(keys.UseDefaultChangeFile(), 0);
    EXPECT_EQ(keys.UseMultiRef(), 1);
    EXPECT_EQ(keys.GetChangeFileSetting(), "/srv/rates.tcc");
    const plat::RegKey user = plat::Registry::Open(plat::Hive::CurrentUser, "Software\\Corvant\\ExchangeRates\\Settings");
    EXPECT_TRUE(user.QueryValue("CurrentRef").has_value());  // an empty reference is written
    keys.SetChangeFileSetting("");
    EXPECT_FALSE(user.QueryValue("FileName").has_value());   // an empty file name deletes the value
}

TEST(WorkingDir, TrailingSeparatorAndTheKeptFolder)
{
    vapp::CAppSettings settings;
    settings.workingDir = "/srv/old/";
    // With the first folder empty, the second becomes the working folder with a trailing "/". Both
    // empty changes nothing, and a non-empty first folder clears it.
    vapp::SetWorkingDir(settings, "", "/srv/books");
    EXPECT_EQ(settings.workingDir, "/srv/books/");
    vapp::SetWorkingDir(settings, "", "");
    EXPECT_EQ(settings.workingDir, "/srv/books/");  // both empty: nothing changes
    vapp::SetWorkingDir(settings, "/mnt/share/", "");
    EXPECT_EQ(settings.workingDir, "");
}

}  // namespace

namespace {

// "/createcrp" without its file: the message, then the start ends with an error and the profile keeps
// the user's settings (none are written from a record that was never read).
TEST(CommandLineError, EndsTheStartAndLeavesTheProfileAlone)
{
    apptest::Sandbox sandbox;
    vizadu::res::InstallProgramResources();
    // The only value before the start; afterwards it must still be 9 and still alone.
    Profile().WriteInt("MaxRecentFile", 9);
    ui::ScriptedServices services;
    ui::Services* previous = &ui::CurrentServices();
    ui::SetServices(&services);
    // Exactly one answer is queued, for the command-line error box.
    services.AnswerMessageBox(ui::IDOK);
    vapp::CVedrinApp app({sandbox.Str("vedrin32"), "/createcrp"});
    EXPECT_FALSE(app.InitInstance());
    EXPECT_NE(app.ExitInstance(), 0);
    ui::SetServices(previous);
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_EQ(services.Calls()[0].messageBox.text, "Command line error\n\n/createcrp");
    const plat::RegKey key = plat::Registry::Open(plat::Hive::CurrentUser, kProfile);
    EXPECT_EQ(key.GetDword("MaxRecentFile", 0), 9u);
    // A single value left shows that the failed start wrote no settings.
    EXPECT_EQ(key.ValueNames().size(), 1u);
}

}  // namespace
