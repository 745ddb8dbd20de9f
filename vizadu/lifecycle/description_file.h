// The description file beside an accounting file ("Firme 2024.vdp"): a small text file from which other
// programs learn what the books hold without opening them (year, company, languages, journals, VAT
// codes, currencies, cost centres, imputation periods, chart with balances and budgets) and which
// carries the list of places the file has lived. Lines "KEY=value" end in CR LF; the last line
// "ENDOFFILE" has no line end. Balances and budgets are left out when a password may not see them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class CVedrinDoc;

namespace lifecycle {

// The description file's path for an accounting file: its extension replaced by ".vdp".
std::filesystem::path DescriptionPathOf(const std::filesystem::path& books);

// The places the accounting file has lived, oldest first, at most 100.
class PathHistory {
public:
    static constexpr std::size_t kMaximum = 100;
    // Appends the path unless it equals the newest one; the oldest goes past 100.
    void Append(const std::string& path);
    // At open: the history of the description file beside books, then books itself.
    void ReadAtOpen(const std::filesystem::path& books);
    const std::vector<std::string>& Paths() const { return paths_; }

private:
    std::vector<std::string> paths_;
};

struct DescriptionContext {
    std::string programVersion;         // "%d.%d.%03d"
    std::string previousBegin;          // the previous year's first and last day, may be empty
    std::string previousEnd;
};

// The previous year's dates from the description file of the file before books in the history: the
// entry before the newest when the first entry with books' file name is the newest one.
void PreviousYearDates(const PathHistory& history, const std::filesystem::path& books, std::string& begin,
                       std::string& end);

// 0 when every password may see balances (each rights word holds 0x8, 0x100 or 0x200), else 1.
int PasswordNoBalances(const CVedrinDoc& doc);

// Writes the description file of the books at path; the history receives path first. False when the
// file could not be written (the save stays successful; nothing is reported).
bool WriteDescriptionFile(CVedrinDoc& doc, const std::filesystem::path& books, PathHistory& history,
                          const DescriptionContext& context);

}  // namespace lifecycle
