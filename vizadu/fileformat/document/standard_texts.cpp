// The standard texts of the file in the current plan language.
#include "vizadu/fileformat/document/standard_texts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/res.h"
#include "vizadu/res/resource.h"

namespace fileformat {

namespace {

constexpr std::size_t kCarryForwardUsage = 5;  // the last account-usage text

// The text comes from the module of the language asked for, which must be loaded; when that module
// has no such text, the French module's text is taken if French is loaded.
std::string LanguageText(const InterfaceLanguages& languages, std::size_t language, int id)
{
    std::string text = rc::LoadStringFrom(*languages[language], id);
    if (text.empty() && languages[0]) text = rc::LoadStringFrom(*languages[0], id);
    return text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    // An empty text gives no lines; "a\nb" gives "a" and "b", and "a\n" gives "a" and an empty
    // last line.
    for (std::size_t start = 0; start <= text.size() && !text.empty();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> Sorted(std::vector<std::string> words)
{
    // The copy is sorted so that two word lists compare equal whatever their order.
    std::sort(words.begin(), words.end());
    return words;
}

}  // namespace

InterfaceLanguages LoadInterfaceLanguages()
{
    return {vizadu::res::LoadLanguageModule("FRA"), vizadu::res::LoadLanguageModule("DEU"),
            vizadu::res::LoadLanguageModule("ENG")};
}

void LocalizeStandardTexts(CVedrinDoc& doc, const InterfaceLanguages& languages)
{
    // With a single plan language, or none, the texts stay as the file has them.
    if (doc.Blocs().langues.nombre <= 1) return;
    const std::int32_t current = doc.GetLangueCourante();
    const bool currentLoaded =
        current >= 0 && static_cast<std::size_t>(current) < languages.size() && languages[static_cast<std::size_t>(current)];
    const auto here = static_cast<std::size_t>(current);
    const bool allLoaded = std::all_of(languages.begin(), languages.end(), [](const rc::ModulePtr& m) { return m != nullptr; });

    if (allLoaded) {
        std::vector<std::string>& words = doc.MotsEscompte();
        for (std::size_t i = 0; i < languages.size(); ++i) {
            // The current language is never compared with itself, and without a loaded current
            // language nothing can replace the words.
            if (static_cast<std::int32_t>(i) == current || !currentLoaded) continue;
            // The first language whose default words match the file's, in any order, wins; the
            // file then gets the current language's list in its own order.
            if (Sorted(words) == Sorted(Lines(LanguageText(languages, i, IDS_DISCOUNT_WORDS)))) {
                words = Lines(LanguageText(languages, here, IDS_DISCOUNT_WORDS));
                break;
            }
        }
    }
    // Only an exact match with the French default is replaced; a carry-forward text in German or
    // English stays as it is.
    if (current != 0 && currentLoaded && languages[0]) {
        std::string& carry = doc.Blocs().textes.usages[kCarryForwardUsage];
        if (carry == rc::LoadStringFrom(*languages[0], IDS_CARRY_FORWARD_TEXT))
            carry = LanguageText(languages, here, IDS_CARRY_FORWARD_TEXT);
    }
}

}  // namespace fileformat
