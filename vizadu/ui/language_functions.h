// Texts in several languages: how many interface languages a text has blocks for, leading words and
// articles, the untranslated mark, the interface language codes, and the guard of the engine's entry
// option.
#pragma once

#include <string>

namespace vizui {

// Number of interface languages (of "FDE") for which the text holds a matching block.
int CountTextLanguages(const std::string& text);
// True when the text begins with the word (case-sensitive; a word not ending in a blank or an
// apostrophe needs a blank after it); `rest` gets what follows, its first character folded to upper
// case without accent when `capitalise` is set.
bool RemovePrefixWord(const std::string& text, std::string word, bool capitalise, std::string& rest);
bool RemovePrefixWord(const std::string& text, unsigned wordId, bool capitalise, std::string& rest);
// The text without its leading article of the interface language (string 56019); unchanged when none
// matches or nothing would remain.
std::string StripLeadingArticle(const std::string& text);
std::string MarkUntranslated(const std::string& text);  // text + " ##"
int LanguageIndexFromCode(const std::string& code);      // FRA 0, DEU 1, ENG 2, others 0
// The system's language from the locale environment (LC_ALL, LC_MESSAGES, LANG): French 0, German 1,
// English 2, any other -1.
int SystemLanguageIndex();

// The language a main frame asked for and the one it applied.
struct LanguageState {
    std::string libraryName;
    std::string requested = "FRA";
    std::string applied = "FRA";
};
std::string GetRequestedLanguage(const LanguageState& state);

// What the guard needs of the document: its option word and the engine's entry option bit.
class EntryOptionHolder {
public:
    virtual ~EntryOptionHolder() = default;
    virtual unsigned OptionWord() const = 0;
    virtual void SetEntryOption(bool on) = 0;
};

// On leaving its scope (an exception included) puts the engine's entry option back to what the
// document's option bit 0x4000 says.
class EntryOptionGuard {
public:
    explicit EntryOptionGuard(EntryOptionHolder& document) : document_(document) {}
    ~EntryOptionGuard() { document_.SetEntryOption((document_.OptionWord() & 0x4000u) != 0); }
    EntryOptionGuard(const EntryOptionGuard&) = delete;
    EntryOptionGuard& operator=(const EntryOptionGuard&) = delete;

private:
    EntryOptionHolder& document_;
};

}  // namespace vizui
