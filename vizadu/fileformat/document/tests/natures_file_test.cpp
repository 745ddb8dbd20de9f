// The account natures and the nature groups kept by the accounting file: the list with its ids and
// texts, the five group prefixes as texts and the depth come back from a save, and the headings are
// marked again after the open.
#include <gtest/gtest.h>

#include <memory>

#include "vizadu/document/chart/natures.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/fileformat/writer/accounting_writer.h"
#include "vizadu/fileformat/writer/tests/writer_test_util.h"
#include "vizadu/params/program_mode.h"

namespace {

class NaturesFile : public docfiletest::DocBooks {
protected:
    void SetUp() override
    {
        DocBooks::SetUp();
        Add("1000");
    }
    void TearDown() override
    {
        vizadu::SetNMC(false);
        DocBooks::TearDown();
    }
    void AddNature(const char* code, const char* title)
    {
        auto n = std::make_unique<CNatureCompte>();
        n->SetName(code);
        n->SetTitre(title, 0);
        n->SetTexte(std::string("note ") + code, 3);
        ASSERT_EQ(n->DoInsertInList(doc.Listes().natures, true), CIDObject::kInserted);
        n.release();
    }
    std::vector<std::uint8_t> Save()
    {
        return writertest::WriteToMemory([&](plat::Archive& ar) {
            fileformat::SaveInput input = fileformat::BuildSaveInput(doc, fileformat::StandardDocBlocks(), false);
            fileformat::VersionState versions;
            fileformat::WriteToArchive(ar, doc.GetVizadu(), versions, input);
        });
    }
    // The municipal program reads what was saved; the blocks of its own commune are not in this test.
    void Reopen(CVedrinDoc& read)
    {
        const auto bytes = Save();
        vizadu::SetNMC(true);
        fileformat::DocRoad road;
        ASSERT_EQ(docfiletest::Open(read, bytes, road).decision.outcome, fileformat::LoadOutcome::kLoaded);
    }
};

TEST_F(NaturesFile, NaturesPrefixesAndDepthSurviveASaveAndAnOpen)
{
    AddNature("30", "Charges de personnel");
    AddNature("300", "Autorités");
    AddNature("3000", "Salaires");
    doc.Listes().natures.GetAt(1)->RemoveFromList(doc.Listes().natures);  // ids 1 and 3 stay
    AddNature("301", "Salaires du personnel");
    doc.Etat().prefixesClasses = {"3", "46", "5", "", "9"};
    doc.Reglages().fichier.profondeurNatures = 4;

    CVedrinDoc read;
    Reopen(read);
    const auto natures = GetNaturesCompte(read, false);
    ASSERT_EQ(natures.size(), 3u);
    for (std::size_t i = 0; i < natures.size(); ++i) {
        const auto* original = dynamic_cast<const CNatureCompte*>(doc.Listes().natures.GetAt(i));
        EXPECT_EQ(natures[i]->GetId(), original->GetId());
        EXPECT_EQ(natures[i]->GetCode(), original->GetCode());
        EXPECT_EQ(natures[i]->GetTitre(0), original->GetTitre(0));
        EXPECT_EQ(natures[i]->GetTexte(3), original->GetTexte(3));
    }
    // A prefix longer than one character and an emptied one come back as they were.
    EXPECT_EQ(read.Etat().prefixesClasses, doc.Etat().prefixesClasses);
    EXPECT_EQ(read.Etat().chiffresClasses, (std::array<char, 5>{'3', '4', '5', '\0', '9'}));
    EXPECT_EQ(read.Reglages().fichier.profondeurNatures, 4);
    EXPECT_FALSE(FindNature(read, "30")->IsUtilisable()) << "30 heads 3000 and 301 at depth 4";
    EXPECT_TRUE(FindNature(read, "3000")->IsUtilisable());
}

TEST_F(NaturesFile, ABookWithoutNaturesKeepsTheEmptyBlockAndComputesItsDepth)
{
    CVedrinDoc read;
    Reopen(read);
    EXPECT_EQ(read.Listes().natures.GetCount(), 0u);
    EXPECT_EQ(read.Reglages().fichier.profondeurNatures, 4) << "no nature: the depth computed is 4";
}

}  // namespace
