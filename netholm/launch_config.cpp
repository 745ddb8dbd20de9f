/*
 * Reads the launcher's configuration text one line at a time into a LaunchConfiguration, with keys
 * compared without regard to case. Plain keys set one setting each, while the five program keys
 * carry a number and fill that field of one record in config.programs. IsConfigurationUsable
 * judges the finished result. ConfigurationPath names the file to read, and AcceptButtonText and
 * ExtractHtmlBody prepare configured text for display.
 */
#include "netholm/launch_config.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace netholm {

namespace {

bool IsConfigBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsConfigBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsConfigBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// A leading decimal number as the C conversion reads it: blanks, a sign, digits; 0 without digits.
// Values beyond int are held at its limits.
int LeadingInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsConfigBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::int64_t(INT_MAX) + 1);
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

int ScaleToScreen(int pixelsAt96, int dpiY)
{
    // Widened to 64 bits before multiplying, so large values cannot overflow; 400 pixels at 144
    // dots per inch become 400 * 144 / 96 = 600.
    std::int64_t scaled = std::int64_t(pixelsAt96) * dpiY / 96;
    return static_cast<int>(std::clamp<std::int64_t>(scaled, INT_MIN, INT_MAX));
}

// which follows the order of kNames in ApplyConfigurationLine; any other value selects the
// command.
std::string* ProgramField(CProgEntry& entry, int which)
{
    switch (which) {
    case 0: return &entry.m_downloadFile;
    case 1: return &entry.m_windowName;
    case 2: return &entry.m_fileName;
    case 3: return &entry.m_destFile;
    default: return &entry.m_command;
    }
}

}  // namespace

std::string ConfigurationPath(unsigned hostKind, bool debug, char languageLetter)
{
    // hostKind 0 and 1 add a prefix and any other value adds none: (1, false, 'E') gives
    // "Rovanconfig/mac-config-e.txt".
    const char* prefix = hostKind == 0 ? "linux-" : hostKind == 1 ? "mac-" : "";
    std::string path = std::string("Rovanconfig/") + prefix + (debug ? "debug-config-" : "config-");
    path += Lower(languageLetter);
    return path + ".txt";
}

bool ParseProgramKey(std::string_view key, std::string_view name, std::string& base, int& number)
{
    if (!StartsWithNoCase(key, name))
        return false;
    // The number comes from the key's trailing digits: "windowname12" gives base "windowname" and
    // 12, and a key with no trailing digits gives 0.
    std::size_t digits = key.size();
    while (digits > 0 && key[digits - 1] >= '0' && key[digits - 1] <= '9')
        --digits;
    base = std::string(key.substr(0, digits));
    number = LeadingInt(key.substr(digits));
    return true;
}

bool ApplyConfigurationLine(LaunchConfiguration& config, std::string_view line, int dpiY)
{
    line = Trim(line);
    // Blank lines and // comments are accepted, and only other lines without '=' return false.
    // Unknown keys are ignored and still count as accepted.
    if (line.empty() || line.starts_with("//"))
        return true;
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    std::string_view key = Trim(line.substr(0, equals));
    std::string_view value = Trim(line.substr(equals + 1));
    if (SameText(key, "accepttext")) {
        config.acceptText = std::string(value);
    } else if (SameText(key, "windowwidth")) {
        config.windowWidth = ScaleToScreen(LeadingInt(value), dpiY);
    } else if (SameText(key, "windowheight")) {
        config.windowHeight = ScaleToScreen(LeadingInt(value), dpiY);
    } else if (SameText(key, "default")) {
        config.defaultProgram = LeadingInt(value);
    } else if (SameText(key, "welcometext")) {
        config.welcomePath = std::string(value);
    } else {
        static constexpr std::string_view kNames[] = {"downloadfile", "windowname", "filename", "destfile", "command"};
        for (int which = 0; which < 5; ++which) {
            std::string base;
            int number = 0;
            if (!ParseProgramKey(key, kNames[which], base, number))
                continue;
            // The table has ten records: a key without a number or beyond ten names none of them.
            if (number < 1 || number > kProgramSlots)
                break;
            std::string* field = ProgramField(config.programs[number - 1], which);
            // The first value of a field wins: a second one is dropped and marks the configuration
            // as duplicate, which IsConfigurationUsable rejects. An empty value leaves the field
            // empty, so a later value for it is not a duplicate.
            if (field->empty())
                *field = std::string(value);
            else
                config.duplicate = true;
            // programCount is the highest record number seen, not the number of records filled.
            config.programCount = std::max(config.programCount, number);
            break;
        }
    }
    return true;
}

bool IsConfigurationUsable(const LaunchConfiguration& config)
{
    return !config.welcomePath.empty() && !config.duplicate && !config.programs[0].m_downloadFile.empty();
}

std::string AcceptButtonText(std::string_view configured)
{
    std::string text;
    for (std::size_t i = 0; i < configured.size(); ++i) {
        // Only a backslash followed by n becomes a line break; any other backslash is kept.
        if (configured[i] == '\\' && i + 1 < configured.size() && configured[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += configured[i];
        }
    }
    return text;
}

std::string ExtractHtmlBody(std::string_view page)
{
    std::string body;
    bool inBody = false;
    while (!page.empty()) {
        std::size_t end = page.find('\n');
        std::string_view line = page.substr(0, end);
        page = end == std::string_view::npos ? std::string_view() : page.substr(end + 1);
        line = Trim(line);
        if (!inBody) {
            // Every line up to and including the one that opens the body is skipped, so text on
            // the <body> line itself is lost; without such a line the result is empty.
            inBody = StartsWithNoCase(line, "<body");
            continue;
        }
        // Only a line that is exactly </body>, in any case, ends the body.
        if (SameText(line, "</body>"))
            break;
        std::string kept(line);
        // Paragraph tags are removed only in lower case, and each kept line ends with a blank so
        // that lines join with spaces.
        for (std::string_view tag : {std::string_view("<p>"), std::string_view("</p>")})
            for (std::size_t at = kept.find(tag); at != std::string::npos; at = kept.find(tag, at))
                kept.erase(at, tag.size());
        body += kept;
        body += ' ';
    }
    return body;
}

}  // namespace netholm
