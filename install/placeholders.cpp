// Placeholder expansion of script lines.
#include "install/placeholders.h"

#include <cstdio>

#include "install/install_app.h"
#include "install/registry_lines.h"
#include "install/split_fields.h"
#include "install/text_utils.h"
#include "platform/base/cformat.h"

namespace inst {

namespace {

// These are the names CheckUnknownPlaceholders accepts as known.
constexpr const char* kReserved[] = {"PROGFILES", "ROOTDRIVE", "DSTPATH", "SRCPATH", "WRKPATH", "EXEMPLEPATH",
                                     "USER1", "USER2", "VERSION", "SYSTEM", "WINDOWS", "DRIVERS", "FONTDIR",
                                     "COMFILESPATH", "SOFTNAME", "VERSIONMAJOR", "VERSIONMINOR", "ESTIMATEDSIZE"};

bool IsReserved(const std::string& name)
{
    for (const char* reserved : kReserved)
        if (name == reserved)
            return true;
    return false;
}

// Each match is rewritten through ReplaceOnce on the tail, so path mode can see the character that
// follows the token.
void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value, bool pathMode)
{
    // Left to right, each occurrence once: a value that holds its own placeholder cannot loop.
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(placeholder, from);
        if (at == std::string::npos)
            return;
        std::string tail = text.substr(at);
        ReplaceOnce(tail, placeholder, value, pathMode);
        // consumed is the inserted value plus any added separator. For text "%D%bin", value
        // "/opt/" in path mode: the tail becomes "/opt/bin" (8 characters), 8-(6-0-3)=5, and the
        // search resumes after "/opt/".
        const std::size_t consumed = tail.size() - (text.size() - at - placeholder.size());
        text = text.substr(0, at) + tail;
        from = at + consumed;
    }
}

// Index 0 gives the text before the first dot (all of it when there is none); index 1 gives the
// text between the first and second dots. "4.12.3" gives "4" and "12"; "4" gives "4" and "".
std::string VersionPart(const std::string& version, int index)
{
    if (version.empty())
        return {};
    const std::size_t first = version.find('.');
    if (index == 0)
        return version.substr(0, first);
    if (first == std::string::npos)
        return {};
    const std::size_t second = version.find('.', first + 1);
    return version.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// Called both before and after the [STRINGS] pass, so folder tokens brought in by a definition's
// value are resolved too. %COMFILESPATH% is not in path mode.
void ReplaceFolders(InstallApp& app, std::string& text)
{
    ReplaceAll(text, "%SYSTEM%", app.folders.systemDir, true);
    ReplaceAll(text, "%WINDOWS%", app.folders.windowsDir, true);
    ReplaceAll(text, "%FONTDIR%", app.folders.fontsDir, true);
    ReplaceAll(text, "%COMFILESPATH%", app.folders.commonFiles, false);
}

}  // namespace

bool ReplaceOnce(std::string& text, const std::string& placeholder, std::string value, bool pathMode)
{
    const std::size_t at = text.find(placeholder);
    if (at == std::string::npos)
        return false;
    const std::size_t after = at + placeholder.size();
    std::string separator;
    if (pathMode) {
        // A value of this system's folders keeps its own separator style.
        const char style = value.find('/') != std::string::npos ? '/' : '\\';
        if (!value.empty() && IsSeparator(value.back()))
            value.pop_back();
        if (after >= text.size() || !IsSeparator(text[after]))
            separator = style;
    }
    text = text.substr(0, at) + value + separator + text.substr(after);
    return true;
}

