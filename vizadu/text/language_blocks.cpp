// Language-block filtering and version texts.
#include "vizadu/text/language_blocks.h"

#include <cstring>

#include "libquessa/version_info.h"
#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/res/resource.h"

namespace vizui {
namespace {

// '\0' is refused first because strchr treats the terminator of kLanguageLetters as part of the
// string and would report a match.
bool IsLanguageLetter(char c) { return c != '\0' && std::strchr(kLanguageLetters, c) != nullptr; }

// One pass over the text building the result for `letter` and the neutral result.
bool FilterOnce(std::string& text, char letter) {
    // language gets the text outside blocks plus the bodies of applying blocks, and neutral only
    // the text outside blocks. For "{F:Bonjour}{E:Hello} X" and 'E', language ends as "Hello X"
    // and neutral as " X".
    std::string language, neutral;
    bool anyApplied = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '{') {
            language += c;
            neutral += c;
            ++i;
            continue;
        }
        // Header: an optional '~', language letters, then ':'.
        std::size_t h = i + 1;
        const bool negated = h < text.size() && text[h] == '~';
        if (negated) ++h;
        bool matched = false;
        while (h < text.size() && IsLanguageLetter(text[h])) matched |= text[h++] == letter;
        // Only the brace is consumed here, so the header characters just scanned are copied as
        // plain text by the next iterations.
        if (h >= text.size() || text[h] != ':') {
            language += c;  // no block: the brace is plain text
            neutral += c;
            ++i;
            continue;
        }
        const bool applies = negated ? !matched : matched;
        anyApplied |= applies;
        // Inner braces raise and lower the depth so only the matching '}' ends the block. An
        // applying block keeps its inner braces and headers unfiltered, and a block left open runs
        // to the end of the text.
        int depth = 1;
        for (i = h + 1; i < text.size(); ++i) {
            if (text[i] == '{') ++depth;
            if (text[i] == '}' && --depth == 0) break;
            if (applies) language += text[i];
        }
        ++i;  // past the closing brace
    }
    text = anyApplied ? std::move(language) : std::move(neutral);
    return anyApplied;
}

}  // namespace

char LanguageLetter(int index) {
    if (index < 0 || index > 2) return '\0';
    constexpr int kFirstLanguageName = 56020;
    const std::string name = rc::LoadString(kFirstLanguageName + index);
    const std::size_t line = name.find('\n');
    if (line != std::string::npos && line + 1 < name.size()) return name[line + 1];
    return kLanguageLetters[index];
}

bool FilterLanguageBlocks(std::string& text, char letter, char fallback) {
    if (text.find('{') == std::string::npos) return false;
    // The first pass runs on a copy so that a fallback pass still sees the original blocks. When
    // nothing matched, the copy holds the neutral text.
    std::string work = text;
    if (FilterOnce(work, letter)) {
        text = std::move(work);
        return true;
    }
    if (fallback != '\0') return FilterOnce(text, fallback);
    text = std::move(work);
    return false;
}

void ApplyTextLanguage(std::string& text, int index, int fallbackIndex) {
    FilterLanguageBlocks(text, LanguageLetter(index), fallbackIndex == -1 ? '\0' : LanguageLetter(fallbackIndex));
}

std::string GetVersionString() { return CVersionInfo().GetShortVersion(); }

int VersionTitleFormatId(int major, int minor, bool municipal) {
    // For example, 3.7 gives the long form and 3.6 the letter form. In the municipal mode 3.4
    // already gives the long form, and any major from 4 does too.
    const bool longForm = major > 3 || (major > 2 && minor >= (municipal ? 4 : 7));
    return longForm ? IDS_VERSION_LONG : IDS_VERSION_LETTER;
}

std::string GetVersionTitle(std::string_view format, int major, int minor, int third, bool shortForm) {
    std::string fmt(format);
    constexpr std::string_view kRevision = ".%03d";
    if (shortForm && fmt.ends_with(kRevision)) fmt.resize(fmt.size() - kRevision.size());
    return plat::FormatText(fmt, {major, minor, third});
}

void GetVersionTitle(std::string& out, int major, int minor, int third, bool shortForm, bool municipal) {
    out = GetVersionTitle(rc::LoadString(VersionTitleFormatId(major, minor, municipal)), major, minor, third, shortForm);
}

}  // namespace vizui
