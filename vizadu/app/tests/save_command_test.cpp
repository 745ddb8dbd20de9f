// The books' document in a main frame: an entry typed into the entry line and stored marks the document
// modified, so that closing asks to save; File > Save sent to the frame writes the books safely under
// their path and Save As under the name chosen, and the file read back holds the entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app_test_sandbox.h"
#include "platform/base/paths.h"
#include "platform/rc/module.h"
#include "platform/ui/frame.h"
#include "platform/ui/lists.h"
#include "platform/ui/static_button.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "tables_books.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/lifecycle/attachment_books.h"
#include "vizadu/lifecycle/attachment_folder.h"
#include "vizadu/lifecycle/autosave.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/fileformat/document/attachment_import.h"
#include "vizadu/fileformat/document/doc_filesvc_peek.h"
#include "vizadu/document/chart/chart_state.h"
#include "vizadu/ui/newfile/fiduciary_save_warning.h"
#include "vizadu/ui/newfile/format_save_dialog.h"
#include "vizadu/presentations/entry/entry_commit.h"
#include "vizadu/res/res.h"
#include "vizadu/res/resource.h"

namespace {

class SaveCommand : public apptest::TablesBooks {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        TablesBooks::SetUp();
        path = sandbox.Str("Firme.vdq");
        ASSERT_TRUE(vapp::SaveBooks(doc, path, vapp::ProgramMode{}));
        ui::SetServices(&services);
        document = dynamic_cast<vapp::VedrinDocument*>(docTemplate.OpenDocumentFile(frame, path));
        ASSERT_NE(document, nullptr);
        // The journal shown, as the document window shows it: entries go into its list.
        CVedrinDoc& books = document->Doc();
        ASSERT_EQ(vedrin_liste_nouvelle(books.GetVizadu(), &books.Selection()), 0);
        books.SetPresentationKind(0);
    }
    void TearDown() override
    {
        docTemplate.CloseDocument(*document);
        ui::SetServices(nullptr);
    }
    // The entry line's fields as texts.
    struct Fields : entryline::ChampsSaisie {
        std::map<int, std::string> texts;
        bool HasField(int id) const override { return id >= 101 && id <= 106; }
        std::string GetFieldText(int id) const override { return texts.contains(id) ? texts.at(id) : std::string(); }
        void SetFieldText(int id, const std::string& text) override { texts[id] = text; }
        bool IsFieldReadOnly(int) const override { return false; }
        void SetFieldReadOnly(int, bool) override {}  // the store reads no lock
    };
    // Types the entry into the entry line's fields and presses Enter: the commit's result.
    int Store(const char* debit, const char* credit, const char* amount, const char* text)
    {
        Fields fields;
        fields.texts = {{101, "14.03.26"}, {102, debit}, {103, credit}, {105, text}, {106, amount}};
        entryline::CEntryCommit commit(document->Doc(), fields);
        commit.showError = [](int error) { ADD_FAILURE() << "error " << error; };
        commit.SetEntryDirty();
        return commit.CommitEntryLine(true);
    }
    static std::vector<Ecriture> EntriesOf(const std::string& file)
    {
        CVedrinDoc books;
        EXPECT_TRUE(vapp::OpenBooks(books, file, vapp::ProgramMode{})) << file;
        std::vector<Ecriture> out;
        PtrListWalk<Ecriture>(&books.GetVizadu()->ecritures, 0, [&](Ecriture* e, int) {
            out.push_back(*e);
            return true;
        });
        return out;
    }

    apptest::Sandbox sandbox;
    std::string path;
    ui::ScriptedServices services;
    ui::MDIFrameWnd frame{"Vizadu"};
    ui::DocTemplate docTemplate{1, "vdq", "Vizadu",
                                {[] { return std::make_unique<vapp::VedrinDocument>(vapp::ProgramMode{}); },
                                 [] { return std::make_unique<ui::MDIChildWnd>(); },
                                 [] { return std::make_unique<vapp::EmptyDocumentView>(); }}};
    vapp::VedrinDocument* document = nullptr;
};

TEST_F(SaveCommand, AStoredEntryMarksTheDocumentSoClosingAsks)
{
    EXPECT_FALSE(document->IsModified()) << "reading the file changes nothing";
    EXPECT_TRUE(document->SaveModified()) << "an unchanged document closes without a question";
    EXPECT_FALSE(frame.OnCommand(ID_FILE_SAVE)) << "Save has nothing to do";

    ASSERT_EQ(Store("1000", "3000", "42.50", "Cotisation"), 0);
    EXPECT_TRUE(document->IsModified());
    services.AnswerMessageBox(ui::IDCANCEL);
    EXPECT_FALSE(document->SaveModified());
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_EQ(services.Calls()[0].messageBox.text,
              "Voulez-vous enregistrer les modifications apport\xE9" "es au fichier\n\"Firme.vdq\" ?");
    // The idle work's autosave reaches the books through the same flag: the hidden copy is written.
    auto* autoSaving = dynamic_cast<vapp::AutoSavingDocument*>(document);
    ASSERT_NE(autoSaving, nullptr);
    EXPECT_TRUE(autoSaving->AutoSave());
    EXPECT_TRUE(std::filesystem::exists(lifecycle::MakeTmpName(path)));

    // Answering yes saves under the file's own name.
    services.AnswerMessageBox(ui::IDYES);
    EXPECT_TRUE(document->SaveModified());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(EntriesOf(path).size(), 3u);
}

