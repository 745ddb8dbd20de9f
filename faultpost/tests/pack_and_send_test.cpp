// Packing a crash report: the body extract, the work files, the archive's entries and their order,
// and which files go or stay. Uploads here go to a port where nothing listens.
#include <gtest/gtest.h>

#include <filesystem>

#include "faultpost/pack_and_send.h"
#include "faultpost/report_files.h"
#include "faultpost/zip_archive.h"
#include "libquessa/tests/temp_dir.h"
#include "platform/base/process.h"
#include "platform/net/tests/test_server.h"

namespace fs = std::filesystem;
using quessa::test::readFile;
using quessa::test::TempDir;

namespace {

std::vector<std::string> Numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

// Gives each line a CRLF ending, the form BodyText's result is compared in.
std::string Crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// Returns the entry names in the archive's own order.
std::vector<std::string> EntryNames(const fs::path& archive) {
    std::vector<std::string> names;
    for (const ZipEntry& entry : ReadBackEntries(archive.string()))
        names.push_back(entry.name);
    return names;
}

// unzip -t over the archive; true when it finds no error.
bool UnzipTestPasses(const fs::path& archive) {
    plat::ProcessStart start;
    start.argv = {"unzip", "-t", archive.string()};
    start.pipeStdout = true;
    plat::Process unzip(start);
    unzip.ReadAllStdout();
    // Fails if unzip does not finish within 10 seconds or exits with a non-zero code.
    return unzip.Wait(10000) && unzip.GetExitCode() == 0;
}

TEST(ReportFiles, PathHelpers) {
    // Only the last extension is replaced, so "a.b.c" becomes "a.b.txt". A dot in a directory name
    // does not count: ".local/report" simply gains ".zip".
    EXPECT_EQ(ReplaceExtension("/data/CrashData 1.txt", ".zip"), "/data/CrashData 1.zip");
    EXPECT_EQ(ReplaceExtension("C:\\x\\report.txt", ".zip"), "C:\\x\\report.zip");
    EXPECT_EQ(ReplaceExtension("/home/u/.local/report", ".zip"), "/home/u/.local/report.zip");
    EXPECT_EQ(ReplaceExtension("a.b.c", ".txt"), "a.b.txt");
    // Both slash kinds count as separators, and a bare name comes back unchanged.
    EXPECT_EQ(StripDirectory("C:\\x\\report.txt"), "report.txt");
    EXPECT_EQ(StripDirectory("/data/CrashData 1.dmp"), "CrashData 1.dmp");
    EXPECT_EQ(StripDirectory("plain.txt"), "plain.txt");
}

TEST(ReportFiles, BodyExtract) {
    struct Case {
        int lines, head, tail;
        std::vector<std::string> expected;
    } cases[] = {
        {10, 20, 20, [] { auto l = Numbered(10); l.push_back("..."); return l; }()},
        {41, 20, 20, [] {
             auto all = Numbered(41);
             std::vector<std::string> l(all.begin(), all.begin() + 20);
             l.push_back("...");
             l.insert(l.end(), all.begin() + 21, all.end());
             return l;
         }()},
        {6, 2, 2, {"line 1", "line 2", "...", "line 5", "line 6"}},
        {6, 0, 5, {"...", "line 2", "line 3", "line 4", "line 5", "line 6"}},
        {3, -4, 1, {"...", "line 3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BodyText(Numbered(c.lines), c.head, c.tail), Crlf(c.expected)) << c.lines << " " << c.head << " " << c.tail;
}

// A 1500-character line ending in LF comes back as 999 and 501 characters. CRLF and LF are both
// stripped, and a last line without an ending is still returned.
TEST(ReportFiles, LinesAreReadThroughAThousandByteBuffer) {
    TempDir dir;
    const std::string longLine(1500, 'x');
    const fs::path file = dir.write("report.txt", "first\r\n" + longLine + "\nlast");
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(file.string(), lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"first", std::string(999, 'x'), std::string(501, 'x'), "last"}));
    // A missing file makes ReadTextLines return false.
    EXPECT_FALSE(ReadTextLines((dir.path() / "missing.txt").string(), lines));
}

class Packing : public ::testing::Test {
protected:
    // Nothing listens at this port, so each upload fails quickly.
    SendPlace Place() const { return {crash.path(), {"127.0.0.1", plat::net::testing::ClosedPort(), ""}}; }
    // The result of PackAndSendReport is returned, and the error text and status are left in the
    // members.
    int Pack(const std::string& extra, int head, int tail, const std::string& subject, const std::string& description) {
        return PackAndSendReport(Place(), crash.str("CrashData 1.txt"), crash.str("CrashData 1.dmp"), extra, head, tail,
                                 subject, description, error, status);
    }
    TempDir crash;
    std::string error;
    int status = 0;
};

TEST_F(Packing, ArchiveHoldsEveryPartInOrderAndPassesUnzipTest) {
    const std::string report = Crlf(Numbered(41));
    crash.write("CrashData 1.txt", report);
    crash.write("CrashData 1.dmp", std::string(200000, '\x5a'));
    crash.write("trace.plog", "extra");
    EXPECT_EQ(Pack("trace.plog", 20, 20, "Vedrin 14.2", "it broke\r\nagain\n\nName: Anna\nMail: \nTel: "), 0);

    const fs::path archive = crash.path() / "CrashData 1.zip";
    // The entries go in a fixed order: report, dump, extra file, subject, body, description.
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"CrashData 1.txt", "CrashData 1.dmp", "trace.plog", "subject.txt",
                                                             "body.txt", "Desc_CrashData 1.txt"}));
    EXPECT_TRUE(UnzipTestPasses(archive));
    // Packed whole, so the originals are gone; the work files stay, the description file does not.
    EXPECT_FALSE(fs::exists(crash.path() / "CrashData 1.txt"));
    EXPECT_FALSE(fs::exists(crash.path() / "CrashData 1.dmp"));
    EXPECT_TRUE(fs::exists(crash.path() / "trace.plog"));
    EXPECT_FALSE(fs::exists(crash.path() / "Desc_CrashData 1.txt"));
    EXPECT_EQ(readFile(crash.path() / "subject.txt"), "Vedrin 14.2");
    // With 41 lines and 20/20, the body begins with the report's first lines.
    EXPECT_EQ(readFile(crash.path() / "body.txt").substr(0, 16), "line 1\r\nline 2\r\n");
}

