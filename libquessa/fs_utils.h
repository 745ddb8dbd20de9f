// Small file utilities of the web-service layer and the help service.
#pragma once

#include <boost/filesystem/path.hpp>

#include <regex>
#include <string>
#include <vector>

// Whether the path exists; never throws.
bool PathExistsNoThrow(const boost::filesystem::path& path);
// Appends to result the full paths of the folder's direct entries whose whole name matches the
// pattern. A missing folder or a file leaves result as it was; other failures throw
// boost::filesystem::filesystem_error.
void ListMatchingFiles(const boost::filesystem::path& folder, const std::regex& pattern,
                       std::vector<boost::filesystem::path>& result);

// Owns a temporary file and deletes it when destroyed; a failure to delete is swallowed.
class TemporaryFileGuard {
public:
    explicit TemporaryFileGuard(std::string path) : m_path(std::move(path)) {}
    ~TemporaryFileGuard();
    TemporaryFileGuard(const TemporaryFileGuard&) = delete;
    TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
