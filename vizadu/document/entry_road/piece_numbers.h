// The automatic document number after the entry line stored an entry, the fixed number the closings
// give their generated entries, and one document number set on a whole multiple entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vizadu/engine/core/records.h"

class CEntryRoad;
class CVedrinDoc;

// How the journal shows its document-number column: its width against the whole width, and the
// option that numbers entries even while the column is hidden.
struct ColonnePiece {
    int width = 1;
    int total = 1;
    bool numeroteMasquee = false;
};

// A column narrower than 21 thousandths of the width counts as hidden.
bool IsColumnNarrow(int width, int total);

// Advances the automatic number after the entry line stored entry (inMultiple: the entry is a line of
// the multiple entry being typed). Nothing moves while the column is hidden without the option, when
// entries take no copied number, or inside a multiple entry unless every line has its own number.
// 1 when the number was advanced.
int AvancePieceAutoEcriture(CEntryRoad& road, const CVedrinDoc& doc, const Ecriture& entry, int inMultiple,
                            const ColonnePiece& column);

// The fixed document number the closings give every entry they generate, while its option is on.
struct PieceCloture {
    bool actif = false;
    std::string texte;
    bool enAttente = false;
};
// Writes the fixed number (cut to 24 characters) into entry; with advance the fixed number moves on as
// the automatic number would. 1 when the number was given.
int AppliquePieceCloture(CEntryRoad& road, PieceCloture& piece, Ecriture& entry, bool advance);

// Gives every line of the multiple entry holding *index the date and (unless every line has its own
// number) the document number. Forced, or when its lines' dates differ, the lines are stored again
// in date order (each new line checked before any old one goes) and *index receives the first place;
// else they change in place. False when *index is not in a multiple entry or a new line is refused.
bool ReporteDatePieceMultiple(CEntryRoad& road, CVedrinDoc& doc, int* index, std::int32_t date,
                              const std::string& piece, bool force);

// Sets the document number of the stored entry at index of the current list and, unless every line
// has its own number, of every line of its multiple entry. 0, or -1 for a bad index.
int SetPieceEcriture(CEntryRoad& road, CVedrinDoc& doc, int index, const std::string& piece);
