// Attached files edited in place by the applications the desktop associates with them. The watcher of
// one document records each file it started an application on and learns, from the file's close
// events (inotify) and the open descriptors of the user's processes (/proc), when no program holds it
// any more; it then tells the window that asked (the close dialog) and forgets the file. Meanwhile the
// attachments dialog refuses to open, save or delete a file still being edited.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lifecycle {

// Extensions whose files are edited in place and watched; letter case does not count (".DOCX").
bool IsWatchedExtension(const std::filesystem::path& file);

// True when a process of this user other than this one has the file open.
bool IsOpenByAnotherProcess(const std::filesystem::path& file);

class CExternalEditWatcher {
public:
    using Launcher = std::function<bool(const std::filesystem::path& file)>;
    using Notify = std::function<void(const std::string& storedName)>;

    // launcher starts the file's application (the shell's "open"); grace is how long a started file
    // counts as being edited before any program was seen holding it.
    explicit CExternalEditWatcher(Launcher launcher, std::chrono::milliseconds grace = std::chrono::milliseconds(3000));
    ~CExternalEditWatcher() { Stop(); }
    CExternalEditWatcher(const CExternalEditWatcher&) = delete;
    CExternalEditWatcher& operator=(const CExternalEditWatcher&) = delete;

    // Starts the application on the stored file and records it under its stored name. False (nothing
    // recorded) when the application could not be started.
    bool StartEdit(const std::filesystem::path& storedPath, const std::string& storedName);
    bool IsLaunching() const { return launching_; }
    // Recorded, or held open by another program.
    bool IsOpen(const std::filesystem::path& storedPath);
    // The stored names of the files still being edited, for the close question.
    std::vector<std::string> OpenNames();
    // The window told of each end of editing; empty to tell nobody. Called on the watcher thread.
    void SetNotified(Notify notify);
    // Ends the watcher thread; records stay as they are.
    void Stop();

private:
    struct Record {
        std::string name;
        std::chrono::steady_clock::time_point started;
        bool seenHeld = false;
        int watch = -1;
    };
    void Run();
    void Scan();

    Launcher launcher_;
    std::chrono::milliseconds grace_;
    std::mutex lock_;
    std::map<std::filesystem::path, Record> files_;
    Notify notify_;
    std::thread thread_;
    std::atomic<bool> launching_{false};
    std::atomic<bool> stop_{false};
    int inotify_ = -1;
    int wake_ = -1;
};

}  // namespace lifecycle
