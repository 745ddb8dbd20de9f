// Which monthly rate table a document uses: the table named by a "Change.INI" beside the document or
// the program, the shared table of the rate editor's settings, or the document's local table; the
// per-reference-currency tables, the table's options file and the copy of the shared table into the
// local one.
#pragma once

#include <functional>
#include <string>

class CVedrinDoc;

// The rate editor's settings that the accounting program reads.
struct RatesEditorSettings {
    bool useDefaultFilename = true;       // user setting "UseDefaultFilename"
    std::string machineFileName = "change.txt";  // machine-wide "FileName"
    std::string userFileName;             // user "FileName"
    bool useMultiRef = false;             // one table per reference currency
};

// "ChangeFile" of the first "Change.INI" that can be read (the document's folder, then the program's);
// empty when none or no such key. iniPath, when given, receives the file it came from.
std::string GetRatesTableFilename(const CVedrinDoc& doc, const std::string& programFolder,
                                  std::string* iniPath = nullptr);
// The shared table of the editor's settings, "change.txt" when they name none.
std::string GetDefaultRatesTableFilename(const RatesEditorSettings& settings);
// The document's folder followed by "local.tcc".
std::string GetLocalRatesTableFilename(const CVedrinDoc& doc);
// The local table with the local switch on; else the configured table, else the shared one.
std::string RefreshRatesTableFilename(const CVedrinDoc& doc, bool localTable, const std::string& programFolder,
                                      const RatesEditorSettings& settings);
// The table actually read: with one table per reference currency, "change_<code>.tcc" in the folder
// of the path.
std::string RatesTableForReference(const std::string& path, const RatesEditorSettings& settings,
                                   const std::string& referenceCurrency);
// "AutoLoad" of section "Settings" in the table's options file (its extension replaced by ".tccini").
bool ReadRatesTableAutoLoad(const std::string& tablePath);

// Copies the shared table over the local one. An existing local table is replaced only when replace
// (asked with the local and the shared path) says yes; true then too without copying. False only
// when the copy failed.
bool CopyDefaultRatesTable(const std::string& local, const std::string& shared,
                           const std::function<bool(const std::string&, const std::string&)>& replace);
