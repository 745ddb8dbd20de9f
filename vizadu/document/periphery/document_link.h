// The link from an entry to its document in an outside document-management system: the settings
// kept with the file, the expansion of their templates by the fields of an entry, the choice of one
// file when the target is a pattern, and the start of the program or the desktop's opener.
//
// A template's parameters are split into arguments before anything is put in, and every field goes
// into one argument: no field of an entry, nor a text read from a received file, ever becomes part
// of a command text. Settings that this user has neither made nor confirmed are shown and asked for
// before their first run; the confirmation lives in the user's settings, never in the file.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CDualArchive;
class CVedrinDoc;
struct Ecriture;
namespace plat {
struct ProcessStart;
}

// Settings of the link; the file keeps them as one text block.
struct GedSettings {
    static constexpr int kModeShell = 0;
    static constexpr int kModeProgramme = 1;
    static constexpr int kReserve = 10;

    std::int32_t actif = 0;               // the link is on
    std::string nomMenu;                  // name of the command in the right-click menu (20 characters)
    std::string texte2;                   // kept as read
    std::int32_t mode = kModeShell;
    std::int32_t afficheErreurs = 0;      // failures of the desktop's opener are told
    std::string shellOperation;           // kept; the desktop's opener has a single operation
    std::string shellCible;               // template: file, folder, address or pattern
    std::string shellParametres;          // template of the arguments
    std::string shellDossier;             // template of the current folder
    std::string programme;                // program path, used as typed
    std::string programmeParametres;      // template of the arguments
    std::string programmeDossier;         // template of the current folder
    std::array<std::uint32_t, kReserve> reserveMots{};
    std::array<std::string, kReserve> reserveTextes;

    // Reads or writes the block; the file version changes nothing in its layout.
    void Serialize(CDualArchive& ar, int version);
    bool operator==(const GedSettings&) const = default;
};

// Expands the placeholders %1 .. %12 of a template by the entry's fields, in one pass: a field's
// text is never read for placeholders. pieceUsed, when given, tells whether %3 was met.
void GetCheminGED(CVedrinDoc& doc, std::string& modele, const Ecriture& entry, bool* pieceUsed);

// What ChoisitFichierGED answers.
enum : int {
    kGedFichierChoisi = 1,    // target holds the chosen file
    kGedChoixAnnule = 2,      // the user cancelled: target empty
    kGedAucunFichier = 3,     // no match, or the folder cannot be listed: target unchanged
};
// The user's choice among several files (dialog 1703): the index chosen, or -1 to cancel.
using GedChoixFichier = std::function<int(const std::vector<std::string>& names)>;
// Turns a pattern ('*' or '?' in its file name) into one file of its folder. With pieceUsed and an
// all-digit document number, only names whose number run equals that number are kept (00123 matches
// 123, 1123 does not).
int ChoisitFichierGED(const std::string& pattern, std::string& target, const Ecriture& entry, bool pieceUsed,
                      const GedChoixFichier& choix);

// What starting the entry's document needs from outside the document.
struct GedServices {
    GedChoixFichier choix;                                        // dialog 1703
    std::function<void(const std::string& text)> message;        // a message box with OK
    // Shows the program and arguments of settings not yet confirmed: true to run them.
    std::function<bool(const std::vector<std::string>& argv)> confirme;
    // The user's own store of confirmed settings (a key made of the file's id and the settings).
    std::function<bool(const std::string& key)> estConfirme;
    std::function<void(const std::string& key)> retient;
    std::string fichierId;                                        // identifies the accounting file
    // Starts a program never waited for; throws plat::SystemError on failure. Empty: the platform's.
    std::function<pid_t(const plat::ProcessStart&)> lance;
};

// The key under which the user's confirmation of the document's current settings is kept.
std::string GedConfirmationKey(const GedSettings& settings, const std::string& fileId);

// The confirmations this user gave, kept in the user's own settings (never in the accounting file),
// one value per file id and settings.
class GedConfirmationsUtilisateur {
public:
    explicit GedConfirmationsUtilisateur(std::string section = "Software\\Corvant\\Vedrin32\\DocumentLink")
        : m_section(std::move(section)) {}
    bool EstConfirme(const std::string& key) const;
    void Retient(const std::string& key) const;
    // Points the services' store calls at a copy of this store.
    void Branche(GedServices& services) const;

private:
    std::string m_section;
};

// The argument vector and folder that opening the entry's document runs, without running it.
// 0, kGedChoixAnnule or kGedAucunFichier (shell mode with a pattern).
int PrepareDocumentGED(CVedrinDoc& doc, const GedSettings& settings, const Ecriture& entry, const GedServices& services,
                       std::vector<std::string>& argv, std::string& folder);

// Opens the entry's document with the document's settings. Failures are told through
// services.message as the settings ask; 0 started, 1 nothing started.
int OuvreDocumentGED(CVedrinDoc& doc, const Ecriture& entry, const GedServices& services);