TEST_F(SaveCommand, SaveAndSaveAsThroughTheFrameWriteTheBooks)
{
    ASSERT_EQ(Store("1000", "3000", "42.50", "Cotisation"), 0);
    ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE));
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(services.Calls().empty());
    const std::vector<Ecriture> saved = EntriesOf(path);
    ASSERT_EQ(saved.size(), 3u);
    const Ecriture& typed = saved[2];
    EXPECT_EQ(typed.date, docfiletest::Day(2026, 3, 14));
    EXPECT_STREQ(typed.debitAccount, "1000");
    EXPECT_STREQ(typed.creditAccount, "3000");
    EXPECT_STREQ(typed.text, "Cotisation");
    EXPECT_EQ(typed.amount, 4250);

    // Save As asks the file format first (the newest confirmed here), then the name.
    const std::string copy = sandbox.Str("Copie.vdq");
    ASSERT_EQ(Store("3000", "1000", "0.75", "Remboursement"), 0);
    ui::HeadlessDriver driver;
    driver.Expect([](ui::Dialog& dialog) { dialog.GetButton(ui::IDOK)->UserClick(); });
    services.AnswerFile(ui::FileDialogResult{{copy}});
    ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(driver.Shown(), std::vector<std::string>{"Format d'enregistrement"});
    EXPECT_EQ(document->GetPathName(), copy);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(EntriesOf(copy).size(), 4u);
    EXPECT_EQ(EntriesOf(path).size(), 3u) << "Save As leaves the first file as it was";
}

// Cancelling the format ends Save As before the name is asked; an older format chosen is the one the
// file is written in, and the choice holds for that Save As only.
TEST_F(SaveCommand, SaveAsWritesTheFormatChosenAndCancelWritesNothing)
{
    ASSERT_EQ(Store("1000", "3000", "42.50", "Cotisation"), 0);
    ui::HeadlessDriver driver;
    driver.Expect([](ui::Dialog& dialog) { dialog.GetButton(ui::IDCANCEL)->UserClick(); });
    ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE_AS));
    EXPECT_TRUE(services.Calls().empty()) << "no name is asked";
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_TRUE(document->IsModified());

    const std::string older = sandbox.Str("Ancien.vdq");
    driver.Expect([](ui::Dialog& dialog) {
        auto* formats = dynamic_cast<ui::ListBox*>(dialog.GetDlgItem(vizui::kFormatList));
        ASSERT_NE(formats, nullptr);
        formats->UserSelect(2);  // "12.7", format 100
        dialog.GetButton(ui::IDOK)->UserClick();
    });
    services.AnswerFile(ui::FileDialogResult{{older}});
    ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE_AS));
    PeekInfo info;
    ASSERT_TRUE(PeekAccountingFile(older, info));
    EXPECT_EQ(info.version, 100);
    EXPECT_EQ(EntriesOf(older).size(), 3u);
    EXPECT_EQ(document->Doc().Fichier().saveAsVersionNumber, 0);
}

