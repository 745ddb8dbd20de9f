/*
 * Holds the open rate table, and passes data between the window, the table file, the
 * download-options file and the rates download. DetermineTablePath picks the file, and
 * OnNewDocument reads the reference mode and options before LoadTable reads the tables. Each edit
 * first goes through MarkChanged, which sets dirty_ and raises the dirty event. SaveTables writes
 * the table and then the options file, and writes nothing unless the last LoadTable left loaded_
 * true. The window is reached only through hooks_, whose members may be empty, as in the automatic
 * run.
 */
#include "cambiol/main_doc.h"

#include <filesystem>

#include "cambiol/cambiol_ids.h"
#include "libquessa/paths.h"
#include "platform/base/cformat.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/rc/module.h"

namespace {

constexpr const char* kSettings = "Settings";
constexpr const char* kSetup = "Setup";
constexpr const char* kCache = "CACHE";
constexpr const char* kDefaultRatesHost = "rates.corvant.ch";

std::string ErrorText(int errorNumber) { return std::generic_category().message(errorNumber); }

}  // namespace

// The two setup keys keep their default root, and only the user key is moved to the current user's
// hive. The rates server port is read as text and is checked only when connecting.
CambiolSettings CambiolSettings::FromRegistry() {
    CambiolSettings settings;
    settings.setupKey.SetCompany("Corvant");
    settings.setupKey.SetProduct("ExchangeRates");
    settings.accountingSetupKey.SetCompany("Corvant");
    settings.accountingSetupKey.SetProduct("Vedrin");
    settings.userKey.SetCompany("Corvant");
    settings.userKey.SetProduct("ExchangeRates");
    settings.userKey.SetRoot(plat::Hive::CurrentUser);
    settings.ratesServer.host = settings.setupKey.ReadString(kSetup, "RatesServerHost", kDefaultRatesHost);
    settings.ratesServer.port = settings.setupKey.ReadString(kSetup, "RatesServerPort", "443");
    settings.ratesServer.caFile = settings.setupKey.ReadString(kSetup, "RatesServerCaFile", "");
    return settings;
}

CMainDoc::CMainDoc(CambiolSettings settings, std::string localTablePath, std::vector<std::string> fileArguments,
                   DocHooks hooks)
    : settings_(std::move(settings)),
      hooks_(std::move(hooks)),
      localTablePath_(std::move(localTablePath)),
      fileArguments_(std::move(fileArguments)),
      currentYear_(static_cast<std::uint16_t>(plat::Now().year)),
      dirtyEvent_(plat::NamedEvent::Create(kDirtyEventName, true, false)),
      savedEvent_(plat::NamedEvent::Create(kSavedEventName, false, false)) {}

void CMainDoc::Show(const std::string& text) const {
    if (hooks_.showMessage) hooks_.showMessage(text);
}

void CMainDoc::UpdateViews() const {
    if (hooks_.updateViews) hooks_.updateViews();
}

// Precedence: the /LOCAL path first, then a program-and-path pair from the file arguments, then
// the setup or user file name. Both imposed flags are reset first, so a choice from an earlier
// call never survives.
void CMainDoc::DetermineTablePath() {
    pathImposedLocally_ = pathImposed_ = false;
    if (!localTablePath_.empty()) {
        tablePath_ = localTablePath_;
        pathImposedLocally_ = true;
        return;
    }
    // Both the imposing program and the path must be nonempty; a single argument falls through to
    // the settings.
    if (fileArguments_.size() >= 2 && !fileArguments_[0].empty() && !fileArguments_[1].empty()) {
        imposingProgram_ = fileArguments_[0];
        tablePath_ = fileArguments_[1];
        pathImposed_ = true;
        return;
    }
    const std::string defaultPath = settings_.setupKey.ReadString(kSetup, "FileName", "change.tcc");
    const std::string userPath = settings_.userKey.ReadString(kSettings, "FileName", "");
    const bool useDefault = settings_.userKey.ReadInt(kSettings, "UseDefaultFilename", 1) != 0;
    if (useDefault) {
        tablePath_ = defaultPath;
    } else if (userPath.empty()) {
        settings_.userKey.WriteInt(kSettings, "UseDefaultFilename", 1);
        tablePath_ = defaultPath;
    } else {
        tablePath_ = userPath;
    }
}

