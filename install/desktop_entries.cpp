// Desktop entries for shortcuts and file types.
#include "install/desktop_entries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include <fstream>
#include <sstream>
#include <system_error>

#include "install/install_app.h"
#include "install/split_fields.h"
#include "install/system_ops.h"
#include "install/text_utils.h"
#include "install/uninstall_list.h"
#include "platform/base/file.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/base/text.h"
#include "platform/ui/services.h"

namespace inst {

namespace {

// A script text as a UTF-8 path of this system.
std::string Utf8Path(const std::string& text)
{
    return DiskPath(text).string();
}

// One argument of an Exec line: quoted, with the characters the format reserves escaped, '%' doubled.
std::string ExecArgument(const std::string& utf8)
{
    // Escaping happens in two passes: first the quoting rules of an Exec argument, then the
    // general escaping of a desktop-entry value. The path /opt/a$b becomes "/opt/a\$b" after the
    // first pass and "/opt/a\\$b" after the second. A '%' is doubled so it is not read as a field
    // code.
    std::string quoted = "\"";
    for (char c : utf8) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // The value itself escapes its backslashes once more.
    std::string value;
    for (char c : quoted) {
        if (c == '\\')
            value += '\\';
        value += c;
    }
    return value;
}

// A value of a key: no line breaks.
std::string EntryValue(const std::string& ansi)
{
    std::string value;
    // A line break would end the key's line, so each one becomes a space. The text is converted to
    // UTF-8 first.
    for (char c : plat::AnsiToUtf8(ansi))
        value += (c == '\n' || c == '\r') ? ' ' : c;
    return value;
}

// Handles only the four characters that matter in element text and in attributes quoted with
// double quotes.
std::string XmlEscaped(const std::string& utf8)
{
    std::string out;
    for (char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Writes a whole file through a temporary file beside it.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& content, bool executable)
{
    try {
        std::error_code error;
        // Missing parent folders are made first. An error here is ignored; it surfaces as the
        // write throwing.
        std::filesystem::create_directories(path.parent_path(), error);
        plat::ReplacingFile file(path);
        file.GetFile().Write(content.data(), content.size());
        file.Commit();
        // CreateLink passes true and RegisterMimeType passes false. Any exception above makes the
        // result false.
        if (executable)
            ::chmod(path.c_str(), 0755);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string WithExtension(const std::string& linkPath)
{
    const std::string ext = kShortcutExtension;
    // The test ignores case, so a name already ending in the extension does not get it twice.
    if (linkPath.size() >= ext.size() && EqualsNoCase(linkPath.substr(linkPath.size() - ext.size()), ext))
        return linkPath;
    return linkPath + ext;
}

bool IsProgram(const std::filesystem::path& target)
{
    std::error_code error;
    if (std::filesystem::is_directory(target, error))
        return false;
    // A target that does not exist yet counts as a program, so a shortcut made before its file is
    // copied still gets an Exec line.
    if (!std::filesystem::exists(target, error))
        return true;  // a program still to come
    // An existing file counts as a program only if this process may execute it.
    return ::access(target.c_str(), X_OK) == 0;
}

std::string ReadEntryKey(const std::string& content, const std::string& key)
{
    std::istringstream lines(content);
    // The first line that begins exactly with the key and '=' wins. "Exec" matches "Exec=..." but
    // not "TryExec=...".
    for (std::string line; std::getline(lines, line);)
        if (StartsWith(line, key + "="))
            return line.substr(key.size() + 1);
    return {};
}

}  // namespace

bool CreateLink(InstallApp& app, const ShortcutRequest& request)
{
    app.log.Print("CreateLink: %s, %s, %s, %s, %d, %s, %s\n", request.target.c_str(), request.linkName.c_str(),
                  request.description.c_str(), request.workingFolder.c_str(), request.iconIndex,
                  request.iconFile.c_str(), request.arguments.c_str());
    // The icon file is joined to the installation folder.
    const std::string iconPath = request.iconFile.empty() ? std::string() : JoinPath(app.destination, request.iconFile);
    const std::string linkFile = WithExtension(request.linkName);
    bool written = false;
    ShortcutRequest existing;
    if (!request.updateOnly || ReadShortcut(linkFile, existing)) {
        const std::filesystem::path target = DiskPath(request.target);
        std::string entry = "[Desktop Entry]\n";
        entry += "Name=" + EntryValue(std::string(plat::FileNamePart(request.linkName))) + "\n";
        if (!request.description.empty())
            entry += "Comment=" + EntryValue(request.description) + "\n";
        if (IsProgram(target)) {
            entry += "Type=Application\n";
            // The target and the whole arguments string are each quoted as one argument, so "a b"
            // reaches the program as a single argument.
            entry += "Exec=" + ExecArgument(target.string());
            if (!request.arguments.empty())
                entry += " " + ExecArgument(plat::AnsiToUtf8(request.arguments));
            entry += "\n";
            if (!request.workingFolder.empty())
                entry += "Path=" + Utf8Path(request.workingFolder) + "\n";
        } else {
            // Folders and files that cannot be executed become a Link entry with a file URL.
            entry += "Type=Link\nURL=file://" + target.string() + "\n";
        }
        if (!iconPath.empty())
            entry += "Icon=" + Utf8Path(iconPath) + "\n";
        // The entry is written as executable. A failure is reported through the current services.
        written = WriteWholeFile(DiskPath(linkFile), entry, true);
        if (!written) {
            ui::MessageBoxRequest failure{"IPersistFile->Save() Error", "Error", ui::MB_OK, 0};
            ui::CurrentServices().MessageBox(nullptr, failure);
        }
    }
    // Recorded even when nothing was written.
    if (app.uninstall)
        app.uninstall->RecordFile(linkFile);
    return written;
}

bool ReadShortcut(const std::string& linkPath, ShortcutRequest& out)
{
    // Passing through WithExtension lets callers give the name with or without the extension.
    std::ifstream file(DiskPath(WithExtension(linkPath)), std::ios::binary);
    if (!file)
        return false;
    std::stringstream buffer;
    buffer << file.rdbuf();
    const std::string content = buffer.str();
    // The content must begin with the group header at its first byte.
    if (content.rfind("[Desktop Entry]", 0) != 0)
        return false;
    std::string exec = ReadEntryKey(content, "Exec");
    if (exec.empty()) {
        const std::string url = ReadEntryKey(content, "URL");
        exec = StartsWith(url, "file://") ? url.substr(7) : url;
    } else if (exec.front() == '"') {
        // A quoted Exec keeps the text between its first two quotes. An unquoted Exec is kept
        // whole, arguments included.
        exec = exec.substr(1, exec.find('"', 1) - 1);
    }
    out.target = exec;
    out.description = ReadEntryKey(content, "Comment");
    out.workingFolder = ReadEntryKey(content, "Path");
    out.iconFile = ReadEntryKey(content, "Icon");
    return true;
}

void CreateShortcutFromLine(InstallApp& app, const std::string& line, const std::string& baseFolder)
{
    auto fields = SplitFields(line, ",");
    // A line needs at least a name and a target. Padding to 8 fields lets the later fields be
    // empty.
    if (fields.size() < 2)
        return;
    fields.resize(std::max<std::size_t>(fields.size(), 8));
    std::string folder = baseFolder;
    const std::size_t last = fields[0].find_last_of("\\/");
    // A subfolder part of the name is made under the base. "Tools\App" in the menu gives the
    // folder menu/Tools and the link menu/Tools/App.
    if (last != std::string::npos)
        folder = JoinPath(baseFolder, fields[0].substr(0, last));
    CreateFolderPath(folder);
    // Only a subfolder is recorded for uninstall, never the base folder itself.
    if (app.uninstall && folder != baseFolder)
        app.uninstall->RecordFolder(folder);
    // A Start tile has no form on this system: the colour of field 7 is not used.
    ShortcutRequest request;
    request.target = fields[1];
    request.linkName = JoinPath(baseFolder, fields[0]);
    request.workingFolder = fields[2];
    request.description = fields[3];
    // CreateLink only logs the icon index.
    request.iconIndex = static_cast<int>(ParseLeadingInt(fields[4]));
    request.iconFile = fields[5];
    request.arguments = fields[6];
    CreateLink(app, request);
}

void CreateProgramsShortcut(InstallApp& app, const std::string& line)
{
    CreateShortcutFromLine(app, line, app.folders.programsMenu);
}

void CreateDesktopShortcut(InstallApp& app, const std::string& line)
{
    CreateShortcutFromLine(app, line, app.folders.desktop);
}

void DeleteProgramsShortcut(InstallApp& app, const std::string& name)
{
    const std::string path = WithExtension(JoinPath(app.folders.programsMenu, name));
    std::error_code error;
    std::filesystem::remove(DiskPath(path), error);
    const std::size_t last = name.find_last_of("\\/");
    // When the name has a subfolder part, that subfolder is passed to RemoveFolderTree.
    if (last != std::string::npos)
        RemoveFolderTree(DiskPath(JoinPath(app.folders.programsMenu, name.substr(0, last))));
}

void RenameOrDeleteDesktopShortcut(InstallApp& app, const std::string& line)
{
    std::error_code error;
    const std::size_t equals = line.find('=');
    // A line "name" deletes that desktop shortcut. A line "old=new" renames it, but only when the
    // old file reads as a desktop entry. Errors are ignored.
    if (equals == std::string::npos) {
        std::filesystem::remove(DiskPath(WithExtension(JoinPath(app.folders.desktop, line))), error);
        return;
    }
    const std::string oldLink = JoinPath(app.folders.desktop, line.substr(0, equals));
    ShortcutRequest existing;
    if (ReadShortcut(oldLink, existing))
        std::filesystem::rename(DiskPath(WithExtension(oldLink)),
                                DiskPath(WithExtension(JoinPath(app.folders.desktop, line.substr(equals + 1)))), error);
}

std::string MimeTypeOfClass(const std::string& className)
{
    std::string name;
    // Any character other than a letter, digit, '-' or '.' becomes '-': "My Doc" gives
    // "application/x-my-doc".
    for (char c : ToLowerAscii(className))
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.') ? c : '-';
    return "application/x-" + name;
}

void RegisterMimeType(InstallApp& app, const std::string& extension, const std::string& className,
                      const std::string& description, const std::string& program, const std::string& argument,
                      const std::string& iconPath)
{
    const std::string mimeType = MimeTypeOfClass(className);
    const std::string stem = mimeType.substr(mimeType.find('/') + 1);  // "x-vedrin.document"
    const std::string dataHome = app.folders.dataHome;
    // The package and the desktop entry share the same stem, so each class gets its own pair of
    // files.
    const std::string package = JoinPath(JoinPath(dataHome, "mime/packages"), "corvant-" + stem + ".xml");
    const std::string desktopId = "corvant-" + stem + ".desktop";
    const std::string desktopFile = JoinPath(app.folders.programsMenu, desktopId);
    // The extension is lowercased and put straight after '*': ".abc" becomes the glob "*.abc".
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                      "  <mime-type type=\"" + mimeType + "\">\n"
                      "    <comment>" + XmlEscaped(plat::AnsiToUtf8(description)) + "</comment>\n"
                      "    <glob pattern=\"*" + XmlEscaped(plat::AnsiToUtf8(ToLowerAscii(extension))) + "\"/>\n"
                      "  </mime-type>\n"
                      "</mime-info>\n";
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + EntryValue(description) + "\n";
    // The argument's text is not used. Any non-empty argument only adds %f, which passes the
    // opened file.
    entry += "Exec=" + ExecArgument(Utf8Path(program)) + (argument.empty() ? "" : " %f") + "\n";
    // NoDisplay keeps the entry out of menus while it can still serve as the type's handler.
    entry += "MimeType=" + mimeType + ";\nNoDisplay=true\n";
    if (!iconPath.empty())
        entry += "Icon=" + Utf8Path(iconPath) + "\n";
    const bool packageWritten = WriteWholeFile(DiskPath(package), xml, false);
    const bool entryWritten = WriteWholeFile(DiskPath(desktopFile), entry, false);
    app.log.Print("MIME type %s for %s: package %s, entry %s\n", mimeType.c_str(), extension.c_str(),
                  packageWritten ? "written" : "ECHEC", entryWritten ? "written" : "ECHEC");
    if (app.uninstall) {
        app.uninstall->RecordFile(package);
        app.uninstall->RecordFile(desktopFile);
    }
    // The database is rebuilt before xdg-mime is asked to set the default, so the new type is
    // already known.
    UpdateMimeDatabase(dataHome);
    try {
        plat::Process xdgMime({{"xdg-mime", "default", desktopId, mimeType}});
        // Waits up to 10 seconds and ends the tool if it is still running.
        const bool ended = xdgMime.Wait(10000);
        app.log.Print("xdg-mime default %s %s: %s\n", desktopId.c_str(), mimeType.c_str(),
                      ended && xdgMime.GetExitCode() == 0 ? "SUCCESS" : "ECHEC");
        if (!ended)
            xdgMime.Terminate();
    } catch (const std::exception& e) {
        app.log.Print("xdg-mime default: %s\n", e.what());
    }
}

void UpdateMimeDatabase(const std::string& dataFolder)
{
    const std::filesystem::path mime = DiskPath(JoinPath(dataFolder, "mime"));
    std::error_code error;
    // Without a packages folder there is nothing to compile, so the tool is not run.
    if (!std::filesystem::is_directory(mime / "packages", error))
        return;
    try {
        plat::ProcessStart start{{"update-mime-database", mime.string()}};
        start.pipeStdout = start.pipeStderr = true;
        plat::Process tool(start);
        // Output is piped and read to the end so the tool cannot stall on a full pipe. It then
        // gets up to 20 seconds before being ended.
        tool.ReadAllStdout();
        if (!tool.Wait(20000))
            tool.Terminate();
    } catch (const std::exception&) {
        // Without the tool the package still takes effect at the next rebuild of the database.
    }
}

}  // namespace inst
