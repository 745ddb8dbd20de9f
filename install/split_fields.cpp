// The script's field splitter.
#include "install/split_fields.h"

namespace inst {

namespace {

std::string Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

// Removes all leading and trailing quote characters, then every one left inside.
std::string Unquote(std::string field, char quote)
{
    std::size_t begin = 0;
    while (begin < field.size() && field[begin] == quote)
        ++begin;
    std::size_t end = field.size();
    // Then only the quote characters of this kind are dropped from the inside; other characters
    // are kept as they are.
    while (end > begin && field[end - 1] == quote)
        --end;
    std::string result;
    for (std::size_t i = begin; i < end; ++i)
        if (field[i] != quote)
            result += field[i];
    return result;
}

}  // namespace

// Delimiters inside quotes do not split, and an unclosed quote runs to the end of the text. Each
// field is trimmed, then unquoted by the first kind of quote met ('"' before '\''). "\"x,y\" , z"
// gives "x,y" and "z". "a,,b" gives three fields, but "a," gives only "a", and empty text gives
// none.
std::vector<std::string> SplitFields(std::string_view text, std::string_view delimiters)
{
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (pos < text.size()) {
        char open = 0;
        bool doubleQuoted = false, singleQuoted = false;
        std::size_t end = pos;
        for (; end < text.size(); ++end) {
            const char c = text[end];
            if (open) {
                if (c == open)
                    open = 0;
            } else if (c == '"' || c == '\'') {
                open = c;
                (c == '"' ? doubleQuoted : singleQuoted) = true;
            } else if (delimiters.find(c) != std::string_view::npos) {
                break;
            }
        }
        std::string field = Trim(text.substr(pos, end - pos));
        if (doubleQuoted)
            field = Unquote(std::move(field), '"');
        else if (singleQuoted)
            field = Unquote(std::move(field), '\'');
        fields.push_back(std::move(field));
        // A delimiter at the very end opens no empty last field, since pos then equals the size
        // and the loop stops.
        if (end == text.size())
            break;
        pos = end + 1;
    }
    return fields;
}

}  // namespace inst