std::string CMainDoc::GetTableFileName() const {
    // With several references, each code has its own file in the table folder; otherwise
    // tablePath_ is used exactly as chosen.
    if (!multiRef_) return tablePath_;
    return JoinFolderAndName(GetTableFolder(), ReferenceTableName(currentRef_));
}

std::string CMainDoc::GetOptionsFilePath() const {
    const std::string table = GetTableFileName();
    const std::size_t dot = table.find_last_of('.');
    const std::size_t separator = table.find_last_of("/\\");
    // A dot counts as an extension only after the last separator: "a/change.tcc" gives
    // "a/change.tccini", while "dir.v2/change" gives "dir.v2/change.tccini".
    const bool hasExtension = dot != std::string::npos && (separator == std::string::npos || dot > separator);
    return (hasExtension ? table.substr(0, dot) : table) + ".tccini";
}

std::string CMainDoc::GetReferenceFromFileName(const std::string& fileName) {
    if (fileName == SingleReferenceTableName()) return "CHF";
    // Seven characters are skipped, the length of the "change_" prefix in the listing pattern:
    // "change_EUR.tcc" gives "EUR", and a name of seven characters or fewer gives an empty code.
    const std::size_t dot = fileName.find('.', 7);
    return fileName.size() > 7 ? fileName.substr(7, dot == std::string::npos ? std::string::npos : dot - 7) : "";
}

// A single-reference table always counts as CHF; with several references, the code before the
// file's extension decides.
bool CMainDoc::IsChfTable() const { return !multiRef_ || GetCodeBeforeExtension(GetTableFileName()) == "CHF"; }

bool CMainDoc::OnNewDocument() {
    DetermineTablePath();
    multiRef_ = settings_.userKey.ReadInt(kSettings, "UseMultiRef", 0) != 0;
    // currentRef_ is read only in multi-reference mode and falls back to CHF, so it is never empty
    // after this.
    currentRef_ = multiRef_ ? settings_.userKey.ReadString(kSettings, "CurrentRef", "") : "";
    if (currentRef_.empty()) currentRef_ = "CHF";
    // The options are read only after the reference mode is set, because their file name comes
    // from the table file name, which depends on multiRef_ and currentRef_.
    ReadDownloadOptions();
    return LoadTable();
}

bool CMainDoc::LoadTable() {
    const std::string path = GetTableFileName();
    // Tells whether the tables in memory already belong to this path, which decides below whether
    // a failed read may keep them.
    const bool sameFile = path == tables_.FileName();
    int error = 0;
    const TableIo result = tables_.ReadFile(path, &error);
    if (result == TableIo::kBusy) {
        // The other program keeps the table: the tables in memory stay as they are.
        Show(plat::FormatText(rc::LoadString(IDS_TABLE_BUSY), {path}));
        // True only when the tables already loaded are this same file's; a busy file at a new path
        // gives false.
        return loaded_ && sameFile;
    }
    if (result != TableIo::kOk) {
        if (result == TableIo::kDamaged) Show(plat::FormatText(rc::LoadString(IDS_TABLE_DAMAGED), {path}));
        // Tables of another file, or of a failed read, are never written under this name.
        if (!sameFile) tables_.RemoveAll();
        loaded_ = false;
        return false;
    }
    loaded_ = true;
    // Writability is checked again on each successful load, so SaveTables follows the file's
    // current state.
    readOnly_ = !IsFileWritable(path);
    UpdateViews();
    UpdateTitle();
    return true;
}

