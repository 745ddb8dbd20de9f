// The entry templates and the standard labels kept by the accounting file: saved from the document's
// list and read back into it, with the focus rule of the older formats and a duplicate code dropped.
#include <gtest/gtest.h>

#include <memory>

#include "vizadu/document/templates/entry_template.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/fileformat/writer/accounting_writer.h"
#include "vizadu/fileformat/writer/tests/writer_test_util.h"

namespace {

class TemplatesFile : public docfiletest::DocBooks {
protected:
    void SetUp() override
    {
        DocBooks::SetUp();
        Add("1000");
        Add("6000", kCatCharge);
    }
    CEcritTemplate* AddTemplate(const char* code, std::int16_t focus)
    {
        auto m = std::make_unique<CEcritTemplate>();
        m->SetName(code);
        m->m_debit = "6000";
        m->m_credit = "1000";
        m->m_libelle = std::string(code) + " @";
        m->m_montant = 125000;
        m->m_focus = focus;
        m->m_date = CEcritTemplate::kDateDuJour;
        EXPECT_EQ(InsertTemplate(doc.Listes().modeles, *m), CIDObject::kInserted);
        return m.release();
    }
    std::vector<std::uint8_t> Save(std::uint16_t version)
    {
        return writertest::WriteToMemory([&](plat::Archive& ar) {
            fileformat::SaveInput input = fileformat::BuildSaveInput(doc, fileformat::StandardDocBlocks(), false);
            fileformat::VersionState versions;
            versions.saveAsVersionNumber = version;
            EXPECT_EQ(fileformat::WriteToArchive(ar, doc.GetVizadu(), versions, input).version, version);
        });
    }
    void Reopen(CVedrinDoc& read, std::uint16_t version)
    {
        fileformat::DocRoad road;
        ASSERT_EQ(docfiletest::Open(read, Save(version), road).decision.outcome, fileformat::LoadOutcome::kLoaded);
    }
    static const CEcritTemplate& At(const CVedrinDoc& d, std::size_t i)
    {
        return dynamic_cast<const CEcritTemplate&>(*d.Listes().modeles.GetAt(i));
    }
};

TEST_F(TemplatesFile, TemplatesSurviveASaveAndAnOpen)
{
    AddTemplate("LOY", 3);
    AddTemplate("QTE", 9);
    AddTemplate("SAL", -1)->m_raccourci = 4;
    for (const std::uint16_t version : {84, 85, 102}) {
        CVedrinDoc read;
        Reopen(read, version);
        ASSERT_EQ(read.Listes().modeles.GetCount(), 3u) << version;
        EXPECT_EQ(At(read, 0).GetName(), "LOY");
        EXPECT_EQ(At(read, 0).m_libelle, "LOY @");
        EXPECT_EQ(At(read, 0).m_montant, 125000);
        EXPECT_EQ(At(read, 0).m_focus, 3);
        EXPECT_EQ(At(read, 0).m_date, CEcritTemplate::kDateDuJour);
        // The quantity field is beyond what a version-84 file can name as the cursor field.
        EXPECT_EQ(At(read, 1).m_focus, version == 84 ? -1 : 9) << version;
        EXPECT_EQ(At(read, 2).m_raccourci, 4);
        EXPECT_EQ(At(read, 2).GetId(), doc.Listes().modeles.GetAt(2)->GetId());
    }
}

TEST_F(TemplatesFile, ADuplicateCodeInTheFileIsDropped)
{
    AddTemplate("LOY", 3);
    // A second LOY, as an older program could leave it: the list's test is bypassed on purpose.
    auto twin = std::make_unique<CEcritTemplate>();
    twin->SetName("LOY");
    twin->m_libelle = "twin";
    ASSERT_EQ(twin->InsertInListWithId(7, doc.Listes().modeles), CIDObject::kInserted);
    twin.release();
    CVedrinDoc read;
    Reopen(read, 102);
    ASSERT_EQ(read.Listes().modeles.GetCount(), 1u);
    EXPECT_EQ(At(read, 0).m_libelle, "LOY @");
}

TEST_F(TemplatesFile, StandardLabelsSurviveASaveAndAnOpen)
{
    doc.Blocs().libellesModeles.libelles = {"Loyer\tCtrl+3\tLOY", "Divers\t"};
    CVedrinDoc read;
    Reopen(read, 102);
    EXPECT_EQ(read.Blocs().libellesModeles.libelles, doc.Blocs().libellesModeles.libelles);
}

}  // namespace
