// File utilities; see fs_utils.h.
#include "libquessa/fs_utils.h"

#include "libquessa/paths.h"

#include <boost/filesystem/operations.hpp>

namespace bfs = boost::filesystem;

bool PathExistsNoThrow(const bfs::path& path) {
    boost::system::error_code ec;
    const bfs::file_status status = bfs::status(path, ec);
    // A failing query gives status_error, so a path that cannot be examined, for example for lack
    // of permission, counts as missing.
    return status.type() != bfs::status_error && status.type() != bfs::file_not_found;
}

void ListMatchingFiles(const bfs::path& folder, const std::regex& pattern, std::vector<bfs::path>& result) {
    if (!bfs::is_directory(bfs::status(folder)))
        return;
    for (const auto& entry : bfs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // regex_match must match the whole file name: "a.txt" fails the pattern "a" but matches
        // "a\\..*".
        if (std::regex_match(name, pattern))
            result.push_back(folder / name);
    }
}

TemporaryFileGuard::~TemporaryFileGuard() {
    try {
        // The catch holds back every exception; one escaping a destructor would end the program
        // through std::terminate.
        DeleteFileChecked(m_path, true);
    } catch (...) {
        // The copy may stay behind; a destructor reports nothing.
    }
}
