/*
 * Builds the rate editor's command line and starts the editor as a child process. Editors started
 * automatically are kept in a process-wide map keyed by table path and guarded by a mutex. Queries
 * poll a recorded process without blocking and drop it once it has ended, so the ended state is
 * reported once per start. A manual start first waits for an automatic editor on the same table.
 */
#include "vizadu/document/vat/rate_editor.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/base/error.h"
#include "platform/base/process.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/date_text.h"

namespace {

// Editors started automatically, by table path (compared exactly).
struct Registre {
    std::mutex lock;
    std::map<std::string, std::unique_ptr<plat::Process>> editeurs;
};

Registre& LeRegistre() {
    // A function-local static is initialised once, even when the first calls are concurrent.
    static Registre registre;
    return registre;
}

}  // namespace

std::vector<std::string> BuildRatesEditorArgs(const RatesEditorLaunch& launch, bool automatic) {
    std::vector<std::string> args;
    if (!launch.tabelleConfig.empty()) {
        args.push_back(launch.titre);
        args.push_back(launch.tabelleConfig);
    }
    args.push_back("/LANGUAGE");
    args.push_back(launch.langue);
    if (launch.tabelleLocale) {
        args.push_back("/LOCAL");
        args.push_back(launch.chemin);
    }
    if (automatic) {
        std::string years;
        int first = vizui::DayToYear(launch.premierJour);
        int last = vizui::DayToYear(launch.dernierJour);
        // Example: an accounting year from a day in 2023 to a day in 2024 gives "2023,2024". If
        // the first year is after the last, an empty value still follows "/YEARS".
        for (int year = first; year <= last; ++year) years += (years.empty() ? "" : ",") + std::to_string(year);
        args.push_back("/YEARS");
        args.push_back(years);
    }
    return args;
}

EtatEditeur QueryRatesEditor(const std::string& path) {
    Registre& registre = LeRegistre();
    std::lock_guard guard(registre.lock);
    auto found = registre.editeurs.find(path);
    if (found == registre.editeurs.end()) return EtatEditeur::kAucun;
    if (!found->second->Wait(0)) return EtatEditeur::kEnCours;
    // After the erase, a second query for the same path returns kAucun, so HasRatesEditorEnded is
    // true only once.
    registre.editeurs.erase(found);
    return EtatEditeur::kTermine;
}

bool AutoDownloadRatesTable(const std::string& path, const std::function<bool()>& attente) {
    if (QueryRatesEditor(path) != EtatEditeur::kEnCours) return true;
    return attente && attente();
}

bool HasRatesEditorEnded(const std::string& path) { return QueryRatesEditor(path) == EtatEditeur::kTermine; }

bool RunRatesTableEditor(const RatesEditorLaunch& launch, bool automatic, const std::function<bool()>& attente,
                         const std::function<void(int messageId)>& erreur) {
    if (launch.programme.empty()) return false;
    // Automatic starts skip this wait and replace any editor already recorded for the path.
    if (!automatic && !AutoDownloadRatesTable(launch.chemin, attente)) return false;
    plat::ProcessStart start;
    start.argv.push_back(launch.programme);
    for (std::string& arg : BuildRatesEditorArgs(launch, automatic)) start.argv.push_back(std::move(arg));
    std::unique_ptr<plat::Process> process;
    try {
        process = std::make_unique<plat::Process>(start);
    } catch (const plat::SystemError&) {
        if (erreur) erreur(IDS_RATE_EDITOR_NOT_STARTED);
        return false;
    }
    if (automatic) {
        Registre& registre = LeRegistre();
        std::lock_guard guard(registre.lock);
        registre.editeurs[launch.chemin] = std::move(process);
    }
    return true;
}
