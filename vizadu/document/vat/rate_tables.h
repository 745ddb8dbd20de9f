// Which monthly rate table a document uses: the table named by a "Change.INI" beside the document or
// the program, the shared table of the rate editor's settings, or the document's local table; the
// per-reference-currency tables, the table's options file and the copy of the shared table into the
// local one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "vizadu/document/vat/rate_table_reader.h"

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

class CIDObject;

// The document's monthly rates: the table set it reads, the year tables the presentations use and the
// path of the table, recomputed at every load and never stored in the file.
struct CoursMensuelsDoc {
    std::string chemin;
    std::map<std::int16_t, CCurrencyYearTable> annees;
};

// Where the table comes from and how the wait for a running editor is asked.
struct ChargementTabelle {
    bool tabelleLocale = false;          // the local-table switch of the file
    std::string dossierProgramme;        // where a "Change.INI" of the installation lies
    RatesEditorSettings reglages;
    std::function<bool()> attente;       // the modal wait for an editor still running on the table
};

// Waits for an editor running on the table, refreshes the path (per reference currency when the
// editor keeps one table per currency) and reads the table into set; on success its years are copied
// into the document's rates. The load result of the set (non-zero on success); chemin receives the
// path read.
int LoadRatesTable(const CVedrinDoc& doc, CoursMensuelsDoc& cours, CCurrencyTableSet& set,
                   const std::string& referenceCurrency, const ChargementTabelle& chargement, std::string& chemin);

// Text 162 of the table dialog: the table cannot be found.
inline constexpr int kTabelleIntrouvable = 1585;
// The dialog that names the table and the currencies that use it.
using AvertitTabelle = std::function<void(const std::string& path, const std::vector<std::string>& codes,
                                          const std::string& referenceCurrency)>;
// 0 when no currency takes its rates from the table (coursMensuels tells which do); otherwise loads
// it and, unless silent, shows the dialog when that failed. The load result.
int CheckExternalRateTables(CVedrinDoc& doc, CoursMensuelsDoc& cours, CCurrencyTableSet& set,
                            const ChargementTabelle& chargement, bool silent,
                            const std::function<bool(const CIDObject& currency)>& coursMensuels,
                            const AvertitTabelle& avertit);

// The table named by a "Change.INI" that cannot be opened for reading and writing: message 41396
// (given the table and the configuration file it was named in) is shown.
void CheckChangeFileAccess(const CVedrinDoc& doc, const std::string& programFolder,
                           const std::function<void(const std::string& table, const std::string& iniPath)>& message);
