/*
 * Tests FileHistory, which gathers a file's name, version, id, software, templates, sources and
 * about-data through chained setters and renders them as an XML FileDescription document.
 * ToXmlString is the one view of that state. The tests check its exact bytes when empty, the order
 * and UTF-8 encoding of attributes, and how repeated entries merge. They also check where Save and
 * WriteXmlFile put files. Save builds its folder from XDG_DATA_HOME, set here through EnvGuard.
 */
#include "libquessa/file_history.h"
#include "libquessa/tests/env_guard.h"
#include "libquessa/tests/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Counts overlapping hits too, because the search resumes one character after each hit; for
// example, "aa" occurs twice in "aaa".
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(FileHistory, EmptyHistoryGoldenBytes) {
    FileHistory history(1);
    // With nothing set, every section is still written as an empty element, and the root has no
    // soft attribute.
    EXPECT_EQ(history.ToXmlString(),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<FileDescription ver=\"1\">\n"
              "  <File/>\n"
              "  <Softwares/>\n"
              "  <Templates/>\n"
              "  <FileSources/>\n"
              "  <About/>\n"
              "</FileDescription>\n");
}

TEST(FileHistory, WriterSequenceGivesAttributesInOrderAsUtf8) {
    FileHistory history(1);
    // Setters return the object, so calls chain. The name holds single high bytes that must come
    // out as two-byte UTF-8 sequences.
    history.SetFileName("Soci\xE9t\xE9").SetFileVersion("14.2").SetFileId("{0A1B-22}").SetSoftware("VDQ");
    history.SetAboutInt("JournalCount", 3).SetAbout("Vat", "codes");
    history.AddTemplate("Mod\xE8le", "T1", "2");
    history.AddSoftware("VIZAD-990", "1.0", "fr").AddSoftware("VIZAD-99", "1.0", "fr");
    history.AddFileSource("src", "S1", "1");
    const std::string xml = history.ToXmlString();
    // Once SetSoftware is called, its value shows up as the soft attribute on the root, after ver.
    EXPECT_NE(xml.find("<FileDescription ver=\"1\" soft=\"VDQ\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<File name=\"Soci\xC3\xA9t\xC3\xA9\" ver=\"14.2\" id=\"{0A1B-22}\"/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Data name=\"JournalCount\" value=\"3\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<File name=\"Mod\xC3\xA8le\" id=\"T1\" ver=\"2\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<FileSources>\n    <File name=\"src\" id=\"S1\" ver=\"1\"/>"), std::string::npos);
    EXPECT_EQ(count(xml, "<Software "), 0) << "ids with -99 at index 5 are skipped";
    // Here -99 starts at index 3 rather than 5, so this software entry is written.
    history.AddSoftware("VIZ-99", "1.0", "fr");
    EXPECT_EQ(count(history.ToXmlString(), "<Software id=\"VIZ-99\""), 1);
}

TEST(FileHistory, DuplicatesMoveToTheEndDifferentOnesStay) {
    FileHistory history(1);
    // Adding an identical template again removes the earlier copy and appends it. So a appears
    // once and now follows b.
    history.AddTemplate("a", "1", "1").AddTemplate("b", "2", "1").AddTemplate("a", "1", "1");
    std::string xml = history.ToXmlString();
    EXPECT_EQ(count(xml, "name=\"a\""), 1);
    EXPECT_LT(xml.find("name=\"b\""), xml.find("name=\"a\""));
    // A different version makes a different entry, so both a templates stay.
    history.AddTemplate("a", "1", "2");
    EXPECT_EQ(count(history.ToXmlString(), "name=\"a\""), 2);
    // About entries with the same name but different values are both kept.
    history.SetAbout("Features", "x").SetAbout("Features", "y");
    EXPECT_EQ(count(history.ToXmlString(), "name=\"Features\""), 2);
}

TEST(FileHistory, SaveWritesOnlyGuidNamesUnderItsFolder) {
    quessa::test::TempDir dir;
    // Save writes under XDG_DATA_HOME, so pointing it into the temp folder keeps every file the
    // test makes inside that folder.
    quessa::test::EnvGuard data("XDG_DATA_HOME", dir.str("data").c_str());
    const fs::path folder = dir.path() / "data/Corvant/History";
    struct Case {
        const char* name;
        const char* id;
        bool saved;
    } cases[] = {
        {"guid", "{6F9619FF-8B86-D011-B42D-00C04FC964FF}", true},
        {"bare_hex", "0a1b2c", true},
        {"empty", "", false},
        {"parent_folder", "../../evil", false},
        {"separator", "ab/cd", false},
        {"backslash", "ab\\cd", false},
        {"dots", "..", false},
        {"letters", "hello", false},
    };
    // Each case uses a fresh history, so only its own id decides whether Save writes. A saved file
    // must equal ToXmlString byte for byte.
    for (const auto& c : cases) {
        FileHistory history(1);
        history.SetFileId(c.id).SetFileName("n");
        EXPECT_EQ(history.Save(), c.saved) << c.name;
        if (c.saved) {
            EXPECT_EQ(quessa::test::readFile(folder / (std::string(c.id) + ".history")), history.ToXmlString())
                << c.name;
        }
    }
    // Rejected ids such as ../../evil or ab/cd must leave no file anywhere under the temp folder.
    // So exactly the two accepted ids make files, and both sit directly in the history folder.
    std::size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
        if (e.is_regular_file()) {
            ++files;
            EXPECT_EQ(e.path().parent_path(), folder) << e.path();
        }
    }
    EXPECT_EQ(files, 2u);

    // Saving the same id a second time replaces the file's contents with the new history.
    FileHistory second(1);
    second.SetFileId("0a1b2c").SetFileName("again");
    ASSERT_TRUE(second.Save());
    EXPECT_EQ(quessa::test::readFile(folder / "0a1b2c.history"), second.ToXmlString());
}

TEST(FileHistory, UnwritablePlaceGivesFalse) {
    quessa::test::TempDir dir;
    // A plain file named data stands where the folder tree should start, so the history folder
    // can't be created under it.
    const auto blocker = dir.write("data", "a file where the folder should be");
    quessa::test::EnvGuard data("XDG_DATA_HOME", blocker.string().c_str());
    FileHistory history(1);
    history.SetFileId("0a");
    EXPECT_FALSE(history.Save());
    // A missing parent folder also makes WriteXmlFile return false.
    EXPECT_FALSE(history.WriteXmlFile(dir.str("missing/x.history")));
}

}  // namespace
