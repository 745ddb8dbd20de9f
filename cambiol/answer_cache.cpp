/*
 * Keeps the rates service's answers as files in a folder under the user's application-data folder,
 * and serves them while they are fresh. Open first tries the cached file for the server and path,
 * and sends the network request only when that fails. ReadAll then hands out the cached bytes
 * once, or reads the network answer and stores a copy. cached_ and holdsCached_ carry a hit from
 * Open to ReadAll, so Open must be called first. The free functions clear or test the folder's
 * *.excache files.
 */
#include "cambiol/answer_cache.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "libquessa/paths.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/files.h"

namespace {

constexpr const char* kCachePattern = "*.excache";

}  // namespace

std::string GetRatesCacheFolder() {
    const std::string appData = GetFolderPath(CSIDL_APPDATA);
    // A result of "/" counts as no application-data folder, so caching is switched off rather than
    // making folders at the root.
    if (appData == "/") return {};
    const std::filesystem::path folder = std::filesystem::path(appData) / "Corvant" / "ExchangeRatesCache";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Any error makes the folder empty, and every caller treats that as no cache.
    if (error || !std::filesystem::is_directory(folder)) return {};
    return folder.string() + "/";
}

void ClearRatesCache() {
    const std::string folder = GetRatesCacheFolder();
    if (folder.empty()) return;
    for (const plat::FileEntry& entry : plat::ListFolder(folder, kCachePattern, plat::ListKind::kFiles))
        plat::DeleteFileRetrying(std::filesystem::path(folder) / entry.name);
}

bool IsRatesCacheEmpty() {
    const std::string folder = GetRatesCacheFolder();
    return folder.empty() || plat::ListFolder(folder, kCachePattern, plat::ListKind::kFiles).empty();
}

std::string CReadHtmlFileCache::GetCacheFileName() const {
    const std::string folder = GetRatesCacheFolder();
    if (folder.empty()) return {};  // no cache rather than a file beside some other folder
    // Separators are flattened so the name is one file in the folder: server "srv" with path
    // "/a?b=c" gives "srv~~a~b~c".
    std::string name = ServerName() + "~" + path_;
    for (char& c : name)
        if (c == '/' || c == '=' || c == '?' || c == '\\') c = '~';
    return folder + name + ".excache";
}

bool CReadHtmlFileCache::ReadCacheFile(std::string& out) const {
    const std::string file = GetCacheFileName();
    if (file.empty()) return false;
    std::int64_t written = 0;
    try {
        // Any plat::Error while reading the time counts as no cached answer.
        written = plat::GetLastWriteTime(file);
    } catch (const plat::Error&) {
        return false;
    }
    const long long age = static_cast<long long>(plat::CurrentTime()) -
                          static_cast<long long>(plat::TimeFromFileTime(written));
    // A file dated in the future, or one 28800 seconds (eight hours) old or older, is stale; one
    // written 28799 seconds ago is still used.
    if (age < 0 || age >= kFreshSeconds) return false;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    out = bytes.str();
    // A read error gives false, and so does an empty file, which then never counts as a hit.
    return in.good() || in.eof() ? !out.empty() : false;
}

bool CReadHtmlFileCache::Open(const std::string& path) {
    // path_ is set first because GetCacheFileName builds the file name from it.
    path_ = path;
    holdsCached_ = ReadCacheFile(cached_);
    if (holdsCached_) return true;
    return Get(path);
}

bool CReadHtmlFileCache::ReadAll(std::string& out) {
    if (holdsCached_) {
        // The cached answer is moved out and the flag cleared, so it is handed out only once.
        out = std::move(cached_);
        cached_.clear();
        holdsCached_ = false;
        return true;
    }
    if (!CReadHtmlFile::ReadAll(out)) return false;
    const std::string file = GetCacheFileName();
    if (!file.empty()) {
        // Written beside and renamed, so a second program never reads half an answer; a failure only
        // costs the next request.
        const std::string temporary = file + ".part";
        {
            // The inner scope closes the stream, which writes all bytes before the rename.
            std::ofstream cache(temporary, std::ios::binary | std::ios::trunc);
            cache.write(out.data(), static_cast<std::streamsize>(out.size()));
        }
        std::error_code error;
        std::filesystem::rename(temporary, file, error);
        // On a failed rename the partial file is removed, and the error is ignored.
        if (error) std::filesystem::remove(temporary, error);
    }
    return true;
}
