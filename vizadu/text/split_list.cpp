// Field splitting, the split list and code-and-title lines.
#include "vizadu/text/split_list.h"

#include <algorithm>

#include "platform/rc/module.h"
#include "vizadu/text/text_functions.h"

namespace vizui {

// Fields are appended without clearing `fields`. Doubled separators give empty fields, but a
// trailing separator gives none. A quote counts only at a field's start: for "a,b",c with ',' the
// fields are a,b and c.
void SplitFields(std::string_view text, std::vector<std::string>& fields, std::string_view separators,
                 bool quotes) {
    std::size_t fieldStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (quotes && i == fieldStart && text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            // An unclosed quote makes the rest of the text, without the quote, the last field.
            if (close == std::string_view::npos) {
                fields.emplace_back(text.substr(i + 1));
                return;
            }
            fields.emplace_back(text.substr(i + 1, close - i - 1));
            i = fieldStart = close + 2;  // past the closing quote and its separator
            continue;
        }
        if (separators.find(text[i]) != std::string_view::npos) {
            fields.emplace_back(text.substr(fieldStart, i - fieldStart));
            fieldStart = i + 1;
        }
        ++i;
    }
    if (fieldStart < text.size()) fields.emplace_back(text.substr(fieldStart));
}

void SplitFieldsFrom(int textId, std::vector<std::string>& fields, std::string_view separators, bool quotes) {
    SplitFields(rc::LoadString(textId), fields, separators, quotes);
}

void SplitFields(std::string_view text, std::vector<std::string>& fields, int separatorsId, bool quotes) {
    SplitFields(text, fields, rc::LoadString(separatorsId), quotes);
}

CSplitString::CSplitString(std::string_view text, std::string_view separators, bool trailingEmpty) {
    Split(text, separators, trailingEmpty);
}

void CSplitString::Split(std::string_view text, std::string_view separators, bool trailingEmpty) {
    // Items are replaced, not appended, and a leading or doubled separator gives an empty item.
    // "a;b;" with ";" gives a and b, plus an empty third item only when trailingEmpty is set.
    items_.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t sep = text.find_first_of(separators, start);
        if (sep == std::string_view::npos) {
            items_.emplace_back(text.substr(start));
            return;
        }
        items_.emplace_back(text.substr(start, sep - start));
        start = sep + 1;
    }
    if (trailingEmpty && !text.empty() && separators.find(text.back()) != std::string_view::npos) items_.emplace_back();
}

std::string CSplitString::GetString(int i) const { return GetSafeAt(i); }

std::string CSplitString::GetSafe(int i, int& found) const {
    // found is 1 only for 0 <= i < GetSize(). Any other index yields an empty text.
    found = i >= 0 && i < GetSize() ? 1 : 0;
    return found ? items_[static_cast<std::size_t>(i)] : std::string();
}

std::string CSplitString::GetSafeAt(int i) const {
    int found = 0;
    return GetSafe(i, found);
}

void CSplitString::Sort() { std::sort(items_.begin(), items_.end()); }

// Returns false for an empty line or a title under four characters. In that case code, title and
// extra may already have been overwritten.
bool SplitCodeTitleLine(std::string_view line, std::string& title, std::string& code, std::string& extra) {
    if (line.empty()) return false;
    // The code runs to the first blank or tab, and the title is everything after that single
    // character.
    const std::size_t cut = line.find_first_of(" \t");
    code = std::string(line.substr(0, cut));
    title = cut == std::string_view::npos ? std::string() : std::string(line.substr(cut + 1));
    TrimSpaces(title);
    extra = title;
    if (title.size() < 4) return false;
    const std::size_t first = title.find_first_not_of(" \t");
    title.erase(0, first == std::string::npos ? title.size() : first);
    if (title.size() < 4) return false;
    const std::size_t tab = extra.find('\t');
    // For a title part "Caisse\tCHF" after trimming, extra becomes "CHF" and title "Caisse". The
    // min keeps the whole title when its tab was among the stripped leading characters.
    if (tab != std::string::npos) {
        extra.erase(0, tab + 1);
        title.resize(std::min(title.size(), title.find('\t')));
    } else {
        extra.clear();
    }
    return true;
}

}  // namespace vizui
