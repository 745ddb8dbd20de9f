// The configuration lines: tokens, quotes, blanks and the line length.
#include <gtest/gtest.h>

#include "libquessa/tests/temp_dir.h"
#include "quillon/ini_file.h"

namespace {

TEST(IniFile, LinesGiveBareValues) {
    struct Case {
        const char* line;
        const char* key;
        const char* value;  // null: the line sets nothing
    } cases[] = {
        {"FriendlySoftwareName = \"Vedrin Comptabilit\xE9\"", "FriendlySoftwareName", "Vedrin Comptabilit\xE9"},
        {"\tDefaultInstallDir\t=\t'Vedrin Compta'  ", "DefaultInstallDir", "Vedrin Compta"},
        {"RegistryKey=Vedrin", "RegistryKey", "Vedrin"},
        {"Name=\"a=b\"", "Name", "a=b"},               // a quoted "=" does not cut
        {"Name=say \"hi\" there", "Name", "say hi there"},  // inner double quotes go
        {"Name=it's \"x\"", "Name", "it's x"},         // single quotes stay beside double ones
        {"Name=a=b", "Name", "a"},                     // further tokens are ignored
        {"Name==b", "Name", ""},                       // consecutive separators: an empty value
        {"Name=", "Name", ""},
        {"Name=\"open=end", "Name", "open=end"},       // an unclosed quote runs to the end
        {"[Settings]", "[Settings]", nullptr},
        {"; comment", "; comment", nullptr},
    };
    for (const Case& c : cases) {
        CIniFile ini;
        ini.ParseLine(c.line);
        const std::string* value = ini.Find(c.key);
        if (c.value == nullptr) {
            EXPECT_EQ(value, nullptr) << c.line;
        } else {
            ASSERT_NE(value, nullptr) << c.line;
            EXPECT_EQ(*value, c.value) << c.line;
        }
    }
}

TEST(IniFile, FileLinesLaterKeysWinAndLongLinesSplit) {
    quessa::test::TempDir dir;
    // 254 characters make one line; the rest of a longer line is read as a line of its own.
    const std::string longLine = "Long=" + std::string(249, 'x') + "Tail=end";
    const auto file = dir.write("quillon.ini", "[Quillon]\r\nKey=first\r\nKey=second\r\n" + longLine + "\n");
    CIniFile ini;
    ASSERT_TRUE(ini.Read(file.string()));
    EXPECT_EQ(*ini.Find("Key"), "second");
    EXPECT_EQ(*ini.Find("Long"), std::string(249, 'x'));
    ASSERT_NE(ini.Find("Tail"), nullptr);
    EXPECT_EQ(*ini.Find("Tail"), "end");
    EXPECT_FALSE(ini.Read((dir.path() / "missing.ini").string()));
}

}  // namespace
