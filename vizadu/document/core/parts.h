// The parts of the document that hold its settings: number formats, fonts, colours, the
// file options record, the presentation and access state, the ten filters, the file properties and
// the per-language texts.
// Each part sets every member's default where it is declared, so that a new document holds the
// settings of a new file without relying on zero-filled memory.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/params/filtre_ecritures.h"

struct Compte;
struct Ecriture;

// Amount and quantity formats.
struct DocFormats {
    MontantFormat montant{2, '.', '\'', '0', '0', '+', 0, '-', 0};   // hundredths
    MontantFormat quantite{3, '.', '\'', '0', '0', '+', 0, '-', 0};  // thousandths
    std::int32_t exportNombres = 0;     // plain-number option of the last export
};

// A logical font: height in logical units (negative: character height), weight, face name, and the
// rest of the description the file keeps with it.
struct DocFont {
    std::int32_t height = -10;
    std::int32_t weight = 400;
    std::string face = "Arial";
    std::int32_t width = 0;
    std::int32_t escapement = 0;    // tenths of a degree
    std::int32_t orientation = 0;   // tenths of a degree
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    bool operator==(const DocFont&) const = default;
};

// Thirteen colour words (0x00BBGGRR) of the view.
struct DocCouleurs {
    static constexpr int kCount = 13;
    // The built-in colour of a default-table index 0..12, 0 for another index.
    static std::uint32_t Defaut(int index);
    // The slot of `slots` that holds the colour of a default-table index (the file keeps them in
    // another order); -1 for another index.
    static int Slot(int index);
    DocCouleurs();
    std::array<std::uint32_t, kCount> slots;
};

// The file options record, as far as the document and its neighbours read it.
struct OptionsFichier {
    static constexpr std::uint32_t kQuatreChiffres = 0x8;       // dates with four-digit years
    static constexpr std::uint32_t kComptabiliser = 0x20000;     // posting to the shared books
    static constexpr std::uint32_t kTVACodes = 0x20000000;       // VAT accounts kept on the VAT codes
    static constexpr std::uint32_t kTVAComptes = 0x20;           // VAT accounts kept on the accounts
    static constexpr std::uint32_t kTVAComptes2 = 0x80000;
    static constexpr std::uint32_t kMethodeTauxNet = 0x80000;    // the net-tax-rate VAT method (same bit)
    static constexpr std::uint32_t kZeroMontants = 0x4000;       // zero amounts allowed
    static constexpr std::uint32_t kTousJournaux = 0x800;        // entries editable in every journal

    std::array<std::string, 4> textes;
    std::array<std::uint32_t, 4> masques{0xFFFFF3FF, 0xFFFFF3FF, 0xFFFFF3FF, 0xFFFFF3FF};
    std::array<std::int32_t, 4> mots{-1, -1, -1, -1};
    std::uint16_t option16 = 1;
    std::uint32_t options = 0x0040A001;
    std::uint16_t option16b = 0x003E;  // 0x703E in the municipal mode
    std::array<float, 4> echelles{1.0f, 1.0f, 1.0f, 1.0f};
    std::uint32_t optionsImpression = 0x0008083F;
    std::array<DocFont, 4> policesImpression{DocFont{-195, 700, "Arial"}, DocFont{-111, 400, "Arial"},
                                             DocFont{-139, 400, "Arial"}, DocFont{-250, 700, "Arial"}};
    std::int32_t dateSaisie = 0;       // current entry date, day number
    std::uint16_t dateSaisieMot = 1;
    std::string titre;                 // the accounting's title
    std::int32_t dateMin = 0;          // first day of the accounting year
    std::int32_t dateMax = 0;          // last day of the accounting year
    std::int32_t dateMinPrecedent = 0; // previous year's bounds
    std::int32_t dateMaxPrecedent = 0;
};

// What the row commands remember between uses: the accrual entry's choices, which the file keeps
// among its named values, and, while the file is open, the texts of the last invoice settlement on
// the purchase side (0) and the sale side (1) and the last target journal.
struct DocMemosLignes {
    std::int32_t dateRegularisation = 0;  // day number, 0 none
    std::string compteRegularisation;
    std::string prefixeRegularisation;
    bool dateEcritureRegularisation = false;
    struct TextesSolde {
        std::string comptePaiement, compteEscompte, libelle;
    };
    std::array<TextesSolde, 2> soldes;
    std::int16_t journalCible = 0;        // the last target journal of a transfer, 0 none yet
};

// What is shown and who may change it.
// What the amount calculator keeps while the books are open: its ten memories, the two preference
// choices of the entry line and the account of the interest calculator (whose dates, rates and day
// divisor the file keeps with the settings).
struct DocCalculatrice {
    std::array<Montant, 10> memoires{};  // in the units of the format they were set with (hundredths)
    std::int32_t reprise = 0;           // amount taken from: 0 the amount, 1 the foreign amount, 2 none
    std::int32_t copie = 0;             // result copied to: the same choices
    std::string compteInterets;
};

