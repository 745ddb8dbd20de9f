// The monthly exchange rates of one rate-table file: per year, per currency code, a line with its unit,
// twelve rates in millionths, its name and country, and the rates the last download proposed. The set
// also reads and writes its file (rate_table_file.cpp) under the lock that the accounting program's
// reader honours.
//
// Invariants: a year table's `modified` is set by every change and cleared by a successful read or
// write; the proposed rates and the downloaded flag never reach the file.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct CCurrencyLine {
    std::string code;                               // set when the line is renamed; the key decides
    std::string name;                               // cp1252, field 14 of the file
    std::string country;                            // cp1252, field 15 of the file
    std::int32_t unit = 1;                          // currency units a rate is quoted for
    std::array<std::int32_t, 12> rates{};           // millionths per `unit`, January first; 0 no rate
    std::array<std::int32_t, 12> proposedRates{};   // as the last download proposed them
    std::int32_t downloaded = 0;                    // 1 once a download supplied this currency
};

struct CCurrencyYearTable {
    std::map<std::string, CCurrencyLine> lines;  // by currency code
    bool modified = false;
};

// A rate and the unit it is quoted for.
struct RatePair {
    std::int32_t rate = 0;  // millionths
    std::int32_t unit = 1;
};

// What a read or write of the table file came to.
enum class TableIo {
    kOk,          // read (or current already), or written
    kCannotOpen,  // missing, unreadable, or the new file could not be made; errorNumber says why
    kBusy,        // another program held the table longer than the wait; nothing changed
    kDamaged,     // the file holds something that is no rate table; the tables in memory stay
};

class CCurrencyTableSet {
public:
    static constexpr const char* kMutexName = "VedrinCurrencyTableMutex";
    static constexpr std::uint32_t kLockWait = 10000;  // ms to wait for the other program

    // Reads the file unless it is the one last read and unchanged since. The tables are replaced only
    // by a complete read. errorNumber (optional) receives errno of a failed open.
    TableIo ReadFile(const std::string& path, int* errorNumber = nullptr);
    // Writes every table beside the file and renames it into place; the old file stays on failure.
    TableIo WriteFile(const std::string& path, int* errorNumber = nullptr);
    void SetLockWait(std::uint32_t milliseconds) { lockWait_ = milliseconds; }

    void RemoveAll();
    bool YearExists(std::uint16_t year) const;
    bool CurrencyExists(const std::string& code, std::uint16_t year) const;
    int CountCurrencies(std::uint16_t year) const;
    std::vector<std::uint16_t> GetYears() const;
    std::vector<std::string> GetCurrencyCodes(std::uint16_t year) const;
    const CCurrencyLine* GetLine(const std::string& code, std::uint16_t year) const;
    int LastYear() const;  // -1 without years
    std::uint16_t NearestYear(std::uint16_t year) const;
    bool IsModified() const;

    // Month 1 to 12; false when the year or the code is missing.
    bool GetRate(const std::string& code, std::uint16_t year, int month, RatePair& out) const;
    bool GetUnit(const std::string& code, std::int32_t& out, std::uint16_t year) const;
    bool GetCountry(const std::string& code, std::string& out, std::uint16_t year) const;

    // which 0 sets the month's rate, 1 the proposed rate and the downloaded flag. Makes the year and the
    // line when missing (a new line takes the pair's unit).
    void SetRate(const std::string& code, std::uint16_t year, int month, RatePair pair, int which);
    void SetUnit(const std::string& code, std::int32_t unit, std::uint16_t year);      // existing line only
    void SetName(const std::string& code, const std::string& text, std::uint16_t year);
    void SetCountry(const std::string& code, const std::string& text, std::uint16_t year);
    void SetDownloaded(const std::string& code, std::int32_t value, std::uint16_t year);  // existing only
    bool RemoveCurrency(const std::string& code, std::uint16_t year);
    void RemoveYear(std::uint16_t year);
    void RenameCurrency(const std::string& oldCode, const std::string& newCode, std::uint16_t year);
    // New lines in toYear with the codes, names, countries and units of fromYear; no rates.
    void CopyYear(std::uint16_t fromYear, std::uint16_t toYear);

    const std::string& FileName() const { return fileName_; }
    const std::map<std::uint16_t, CCurrencyYearTable>& Years() const { return years_; }

private:
    CCurrencyLine* FindLine(const std::string& code, std::uint16_t year);
    CCurrencyLine& MakeLine(const std::string& code, std::uint16_t year, bool* created);

    std::map<std::uint16_t, CCurrencyYearTable> years_;
    std::int64_t lastWriteTime_ = 0;  // file time of the file as last read or written
    std::string fileName_;            // path last read or written
    std::uint32_t lockWait_ = kLockWait;
};

// The rate-table file names of a table folder.
std::string SingleReferenceTableName();                   // "change.tcc"
std::string ReferenceTableName(const std::string& code);  // "change_<code>.tcc"
std::string TemplateTableName();                          // "model.tcc"