// Save As duplicates every attached file into the new file's folder: more than 1,000,000 bytes of them
// ask first, and "no" ends the command before the name. Each Save and Save As is counted in the file.
TEST_F(SaveCommand, SaveAsAsksBeforeDuplicatingLargeAttachmentsAndTheSavesAreCounted)
{
    CVedrinDoc& books = document->Doc();
    lifecycle::AttachmentFolder folder = lifecycle::AttachmentsOf(books, plat::PathFromAnsi(path));
    const std::uint32_t set = books.TVAPieces().piecesJointes.NewSet();
    const std::pair<const char*, std::size_t> files[] = {{"Contrat.pdf", 600000}, {"Plan.pdf", 400001}};
    for (const auto& [name, size] : files) {
        const std::filesystem::path source = sandbox.Path() / name;
        std::ofstream(source, std::ios::binary) << std::string(size, 'x');
        std::string error;
        ASSERT_TRUE(folder.AddFile(set, source, "", &error)) << error;
    }
    ASSERT_EQ(Store("1000", "3000", "42.50", "Cotisation"), 0);
    ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE));

    const std::string copy = sandbox.Str("Copie.vdq");
    ui::HeadlessDriver driver;
    driver.Expect([](ui::Dialog& dialog) { dialog.GetButton(ui::IDOK)->UserClick(); });
    services.AnswerMessageBox(ui::IDNO);
    ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE_AS));
    ASSERT_EQ(services.Calls().size(), 1u) << "no name is asked after no";
    std::string question = rc::LoadString(IDS_SAVE_AS_ATTACHMENTS);
    question.replace(question.find("%d"), 2, "2");
    question.replace(question.find("%s"), 2, "976 Ko");
    EXPECT_EQ(services.Calls()[0].messageBox.text, question);
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(document->GetPathName(), path);

    driver.Expect([](ui::Dialog& dialog) { dialog.GetButton(ui::IDOK)->UserClick(); });
    services.AnswerMessageBox(ui::IDYES);
    services.AnswerFile(ui::FileDialogResult{{copy}});
    ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(document->GetPathName(), copy);
    EXPECT_TRUE(std::filesystem::exists(fileformat::AttachmentFolder(plat::PathFromAnsi(copy))));

    CVedrinDoc read;
    ASSERT_TRUE(vapp::OpenBooks(read, copy, vapp::ProgramMode{}));
    EXPECT_EQ(read.Reglages().compteurs.enregistrements, 1);
    EXPECT_EQ(read.Reglages().compteurs.enregistrementsSous, 1);
    ASSERT_EQ(Store("1000", "3000", "1.00", "Deux"), 0);
    ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE));
    CVedrinDoc again;
    ASSERT_TRUE(vapp::OpenBooks(again, copy, vapp::ProgramMode{}));
    EXPECT_EQ(again.Reglages().compteurs.enregistrements, 2);
    EXPECT_EQ(again.Reglages().compteurs.enregistrementsSous, 1);
}

// A save while a multiple entry is typed says that its end is not saved yet; the books stay modified.
TEST_F(SaveCommand, SaveDuringAMultipleEntryWarnsAndKeepsTheBooksModified)
{
    ASSERT_EQ(Store("1000", "...", "10.00", "Premiere ligne"), 0);
    ASSERT_NE(document->Doc().EntryRoad().GetStateMulti(), 0);
    services.AnswerMessageBox(ui::IDOK);
    ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE));
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_EQ(services.Calls()[0].messageBox.text, rc::LoadString(43023));
    EXPECT_TRUE(document->IsModified());
}

// The fiduciary's copy of an exchange is reminded at each save that it does not go back to the client,
// until the user checks the box; other files never see the warning, and it never stops the save.
TEST_F(SaveCommand, FiduciaryCopyIsWarnedUntilTheUserTurnsTheWarningOff)
{
    ui::HeadlessDriver driver;
    ASSERT_EQ(Store("1000", "3000", "42.50", "Cotisation"), 0);
    ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE));
    EXPECT_TRUE(driver.Shown().empty()) << "a file outside the exchange is not warned";

    document->Doc().ChartState().fiduciaire.etat = kFiduciaireBloqueFiduciaire;
    // Closed without the box checked: shown again at the next save.
    driver.Expect([](ui::Dialog& dialog) { dialog.GetButton(ui::IDOK)->UserClick(); });
    ASSERT_EQ(Store("1000", "3000", "1.00", "Deux"), 0);
    ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE));
    EXPECT_FALSE(document->IsModified()) << "the warning does not stop the save";
    driver.Expect([](ui::Dialog& dialog) {
        dialog.CheckDlgButton(vizui::kWarningNoMore, 1);
        dialog.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(Store("1000", "3000", "2.00", "Trois"), 0);
    ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE));
    EXPECT_EQ(driver.Shown(), (std::vector<std::string>{"Pellon", "Pellon"}));
    ASSERT_EQ(Store("1000", "3000", "3.00", "Quatre"), 0);
    ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE));
    EXPECT_EQ(driver.Shown().size(), 2u) << "turned off for this file";
    EXPECT_EQ(EntriesOf(path).size(), 6u);
}

// A Save As onto a read-only file names it in its own message; the file stays as it was.
TEST_F(SaveCommand, ReadOnlyTargetIsNamedInItsMessage)
{
    const std::string locked = sandbox.Str("Verrou.vdq");
    ASSERT_TRUE(vapp::SaveBooks(doc, locked, vapp::ProgramMode{}));
    std::filesystem::permissions(locked, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    ASSERT_EQ(Store("1000", "3000", "42.50", "Cotisation"), 0);
    ui::HeadlessDriver driver;
    driver.Expect([](ui::Dialog& dialog) { dialog.GetButton(ui::IDOK)->UserClick(); });
    services.AnswerFile(ui::FileDialogResult{{locked}});
    services.AnswerMessageBox(ui::IDOK);
    frame.OnCommand(ID_FILE_SAVE_AS);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    ASSERT_EQ(services.Calls().size(), 2u);
    EXPECT_EQ(services.Calls()[1].messageBox.text, "Le fichier \"Verrou.vdq\"\nest en lecture seule.");
    EXPECT_EQ(document->GetPathName(), path);
    EXPECT_EQ(EntriesOf(locked).size(), 2u);
}

}  // namespace
