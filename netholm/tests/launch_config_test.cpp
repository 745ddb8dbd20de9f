// Command-line switches, the configuration path, the lines of the configuration file and the body of
// the messages page.
#include <gtest/gtest.h>

#include "netholm/launch_config.h"
#include "netholm/launcher_texts.h"

namespace netholm {
namespace {

TEST(LaunchSwitches, FoundAnywhereWithoutRegardToCase)
{
    struct Case {
        const char* name;
        const char* arguments;
        bool debug;
        char letter;
    } cases[] = {
        {"none", "", false, 'F'},
        {"german", "-DEU", false, 'D'},
        {"english_lower_case", "-eng", false, 'E'},
        {"both_languages_english_wins", "-eng -deu", false, 'E'},
        {"debug_inside_a_word", "xdebugging", true, 'F'},
        {"debug_and_german", "Debug -Deu", true, 'D'},
    };
    // Switches are found as substrings in any case, so "xdebugging" sets debug. English wins over
    // German whatever the order, and French is the default.
    for (const Case& c : cases) {
        LaunchSwitches switches = ParseSwitches(c.arguments);
        EXPECT_EQ(switches.debug, c.debug) << c.name;
        EXPECT_EQ(switches.languageLetter, c.letter) << c.name;
    }
}

TEST(ConfigurationPath, ByHostKindDebugAndLetter)
{
    struct Case {
        unsigned hostKind;
        bool debug;
        char letter;
        const char* path;
    } cases[] = {
        {0, false, 'F', "Rovanconfig/linux-config-f.txt"},
        {0, true, 'D', "Rovanconfig/linux-debug-config-d.txt"},
        {1, false, 'E', "Rovanconfig/mac-config-e.txt"},
        {1, true, 'F', "Rovanconfig/mac-debug-config-f.txt"},
        {2, false, 'D', "Rovanconfig/config-d.txt"},
        {2, true, 'E', "Rovanconfig/debug-config-e.txt"},
        {3, false, 'F', "Rovanconfig/config-f.txt"},
        {3, true, 'F', "Rovanconfig/debug-config-f.txt"},
    };
    // Host kind 0 adds "linux-", 1 adds "mac-", and 2 and 3 add nothing. Debug adds "debug-", and
    // the letter is lower-cased.
    for (const Case& c : cases)
        EXPECT_EQ(ConfigurationPath(c.hostKind, c.debug, c.letter), c.path) << c.path;
}

TEST(ParseProgramKey, NameDigitsAndBase)
{
    std::string base;
    int number = -1;
    // The prefix matches in any case, and the base keeps the key's own spelling up to the trailing
    // digits.
    EXPECT_TRUE(ParseProgramKey("FileName3", "filename", base, number));
    EXPECT_EQ(base, "FileName");
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(ParseProgramKey("filename_x12", "filename", base, number));
    EXPECT_EQ(base, "filename_x");
    EXPECT_EQ(number, 12);
    // A key with no digits gives number 0. "file1" fails because it does not begin with the whole
    // prefix.
    EXPECT_TRUE(ParseProgramKey("filename", "filename", base, number));
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(ParseProgramKey("file1", "filename", base, number));
}

LaunchConfiguration Read(std::initializer_list<const char*> lines, int dpi = 96, bool* malformed = nullptr)
{
    LaunchConfiguration config;
    for (const char* line : lines) {
        // malformed is only ever set, never cleared, so it reports whether any line was refused.
        if (!ApplyConfigurationLine(config, line, dpi) && malformed != nullptr)
            *malformed = true;
    }
    return config;
}

TEST(ConfigurationFile, KeysValuesAndPrograms)
{
    // Keys match in any case, blanks around key and value are dropped, and a value splits only at
    // its first '='. Comment and blank lines are accepted.
    LaunchConfiguration config = Read({
        "// remote assistance",
        "",
        "  WelcomeText =  Rovanconfig/welcome.htm  ",
        "DEFAULT=2",
        "accepttext=Yes\\nplease",
        "downloadfile1=/tools/one.exe",
        "filename1 = One = first",
        "downloadfile2=/tools/two.exe",
        "FILENAME2=Two",
        "colour=blue",
    });
    EXPECT_TRUE(IsConfigurationUsable(config));
    EXPECT_EQ(config.welcomePath, "Rovanconfig/welcome.htm");
    EXPECT_EQ(config.defaultProgram, 2);
    // The two characters \n in the accept text become a line break.
    EXPECT_EQ(AcceptButtonText(config.acceptText), "Yes\nplease");
    // programs[0] holds program number 1.
    EXPECT_EQ(config.programs[0].m_fileName, "One = first");
    EXPECT_EQ(config.programs[1].m_downloadFile, "/tools/two.exe");
    EXPECT_EQ(config.programCount, 2);
}

TEST(ConfigurationFile, MalformedOrUnusable)
{
    bool malformed = false;
    Read({"welcometext=w.htm", "just words"}, 96, &malformed);
    EXPECT_TRUE(malformed) << "a line without '='";

    EXPECT_FALSE(IsConfigurationUsable(Read({"// nothing", "", "   "}))) << "comments only";
    EXPECT_FALSE(IsConfigurationUsable(Read({"downloadfile1=/a.exe"}))) << "no messages page";
    EXPECT_FALSE(IsConfigurationUsable(Read({"welcometext=w.htm", "downloadfile2=/a.exe"}))) << "no program 1";

    // A second value for the same key marks the configuration duplicate even when both values are
    // equal. An empty first value may be replaced.
    LaunchConfiguration twice = Read({"welcometext=w.htm", "downloadfile1=/a.exe", "filename1=A", "filename1=A"});
    EXPECT_TRUE(twice.duplicate);
    EXPECT_FALSE(IsConfigurationUsable(twice)) << "filename1 given twice, even with the same value";

    LaunchConfiguration emptyFirst = Read({"welcometext=w.htm", "downloadfile1=/a.exe", "filename1=", "filename1=A"});
    EXPECT_TRUE(IsConfigurationUsable(emptyFirst)) << "an empty first value may be overwritten";
    EXPECT_EQ(emptyFirst.programs[0].m_fileName, "A");
}

TEST(ConfigurationFile, NumbersOutsideTheTableAreIgnored)
{
    // Number 11 and the keys with no number or with 0 are ignored, so only program 1 counts.
    LaunchConfiguration config =
        Read({"welcometext=w.htm", "downloadfile1=/a.exe", "downloadfile11=/b.exe", "filename=x", "filename0=y"});
    EXPECT_TRUE(IsConfigurationUsable(config));
    EXPECT_EQ(config.programCount, 1);
}

TEST(ConfigurationFile, WindowSizeScaledToTheScreen)
{
    // Sizes scale by dpi/96: 500 at 144 gives 750, 500 at 120 gives 625, 401 at 120 gives 501.25
    // cut to 501, and a non-number leaves 0.
    EXPECT_EQ(Read({"windowwidth=500"}, 144).windowWidth, 750);
    EXPECT_EQ(Read({"windowwidth=500"}, 120).windowWidth, 625);
    EXPECT_EQ(Read({"windowheight=401"}, 120).windowHeight, 501);  // 501.25 truncated
    EXPECT_EQ(Read({"windowwidth=abc"}, 96).windowWidth, 0);
}

TEST(MessagesPage, BodyLinesBetweenTheTags)
{
    // Text on the <body> line is skipped. Each following line up to </Body>, matched in any case,
    // ends up followed by one blank, and "after" is left out.
    EXPECT_EQ(ExtractHtmlBody("<html>\r\n<BODY bgcolor=white>skipped\r\n  <p>Hello</p>  \r\n<P>world</P>\r\n"
                              "</Body>\r\nafter\r\n"),
              "Hello <P>world</P> ");
    EXPECT_EQ(ExtractHtmlBody("<html>\nno body here\n</html>"), "");
    // No <body> gives an empty string, and no </body> runs to the end.
    EXPECT_EQ(ExtractHtmlBody("<body>\nfirst\nlast"), "first last ");
}

}  // namespace
}  // namespace netholm
