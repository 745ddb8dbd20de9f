// Cambiol's document: the rate tables of one file and everything that decides which file that is (the
// command line, the settings, one or several reference currencies), the changes the windows ask for,
// the download options kept beside the table, and the two named events through which the accounting
// program learns that the table has unsaved changes and that it was saved.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cambiol/currency_tables.h"
#include "cambiol/https_reader.h"
#include "cambiol/rates_download.h"
#include "cambiol/registry_settings.h"
#include "cambiol/utilities.h"
#include "platform/base/named_object.h"

// The settings the document reads and writes.
struct CambiolSettings {
    CRegistryKey setupKey;            // HKLM Corvant\ExchangeRates: installation values
    CRegistryKey accountingSetupKey;  // HKLM Corvant\Vedrin: the accounting program's installation
    CRegistryKey userKey;             // HKCU Corvant\ExchangeRates: the user's values and the profile
    HttpsEndpoint ratesServer;        // from setup values RatesServerHost, RatesServerPort, RatesServerCaFile

    static CambiolSettings FromRegistry();
};

// What the document asks of the windows; each may be left empty (nothing is shown then).
struct DocHooks {
    std::function<void(const std::string& text)> showMessage;
    std::function<bool(const std::string& text)> askYesNo;
    std::function<void()> updateViews;
    std::function<void(const std::string& title)> setTitle;
};

// How a switch between one and several reference currencies ended.
enum class RefSwitch { kDone, kTargetExists, kFailed };

class CMainDoc {
public:
    static constexpr const char* kDirtyEventName = "VedrinDocDirtyEvent";
    static constexpr const char* kSavedEventName = "VedrinDocSavedEvent";

    CMainDoc(CambiolSettings settings, std::string localTablePath, std::vector<std::string> fileArguments,
             DocHooks hooks = {});

    // Table path and file.
    void DetermineTablePath();
    std::string GetTableFileName() const;
    std::string GetOptionsFilePath() const;
    std::string GetTableFolder() const { return FolderOfPath(tablePath_); }
    static std::string GetReferenceFromFileName(const std::string& fileName);
    bool IsChfTable() const;
    // Reads the settings and the table; false when the table cannot be loaded.
    bool OnNewDocument();
    // Rereads the table when another program rewrote it; false when it cannot be read.
    bool LoadTable();
    // Writes the table when it changed, then the download options; false (and a message) on failure.
    bool SaveTables();
    // True when the table exists (readOnly then set); otherwise the message, false.
    bool CheckFileAccess(const std::string& commandLine);
    std::string GetTitle() const;
    void UpdateTitle();
    std::vector<std::string> ListReferences() const;
    void SelectReference(const std::string& code);
    void SaveReferenceSettings();
    void SetCurrentYear(std::uint16_t year);
    // The years the year list shows: the table's, or the current calendar year alone.
    std::vector<std::uint16_t> ListedYears() const;
    bool YearKnown(std::uint16_t year) const;

    // Changes of the shown year; each marks the document and signals the dirty event.
    void RemoveCurrency(const std::string& code);
    void RenameCurrency(const std::string& oldCode, const std::string& newCode);
    void SetCountry(const std::string& code, const std::string& text);
    void SetRate(const std::string& code, int month, RatePair pair);
    void SetUnit(const std::string& code, std::int32_t unit);
    void AddYear(std::uint16_t year);
    void RemoveYear(std::uint16_t year);

    // One table file per reference currency from now on: the present table (or the file given)
    // becomes the code's.
    RefSwitch SwitchToSeveralReferences(const std::string& code, const std::string& fromFile = {});
    // Back to one table "change.tcc", made from the CHF table.
    RefSwitch SwitchToOneReference();

    // Downloads.
    void ReadDownloadOptions();
    void WriteDownloadOptions();
    // Fetches and merges the shown year; false when its answer cannot be had.
    bool DownloadRates(std::uint16_t year, const DownloadFlags& flags, const std::vector<std::uint16_t>& months,
                       DownloadResult& result, bool showErrors);
    // The silent refresh of the proposed rates of the shown year.
    void RefreshDownloadedRates();
    // The automatic download of the listed years; false when a year could not be fetched.
    bool AutoDownloadYears(const std::vector<std::uint16_t>& years);
    // The automatic run: 0 done (or nothing to do), 1 the server could not be reached or a year failed,
    // 2 the table cannot be read or written.
    int RunAutomaticDownload(const std::string& yearsText);

    // Reads for the windows.
    const CCurrencyTableSet& Tables() const { return tables_; }
    bool IsReadOnly() const { return readOnly_; }
    bool IsMultiRef() const { return multiRef_; }
    bool IsDirty() const { return dirty_; }
    std::uint16_t GetCurrentYear() const { return currentYear_; }
    const std::string& GetCurrentRef() const { return currentRef_; }
    bool ShowsChfRates() const { return !multiRef_ || currentRef_ == "CHF"; }
    bool PathImposed() const { return pathImposed_ || pathImposedLocally_; }
    bool PathImposedLocally() const { return pathImposedLocally_; }
    bool PathImposedByProgram() const { return pathImposed_; }
    const std::string& ImposingProgram() const { return imposingProgram_; }
    const std::string& TablePath() const { return tablePath_; }
    const CambiolSettings& Settings() const { return settings_; }
    DocHooks& Hooks() { return hooks_; }

    // Download options of the table (its options file).
    int autoLoad = 0;
    int replaceExisting = 0;
    int createMissing = 0;
    int eraseExisting = 0;
    std::string lastAutoRead;
    CUniqueWordArray downloadMonths;
    std::vector<std::pair<int, int>> autoReadSet;  // (year, month) merged by the automatic download
    std::string renamedRef;  // the reference whose file was just renamed or deleted

private:
    void MarkChanged();
    void Show(const std::string& text) const;
    void UpdateViews() const;

    CambiolSettings settings_;
    DocHooks hooks_;
    std::string localTablePath_;
    std::vector<std::string> fileArguments_;
    CCurrencyTableSet tables_;
    bool loaded_ = false;  // the tables in memory are the file's; only then are they ever written
    bool dirty_ = false;
    bool readOnly_ = false;
    bool multiRef_ = false;
    bool pathImposedLocally_ = false;
    bool pathImposed_ = false;
    std::string imposingProgram_;
    std::string tablePath_;
    std::uint16_t currentYear_ = 0;
    std::string currentRef_ = "CHF";
    plat::NamedEvent dirtyEvent_;
    plat::NamedEvent savedEvent_;
};
