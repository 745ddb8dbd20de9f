// The installation script "Install.ini": bracketed sections whose lines the installer's steps read.
// The store keeps each section by its keyword (network twins store into their plain section), in the
// form the keyword table gives: a list of lines, one text, a number or a flag.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace inst {

enum class Storage {
    List,            // every data line appended
    ListKeepBlanks,  // the same, blank lines kept
    Text,            // each data line replaces the text
    FirstLine,       // only the first data line after the header
    Joined,          // each line appended followed by a line feed
    JoinedAfter,     // each line appended after a line feed when the text is not empty (blanks kept)
    JoinedBlanks,    // Joined, blank lines kept
    Number,          // decimal from the start of the line
    Flag,            // the header sets it; data lines ignored
    ListAndFlag,     // the header sets the flag and the lines are kept
    Ignored,         // recognised, lines ignored
    End,             // the rest of the file is not read
    Patch,           // 100-character lines to the patch list, others replace the patch text
    Definitions,     // NAME=value lines
    Letter,          // the first character becomes the language letter
    Colors,          // three comma-separated integers
    IncludeFile,     // a file whose lines join [LICENSETEXT]
    ChkSoft,         // text; marks an update package in add-on mode with the search switched on
};

enum class NetRule { Always, LocalOnly, NetOnly };

struct Keyword {
    std::string_view name;    // "[TITLE]"
    int id;                   // 2001..2137
    Storage storage;
    NetRule net;
    std::string_view member;  // the section the lines go to ("[TITLE]" for "[TITLENET]")
};

// The keyword table in ascending id order.
const std::vector<Keyword>& KeywordTable();
// The keyword of an id; null when the id has none.
const Keyword* KeywordOfId(int id);

// Which mandatory sections a reading met.
struct ScriptMarkers {
    bool title = false, size = false, defaultDir = false, uninstallFile = false;
    bool installDirText = false, workingDirText = false, dialogText = false, patchText = false;
    bool addonMode = false;
};

class Script {
public:
    // Empties every section and the flags that a new reading starts without.
    void ClearForReading();

    const std::vector<std::string>& List(std::string_view member) const;
    std::vector<std::string>& List(std::string_view member);
    const std::string& Text(std::string_view member) const;
    std::string& Text(std::string_view member);
    int Number(std::string_view member) const;
    void SetNumber(std::string_view member, int value) { numbers_[std::string(member)] = value; }
    bool Flag(std::string_view member) const { return flags_.count(std::string(member)) != 0; }
    void SetFlag(std::string_view member, bool on);
    bool HasLines(std::string_view member) const { return !List(member).empty(); }

    ScriptMarkers markers;
    std::vector<std::string> patchList;  // 100-character [PATCH] lines
    int colors[3] = {0, 0, 255};
    std::size_t linesRead = 0;

    // Kept from one reading to the next (the run clears them once before its first reading).
    bool updatePackage = false;     // a [PATCH] or [CHKSOFT] line was read
    bool noVersionValues = false;   // an [ADDON] line was read
    bool sixtyFourBitRegistry = false;  // [PUREX] was met in this process

    // Condition names, each enclosed in '|': "|A|B|". Each reading starts from the initial declared
    // names; the run sets the true ones before it reads.
    std::string initialDeclaredConditions = "|";
    std::string declaredConditions = "|";
    std::string trueConditions = "|";

private:
    std::map<std::string, std::vector<std::string>, std::less<>> lists_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, int, std::less<>> numbers_;
    std::set<std::string, std::less<>> flags_;
};

}  // namespace inst
