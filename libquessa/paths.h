// Path and folder helpers shared by the whole program. Paths are byte texts; both "/" and "\" are
// taken as separators when a path is read, and what these helpers build uses "/". Windows shell
// folders map to the user's XDG folders.
#pragma once

#include <cstdint>
#include <string>

// Shell folder numbers understood by GetFolderPath.
enum : int {
    CSIDL_PERSONAL = 0x0005,       // documents: $XDG_DOCUMENTS_DIR, else $HOME
    CSIDL_APPDATA = 0x001a,        // roaming data: $XDG_CONFIG_HOME, else ~/.config
    CSIDL_LOCAL_APPDATA = 0x001c,  // local data: $XDG_DATA_HOME, else ~/.local/share
};

// Folder of the running program file, with its final separator.
std::string GetModuleDir();
// The shell folder's path followed by "/"; "/" alone when the folder is unknown.
std::string GetFolderPath(int csidl);
// The temporary folder ($TMPDIR, else /tmp) with its final separator.
std::string GetTempFolderPath();
// The process's current folder, without a final separator.
std::string GetCurrentFolderPath();

// One separator between the parts, "." and ".." resolved; an absolute name wins over the folder.
std::string CombinePath(const std::string& folder, const std::string& name);
// The text with one "/" added unless it already ends in a separator; empty gives "/".
std::string WithTrailingBackslash(const char* text);
// Up to and including the last separator; empty when there is none.
std::string GetDirectoryPart(const char* path);
// From the last "." of the whole path to its end; empty when there is none.
std::string GetExtensionPart(const char* path);
// After the last separator; the whole path when there is none.
std::string GetFileNamePart(const char* path);
// The file name without its last "." and what follows.
std::string GetFileTitlePart(const char* path);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// False for a read-only file or one that cannot be opened for writing.
bool IsFileWritable(const std::string& path);
// Deletes a file; a missing file is no error, and a read-only file is deleted like any other (force
// is kept for callers that ask for it). Any other failure throws the errno value as std::uint32_t.
void DeleteFileChecked(const std::string& path, bool force);

// A path split into its parts; for UNC paths ("\\server\share\folder\name.ext") also the server,
// the share and the root "\\server\share". Both separators are read; the parts keep the separators
// the path had.
class CSplitPath {
public:
    explicit CSplitPath(const std::string& path);

    // The drive when there is one, else the UNC root.
    const std::string& GetRoot() const { return m_drive.empty() ? m_root : m_drive; }
    const std::string& GetDrive() const { return m_drive; }
    const std::string& GetDir() const { return m_dir; }
    const std::string& GetFName() const { return m_name; }
    const std::string& GetExt() const { return m_ext; }
    const std::string& GetServer() const { return m_server; }
    const std::string& GetShare() const { return m_share; }
    const std::string& GetFullDir() const { return m_fullDir; }

private:
    std::string m_drive, m_dir, m_name, m_ext, m_server, m_share, m_fullDir, m_root;
};
