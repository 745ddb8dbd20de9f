// The standard labels of a file and the rules their dialog, their text files and the entry line share.
// A stored label is: the label, TAB, the shortcut (empty or "Ctrl+" and a digit), and only when the
// code is not empty, TAB and the code. The label dialog lists each as code TAB shortcut TAB label with
// the shortcut index as item data (d + 1 for Ctrl+d, -1 for none); label files hold those list lines,
// one a line.
#pragma once

#include <string>
#include <vector>

namespace labels {

inline constexpr int kErrRaccourciDouble = 41224;  // a shortcut used by two labels
inline constexpr int kErrLignesImport = 41268;     // some lines of an imported file were refused
inline constexpr int kRaccourciAucun = -1;

struct LibelleStandard {
    std::string libelle;
    std::string raccourci;  // as stored: empty or "Ctrl+d"
    std::string code;
};

// The parts of a stored label (or of any TAB-separated text), missing ones empty.
LibelleStandard SplitStored(const std::string& stored);
// The list line of a stored label: code TAB shortcut TAB label.
std::string ListLine(const LibelleStandard& label);
// The parts of a list line (code, shortcut, label), missing ones empty.
LibelleStandard SplitListLine(const std::string& line);
// The item data of a shortcut text: d + 1 when its last character is a digit d, else -1.
int ShortcutData(const std::string& shortcut);
// The shortcut text of a drop-down index (0 none, k = Ctrl+(k-1)).
std::string ShortcutOfIndex(int index);
// The stored form of a list item: label, "\tCtrl+d" for data d + 1 >= 1 or a lone TAB, then TAB and
// the code when the code is not empty.
std::string StoredForm(const LibelleStandard& item, int data);

// The index of the first item whose data (1..31) an earlier item already has; -1 when all differ.
int FirstDuplicateShortcut(const std::vector<int>& data);

// One line of a label file: true with the list line and its data when it has exactly three parts, a
// label, and a shortcut that is empty or six characters starting with "Ctrl+" in any case.
bool ParseImportLine(const std::string& line, std::string& listLine, int& data);

// The label of the first stored label with a TAB and the digit six characters after its first TAB;
// false when none.
bool FindByShortcut(const std::vector<std::string>& stored, int digit, std::string& label);

// The caret marker: the first '@' is removed and its position given; npos when the text has none.
std::size_t TakeCaretMarker(std::string& text);

// The type-ahead of the label list: the first line (code TAB shortcut TAB label) whose label starts
// with the prefix, both upper-cased, compared up to the end of either; -1 when none. Lines with fewer
// than two TABs never match.
int FindByLabelPrefix(const std::vector<std::string>& lines, const std::string& prefix);

}  // namespace labels
