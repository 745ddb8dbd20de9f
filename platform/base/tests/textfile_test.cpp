/*
 * Tests reading and writing text files and profile settings against real files in a per-test
 * scratch folder. TextFileReader picks the encoding from a leading byte-order mark, with none
 * meaning cp1252. It hands back lines as cp1252 bytes and records whether any character had to be
 * replaced. TextFileWriter takes cp1252 text and writes it in the chosen encoding with CR LF
 * endings. The profile functions read and rewrite single keys while leaving the rest of the file
 * as it was, and report unreadable files through the diagnostic sink.
 */
#include "platform/base/textfile.h"

#include <gtest/gtest.h>

#include "platform/base/diagnostics.h"
#include "platform/base/ini.h"
#include "platform/base/tests/scratch_folder.h"
#include "platform/base/text.h"

namespace plat {
namespace {

using TextFiles = ScratchFolderTest;

// Only LF ends a line and a CR right before it is dropped, so a lone CR stays inside the line; a
// last line without LF is still returned, and a file holding just a mark has no lines. In the last
// row, one stray byte after the final full UTF-16 unit yields no character, and U+03A9 has no
// cp1252 byte, so it reads as '?' with the flag set.
TEST_F(TextFiles, ReaderSplitsLinesAndDetectsMarks) {
    const struct {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        std::vector<std::string> lines;
        bool defaultUsed;
    } rows[] = {
        {"empty_file", "", TextEncoding::kAnsi, {}, false},
        {"ansi_cr_lf", "a\r\nb\r\n", TextEncoding::kAnsi, {"a", "b"}, false},
        {"ansi_lf_last_line_open", "a\n\xE9t\xE9", TextEncoding::kAnsi, {"a", "\xE9t\xE9"}, false},
        {"lone_cr_stays", "a\rb\n", TextEncoding::kAnsi, {"a\rb"}, false},
        {"empty_lines", "\r\n\n", TextEncoding::kAnsi, {"", ""}, false},
        {"utf8_mark_only", "\xEF\xBB\xBF", TextEncoding::kUtf8, {}, false},
        {"utf8", "\xEF\xBB\xBF\xC3\xA9\r\n\xE2\x82\xAC", TextEncoding::kUtf8, {"\xE9", "\x80"}, false},
        {"utf8_outside_cp1252", "\xEF\xBB\xBFx\xCE\xA9", TextEncoding::kUtf8, {"x?"}, true},
        {"utf16", std::string("\xFF\xFE" "a\0\r\0\n\0\xAC\x20", 10), TextEncoding::kUtf16Le, {"a", "\x80"},
         false},
        {"utf16_lf_odd_tail", std::string("\xFF\xFE" "b\0\n\0\xA9\x03z", 9), TextEncoding::kUtf16Le,
         {"b", "?"}, true},
    };
    for (const auto& row : rows) {
        // Each row gets its own file named after the row.
        TextFileReader reader(Put(row.name, row.bytes));
        EXPECT_EQ(reader.Encoding(), row.encoding) << row.name;
        std::vector<std::string> lines;
        // ReadLine returns false once no line remains; lines come back as cp1252 whatever the
        // file's encoding, as the utf8 and utf16 rows expect.
        for (std::string line; reader.ReadLine(line);) lines.push_back(line);
        EXPECT_EQ(lines, row.lines) << row.name;
        EXPECT_EQ(reader.DefaultCharUsed(), row.defaultUsed) << row.name;
    }
}

// Decoding happens per line: the first line reads fine and the bad sequence throws only when its
// own line is read, while a missing file throws already in the constructor.
TEST_F(TextFiles, InvalidUtf8IsRefused) {
    TextFileReader reader(Put("bad", "\xEF\xBB\xBFok\n\xC3(\n"));
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_THROW(reader.ReadLine(line), TextError);
    EXPECT_THROW(TextFileReader(dir_ / "missing"), SystemError);
}

// Write's embedded LF becomes CR LF, and WriteLine("") ends the line Write left open; the cp1252
// byte 0xE9 is written as C3 A9 in UTF-8 and as E9 00 in UTF-16, each after its mark.
TEST_F(TextFiles, WriterEndsLinesWithCrLf) {
    const struct {
        const char* name;
        TextEncoding encoding;
        std::string bytes;
    } rows[] = {
        {"ansi", TextEncoding::kAnsi, "x\r\ny\xE9\r\nz\r\n"},
        {"utf8", TextEncoding::kUtf8, "\xEF\xBB\xBFx\r\ny\xC3\xA9\r\nz\r\n"},
        {"utf16", TextEncoding::kUtf16Le,
         std::string("\xFF\xFEx\0\r\0\n\0y\0\xE9\0\r\0\n\0z\0\r\0\n\0", 22)},
    };
    for (const auto& row : rows) {
        const auto path = dir_ / row.name;
        TextFileWriter writer(path, row.encoding);
        writer.Write("x\ny\xE9");
        writer.WriteLine("");
        writer.WriteLine("z");
        writer.Close();
        EXPECT_EQ(Slurp(path), row.bytes) << row.name;
        // Reading back must give the three lines written, whatever the encoding.
        TextFileReader reader(path);
        std::vector<std::string> lines;
        for (std::string line; reader.ReadLine(line);) lines.push_back(line);
        EXPECT_EQ(lines, (std::vector<std::string>{"x", "y\xE9", "z"})) << row.name;
    }
}

TEST_F(TextFiles, ProfileReadsAndWritesKeepingTheRest) {
    const auto path = Put("options.ini",
                          "; options\r\n[General]\r\nName = \"Caisse centrale\" \r\nCount=42x\r\n\r\n"
                          "[Other]\r\nKey=v\r\n");
    // Section and key names match without regard to case, and a value loses its surrounding spaces
    // and quotes.
    EXPECT_EQ(GetProfileString(path, "general", "NAME"), "Caisse centrale");
    EXPECT_EQ(GetProfileString(path, "General", "Missing", "dflt"), "dflt");
    EXPECT_EQ(GetProfileString(dir_ / "none.ini", "General", "Name", "dflt"), "dflt");
    // GetProfileInt takes the leading digits, so 42x reads as 42, and a value with none reads as
    // 0, not the default.
    EXPECT_EQ(GetProfileInt(path, "General", "Count", 7), 42);
    EXPECT_EQ(GetProfileInt(path, "General", "Name", 7), 0);
    EXPECT_EQ(GetProfileInt(path, "General", "Missing", 7), 7);
    // A comment line is not taken as a section, so the lookup falls back to the default.
    EXPECT_EQ(GetProfileString(path, "; options", "x", "d"), "d");

    // Writes replace a value in place and keep every other line as it was, Name's quotes and
    // spacing included; a new key goes at the end of its section, before the blank line, and a new
    // section at the end of the file.
    WriteProfileString(path, "GENERAL", "Count", "-3");
    WriteProfileString(path, "General", "Added", "\xE9");
    WriteProfileString(path, "New", "K", "1");
    // Deleting the only key of a section leaves its header standing.
    DeleteProfileKey(path, "Other", "key");
    EXPECT_EQ(Slurp(path),
              "; options\r\n[General]\r\nName = \"Caisse centrale\" \r\nCount=-3\r\nAdded=\xE9\r\n\r\n"
              "[Other]\r\n[New]\r\nK=1\r\n");
    EXPECT_EQ(GetProfileInt(path, "General", "Count", 0), -3);
    // Deleting a section removes its header, its keys and the blank line after them.
    DeleteProfileSection(path, "general");
    EXPECT_EQ(Slurp(path), "; options\r\n[Other]\r\n[New]\r\nK=1\r\n");
}

// A captureless lambda can reach only globals, so the messages collect here.
std::vector<std::string> g_diagnosed;

TEST_F(TextFiles, AnUnreadableSettingsFileGivesTheDefaultAndIsTraced) {
    SetDiagnosticSink([](const char* message) { g_diagnosed.emplace_back(message); });
    // A folder named like a settings file cannot be read as one.
    std::filesystem::create_directory(dir_ / "folder.ini");
    const auto badUtf8 = Put("bad.ini", "\xEF\xBB\xBF[General]\r\nName=\xC3\x28\r\n");
    EXPECT_EQ(GetProfileString(dir_ / "folder.ini", "General", "Name", "dflt"), "dflt");
    EXPECT_EQ(GetProfileInt(badUtf8, "General", "Count", 7), 7);
    // The sink is cleared before the assertions, since a failing ASSERT returns at once and would
    // leave it set to this test's lambda.
    SetDiagnosticSink(nullptr);
    // One message per unreadable file, in call order, each naming its file.
    ASSERT_EQ(g_diagnosed.size(), 2u);
    EXPECT_NE(g_diagnosed[0].find("folder.ini"), std::string::npos);
    EXPECT_NE(g_diagnosed[1].find("bad.ini"), std::string::npos);
    // A write to such a file still fails loudly: it must not replace what it could not read.
    EXPECT_THROW(WriteProfileString(badUtf8, "General", "Name", "x"), Error);
}

}  // namespace
}  // namespace plat
