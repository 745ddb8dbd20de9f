// Settings files: parsed into lines, changed, and written back whole.
#include "platform/base/ini.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "platform/base/diagnostics.h"
#include "platform/base/textfile.h"

namespace plat {
namespace {

// Only space and tab count as blanks; a carriage return or other whitespace stays in keys and
// values.
constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only ASCII a-z fold to uppercase; bytes from 128 up, cp1252 letters among them, must
        // match exactly.
        const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
    line = Trim(line);
    // "[ x ]" gives "x", "[a]b" gives "a" with the rest ignored, "[]" gives an empty name, and
    // "[abc" is no header at all.
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

// The key of a "key=value" line, which is not a comment.
std::optional<std::string_view> KeyOf(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    // Only ';' starts a comment. A line without '=' is not a key line, and "=v" gives an empty
    // key.
    if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(0, equals));
}

struct IniLines {
    std::vector<std::string> lines;
    TextEncoding encoding = TextEncoding::kAnsi;
};

IniLines Load(const std::filesystem::path& file) {
    IniLines ini;
    std::error_code error;
    // A failing existence check counts as a missing file. The empty result keeps the kAnsi default
    // encoding, which a later Save then uses for the new file.
    if (!std::filesystem::exists(file, error)) return ini;
    TextFileReader reader(file);
    ini.encoding = reader.Encoding();
    std::string line;
    while (reader.ReadLine(line)) ini.lines.push_back(line);
    return ini;
}

void Save(const std::filesystem::path& file, const IniLines& ini) {
    // If writing or Finish throws, Commit never runs and the ReplacingFile removes its temporary
    // file, so the old settings stay in place.
    ReplacingFile replacing(file);
    TextFileWriter writer(replacing.GetFile(), ini.encoding);
    for (const std::string& line : ini.lines) writer.WriteLine(line);
    writer.Finish();
    replacing.Commit();
}

// The range of lines [begin, end) of a section, its header included; begin == end when it is missing.
std::pair<std::size_t, std::size_t> FindSection(const IniLines& ini, std::string_view section) {
    // Only the first section of that name is found; later duplicates are never read or changed.
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
        const auto name = SectionOf(ini.lines[i]);
        if (!name || !SameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < ini.lines.size() && !SectionOf(ini.lines[end])) ++end;
        return {i, end};
    }
    return {ini.lines.size(), ini.lines.size()};
}

std::optional<std::size_t> FindKey(const IniLines& ini, std::pair<std::size_t, std::size_t> range,
                                   std::string_view key) {
    // Starting after the header skips it. For a missing section the range is {size, size} and the
    // loop does not run. The first matching key wins.
    for (std::size_t i = range.first + 1; i < range.second; ++i) {
        const auto name = KeyOf(ini.lines[i]);
        if (name && SameName(*name, key)) return i;
    }
    return std::nullopt;
}

// The lines for a lookup: a file that cannot be read (a folder in its place, a byte its encoding
// forbids) answers like a missing one, and the failure goes to the trace.
IniLines LoadForLookup(const std::filesystem::path& file) {
    try {
        return Load(file);
    } catch (const Error& e) {
        Diagnose("Settings file " + file.string() + " not read: " + e.what());
        return IniLines{};
    }
}

}  // namespace

std::string GetProfileString(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::string_view defaultValue) {
    const IniLines ini = LoadForLookup(file);
    const auto range = FindSection(ini, section);
    const auto at = FindKey(ini, range, key);
    if (!at) return std::string(defaultValue);
    const std::string& line = ini.lines[*at];
    // The first '=' splits the key from the value, so "a=b=c" gives "b=c".
    std::string_view value = Trim(std::string_view(line).substr(line.find('=') + 1));
    // Quotes go only as a matching pair of the same kind around at least two characters: 'x' gives
    // x, while a lone quote or mixed quotes stay as they are.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

int GetProfileInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                  int defaultValue) {
    // The sentinel default lets a missing key be told apart from a present value, even an empty
    // one.
    const std::string missing = "\x01";  // no value written by a user can be this
    const std::string value = GetProfileString(file, section, key, missing);
    if (value == missing) return defaultValue;
    errno = 0;
    // strtol takes an optional sign and stops at the first non-digit: "12abc" gives 12 and "abc"
    // gives 0.
    const long number = std::strtol(value.c_str(), nullptr, 10);
    if (errno == ERANGE || number > std::numeric_limits<int>::max() ||
        number < std::numeric_limits<int>::min()) return 0;
    return static_cast<int>(number);
}

void WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value) {
    // Unlike the lookups, a settings file that cannot be read raises here instead of being
    // replaced.
    IniLines ini = Load(file);
    auto range = FindSection(ini, section);
    const std::string line = std::string(key) + "=" + std::string(value);
    if (range.first == range.second) {
        // A missing section is appended at the end of the file, header and key, with the names
        // spelled as given.
        ini.lines.push_back("[" + std::string(section) + "]");
        ini.lines.push_back(line);
    } else if (const auto at = FindKey(ini, range, key)) {
        // The whole line is replaced, so the old spacing around '=' and the key's old case give
        // way to the given ones.
        ini.lines[*at] = line;
    } else {
        std::size_t insert = range.second;  // after the section's last non-blank line
        while (insert > range.first + 1 && Trim(ini.lines[insert - 1]).empty()) --insert;
        ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(insert), line);
    }
    Save(file, ini);
}

void DeleteProfileKey(const std::filesystem::path& file, std::string_view section, std::string_view key) {
    IniLines ini = Load(file);
    const auto at = FindKey(ini, FindSection(ini, section), key);
    // Nothing is written when the key is absent, so a missing file is not created.
    if (!at) return;
    // Only the first matching key line goes; a duplicate later in the section stays.
    ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(*at));
    Save(file, ini);
}

void DeleteProfileSection(const std::filesystem::path& file, std::string_view section) {
    IniLines ini = Load(file);
    const auto range = FindSection(ini, section);
    if (range.first == range.second) return;
    // The header and everything up to the next header are removed, comments and blank lines
    // included.
    ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(range.first),
                    ini.lines.begin() + static_cast<std::ptrdiff_t>(range.second));
    Save(file, ini);
}

}  // namespace plat
