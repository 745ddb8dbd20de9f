// Listing a folder by a wildcard pattern ("folder/*.vdq"): an iterator over the entries and a
// filtered copy of them. Names match without regard to case, as the suite's files are named on
// Windows. A folder that does not exist throws its errno value (ENOENT) as std::uint32_t; a pattern
// that matches nothing gives an empty listing. "." and ".." are never listed.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace IO::Directory {

struct FileInfo {
    std::string name;        // file name without folder, as stored on disk
    bool isFolder = false;
    bool readOnly = false;   // the owner may not write
    std::uint64_t size = 0;  // bytes
    std::time_t lastWrite = 0;
};

class Iterator {
public:
    // The end iterator.
    Iterator();
    explicit Iterator(const std::string& pattern);
    ~Iterator();
    Iterator(const Iterator&) = delete;
    Iterator& operator=(const Iterator&) = delete;

    // The current entry, or null at the end.
    const FileInfo* Get() const { return m_atEnd ? nullptr : &m_entry; }
    void Next();
    // Ends the listing early.
    void Close();
    // Two finished iterators are equal.
    bool operator==(const Iterator& other) const;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    FileInfo m_entry;
    bool m_atEnd = true;
};

// Every entry of the listing that the filter accepts (an empty filter accepts all), in disk order.
std::vector<FileInfo> GetFiles(const std::string& pattern, const std::function<bool(const FileInfo&)>& filter = {});

}  // namespace IO::Directory
