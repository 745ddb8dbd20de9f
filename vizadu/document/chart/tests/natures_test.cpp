// The nature tree of the municipal chart: the depth taken from the codes, the headings it makes, the
// checks of the natures dialog and the text form the file keeps the list in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/cformat.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/document/chart/tests/chart_fixture.h"
#include "vizadu/fileformat/archive/dual_archive.h"
#include "vizadu/params/program_mode.h"

namespace {

class Natures : public charttest::ChartDoc {
protected:
    void SetUp() override
    {
        ChartDoc::SetUp();
        // The mode is global, so TearDown switches it back off for later tests.
        vizadu::SetNMC(true);
    }
    void TearDown() override
    {
        vizadu::SetNMC(false);
        ChartDoc::TearDown();
    }
    CNatureCompte* Add(const std::string& code, const std::string& title = "")
    {
        auto* nature = new CNatureCompte;
        nature->SetName(code);
        nature->SetTitre(title, 0);
        EXPECT_EQ(nature->DoInsertInList(doc.Listes().natures, true), CIDObject::kInserted) << code;
        return nature;
    }
    // A reference into the document's settings, so tests can both set and read the stored depth.
    std::int32_t& Depth() { return doc.Reglages().fichier.profondeurNatures; }
};

TEST_F(Natures, DepthFollowsTheMajorityOfCodeLengthsAndStaysOnceSet)
{
    struct Case {
        int three, four;
        int depth;
    };
    // Traced: 10 codes of three digits against 10 of four give 4, so a tie goes to four; 11
    // against 10 gives 3; no codes at all give 4.
    for (const Case c : {Case{10, 10, 4}, Case{11, 10, 3}, Case{0, 0, 4}, Case{1, 0, 3}}) {
        doc.Listes().natures.DeleteAll();
        for (int i = 0; i < c.three; ++i) Add(plat::FormatC("%d", 300 + i));
        // Codes with a point count by their part before it; longer parts count as four.
        for (int i = 0; i < c.four; ++i) Add(plat::FormatC(i % 2 ? "%d.01" : "%d0", 3000 + i));
        // Reset first, because a nonzero depth is kept rather than computed again.
        Depth() = 0;
        ComputeNatureDepth(doc);
        EXPECT_EQ(Depth(), c.depth) << c.three << " / " << c.four;
    }
    Depth() = 3;
    ComputeNatureDepth(doc);
    EXPECT_EQ(Depth(), 3) << "a depth read or chosen is kept";
    // With the mode off the depth becomes 0 even though 3 was set.
    vizadu::SetNMC(false);
    ComputeNatureDepth(doc);
    EXPECT_EQ(Depth(), 0);
}

TEST_F(Natures, NaturesWithOthersUnderThemAndShorterThanTheDepthAreHeadings)
{
    for (const char* code : {"3", "30", "300", "3000", "3001", "31", "3010.01"}) Add(code);
    Depth() = 4;
    // With depth 4, 3, 30 and 300 have natures under them and are shorter than 4, so they become
    // headings. 31 is shorter too but has nothing under it, so it stays usable.
    MarkNaturesUsage(doc);
    std::string headings, usable;
    // GetNaturesCompte with false gives list order, which is why 31 comes before 3010.01.
    for (const CNatureCompte* n : GetNaturesCompte(doc, false)) (n->IsUtilisable() ? usable : headings) += n->GetCode() + " ";
    EXPECT_EQ(headings, "3 30 300 ");
    EXPECT_EQ(usable, "3000 3001 31 3010.01 ");
    // The part before the point is shortened until a nature matches: 301 does not exist, 30 does.
    EXPECT_EQ(FindParentNature(doc, *FindNature(doc, "3010.01")), FindNature(doc, "30"));
    EXPECT_EQ(FindParentNature(doc, *FindNature(doc, "3001")), FindNature(doc, "300"));
}

TEST_F(Natures, ChecksListTheCoveredNaturesOnly)
{
    for (const char* code : {"3", "30", "3010", "30A1", "3010.001", "4", "4020", "301"}) Add(code);
    const std::vector<std::string> charges{"3"};
    std::vector<std::string> sansParent, format, caracteres;
    CheckNaturesSansParent(doc, charges, sansParent);
    EXPECT_EQ(sansParent, (std::vector<std::string>{"30A1"})) << "4020 is not covered; 3010.001 has 301";
    // 301 was inserted after 3010, yet 3010 ends under it once the check has run.
    EXPECT_EQ(FindNature(doc, "3010")->GetParent(), FindNature(doc, "301"));

    // Format and characters are checked with long natures only.
    CheckNaturesFormat(doc, charges, format);
    CheckNaturesCaracteres(doc, charges, caracteres);
    EXPECT_TRUE(format.empty());
    EXPECT_TRUE(caracteres.empty());
    // Only with long natures on do the format and character checks list anything.
    doc.ChartState().naturesLongues = true;
    CheckNaturesFormat(doc, charges, format);
    CheckNaturesCaracteres(doc, charges, caracteres);
    EXPECT_EQ(format, (std::vector<std::string>{"3010.001"}));
    EXPECT_EQ(caracteres, (std::vector<std::string>{"30A1"}));
    std::vector<std::string> none;
    // An empty group list covers no nature, so nothing can be listed.
    CheckNaturesSansParent(doc, {}, none);
    EXPECT_TRUE(none.empty()) << "no group covered, nothing listed";
}

TEST_F(Natures, TheListGoesThroughItsTextFormWithIdsAndEmptyTexts)
{
    CNatureCompte* a = Add("30", "Charges de personnel");
    a->SetTexte("texte\tavec tab", 4);
    Add("3010");
    plat::MemFile file;
    CDualArchive out;
    {
        // The block ends the store archive's lifetime before the text is read back.
        plat::Archive ar(file, plat::Archive::Mode::kStore);
        out.Init(ar, CDualArchive::kText);
        SerializeNatures(out, doc);
    }
    const std::string text = out.GetText();
    EXPECT_EQ(text.substr(0, 4), "0002");
    EXPECT_NE(text.find("00000000"), std::string::npos) << "an empty text is eight zero digits";

    CVedrinDoc other;
    // The empty file is only there to build the loading archive; the input comes from
    // SetInputText.
    plat::MemFile none;
    plat::Archive loading(none, plat::Archive::Mode::kLoad);
    CDualArchive in;
    in.Init(loading, CDualArchive::kText);
    in.SetInputText(text);
    SerializeNatures(in, other);
    const auto read = GetNaturesCompte(other, false);
    ASSERT_EQ(read.size(), 2u);
    // Ids survive the round trip, and a tab inside a text is kept.
    EXPECT_EQ(read[0]->GetId(), a->GetId());
    EXPECT_EQ(read[0]->GetTitre(0), "Charges de personnel");
    EXPECT_EQ(read[0]->GetTexte(4), "texte\tavec tab");
    EXPECT_EQ(read[1]->GetCode(), "3010");
    // A title never set reads back as an empty string.
    EXPECT_EQ(read[1]->GetTitre(2), "");
}

TEST_F(Natures, PrefixTextsAndTheirCharactersFollowEachOther)
{
    DocEtat& etat = doc.Etat();
    etat.prefixesClasses = {"34", "", "", "6", ""};
    etat.chiffresClasses = {'\0', '4', '\0', '\0', '9'};
    // Each empty prefix takes its class character, and each empty character takes the first
    // character of its prefix ("34" gives '3'); slot 2, empty on both sides, stays empty.
    SyncPrefixesNMC(doc);
    EXPECT_EQ(etat.prefixesClasses, (std::array<std::string, 5>{"34", "4", "", "6", "9"}));
    EXPECT_EQ(etat.chiffresClasses, (std::array<char, 5>{'3', '4', '\0', '6', '9'}));
}

}  // namespace
