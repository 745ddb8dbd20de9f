// The table folder as the options see it: whether a folder can be listed, the text of a system error,
// the table files of a folder, and copying them from one folder to another.
#pragma once

#include <functional>
#include <string>
#include <vector>

// 0 when the folder exists and its entries can be listed, else the system's error number.
int TestFolderAccess(const std::string& folder);
// The system's text of an error number; empty for none.
std::string GetSystemErrorText(int errorNumber);

// The table files of a folder, by name.
class CTCCLister {
public:
    // Every file of the folder matching the pattern, in name order.
    void List(const std::string& folder, const std::string& pattern);
    // The reference tables beside the table path ("change_*.tcc").
    void ListReferenceTables();
    void SetTablePath(const std::string& path) { tablePath_ = path; }
    int GetCount() const { return static_cast<int>(names_.size()); }
    const std::string& GetAt(int index) const { return names_.at(static_cast<std::size_t>(index)); }

private:
    std::vector<std::string> names_;
    std::string tablePath_;
};

enum class CopyOutcome { kCopied, kRefused, kFailed };

// Copies every table file (*.tcc) of source into destination. When some exist there already, ask
// gets the question (destination, the list, destination, source) and may refuse. A copy that fails is
// reported through failed (the file names) and ends in kFailed.
CopyOutcome CopyTableFiles(CTCCLister& lister, const std::string& source, const std::string& destination,
                           const std::function<bool(const std::string& question)>& ask,
                           std::vector<std::string>* failed = nullptr);
