/*
 * Converts standard labels between their stored text (label, shortcut, code) and the dialog's list
 * line (code, shortcut, label). It also maps a Ctrl+digit shortcut to item data and back, and
 * holds the checks and look-ups the dialog and the entry line use. Every text is split by
 * SplitTabs, which keeps empty parts, and read through Part, which gives an empty string past the
 * end, so short texts yield empty fields instead of failing. A stored label reaches the list
 * through SplitStored and ListLine and comes back through SplitListLine and StoredForm, with its
 * data from ShortcutData.
 */
#include "vizadu/document/templates/standard_labels.h"

#include "vizadu/text/folding.h"

namespace labels {
namespace {

constexpr char kCtrl[] = "Ctrl+";
// FindByShortcut also uses this as the offset from the first TAB to the digit.
constexpr std::size_t kLongueurRaccourci = 6;  // "Ctrl+" and one digit
// Highest data FirstDuplicateShortcut tracks; its seen table has one slot for each value 0..31.
constexpr int kDonneeMax = 31;

std::vector<std::string> SplitTabs(const std::string& text)
{
    // Starts with one empty part, so n TABs give n + 1 parts: "Loyer\t" gives "Loyer" and "", and
    // an empty text gives one empty part.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '\t')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string Part(const std::vector<std::string>& parts, std::size_t i)
{
    return i < parts.size() ? parts[i] : std::string();
}

}  // namespace

LibelleStandard SplitStored(const std::string& stored)
{
    const auto parts = SplitTabs(stored);
    return {Part(parts, 0), Part(parts, 1), Part(parts, 2)};
}

std::string ListLine(const LibelleStandard& label)
{
    return label.code + '\t' + label.raccourci + '\t' + label.libelle;
}

LibelleStandard SplitListLine(const std::string& line)
{
    const auto parts = SplitTabs(line);
    // The order is reversed because a list line holds the code first and the label last.
    return {Part(parts, 2), Part(parts, 1), Part(parts, 0)};
}

int ShortcutData(const std::string& shortcut)
{
    if (shortcut.empty()) return kRaccourciAucun;
    const char last = shortcut.back();
    // For "Ctrl+3" the last character '3' gives 4; "Ctrl+x" gives -1.
    return last >= '0' && last <= '9' ? last - '0' + 1 : kRaccourciAucun;
}

std::string ShortcutOfIndex(int index)
{
    return index >= 1 && index <= 10 ? kCtrl + std::string(1, static_cast<char>('0' + index - 1)) : std::string();
}

std::string StoredForm(const LibelleStandard& item, int data)
{
    std::string stored = item.libelle;
    // Data 4 writes "\tCtrl+3"; data 0 or -1 writes only the TAB, so a code still lands in the
    // third part.
    stored += data >= 1 ? "\tCtrl+" + std::string(1, static_cast<char>('0' + (data - 1) % 10)) : "\t";
    if (!item.code.empty()) stored += '\t' + item.code;
    return stored;
}

int FirstDuplicateShortcut(const std::vector<int>& data)
{
    std::vector<bool> seen(kDonneeMax + 1, false);
    for (std::size_t i = 0; i < data.size(); ++i) {
        const int d = data[i];
        // Data -1 and 0 are skipped, so any number of labels without a shortcut pass.
        if (d < 1 || d > kDonneeMax) continue;
        if (seen[static_cast<std::size_t>(d)]) return static_cast<int>(i);
        seen[static_cast<std::size_t>(d)] = true;
    }
    return -1;
}

bool ParseImportLine(const std::string& line, std::string& listLine, int& data)
{
    const auto parts = SplitTabs(line);
    if (parts.size() != 3 || parts[2].empty()) return false;
    const std::string& shortcut = parts[1];
    // The sixth character is not checked, so "Ctrl+x" is accepted with data -1.
    if (!shortcut.empty() &&
        (shortcut.size() != kLongueurRaccourci || vizui::CopyUpper(shortcut.substr(0, 5)) != vizui::CopyUpper(kCtrl)))
        return false;
    listLine = parts[0] + '\t' + shortcut + '\t' + parts[2];
    data = ShortcutData(shortcut);
    return true;
}

bool FindByShortcut(const std::vector<std::string>& stored, int digit, std::string& label)
{
    for (const std::string& text : stored) {
        const std::size_t tab = text.find('\t');
        if (tab == std::string::npos) continue;
        // In "Loyer\tCtrl+3" the TAB is at 5 and the digit at 11; only that character is compared,
        // not the "Ctrl+" before it.
        const std::size_t at = tab + kLongueurRaccourci;
        if (at < text.size() && text[at] == static_cast<char>('0' + digit)) {
            label = text.substr(0, tab);
            return true;
        }
    }
    return false;
}

std::size_t TakeCaretMarker(std::string& text)
{
    const std::size_t at = text.find('@');
    if (at != std::string::npos) text.erase(at, 1);
    return at;
}

int FindByLabelPrefix(const std::vector<std::string>& lines, const std::string& prefix)
{
    const std::string wanted = vizui::CopyUpper(prefix);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t first = lines[i].find('\t');
        const std::size_t second = first == std::string::npos ? first : lines[i].find('\t', first + 1);
        if (second == std::string::npos) continue;
        const std::string label = vizui::CopyUpper(std::string_view(lines[i]).substr(second + 1));
        // Only the shorter length is compared, so the label "Lo" matches the prefix "LOX", and an
        // empty prefix matches the first line with two TABs.
        const std::size_t n = std::min(label.size(), wanted.size());
        if (label.compare(0, n, wanted, 0, n) == 0) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace labels
