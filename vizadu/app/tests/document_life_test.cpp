// The life of one books file through the program's document: the change log records the open, every
// save and a save under a new name, whose log carries the whole history on; the description file is
// written beside each; attachment sets come back through a save and an open with their ids, and the
// attached files follow a save under a new name, exactly those the sets list.
#include <gtest/gtest.h>

#include <fstream>

#include "app_test_sandbox.h"
#include "tables_books.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/lifecycle/attachment_books.h"
#include "vizadu/res/res.h"

namespace {

namespace fs = std::filesystem;

class DocumentLife : public apptest::TablesBooks {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        TablesBooks::SetUp();
    }
    static std::string Text(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    apptest::Sandbox sandbox;
};

TEST_F(DocumentLife, ChangeLogDescriptionAndAttachmentsFollowTheFile)
{
    const std::string path = sandbox.Str("Firme.vdq");
    ASSERT_TRUE(vapp::SaveBooks(doc, path, vapp::ProgramMode{}));
    {
        vapp::VedrinDocument first(vapp::ProgramMode{});
        ASSERT_TRUE(first.OnOpenDocument(path));
        first.SetPathName(path);
        CVedrinDoc& books = first.Doc();
        // One set for the first entry with a file, an orphan file beside it, and a deleted set.
        auto folder = lifecycle::AttachmentsOf(books, path);
        books.TVAPieces().piecesModifiables = true;
        const std::uint32_t gone = books.TVAPieces().piecesJointes.NewSet();
        books.TVAPieces().piecesJointes.Remove(gone);
        const std::uint32_t set = books.TVAPieces().piecesJointes.NewSet();
        std::ofstream(sandbox.Str("Devis.pdf")) << "devis";
        std::string error;
        ASSERT_TRUE(folder.AddFile(set, sandbox.Str("Devis.pdf"), "", &error)) << error;
        ASSERT_TRUE(folder.AddFile(set, sandbox.Str("Devis.pdf"), "Ancien.pdf", &error)) << error;
        books.TVAPieces().piecesJointes.Find(set)->fichiers.pop_back();  // Ancien.pdf is now an orphan
        PtrListItemAt<Ecriture>(&books.GetVizadu()->ecritures, 0)->attachmentSet = set;
        first.SetModifiedFlag(true);
        ASSERT_TRUE(first.OnSaveDocument(path));
        ASSERT_TRUE(first.OnSaveDocument(sandbox.Str("Copie.vdq")));  // Save As
        first.FlushChangeLog();

        const std::string oldLog = Text(sandbox.Str("Firme.vdqlog"));
        const std::string newLog = Text(sandbox.Str("Copie.vdqlog"));
        EXPECT_NE(oldLog.find("\tOuvrir(12)\tUtilisateur : "), std::string::npos) << oldLog;
        EXPECT_NE(oldLog.find("\tEnregistrer(10)\t" + path + "\r\n"), std::string::npos) << oldLog;
        EXPECT_EQ(oldLog.find("(11)"), std::string::npos);
        EXPECT_EQ(newLog.find(oldLog), 0u) << "the history follows the file";
        EXPECT_NE(newLog.find("\tEnregistrer sous(11)\t" + sandbox.Str("Copie.vdq") + "\r\n"), std::string::npos);
        EXPECT_TRUE(fs::exists(sandbox.Str("Firme.vdp")));
        const std::string description = Text(sandbox.Str("Copie.vdp"));
        EXPECT_NE(description.find("BEGIN=PATHS\r\n" + path + "\r\n" + sandbox.Str("Copie.vdq") + "\r\nEND=PATHS"),
                  std::string::npos)
            << description.substr(0, 1200);

        // The copy holds the listed file only.
        std::vector<std::string> copied;
        for (const auto& entry : fs::recursive_directory_iterator(sandbox.Str("Copie.vdqatt")))
            if (entry.is_regular_file()) copied.push_back(entry.path().filename().string());
        EXPECT_EQ(copied, std::vector<std::string>{"Devis.pdf"});
        EXPECT_TRUE(fs::exists(*lifecycle::AttachmentsOf(books, path).StoredPath(set, 0)));

        std::string cause;
        const auto exported = first.ChangeLog().ExportCopy(sandbox.Str(""), &cause);
        ASSERT_TRUE(exported) << cause;
        EXPECT_EQ(Text(exported->string()), newLog);
    }
    // The sets come back with their ids; the counter gives no id twice.
    vapp::VedrinDocument reopened(vapp::ProgramMode{});
    ASSERT_TRUE(reopened.OnOpenDocument(sandbox.Str("Copie.vdq")));
    CAttachmentSetMap& sets = reopened.Doc().TVAPieces().piecesJointes;
    ASSERT_EQ(sets.GetCount(), 1);
    const std::uint32_t id = PtrListItemAt<Ecriture>(&reopened.Doc().GetVizadu()->ecritures, 0)->attachmentSet;
    ASSERT_NE(sets.Find(id), nullptr);
    EXPECT_EQ(sets.Find(id)->fichiers, std::vector<std::string>{"Devis.pdf"});
    EXPECT_EQ(sets.NewSet(), id + 1);
    const auto stored = lifecycle::AttachmentsOf(reopened.Doc(), sandbox.Str("Copie.vdq")).StoredPath(id, 0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(Text(stored->string()), "devis");
}

// A save stores every cost centre's totals as the books give them and what the distribution codes
// pass on to it; an open reads them back.
TEST_F(DocumentLife, CostCentreTotalsAreStoredWithTheFile)
{
    for (const auto& [id, code] : {std::pair<std::uint16_t, const char*>{1, "ADM"}, {2, "VENTE"}, {3, "REP"}}) {
        auto* centre = new CCentreCharge;
        centre->SetName(code);
        centre->kind = id == 3 ? CCentreCharge::kRepartition : CCentreCharge::kAnalyse;
        ASSERT_EQ(centre->InsertInListWithId(id, doc.Listes().centres), CIDObject::kInserted);
    }
    auto* code = dynamic_cast<CCentreCharge*>(doc.Listes().centres.GetById(3));
    for (std::uint16_t target : {1, 2}) {
        auto line = std::make_unique<CentreRepartition>();
        line->target = target;
        line->share = 1.0f;
        code->AddRepartition(std::move(line));
    }
    PtrListItemAt<Ecriture>(&doc.GetVizadu()->ecritures, 0)->costCentre = 3;   // 123.45 of sales
    const std::string path = sandbox.Str("Centres.vdq");
    ASSERT_TRUE(vapp::SaveBooks(doc, path, vapp::ProgramMode{}));
    CVedrinDoc reopened;
    ASSERT_TRUE(vapp::OpenBooks(reopened, path, vapp::ProgramMode{}));
    auto centre = [&](std::uint16_t id) { return dynamic_cast<CCentreCharge*>(reopened.Listes().centres.GetById(id)); };
    ASSERT_NE(centre(3), nullptr);
    EXPECT_EQ(centre(3)->totals[1], 12345);
    for (std::uint16_t id : {1, 2}) {
        ASSERT_NE(centre(id), nullptr);
        EXPECT_EQ(centre(id)->totals[1], 0) << "its own postings only";
        EXPECT_EQ(centre(id)->accumulated[3], 6172) << "half of 123.45, truncated";
    }
}

}  // namespace
