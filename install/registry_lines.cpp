// Registry lines and file-type registration.
#include "install/registry_lines.h"

#include <cstdlib>
#include <optional>

#include "install/desktop_entries.h"
#include "install/install_app.h"
#include "install/placeholders.h"
#include "install/split_fields.h"
#include "install/text_utils.h"
#include "install/uninstall_list.h"
#include "platform/base/registry.h"

namespace inst {

namespace {

// Turns comma-separated registry lines of the form "hive,key,name,type,data" into writes, reads,
// deletions and key copies, and registers file extensions. RootKeyOfName maps hive names to hives;
// HKLM_CREATE_ONLY writes a value only when it does not exist yet. Only writes pass the key path
// through NormalizeKeyPath, which puts braces around bare GUID parts. Every registry call here
// sits in a try block that drops exceptions, so callers learn of a failure only through the log or
// a false result. RegisterExtensions writes the HKCR class entries, records them for uninstall,
// and then registers a MIME type for the desktop.
std::optional<plat::Hive> RootKeyOfName(const std::string& name, bool* createOnly = nullptr)
{
    if (createOnly)
        *createOnly = name == "HKLM_CREATE_ONLY";
    if (name == "HKCR")
        return plat::Hive::ClassesRoot;
    if (name == "HKCU")
        return plat::Hive::CurrentUser;
    if (name == "HKU")
        return plat::Hive::Users;
    if (name == "HKLM" || name == "HKLM_CREATE_ONLY")
        return plat::Hive::LocalMachine;
    return std::nullopt;
}

// Accepts exactly 36 characters with dashes at positions 8, 13, 18 and 23 and hex digits of either
// case elsewhere, for example "12345678-1234-1234-1234-123456789abc".
bool IsGuid(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-')
                return false;
        } else if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Accepts only lowercase letters, so a datum written with "A" to "F" is rejected by ParseHex.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The four bytes of a "hex" datum; nothing for a bad or short one.
std::optional<std::vector<std::uint8_t>> ParseHex(const std::string& data)
{
    std::vector<std::uint8_t> bytes;
    // Reads exactly four bytes from the first eight characters and ignores the rest: "0a0b0c0d"
    // gives 10, 11, 12, 13, while "0a0b0c" fails at i = 6 because 7 >= 6.
    for (std::size_t i = 0; bytes.size() < 4; i += 2) {
        if (i + 1 >= data.size())
            return std::nullopt;
        const int high = HexDigit(data[i]), low = HexDigit(data[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

std::string TextOfValue(const plat::RegValue& value)
{
    std::string text(value.data.begin(), value.data.end());
    // Only the text up to the first NUL is kept, so a multi-string yields its first string.
    return text.substr(0, text.find('\0'));
}

}  // namespace

std::string NormalizeKeyPath(const std::string& key)
{
    std::string result;
    std::size_t start = 0;
    while (true) {
        // The path is split at backslashes and each part is checked on its own: "Soft\x\<guid>"
        // gets braces on its last part, and a quoted 38-character "\"<guid>\"" becomes
        // "\"{<guid>}\"". An empty key gives an empty result.
        const std::size_t end = key.find('\\', start);
        std::string part = key.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (IsGuid(part))
            part = "{" + part + "}";
        else if (part.size() == 38 && part.front() == '"' && part.back() == '"' && IsGuid(part.substr(1, 36)))
            part = "\"{" + part.substr(1, 36) + "}\"";
        result += part;
        if (end == std::string::npos)
            return result;
        result += '\\';
        start = end + 1;
    }
}

void WriteRegistryLine(const std::string& line)
{
    const auto fields = SplitFields(line, ",");
    // Lines with fewer than five fields, or whose data contains <IGNOREFILE>, are skipped.
    if (fields.size() < 5 || fields[4].find("<IGNOREFILE>") != std::string::npos)
        return;
    bool createOnly = false;
    const auto hive = RootKeyOfName(fields[0], &createOnly);
    if (!hive)
        return;
    try {
        const plat::RegKey key = plat::Registry::Create(*hive, NormalizeKeyPath(fields[1]));
        const std::string& name = fields[2];
        const std::string& type = fields[3];
        const std::string& data = fields[4];
        // The key is created before this check, so a create-only line still creates the key even
        // when the value already exists and keeps its data.
        if (createOnly && key.QueryValue(name))
            return;
        // "hex" writes four binary bytes and writes nothing when the data cannot be parsed; "inc"
        // adds 1 to an existing DWORD (7 becomes 8) and starts at 1 when the value is missing or
        // of another type; "sz" writes a one-item multi-string; any unknown type writes a plain
        // string.
        if (type == "hex") {
            if (auto bytes = ParseHex(data))
                key.SetBinary(name, *bytes);
        } else if (type == "inc") {
            const auto old = key.QueryValue(name);
            const bool readable = old && old->type == plat::REG_DWORD;
            key.SetDword(name, readable ? key.GetDword(name, 0) + 1 : 1);
        } else if (type == "DWORD") {
            key.SetDword(name, static_cast<std::uint32_t>(ParseLeadingInt(data)));
        } else if (type == "sz") {
            key.SetMultiString(name, {data});
        } else {
            key.SetString(name, data);
        }
    } catch (const std::exception&) {
        // Registry writes fail silently; the log holds the line that was attempted.
    }
}

void ProcessRegistryString(InstallApp& app, const std::string& line, bool sixtyFourBit)
{
    // The 64-bit flags only mark the log line; WriteRegistryLine receives nothing but the line.
    app.log.Print("ProcessRegistryString: %s %s\n", sixtyFourBit || app.script.sixtyFourBitRegistry ? "(64bit)" : "",
                  line.c_str());
    WriteRegistryLine(line);
}

void DeleteRegistryValueLine(const std::string& line)
{
    const auto fields = SplitFields(line, ",");
    // A deletion needs the hive, the key and the value name; a key that does not open deletes
    // nothing.
    if (fields.size() < 3)
        return;
    const auto hive = RootKeyOfName(fields[0]);
    if (!hive)
        return;
    try {
        const plat::RegKey key = plat::Registry::Open(*hive, fields[1]);
        if (key.IsValid())
            key.DeleteValue(fields[2]);
    } catch (const std::exception&) {
    }
}

void ProcessRegistryStringDelete(InstallApp& app, const std::string& line)
{
    app.log.Print("ProcessRegistryStringDelete: %s\n", line.c_str());
    DeleteRegistryValueLine(line);
}

// The two flags are not read here; the value is cut to 499 characters.
bool ReadRegistryLine(const std::string& line, std::string& value, bool, bool)
{
    const auto fields = SplitFields(line, ",");
    if (fields.size() < 3)
        return false;
    const auto hive = RootKeyOfName(fields[0]);
    if (!hive)
        return false;
    try {
        const plat::RegKey key = plat::Registry::Open(*hive, fields[1]);
        if (!key.IsValid())
            return false;
        const auto stored = key.QueryValue(fields[2]);
        if (!stored)
            return false;
        value = TextOfValue(*stored).substr(0, 499);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool GetRegistryKey(InstallApp& app, const std::string& line, std::string& value, bool sixtyFourBit,
                    bool defaultViewOnly)
{
    // The log line gets either the result or ECHEC, so every lookup leaves a trace.
    app.log.Print("GetRegistryKey: x64 = %d, \"%s\": ", sixtyFourBit ? 1 : 0, line.c_str());
    const bool read = ReadRegistryLine(line, value, sixtyFourBit, defaultViewOnly);
    if (read)
        app.log.Print("  result: %s\n", value.c_str());
    else
        app.log.Write("  ECHEC:\n");
    return read;
}

// Copies values that are missing in the destination, then the whole tree of every sub-key.
void TransferKey(const std::string& source, const std::string& destination)
{
    const auto from = SplitFields(source, ",");
    const auto to = SplitFields(destination, ",");
    if (from.size() < 2 || to.size() < 2)
        return;
    const auto fromHive = RootKeyOfName(from[0]);
    const auto toHive = RootKeyOfName(to[0]);
    if (!fromHive || !toHive)
        return;
    try {
        const plat::RegKey sourceKey = plat::Registry::Open(*fromHive, from[1]);
        if (!sourceKey.IsValid())
            return;
        const plat::RegKey target = plat::Registry::Create(*toHive, to[1]);
        // Copy into a key below the source: copy the source's values and every sub-key but the one
        // that leads to the new copy, so the copy never copies itself.
        const std::string sourcePath = ToLowerAscii(sourceKey.Path()) + "\\";
        const std::string targetPath = ToLowerAscii(target.Path());
        if (*fromHive == *toHive && StartsWith(targetPath, sourcePath)) {
            // For source "a\b" and target "a\b\copy\x", sourcePath is "a\b\" and firstBelow is
            // "copy"; for target "a\b\copy", find gives npos and substr takes the rest, which is
            // also "copy". Both sides are lowercase.
            const std::string firstBelow = targetPath.substr(sourcePath.size(), targetPath.find('\\', sourcePath.size()) - sourcePath.size());
            for (const std::string& name : sourceKey.ValueNames())
                if (!target.QueryValue(name))
                    target.SetValue(name, *sourceKey.QueryValue(name));
            for (const std::string& sub : sourceKey.SubKeyNames())
                if (ToLowerAscii(sub) != firstBelow)
                    sourceKey.OpenSubKey(sub).CopyTree(target.CreateSubKey(sub));
            return;
        }
        // Values already in the destination keep their data.
        for (const std::string& name : sourceKey.ValueNames())
            if (!target.QueryValue(name))
                target.SetValue(name, *sourceKey.QueryValue(name));
        for (const std::string& sub : sourceKey.SubKeyNames())
            sourceKey.OpenSubKey(sub).CopyTree(target.CreateSubKey(sub));
    } catch (const std::exception&) {
    }
}

void WriteRegistrySections(InstallApp& app)
{
    // [REGISTRY] passes the IsPure64 answer and [REGISTRY64] always passes true; either way this
    // only changes the log text.
    const bool pure = app.IsPure64();
    for (std::string line : app.script.List("[REGISTRY]")) {
        ExpandPlaceholders(app, line);
        ProcessRegistryString(app, line, pure);
    }
    for (std::string line : app.script.List("[REGISTRY64]")) {
        ExpandPlaceholders(app, line);
        ProcessRegistryString(app, line, true);
    }
}

void RegisterExtensions(InstallApp& app)
{
    for (std::string line : app.script.List("[REGISTEREXT]")) {
        ExpandPlaceholders(app, line);
        auto fields = SplitFields(line, ",");
        // Padded to eight fields: extension, class, description, program, icon index, argument,
        // DDE flag, icon file.
        fields.resize(std::max<std::size_t>(fields.size(), 8));
        app.log.Print("Registering extension: \"%s\"\n  %s\n  %s\n  %s\n  %s\n  %s\n  %s\n  %s\n", fields[0].c_str(),
                      fields[1].c_str(), fields[2].c_str(), fields[3].c_str(), fields[4].c_str(), fields[5].c_str(),
                      fields[6].c_str(), fields[7].c_str());
        const std::string& extension = fields[0];
        const std::string& className = fields[1];
        const std::string& program = fields[3];
        const long iconIndex = ParseLeadingInt(fields[4]);
        const std::string& argument = fields[5];
        const bool dde = fields[6] == "1";
        const std::string& iconFile = fields[7];
        std::string icon;
        // An icon file ending in ".ico" is used as it is; otherwise the icon is "file,index", with
        // the program as the file when no icon file is given: program "/opt/x/run" with index 2
        // gives "/opt/x/run,2".
        if (!iconFile.empty() && EqualsNoCase(iconFile.size() >= 4 ? iconFile.substr(iconFile.size() - 4) : "", ".ico"))
            icon = iconFile;
        else
            icon = (iconFile.empty() ? program : iconFile) + "," + std::to_string(iconIndex);
        // The command stays empty without an argument or DDE, and then no open command is written;
        // DDE replaces any argument with "\"program\" /dde".
        std::string command;
        if (!argument.empty())
            command = "\"" + program + "\" \"" + argument + "\"";
        if (dde)
            command = "\"" + program + "\" /dde";
        try {
            plat::Registry::Create(plat::Hive::ClassesRoot, extension).SetString("", className);
            // Keys are recorded for removal only when an uninstall list exists.
            if (app.uninstall)
                app.uninstall->RecordRegistryKey("HKCR,\"" + extension + "\"", false);
            const plat::RegKey type = plat::Registry::Create(plat::Hive::ClassesRoot, className);
            type.SetString("", fields[2]);
            type.CreateSubKey("DefaultIcon").SetString("", icon);
            if (!command.empty())
                type.CreateSubKey("shell\\open\\command").SetString("", command);
            if (app.uninstall)
                app.uninstall->RecordRegistryKey("HKCR,\"" + className + "\"", false);
            if (dde) {
                type.CreateSubKey("shell\\open\\ddeexec").SetString("", "[open(\"%1\")]");
                // With DDE, the print verbs are deleted child before parent, along with the
                // extension's ShellNew key.
                for (const char* verb : {"print\\command", "print\\ddeexec", "print", "printto\\command",
                                         "printto\\ddeexec", "printto"})
                    type.OpenSubKey("shell").DeleteSubKeyTree(verb);
                plat::Registry::Root(plat::Hive::ClassesRoot).OpenSubKey(extension).DeleteSubKeyTree("ShellNew");
            }
        } catch (const std::exception&) {
        }
        // The desktop's own form: a MIME type for the extension and an entry that opens it.
        const std::string iconPath = iconFile.empty() ? std::string() : iconFile;
        // With DDE no argument is passed, matching the registry command above.
        RegisterMimeType(app, extension, className, fields[2], program, dde ? std::string() : argument, iconPath);
    }
}

}  // namespace inst
