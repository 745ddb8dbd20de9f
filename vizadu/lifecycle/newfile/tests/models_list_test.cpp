// The models list: what the models folder holds, in the order of the number after "_", and which
// models and languages the chart page offers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "vizadu/lifecycle/newfile/tests/newfile_fixture.h"

namespace {

using namespace newfile;

// Only the file names are kept, so a whole list can be compared against one vector literal.
std::vector<std::string> Names(const ListeModelesType& models)
{
    std::vector<std::string> out;
    for (const auto& m : models) out.push_back(m->m_nomFichier);
    return out;
}

// Within one sort number the expected order is by name (DEU, ENG, FRA), so the six generated
// models fall into two blocks of three.
TEST(ModelsList, GeneratedModelsAreListedByTheNumberAfterTheUnderscore)
{
    const ListeModelesType models = ListeModeles(VEDRIN_MODELS_DIR);
    // 20 before 110: a plain name order would put "Association_110" first.
    EXPECT_EQ(Names(models), (std::vector<std::string>{"DEU-KMU_20.vdq", "ENG-SME_20.vdq", "FRA-PME_20.vdq",
                                                       "DEU-Verein_110.vdq", "ENG-Association_110.vdq",
                                                       "FRA-Association_110.vdq"}));
    // Index 2 is FRA-PME_20 and index 5 is FRA-Association_110, by the order checked just above.
    // The definitions text must show the real account count where the model's text had the
    // "%NBCOMPTES%" placeholder.
    const auto& pme = *models[2];
    EXPECT_EQ(pme.m_titre, "PME avec TVA");
    EXPECT_EQ(pme.m_sansTVA, 0);
    EXPECT_EQ(pme.m_avecExemples, 1);
    EXPECT_NE(pme.m_definitions.find("(" + std::to_string(pme.m_nombreComptes) + " comptes)"), std::string::npos);
    EXPECT_EQ(pme.m_definitions.find("%NBCOMPTES%"), std::string::npos);
    const auto& association = *models[5];
    EXPECT_EQ(association.m_sansTVA, 1);
    EXPECT_EQ(association.m_avecExemples, 0);
}

TEST(ModelsList, ModelsPerLanguage)
{
    const ListeModelesType models = ListeModeles(VEDRIN_MODELS_DIR);
    // Language index and code pairs: 0 FRA, 1 DEU, 2 ENG. Each language must be offered exactly
    // its own two models, with the one numbered 20 before the one numbered 110.
    const std::pair<int, const char*> languages[] = {{0, "FRA"}, {1, "DEU"}, {2, "ENG"}};
    for (const auto& [index, code] : languages) {
        std::vector<std::string> offered;
        for (const auto& m : models)
            if (ModeleOffert(*m, index, code)) offered.push_back(m->m_nomFichier);
        ASSERT_EQ(offered.size(), 2u) << code;
        for (const auto& name : offered) EXPECT_EQ(name.substr(0, 3), code);
        EXPECT_LT(NumeroTriModele(offered[0]), NumeroTriModele(offered[1])) << code;
        EXPECT_TRUE(LangueOfferte(models, code, false)) << code;
    }
    // With its flag true, ENG is not offered. On an empty list FRA is not offered, yet AAX still
    // is.
    EXPECT_FALSE(LangueOfferte(models, "ENG", true));
    EXPECT_FALSE(LangueOfferte({}, "FRA", false));
    EXPECT_TRUE(LangueOfferte({}, "AAX", false));
}

TEST(ModelsList, SortNumbers)
{
    struct Case {
        const char* name;
        int number;
    };
    // The digits after "_" give the number, and trailing letters are dropped ("007b" gives 7);
    // digits before "_" are ignored ("Plan2014_110" gives 110). A name without "_" gets 9999,
    // which sorts it after every numbered model. A non-digit after the first "_" gives 0, so
    // "A_B_7" gives 0, not 7.
    const Case cases[] = {{"AAAPlan2014_110.vdq", 110}, {"FRA_20.vdq", 20}, {"FRA.vdq", 9999},
                          {"FRA_x.vdq", 0},             {"A_B_7.vdq", 0},   {"FRA_007b.vdq", 7}};
    for (const Case& c : cases) EXPECT_EQ(NumeroTriModele(c.name), c.number) << c.name;
}

class ModelsFolder : public newfiletest::NewFileFolder {};

// A file that is no accounting file is left out; a model without "_" comes after one numbered 20; a
// multilingual title is reduced to the language.
TEST_F(ModelsFolder, UnreadableFilesAreLeftOutAndUnnumberedComeLast)
{
    // The copies keep a readable model under new names. "FRA-Sans" has no "_", so 9999 puts it
    // after "FRA-Z_20". Neither the .vdq that holds plain text nor the .txt file is listed.
    const std::filesystem::path source = std::filesystem::path(VEDRIN_MODELS_DIR) / "FRA-PME_20.vdq";
    std::filesystem::copy_file(source, dir_ / "FRA-Sans.vdq");
    std::filesystem::copy_file(source, dir_ / "FRA-Z_20.vdq");
    std::ofstream(dir_ / "FRA-Casse_1.vdq") << "not books";
    std::ofstream(dir_ / "FRA_Autre_2.txt") << "not a model";
    EXPECT_EQ(Names(ListeModeles(dir_.string())), (std::vector<std::string>{"FRA-Z_20.vdq", "FRA-Sans.vdq"}));

    // Language index 1 picks the "D:" part of the braced title and appends the given suffix after
    // a blank.
    CVizaduModele several("AAPlan_1.vdq", "{F:Plan}{D:Kontenplan}", "", 0, 0, 1, {0, 1}, 10);
    EXPECT_EQ(TexteModeleOffert(several, 1, "(multilingue)"), "Kontenplan (multilingue)");
    EXPECT_TRUE(ModeleOffert(several, 1, "DEU"));
    EXPECT_FALSE(ModeleOffert(several, 2, "ENG"));  // no English title, nor language
}

}  // namespace
