/*
 * Holds the in-memory side of the rate tables as a map from year to table, and within each table a
 * map from currency code to line, so years and codes always come out in ascending order. Every
 * reader goes through GetLine, which returns null for a missing year or code. Setters reach lines
 * either through MakeLine, which creates the year and the line on demand, or through FindLine,
 * which only changes existing lines. Changes that reach the file set their year's modified flag,
 * and IsModified reports whether any year has it set.
 */
#include "cambiol/currency_tables.h"

#include <cstdlib>

namespace {

// Months 1 to 12 index the rate arrays at 0 to 11.
bool ValidMonth(int month) { return month >= 1 && month <= 12; }

}  // namespace

void CCurrencyTableSet::RemoveAll() { years_.clear(); }

bool CCurrencyTableSet::YearExists(std::uint16_t year) const { return years_.count(year) != 0; }

bool CCurrencyTableSet::CurrencyExists(const std::string& code, std::uint16_t year) const {
    return GetLine(code, year) != nullptr;
}

int CCurrencyTableSet::CountCurrencies(std::uint16_t year) const {
    auto found = years_.find(year);
    // Uses find rather than operator[], so asking about a missing year adds no empty table.
    return found == years_.end() ? 0 : static_cast<int>(found->second.lines.size());
}

std::vector<std::uint16_t> CCurrencyTableSet::GetYears() const {
    std::vector<std::uint16_t> years;
    for (const auto& [year, table] : years_) years.push_back(year);
    return years;
}

std::vector<std::string> CCurrencyTableSet::GetCurrencyCodes(std::uint16_t year) const {
    std::vector<std::string> codes;
    auto found = years_.find(year);
    if (found != years_.end())
        for (const auto& [code, line] : found->second.lines) codes.push_back(code);
    return codes;
}

const CCurrencyLine* CCurrencyTableSet::GetLine(const std::string& code, std::uint16_t year) const {
    auto table = years_.find(year);
    if (table == years_.end()) return nullptr;
    auto line = table->second.lines.find(code);
    return line == table->second.lines.end() ? nullptr : &line->second;
}

CCurrencyLine* CCurrencyTableSet::FindLine(const std::string& code, std::uint16_t year) {
    // Casting away const is valid here because the object reached through this non-const method is
    // not const.
    return const_cast<CCurrencyLine*>(static_cast<const CCurrencyTableSet*>(this)->GetLine(code, year));
}

CCurrencyLine& CCurrencyTableSet::MakeLine(const std::string& code, std::uint16_t year, bool* created) {
    // operator[] creates the year table when missing; try_emplace leaves an existing line
    // untouched and reports through created whether it made one.
    auto& lines = years_[year].lines;
    auto [at, inserted] = lines.try_emplace(code);
    *created = inserted;
    return at->second;
}

// The map's last key is the largest year.
int CCurrencyTableSet::LastYear() const { return years_.empty() ? -1 : years_.rbegin()->first; }

// 1900 and 2999 start as bounds, and a candidate must be strictly below or above the year, so the
// year itself is never chosen. Years {2010, 2014} with 2012 give distances 2 and 2, and the tie
// returns 2014. With no years, 2000 gives 100 against 999 and returns 1900.
std::uint16_t CCurrencyTableSet::NearestYear(std::uint16_t year) const {
    int below = 1900;
    int above = 2999;
    for (const auto& [candidate, table] : years_) {
        if (candidate < year && candidate > below) below = candidate;
        if (candidate > year && candidate < above) above = candidate;
    }
    // The later year wins a tie.
    return static_cast<std::uint16_t>(year - below < above - year ? below : above);
}

bool CCurrencyTableSet::IsModified() const {
    for (const auto& [year, table] : years_)
        if (table.modified) return true;
    return false;
}

bool CCurrencyTableSet::GetRate(const std::string& code, std::uint16_t year, int month, RatePair& out) const {
    const CCurrencyLine* line = GetLine(code, year);
    if (!line || !ValidMonth(month)) return false;
    out.rate = line->rates[static_cast<std::size_t>(month - 1)];
    out.unit = line->unit;
    return true;
}

bool CCurrencyTableSet::GetUnit(const std::string& code, std::int32_t& out, std::uint16_t year) const {
    const CCurrencyLine* line = GetLine(code, year);
    if (!line) return false;
    out = line->unit;
    return true;
}

