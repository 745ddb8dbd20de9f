// The installation log: every step writes what it found and did. It goes to two files of the same
// name, one in the installation folder and one in the shared folder of all runs
// (<common application data>/Corvant/Installations). Lines written before the installation folder is
// known wait in memory and reach the files first, in order, once they are open, or the shared file at
// the end of the program. Each write is flushed, so a run that stops keeps a complete log.
#pragma once

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace inst {

class InstallLog {
public:
    explicit InstallLog(std::string commonAppData = {}) : commonAppData_(std::move(commonAppData)) {}
    ~InstallLog();
    InstallLog(const InstallLog&) = delete;
    InstallLog& operator=(const InstallLog&) = delete;

    void SetCommonAppData(std::string folder) { commonAppData_ = std::move(folder); }
    // Starts a log named "<run name> YYYY-MM-DD HH-MM-SS.log" and, unless quiet, writes its header.
    void Begin(const std::string& runName, bool quiet = false);
    // Opens the file in the installation folder (and the shared one); pending lines go out first.
    void Open(const std::string& destinationFolder);
    void Write(std::string_view text);
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Separator();
    // The path of the file in the installation folder, or the log's name.
    std::string LogPath(bool inDestination) const { return inDestination ? destinationPath_ : name_; }
    const std::string& SharedPath() const { return sharedPath_; }
    // Closes the files; pending lines go to a new shared file named after the end time.
    void Finish();

private:
    void WriteTo(std::FILE* file, std::string_view text);
    void CloseFiles();

    std::string commonAppData_;
    std::string runName_ = "Install";
    std::string name_;
    std::string sharedPath_;
    std::string destinationPath_;
    std::FILE* destination_ = nullptr;
    std::FILE* shared_ = nullptr;
    std::vector<std::string> pending_;
    bool finished_ = false;
    std::recursive_mutex mutex_;  // the updater stop writes from its own thread
};

}  // namespace inst