bool CMainDoc::SaveTables() {
    if (!loaded_) return false;  // never write tables that are not the file's
    if (readOnly_) {
        // For a read-only table only the options are written, and the call still counts as
        // success.
        WriteDownloadOptions();
        return true;
    }
    if (tables_.IsModified() || dirty_) {
        int error = 0;
        const TableIo result = tables_.WriteFile(GetTableFileName(), &error);
        if (result == TableIo::kBusy) {
            Show(plat::FormatText(rc::LoadString(IDS_TABLE_BUSY), {GetTableFileName()}));
            return false;
        }
        if (result != TableIo::kOk) {
            Show(plat::FormatText(rc::LoadString(IDS_CANNOT_WRITE), {error}));
            return false;
        }
        dirty_ = false;
        // The saved event is raised only after a successful write, and clearing dirty_ keeps an
        // unchanged table from being written again.
        savedEvent_.Set();
    }
    WriteDownloadOptions();
    return true;
}

bool CMainDoc::CheckFileAccess(const std::string& commandLine) {
    const std::string path = GetTableFileName();
    if (FileExists(path)) {
        readOnly_ = !IsFileWritable(path);
        return true;
    }
    // The missing file is always reported as ENOENT, and the message ends with the command line as
    // it was given.
    Show(plat::FormatText(rc::LoadString(IDS_CANNOT_READ), {path, ErrorText(ENOENT)}) +
         "\r\n\r\nCommand line: " + commandLine);
    return false;
}

std::string CMainDoc::GetTitle() const {
    std::string title = rc::LoadString(IDS_TITLE) + " - ";
    const std::string path = GetTableFileName();
    std::string sync = path;
    // For a synchronised table, the title shows the name of the first *.vdp file listed in the
    // same folder, without its extension, in place of the path.
    if (path.find(".vdsync") != std::string::npos) {
        const auto accounting = plat::ListFolder(GetTableFolder(), "*.vdp", plat::ListKind::kFiles);
        if (!accounting.empty()) {
            const std::string& name = accounting.front().name;
            sync = rc::LoadString(IDS_SYNCHRONISED) + " " + name.substr(0, name.find_last_of('.'));
        }
    }
    title += sync;
    if (readOnly_) title += " " + rc::LoadString(IDS_READ_ONLY);
    return title;
}

void CMainDoc::UpdateTitle() {
    if (hooks_.setTitle) hooks_.setTitle(GetTitle());
}

std::vector<std::string> CMainDoc::ListReferences() const {
    std::vector<std::string> references;
    for (const plat::FileEntry& entry : plat::ListFolder(GetTableFolder(), "change_*.tcc", plat::ListKind::kFiles))
        references.push_back(GetReferenceFromFileName(entry.name));
    return references;
}

void CMainDoc::SelectReference(const std::string& code) {
    currentRef_ = code;
    // The load result is not checked here: a failed read other than busy leaves loaded_ false,
    // which then stops SaveTables.
    LoadTable();
    SaveReferenceSettings();
}

void CMainDoc::SaveReferenceSettings() {
    settings_.userKey.WriteInt(kSettings, "UseMultiRef", multiRef_ ? 1 : 0);
    settings_.userKey.WriteString(kSettings, "CurrentRef", currentRef_);
}

void CMainDoc::SetCurrentYear(std::uint16_t year) {
    currentYear_ = year;
    UpdateViews();
}

std::vector<std::uint16_t> CMainDoc::ListedYears() const {
    std::vector<std::uint16_t> years = tables_.GetYears();
    // With no year in the tables, the current calendar year stands in, so the list is never empty.
    if (years.empty()) years.push_back(static_cast<std::uint16_t>(plat::Now().year));
    return years;
}

bool CMainDoc::YearKnown(std::uint16_t year) const {
    const std::vector<std::uint16_t> years = ListedYears();
    return std::find(years.begin(), years.end(), year) != years.end();
}

// Edits call this before changing the tables, so the flag and the event are set even when the
// table call then changes nothing.
void CMainDoc::MarkChanged() {
    dirty_ = true;
    dirtyEvent_.Set();
}

void CMainDoc::RemoveCurrency(const std::string& code) {
    MarkChanged();
    tables_.RemoveCurrency(code, currentYear_);
}

void CMainDoc::RenameCurrency(const std::string& oldCode, const std::string& newCode) {
    MarkChanged();
    tables_.RenameCurrency(oldCode, newCode, currentYear_);
}