void ExpandPlaceholders(InstallApp& app, std::string& text, std::string* lastValue)
{
    ReplaceFolders(app, text);
    // Definitions apply in script order. A token that appears only inside an earlier definition's
    // value is still replaced by a later definition.
    for (const std::string& line : app.script.List("[STRINGS]")) {
        const auto fields = SplitFields(line, "=");
        if (fields.size() != 2)
            continue;
        std::string value = StripQuotes(fields[1]);
        // lastValue is set before the presence check, so it ends as the value of the last
        // two-field definition whatever the text holds.
        if (lastValue)
            *lastValue = value;
        const std::string placeholder = "%" + fields[0] + "%";
        if (text.find(placeholder) == std::string::npos)
            continue;
        // A value like "$key" longer than two characters is read with ReadRegistryLine from the
        // rest; a failed read gives an empty value.
        if (value.size() > 2 && value[0] == '$') {
            std::string read;
            value = ReadRegistryLine(value.substr(1), read, false, true) ? read : std::string();
        }
        ReplaceAll(text, placeholder, value, false);
    }
    ReplaceAll(text, "%COMMONAPPDATA%", app.folders.commonAppData, true);
    // Both branches send the 32-bit and 64-bit program-files tokens to the same folder; only %X64%
    // differs ("x64" or empty).
    if (app.IsPure64()) {
        ReplaceAll(text, "%PROGFILES%", app.folders.programFiles, true);
        ReplaceAll(text, "%PROGFILES32%", app.folders.programFiles, true);
        ReplaceAll(text, "%X64%", "x64", true);
    } else {
        ReplaceAll(text, "%PROGFILES%", app.folders.programFiles, true);
        ReplaceAll(text, "%PROGFILES64%", app.folders.programFiles, true);
        ReplaceAll(text, "%X64%", "", true);
    }
    // An empty value still gets a separator in path mode: "%ROOTDRIVE%tmp" gives "\tmp", while
    // "%ROOTDRIVE%/tmp" gives "/tmp".
    ReplaceAll(text, "%ROOTDRIVE%", "", true);
    ReplaceAll(text, "%WINDIR%", app.folders.windowsDir, true);
    ReplaceAll(text, "%SYSTEM32DIR%", app.folders.systemDir, true);
    // Before a destination is chosen the token stays, and the check at the end lets %DSTPATH%
    // through.
    if (!app.destination.empty())
        ReplaceAll(text, "%DSTPATH%", app.destination, true);
    ReplaceAll(text, "%SOFTNAME%", app.script.Text("[SOFTNAME]"), false);
    ReplaceAll(text, "%SRCPATH%", app.sourceFolder, true);
    ReplaceAll(text, "%WRKPATH%", app.workingFolder, true);
    ReplaceAll(text, "%EXEMPLEPATH%", app.workingFolder + app.script.Text("[EXEMPLES]"), true);
    ReplaceAll(text, "%USER1%", app.userName, false);
    ReplaceAll(text, "%USER2%", app.companyName, false);
    const std::string& version = app.script.Text("[VERSION]");
    ReplaceAll(text, "%VERSION%", version, false);
    ReplaceAll(text, "%PATCH%", app.script.Text("[PATCH]"), false);
    ReplaceAll(text, "%VERSIONMAJOR%", VersionPart(version, 0), false);
    ReplaceAll(text, "%VERSIONMINOR%", VersionPart(version, 1), false);
    // Whole kilobytes by integer division, so 1536 bytes gives "1".
    ReplaceAll(text, "%ESTIMATEDSIZE%", plat::FormatC("%llu", static_cast<unsigned long long>(app.bytesWritten / 1024)), false);
    ReplaceFolders(app, text);
    ReplaceAll(text, "%ROOTDRIVE%", "", true);

    CheckUnknownPlaceholders(text);
    // After the scan, any token left other than %DSTPATH% is fatal. Lines may therefore be
    // expanded before the destination is known.
    if (auto token = FindPlaceholder(text); token && *token != "%DSTPATH%")
        throw FatalStop("Fatal error: undefined variable\n" + *token);
}

void ExpandPlaceholderList(InstallApp& app, std::vector<std::string>& lines)
{
    for (std::string& line : lines)
        ExpandPlaceholders(app, line);
}

void CheckUnknownPlaceholders(const std::string& text)
{
    std::string unknown;
    bool found = false;
    // The scan walks %...% pairs from left to right. A name holding a blank ends the scan, so a
    // lone percent sign in prose is not taken for a token.
    for (std::size_t start = text.find('%'); start != std::string::npos;) {
        const std::size_t end = text.find('%', start + 1);
        if (end == std::string::npos)
            break;
        const std::string name = text.substr(start + 1, end - start - 1);
        if (name.find_first_of(" \t\r\n") != std::string::npos)
            break;
        if (IsReserved(name))
            return;
        // Each name found is remembered, so the message names the last one.
        unknown = name;
        found = true;
        start = text.find('%', end + 1);
    }
    if (found)
        throw FatalStop("Erreur fatale:\nPlaceholder inconnu: %" + unknown + "%");
}

std::string LookupDefinition(const std::vector<std::string>& lines, const std::string& key)
{
    for (const std::string& line : lines) {
        const auto fields = SplitFields(line, "=");
        if (fields.size() == 2 && "%" + fields[0] + "%" == key)
            return StripQuotes(fields[1]);
    }
    return {};
}

bool ReadRegistryVariables(InstallApp& app, bool view64)
{
    const auto lines = app.script.List(view64 ? "[READREGISTRY64]" : "[READREGISTRY]");
    bool complete = true;
    // Groups are three lines: NAME=key, default value, error text. A first line without exactly
    // one '=' skips its whole group.
    for (std::size_t group = 0; group < lines.size(); group += 3) {
        const auto fields = SplitFields(lines[group], "=");
        if (fields.size() != 2)
            continue;
        std::string value;
        if (!GetRegistryKey(app, fields[1], value, view64, false)) {
            // A registry miss falls back to the default. An empty default records the error text
            // and marks the run incomplete, but the definition is still added with an empty value.
            value = group + 1 < lines.size() ? StripQuotes(lines[group + 1]) : std::string();
            if (value.empty()) {
                app.registryErrorText = group + 2 < lines.size() ? lines[group + 2] : std::string();
                complete = false;
            }
        }
        std::string definition = fields[0] + " = \"" + value + "\"";
        // The definition is expanded before it is appended to [STRINGS], so later expansions see
        // its fixed value.
        ExpandPlaceholders(app, definition);
        app.script.List("[STRINGS]").push_back(definition);
    }
    return complete;
}

bool CompareCondition(InstallApp& app, const std::string& text, std::string* lastValue)
{
    if (text.empty())
        return false;
    std::string expanded = text;
    ExpandPlaceholders(app, expanded, lastValue);
    // The split happens after expansion: "%VER%,4.0,==" with VER=4.0 is true, compared without
    // case. Fields past the third are ignored.
    const auto fields = SplitFields(expanded, ",");
    if (fields.size() < 3)
        return false;
    if (fields[2] == "==")
        return EqualsNoCase(fields[0], fields[1]);
    if (fields[2] == "!=")
        return !EqualsNoCase(fields[0], fields[1]);
    return false;
}

std::string DisplayText(const std::string& text)
{
    return CollapseSpaces(text);
}

}  // namespace inst
