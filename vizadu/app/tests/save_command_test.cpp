// The books' document in a main frame: an entry typed into the entry line and stored marks the document
// modified, so that closing asks to save; File > Save sent to the frame writes the books safely under
// their path and Save As under the name chosen, and the file read back holds the entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app_test_sandbox.h"
#include "platform/ui/frame.h"
#include "platform/ui/services.h"
#include "tables_books.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/lifecycle/autosave.h"
#include "vizadu/engine/core/vizadu.h"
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

    const std::string copy = sandbox.Str("Copie.vdq");
    ASSERT_EQ(Store("3000", "1000", "0.75", "Remboursement"), 0);
    services.AnswerFile(ui::FileDialogResult{{copy}});
    ASSERT_TRUE(frame.OnCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ(document->GetPathName(), copy);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(EntriesOf(copy).size(), 4u);
    EXPECT_EQ(EntriesOf(path).size(), 3u) << "Save As leaves the first file as it was";
}

}  // namespace
