// Splitting texts into fields at separator characters: the field splitter of imported lines (with
// optional double-quoted fields), the split list `CSplitString`, and the code-and-title line reader.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vizui {

// Appends the fields of `text` separated by any character of `separators`. Empty fields between
// separators count; a separator at the very end adds none. With `quotes`, a field that begins with
// '"' runs to the next '"' (separators inside are plain characters) and the character after the
// closing quote is skipped; an unclosed quote takes the rest of the text.
void SplitFields(std::string_view text, std::vector<std::string>& fields, std::string_view separators,
                 bool quotes);

// The same with the text, or the separators, taken from the string table.
void SplitFieldsFrom(int textId, std::vector<std::string>& fields, std::string_view separators, bool quotes);
void SplitFields(std::string_view text, std::vector<std::string>& fields, int separatorsId, bool quotes);

// An ordered list of texts cut from one text.
class CSplitString {
public:
    CSplitString() = default;
    CSplitString(std::string_view text, std::string_view separators, bool trailingEmpty = false);

    // Refills the list: the runs between separators; with `trailingEmpty` a final separator adds an
    // empty item. An empty text gives no items.
    void Split(std::string_view text, std::string_view separators, bool trailingEmpty = false);
    bool IsEqual(const CSplitString& other) const { return items_ == other.items_; }
    const std::string& GetAt(int i) const { return items_[static_cast<std::size_t>(i)]; }
    std::string GetString(int i) const;  // empty text when the list is empty
    std::string GetSafe(int i, int& found) const;  // found 1, or 0 with an empty text when out of range
    std::string GetSafeAt(int i) const;
    int GetSize() const { return static_cast<int>(items_.size()); }
    void Sort();  // byte order
    const std::vector<std::string>& Items() const { return items_; }

private:
    std::vector<std::string> items_;
};

// Reads "code title" or "code title<TAB>extra" (code up to the first blank or tab, title of at least
// four characters). False for an empty line or a short title.
bool SplitCodeTitleLine(std::string_view line, std::string& title, std::string& code, std::string& extra);

}  // namespace vizui