void CMainDoc::SetCountry(const std::string& code, const std::string& text) {
    MarkChanged();
    tables_.SetCountry(code, text, currentYear_);
}

void CMainDoc::SetRate(const std::string& code, int month, RatePair pair) {
    MarkChanged();
    tables_.SetRate(code, currentYear_, month, pair, 0);
}

void CMainDoc::SetUnit(const std::string& code, std::int32_t unit) {
    MarkChanged();
    tables_.SetUnit(code, unit, currentYear_);
}

void CMainDoc::AddYear(std::uint16_t year) {
    MarkChanged();
    // The new year starts as a copy of the current year and then becomes the current year.
    tables_.CopyYear(currentYear_, year);
    SetCurrentYear(year);
}

void CMainDoc::RemoveYear(std::uint16_t year) {
    MarkChanged();
    tables_.RemoveYear(year);
    SetCurrentYear(tables_.NearestYear(year));
}

RefSwitch CMainDoc::SwitchToSeveralReferences(const std::string& typedCode, const std::string& fromFile) {
    const std::string code = UpperCase(typedCode);
    // The current table is saved first, so the file moved below holds the latest edits; the save
    // result is not checked.
    SaveTables();
    const std::string from = fromFile.empty() ? GetTableFileName() : fromFile;
    const std::string to = JoinFolderAndName(GetTableFolder(), ReferenceTableName(code));
    const std::error_code error = plat::MoveFileTo(from, to, false);
    if (error == std::errc::file_exists) {
        Show(plat::FormatText(rc::LoadString(IDS_FILE_EXISTS_CODE), {to}));
        return RefSwitch::kTargetExists;
    }
    // A move error is ignored once the source no longer exists, and the switch then goes on as if
    // the move had been done.
    if (error && FileExists(from)) {
        Show(plat::FormatText(rc::LoadString(IDS_CANNOT_RENAME), {from}) + "\n\n" + error.message());
        return RefSwitch::kFailed;
    }
    multiRef_ = true;
    SelectReference(code);
    SaveReferenceSettings();
    // Choosing CHF as the reference also fetches its rates for the current year and keeps months
    // that are already nonzero.
    if (code == "CHF") RefreshDownloadedRates();
    return RefSwitch::kDone;
}

RefSwitch CMainDoc::SwitchToOneReference() {
    SaveTables();
    // Only the CHF table becomes the single table; the files of the other references stay where
    // they are.
    const std::string from = JoinFolderAndName(GetTableFolder(), ReferenceTableName("CHF"));
    const std::string to = JoinFolderAndName(GetTableFolder(), SingleReferenceTableName());
    const std::error_code error = plat::MoveFileTo(from, to, false);
    if (error == std::errc::file_exists) {
        Show(plat::FormatText(rc::LoadString(IDS_FILE_EXISTS_CODE), {to}));
        return RefSwitch::kTargetExists;
    }
    if (error) {
        Show(plat::FormatText(rc::LoadString(IDS_CANNOT_RENAME), {from}) + "\n\n" + error.message());
        return RefSwitch::kFailed;
    }
    multiRef_ = false;
    currentRef_ = "CHF";
    // tablePath_ must name the moved file, because with multiRef_ off GetTableFileName returns it
    // directly.
    tablePath_ = to;
    SaveReferenceSettings();
    LoadTable();
    return RefSwitch::kDone;
}

void CMainDoc::ReadDownloadOptions() {
    const std::string file = GetOptionsFilePath();
    autoLoad = plat::GetProfileInt(file, kSettings, "AutoLoad", 0);
    replaceExisting = plat::GetProfileInt(file, kSettings, "ReplaceExisting", 0);
    createMissing = plat::GetProfileInt(file, kSettings, "CreateMissing", 0);
    eraseExisting = plat::GetProfileInt(file, kSettings, "EraseExistant", 0);
    lastAutoRead = plat::GetProfileString(file, kSettings, "LastAutoRead", "1900/01/01");
    // autoReadSet holds only the months fetched since this read; it is written under CACHE on each
    // save.
    autoReadSet.clear();
}

