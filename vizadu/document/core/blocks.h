// The settings of the accounting file that no other part of the document holds yet: program and page
// set-up values, file properties, kept values written back as read, and the bodies whose owners keep
// them in the file in their own form (kept here as the file held them until the owner takes over).
// Every member carries the value a new file gets.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/rc/module.h"
#include "vizadu/engine/records/company_info.h"
#include "vizadu/engine/records/presentation_layout.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/list_positions.h"

// Program settings, legacy copies and the current page set-up.
struct DocBlocProgramme {
    std::uint16_t motGarde = 0;                      // kept; old files' first piece counter
    std::array<std::uint32_t, 2> anciensReglages{};  // legacy copies of two settings
    std::array<std::string, 3> anciensTextes;        // legacy texts
    std::int64_t ancienMontant = 0;                  // legacy amount, hundredths
    std::uint16_t anciensFlags = 0;                  // legacy flags, bits 0 to 4
    std::array<std::string, 2> anciensTextes2;
    std::array<std::uint32_t, 2> anciensComptes{};
    std::uint16_t flagsGroupes = 0;
    std::array<std::uint32_t, 2> anciensComptesTVA{};
    std::array<float, 5> marges{1.0f, 1.0f, 0.0f, 1.0f, 1.0f};  // cm: top, bottom, binding, left, right
    std::uint16_t interligne = 0;                    // line spacing of the current page set-up
};

// File properties, time stamps, counters and the page set-up records of the 50 presentation blocks.
struct DocBlocFichier {
    static constexpr int kMisesEnPage = 50;
    static constexpr std::size_t kChange = 640;

    std::array<std::uint16_t, 2> postingFacturation{};  // billing and payroll posting settings
    std::array<PresentationLayout, kMisesEnPage> misesEnPage;
    std::array<std::string, 3> proprietesTextes;         // file-property texts
    std::array<std::uint16_t, 2> proprietesMots{};       // file-property words
    std::array<std::uint32_t, 2> optionsPresentation{};  // current and balance-sheet option words
    std::string definitions;                             // definitions text of the general definitions
    std::uint32_t soldeJournal = 2;                      // journal-balance setting
    std::array<std::uint8_t, kChange> change{};          // exchange-difference settings
    std::array<std::uint32_t, 2> gardes{};               // kept values
    float gardeFloat = 0.0f;
    std::array<std::uint32_t, 2> anciens{};              // legacy copies
};

// The commune fields that a file of the municipal mode carries in block 2.
struct DocCommune {
    std::array<std::string, 8> textes;
    std::array<std::uint16_t, 6> mots{};
    std::array<std::string, 8> groupes;        // two groups of four texts
    std::array<std::uint16_t, 2> mots2{};
    std::string texte;
    std::array<std::uint8_t, 4> octets{};
};

// List views, accounts to print, column positions and the entry-line layout.
struct DocBlocVues {
    std::array<std::uint16_t, 2> listes{};             // list-view settings; the first names a period set
    std::uint16_t imprimerMode = 0;                     // accounts-to-print mode
    std::string imprimerPremier, imprimerDernier;      // first and last account to print
    std::uint16_t imprimerOption = 0;
    std::array<std::int32_t, 15> colonnes{};            // column positions of the current layout
    std::uint16_t layoutLigne = 0;                      // entry-line layout setting
};

// Settings of the VAT summary, the entry options and the general definitions.
struct DocBlocReglages {
    std::array<std::uint16_t, 2> resumeTVA{};           // VAT summary by code
    std::uint8_t nouveauxReglages = 1;                  // the new-settings byte
    std::vector<std::string> textes2;                   // the document's second text list
    std::array<float, 2> flottants{};
    std::array<std::uint32_t, 4> defGen{};              // four settings of the general definitions
    std::array<std::uint32_t, 20> graphes{};            // ten pairs of graph settings
};

// The column tables of the presentations' column layouts 0 to 60, 20 values each, in thousandths of
// the width.
struct DocColonnes {
    static constexpr int kLayouts = 61;
    static constexpr int kValeurs = 20;
    std::array<std::array<std::int32_t, kValeurs>, kLayouts> tables{};
    // The column count of each layout; the table's value at that index is 1000, the right edge. 0: not
    // known, any table that is not all zeros is taken.
    std::array<std::int32_t, kLayouts> nombres{};
};

