/*
 * Chooses which monthly rate table a document reads, and loads it. The path comes from the local
 * switch, a "Change.INI" key or the editor's settings, and may then be redirected to a
 * per-reference-currency table. LoadRatesTable waits for a running editor, refreshes the path and
 * copies the set's years into the document. CheckExternalRateTables runs it only when some
 * currency uses monthly rates.
 */
#include "vizadu/document/vat/rate_tables.h"

#include <filesystem>

#include "libquessa/key_value_file.h"
#include "platform/base/file.h"
#include "platform/base/ini.h"
#include "vizadu/document/vat/rate_editor.h"
#include "vizadu/document/core/vedrin_doc.h"

namespace fs = std::filesystem;

std::string GetRatesTableFilename(const CVedrinDoc& doc, const std::string& programFolder, std::string* iniPath) {
    for (const fs::path& folder : {fs::path(doc.GetDossierFichier()), fs::path(programFolder)}) {
        if (folder.empty()) continue;
        const fs::path ini = folder / "Change.INI";
        CKeyValueFile file;
        // The first file that loads decides, even without the key, so the program folder's file is
        // then not read.
        if (!file.Load(ini.string())) continue;
        if (iniPath) *iniPath = ini.string();
        std::string value;
        file.Lookup("ChangeFile", value);
        return value;
    }
    return {};
}

std::string GetDefaultRatesTableFilename(const RatesEditorSettings& settings) {
    std::string name = settings.useDefaultFilename ? settings.machineFileName : settings.userFileName;
    return name.empty() ? "change.txt" : name;
}

// This is plain concatenation, so the folder must already end with a separator.
std::string GetLocalRatesTableFilename(const CVedrinDoc& doc) { return doc.GetDossierFichier() + "local.tcc"; }

std::string RefreshRatesTableFilename(const CVedrinDoc& doc, bool localTable, const std::string& programFolder,
                                      const RatesEditorSettings& settings) {
    if (localTable) return GetLocalRatesTableFilename(doc);
    std::string configured = GetRatesTableFilename(doc, programFolder);
    return configured.empty() ? GetDefaultRatesTableFilename(settings) : configured;
}

std::string RatesTableForReference(const std::string& path, const RatesEditorSettings& settings,
                                   const std::string& referenceCurrency) {
    if (!settings.useMultiRef) return path;
    // Example: "tables/change.txt" with reference "EUR" gives "tables/change_EUR.tcc".
    return (fs::path(path).parent_path() / ("change_" + referenceCurrency + ".tcc")).string();
}

bool ReadRatesTableAutoLoad(const std::string& tablePath) {
    fs::path options(tablePath);
    options.replace_extension(".tccini");
    // A missing file or key reads as 0, meaning no automatic load.
    return plat::GetProfileInt(options, "Settings", "AutoLoad", 0) != 0;
}

bool CopyDefaultRatesTable(const std::string& local, const std::string& shared,
                           const std::function<bool(const std::string&, const std::string&)>& replace) {
    // The copy happens when no local table exists or when replace says yes. Without a callback, an
    // existing table is kept.
    if (fs::exists(local) && !(replace && replace(local, shared))) return true;
    std::error_code error;
    // The error-code overload reports failure instead of throwing.
    fs::copy_file(shared, local, fs::copy_options::overwrite_existing, error);
    return !error;
}

int LoadRatesTable(const CVedrinDoc& doc, CoursMensuelsDoc& cours, CCurrencyTableSet& set,
                   const std::string& referenceCurrency, const ChargementTabelle& chargement, std::string& chemin) {
    chemin = cours.chemin;
    // The wait uses the previous path, the one an automatic editor was started for, before the
    // path is recomputed.
    AutoDownloadRatesTable(chemin, chargement.attente);
    cours.chemin = RefreshRatesTableFilename(doc, chargement.tabelleLocale, chargement.dossierProgramme,
                                             chargement.reglages);
    chemin = RatesTableForReference(cours.chemin, chargement.reglages, referenceCurrency);
    // The years are cleared first so a failed load leaves the document without years. An unchanged
    // file still copies the set's years.
    cours.annees.clear();
    const int result = set.LoadFile(chemin);
    if (result != 0) cours.annees = set.Annees();
    return result;
}

int CheckExternalRateTables(CVedrinDoc& doc, CoursMensuelsDoc& cours, CCurrencyTableSet& set,
                            const ChargementTabelle& chargement, bool silent,
                            const std::function<bool(const CIDObject&)>& coursMensuels, const AvertitTabelle& avertit) {
    std::vector<std::string> codes;
    for (const CIDObject* currency : doc.Listes().monnaies)
        if (coursMensuels(*currency)) codes.push_back(currency->GetName());
    if (codes.empty()) return 0;
    std::string chemin;
    const int result = LoadRatesTable(doc, cours, set, doc.MonnaieBase(), chargement, chemin);
    // The dialog gets the path actually read, after any per-currency redirection.
    if (result == 0 && !silent && avertit) avertit(chemin, codes, doc.MonnaieBase());
    return result;
}

void CheckChangeFileAccess(const CVedrinDoc& doc, const std::string& programFolder,
                           const std::function<void(const std::string&, const std::string&)>& message) {
    std::string ini;
    const std::string table = GetRatesTableFilename(doc, programFolder, &ini);
    if (table.empty()) return;
    try {
        // Only the read-write open is tested; nothing is read or written.
        plat::File probe(table, plat::File::OpenMode::kReadWrite);
    } catch (const std::exception&) {
        if (message) message(table, ini);
    }
}
