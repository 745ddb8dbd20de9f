// Logger of the web-service layer and the updater: each record goes to an in-memory ring of the
// latest 10,000 records (shown by the log page) and to rotating text files in
// <local data>/Corvant/libquessa/logs. CORVANT_LOGGER_VERB lowers the minimum level (Warn by default);
// CORVANT_LOGGER_AUTOFLUSH=1 flushes every line. When the log folder cannot be made, the logger keeps
// its ring alone and writes no files.
//
// Invariant: the ring never holds more than its capacity, oldest record first; the order of lines in
// the files is the order of records in the ring.
#pragma once

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/format.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>

typedef std::int32_t LogLevel;
enum : LogLevel { LogVerb = 0, LogInfo = 1, LogWarn = 2, LogErr = 3 };

struct LogRecord {
    LogLevel level;
    std::string module;               // caller's tag, "component/operation"
    boost::posix_time::ptime time;    // local time of the write, microseconds
    std::string message;              // trimmed of white space at both ends
};

// One line of a log file: "2026-Dec-15 09:05:03.250000 [Sync/SetLocale] Info: message".
std::string FormatLogLine(const LogRecord& record, const char* levelName);

namespace quessa::detail {
struct LogFileSink;
}

class Logger {
public:
    static constexpr std::uint32_t kCapacity = 10000;
    static constexpr std::uintmax_t kRotationSize = 10 * 1024 * 1024;
    static constexpr std::size_t kMaxFiles = 100;

    Logger();
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Whether a record of the level is made; a malformed CORVANT_LOGGER_VERB counts as unset.
    bool IsEnabled(LogLevel level) const noexcept;
    // Stores the record in the ring and writes its line; does not consult IsEnabled.
    void Write(LogLevel level, const std::string& module, const std::string& message);

    // Formats with "%1%"-style placeholders only when the level is enabled.
    template <typename... Args>
    void Log(LogLevel level, const std::string& module, const std::string& format, const Args&... args) {
        if (!IsEnabled(level))
            return;
        boost::format f(format);
        (f % ... % args);
        Write(level, module, f.str());
    }
    template <typename... Args>
    void LogVerbose(const std::string& module, const std::string& format, const Args&... args) {
        Log(LogVerb, module, format, args...);
    }
    template <typename... Args>
    void LogError(const std::string& module, const std::string& format, const Args&... args) {
        Log(LogErr, module, format, args...);
    }

    // The log page: newest record first, only modules equal to the filter or holding filter + "/"
    // when the filter is not empty.
    std::string RenderHtml(const std::string& filter) const;

    // Folder of the log files of this logger.
    const std::string& GetLogFolder() const { return m_folder; }
    // A copy of the ring, oldest first.
    std::list<LogRecord> Snapshot() const;

private:
    void addFileSink(bool autoFlush, const std::string& processNumber);

    std::uint32_t m_capacity = kCapacity;
    LogLevel m_minimumLevel = LogWarn;
    mutable std::mutex m_lock;
    std::list<LogRecord> m_ring;
    std::string m_folder;
    std::unique_ptr<quessa::detail::LogFileSink> m_sink;
};
