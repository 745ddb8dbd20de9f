// The tables the accounting file carries for the shell (plan languages, store histories, named
// values) go through a save and an open unchanged, byte for byte on the next save.
#include <gtest/gtest.h>

#include <algorithm>

#include "app_test_sandbox.h"
#include "libquessa/tests/temp_dir.h"
#include "tables_books.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/writer/file_statistics.h"
#include "vizadu/lifecycle/autosave.h"
#include "platform/ui/services.h"
#include "vizadu/res/res.h"

namespace {

class FileTables : public apptest::TablesBooks {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        TablesBooks::SetUp();
    }
};

std::string NamedValue(const CVedrinDoc& doc, const char* name)
{
    CKeyValueFile stored;
    doc.StoreNamedSettings(stored);
    std::string value;
    stored.Lookup(name, value);
    return value;
}

TEST_F(FileTables, SaveAndOpenKeepEveryTable)
{
    apptest::Sandbox sandbox;
    const std::string path = sandbox.Str("BOOKS.vdq");

    ASSERT_TRUE(vapp::SaveBooks(doc, path, vapp::ProgramMode{}));

    vapp::VedrinDocument opened(vapp::ProgramMode{});
    ASSERT_TRUE(opened.OnOpenDocument(path));
    CVedrinDoc& read = opened.Doc();

    const DocLangues& languages = read.Blocs().langues;
    EXPECT_EQ(languages.nombre, 2);
    EXPECT_EQ(languages.courante, 1);
    EXPECT_EQ(languages.typeTexte, 3);
    EXPECT_EQ(languages.entrees[1], (DocLangues::Entree{"Rumantsch", 1, 7}));
    EXPECT_EQ(read.TextesLangues().listes[1][5], "Text dal document");

    const DocHistorique& history = read.Blocs().historique;
    ASSERT_EQ(history.sources.size(), 1u);
    EXPECT_EQ(history.sources[0][0], "Books 2025 | old\nyear");
    EXPECT_EQ(history.sources[0][1], "take|over\r\ntext");
    // The save added this program's record to the one of the older program.
    ASSERT_EQ(history.programmes.size(), 2u);
    EXPECT_EQ(history.programmes[1], vapp::SaveRecordOfThisProgram());

    EXPECT_EQ(NamedValue(read, "rapidearchmemory"), TablesBooks::EscapedForNamedValues(kQuickSearch));
    EXPECT_EQ(NamedValue(read, "libellesan"), "Solde | \\\\ reporté");
    EXPECT_EQ(NamedValue(read, "m_def_dateminprevious"), "45000");

    // The after-load pass fills texts the fixture left empty; from then on an open and a save give
    // the same bytes again.
    const std::string second = sandbox.Str("AGAIN.vdq");
    ASSERT_TRUE(opened.OnSaveDocument(second));
    vapp::VedrinDocument reopened(vapp::ProgramMode{});
    ASSERT_TRUE(reopened.OnOpenDocument(second));
    const std::string third = sandbox.Str("THIRD.vdq");
    ASSERT_TRUE(reopened.OnSaveDocument(third));
    const std::string secondBytes = quessa::test::readFile(second);
    const std::string thirdBytes = quessa::test::readFile(third);
    const auto diff = std::mismatch(thirdBytes.begin(), thirdBytes.end(), secondBytes.begin(), secondBytes.end());
    EXPECT_TRUE(diff.first == thirdBytes.end() && diff.second == secondBytes.end())
        << "the third save differs from offset " << (diff.first - thirdBytes.begin()) << " of " << secondBytes.size();
    EXPECT_EQ(reopened.Doc().Blocs().historique.sources, history.sources);
    EXPECT_EQ(reopened.Doc().Blocs().langues.entrees, languages.entrees);
    EXPECT_EQ(NamedValue(reopened.Doc(), "rapidearchmemory"), TablesBooks::EscapedForNamedValues(kQuickSearch));
}

// Saving twice with the same program keeps one record of it; records whose texts differ only in where
// one ends and the next begins share a key, the later one replacing the earlier.
TEST_F(FileTables, StoreHistoryKeysAreTheTextsRunTogether)
{
    apptest::Sandbox sandbox;
    ASSERT_TRUE(vapp::SaveBooks(doc, sandbox.Str("a.vdq"), vapp::ProgramMode{}));
    ASSERT_TRUE(vapp::SaveBooks(doc, sandbox.Str("a.vdq"), vapp::ProgramMode{}));
    EXPECT_EQ(doc.Blocs().historique.programmes.size(), 2u);

    fileformat::StoreHistoryMap map;
    fileformat::AddStoreHistoryElement(map, {"ab", "c", "d"});
    fileformat::AddStoreHistoryElement(map, {"x", "y", "z"});
    fileformat::AddStoreHistoryElement(map, {"a", "bc", "d"});
    EXPECT_EQ(map, (fileformat::StoreHistoryMap{{"x", "y", "z"}, {"a", "bc", "d"}}));
}