struct DocEtat {
    std::int32_t kind = -1;            // presentation kind shown, -1 none
    std::int32_t lignes = 0;           // lines of the shown presentation
    std::uint32_t droits = 1007;       // rights word of the password that opened the file
    std::int32_t motDePasse = -1;      // index of that password
    std::int32_t readOnly = 0;
    std::int32_t periodeGelee = 0;     // frozen-period switch
    std::int32_t dateGel = 0;          // freeze day
    std::int32_t dateGelPrecedente = 0;
    std::int32_t intelliSenseBusy = 0;
    std::int32_t choixImpression = -2; // stored choice of the print-account chooser
    char lettreOuverture = 'O';        // entry-code letters of opening and closing entries
    char lettreBouclement = 'B';
    std::uint16_t motFichier = 27;
    // The texts that start the nature codes of charges, revenues, expenditure, receipts and closing,
    // and each one's first character (0 for an empty text), the form older files kept.
    std::array<std::string, 5> prefixesClasses{"3", "4", "5", "6", "9"};
    std::array<char, 5> chiffresClasses{'3', '4', '5', '6', '9'};
    std::array<std::int32_t, 4> intelliSense{1, 1, 1, 1};  // auto-completion switches of the entry line
    std::int32_t saisieAuto = 2;
    std::int32_t saisieSens = 2;
    std::int32_t rapidActive = 0;      // instant filter of the search bar active
    std::string groupeRecherche;       // group typed in the flagged statement's pane (code-page text)
    std::string referenceRecherche;    // reference typed there
    std::int32_t impression = 0;       // a print job is being prepared
    std::uint32_t optionsSaisie = 0x080001C0;
    std::int32_t lectureFusion = 0;    // files are being read for a merge
    std::int32_t fusionNettoyee = 0;   // the merged-files list was dropped at opening
    std::int32_t fusionDetachee = 0;   // the file left its parent at opening
    std::int32_t modeDebug = 0;        // the developers' debug display is on (never stored)
    DocCalculatrice calculatrice;
};

// Presentation kinds held in DocEtat::kind.
namespace presentation {
inline constexpr int kJournal = 0;
inline constexpr int kPlan = 1;
inline constexpr int kBalance = 2;
inline constexpr int kExtrait = 3;
inline constexpr int kResumeTVA = 12;
inline constexpr int kDeclarationTVA = 13;
inline constexpr int kBudget = 14;
inline constexpr int kBudgetSuivant = 18;
inline constexpr int kTableur = 21;
}  // namespace presentation

// The instant filter of the search bar: its texts, and the tests of a row against them that the
// search supplies (a test left empty keeps every row).
struct RechercheRapide {
    std::string texte;      // search text
    std::string options;    // search-options text
    std::function<bool(const Compte&)> comptePlan;    // account line of the chart and the budgets
    std::function<bool(const Compte&)> compteBilan;   // account line of the balance and the statements
    std::function<bool(const Ecriture&)> ecriture;    // entry row
};

// The spreadsheet shown (kind 21): which one, and whether it may be edited and is being edited.
struct DocTableur {
    const void* courant = nullptr;     // the shown spreadsheet, null when none
    std::int32_t editable = 0;
    std::int32_t enModification = 0;
};

// Ten filters shared by the presentation kinds.
struct DocFiltres {
    static constexpr int kSlots = 10;
    std::array<CFiltreEcritures, kSlots> slots;
};

// Version numbers and properties of the file.
struct DocFichier {
    static constexpr std::uint16_t kVersionFormat = 74;
    std::uint16_t versionNumber = kVersionFormat;
    std::uint16_t saveAsVersionNumber = 0;
    std::uint16_t formatRead = 0;
    std::uint16_t version1 = 18;
    std::uint16_t version2 = 8;
    std::uint16_t modeProgramme = 0;   // 2 municipal, 0 otherwise
    std::int64_t creation = 0;         // seconds since 1.1.1970
    std::int32_t nbPeriodes = 0;       // imputation periods in use
    std::int32_t periodesStandard = 0; // the standard period sets were added
    std::int32_t analytique = 0;       // cost accounting switched on
    std::int64_t modifEcritures = 0;   // last change of the entries, seconds since 1.1.1970
    std::int64_t modifPlan = 0;        // last change of the chart, the same
};

// How the public-accounting chart fills category, type and group from a typed number. Each pattern
// text is a list of patterns separated by '|' matched against the whole number. Off, empty and 0
// outside the public-accounting mode.
struct SyntaxeComptes {
    std::int32_t active = 0;
    std::int32_t groupementAuto = 0;
    std::string actifs, passifs, charges, revenus, depenses, recettes, groupes, exploitation;
    // Group rules of assets, liabilities, expenses, revenues, expenditures and receipts: 1 the part
    // before the first '.', 2 that part and the second part without its last character, 0 and 3 none.
    std::array<std::int32_t, 6> regles{};

    // The defaults of a new file of the public-accounting mode.
    static SyntaxeComptes Communale();
};

// The file's own wording of program texts: one list per chart language (language 0 starts with the
// program's texts, the others empty) and the count of texts each list held in the file it was read from.
struct DocTextesLangues {
    static constexpr int kLangues = 5;
    std::array<TextesListe, kLangues> listes;
    std::array<int, kLangues> stockes{};
};
