// Ring and rotating files of the library logger.
#include "libquessa/logger.h"

#include "libquessa/paths.h"

#include <boost/algorithm/string/trim.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/log/core.hpp>
#include <boost/log/expressions.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/sinks/text_file_backend.hpp>
#include <boost/log/sources/record_ostream.hpp>
#include <boost/log/sources/severity_logger.hpp>
#include <boost/log/trivial.hpp>
#include <boost/log/attributes/constant.hpp>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace logging = boost::log;

namespace {

const char* const kLevelNames[] = {"Verb", "Info", "Warn", "Err"};
const logging::trivial::severity_level kSeverities[] = {logging::trivial::trace, logging::trivial::info,
                                                         logging::trivial::warning, logging::trivial::error};

// The verbosity override: a whole decimal int with an optional sign; anything else counts as unset.
bool readVerbosity(LogLevel& level) {
    const char* text = std::getenv("CORVANT_LOGGER_VERB");
    if (!text || !*text)
        return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return false;
    // strtol skips leading blanks and accepts a lone sign's absence of digits as 0; neither is a number.
    const char first = text[0];
    const char digit = (first == '+' || first == '-') ? text[1] : first;
    if (digit < '0' || digit > '9')
        return false;
    level = static_cast<LogLevel>(value);
    return true;
}

}  // namespace

namespace quessa::detail {

// The file sink of one logger; its records carry the logger's own tag so that two loggers of one
// process never write into each other's files.
struct LogFileSink {
    using Sink = logging::sinks::synchronous_sink<logging::sinks::text_file_backend>;
    boost::shared_ptr<Sink> sink;
    logging::sources::severity_logger_mt<logging::trivial::severity_level> source;
    ~LogFileSink() {
        if (!sink)
            return;
        logging::core::get()->remove_sink(sink);
        try {
            sink->locked_backend()->rotate_file();
        } catch (const std::exception&) {
            // The last file stays where it was written.
        }
    }
};

}  // namespace quessa::detail

std::string FormatLogLine(const LogRecord& record, const char* levelName) {
    return boost::posix_time::to_simple_string(record.time) + " [" + record.module + "] " + levelName + ": " +
           record.message;
}

Logger::Logger() : m_sink(std::make_unique<quessa::detail::LogFileSink>()) {
    m_folder = GetFolderPath(CSIDL_LOCAL_APPDATA) + "Corvant/libquessa/logs";
    const char* flush = std::getenv("CORVANT_LOGGER_AUTOFLUSH");
    const bool autoFlush = flush && std::string(flush) == "1";
    // A native build has no host process id apart from its own.
    const std::string processNumber = std::to_string(::getpid());

    // A log folder that cannot be made leaves the logger with its ring alone: the web-service link
    // must come up all the same, and the log page still shows every record.
    try {
        addFileSink(autoFlush, processNumber);
    } catch (const std::exception&) {
        m_sink->sink.reset();
    }
}

void Logger::addFileSink(bool autoFlush, const std::string& processNumber) {
    auto backend = boost::make_shared<logging::sinks::text_file_backend>(
        logging::keywords::file_name = m_folder + "/%Y%m%d_" + processNumber + "_%3N.log",
        logging::keywords::rotation_size = kRotationSize, logging::keywords::auto_flush = autoFlush);
    backend->set_file_collector(logging::sinks::file::make_collector(
        logging::keywords::target = m_folder, logging::keywords::max_files = kMaxFiles));
    backend->scan_for_files(logging::sinks::file::scan_all, true);

    m_sink->sink = boost::make_shared<quessa::detail::LogFileSink::Sink>(backend);
    const auto tag = reinterpret_cast<std::uintptr_t>(this);
    m_sink->source.add_attribute("QuessaLogger", logging::attributes::constant<std::uintptr_t>(tag));
    m_sink->sink->set_filter(logging::expressions::attr<std::uintptr_t>("QuessaLogger") == tag);
    m_sink->sink->set_formatter(logging::expressions::stream << logging::expressions::smessage);
    logging::core::get()->add_sink(m_sink->sink);
}

Logger::~Logger() = default;

bool Logger::IsEnabled(LogLevel level) const noexcept {
    LogLevel minimum = m_minimumLevel;
    readVerbosity(minimum);
    return level >= minimum;
}

void Logger::Write(LogLevel level, const std::string& module, const std::string& message) {
    LogRecord record{level, module, boost::posix_time::microsec_clock::local_time(),
                     boost::algorithm::trim_copy(message)};
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_ring.size() >= m_capacity)
        m_ring.pop_front();
    m_ring.push_back(record);
    if (m_sink->sink && static_cast<std::uint32_t>(level) <= LogErr)
        BOOST_LOG_SEV(m_sink->source, kSeverities[level]) << FormatLogLine(record, kLevelNames[level]);
}

std::list<LogRecord> Logger::Snapshot() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_ring;
}
