// Text services; see text_services.h.
#include "libquessa/text_services.h"

#include "libquessa/wine.h"
#include "platform/base/text.h"

#include <cstring>
#include <regex>

// A null text counts as empty, so out becomes empty; the result is built before assignment, so
// text may point into out.
void AnsiToUtf8(const char* text, std::string& out) { out = plat::AnsiToUtf8(text ? text : ""); }

void Utf8ToAnsi(const char* text, std::string& out) { out = plat::Utf8ToAnsi(text ? text : ""); }

// buffer must hold the UTF-16 text plus a terminating zero, since no size is passed. The return
// counts that zero, so a three-character text gives 4.
int ToWide(const char* text, char16_t* buffer) {
    const std::u16string wide = plat::AnsiToWide(text ? text : "");
    std::memcpy(buffer, wide.data(), wide.size() * sizeof(char16_t));
    buffer[wide.size()] = u'\0';
    return static_cast<int>(wide.size()) + 1;
}

// Under Wine the text is first wrapped in a leading newline and a trailing newline plus blank.
// Then every blank directly before a question mark becomes byte 0xA0. The search resumes one past
// each hit, so A ? B ? gets both.
void PrepareMessageText(std::string& text) {
    if (IsRunningUnderWine())
        text = "\n" + text + "\n ";
    for (std::size_t at = text.find(" ?"); at != std::string::npos; at = text.find(" ?", at + 1))
        text[at] = '\xA0';
}

// XORs each byte with kScrambleKey until the first zero byte or key byte. A byte XORed with the
// key is zero only if it equals the key, so scrambled bytes are never zero and a second pass
// restores the text.
void ScrambleBuffer(char* buffer) {
    for (char* p = buffer; *p && static_cast<unsigned char>(*p) != kScrambleKey; ++p)
        *p = static_cast<char>(static_cast<unsigned char>(*p) ^ kScrambleKey);
}

// Same XOR as ScrambleBuffer on a std::string: it stops at the first embedded zero or key byte,
// and the length never changes.
void UnscrambleString(std::string& text) {
    for (char& c : text) {
        if (c == '\0' || static_cast<unsigned char>(c) == kScrambleKey)
            break;
        c = static_cast<char>(static_cast<unsigned char>(c) ^ kScrambleKey);
    }
}

// regex_search matches anywhere in text unless the pattern anchors it. A pattern std::regex
// rejects returns false, the same as no match.
bool RegexMatch(const std::string& text, const std::string& pattern) {
    try {
        return std::regex_search(text, std::regex(pattern));
    } catch (const std::regex_error&) {
        return false;
    }
}
