// The accounting program's languages: German and English come from their libraries beside the
// program, what they lack comes from the French set, and an unknown language leaves French.
#include <gtest/gtest.h>

#include "vizadu/res/res.h"

namespace {

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override { vizadu::res::InstallProgramResources(); }
    void TearDown() override { rc::SetCurrentModule(nullptr); }
};

TEST_F(LanguageTest, LanguageLibraryNames)
{
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"DEU", "libvizadu-deu.so"}, {"eng", "libvizadu-eng.so"}, {"FRA", ""},
        {"DE", ""},                  {"../", ""},                 {"D/U", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vizadu::res::LanguageLibraryName(c.code), c.name) << c.code;
}

TEST_F(LanguageTest, GermanTextsWithFrenchFallback)
{
    ASSERT_TRUE(vizadu::res::SelectLanguage("DEU"));
    EXPECT_EQ(rc::CurrentLanguage(), "DEU");
    EXPECT_EQ(rc::LoadString(41000), "Das Datum der Buchung fehlt.");
    EXPECT_EQ(rc::LoadString(IDS_LANGUAGE_CODE), "DEU");
    // Not translated yet: the French text.
    EXPECT_EQ(rc::LoadString(41006).substr(0, 48), "Le compte au d\xE9" "bit ne peut pas \xEA" "tre utilis\xE9\npour");
    EXPECT_EQ(rc::LoadString(IDS_LANGUAGE_NAME_FIRST + 1), "Deutsch\nDEU");

    ASSERT_TRUE(vizadu::res::SelectLanguage("ENG"));
    EXPECT_EQ(rc::LoadString(41000), "The date of the entry is missing.");
    EXPECT_EQ(rc::LoadString(IDS_LANGUAGE_CODE), "ENG");

    // A language without a library leaves the one in use.
    EXPECT_FALSE(vizadu::res::SelectLanguage("ITA"));
    EXPECT_EQ(rc::CurrentLanguage(), "ENG");
    EXPECT_EQ(rc::LoadString(41000), "The date of the entry is missing.");

    ASSERT_TRUE(vizadu::res::SelectLanguage("FRA"));
    EXPECT_EQ(rc::CurrentLanguage(), "FRA");
    EXPECT_EQ(rc::LoadString(41000), "Il manque la date de l'\xE9" "criture.");
}

TEST_F(LanguageTest, FrenchIsTheProgramsOwnSet)
{
    EXPECT_EQ(vizadu::res::LoadLanguageModule("FRA"), rc::ProgramModule());
    EXPECT_EQ(rc::LoadString(IDS_LANGUAGE_CODE), "FRA");
    EXPECT_EQ(rc::LoadString(41000), "Il manque la date de l'\xE9" "criture.");
    // A language without a library gives no module, and French stays in use.
    EXPECT_EQ(vizadu::res::LoadLanguageModule("ITA"), nullptr);
    EXPECT_EQ(rc::LoadString(IDS_APP_TITLE), "Vedrin Vizadubilit\xE9");
}

// Every language set uses the ids of the French set and names its own language.
TEST_F(LanguageTest, LanguageSetsShareTheFrenchIds)
{
    const rc::Module& french = *rc::ProgramModule();
    for (const char* code : {"DEU", "ENG"}) {
        rc::ModulePtr module = vizadu::res::LoadLanguageModule(code);
        ASSERT_NE(module, nullptr) << code;
        for (const auto& [id, text] : module->GetTables().strings)
            EXPECT_NE(french.FindString(id), nullptr) << code << " string " << id;
        EXPECT_EQ(rc::LoadStringFrom(*module, IDS_LANGUAGE_CODE), code);
    }
}

}  // namespace
