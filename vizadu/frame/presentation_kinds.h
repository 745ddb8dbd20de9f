// The presentation kinds of the document window: every value the program uses with the command that
// shows it and the parameter page it asks, the budget mapping that the budget page's mode applies,
// and the templates of the panes a kind gets (entry line, title bar).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "vizadu/params/doc_favori.h"

namespace frame {

// The kinds beside those with a parameter block (kind::).
inline constexpr int kRatios = 15;
inline constexpr int kInutilise20 = 20;
inline constexpr int kInutilise22 = 22;
// The chart of accounts shown without committing the entry line first.
inline constexpr int kPlanSansValidation = 101;

// The parameter page a kind asks before it is shown.
enum class PageParametres {
    kAucune,
    kJournal,          // the journal choice
    kBalanceJournal,   // the journal choice in its journal-balance form
    kBalance,
    kCompte,           // the account page, or the nature page in nature mode
    kBilan,
    kPP,
    kBilanMCH,
    kTaches,
    kGroupesMCH,       // no page: the public-accounting nature groups must be defined
    kChange,
    kResumePer,
    kResumeTVA,
    kDecTVA,
    kBudget,
    kAnalyt,
    kTableur,          // the table chooser or the table editor
    kCompteResultat,
};

// One row of the switching table.
struct KindRow {
    int kind;
    const char* nom;          // what the kind shows, for traces and failure messages
    int commande;             // the command that shows it, 0 when none does directly
    PageParametres page;
};

// Every kind, 0 to 24 and 101, in value order.
const std::vector<KindRow>& KindTable();
// The row of a kind, null for a value the program does not use.
const KindRow* FindKind(int kind);

// The budget presentation mode the budget page sets is clamped to 0..4 at every switch.
int ClampModeBudget(int mode);
// The kind a budget kind shows after its page: 14 in mode 1 shows 18, 24 in mode 2 shows 14; every
// other kind and combination keeps the kind.
int MapBudgetKind(int kind, int modeBudget);

// The eight dialog templates of the entry line, by template index.
inline constexpr std::array<int, 8> kTemplatesLigneSaisie{156, 102, 1551, 103, 1654, 1659, 1695, 1696};

// What chooses the entry line of a kind.
struct EntreeLigneSaisie {
    int kind = 0;
    std::uint32_t options = 0;          // the document's option word
    bool extraitFlagged = false;        // the account extract in its flagged display
    bool decomptesEnregistres = false;  // the VAT statement shows saved statements
    bool tableurEditable = false;       // the shown spreadsheet may be edited
    bool tableurEnModification = false; // the spreadsheet is edited as columns
};
// The entry line's template index (into kTemplatesLigneSaisie), -1 when the kind has none. The journal
// takes 1 with the entry-type buttons (option 0x20), else 2 with the VAT codes (0x20000000), else 0.
int ChoixLigneSaisie(const EntreeLigneSaisie& in);

// Templates of the top panes.
inline constexpr int kTitrePlan = 1707;      // with the "Modifier" button
inline constexpr int kTitreExtrait = 1708;   // with the "<" and ">" buttons
inline constexpr int kTitreAutre = 1564;
inline constexpr int kEntetesDeuxLignes = 1628;
inline constexpr int kEntetesUneLigne = 101;
inline constexpr int kBarreSynchronisation = 1688;
inline constexpr int kBarreRecherche = 434;
int TitleTemplate(int kind);

}  // namespace frame
