// The open and the close of the program's document around the user's questions: the second close
// question and the unsaved state it keeps, the previous version that takes a damaged file's place,
// the copy of the backup folder restored before an open, and a file another program holds.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "app_test_sandbox.h"
#include "platform/base/clock.h"
#include "platform/ui/modal.h"
#include "platform/ui/lists.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"
#include "tables_books.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "libquessa/selvaro/selvaro_backup.h"
#include "platform/ui/frame.h"
#include "vizadu/res/res.h"
#include "vizadu/ui/lifecycle/chart_warning_dialogs.h"
#include "vizadu/ui/lifecycle/file_is_open_dialog.h"
#include "vizadu/ui/lifecycle/file_props_dialog.h"
#include "vizadu/ui/lifecycle/newer_file_dialog.h"
#include "vizadu/res/resource.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/ui/lifecycle/previous_version_dialog.h"
#include "vizadu/ui/lifecycle/save_again_dialog.h"

namespace {

namespace fs = std::filesystem;

// Each test starts from books saved as "Firme.vdq" in the sandbox, with scripted message-box
// answers and a headless dialog driver. TearDown fails a test that leaves a queued answer or
// dialog script unused, so every test must queue exactly what the code under test asks for.
class DocumentOpenClose : public apptest::TablesBooks {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        TablesBooks::SetUp();
        path = sandbox.Str("Firme.vdq");
        // The file is written before the scripted services are installed, so the tests' queued
        // answers start with the first open.
        ASSERT_TRUE(vapp::SaveBooks(doc, path, vapp::ProgramMode{}));
        ui::SetServices(&services);
    }
    void TearDown() override
    {
        // PendingAnswers and PendingScripts count the answers and dialog scripts that no step
        // consumed.
        ui::SetServices(nullptr);
        EXPECT_EQ(services.PendingAnswers(), 0u);
        EXPECT_EQ(driver.PendingScripts(), 0u);
    }
    // Reads the whole file in binary so comparisons are byte for byte; a file that cannot be
    // opened gives an empty string.
    static std::string Text(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Click(ui::Dialog& dialog, int id)
    {
        // A button click as WM_COMMAND carries the control id in the low word and BN_CLICKED in
        // the high word.
        dialog.SendMessage(ui::WM_COMMAND, static_cast<ui::WPARAM>(id | (ui::BN_CLICKED << 16)), 0);
    }
    // A document of the file with one more source in its store history, not saved.
    std::unique_ptr<vapp::VedrinDocument> OpenAndChange()
    {
        // The document is opened and given its path name by hand, as opening through a document
        // template would.
        auto document = std::make_unique<vapp::VedrinDocument>(vapp::ProgramMode{});
        EXPECT_TRUE(document->OnOpenDocument(path));
        document->SetPathName(path);
        document->Doc().Blocs().historique.sources.push_back({"typed", "not", "saved"});
        // Pushing into the store does not touch the document's state, so the modified flag is set
        // here to make SaveModified ask its questions.
        document->SetModifiedFlag(true);
        return document;
    }
    std::size_t SourcesIn(const std::string& file)
    {
        // A bare CVedrinDoc reads the file with no document around it; the count of sources tells
        // which version a file holds: 1 for the saved books, 2 with the change from OpenAndChange.
        CVedrinDoc read;
        EXPECT_TRUE(vapp::OpenBooks(read, file, vapp::ProgramMode{})) << file;
        return read.Blocs().historique.sources.size();
    }

    apptest::Sandbox sandbox;
    std::string path;
    ui::ScriptedServices services;
    ui::HeadlessDriver driver;
    // The fixed clock lets a test advance the time between the open and the close, which decides
    // whether the second close question appears.
    plat::ScopedFixedClock clock{1773400000};
};

TEST_F(DocumentOpenClose, NoAfterMinutesOfWorkAsksAgainAndKeepsTheUnsavedStateInAutosavBak)
{
    // The backup folder beside the file, "Firme.vdqbk", receives the unsaved books when the user
    // closes without saving.
    const std::string unsaved = sandbox.Str("Firme.vdqbk/Autosav.bak");
    auto document = OpenAndChange();
    // Twenty-five minutes after the open; the second question reports this count in its text.
    clock.Advance(25 * 60 * 1000);
    std::string asked;
    // "Annuler" in the second question keeps the document open and changed, nothing written.
    services.AnswerMessageBox(ui::IDNO);
    driver.Expect([&](ui::Dialog& d) {
        asked = d.GetDlgItemText(vizui::kSaveAgainTime);
        Click(d, ui::IDCANCEL);
    });
    EXPECT_FALSE(document->SaveModified());
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(fs::exists(unsaved));
    EXPECT_EQ(asked, "Vous avez travaill\xE9 sur cette comptabilit\xE9 pendant plus de 25 minutes sans enregistrer. ");
    EXPECT_EQ(services.Calls()[0].messageBox.text,
              "Voulez-vous enregistrer les modifications apport\xE9" "es au fichier\n\"Firme.vdq\" ?");

    // "Fermer sans enregistrer": the unsaved books go to "Autosav.bak", the file keeps the saved ones.
    services.AnswerMessageBox(ui::IDNO);
    // This time the second question is answered with its close button rather than Cancel.
    driver.Expect([](ui::Dialog& d) { Click(d, vizui::kSaveAgainClose); });
    EXPECT_TRUE(document->SaveModified());
    EXPECT_TRUE(document->IsModified()) << "the document closes as it was";
    // Autosav.bak holds the two sources of the unsaved books; the file itself keeps the single
    // saved source.
    EXPECT_EQ(SourcesIn(unsaved), 2u);
    EXPECT_EQ(SourcesIn(path), 1u);
    // The log is read only once the document is destroyed, after it has gone away.
    document.reset();
    EXPECT_NE(Text(sandbox.Str("Firme.vdqlog")).find("(38)"), std::string::npos);
}

TEST_F(DocumentOpenClose, NoUnderTwoMinutesClosesAtOnceAndYesSaves)
{
    auto document = OpenAndChange();
    // One minute of work is under the threshold, so No alone ends the close.
    clock.Advance(60 * 1000);
    services.AnswerMessageBox(ui::IDNO);  // no second question: none is scripted
    EXPECT_TRUE(document->SaveModified());
    // Even the quick No keeps the unsaved books in Autosav.bak.
    EXPECT_EQ(SourcesIn(sandbox.Str("Firme.vdqbk/Autosav.bak")), 2u);
    document.reset();
    const std::string log = Text(sandbox.Str("Firme.vdqlog"));
    // Entry (37) is logged on this path and (38) is not, unlike the path through the second
    // question.
    EXPECT_NE(log.find("(37)"), std::string::npos);
    EXPECT_EQ(log.find("(38)"), std::string::npos);

    // A fresh document on the file, which still holds one source; Yes saves, so the file reaches
    // two sources and the flag clears.
    document = OpenAndChange();
    services.AnswerMessageBox(ui::IDYES);
    EXPECT_TRUE(document->SaveModified());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(SourcesIn(path), 2u);
}

TEST_F(DocumentOpenClose, ADamagedFileSwapsPlacesWithItsPreviousVersionWhenTheUserAgrees)
{
    {
        auto document = OpenAndChange();
        ASSERT_TRUE(document->OnSaveDocument(path));  // "~" holds one source, the file two
    }
    // The file is cut to its first 300 bytes so the next open cannot read it.
    const std::string damaged = Text(path).substr(0, 300);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;

    // The single Yes answers the offer to open the previous version instead.
    services.AnswerMessageBox(ui::IDYES);
    vapp::VedrinDocument document(vapp::ProgramMode{});
    ASSERT_TRUE(document.OnOpenDocument(path));
    // One source means the books came from "Firme.vd~", written by the save above.
    EXPECT_EQ(document.Doc().Blocs().historique.sources.size(), 1u) << "the previous version was opened";
    EXPECT_FALSE(document.IsHeldElsewhere()) << "and is held for its saves";
    EXPECT_EQ(Text(sandbox.Str("Firme.vd~")), damaged) << "the damaged file is kept as the previous version";
    // No file ending in "_" is left after the two files swap names.
    EXPECT_FALSE(fs::exists(sandbox.Str("Firme.vd_")));
}

TEST_F(DocumentOpenClose, OpenSosRestoresTheChosenCopyBeforeTheOpenAndADamagedCopyLeavesTheFile)
{
    {
        auto document = OpenAndChange();
        ASSERT_TRUE(document->OnSaveDocument(path));  // "Autosave.bak" holds two sources
    }
    // The file then holds the books of before, with one source only.
    fs::copy_file(sandbox.Str("Firme.vd~"), path, fs::copy_options::overwrite_existing);
    const auto choose = [this](int line) {
        driver.Expect([line](ui::Dialog& d) {
            static_cast<ui::ListBox*>(d.GetDlgItem(vizui::kPrevList))->UserSelect(line);
            Click(d, ui::IDOK);
        });
    };
    choose(0);
    services.AnswerMessageBox(ui::IDYES);  // replace the current file?
    services.AnswerMessageBox(ui::IDOK);   // 44231 restored
    {
        vapp::VedrinDocument document(vapp::ProgramMode{});
        // The restore request is set before the open, which shows the choice of copy and replaces
        // the file before reading it.
        document.RequestRestore(vapp::VedrinDocument::RestoreRequest::kOpenSos);
        ASSERT_TRUE(document.OnOpenDocument(path));
        EXPECT_EQ(document.Doc().Blocs().historique.sources.size(), 2u);
    }
    // The chosen copy has replaced the file completely.
    EXPECT_EQ(Text(path), Text(sandbox.Str("Firme.vdqbk/Autosave.bak"))) << "byte for byte";
    EXPECT_EQ(services.Calls().back().messageBox.text.rfind("La version du ", 0), 0u);
    EXPECT_NE(Text(sandbox.Str("Firme.vdqlog")).find("Ouvrir SOS(34)"), std::string::npos);

    // A damaged copy: 41354, and the open goes on with the file as it was.
    const std::string before = Text(path);
    // The backup copy is overwritten with a few bytes that cannot be read as books.
    std::ofstream(sandbox.Str("Firme.vdqbk/Autosave.bak"), std::ios::binary | std::ios::trunc) << "\x1f\x8b\x08 short";
    choose(0);
    services.AnswerMessageBox(ui::IDYES);
    services.AnswerMessageBox(ui::IDOK);
    vapp::VedrinDocument document(vapp::ProgramMode{});
    document.RequestRestore(vapp::VedrinDocument::RestoreRequest::kOpenSos);
    ASSERT_TRUE(document.OnOpenDocument(path));
    // The last message reports the unreadable copy, and the file keeps its bytes while the open
    // still succeeds.
    EXPECT_EQ(services.Calls().back().messageBox.text.rfind("Impossible de lire le fichier\n\"", 0), 0u);
    EXPECT_EQ(Text(path), before);
}

TEST_F(DocumentOpenClose, AFileHeldByAnotherProgramAsksAndNonRefusesTheOpen)
{
    // This document keeps the file open, so the next documents find it held.
    vapp::VedrinDocument holder(vapp::ProgramMode{});
    ASSERT_TRUE(holder.OnOpenDocument(path));
    std::string text;
    // The first open is answered No in the held-file dialog and refused; the second script answers
    // Yes for the reader.
    driver.Expect([&](ui::Dialog& d) {
        text = d.GetDlgItemText(vizui::kFileIsOpenText);
        Click(d, ui::IDNO);
    });
    driver.Expect([](ui::Dialog& d) { Click(d, ui::IDYES); });
    vapp::VedrinDocument refused(vapp::ProgramMode{});
    EXPECT_FALSE(refused.OnOpenDocument(path));
    EXPECT_NE(text.find("\"Firme.vdq\""), std::string::npos);
    vapp::VedrinDocument reader(vapp::ProgramMode{});
    ASSERT_TRUE(reader.OnOpenDocument(path));
    // The reader opened the file although another document holds it, and is marked as held
    // elsewhere.
    EXPECT_TRUE(reader.IsHeldElsewhere());

    // Other extensions are refused before anything is read.
    services.AnswerMessageBox(ui::IDOK);
    services.AnswerMessageBox(ui::IDOK);
    // Neither file exists in the sandbox, so both are refused by extension alone, each with one
    // message answered OK.
    EXPECT_FALSE(reader.OnOpenDocument(sandbox.Str("Firme.ck1")));
    EXPECT_FALSE(reader.OnOpenDocument(sandbox.Str("Firme.nmc")));
    EXPECT_EQ(services.Calls()[0].messageBox.text.rfind("Le fichier sp\xE9" "cifi\xE9 est une sauvegarde", 0), 0u);
    EXPECT_EQ(services.Calls()[1].messageBox.text.rfind("Le fichier sp\xE9" "cifi\xE9 n'est pas un fichier", 0), 0u);
}

TEST_F(DocumentOpenClose, BackupAndRestoreCommandsGoThroughTheBackupLibraryAndReopenTheFile)
{
    // The chooser returns the same archive path for both the backup and the restore, so no file
    // dialog is shown.
    const std::string archive = sandbox.Str("Firme.ck1");
    selvaro::SetArchiveChooser([&](bool, const std::string&) { return archive; });
    ui::MDIFrameWnd frame{"Vizadu"};
    // The template creates the document, child frame and view; the document it opens is listed in
    // Documents(), which the restore empties when it closes it.
    ui::DocTemplate docTemplate{1, "vdq", "Vizadu",
                                {[] { return std::make_unique<vapp::VedrinDocument>(vapp::ProgramMode{}); },
                                 [] { return std::make_unique<ui::MDIChildWnd>(); },
                                 [] { return std::make_unique<vapp::EmptyDocumentView>(); }}};
    auto* document = dynamic_cast<vapp::VedrinDocument*>(docTemplate.OpenDocumentFile(frame, path));
    ASSERT_NE(document, nullptr);
    // The bytes of the file as backed up, compared with the file after the restore.
    const std::string saved = Text(path);

    // A backup of books with unsaved changes asks to save, then whether to back up the file as it is.
    document->Doc().Blocs().historique.sources.push_back({"typed", "not", "saved"});
    document->SetModifiedFlag(true);
    // The first No declines saving the changes and the second declines backing up the file without
    // them, so no archive is written.
    services.AnswerMessageBox(ui::IDNO);  // no save
    services.AnswerMessageBox(ui::IDNO);  // 41062: no backup then
    document->OnFileBackup();
    EXPECT_FALSE(fs::exists(archive));
    // Declining the save again but accepting the backup writes the archive from the file on disk.
    services.AnswerMessageBox(ui::IDNO);
    services.AnswerMessageBox(ui::IDYES);
    document->OnFileBackup();
    ASSERT_TRUE(fs::exists(archive));
    document->FlushChangeLog();
    // Entry (31) records the archive's path.
    EXPECT_NE(Text(sandbox.Str("Firme.vdqlog")).find("(31)\t" + archive), std::string::npos);

    // The file changes on disk; the restore closes the document and reopens the restored file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "other bytes";
    std::string reopened;
    std::string note;
    // The callback records the path and note it is handed instead of reopening the file through
    // the frame.
    document->SetReopenAfterRestore([&](const std::string& p, const std::string& n) { reopened = p, note = n; });
    services.AnswerMessageBox(ui::IDYES);  // 41063: lose the changes
    document->OnFileRestore();
    EXPECT_TRUE(docTemplate.Documents().empty()) << "the document was closed";
    EXPECT_EQ(reopened, path);
    EXPECT_EQ(Text(path), saved) << "the file as it was backed up";

    // The note handed to the callback is given to a new document before its open, which logs entry
    // (36) with the file's path.
    vapp::VedrinDocument restored(vapp::ProgramMode{});
    restored.SetRestoreNote(note);
    ASSERT_TRUE(restored.OnOpenDocument(path));
    restored.FlushChangeLog();
    EXPECT_NE(Text(sandbox.Str("Firme.vdqlog")).find("(36)\t" + path), std::string::npos);
    selvaro::SetArchiveChooser({});
}

TEST_F(DocumentOpenClose, AGroupAccountWithEntriesIsConvertedAtOpenAndReported)
{
    // An account that has entries is flagged as a group account in the saved file.
    CompteMapGet(doc.GetVizadu(), "1000")->flags |= kCompteGroupeFlag;
    ASSERT_TRUE(vapp::SaveBooks(doc, path, vapp::ProgramMode{}));
    std::string heading;
    std::string line;
    // The warning dialog lists the converted accounts; the script reads its heading and first
    // line, then closes it.
    driver.Expect([&](ui::Dialog& d) {
        heading = d.GetDlgItemText(vizui::kChartWarningHeading);
        line = static_cast<ui::ListBox*>(d.GetDlgItem(vizui::kChartWarningList))->GetText(0);
        Click(d, ui::IDOK);
    });
    vapp::VedrinDocument document(vapp::ProgramMode{});
    ASSERT_TRUE(document.OnOpenDocument(path));
    EXPECT_FALSE(CompteMapGet(document.Doc().GetVizadu(), "1000")->IsGroupe());
    // The account is converted in the opened books only; the document is not marked modified.
    EXPECT_FALSE(document.IsModified()) << "the repair reaches the file with the next save";
    EXPECT_EQ(heading.rfind("Les comptes centralisateurs suivants ont \xE9t\xE9 transform\xE9s", 0), 0u);
    EXPECT_EQ(line.rfind("1000   ", 0), 0u);
}

// The room left on the file's volume, given in KiB relative to the file's own size in KiB: the
// message the open shows (0 none) and whether it goes on for reading only.
TEST_F(DocumentOpenClose, LittleRoomOnTheVolumeWarnsAndTooLittleOpensReadOnly)
{
    // Sizes are whole KiB. With a 50 KiB file: 200 free gives no message, 199 and 120 give 43047
    // and a normal open, 119 gives 43048 and a read-only open.
    const std::uint64_t sizeKB = fs::file_size(path) / 1024;
    ASSERT_GT(sizeKB, 10u) << "the fixture must be large enough for the margins to show";
    const std::string saved = Text(path);
    struct Case {
        const char* name;
        std::optional<std::uint64_t> freeKB;
        int message;
        bool readOnly;
    };
    const Case cases[] = {
        {"four_times_the_file", 4 * sizeKB, 0, false},
        {"just_under_four_times", 4 * sizeKB - 1, 43047, false},
        {"twice_and_the_margin", 2 * sizeKB + 20, 43047, false},
        {"under_twice_and_the_margin", 2 * sizeKB + 19, 43048, true},
        {"full", 0, 43048, true},
        {"unreadable_volume", std::nullopt, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = services.Calls().size();
        std::filesystem::path asked;
        vapp::VedrinDocument document(vapp::ProgramMode{});
        // The query receives a root path, which must be a prefix of the file's path; returning no
        // value stands for a volume whose room cannot be read, and then the open goes on silently.
        document.SetFreeSpaceQuery([&](const fs::path& root) {
            asked = root;
            return c.freeKB;
        });
        // An answer is queued only when a message is expected, since TearDown fails on an unused
        // one.
        if (c.message != 0) services.AnswerMessageBox(ui::IDOK);
        ASSERT_TRUE(document.OnOpenDocument(path));
        EXPECT_FALSE(asked.empty());
        EXPECT_EQ(fs::path(path).string().rfind(asked.string(), 0), 0u) << "the volume holds the file: " << asked;
        if (c.message == 0) {
            EXPECT_EQ(services.Calls().size(), before);
        } else {
            ASSERT_EQ(services.Calls().size(), before + 1);
            const std::string& text = services.Calls()[before].messageBox.text;
            const std::string expected = c.message == 43047 ? "Attention, il ne reste plus que tr\xE8s peu"
                                                            : "Il ne reste plus assez d'espace disque sur";
            EXPECT_EQ(text.rfind(expected, 0), 0u) << text;
            EXPECT_NE(text.find(asked.string()), std::string::npos) << text;
            // A full volume shows "0 octets"; any other room is given in Ko.
            EXPECT_NE(text.find(c.freeKB == 0u ? "0 octets" : " Ko"), std::string::npos) << text;
        }
        // Too little room marks both the document as held elsewhere and the books as read-only.
        EXPECT_EQ(document.IsHeldElsewhere(), c.readOnly);
        EXPECT_EQ(document.Doc().IsReadOnly(), c.readOnly);
        if (c.readOnly) {
            // Its save is refused and leaves the file as it was.
            document.Doc().Blocs().historique.sources.push_back({"typed", "not", "saved"});
            // The change pushed above gives the refused save something to write.
            EXPECT_FALSE(document.OnSaveDocument(path));
            EXPECT_EQ(Text(path), saved);
        }
    }
}

// "Propriétés" shows the open file, and its anonymised copy goes beside the file, replacing an
// earlier one, while the books keep their file, path and modified state.
TEST_F(DocumentOpenClose, PropertiesShowTheFileAndWriteAnAnonymisedCopyBesideIt)
{
    // An earlier anonymised copy is put in place first, so the test can see it replaced.
    const std::string anonymous = sandbox.Str("__Anonym.vdq");
    std::ofstream(anonymous, std::ios::binary) << "an earlier copy";
    auto document = OpenAndChange();
    const std::string saved = Text(path);
    const auto Press = [](ui::Dialog& d, int id) { Click(d, id); };
    std::string shownName, shownFolder;
    // "No" first: nothing is written.
    services.AnswerMessageBox(ui::IDNO);
    // "Yes": the copy, and the notice naming it.
    services.AnswerMessageBox(ui::IDYES);
    services.AnswerMessageBox(ui::IDOK);
    // Inside the properties dialog, the first press is answered No and leaves the earlier copy;
    // the second is answered Yes, writes the copy and shows the notice.
    driver.Expect([&](ui::Dialog& d) {
        shownName = d.GetDlgItemText(vizui::kPropsName);
        shownFolder = d.GetDlgItemText(vizui::kPropsLocation);
        Press(d, vizui::kPropsAnonymousCopy);
        EXPECT_EQ(Text(anonymous), "an earlier copy");
        Press(d, vizui::kPropsAnonymousCopy);
        Press(d, ui::IDOK);
    });
    // The command goes through OnCmdMsg with ID_FILE_PROPS, which reports it as handled.
    EXPECT_TRUE(document->OnCmdMsg(ID_FILE_PROPS, ui::CmdMode::Execute, nullptr));
    EXPECT_EQ(shownName, "Firme.vdq");
    // The location is shown as the folder with a trailing slash.
    EXPECT_EQ(shownFolder, sandbox.Str("") + "/");
    const auto& calls = services.Calls();
    // Three message boxes: the question answered No, the question answered Yes, and the notice.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].messageBox.text.rfind("Voulez-vous cr\xE9" "er un fichier anonymis\xE9", 0), 0u) << calls[0].messageBox.text;
    EXPECT_EQ(calls[2].messageBox.text.rfind("Le fichier " + anonymous + " a \xE9t\xE9 cr\xE9" "e.", 0), 0u) << calls[2].messageBox.text;
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(Text(path), saved) << "the books' own file is not written";
    CVedrinDoc copy;
    ASSERT_TRUE(vapp::OpenBooks(copy, anonymous, vapp::ProgramMode{}));
    // The copy keeps every entry while its title is changed.
    EXPECT_EQ(vedrin_ecritures_nombre(copy.GetVizadu()), vedrin_ecritures_nombre(document->Doc().GetVizadu()));
    EXPECT_NE(copy.Options().titre, "Association des amis") << "the accounting's title is personal";
    EXPECT_EQ(Text(anonymous).find("Association des amis"), std::string::npos);
    EXPECT_FALSE(fs::exists(path + "~")) << "no previous version is made of either file";

    // A copy another program holds is not written: the name is refused and nothing else changes.
    const std::string written = Text(anonymous);
    {
        // A second document holds the anonymised copy, so writing over it is refused.
        vapp::VedrinDocument holder(vapp::ProgramMode{});
        ASSERT_TRUE(holder.OnOpenDocument(anonymous));
        services.AnswerMessageBox(ui::IDYES);
        services.AnswerMessageBox(ui::IDOK);
        driver.Expect([&](ui::Dialog& d) {
            Press(d, vizui::kPropsAnonymousCopy);
            Press(d, ui::IDOK);
        });
        EXPECT_TRUE(document->OnCmdMsg(ID_FILE_PROPS, ui::CmdMode::Execute, nullptr));
        // The refusal is shown as an invalid file name, and the copy keeps the bytes written
        // before.
        EXPECT_EQ(services.Calls().back().messageBox.text, "Nom de fichier non valide.");
        EXPECT_EQ(Text(anonymous), written);
        EXPECT_TRUE(document->IsModified());
    }
}

// A file of a newer program version shows the notice alone; the file stays as it is.
TEST_F(DocumentOpenClose, AFileOfANewerVersionShowsTheNoticeAndIsNotOpened)
{
    // The file must be longer than the header bytes changed below.
    std::string bytes = Text(path);
    ASSERT_GT(bytes.size(), 12u);
    bytes[8] = 99;  // the format generation after the four header words
    bytes[9] = 0;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    bool notice = false;
    // The notice is recognised by its update control and closed with Escape, the only dialog this
    // open shows.
    driver.Expect([&](ui::Dialog& d) {
        notice = d.GetDlgItem(vizui::kNewerFileUpdate) != nullptr;
        d.UserKey(ui::VK_ESCAPE);
    });
    vapp::VedrinDocument document(vapp::ProgramMode{});
    EXPECT_FALSE(document.OnOpenDocument(path));
    EXPECT_TRUE(notice);
    // No message box follows the notice, and the file keeps the bytes written above.
    EXPECT_TRUE(services.Calls().empty()) << "no further message";
    EXPECT_EQ(Text(path), bytes);
    EXPECT_FALSE(fs::exists(path + "~")) << "a newer file never swaps places with a previous version";
}

}  // namespace
