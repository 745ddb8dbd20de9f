// The update rules of the commands that show presentations: for one command and what the window
// shows now (kind, mode, rights, multiple entry), whether its menu item is enabled, checked or taken
// out of the menu. Plain data in, plain data out, so that the rules read as tables.
#pragma once

#include <cstdint>

namespace frame {

// What the rules read of the program, the document and its password.
struct EtatCommandes {
    int kind = -1;                    // the kind shown
    int journal = -1;                 // the current journal; -3 the pre-entered entries
    int modeExtrait = 0;              // 1 account, 2 nature, 4 quantities
    bool multiple = false;            // a multiple entry is being typed
    bool municipal = false;
    bool qm = false;
    std::uint32_t droits = 0;         // rights word of the password
    bool journalVisible = false;      // the password may use at least one journal
    std::uint32_t options = 0;        // the document's option word
    bool analytique = false;          // the file's cost accounting is on
    bool quantites = false;           // the file's quantities option is on
};

// The state one rule leaves for its item.
struct EtatItem {
    bool enabled = true;
    bool checked = false;
    bool removed = false;             // taken out of its menu (a button keeps the rest)
    bool operator==(const EtatItem&) const = default;
};

// The rule of a show command; false for a command without a rule here.
bool UpdateShowCommand(int command, const EtatCommandes& etat, EtatItem& out);

// The commands that have a rule here, in menu order.
const int* ShowCommandsBegin();
const int* ShowCommandsEnd();

}  // namespace frame
