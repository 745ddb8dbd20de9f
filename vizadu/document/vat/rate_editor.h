// Starting the rate editor on the document's rate table, and the process-wide record of the editors
// started automatically, so that the document can wait for one or re-read the table once it ended.
// The editor is started from an argument vector, never through a shell.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the command line of the rate editor is made of.
struct RatesEditorLaunch {
    std::string programme;        // the editor's program, from its settings; empty: not installed
    std::string tabelleConfig;    // the table named by the configuration file, may be empty
    std::string titre;            // the application's title
    std::string langue;           // language code of the loaded resources ("FRA")
    bool tabelleLocale = false;   // the document uses its local table
    std::string chemin;           // the document's rate-table path
    std::int32_t premierJour = 0; // the accounting year's first and last day numbers
    std::int32_t dernierJour = 0;
};

// The editor's arguments after the program: the title and configured table, "/LANGUAGE" and the
// language, "/LOCAL" and the path with the local table, and for an automatic start "/YEARS" with the
// calendar years of the accounting year joined by ",".
std::vector<std::string> BuildRatesEditorArgs(const RatesEditorLaunch& launch, bool automatic);

// What the process record knows of the editor started for a table.
enum class EtatEditeur { kAucun, kEnCours, kTermine };
// Polls without waiting; an ended editor is dropped from the record.
EtatEditeur QueryRatesEditor(const std::string& path);

// True when no editor runs for the table or it has ended; otherwise the caller's wait (the modal
// progress dialog) decides: true when the editor ended, false when the wait was abandoned.
bool AutoDownloadRatesTable(const std::string& path, const std::function<bool()>& attente);
bool HasRatesEditorEnded(const std::string& path);

// Starts the editor. Without the automatic flag it first waits for an editor running on the table;
// with it, the started editor is recorded under the table's path (replacing an earlier one). False
// when the editor is not installed, the wait was abandoned or the start failed (erreur is told
// message 41324).
bool RunRatesTableEditor(const RatesEditorLaunch& launch, bool automatic, const std::function<bool()>& attente,
                         const std::function<void(int messageId)>& erreur);
