/*
 * Checks that LocalizeStandardTexts replaces discount words and a carry-forward text still holding
 * another language's defaults with the texts of the current plan language, and leaves texts of the
 * user's own untouched. The fixture builds one resource table per interface language and hands
 * them over in a fixed order, so the language number given to Current is the index into that list.
 * Each test walks a table of cases over the one shared document, setting the input afresh before
 * every call.
 */
#include "vizadu/fileformat/document/standard_texts.h"

#include <gtest/gtest.h>

#include <memory>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/res.h"
#include "vizadu/res/resource.h"

namespace {

// The literal is split after each \xE9 escape because the next letter (e, c, d) is a hex digit and
// would otherwise be read as part of the escape.
const char* const kFrenchCarry = "Virement r\xE9sultat de l'ann\xE9" "e pr\xE9" "c\xE9" "dente";

// Three interface languages with their own discount words and carry-forward texts; English lacks the
// carry-forward text, so it falls back to the French one.
class StandardTexts : public ::testing::Test {
public:
    void SetUp() override
    {
        // The program resources are installed before the tables are filled, since the tables are
        // keyed by the program's string ids.
        vizadu::res::InstallProgramResources();
        // The discount words of a language form one newline-separated string; the test expects
        // them as a list in that order.
        french.strings = {{IDS_DISCOUNT_WORDS, "Escompte\nRabais"}, {IDS_CARRY_FORWARD_TEXT, kFrenchCarry}};
        german.strings = {{IDS_DISCOUNT_WORDS, "Skonto\nRabatt"}, {IDS_CARRY_FORWARD_TEXT, "Vortrag"}};
        english.strings = {{IDS_DISCOUNT_WORDS, "Discount\nRebate"}};
        // Index 0 is French, 1 German and 2 English; a null entry stands for a library that is not
        // there.
        languages = {std::make_shared<rc::Module>(french), std::make_shared<rc::Module>(german),
                     std::make_shared<rc::Module>(english)};
        // The document announces three plan languages; the last test lowers this to 1 to show that
        // nothing is localized then.
        doc.Blocs().langues.nombre = 3;
    }
    void Current(int language)
    {
        doc.SetLangueCourante(language);
    }
    // The carry-forward text is read and written through slot 5 of the document's usage texts.
    std::string& Carry() { return doc.Blocs().textes.usages[5]; }

    rc::Tables french, german, english;
    fileformat::InterfaceLanguages languages;
    CVedrinDoc doc;
};

TEST_F(StandardTexts, DiscountWordsFollowTheCurrentPlanLanguage)
{
    using Words = std::vector<std::string>;
    struct Case {
        const char* name;
        int current;
        Words before;
        Words after;
    };
    // Worked case: with German current (1), the French defaults in swapped order are still
    // recognised and become German's in German's order; "Remise" is not a default word, so that
    // list stays.
    const Case cases[] = {
        {"french_defaults_in_any_order_to_german", 1, {"Rabais", "Escompte"}, {"Skonto", "Rabatt"}},
        {"english_defaults_to_french", 0, {"Discount", "Rebate"}, {"Escompte", "Rabais"}},
        {"own_words_stay", 1, {"Escompte", "Remise"}, {"Escompte", "Remise"}},
        {"defaults_of_the_current_language_stay_in_their_order", 1, {"Rabatt", "Skonto"}, {"Rabatt", "Skonto"}},
        {"custom_plan_language_has_no_defaults", 3, {"Escompte", "Rabais"}, {"Escompte", "Rabais"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Current(c.current);
        // Each case sets the words again because the document carries the previous case's result.
        doc.MotsEscompte() = c.before;
        fileformat::LocalizeStandardTexts(doc, languages);
        EXPECT_EQ(doc.MotsEscompte(), c.after);
    }
}

TEST_F(StandardTexts, CarryForwardTextLeftInFrenchIsTranslated)
{
    struct Case {
        const char* name;
        int current;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"german", 1, kFrenchCarry, "Vortrag"},
        {"english_lacks_it_and_keeps_french", 2, kFrenchCarry, kFrenchCarry},
        {"french_current", 0, kFrenchCarry, kFrenchCarry},
        {"own_text_stays", 1, "Report", "Report"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Current(c.current);
        Carry() = c.before;
        fileformat::LocalizeStandardTexts(doc, languages);
        EXPECT_EQ(Carry(), c.after);
    }
}

TEST_F(StandardTexts, NothingChangesWithOnePlanLanguageOrAMissingLibrary)
{
    Current(1);
    doc.MotsEscompte() = {"Escompte", "Rabais"};
    Carry() = kFrenchCarry;
    doc.Blocs().langues.nombre = 1;
    fileformat::LocalizeStandardTexts(doc, languages);
    EXPECT_EQ(doc.MotsEscompte(), (std::vector<std::string>{"Escompte", "Rabais"}));
    EXPECT_EQ(Carry(), kFrenchCarry);

    // Without the English library the words stay, but the German carry-forward text still comes.
    doc.Blocs().langues.nombre = 3;
    // The English library is removed, so the English defaults are no longer known.
    languages[2] = nullptr;
    fileformat::LocalizeStandardTexts(doc, languages);
    EXPECT_EQ(doc.MotsEscompte(), (std::vector<std::string>{"Escompte", "Rabais"}));
    EXPECT_EQ(Carry(), "Vortrag");
}

}  // namespace
