// Answer file and run options.
#include "install/answer_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <system_error>

#include "install/install_app.h"
#include "install/split_fields.h"
#include "install/text_utils.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace inst {

// Unattended is reset first, so it ends true only when an answer file was read whole. The first
// argument ending in ".ANS" decides the result and later ones are not looked at; with none, the
// run stays attended and this returns true.
bool ScanCommandLine(InstallApp& app, const std::vector<std::string>& arguments)
{
    app.unattended = false;
    for (const std::string& token : arguments) {
        // The suffix test is case-sensitive: "setup.ans" is not taken as an answer file.
        if (token.size() >= 4 && token.compare(token.size() - 4, 4, ".ANS") == 0)
            return ReadAnswerFile(app, token);
    }
    return true;
}

bool ReadAnswerFile(InstallApp& app, const std::string& path)
{
    std::ifstream in(DiskPath(path), std::ios::binary);
    if (!in) {
        app.MessageBox("Can't open answerfile\n" + path, ui::MB_OK);
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        // Removes the CR of CRLF lines before the empty, comment and key checks.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        const auto fields = SplitFields(line, "=");
        // Lines that do not split into exactly two fields are skipped without a message.
        if (fields.size() != 2)
            continue;
        const std::string key = ToLowerAscii(fields[0]);
        const std::string& value = fields[1];
        if (key == "installmode")
            app.answers.installMode = static_cast<int>(ParseLeadingInt(value));
        else if (key == "desktopicon")
            app.answers.desktopIcon = static_cast<int>(ParseLeadingInt(value));
        else if (key == "dstpath")
            app.answers.dstPath = value;
        else if (key == "docpath")
            app.answers.docPath = value;
        else if (key == "name")
            app.answers.name = value;
        else if (key == "company")
            app.answers.company = value;
        else {
            // Values read before the unknown key stay stored, but unattended stays false.
            app.MessageBox("Unknown ans keyword: " + key, ui::MB_OK);
            return false;
        }
    }
    app.unattended = true;
    return true;
}

void ReadOptionFile(InstallApp& app)
{
    const std::string& name = app.script.Text("[CMDLINEFILE]");
    // The name must pass IsPlainFileName and is joined to the private temporary folder; if that
    // folder cannot be had, there is silently no option line.
    if (name.empty() || !plat::IsPlainFileName(plat::AnsiToUtf8(name)))
        return;
    std::filesystem::path path;
    try {
        path = plat::PrivateTempFolder("install") / plat::PathFromAnsi(name);
    } catch (const std::exception&) {
        return;
    }
    // Only a plain file of this user, written by the parent installer moments ago.
    struct stat info{};
    // lstat does not follow links, so a symlink is not S_ISREG and is refused; the file must also
    // belong to the effective user.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        return;
    const auto written = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
    // The age is measured in whole seconds of the modification time: 20 s or more is refused.
    if (std::chrono::system_clock::now() - written >= std::chrono::seconds(20))
        return;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // Only the first line is used, cut to 254 characters.
    std::getline(in, line);
    app.optionLine = line.substr(0, 254);
    in.close();
    std::error_code error;
    // The file is removed whether or not reading worked, and a failed removal is ignored.
    std::filesystem::remove(path, error);
}

void ScanOptions(InstallApp& app)
{
    const std::string& line = app.optionLine;
    // Options are found as substrings anywhere in the line. When both languages appear, "-lang=de"
    // wins; with neither, the language is left unchanged.
    if (line.find("-nobackground") != std::string::npos)
        app.noBackground = true;
    if (line.find("-passive") != std::string::npos)
        app.passive = true;
    if (line.find("-lang=de") != std::string::npos)
        app.language = 'D';
    else if (line.find("-lang=en") != std::string::npos)
        app.language = 'E';
}

}  // namespace inst
