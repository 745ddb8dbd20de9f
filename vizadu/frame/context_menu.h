// The context menu of a clicked row: what the click found (the entry or account of the line, whether
// the line may be changed or deleted, the accounts the extract items name) and the pop-up of menu 9
// chosen by the presentation, with the "Extrait du compte" items of the entry's real accounts and the
// range of lines to highlight while it is open.
#pragma once

#include <memory>
#include <string>

#include "vizadu/engine/core/records.h"

class CVedrinDoc;
namespace ui {
class Menu;
}

namespace frame {

inline constexpr int kMenuLigne = 9;
// The pop-ups of menu 9, by position.
inline constexpr int kPopupJournal = 0;
inline constexpr int kPopupCompte = 1;
inline constexpr int kPopupExtrait = 2;
inline constexpr int kPopupResTVA = 3;
inline constexpr int kPopupCompteNMC = 5;
inline constexpr int kIdsExtraitDuCompte = 44102;

// What the frame knows of the clicked row while the menu and its commands run.
struct LigneCliquee {
    int line = -1;
    int menu = -1;                   // pop-up to open, -1 none
    Ecriture* ecriture = nullptr;    // the entry of the line in the shown list, none for accounts
    Ecriture* ecritureJournal = nullptr;  // in the extract, the same entry in the books
    Ecriture copie{};                // a copy of it
    Compte compte{};                 // a copy of the clicked account
    bool changeable = false;         // the line may be changed
    bool deletable = false;          // the line passed the deletion check without excuse
    bool notFromOtherProgram = false;// the entry comes from none of the suite's programs
    bool counterAccountKnown = false;// an extract line's counter account exists in the chart
    std::string contrepartie;        // an extract line's counter account, empty when none
    std::string compteDebit;         // the accounts of the two extract items, empty when none
    std::string compteCredit;
    int premiere = -1;               // the range highlighted while the menu is open
    int derniere = -1;
};

// Records line of the shown presentation: the deletion check, then the object by the kind: entries of
// the journal and of the extract (with its counter account), accounts of the chart, of the trial
// balance, of the statements (the one in the clicked column), of the tables' and the budgets' account
// rows, entries of the tables' entry rows. False when the line gives no menu.
bool FetchClickedObject(CVedrinDoc& doc, int line, int column, bool municipal, bool canEditPresentation,
                        LigneCliquee& row);

// The pop-up of row.menu from menu 9, made for the row: in the journal the "Extrait du compte" items
// of its debit and credit accounts (real accounts only; none while a multiple entry is open, when
// their separator goes too) and the multiple entry as the range. Null when the resources lack it.
std::unique_ptr<ui::Menu> BuildContextMenu(CVedrinDoc& doc, LigneCliquee& row, bool multipleOpen);

}  // namespace frame