// A file that is not an accounting file does not open, and the document says so without a crash.
TEST(VedrinDocument, DamagedFileDoesNotOpen)
{
    apptest::Sandbox sandbox;
    const auto path = sandbox.Write("broken.vdq", "not the books");
    vizadu::res::InstallProgramResources();
    ui::ScriptedServices services;
    ui::SetServices(&services);
    services.AnswerMessageBox(ui::IDNO);   // "Ce fichier est corrompu. ... l'avant-dernier ?"
    services.AnswerMessageBox(ui::IDYES);  // the same, then: no previous version
    services.AnswerMessageBox(ui::IDOK);
    vapp::VedrinDocument document(vapp::ProgramMode{});
    EXPECT_FALSE(document.OnOpenDocument(path.string()));
    EXPECT_FALSE(document.OnOpenDocument(path.string()));
    EXPECT_FALSE(document.OnOpenDocument(sandbox.Str("missing.vdq")));
    ui::SetServices(nullptr);
    ASSERT_EQ(services.Calls().size(), 3u);
    EXPECT_EQ(services.Calls()[0].messageBox.text.rfind("Ce fichier est corrompu.", 0), 0u);
    EXPECT_EQ(services.Calls()[2].messageBox.text, "Il n'existe pas d'avant-dernier fichier enregistr\xE9.");
    EXPECT_TRUE(std::filesystem::exists(path)) << "the damaged file stays where it was";
}

}  // namespace

namespace {

// The program's document holds its file from the open: its save leaves the old books in the "~" copy
// and the new ones in the backup folder; a second document of the same file is refused its save.
TEST_F(FileTables, TheDocumentSavesSafelyAndASecondOpenerIsRefused)
{
    apptest::Sandbox sandbox;
    const std::string path = sandbox.Str("BOOKS.vdq");
    ASSERT_TRUE(vapp::SaveBooks(doc, path, vapp::ProgramMode{}));
    const std::string before = sandbox.Str("BOOKS.vd~");

    vapp::VedrinDocument first(vapp::ProgramMode{});
    ASSERT_TRUE(first.OnOpenDocument(path));
    EXPECT_FALSE(first.IsHeldElsewhere());
    vapp::VedrinDocument second(vapp::ProgramMode{});
    ASSERT_TRUE(second.OnOpenDocument(path));
    EXPECT_TRUE(second.IsHeldElsewhere());

    const auto original = std::filesystem::file_size(path);
    const auto originalTime = std::filesystem::last_write_time(path);
    EXPECT_FALSE(second.OnSaveDocument(path));
    EXPECT_EQ(std::filesystem::last_write_time(path), originalTime) << "the refused save left the file alone";

    first.Doc().Blocs().historique.sources.push_back({"added", "by the first", "program"});
    ASSERT_TRUE(first.OnSaveDocument(path));
    EXPECT_EQ(std::filesystem::file_size(before), original) << "the \"~\" copy holds the books before the save";
    EXPECT_EQ(std::filesystem::file_size(sandbox.Str("BOOKS.vdqbk/Autosave.bak")), std::filesystem::file_size(path));
    vapp::VedrinDocument reopened(vapp::ProgramMode{});
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(reopened.Doc().Blocs().historique.sources.size(), 2u);
    EXPECT_TRUE(reopened.IsHeldElsewhere()) << "the first document still holds the new file";
}

}  // namespace

namespace {

// A program that ended without saving left a newer autosave copy: the next open takes it over when
// it carries the file's id, and leaves a copy of another file alone.
TEST_F(FileTables, TheNextOpenTakesOverTheAutosaveCopyOfThisFileOnly)
{
    apptest::Sandbox sandbox;
    const std::string path = sandbox.Str("BOOKS.vdq");
    const auto copy = lifecycle::MakeTmpName(path);
    doc.Blocs().textes.guid = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
    ASSERT_TRUE(vapp::SaveBooks(doc, path, vapp::ProgramMode{}));
    doc.Blocs().textes.guid = "{00000000-0000-0000-0000-000000000001}";
    ASSERT_TRUE(vapp::SaveBooks(doc, sandbox.Str("other.vdq"), vapp::ProgramMode{}));

    std::filesystem::copy_file(sandbox.Str("other.vdq"), copy);
    {
        vapp::VedrinDocument opened(vapp::ProgramMode{});
        ASSERT_TRUE(opened.OnOpenDocument(path));
        EXPECT_FALSE(opened.IsModified());
        EXPECT_EQ(opened.Doc().Blocs().historique.sources.size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(copy)) << "another file's copy stays for its own file";
    }

    std::filesystem::remove(copy);
    {
        // The program autosaves its unsaved changes, then is killed before it saves.
        vapp::VedrinDocument killed(vapp::ProgramMode{});
        ASSERT_TRUE(killed.OnOpenDocument(path));
        killed.SetPathName(path);
        killed.Doc().Blocs().historique.sources.push_back({"typed", "before the", "crash"});
        killed.SetModifiedFlag(true);
        ASSERT_TRUE(killed.AutoSave());
        EXPECT_TRUE(std::filesystem::exists(copy));
        EXPECT_FALSE(std::filesystem::exists(lifecycle::MakeLockName(path)));
    }
    ui::ScriptedServices services;
    ui::SetServices(&services);
    services.AnswerMessageBox(ui::IDOK);
    vapp::VedrinDocument opened(vapp::ProgramMode{});
    ASSERT_TRUE(opened.OnOpenDocument(path));
    ui::SetServices(nullptr);
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_EQ(services.Calls()[0].messageBox.text, "La comptabilit\xE9 " + path + "\nvient d'\xEAtre r\xE9" "cup\xE9r\xE9" "e.");
    EXPECT_TRUE(opened.IsModified());
    EXPECT_EQ(opened.Doc().Blocs().historique.sources.size(), 2u);
    EXPECT_EQ(std::filesystem::file_size(path), std::filesystem::file_size(copy)) << "the file took the copy";
}

}  // namespace
