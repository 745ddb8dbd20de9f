// ZIP archives with deflate through minizip: the writer that packs the crash report and the reader
// that checks the packed archive before the originals go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ZipWriter {
public:
    // Creates (replaces) the archive; IsOpen tells whether that worked.
    explicit ZipWriter(const std::string& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool IsOpen() const { return m_zip != nullptr; }
    // Adds the file at `source` under `name`; false when the file cannot be read or written whole.
    bool Add(const std::string& source, const std::string& name);
    // Writes the central directory; false when that fails. Later calls do nothing.
    bool Close();

private:
    void* m_zip;
};

struct ZipEntry {
    std::string name;
    std::uint64_t size = 0;
};

// The entries of an archive that read back whole (every byte, CRC checked), in archive order; stops
// at the first damaged entry. Empty when the archive cannot be opened.
std::vector<ZipEntry> ReadBackEntries(const std::string& path);
