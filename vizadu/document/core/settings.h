// The settings of the document that the accounting file keeps in its plain settings runs: options of
// the presentations, the general definitions, the municipal presentations, the VAT statement and its
// conversions, the imports, the interest calculator, the fiduciary link, the cost-centre and budget
// presentations, the save counters and the digest of the books.
// Settings whose only known role is their owner are kept in that owner's array `v`, in file order;
// the settings the program reads by name have their own member. Every member holds its new-document
// value where it is declared.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Options of the presentations and of their parameter pages.
struct ReglagesPresentations {
    std::vector<std::int32_t> listeEntiers;  // a fourth integer list of the presentations
    std::string titre;                       // a presentation title text (code-page text)
    // Three column tables of ten positions (thousandths of the width) with 4, 6 and 4 columns.
    std::array<std::array<std::int32_t, 10>, 3> colonnes{{{0, 150, 700, 850, 1000},
                                                          {0, 100, 500, 625, 750, 875, 1000},
                                                          {0, 150, 700, 850, 1000}}};
    std::int32_t nombreVue = 1;              // a count of the presentation view, at least 1
    std::array<std::int32_t, 4> sousTitres{};  // settings of the presentation subtitles
    std::array<std::int32_t, 52> v{};
    bool operator==(const ReglagesPresentations&) const = default;
};

// Settings of the general definitions.
struct ReglagesDefGen {
    std::int32_t contrepartieMultiple = 0;   // counter-account fill of multiple entries
    std::int32_t optionExtraColumns = 0;
    std::int32_t avertitSansPeriode = 0;     // warn when an entry has no period
    std::int32_t optionTextFields = 0;
    std::int32_t garderDateTravail = 0;      // the working date is kept in the file
    std::int32_t niveaux = 1;                // a level count, 1 to 6
    std::int32_t interrupteur = 0;           // switches the next setting on
    std::int32_t valeurInterrupteur = 0;
    std::array<std::int32_t, 30> v{};
    bool operator==(const ReglagesDefGen&) const = default;
};

// Options of the municipal task presentations and balance sheet, and the budget carry-over command.
struct ReglagesNMC {
    static constexpr std::int32_t kNiveauxMax = 6;
    std::array<std::int32_t, 9> taches{};
    std::array<std::int32_t, 4> bilan{};
    std::int32_t niveauxTaches = 1;          // levels of the task presentations, 1 to 6
    std::int32_t niveauxBilan = 1;           // levels of the balance sheet, 1 to 6
    std::array<std::int32_t, 6> reportBudget{};  // kept only in the municipal mode
    bool operator==(const ReglagesNMC&) const = default;
};

// VAT statement definitions, summaries, printed form, conversions and rate sets in use.
struct ReglagesTVA {
    float controleTaux = 0.0f;               // a setting of the VAT control presentation
    std::int32_t anneeDefinition = 2000;     // kind of the first VAT statement definition, a year
    std::int32_t nombreDefinitions = 1;      // VAT statement definitions in use, 0 to 5
    std::int32_t definitionCourante = 0;
    std::int32_t marqueFormCodes = 0;        // the form codes were repaired
    std::int32_t marqueTVACodes = 0;         // the VAT codes were repaired
    std::int32_t jeuTaux = 0;                // the VAT rate set in use
    std::int32_t interrupteurTaux2011 = 0;
    std::int32_t dateChangement = 43100;     // standard VAT change day, 1.1.2018
    std::int32_t periodeDebut = 0;           // VAT statement period, day numbers, 0 = none
    std::int32_t periodeFin = 0;
    std::int32_t decompteActif = 0;          // the VAT statement switch
    std::int32_t decomptesNouveaux = 1;      // the new saved VAT statements are used
    std::int32_t methodeForfait = 0;         // net tax rate: flat-rate statement (not 0) or debt method
    std::int32_t periodeDeclaration = 0;     // declaration period kind 0, 1 or 2
    std::int32_t conversionDepart = 0;       // a VAT conversion setting that starts at 0 on each open
    std::int32_t avertitTauxFacture = 0;     // warn about the invoicing rate
    std::array<std::int32_t, 22> v{};
    bool operator==(const ReglagesTVA&) const = default;
};

// Imports of entries, the personal import and the posting of exchange files.
struct ReglagesImports {
    std::array<std::int32_t, 11> perso{};    // settings of the personal import
    std::array<std::int32_t, 11> v{};
    bool operator==(const ReglagesImports&) const = default;
};

