// What the entry line does in currency mode, without windows: the base amount (106), the foreign
// amount (112) and the rate (111) computed from one another as the user types, the input side and the
// rate mode with the Up and Down steps between sides, and which of the currency controls are usable.
// Amounts are hundredths, rates millionths for `unit` currency units.
#pragma once

#include <cstdint>
#include <string>

#include "vizadu/engine/core/montant.h"
#include "vizadu/presentations/entry/field_ids.h"

class CMonnaie;
class CVedrinDoc;

namespace entryline {

// Input sides: which amount is typed (the other computed), or both with the rate computed.
inline constexpr int kCoteBase = 1;
inline constexpr int kCoteDevise = 2;
inline constexpr int kCoteDeux = 3;
// Rate modes.
inline constexpr int kCoursAuto = 1;
inline constexpr int kCoursManuel = 2;

// The three texts the computation reads and writes.
struct ChampsDevise {
    std::string base;
    std::string devise;
    std::string cours;
};

struct ContexteDevise {
    int side = kCoteBase;
    std::int32_t unit = 1;
    bool derniereLigne = false;        // the multiple entry's last line is being typed (or state 2)
    Montant soldeMultipleDevise = 0;   // the open balance of the multiple entry in the currency
    bool ignoreDevise = false;         // a change of 112 computes nothing
};

// Fields written by the computation.
inline constexpr int kEcritBase = 0x1, kEcritDevise = 0x2, kEcritCours = 0x4;

// The computation after a change of field (its origin: the field that started it); writes the
// computed texts into io and answers which ones (kEcrit...). Amounts are written with 2 decimals, the
// rate with its trailing zeros stripped; a rate computed as 0 is "0.0" for a foreign amount that is not
// 0 and empty for a zero foreign amount.
int CalculCroise(const CVedrinDoc& doc, int field, int origin, const ContexteDevise& context, ChampsDevise& io);

// Up or Down in 106 or 112: the next side (3 only while it can be chosen, in Manuel mode).
int PasCote(int side, bool up, bool sideThreeEnabled);
// The side after a change of the rate mode: Auto cannot keep both amounts typed.
int CoteApresModeCours(int side, int mode);
// The rate mode and side a new line takes on entering currency mode.
void ModeInitialDevise(bool monthlyTable, int side, int& modeOut, int& sideOut);

// Which currency controls can be used.
struct EtatsDevise {
    bool coursEditable = false;   // 111
    bool coteDeuxActif = false;   // radio 123
    bool autoActif = false;       // radio 125
    bool deviseLectureSeule = false;  // 112
    bool baseLectureSeule = false;    // 106
};
EtatsDevise EtatsControlesDevise(int side, int mode, bool monthlyTable, bool totalAuto);

// The currency takes its rates from the monthly rate table (bit 0 of its settings word).
bool UtiliseTableMensuelle(const CMonnaie& currency);
// The monthly rate of the currency for the day's month in the loaded monthly rate table, millionths;
// 0 when the table has no rate (or a zero rate) for it, or the day is 0.
Montant CoursDuMois(CVedrinDoc& doc, const CMonnaie& currency, std::int32_t day);
// What the automatic rate names: the monthly rate, or "(non défini)" without one.
std::string TexteCoursAuto(const CVedrinDoc& doc, Montant rate);

// A rate (millionths) as the line shows it: 6 decimals, trailing zeros stripped, one decimal kept.
std::string TexteCours(const CVedrinDoc& doc, Montant rate);
// A rate text read with 6 decimals; 0 for a text that is not a number.
Montant LitCours(const CVedrinDoc& doc, const std::string& text);

}  // namespace entryline