void CMainDoc::WriteDownloadOptions() {
    const std::string file = GetOptionsFilePath();
    try {
        plat::WriteProfileString(file, kSettings, "AutoLoad", std::to_string(autoLoad));
        plat::WriteProfileString(file, kSettings, "ReplaceExisting", std::to_string(replaceExisting));
        plat::WriteProfileString(file, kSettings, "CreateMissing", std::to_string(createMissing));
        plat::WriteProfileString(file, kSettings, "EraseExistant", std::to_string(eraseExisting));
        // LastAutoRead is set to today on every save, whether or not anything was downloaded.
        plat::WriteProfileString(file, kSettings, "LastAutoRead", TodayText());
        // The CACHE section is rewritten in full, with keys numbered from 1 and each value written
        // as year,month, so two fetched months give keys 1 and 2.
        plat::DeleteProfileSection(file, kCache);
        int key = 1;
        for (const auto& [year, month] : autoReadSet)
            plat::WriteProfileString(file, kCache, std::to_string(key++), plat::FormatC("%d,%d", year, month));
    } catch (const plat::Error&) {
        // The options only tell the accounting program whether to ask for a download; a folder that
        // cannot take them has already refused the table itself, which was reported.
    }
}

bool CMainDoc::DownloadRates(std::uint16_t year, const DownloadFlags& flags, const std::vector<std::uint16_t>& months,
                             DownloadResult& result, bool showErrors) {
    ShowMessage show;
    // Errors reach the window only when asked for; otherwise an empty show is passed on.
    if (showErrors) show = [this](const std::string& text) { Show(text); };
    return ::DownloadRates(tables_, settings_.ratesServer, year, flags, months, result, show);
}

void CMainDoc::RefreshDownloadedRates() {
    if (!loaded_) return;
    DownloadResult result;
    DownloadFlags flags;
    flags.keepNonZero = true;
    // All twelve months, numbered 0 to 11, are asked for, and months already nonzero are kept.
    DownloadRates(currentYear_, flags, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, result, false);
    UpdateViews();
}

bool CMainDoc::AutoDownloadYears(const std::vector<std::uint16_t>& years) {
    bool all = true;
    // Years after next year are skipped and do not count as a failure.
    const int lastYear = plat::Now().year + 1;
    for (std::uint16_t year : years) {
        if (year > lastYear) continue;
        DownloadFlags flags;
        flags.replaceExisting = replaceExisting != 0;
        DownloadResult result;
        if (!DownloadRates(year, flags, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, result, false)) {
            all = false;
            continue;
        }
        // Only the months actually merged are recorded, for the CACHE section written on save.
        for (int month : result.monthsMerged) autoReadSet.emplace_back(year, month);
    }
    return all;
}

int CMainDoc::RunAutomaticDownload(const std::string& yearsText) {
    // Exit codes: 2 when the table is not loaded, is read-only or cannot be saved; 1 when the
    // server is unreachable or a year failed; 0 otherwise.
    if (!loaded_) return 2;
    if (readOnly_) return 2;
    // A non-CHF table, or no years given, is only saved, with no download.
    if (!IsChfTable() || yearsText.empty()) return SaveTables() ? 0 : 2;
    if (!IsRatesServerReachable(settings_.ratesServer)) return 1;
    CUniqueWordArray years;
    for (const std::string& item : SplitText(yearsText, ',')) {
        const std::string text = TrimSpaces(item);
        int year = 0;
        bool digits = !text.empty() && text.size() <= 4;
        // A year counts only as one to four ASCII digits after trimming: " 42 " gives 42, while
        // "4x2" and "12345" are dropped, and AddUnique keeps repeated years once.
        for (char c : text) digits = digits && c >= '0' && c <= '9', year = year * 10 + (c - '0');
        if (digits) years.AddUnique(static_cast<std::uint16_t>(year));
    }
    // The table is read again just before downloading, so the merge starts from the file as it
    // stands now.
    LoadTable();
    const bool fetched = AutoDownloadYears(years.Values());
    // A failed save outweighs the download result and gives 2 even when every year was fetched.
    if (!SaveTables()) return 2;
    return fetched ? 0 : 1;
}
