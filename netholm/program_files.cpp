/*
 * Prepares and checks local program files. LocalProgramFolder makes the private Corvant/Tolmera
 * folder. LocalProgramPath keeps the file name inside that folder. BuildStartLine turns the
 * configured command into an argument vector whose first entry must be that same file. The MD5
 * helpers give the lower-case hex digests that the dialog compares with the text served at
 * DigestTarget's path.
 */
#include "netholm/program_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "libquessa/md5.h"
#include "platform/base/cmdline.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/net/query_escape.h"

namespace netholm {

namespace {

// Makes one private level of the folder: created 0700 when missing, else checked and narrowed.
void MakePrivateFolder(const std::filesystem::path& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        plat::ThrowLastError("create folder", folder.string());
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        plat::ThrowLastError("open folder", folder.string());
    struct stat st {};
    // The folder must belong to the current user; any group or other permission bits are cleared
    // with fchmod. Any failure throws EACCES.
    bool ok = ::fstat(fd, &st) == 0 && st.st_uid == ::getuid() && ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    if (!ok)
        throw plat::SystemError("use folder", folder.string(), EACCES);
}

std::string ReplaceAll(std::string text, std::string_view what, const std::string& with)
{
    // The search resumes after the inserted text, so a replacement that itself contains the
    // pattern is not expanded again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::string WithSlash(const std::filesystem::path& folder)
{
    std::string text = folder.string();
    // "/a/b" becomes "/a/b/", so "%TEMP_PATH%tool" expands to "/a/b/tool".
    return text.ends_with('/') ? text : text + "/";
}

// Ends the digest and writes it as 32 lower-case hexadecimal digits, in byte order.
std::string DigestText(MD5_CTX& context)
{
    unsigned char digest[16];
    MD5Final(digest, &context);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : digest) {
        text += hex[byte >> 4];
        text += hex[byte & 15];
    }
    return text;
}

}  // namespace

std::filesystem::path LocalProgramFolder()
{
    std::filesystem::path folder = plat::LocalAppDataFolder();
    std::error_code ec;
    // Only the base folder is made with default permissions; the two levels below it are made
    // private.
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw plat::SystemError("create folder", folder.string(), ec.value());
    folder /= "Corvant";
    MakePrivateFolder(folder);
    folder /= "Tolmera";
    MakePrivateFolder(folder);
    return folder;
}

std::string DownloadFileName(std::string_view downloadFile)
{
    // "/files/tool.bin" gives "tool.bin"; with no slash the whole text is returned, and a trailing
    // slash gives an empty name.
    std::size_t slash = downloadFile.rfind('/');
    return std::string(slash == std::string_view::npos ? downloadFile : downloadFile.substr(slash + 1));
}

std::optional<std::filesystem::path> LocalProgramPath(const std::filesystem::path& folder, const CProgEntry& program)
{
    std::string name = program.m_destFile.empty() ? DownloadFileName(program.m_downloadFile) : program.m_destFile;
    // An empty name, or one with no file-name part, gives no path, and the caller reports EINVAL.
    if (name.empty() || plat::FileNamePart(name).empty())
        return std::nullopt;
    return plat::ConfinedPath(folder, plat::ToSlashPath(name));
}

std::optional<StartLine> BuildStartLine(const CProgEntry& program, const std::filesystem::path& localFolder,
                                        const std::filesystem::path& programFolder,
                                        const std::filesystem::path& localPath)
{
    StartLine start;
    // With no command, the argument vector is the local file alone and no working folder is set.
    if (program.m_command.empty()) {
        start.argv = {localPath.string()};
        return start;
    }
    std::vector<std::string> parts = plat::SplitCommandLine(program.m_command);
    if (parts.empty())
        return std::nullopt;
    // Placeholders are replaced after splitting, so a folder path containing spaces stays within
    // one argument.
    for (std::string& part : parts)
        part = ReplaceAll(ReplaceAll(part, "%TEMP_PATH%", WithSlash(localFolder)), "%APP_PATH%", WithSlash(programFolder));
    std::filesystem::path first = plat::ToSlashPath(parts[0]);
    // Both paths are compared after lexical normalisation, so the command may only start the
    // checked file; the first entry is then replaced by localPath itself.
    if (first.lexically_normal() != localPath.lexically_normal())
        return std::nullopt;
    parts[0] = localPath.string();
    start.argv = std::move(parts);
    start.workingFolder = localFolder;
    return start;
}

std::string FileMd5Hex(const std::filesystem::path& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    MD5_CTX context;
    MD5Init(&context);
    std::vector<unsigned char> block(65536);
    ssize_t n;
    while ((n = ::read(fd, block.data(), block.size())) > 0)
        MD5Update(&context, block.data(), static_cast<std::size_t>(n));
    ::close(fd);
    // A read error gives an empty digest, which FetchProgram never accepts as a match.
    if (n < 0)
        return {};
    return DigestText(context);
}

std::string Md5Hex(std::string_view bytes)
{
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return DigestText(context);
}

std::string DigestTarget(const std::string& downloadFile)
{
    // The download path is escaped as a query value, so characters such as "&" in it cannot split
    // the query.
    return "/Rovanconfig/sig.php?f=" + plat::net::EscapeQueryValue(downloadFile);
}

}  // namespace netholm
