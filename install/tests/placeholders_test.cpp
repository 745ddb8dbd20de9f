// Placeholder expansion: definition order, path mode, built-in values and the texts that stop the
// installer.
#include <gtest/gtest.h>

#include "install/install_app.h"
#include "install/placeholders.h"
#include "install/tests/install_fixture.h"

namespace inst {
namespace {

// Expand and StopOf go through the application so they see the destination, the script's [STRINGS]
// list and its flags as each test sets them.
class PlaceholderTest : public ::testing::Test {
protected:
    std::string Expand(const std::string& text) { return app_.Expand(text); }
    // The message of the stop an expansion ends in; empty when it does not stop.
    std::string StopOf(const std::string& text)
    {
        try {
            app_.Expand(text);
        } catch (const FatalStop& stop) {
            return stop.what();
        }
        // Reached only when Expand returned without throwing.
        return {};
    }

    test::TempRoot root_;
    InstallApp app_;
};

TEST_F(PlaceholderTest, PathModeSeparators)
{
    // The destination's own trailing backslash serves both texts, so a backslash written after the
    // placeholder is not doubled.
    app_.destination = "C:\\Prog\\App\\";
    EXPECT_EQ(Expand("%DSTPATH%\\data"), "C:\\Prog\\App\\data");
    EXPECT_EQ(Expand("%DSTPATH%data"), "C:\\Prog\\App\\data");
    EXPECT_EQ(Expand("%DSTPATH%"), "C:\\Prog\\App\\");
    // Without a trailing separator the script's backslash stays as written, while the placeholder
    // alone gets this system's '/' appended.
    app_.destination = "/opt/vedrin";
    EXPECT_EQ(Expand("%DSTPATH%\\bin"), "/opt/vedrin\\bin");
    EXPECT_EQ(Expand("%DSTPATH%"), "/opt/vedrin/") << "a folder of this system keeps its separator";
}

TEST_F(PlaceholderTest, DefinitionsApplyInListOrder)
{
    app_.destination = "C:\\Prog\\App";
    app_.script.List("[STRINGS]") = {"APP=%DSTPATH%\\bin"};
    EXPECT_EQ(Expand("%APP%\\x.exe"), "C:\\Prog\\App\\bin\\x.exe");

    // Definitions are applied once each, in list order: A=%B% before B=1 leaves %B% for B to
    // replace, but after it %B% survives and is reported unknown.
    app_.script.List("[STRINGS]") = {"A=%B%", "B=1"};
    EXPECT_EQ(Expand("%A%"), "1");
    app_.script.List("[STRINGS]") = {"B=1", "A=%B%"};
    EXPECT_EQ(StopOf("%A%"), "Erreur fatale:\nPlaceholder inconnu: %B%");
}

TEST_F(PlaceholderTest, SelfReferenceEndsInsteadOfLooping)
{
    // The %A% left by A's own value is not expanded a second time, so it is reported unknown.
    app_.script.List("[STRINGS]") = {"A=x%A%"};
    EXPECT_EQ(StopOf("%A%"), "Erreur fatale:\nPlaceholder inconnu: %A%");
}

TEST_F(PlaceholderTest, TextsThatStopTheInstaller)
{
    struct Row { const char* name; const char* text; const char* stop; };
    // An empty stop text means the expansion ends without throwing.
    const Row rows[] = {
        {"percent_at_end", "100%", "Fatal error: undefined variable\n%"},
        {"lower_case_name", "%dstpath%", "Erreur fatale:\nPlaceholder inconnu: %dstpath%"},
        {"unknown_name", "a %FOO% b", "Erreur fatale:\nPlaceholder inconnu: %FOO%"},
        {"destination_not_yet_known", "%DSTPATH%\\x", ""},
        {"program_files_64_not_replaced", "%PROGFILES64%", ""},
    };
    app_.script.Text("[VERSION]") = "1";
    for (const Row& row : rows)
        EXPECT_EQ(StopOf(row.text), row.stop) << row.name;
    // While no destination is set, %DSTPATH% stays in the text as written.
    EXPECT_EQ(Expand("%DSTPATH%\\x"), "%DSTPATH%\\x");
    EXPECT_NO_THROW(CheckUnknownPlaceholders("%VERSION% and %FOO%")) << "a reserved name ends the scan";
}

TEST_F(PlaceholderTest, BuiltInValues)
{
    // Without the [PUREX] flag %X64% gives a lone backslash: x%X64%y becomes x\y, and before a
    // written backslash it is not doubled.
    EXPECT_EQ(Expand("%X64%\\file"), "\\file");
    EXPECT_EQ(Expand("x%X64%y"), "x\\y");
    // A one-number version leaves the minor part empty; 13.2.7 gives 13 and 2.
    app_.script.Text("[VERSION]") = "13";
    EXPECT_EQ(Expand("[%VERSIONMAJOR%|%VERSIONMINOR%]"), "[13|]");
    app_.script.Text("[VERSION]") = "13.2.7";
    EXPECT_EQ(Expand("[%VERSIONMAJOR%|%VERSIONMINOR%]"), "[13|2]");
    app_.bytesWritten = 4096;
    EXPECT_EQ(Expand("%ESTIMATEDSIZE%"), "4");
    app_.script.SetFlag("[PUREX]", true);
    EXPECT_EQ(Expand("%X64%\\file"), "x64\\file");
}

TEST_F(PlaceholderTest, LookupsAndConditions)
{
    // Lines without '=' are passed over, and the quotes around a value are removed while its
    // commas are kept.
    EXPECT_EQ(LookupDefinition({"bad line", "INSTALLDIR=\"HKLM,Key,Dir\""}, "%INSTALLDIR%"), "HKLM,Key,Dir");
    // Names are matched with their case, so the lower-case name finds nothing and the result is
    // empty.
    EXPECT_EQ(LookupDefinition({"INSTALLDIR=x"}, "%installdir%"), "");
    app_.destination = "/opt/A";
    // A condition is three comma fields, left, right and operator; the left side expands to
    // /opt/A/ in path mode and equals /OPT/A/ because the comparison ignores case.
    EXPECT_TRUE(CompareCondition(app_, "%DSTPATH%,/OPT/A/,=="));
    EXPECT_TRUE(CompareCondition(app_, "a,b,!="));
    EXPECT_FALSE(CompareCondition(app_, "a,a,<>"));
    EXPECT_FALSE(CompareCondition(app_, ""));
}

}  // namespace
}  // namespace inst
