// Reading and writing a rate-table file. The file is 8-bit text (cp1252), every line ending in CR LF:
//
//   YEAR=<year>                      starts the section of a year (decimal)
//   <f0>TAB<f1>TAB ... <f15>TAB      one line per currency of that year, every field followed by a TAB
//   (empty line)                     ends the section
//
//   field 0      currency code            field 1      unit (decimal)
//   fields 2-13  rates of January to December, FormatRateText ("0.000000" for no rate)
//   field 14     name                     field 15     country
//
// A currency line before the first YEAR= line belongs to year 0. Every read and write happens while
// holding the named mutex that the accounting program's reader takes too, and with the file's
// open-file-description lock (shared for reading, exclusive for writing), so neither program ever sees
// half a table.
#include "cambiol/currency_tables.h"

#include <cerrno>
#include <optional>
#include <string_view>

#include "cambiol/rate_text.h"
#include "platform/base/cformat.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/files.h"
#include "platform/base/named_object.h"

namespace {

constexpr std::string_view kYearPrefix = "YEAR=";
constexpr std::size_t kFieldCount = 16;
constexpr std::size_t kFieldsWithoutCountry = 15;  // the accounting program's reader needs no more

// Owns the named mutex from a successful wait to the end of the scope.
class HeldMutex {
public:
    explicit HeldMutex(plat::NamedMutex& mutex) : mutex_(mutex) {}
    ~HeldMutex() { mutex_.Release(); }
    HeldMutex(const HeldMutex&) = delete;
    HeldMutex& operator=(const HeldMutex&) = delete;

private:
    plat::NamedMutex& mutex_;
};

// Takes the mutex every program holds while it reads or writes a table: kBusy after the wait, and
// kCannotOpen (with errno) when the system refuses the mutex itself (a full disk, a folder it cannot
// write), so that no failure leaves the call as an exception.
TableIo TakeTableMutex(std::optional<plat::NamedMutex>& mutex, std::uint32_t wait, int* errorNumber) {
    try {
        mutex.emplace(plat::NamedMutex::Create(CCurrencyTableSet::kMutexName));
        if (mutex->Wait(wait) == plat::WaitResult::Timeout) return TableIo::kBusy;
    } catch (const plat::SystemError& error) {
        if (errorNumber) *errorNumber = error.ErrorNumber();
        return TableIo::kCannotOpen;
    } catch (const plat::Error&) {
        if (errorNumber) *errorNumber = EACCES;  // the mutexes' folder is not private to this user
        return TableIo::kCannotOpen;
    }
    return TableIo::kOk;
}

std::string ReadAllBytes(plat::File& file) {
    std::string bytes;
    char buffer[65536];
    for (std::size_t n; (n = file.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    return bytes;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    if (start < line.size()) fields.push_back(line.substr(start));  // a last field without its TAB
    return fields;
}

bool ParseDecimal(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t& out) {
    std::size_t at = text.size() > 0 && text[0] == '-' ? 1 : 0;
    if (at == text.size() || text.size() > 12) return false;
    std::int64_t value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return false;
        value = value * 10 + (text[at] - '0');
    }
    out = text[0] == '-' ? -value : value;
    return out >= low && out <= high;
}

// A TAB or a line break inside a text would break the line apart on the next read.
std::string FieldText(const std::string& text) {
    std::string field = text;
    for (char& c : field)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return field;
}

// The tables of the file's bytes, or nothing when a line cannot be placed.
std::optional<std::map<std::uint16_t, CCurrencyYearTable>> ParseTables(std::string_view bytes) {
    std::map<std::uint16_t, CCurrencyYearTable> years;
    std::uint16_t year = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (line.substr(0, kYearPrefix.size()) == kYearPrefix) {
            std::int64_t value = 0;
            if (!ParseDecimal(line.substr(kYearPrefix.size()), 0, 65535, value)) return std::nullopt;
            year = static_cast<std::uint16_t>(value);
            years[year];
            continue;
        }
        const std::vector<std::string_view> fields = SplitFields(line);
        if (fields.size() < kFieldsWithoutCountry || fields.size() > kFieldCount || fields[0].empty())
            return std::nullopt;
        std::int64_t unit = 0;
        if (!ParseDecimal(fields[1], INT32_MIN, INT32_MAX, unit)) return std::nullopt;
        CCurrencyLine& entry = years[year].lines[std::string(fields[0])];
        entry.unit = static_cast<std::int32_t>(unit);
        for (std::size_t month = 0; month < 12; ++month) {
            const std::optional<std::int32_t> rate = TryParseRateText(fields[month + 2]);
            if (!rate) return std::nullopt;
            entry.rates[month] = *rate;
        }
        entry.name = std::string(fields[14]);
        entry.country = fields.size() > kFieldsWithoutCountry ? std::string(fields[15]) : std::string();
    }
    return years;
}

std::string TableBytes(const std::map<std::uint16_t, CCurrencyYearTable>& years) {
    std::string bytes;
    for (const auto& [year, table] : years) {
        bytes += std::string(kYearPrefix) + plat::FormatC("%d", static_cast<int>(year)) + "\r\n";
        for (const auto& [code, line] : table.lines) {
            bytes += FieldText(code) + '\t' + plat::FormatC("%d", static_cast<int>(line.unit)) + '\t';
            for (std::int32_t rate : line.rates) bytes += FormatRateText(rate) + '\t';
            bytes += FieldText(line.name) + '\t' + FieldText(line.country) + "\t\r\n";
        }
        bytes += "\r\n";
    }
    return bytes;
}

std::optional<std::int64_t> LastWriteTime(const std::string& path) {
    try {
        return plat::GetLastWriteTime(path);
    } catch (const plat::Error&) {
        return std::nullopt;
    }
}

}  // namespace

