/*
 * Helpers for texts in several languages, built on the string table and the block filter.
 * CountTextLanguages runs FilterLanguageBlocks once per language letter. RemovePrefixWord and
 * StripLeadingArticle cut a leading word. The language code functions map codes and the locale
 * environment to the indices 0, 1 and 2.
 */
#include "vizadu/ui/language_functions.h"

#include <cstdlib>
#include <string_view>

#include "platform/rc/module.h"
#include "vizadu/text/folding.h"
#include "vizadu/text/language_blocks.h"
#include "vizadu/ui/string_ids.h"

namespace vizui {

namespace {


bool StartsWithText(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

int CountTextLanguages(const std::string& text) {
    int count = 0;
    for (const char* letter = kLanguageLetters; *letter != '\0'; ++letter) {
        // A fresh copy for each letter, so each filter sees the whole text.
        std::string copy = text;
        if (FilterLanguageBlocks(copy, *letter, 0)) ++count;
    }
    return count;
}

bool RemovePrefixWord(const std::string& text, std::string word, bool capitalise, std::string& rest) {
    // "Le" becomes "Le ", so "Les" does not match, while "L'" stays as it is. An empty word
    // matches every text and leaves it whole in rest.
    if (!word.empty() && word.back() != ' ' && word.back() != '\'') word.push_back(' ');
    if (!StartsWithText(text, word)) return false;
    rest = text.substr(word.size());
    if (capitalise && !rest.empty()) rest[0] = FoldUpperNoAccentsChar(rest[0]);
    return true;
}

bool RemovePrefixWord(const std::string& text, unsigned wordId, bool capitalise, std::string& rest) {
    return RemovePrefixWord(text, rc::LoadString(static_cast<int>(wordId)), capitalise, rest);
}

std::string StripLeadingArticle(const std::string& text) {
    const std::string language = rc::LoadString(kLanguageString);
    static const char* const kFrench[] = {"Le", "La", "L'", nullptr};
    static const char* const kGerman[] = {"Der", "Die", "Das", nullptr};
    static const char* const kEnglish[] = {"The", nullptr};
    const char* const* articles = language == "DEU" ? kGerman : language == "ENG" ? kEnglish : language == "FRA" ? kFrench : nullptr;
    if (articles == nullptr) return text;
    for (; *articles != nullptr; ++articles) {
        std::string rest;
        // Only the first matching article counts: "L'arbre" gives "arbre", while "Le " alone,
        // leaving nothing, stays "Le ".
        if (RemovePrefixWord(text, *articles, false, rest)) return rest.empty() ? text : rest;
    }
    return text;
}

std::string MarkUntranslated(const std::string& text) { return text + " ##"; }

int LanguageIndexFromCode(const std::string& code) { return code == "DEU" ? 1 : code == "ENG" ? 2 : 0; }

int SystemLanguageIndex() {
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = std::getenv(name);
        // The first variable that is set and non-empty wins.
        if (locale != nullptr && *locale != '\0') break;
    }
    const std::string_view code = locale != nullptr ? std::string_view(locale).substr(0, 2) : std::string_view();
    // Only its first two letters count: "de_DE.UTF-8" gives 1, and no variable set gives -1.
    return code == "fr" ? 0 : code == "de" ? 1 : code == "en" ? 2 : -1;
}

std::string GetRequestedLanguage(const LanguageState& state) { return state.requested; }

}  // namespace vizui
