// The command line: its fields, how many make a dialog, and the language they choose.
#include <gtest/gtest.h>

#include "faultpost/crash_report_dlg.h"
#include "faultpost/split_list.h"
#include "faultpost/tests/fixture.h"
#include "platform/ui/messages.h"

namespace faultpost::test {
namespace {

// Each case checks Split against the rules stated in its header. "|a" shows that a leading
// delimiter gives an empty first field. "" shows that an empty text gives no fields.
TEST(SplitList, FieldsBetweenDelimiters) {
    struct Case {
        const char* text;
        std::vector<std::string> fields;
    } cases[] = {
        {"a||b", {"a", "", "b"}},
        {"a|b|", {"a", "b"}},
        {"|", {""}},
        {"|a", {"", "a"}},
        {"", {}},
        {"\"q|r\"", {"\"q", "r\""}},  // quotes are not special
    };
    for (const Case& c : cases) {
        SplitList list;
        list.Split(c.text, "|");
        // The cast compares the list as a plain vector, so EXPECT_EQ uses vector equality and can
        // print both sides.
        EXPECT_EQ(static_cast<std::vector<std::string>&>(list), c.fields) << c.text;
    }
}

// Codes match without regard to case, in two- or three-letter form. German gives offset 100 and
// English 200. Every other code, including the empty one and "DEUX", gives 0, the same as French.
TEST(ModLangDialog, LanguageCodes) {
    struct Case {
        const char* code;
        int offset;
    } cases[] = {{"de", 100}, {"Deu", 100}, {"DEU", 100}, {"DE", 100}, {"eng", 200}, {"EN", 200},
                 {"FRA", 0},  {"it", 0},    {"", 0},      {"DEUX", 0}};
    for (const Case& c : cases) {
        CModLangDialog lang;
        lang.SetLanguage(c.code);
        EXPECT_EQ(lang.m_nOffset, c.offset) << c.code;
    }
}

// The arguments are joined with single blanks. A path with a space that arrives as two arguments,
// "/c/CrashData" and "1.txt|…", becomes "/c/CrashData 1.txt" again.
TEST(FaultpostApp, CommandTextIsTheArgumentsJoinedByBlanks) {
    EXPECT_EQ(CFaultpostApp::CommandText({"FRA|0|Vedrin32|/p|/c/CrashData", "1.txt|/c/CrashData 1.dmp"}),
              "FRA|0|Vedrin32|/p|/c/CrashData 1.txt|/c/CrashData 1.dmp");
    EXPECT_EQ(CFaultpostApp::CommandText({}), "");
}

using FieldCount = FaultpostFixture;

TEST_F(FieldCount, FewerThanSixOrMoreThanNineFieldsShowNothing) {
    // These lines split into 0, 5 and 10 fields, all outside the accepted six to nine.
    for (const char* line : {"", "FRA|0|Vedrin32|/p|/r.txt", "FRA|0|Vedrin32|/p|/r.txt|/r.dmp||t|20,20|x"}) {
        CFaultpostApp app;
        // A dialog would find no script and throw.
        EXPECT_FALSE(app.InitInstance(line, Place())) << line;
    }
    // The driver recorded no dialog at all.
    EXPECT_TRUE(driver.Shown().empty());
}

TEST_F(FieldCount, SixFieldsOpenTheDialogWithoutExtraSubjectOrBody) {
    // There are exactly six fields: language, window, name, program path, report and dump.
    const std::string line = "FRA|00000000|Vedrin32|/opt/vedrin/vedrin32|" + crash.str("CrashData 1.txt") + "|" +
                             crash.str("CrashData 1.dmp");
    driver.Expect([](ui::Dialog& d) {
        auto& dialog = dynamic_cast<CCrashReportDlg&>(d);
        EXPECT_EQ(dialog.m_strExtraFile, "");
        EXPECT_EQ(dialog.m_strSubject, "");
        EXPECT_EQ(dialog.m_strLineCounts, "");
        d.UserKey(ui::VK_RETURN);  // the default button sends
    });
    // The send goes to a closed port and fails, and the message box telling so is answered with
    // OK.
    services.AnswerMessageBox(ui::IDOK);
    CFaultpostApp app;
    app.InitInstance(line, Place());
    // Shown records one entry per dialog, here its title, the software name.
    EXPECT_EQ(driver.Shown(), std::vector<std::string>{"Vedrin32"});
    // The archive is made even though the upload fails. With no line counts and no subject,
    // neither work file is written.
    EXPECT_TRUE(Archived());
    EXPECT_FALSE(std::filesystem::exists(crash.path() / "body.txt"));
    EXPECT_FALSE(std::filesystem::exists(crash.path() / "subject.txt"));
}

TEST_F(FieldCount, SendAlwaysNamesNoExtraFileOnlyInCapitals) {
    struct Case {
        const char* field;
        int sendAlways;
        const char* extra;
    } cases[] = {{"SENDALWAYS", 1, ""}, {"sendalways", 0, "sendalways"}, {"/c/trace.plog", 0, "/c/trace.plog"}};
    for (const Case& c : cases) {
        driver.Expect([&c](ui::Dialog& d) {
            auto& dialog = dynamic_cast<CCrashReportDlg&>(d);
            EXPECT_EQ(dialog.m_bSendAlways, c.sendAlways) << c.field;
            EXPECT_EQ(dialog.m_strExtraFile, c.extra) << c.field;
            d.UserClose();
        });
        CFaultpostApp app;
        app.InitInstance(Fields("FRA", c.field), Place());
    }
    // No script is left over, so each case opened its dialog.
    EXPECT_EQ(driver.PendingScripts(), 0u);
}

}  // namespace
}  // namespace faultpost::test