TableIo CCurrencyTableSet::ReadFile(const std::string& path, int* errorNumber) {
    if (errorNumber) *errorNumber = 0;
    const std::optional<std::int64_t> written = LastWriteTime(path);
    if (written && path == fileName_ && *written <= lastWriteTime_) return TableIo::kOk;

    std::optional<plat::NamedMutex> mutex;
    if (const TableIo taken = TakeTableMutex(mutex, lockWait_, errorNumber); taken != TableIo::kOk) return taken;
    HeldMutex held(*mutex);

    plat::File file;
    try {
        file.Open(path, plat::File::OpenMode::kRead, plat::File::Share::kDenyWrite);
    } catch (const plat::SharingViolation&) {
        return TableIo::kBusy;
    } catch (const plat::SystemError& error) {
        if (errorNumber) *errorNumber = error.ErrorNumber();
        return TableIo::kCannotOpen;
    }
    std::string bytes;
    try {
        bytes = ReadAllBytes(file);
    } catch (const plat::SystemError& error) {
        if (errorNumber) *errorNumber = error.ErrorNumber();
        return TableIo::kCannotOpen;
    }
    const std::optional<std::int64_t> readTime = LastWriteTime(path);
    file.Abort();
    std::optional<std::map<std::uint16_t, CCurrencyYearTable>> years = ParseTables(bytes);
    if (!years) return TableIo::kDamaged;
    years_ = std::move(*years);
    fileName_ = path;
    lastWriteTime_ = readTime.value_or(0);
    return TableIo::kOk;
}

TableIo CCurrencyTableSet::WriteFile(const std::string& path, int* errorNumber) {
    if (errorNumber) *errorNumber = 0;
    std::optional<plat::NamedMutex> mutex;
    if (const TableIo taken = TakeTableMutex(mutex, lockWait_, errorNumber); taken != TableIo::kOk) return taken;
    HeldMutex held(*mutex);

    try {
        // The existing table, locked against every reader while its successor is put in place; a
        // read-only table refuses this open and so is never replaced.
        plat::File current;
        if (LastWriteTime(path)) {
            // The read-only attribute is the owner's write bit, which an administrator's open ignores.
            if (plat::IsReadOnly(path)) throw plat::SystemError("write", path, EACCES);
            current.Open(path, plat::File::OpenMode::kReadWrite, plat::File::Share::kDenyWrite);
        }
        plat::ReplacingFile replacement(path);
        const std::string bytes = TableBytes(years_);
        replacement.GetFile().Write(bytes.data(), bytes.size());
        replacement.Commit();
    } catch (const plat::SharingViolation&) {
        return TableIo::kBusy;
    } catch (const plat::SystemError& error) {
        if (errorNumber) *errorNumber = error.ErrorNumber();
        return TableIo::kCannotOpen;
    }
    for (auto& [year, table] : years_) table.modified = false;
    fileName_ = path;
    lastWriteTime_ = LastWriteTime(path).value_or(0);
    return TableIo::kOk;
}