bool CCurrencyTableSet::GetCountry(const std::string& code, std::string& out, std::uint16_t year) const {
    const CCurrencyLine* line = GetLine(code, year);
    if (!line) return false;
    out = line->country;
    return true;
}

void CCurrencyTableSet::SetRate(const std::string& code, std::uint16_t year, int month, RatePair pair,
                                int which) {
    if (!ValidMonth(month)) return;
    const auto index = static_cast<std::size_t>(month - 1);
    bool created = false;
    CCurrencyLine& line = MakeLine(code, year, &created);
    // Only a newly made line takes the pair's unit; an existing line keeps its own.
    if (created) line.unit = pair.unit;
    if (which == 0) {
        line.rates[index] = pair.rate;
    } else {
        line.proposedRates[index] = pair.rate;
        line.downloaded = 1;
    }
    // A new line holding only rate 0 and unit 1 stays in the table but leaves the year unmodified;
    // any other call marks it.
    if (!created || pair.rate != 0 || pair.unit != 1) years_[year].modified = true;
}

void CCurrencyTableSet::SetUnit(const std::string& code, std::int32_t unit, std::uint16_t year) {
    CCurrencyLine* line = FindLine(code, year);
    // Setting the same unit again leaves the modified flag as it was.
    if (!line || line->unit == unit) return;
    line->unit = unit;
    years_[year].modified = true;
}

void CCurrencyTableSet::SetName(const std::string& code, const std::string& text, std::uint16_t year) {
    bool created = false;
    CCurrencyLine& line = MakeLine(code, year, &created);
    // A newly made line always marks the year, even with empty text.
    if (!created && line.name == text) return;
    line.name = text;
    years_[year].modified = true;
}

void CCurrencyTableSet::SetCountry(const std::string& code, const std::string& text, std::uint16_t year) {
    bool created = false;
    CCurrencyLine& line = MakeLine(code, year, &created);
    if (!created && line.country == text) return;
    line.country = text;
    years_[year].modified = true;
}

void CCurrencyTableSet::SetDownloaded(const std::string& code, std::int32_t value, std::uint16_t year) {
    // Leaves modified alone, since the downloaded flag never reaches the file.
    if (CCurrencyLine* line = FindLine(code, year)) line->downloaded = value;
}

bool CCurrencyTableSet::RemoveCurrency(const std::string& code, std::uint16_t year) {
    auto table = years_.find(year);
    if (table == years_.end()) return false;
    // The year is marked modified even when the code was not there.
    const bool removed = table->second.lines.erase(code) != 0;
    table->second.modified = true;
    return removed;
}

void CCurrencyTableSet::RemoveYear(std::uint16_t year) {
    years_.erase(year);
    // The file must be written again although no remaining year changed.
    for (auto& [other, table] : years_) table.modified = true;
}

void CCurrencyTableSet::RenameCurrency(const std::string& oldCode, const std::string& newCode,
                                       std::uint16_t year) {
    auto table = years_.find(year);
    if (table == years_.end() || oldCode == newCode) return;
    // The line is taken out of the map, renamed, and stored under newCode; any line already held
    // under newCode is replaced.
    auto node = table->second.lines.extract(oldCode);
    if (node.empty()) return;
    node.mapped().code = newCode;
    node.key() = newCode;
    table->second.lines.insert_or_assign(newCode, std::move(node.mapped()));
    table->second.modified = true;
}

void CCurrencyTableSet::CopyYear(std::uint16_t fromYear, std::uint16_t toYear) {
    auto from = years_.find(fromYear);
    if (from == years_.end() || fromYear == toYear) return;
    const auto source = from->second.lines;  // toYear's table may be created below
    for (const auto& [code, line] : source) {
        // SetName and SetCountry create the line in toYear, which SetUnit needs because it only
        // changes existing lines. Lines already in toYear keep their rates.
        SetName(code, line.name, toYear);
        SetCountry(code, line.country, toYear);
        SetUnit(code, line.unit, toYear);
    }
}

// Rate-table file names within a table folder.
std::string SingleReferenceTableName() { return "change.tcc"; }
std::string ReferenceTableName(const std::string& code) { return "change_" + code + ".tcc"; }
std::string TemplateTableName() { return "model.tcc"; }