TEST_F(Packing, OptionalPartsAreLeftOut) {
    crash.write("CrashData 1.txt", "only\r\n");
    crash.write("CrashData 1.dmp", "dump");
    // No line counts, no subject, no extra file, and a description too short to keep.
    Pack("", 0, 0, "", "x");
    // Only the two main files go in.
    EXPECT_EQ(EntryNames(crash.path() / "CrashData 1.zip"), (std::vector<std::string>{"CrashData 1.txt", "CrashData 1.dmp"}));
    EXPECT_FALSE(fs::exists(crash.path() / "body.txt"));
    EXPECT_FALSE(fs::exists(crash.path() / "subject.txt"));
}

TEST_F(Packing, MissingFilesAreLeftOutAndTheRestIsPacked) {
    crash.write("CrashData 1.txt", "");  // a report without lines gives no body
    // Neither the dump, which is never written in this test, nor "gone.log" exists, so both are
    // skipped, while the description with only its contact lines is kept.
    Pack("gone.log", 20, 20, "", "\n\nName: \nMail: \nTel: ");
    // The report is still packed although it is empty.
    EXPECT_EQ(EntryNames(crash.path() / "CrashData 1.zip"), (std::vector<std::string>{"CrashData 1.txt", "Desc_CrashData 1.txt"}));
    EXPECT_FALSE(fs::exists(crash.path() / "body.txt"));
}

TEST_F(Packing, ReportAndDumpStayWhenTheArchiveCannotBeMade) {
    crash.write("CrashData 1.txt", "report\r\n");
    crash.write("CrashData 1.dmp", "dump");
    // A directory with the archive's name keeps the archive from being created.
    fs::create_directory(crash.path() / "CrashData 1.zip");  // the archive's name is taken
    EXPECT_EQ(Pack("", 20, 20, "", "\n\nName: \nMail: \nTel: "), 0);
    EXPECT_EQ(error, "");  // nothing was sent
    // The report and the dump must come through unchanged.
    EXPECT_EQ(readFile(crash.path() / "CrashData 1.txt"), "report\r\n");
    EXPECT_EQ(readFile(crash.path() / "CrashData 1.dmp"), "dump");
}

}  // namespace