// The interest calculator of the amount calculator.
struct CalculInterets {
    double taux = 1.0;                       // percent
    double tauxNegatif = 0.0;                // percent
    std::int32_t jours = 360;                // days in a year
    std::int32_t debut = 0;                  // remembered dates, day numbers
    std::int32_t fin = 0;
    bool operator==(const CalculInterets&) const = default;
};

// The dates of the fiduciary link that its state and boundary do not give.
struct DatesFiduciaire {
    std::int32_t dateEnvoi = 0;              // day the client sent the file, day number
    std::int32_t dateRetour = 0;             // day the fiduciary sent it back
    bool operator==(const DatesFiduciaire&) const = default;
};

// The cost-centre presentation and the cost-centre list dialog.
struct ReglagesAnalytique {
    static constexpr std::int32_t kChoixMax = 7;
    std::int32_t choix = 0;                  // 0 to 7; formats before the budget extension know 0 to 5
    std::array<std::int32_t, 17> v{};
    bool operator==(const ReglagesAnalytique&) const = default;
};

// The budget presentations, the budget grid and the budgets.
struct ReglagesBudget {
    std::int32_t type = 0;                   // formats before the budget extension know 0 to 3
    std::int32_t nombre = 1;                 // a count, at least 1
    std::array<std::int32_t, 5> v{};
    bool operator==(const ReglagesBudget&) const = default;
};

// The new year and its opening.
struct ReglagesNouvelleAnnee {
    std::string texteSoldeOuverture;         // code-page text
    std::array<std::int32_t, 5> v{};
    bool operator==(const ReglagesNouvelleAnnee&) const = default;
};

// Frame and document commands.
struct ReglagesCommandes {
    std::array<std::int32_t, 10> v{};
    bool operator==(const ReglagesCommandes&) const = default;
};

// The new-file road, the attachments, the merge commands, the spreadsheet tables and the life cycle.
struct ReglagesFichier {
    std::array<std::uint32_t, 4> guid{};     // the file's identifier, words as GuidValue keeps them
    std::int32_t interrupteurNMC = 0;        // a switch stored inverted by the municipal program
    std::int32_t compteurPiecesJointes = 0;  // last attachment-set id given
    std::int32_t idFusionNouvelles = 0;      // id of the merge of new entries
    std::int32_t ecritApres96 = 0;           // 1 when the file was written in a format above 96
    std::int32_t marqueurGeneral = 1;        // while reading: the file carries two settings of block 41
    std::int32_t profondeurNatures = 0;      // the nature depth, 3 or 4; 0 to compute it from the natures
    std::array<std::int32_t, 13> v{};
    bool operator==(const ReglagesFichier&) const = default;
};

// Counters of the file and the digest of its books.
struct CompteursFichier {
    std::int32_t enregistrements = 0;        // saves
    std::int32_t enregistrementsSous = 0;    // saves under another name
    std::int32_t enregistrementsJournal = 0; // logged saves
    std::int32_t declarationsTVA = 0;        // electronic VAT declarations sent
    std::int32_t nombreComptes = 0;          // accounts and entries when the file was saved
    std::int32_t nombreEcritures = 0;
    std::array<std::uint8_t, 16> digest{};   // MD5 of the entries and accounts when saved
    bool operator==(const CompteursFichier&) const = default;
};

// Values kept only to be written back: legacy copies of current settings and values with no use.
struct ValeursConservees {
    float flottant = 0.0f;
    std::array<std::int32_t, 5> anciennes{};
    std::array<std::int32_t, 13> v{};
    std::array<std::uint8_t, 647> table{};
    bool operator==(const ValeursConservees&) const = default;
};

struct DocReglagesFichier {
    ReglagesPresentations pres;
    ReglagesDefGen defGen;
    ReglagesNMC nmc;
    ReglagesTVA tva;
    ReglagesImports imports;
    CalculInterets interets;
    DatesFiduciaire fiduciaire;
    ReglagesAnalytique analytique;
    ReglagesBudget budget;
    ReglagesNouvelleAnnee nouvelleAnnee;
    ReglagesCommandes commandes;
    ReglagesFichier fichier;
    CompteursFichier compteurs;
    ValeursConservees conserves;
    bool operator==(const DocReglagesFichier&) const = default;
};
