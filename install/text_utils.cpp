// Text and path helpers of the installer.
#include "install/text_utils.h"

#include <cctype>
#include <cstdio>
#include <system_error>

#include "platform/base/paths.h"

namespace inst {

std::string EnsureTrailingBackslash(std::string_view text)
{
    std::string result(text);
    // The added separator follows the text's style: any '/' in it gives '/', otherwise '\'. So
    // "/opt/app" becomes "/opt/app/" and "C:\A" becomes "C:\A\".
    if (result.empty() || !IsSeparator(result.back()))
        result += result.find('/') != std::string::npos ? '/' : '\\';
    return result;
}

std::string StripTrailingBackslash(std::string_view text)
{
    if (!text.empty() && IsSeparator(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string TrimBackslashes(std::string_view text)
{
    if (!text.empty() && IsSeparator(text.front()))
        text.remove_prefix(1);
    return StripTrailingBackslash(text);
}

// Two examples: "/opt/app/" with "\bin\x" gives "/opt/app/bin/x", while "C:\A\" with "B" gives
// "C:\A\B". Only one separator is trimmed at each end, so a doubled one stays.
std::string JoinPath(std::string_view first, std::string_view second)
{
    // A folder of this system keeps its leading '/', which is what makes it absolute here, and its
    // separators.
    if (!first.empty() && first.front() == '/')
        return NativeSeparators(StripTrailingBackslash(first) + "/" + TrimBackslashes(second));
    return TrimBackslashes(first) + "\\" + TrimBackslashes(second);
}

std::string NativeSeparators(std::string_view text)
{
    std::string result(text);
    if (!result.empty() && result.front() == '/')
        for (char& c : result)
            if (c == '\\')
                c = '/';
    return result;
}

std::string CollapseBackslashes(std::string_view text)
{
    if (text.size() <= 1)
        return std::string(text);
    std::string result(1, text.front());
    for (std::size_t i = 1; i < text.size(); ++i) {
        // Each separator followed by another is skipped, so of a run only the last is kept:
        // "a\\\b" becomes "a\b". The first character is copied before the loop, so a leading "\\"
        // pair stays.
        if (IsSeparator(text[i]) && i + 1 < text.size() && IsSeparator(text[i + 1]))
            continue;
        result += text[i];
    }
    return result;
}

std::filesystem::path DiskPath(std::string_view text)
{
    return plat::PathFromAnsi(text);
}

void RemoveSubfolders(const std::filesystem::path& folder)
{
    std::error_code error;
    std::vector<std::filesystem::path> subfolders;
    // Subfolders are gathered before any is removed, so removal does not disturb the iteration.
    // Symbolic links are left out, so a linked tree is not entered. An error ends the scan
    // quietly, and the subfolders found so far are still processed.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error) && !it->is_symlink(error))
            subfolders.push_back(it->path());
    for (const auto& sub : subfolders)
        RemoveFolderTree(sub);
}

void RemoveFolderTree(const std::filesystem::path& folder)
{
    // Subfolders go first, so a tree of empty folders disappears from the bottom up. A file keeps
    // its own folder and every folder above it.
    RemoveSubfolders(folder);
    std::error_code error;
    if (std::filesystem::is_empty(folder, error) && !error)
        std::filesystem::remove(folder, error);
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps to the text's length, so a text shorter than the prefix compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

std::string StripVersionWord(std::string_view text)
{
    if (StartsWith(text, "Version "))
        text.remove_prefix(8);
    return std::string(text);
}

std::string StripQuotes(std::string_view text)
{
    if (!text.empty() && text.front() == '"')
        text.remove_prefix(1);
    if (!text.empty() && text.back() == '"')
        text.remove_suffix(1);
    return std::string(text);
}

std::string CollapseSpaces(std::string_view text)
{
    std::string result;
    for (char c : text)
        if (!(c == ' ' && !result.empty() && result.back() == ' '))
            result += c;
    return result;
}

std::string ExpandNewlines(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end, or one followed by any other character, is copied
        // unchanged.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string ToUpperAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string ToLowerAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ToLowerAscii(a) == ToLowerAscii(b);
}

std::optional<std::string> FindPlaceholder(std::string_view text)
{
    std::size_t start = text.find('%');
    while (start != std::string_view::npos) {
        std::size_t end = start + 1;
        while (end < text.size() && ((text[end] >= 'A' && text[end] <= 'Z') || (text[end] >= '0' && text[end] <= '9')))
            ++end;
        // A name that runs to the end of the text is answered without a closing sign. A '%' as the
        // last character answers "%" alone.
        if (end == text.size())
            return std::string(text.substr(start));
        if (text[end] == '%')
            return std::string(text.substr(start, end - start + 1));
        // A name of other characters ("%name%") is passed over with its closing sign; a lone '%' is
        // passed over alone.
        const std::size_t close = text.find_first_of("% \t\r\n", end);
        // From "%name% %AB%" the scan stops at 'n' and finds the closing '%' at index 5. It
        // restarts at the '%' of index 7 and answers "%AB%". If a blank comes before any '%', the
        // search resumes just after the lone '%'.
        start = close != std::string_view::npos && text[close] == '%' ? text.find('%', close + 1) : text.find('%', start + 1);
    }
    return std::nullopt;
}

namespace {

// Reads a decimal number at pos as atoi does and moves pos behind it.
long ReadNumber(std::string_view text, std::size_t& pos)
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    long value = 0;
    // Reading stops once the value reaches 100000000. The digits after that point stay unread for
    // the caller, and the value cannot overflow a long.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && value < 100000000)
        value = value * 10 + (text[pos++] - '0');
    return negative ? -value : value;
}

}  // namespace

int CompareVersions(std::string_view first, std::string_view second, int* level)
{
    std::size_t a = 0, b = 0;
    for (int part = 0; part < 3; ++part) {
        if (part > 0) {
            // Every part after the first skips exactly one character, whatever it is, before its
            // number. At the end of a text the position stays put, and a missing part reads as 0.
            a = a < first.size() ? a + 1 : a;
            b = b < second.size() ? b + 1 : b;
        }
        const long x = ReadNumber(first, a);
        const long y = ReadNumber(second, b);
        // The third part always returns, equal or not, so level is 2 when all parts match. For
        // "2.10.3" against "2.9.7", the minor parts 10 and 9 differ, giving level 1 and result 1.
        if (x != y || part == 2) {
            if (level)
                *level = part;
            return static_cast<int>(x - y);
        }
    }
    return 0;
}

std::string FormatSize(std::uint32_t bytes, const std::string& gigaUnit, const std::string& megaUnit,
                       const std::string& kiloUnit, const std::string& byteUnit)
{
    char buffer[64];
    if (bytes <= 1023) {
        std::snprintf(buffer, sizeof buffer, "%u %s", bytes, byteUnit.c_str());
        return buffer;
    }
    std::uint32_t unit = 1u << 20;
    const std::string* name = &megaUnit;
    // Kilo covers 1024 to 0xFFFFF, mega goes up to 0x3FFFFFFF, and giga lies above.
    if (bytes <= 0xFFFFF) {
        unit = 1024;
        name = &kiloUnit;
    } else if (bytes > 0x3FFFFFFF) {
        unit = 1u << 30;
        name = &gigaUnit;
    }
    // The tenth is truncated, in 64 bits so the remainder times ten cannot overflow. For example,
    // 1536 bytes give 1 and 512*10/1024 = 5, which is "1.5" with the kilo unit. Likewise, 3452928
    // bytes give 3 and 307200*10/1048576 = 2, which is "3.2" with the mega unit.
    const std::uint64_t tenth = static_cast<std::uint64_t>(bytes % unit) * 10 / unit;
    std::snprintf(buffer, sizeof buffer, "%u.%u %s", bytes / unit, static_cast<unsigned>(tenth), name->c_str());
    return buffer;
}

bool IsSeparatorLine(std::string_view text)
{
    static constexpr std::string_view kDecoration = "=+-*^~!'`\xB4\"\\/";
    // A text shorter than four characters never enters the loop and answers false.
    for (std::size_t i = 0; i + 3 < text.size(); ++i) {
        const char c = text[i];
        if (kDecoration.find(c) != std::string_view::npos && text[i + 1] == c && text[i + 2] == c && text[i + 3] == c)
            return true;
    }
    return false;
}

long ParseLeadingInt(std::string_view text)
{
    std::size_t pos = 0;
    return ReadNumber(text, pos);
}

unsigned long ParseCNumber(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    int base = 10;
    // "0x1F" reads as 31 in base 16, and "017" as 15 in base 8, its leading 0 read as a digit.
    // "09" stops at the 9, which is no octal digit, and answers 0.
    if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (!text.empty() && text[0] == '0') {
        base = 8;
    }
    unsigned long value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        // The first character outside the base ends the number; a sign is never read, so "-5"
        // answers 0.
        if (digit >= base)
            break;
        value = value * base + static_cast<unsigned long>(digit);
    }
    return value;
}

}  // namespace inst
