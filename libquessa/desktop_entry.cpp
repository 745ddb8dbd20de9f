#include "libquessa/desktop_entry.h"

#include <sys/stat.h>

#include "platform/base/error.h"
#include "platform/base/file.h"

namespace {

// A string value: backslashes doubled, line ends and tabs as escapes.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out;
}

// The program as the one word of Exec: quoted when it holds a reserved character, with '"', '`', '$'
// and '\' escaped inside the quotes; '%' doubled, as field codes start with it.
std::string ExecWord(const std::string& program) {
    std::string word;
    bool quote = program.empty();
    for (char c : program) {
        if (c == '%') {
            word += "%%";
            continue;
        }
        if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos)
            quote = true;
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            word += '\\';
        word += c;
    }
    // An escaped character is only allowed inside quotes.
    return quote ? "\"" + word + "\"" : word;
}

}  // namespace

std::string DesktopEntryText(const DesktopEntry& entry) {
    std::string text = "[Desktop Entry]\nType=Application\nName=" + Escaped(entry.name) + "\n";
    if (!entry.comment.empty())
        text += "Comment=" + Escaped(entry.comment) + "\n";
    text += "Exec=" + Escaped(ExecWord(entry.program)) + "\n";
    if (!entry.workingFolder.empty())
        text += "Path=" + Escaped(entry.workingFolder) + "\n";
    if (!entry.icon.empty())
        text += "Icon=" + Escaped(entry.icon) + "\n";
    text += "Terminal=false\n";
    return text;
}

bool WriteDesktopEntry(const std::filesystem::path& link, const DesktopEntry& entry) {
    std::filesystem::path file = link;
    file += ".desktop";
    try {
        plat::ReplacingFile out(file);
        const std::string text = DesktopEntryText(entry);
        out.GetFile().Write(text.data(), text.size());
        out.Commit();
        return ::chmod(file.c_str(), 0755) == 0;
    } catch (const plat::Error&) {
        return false;
    }
}
