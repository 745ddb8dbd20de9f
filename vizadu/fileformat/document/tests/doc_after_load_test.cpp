/*
 * Runs the steps that follow a document load through RunAfterLoad, driven by a DocAfterLoadRoad.
 * The road carries the file version, the model-load and merge-member flags, and a language
 * callback. The fixture creates the five special accounts and marks them active. Each test changes
 * one input, runs the steps, and checks the document or the names recorded in
 * AfterLoadNotes::stepsRun. A separate test covers AfterErroneousEntriesWarning.
 */
#include "vizadu/fileformat/document/doc_after_load.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "vizadu/fileformat/document/tests/docfile_test_util.h"

namespace {

class DocAfterLoad : public docfiletest::DocBooks {
public:
    void SetUp() override
    {
        DocBooks::SetUp();
        // All five special account numbers exist, so a load with the list unchanged keeps the
        // active flag.
        for (const char* number : {"9000", "9100", "9200", "9300", "2990"}) Add(number, kCatPassif);
        doc.ComptesSpeciaux() = {"9000", "9100", "9200", "9300", "2990"};
        doc.ComptesSpeciauxActifs() = 1;
    }
    fileformat::AfterLoadNotes Run(std::uint16_t version, bool modelLoad = false, bool mergeMember = false)
    {
        fileformat::DocAfterLoadRoad road;
        road.fileVersion = version;
        road.modelLoad = modelLoad;
        road.mergeMember = mergeMember;
        // The language callback returns an empty InterfaceLanguages, so no interface language list
        // comes from outside.
        road.languages = [] { return fileformat::InterfaceLanguages{}; };
        return fileformat::RunAfterLoad(doc, road);
    }
    static bool Ran(const fileformat::AfterLoadNotes& notes, const std::string& step)
    {
        return std::find(notes.stepsRun.begin(), notes.stepsRun.end(), step) != notes.stepsRun.end();
    }
};

TEST_F(DocAfterLoad, SpecialAccountsStayOnlyWhileAllExist)
{
    struct Case {
        const char* name;
        std::size_t slot;
        const char* number;
        std::int32_t active;
    };
    const Case cases[] = {
        {"all_exist", 0, "9000", 1},
        {"carry_forward_account_missing", 4, "2999", 0},
        {"result_account_empty", 1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list and flag are reset each case because the previous Run may have cleared the
        // flag. 2999 was never added, so the "missing" case points at an absent account.
        doc.ComptesSpeciaux() = {"9000", "9100", "9200", "9300", "2990"};
        doc.ComptesSpeciaux()[c.slot] = c.number;
        doc.ComptesSpeciauxActifs() = 1;
        Run(100);
        EXPECT_EQ(doc.ComptesSpeciauxActifs(), c.active);
    }
}

TEST_F(DocAfterLoad, PlanLanguageReachesTheEngineAndOldFilesHaveOne)
{
    struct Case {
        const char* name;
        std::uint16_t version;
        bool mergeMember;
        std::int32_t count;
        std::int32_t current;
        std::int32_t currentAfter;
        std::int32_t countAfter;
    };
    // The current language ends up in the document, in its language block and in the engine core.
    // Example: count 2 with current 4 is out of range, so it becomes 0. A version 94 file is cut
    // back to one language.
    const Case cases[] = {
        {"several_languages_kept", 100, false, 3, 2, 2, 3},
        {"member_of_a_merge_gets_the_language_too", 100, true, 3, 1, 1, 3},
        {"current_beyond_the_count_becomes_0", 100, false, 2, 4, 0, 2},
        {"version_94_back_to_one_language", 94, false, 3, 2, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.Blocs().langues.nombre = c.count;
        doc.Blocs().langues.courante = c.current;
        Run(c.version, false, c.mergeMember);
        EXPECT_EQ(doc.GetLangueCourante(), c.currentAfter);
        EXPECT_EQ(doc.Blocs().langues.courante, c.currentAfter);
        EXPECT_EQ(Core()->language, c.currentAfter);
        EXPECT_EQ(doc.Blocs().langues.nombre, c.countAfter);
    }
}

TEST_F(DocAfterLoad, ModelLoadsKeepTheirCurrencyAmounts)
{
    EXPECT_TRUE(Ran(Run(100), "currency amounts"));
    // A model load skips converting currency amounts but still checks the special accounts. Each
    // Run call starts from the same fixture document.
    EXPECT_FALSE(Ran(Run(100, true), "currency amounts"));
    EXPECT_TRUE(Ran(Run(100, true), "special accounts"));
}

// After the warning the document offers the special recalculation, and the journal's seventh column
// leaves the right margin to the marks; a column already left of it stays.
TEST(ErroneousEntriesWarning, MarkAndJournalMargin)
{
    // 990 is lowered to 970; values at or below 970 are kept.
    for (const auto& [before, after] : {std::pair{990, 970}, std::pair{970, 970}, std::pair{600, 600}}) {
        CVedrinDoc doc;
        doc.Blocs().colonnes.tables[0][6] = before;
        fileformat::AfterErroneousEntriesWarning(doc);
        EXPECT_TRUE(doc.EcrituresErronees());
        EXPECT_EQ(doc.Blocs().colonnes.tables[0][6], after) << before;
    }
}

}  // namespace
