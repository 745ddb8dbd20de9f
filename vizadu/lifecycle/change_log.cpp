// The change log file.
#include "vizadu/lifecycle/change_log.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

#include "platform/base/clock.h"
#include "platform/rc/module.h"
#include "vizadu/lifecycle/change_log_events.h"
#include "vizadu/res/resource.h"

namespace fs = std::filesystem;

namespace lifecycle {
namespace {

std::string UserName()
{
    // The account name of the effective user comes first, then $USER, then an empty string.
    if (const passwd* user = ::getpwuid(::geteuid())) return user->pw_name;
    const char* name = std::getenv("USER");
    return name != nullptr ? name : "";
}

}  // namespace

fs::path ChangeLogPathOf(const fs::path& books)
{
    fs::path log = books;
    log.replace_extension(".vdqlog");
    return log;
}

std::string OpenEventDetail()
{
    // The buffer is zeroed and gethostname may fill at most 199 bytes, so the name always ends
    // with a terminator.
    char host[200] = {};
    ::gethostname(host, sizeof host - 1);
    std::string text = rc::LoadString(IDS_USER_DETAIL);
    const std::size_t first = text.find("%s");
    if (first != std::string::npos) text.replace(first, 2, host);
    // The second search starts after the inserted host name, so a "%s" inside the host name is not
    // replaced. For "%s/%s" with host "pc", the search starts at 2.
    const std::size_t second = text.find("%s", first == std::string::npos ? 0 : first + std::string(host).size());
    if (second != std::string::npos) text.replace(second, 2, UserName());
    return text;
}

void CRegistreLog::Open(const fs::path& books, bool append)
{
    Close();
    path_ = ChangeLogPathOf(books);
    // When fopen fails, file_ stays null and every later write is skipped.
    file_ = std::fopen(path_.c_str(), append ? "ab" : "wb");
    flushed_ = true;
}

void CRegistreLog::MoveWithDocument(const fs::path& books, bool startNew)
{
    // Nothing happens when no log is open or when the path does not change.
    if (file_ == nullptr || ChangeLogPathOf(books) == path_) return;
    const fs::path old = path_;
    Close();
    if (!startNew) {
        std::error_code ec;  // a failed copy is not reported; the new log opens anyway
        // Copying before Open lets the append continue the old lines; startNew instead opens the
        // new log truncated.
        fs::copy_file(old, ChangeLogPathOf(books), fs::copy_options::overwrite_existing, ec);
    }
    Open(books, !startNew);
}

void CRegistreLog::Close()
{
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    flushed_ = true;
}

void CRegistreLog::WriteLine(int kind, const std::optional<std::string>& detail)
{
    if (file_ == nullptr) return;
    flushed_ = false;
    // A separator is written as an empty line with no timestamp.
    if (kind == kEventSeparator) {
        std::fputs("\r\n", file_);
        return;
    }
    const plat::LocalTime now = plat::Now();
    const int textId = ChangeLogEventTextId(kind);
    // A kind without text still writes its number in parentheses after an empty text.
    const std::string text = textId != 0 ? rc::LoadString(textId) : std::string();
    std::fprintf(file_, "%04d/%02d/%02d %02d:%02d:%02d\t%s(%d)", now.year, now.month, now.day, now.hour, now.minute,
                 now.second, text.c_str(), kind);
    if (detail) std::fprintf(file_, "\t%s", detail->c_str());
    std::fputs("\r\n", file_);
}

void CRegistreLog::Flush()
{
    // flushed_ skips the fflush when nothing has been written since the last flush.
    if (file_ != nullptr && !flushed_) std::fflush(file_);
    flushed_ = true;
}

std::vector<std::string> ReadChangeLogLines(const fs::path& log)
{
    std::vector<std::string> lines;
    std::ifstream in(log, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Lines are written ending in "\r\n", and this strips the '\r' that getline leaves behind.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

const std::vector<std::string>& CRegistreLog::LoadLines()
{
    lines_ = ReadChangeLogLines(path_);
    return lines_;
}

std::optional<fs::path> CRegistreLog::ExportCopy(const fs::path& tempFolder, std::string* error)
{
    // Flushing first makes the copy include lines that are still buffered.
    Flush();
    // "firm.vdqlog" is exported as "firm.vdqlog.txt".
    const fs::path target = tempFolder / (path_.filename().string() + ".txt");
    std::error_code ec;
    fs::copy_file(path_, target, fs::copy_options::overwrite_existing, ec);
    if (!ec) return target;
    if (error) *error = ec.message();
    return std::nullopt;
}

}  // namespace lifecycle
