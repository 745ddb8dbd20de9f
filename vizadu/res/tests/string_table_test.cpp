// Every number the program can show has a French text: the error numbers of the engine, of the
// document and of the shared helpers, and every string id of the program's ids header. A number
// without text would show an empty message box.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/res/res.h"
#include "vizadu/text/ui_errors.h"

namespace {

// Resource ids are 16-bit numbers.
constexpr int kLastId = 0xFFFF;

class StringTableTest : public ::testing::Test {
protected:
    void SetUp() override { vizadu::res::InstallProgramResources(); }

    // The French text of an id, empty when the program's table has none.
    static std::string French(int id)
    {
        const std::string* text = rc::ProgramModule()->FindString(id);
        return text ? *text : std::string();
    }
};

TEST_F(StringTableTest, EveryErrorNumberHasAFrenchText)
{
    int walked = 0;
    for (int id = 1; id <= kLastId; ++id) {
        for (const char* name : {engine::ErrorName(id), vizui::ErrorName(id)}) {
            if (!name)
                continue;
            ++walked;
            EXPECT_FALSE(French(id).empty()) << name << " (" << id << ") has no French text";
        }
    }
    // The walk saw the error tables, not an empty range.
    EXPECT_GT(walked, 80);
}

// The "Strings" section of the ids header, read from the header itself so that an id added there
// is checked without touching this test.
std::vector<std::pair<std::string, int>> DeclaredStringIds()
{
    std::ifstream header(VIZADU_RES_IDS_HEADER);
    const std::regex define(R"(^#define\s+(\w+)\s+(\d+))");
    std::vector<std::pair<std::string, int>> ids;
    bool inStrings = false;
    for (std::string line; std::getline(header, line);) {
        if (line.rfind("// ", 0) == 0)  // a section heading
            inStrings = line == "// Strings";
        std::smatch m;
        if (inStrings && std::regex_search(line, m, define))
            ids.emplace_back(m[1], std::stoi(m[2]));
    }
    return ids;
}

TEST_F(StringTableTest, EveryDeclaredStringIdHasAFrenchText)
{
    const auto ids = DeclaredStringIds();
    ASSERT_FALSE(ids.empty()) << "no string id read from " << VIZADU_RES_IDS_HEADER;
    for (const auto& [name, id] : ids)
        EXPECT_FALSE(French(id).empty()) << name << " (" << id << ") has no French text";
}

// Texts the program shows that were missing from the table; spot checks of the words and of the
// placeholders the code fills.
TEST_F(StringTableTest, MessageTextsAndTheirPlaceholders)
{
    const struct {
        int id;
        const char* start;
    } cases[] = {
        {41036, "Le compte au cr\xE9" "dit ne peut pas \xEA" "tre utilis\xE9 pour\npasser une \xE9" "criture"},
        {41364, "Vous n'avez pas les droits n\xE9" "cessaires\npour \xE9" "crire dans le dossier\n\"%1\""},
        {41340, "Le nouveau taux de TVA ne peut pas \xEA" "tre utilis\xE9\navant le %s."},
        {43095, "%s\n\nCe fichier comporte des pi\xE8" "ces jointes."},
        {41117, "La syntaxe du champ est incorrecte."},
        {40433, "  Budget +1: "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(French(c.id).substr(0, std::string(c.start).size()), c.start) << c.id;
}

}  // namespace
