// Wildcard folder listing over opendir; see directory.h.
#include "libquessa/directory.h"

#include "libquessa/paths.h"

#include <cerrno>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

namespace IO::Directory {

// The open directory stream, with the folder and wildcard taken from the pattern. The destructor
// closes the stream, so resetting the owning pointer in Close ends the listing.
struct Iterator::Handle {
    DIR* dir = nullptr;
    std::string folder;
    std::string wildcard;
    ~Handle() {
        if (dir)
            ::closedir(dir);
    }
};

Iterator::Iterator(const std::string& pattern) : m_handle(std::make_unique<Handle>()) {
    m_handle->folder = GetDirectoryPart(pattern.c_str());
    m_handle->wildcard = GetFileNamePart(pattern.c_str());
    // "*.*" becomes "*" so that names without a dot still match, because fnmatch takes the dot
    // literally.
    if (m_handle->wildcard == "*.*")
        m_handle->wildcard = "*";
    m_handle->dir = ::opendir(m_handle->folder.empty() ? "." : m_handle->folder.c_str());
    // The errno value is thrown as a plain std::uint32_t; the Handle already made is freed by
    // m_handle's destructor.
    if (!m_handle->dir)
        throw static_cast<std::uint32_t>(errno);
    m_atEnd = false;
    // Loads the first match at once, so Get() is valid right after construction, and a listing
    // with no match is already at its end.
    Next();
}

Iterator::Iterator() = default;

Iterator::~Iterator() = default;

void Iterator::Next() {
    if (!m_handle || !m_handle->dir) {
        m_atEnd = true;
        return;
    }
    while (const dirent* entry = ::readdir(m_handle->dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || ::fnmatch(m_handle->wildcard.c_str(), name.c_str(), FNM_CASEFOLD) != 0)
            continue;
        // When stat fails, the entry keeps only its name, with the other fields at their zero
        // defaults.
        m_entry = FileInfo{name};
        struct stat st {};
        if (::stat((m_handle->folder + name).c_str(), &st) == 0) {
            m_entry.isFolder = S_ISDIR(st.st_mode);
            m_entry.readOnly = (st.st_mode & S_IWUSR) == 0;
            m_entry.size = static_cast<std::uint64_t>(st.st_size);
            m_entry.lastWrite = st.st_mtime;
        }
        return;
    }
    // Past the last match the stream is closed at once rather than in the destructor, and Get()
    // returns null from then on.
    Close();
}

void Iterator::Close() {
    m_handle.reset();
    m_entry = FileInfo{};
    m_atEnd = true;
}

bool Iterator::operator==(const Iterator& other) const {
    if (m_atEnd || other.m_atEnd)
        return m_atEnd == other.m_atEnd;
    // Live iterators cannot be copied, so each one equals only itself.
    return m_handle == other.m_handle;
}

std::vector<FileInfo> GetFiles(const std::string& pattern, const std::function<bool(const FileInfo&)>& filter) {
    std::vector<FileInfo> files;
    for (Iterator it(pattern); const FileInfo* entry = it.Get(); it.Next())
        if (!filter || filter(*entry))
            files.push_back(*entry);
    return files;
}

}  // namespace IO::Directory