// Texts of blocks 9, 10, 11, 29, 33, 35 and 36 that the document keeps for their owners.
struct DocBlocTextes {
    std::array<std::string, 15> textes9;
    std::string guid;                                   // the file's unique id text
    // Account usage texts; the last one names the carry-over of the previous year's result.
    std::array<std::string, 6> usages{"", "", "", "", "", rc::LoadString(IDS_CARRY_FORWARD_TEXT)};
    std::array<std::string, 5> importPerso;             // personal import texts
    std::array<std::string, 3> textes11;                // new-year opening, a title, a kept text
    std::string texteTVA11;
    std::string comptesPeriodes;                        // account lists of the user period sets, as read
    std::array<std::string, 10> description;            // description texts of the file
    std::string statistiques;                           // save statistics text
    std::string historiqueId;                           // file-history id, a GUID text
    std::array<std::string, 2> textes33;                // texts kept by the entry routines
    std::array<std::string, 2> textesSociete;           // company texts of the description
    std::string garde35;
    std::string reference;                              // company reference text
    std::string formulaireTVA;                          // VAT form text
    std::string texteTableurs;                          // spreadsheet tables text
    std::string garde34;
};

// The programs that saved the file and the files it was fed from: key -> three texts.
struct DocHistorique {
    std::vector<std::array<std::string, 3>> programmes;  // software, version "%d.%d.%03d", language
    std::vector<std::array<std::string, 3>> sources;
    std::array<std::string, 3> programme;                // this program: added at every save
};

// The merge-export settings.
struct DocExportFusion {
    std::uint32_t mot = 0;
    std::array<std::string, 3> textes;
    std::uint8_t octet = 0;
};

// Cost-centre presentation, imputation-period budgets, filters and presentation settings of the
// late blocks.
struct DocBlocAnalytique {
    std::array<std::uint32_t, 6> reglages{};            // the seven settings; the first is also the third
    std::uint32_t gardePeriodes = 0;                    // kept setting after the imputation periods
    std::array<std::uint32_t, 3> reglages47{};          // presentation, filter and period-budget settings
    std::array<std::uint32_t, 2> periodesBudget{};      // first and last imputation period of the columns
    std::array<std::uint32_t, 15> colonnes47{};
    std::uint32_t nombreLayouts = 0;
    std::array<std::uint32_t, 3> colonnesPP{};          // profit-and-loss column options
    std::array<std::uint32_t, 30> reglages48{};
    std::uint32_t reglage48 = 0;
};

// The plan-language table: five entries, the count in use, the current one and the text type.
struct DocLangues {
    struct Entree {
        std::string nom;          // custom name
        std::int32_t active = 0;
        std::int32_t standard = 0;  // 0 French, 1 German, 2 English, other values custom
        bool operator==(const Entree&) const = default;
    };
    std::array<Entree, 5> entrees{Entree{"", 1, 0}};
    std::int32_t nombre = 1;
    std::int32_t courante = 0;
    std::int32_t typeTexte = 0;
};

// Bodies of owners that keep them in the file in their own form: text blocks as their STRING, binary
// bodies as the bytes the file held. A new document holds what a new file writes there.
struct DocCorpsGardes {
    std::map<int, std::string> textes;                   // by body number of the pending registry
    std::map<int, std::vector<std::uint8_t>> binaires;   // by body number of the pending registry
};

// The quick search: its options, stored in the file, and the search bar's recent texts, newest first
// (the file keeps the first ten in the options' history); the last date looked for.
struct DocRecherche {
    vizui::CRapidSearchOptions options;
    std::vector<std::string> recentes;
    std::int32_t dateCherchee = 0;  // the last date of "Trouver une date", proposed again
};

// The standard labels of the file (label TAB shortcut [TAB code], kept in the header) and what the
// label and template dialogs remember between two calls.
struct DocLibellesModeles {
    std::vector<std::string> libelles;  // the standard-label list, in the user's order
    std::int32_t libelleSel = -1;       // item chosen the last time the label dialog gave a label
    std::int32_t filtrer = 0;           // the template choices' "Filtrer" box
    std::int32_t selection = -1;        // line handed from one template choice to the other
};

// Everything above, as one member of the document.
struct DocBlocsFichier {
    DocBlocProgramme programme;
    DocBlocFichier fichier;
    DocCommune commune;
    DocBlocVues vues;
    DocBlocReglages reglages;
    DocColonnes colonnes;
    DocBlocTextes textes;
    DocHistorique historique;
    DocExportFusion exportFusion;
    CompanyInfo societe;
    DocBlocAnalytique analytique;
    std::uint32_t modeTVA = 0;                                   // VAT mode word
    DocLangues langues;
    DocRecherche recherche;
    DocLibellesModeles libellesModeles;
    DocCorpsGardes corps;
};
