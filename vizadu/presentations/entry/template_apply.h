// An entry template copied into the journal's entry line, and the three ways the line asks for one: a
// shortcut digit, the label's text when the label field is left, the choice of the template dialogs.
// The texts go into the fields as the program's writes; the VAT code, the net or gross choice and the
// VAT mode go to the line through LigneModele, whatever shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "vizadu/presentations/entry/entry_commit.h"

class CEcritTemplate;
class CVedrinDoc;

namespace entryline {

inline constexpr std::uint32_t kOptionCodesTVA = 0x20000000;   // the file uses VAT codes
inline constexpr std::uint32_t kOptionSansTypes25 = 0x100;     // VAT modes 2 and 5 are not taken from templates
inline constexpr std::uint32_t kSaisieClavierChamps = 0x10;          // the keypad's * and / move between fields
inline constexpr std::uint32_t kSaisieLibellesStandards = 0x20;      // old standard-label lists
inline constexpr std::uint32_t kSaisieLibelleParRaccourci = 0x80;    // Ctrl+n in the label gives a standard label
inline constexpr std::uint32_t kSaisieMemoireParRaccourci = 0x40;    // Ctrl+n in the amount gives a memory
inline constexpr std::uint32_t kSaisieModeleParRaccourci = 0x100;    // Ctrl+n applies a template
inline constexpr std::uint32_t kSaisieListeModelesDabord = 0x80000000u;  // the full template list opens first

// VAT modes of the entry line.
inline constexpr int kModeAchatPaiement = 2;
inline constexpr int kModeVenteEncaissement = 5;

// The entry line as a template fills it.
class LigneModele : public ChampsSaisie {
public:
    // The field takes values: shown, enabled and not read-only.
    virtual bool IsFieldOpen(int id) const = 0;
    virtual int GetFocusedFieldId() const = 0;
    // Focuses the field with the caret at `caret`, or its whole text selected for npos.
    virtual void PlaceCaret(int id, std::size_t caret) = 0;
    // The line's VAT code (0 none), its net (false) or gross (true) choice and its VAT mode.
    virtual std::uint16_t GetTVACode() const = 0;
    virtual void SetTVACode(std::uint16_t id) = 0;
    virtual void SetBrut(bool gross) = 0;
    virtual void SetEntryType(int mode) = 0;
};

// Where the cursor went: its field (0 none) and whether a caret marker placed it.
struct ModeleApplique {
    bool applique = false;  // false while an existing line is being modified
    int champ = 0;
    bool caret = false;
};

// Copies the template into the line; fallbackField takes the cursor when the template names none and
// no field of the line has it.
ModeleApplique ApplyEntryTemplate(CVedrinDoc& doc, const CEcritTemplate& modele, LigneModele& line,
                                  int fallbackField);

// The VAT mode a template's old VAT kind 0..4 selects (0, 1, 3, 2, 5); -1 outside.
int ModeOfTypeTVA(int typeTVA);

// Ctrl+digit in a field of the line: the template it applies, or null when the digit means something
// else there (a standard label in the label field, a memory in the amount field) or the option is off.
const CEcritTemplate* TemplateForShortcut(const CVedrinDoc& doc, int focusedField, int digit);
// Leaving the label field of a new entry: the template whose code the label is, when the old label
// lists are off; null otherwise.
const CEcritTemplate* TemplateForLabel(const CVedrinDoc& doc, const std::string& label);

}  // namespace entryline
