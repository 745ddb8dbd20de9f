// The change log beside an accounting file ("Firme 2024.vdqlog"): one line per event that changes or
// handles the books, appended and never rewritten. A line is the local time stamp, a tab, the event's
// text with its kind in parentheses and, when there is one, a tab and the detail; kind 27 is an empty
// separator line. Lines end in CR LF. Lines stay in the stream's buffer until the next flush.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lifecycle {

// The log's path for an accounting file: its extension replaced by ".vdqlog".
std::filesystem::path ChangeLogPathOf(const std::filesystem::path& books);

// The lines of a log file, line ends removed; a missing file gives none.
std::vector<std::string> ReadChangeLogLines(const std::filesystem::path& log);

// "Utilisateur : <computer>\<user>": the detail of the open event.
std::string OpenEventDetail();

class CRegistreLog {
public:
    CRegistreLog() = default;
    ~CRegistreLog() { Close(); }
    CRegistreLog(const CRegistreLog&) = delete;
    CRegistreLog& operator=(const CRegistreLog&) = delete;

    // Opens the log of the accounting file for appending (or empties it without append); a log that
    // cannot be opened stays closed and every later line is dropped silently.
    void Open(const std::filesystem::path& books, bool append);
    // The file is now saved under books: the log follows it, its history copied unless startNew.
    void MoveWithDocument(const std::filesystem::path& books, bool startNew);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }

    // Writes one line of the kind; nothing when the log is closed.
    void WriteLine(int kind, const std::optional<std::string>& detail = std::nullopt);
    // Writes the buffered lines out when some were written since the last flush.
    void Flush();
    bool IsFlushed() const { return flushed_; }

    // Reads the log file's lines (line ends removed) for the browser; a missing file gives none.
    const std::vector<std::string>& LoadLines();
    const std::vector<std::string>& Lines() const { return lines_; }

    // Copies the log to "<temporary folder>/<log name>.txt" for the user to read: the copy's path, or
    // none with error holding the cause.
    std::optional<std::filesystem::path> ExportCopy(const std::filesystem::path& tempFolder, std::string* error);

private:
    std::FILE* file_ = nullptr;
    bool flushed_ = true;
    std::filesystem::path path_;
    std::vector<std::string> lines_;
};

}  // namespace lifecycle
