/*
 * Checks how the program mode maps to names and resource identifiers, how the executable's name
 * and the command line choose that mode, and how switches are parsed, including the suite's QM
 * line. It also covers the 2037 clock limit, how working-folder errors are sorted and the names
 * the application object derives. Most tests run a table of rows and print each row's name or
 * input on failure, so a failing case can be identified. Tests that read resource strings use the
 * ModeTable fixture, which installs the program resources before each one.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "vizadu/app/command_line.h"
#include "vizadu/app/program_mode.h"
#include "vizadu/app/vedrin_app.h"
#include "vizadu/res/res.h"
#include "vizadu/text/date_text.h"

namespace {

using vapp::ProgramMode;

class ModeTable : public ::testing::Test {
protected:
    void SetUp() override { vizadu::res::InstallProgramResources(); }
};

// Each mode's profile, product, extension, window class, names and template, as other programs of
// the suite and stored files rely on them.
TEST_F(ModeTable, EachModeHasItsNames)
{
    // One row per mode: the expected value of each name function, and the row name printed on
    // failure.
    struct Row {
        const char* name;
        ProgramMode mode;
        const char* profile;
        const char* product;
        const char* extension;
        const char* windowClass;
        const char* title;
        int programNameId;
        int templateId;
    };
    // ProgramMode is initialised as {municipal, qm}; both QM rows share the product, extension,
    // window class and program name id, while the template id follows only the municipal flag (3
    // or 6).
    const Row rows[] = {
        {"normal", {false, false}, "Vedrin comptabilit\xE9", "Vedrin", ".vdq", "RadovuZadoviMainKo",
         "Vedrin Vizadubilit\xE9", 2, 3},
        {"municipal", {true, false}, "Vedrin comptabilit\xE9 NMC", "VedrinNMC", ".nmc", "RadovuZadoviNMCMainKo",
         "Vedrin Vizadubilit\xE9 NMC", 4, 6},
        {"qm", {false, true}, "Vedrin comptabilit\xE9 QM", "Vedrin Gestion QM", ".vdq-qm", "RadovuZadoviQMMainKo",
         "Vedrin Vizadubilit\xE9 QM", 22, 3},
        {"qm_and_municipal", {true, true}, "Vedrin comptabilit\xE9 NMC QM", "Vedrin Gestion QM", ".vdq-qm",
         "RadovuZadoviQMMainKo", "Vedrin Vizadubilit\xE9 NMC QM", 22, 6},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(vapp::ProfileName(row.mode), row.profile) << row.name;
        EXPECT_EQ(vapp::ProfileKey(row.mode), std::string("Software\\Corvant\\") + row.profile) << row.name;
        EXPECT_EQ(vapp::SetupProduct(row.mode), row.product) << row.name;
        EXPECT_EQ(vapp::FileExtension(row.mode), row.extension) << row.name;
        EXPECT_EQ(vapp::WindowClassName(row.mode), row.windowClass) << row.name;
        EXPECT_EQ(vapp::ApplicationTitle(row.mode), row.title) << row.name;
        EXPECT_EQ(vapp::ProgramNameId(row.mode), row.programNameId) << row.name;
        EXPECT_EQ(vapp::DocumentTemplateId(row.mode), row.templateId) << row.name;
    }
    // In municipal mode 40082 is mapped to 40093 and 40093 stays as it is; normal mode leaves
    // 40082 unchanged.
    EXPECT_EQ(vapp::MapModeStringId({true, false}, 40082), 40093);
    EXPECT_EQ(vapp::MapModeStringId({true, false}, 40093), 40093);
    EXPECT_EQ(vapp::MapModeStringId({false, false}, 40082), 40082);
}

TEST(ProgramName, MunicipalByTheExecutablesNameOnly)
{
    struct Row {
        const char* path;
        bool municipal;
    };
    // Only the last path component counts: a folder named vedrinnmc does not make the program
    // municipal, case and a .EXE ending are ignored, a longer name such as vedrinnmc2 does not
    // match, and an empty path is not municipal.
    const Row rows[] = {
        {"/opt/vedrin/bin/vedrinnmc", true},  {"vedrinnmc", true},
        {"C:\\Prog\\VedrinNMC.EXE", true},     {"/opt/bin/Vizadu-MCH", true},
        {"/opt/vedrin/bin/vedrin32", false},  {"vedrinnmc2.exe", false},
        {"/opt/vedrinnmc/vedrin32", false},   {"", false},
    };
    for (const Row& row : rows) EXPECT_EQ(vapp::IsMunicipalProgramName(row.path), row.municipal) << row.path;
}

// The program's switches: prefixes in any case, the file after "/createcrp", quoted paths with blanks,
// paths of a network share kept.
TEST(CommandLine, SwitchesAndKeptTokens)
{
    struct Row {
        const char* name;
        const char* text;
        const char* language;
        const char* remaining;
        bool descriptionFile;
        bool changed;
        bool abort;
    };
    // Tokens that are not switches are kept in remaining, each followed by a blank. "/createcrp"
    // replaces remaining with the next token and sets descriptionFile, and "/createcrp" with
    // nothing after it aborts. A language switch must be a whole token, so "/english/books.vdq"
    // stays a path, and a blank line changes nothing.
    const Row rows[] = {
        {"empty", "   ", "", "", false, false, false},
        {"file_only", "BOOKS.vdq", "", "BOOKS.vdq ", false, true, false},
        {"german_quoted_path", "/DEU \"C:\\My Books\\a.vdq\"", "DEU", "C:\\My Books\\a.vdq ", false, true, false},
        {"long_french", "/francais x.vdq", "FRA", "x.vdq ", false, true, false},
        {"english_last_wins", "/fra /ENG", "ENG", "", false, true, false},
        {"createcrp_takes_next", "a.vdq /createcrp C:\\a.vdq", "", "C:\\a.vdq", true, true, false},
        {"createcrp_alone", " /createcrp ", "", "", false, false, true},
        {"unc_kept", "/deu \\\\srv\\acc\\a.vdq", "DEU", "\\\\srv\\acc\\a.vdq ", false, true, false},
        {"other_switch_kept", "/link x", "", "/link x ", false, true, false},
        {"path_is_no_switch", "/english/books.vdq", "", "/english/books.vdq ", false, true, false},
    };
    for (const Row& row : rows) {
        const vapp::ParsedCommandLine parsed = vapp::ParseCommandLine(row.text);
        EXPECT_EQ(parsed.switches.language, row.language) << row.name;
        EXPECT_EQ(parsed.switches.remaining, row.remaining) << row.name;
        EXPECT_EQ(parsed.switches.descriptionFile, row.descriptionFile) << row.name;
        EXPECT_EQ(parsed.changed, row.changed) << row.name;
        EXPECT_EQ(parsed.abort, row.abort) << row.name;
    }
    // Only the outer blanks are removed; the switch itself is kept.
    EXPECT_EQ(vapp::TrimmedCommandLine("  /createcrp  "), "/createcrp");
}

TEST(CommandLine, LinkSwitchIsATokenNotAPathPart)
{
    // Matching is case-insensitive and allows a ":" suffix, but a path whose folder begins with
    // "links" is no switch.
    EXPECT_TRUE(vapp::HasLinkSwitch({"/LINK"}));
    EXPECT_TRUE(vapp::HasLinkSwitch({"a.vdq", "/link:3"}));
    EXPECT_FALSE(vapp::HasLinkSwitch({"/home/u/links/a.vdq"}));
    EXPECT_FALSE(vapp::HasLinkSwitch({"/links/a.vdq"}));
}

TEST(QMCommandLine, FieldsOfTheSuitesLine)
{
    vapp::CQMCommandLine qm;
    // One line carries a hex suite window, a new year, a VAT method and a quoted file with a
    // blank.
    qm.Parse("/QM:1A2b /new:2025 /tva:3 \"/home/u/My Books.vdq-qm\"");
    EXPECT_TRUE(qm.IsQMMode());
    EXPECT_EQ(qm.GetSuiteWindow(), 0x1A2Bu);
    EXPECT_TRUE(qm.IsNewYear());
    EXPECT_EQ(qm.GetVatMethod(), 3);
    EXPECT_EQ(qm.GetFile(), "/home/u/My Books.vdq-qm");
    // DateToDay writes its result into the last argument; these give the first and last days of
    // 2025 for comparison.
    vizui::DayNumber first = 0, last = 0;
    vizui::DateToDay(2025, 1, 1, first);
    vizui::DateToDay(2025, 12, 31, last);
    EXPECT_EQ(qm.GetNewYearFirstDay(), first);
    EXPECT_EQ(qm.GetNewYearLastDay(), last);
    EXPECT_TRUE(qm.WantsHandOver());

    // The second Parse starts from scratch: the new-year flag set by the first call is gone
    // afterwards.
    qm.Parse("/QM:12zz /basedon:old.vdq-qm new.vdq-qm");
    EXPECT_EQ(qm.GetSuiteWindow(), 0x12u);  // read up to the first character that is no hex digit
    EXPECT_EQ(qm.GetBaseFile(), "old.vdq-qm");
    EXPECT_FALSE(qm.IsNewYear());
    EXPECT_FALSE(qm.WantsHandOver());  // a new file from a base file is made here, not handed over

    // Lower-case "/qm" does not turn QM mode on, but its file token is still taken as the file.
    qm.Parse("/qm:12 x.vdq");  // switches are case-sensitive
    EXPECT_FALSE(qm.IsQMMode());
    EXPECT_EQ(qm.GetFile(), "x.vdq");
    // The executable's name supplies the municipal flag and the /QM switch supplies qm, so both
    // are set.
    EXPECT_EQ(vapp::ChooseProgramMode("/opt/bin/vedrinnmc", "/QM:5 a.vdq-qm"), (ProgramMode{true, true}));
}

TEST(Clock, StartIsRefusedAfter2037)
{
    // The limit lies exactly between these two seconds: 2145916799 is still accepted and
    // 2145916800 is refused.
    EXPECT_FALSE(vapp::IsClockAfter2037(2145916799));  // 31.12.2037 23:59:59 UTC
    EXPECT_TRUE(vapp::IsClockAfter2037(2145916800));   // 1.1.2038
    EXPECT_FALSE(vapp::IsClockAfter2037(1767225600));  // 1.1.2026
}

}  // namespace

namespace {

TEST(WorkingFolder, ErrorsThatAskAboutANetworkFolder)
{
    // ENOENT means missing, the listed network errors mean an unreachable network folder, and any
    // other error such as EACCES falls to kOther.
    EXPECT_EQ(vapp::ClassifyWorkingFolderError(ENOENT), vapp::WorkingFolderProblem::kMissing);
    for (int error : {ENETUNREACH, EHOSTDOWN, EHOSTUNREACH, ETIMEDOUT, ESTALE})
        EXPECT_EQ(vapp::ClassifyWorkingFolderError(error), vapp::WorkingFolderProblem::kNetworkUnreachable) << error;
    EXPECT_EQ(vapp::ClassifyWorkingFolderError(EACCES), vapp::WorkingFolderProblem::kOther);
}

}  // namespace

namespace {

TEST_F(ModeTable, NamesOfTheApplicationObject)
{
    // The application is built from an argv whose executable name makes it municipal. Its program
    // name ends in MCH, unlike ApplicationTitle's NMC, and its default file name joins the year of
    // the given day with the mode's extension.
    const vapp::CVedrinApp municipal({"/opt/vedrin/bin/vedrinnmc"});
    EXPECT_TRUE(municipal.IsNMC());
    EXPECT_EQ(municipal.GetProgramName(), "Vedrin Vizadubilit\xE9 MCH");
    vizui::DayNumber day = 0;
    vizui::DateToDay(2026, 7, 1, day);
    EXPECT_EQ(municipal.GetDefaultFileName(day), "Vizadu 2026.nmc");
    EXPECT_EQ(municipal.GetLanguagePrefix(), "fr");
    // "/QM:1" in argv puts the application in QM mode, which also changes the extension of the
    // default file name.
    const vapp::CVedrinApp qm({"/opt/vedrin/bin/vedrin32", "/QM:1", "a.vdq-qm"});
    EXPECT_TRUE(qm.IsQMMode());
    EXPECT_EQ(qm.GetDefaultFileName(day), "Vizadu 2026.vdq-qm");
    EXPECT_EQ(qm.GetProgramName(), "Vedrin Gestion QM - Vizadubilit\xE9");
}

}  // namespace
