// Amounts and dates typed by the user or read by an import: the tolerant amount parser that guesses
// the decimal and thousands characters, the conversions between amounts and doubles through text
// (so that a conversion truncates at the wanted decimals), the accounting year test, the check of a
// date against the locked parts of the year and the proration of an amount over a date range.
// Nothing here shows a message: refusals are string-table numbers for the caller.
#pragma once

#include <cstdint>
#include <string>

#include "vizadu/engine/core/montant.h"
#include "vizadu/text/date_text.h"

class CVedrinDoc;
namespace ui {
class Window;
}

// Reads an amount; decimals -1 means 2. 0 when the whole text was read, 1 when characters are left
// over. The value read so far is always stored.
int ParseMontantAuto(const CVedrinDoc& doc, const char* text, Montant* out, int decimals);
// The same for imports: a single separator followed by at most three characters is the decimal
// character; 0, or 41014 when characters are left over.
int ParseImportMontant(const CVedrinDoc& doc, const std::string& text, Montant* out, int decimals);

// A double as an amount of the document's amount decimals (or of `decimals`), truncated toward zero
// after rounding to six decimals. Returns out.
Montant& DoubleToMontant(const CVedrinDoc& doc, Montant& out, double value);
Montant& DoubleToMontantEx(Montant& out, double value, int decimals);
double MontantToDouble(const CVedrinDoc& doc, Montant amount);
double MontantToDoubleDec(Montant amount, int decimals);

// Typed number text as digits with at most one '.' for the decimal character: the character three
// places before the end when it is '.' or ',', else the last character that is not a digit (a text
// of fewer than three characters takes its last non-digit). Its last occurrence becomes the '.';
// every other character is dropped.
void NormaliseNombreTexte(std::string& text);
// An amount (a quantity) in the document's format; decimals -1 takes the format's own.
void FormatMontant(const CVedrinDoc& doc, Montant value, std::string& out, int decimals, bool plainZeros);
void FormatQuantite(const CVedrinDoc& doc, Montant value, std::string& out, int decimals, bool plainZeros);

// Reads a typed date of the accounting year, the missing parts from `completion`, which takes the
// date read. 41327 for an empty text unless allowEmpty (day 0, result 0); else 0, 41001 or 41016 (the
// date read is then in outOfYearDay when given). plain reads without the year's bounds.
int TextToDate(const CVedrinDoc& doc, const std::string& text, std::int32_t& day, bool allowEmpty,
               std::int32_t* outOfYearDay, bool plain, vizui::DayNumber& completion);

// Reads a typed date ("jj.mm.aa" order) of the accounting year, completed from the document's
// default date (useDefault) or from today. 0 and the day, or the error of ParseDateInPeriod (day
// untouched). The document's default date does not move.
int ParseDate(const CVedrinDoc& doc, const std::string& text, std::int32_t& day, bool useDefault);
// TextToDate on the text of a dialog control, completed from the document's default date; 0 without
// touching day when the control does not exist.
int GetDlgItemDate(const CVedrinDoc& doc, const ui::Window& dialog, int id, std::int32_t& day, bool allowEmpty,
                   std::int32_t* outOfYearDay);
// The date of a dialog control, completed from the default date when the year's start is set, else
// from today; day 0 for an empty, unreadable or missing field or a date outside the year. Always 0.
int GetDlgItemDateOrZero(const CVedrinDoc& doc, const ui::Window& dialog, int id, std::int32_t& day);

// The boundary of the link with the payroll program that locks a part of the year.
struct LienPellon {
    std::int32_t frontiere = 0;   // boundary day, 0 when there is no link
    std::int32_t suspendu = 0;    // non-zero while the link is suspended
    std::int32_t mode = 1;        // 2 locks the days after the boundary, 1 those up to it
};

bool IsDateInExercice(const CVedrinDoc& doc, std::int32_t day);
// Non-zero when the day may not be used, with 41153 (frozen), 41154 (after the boundary of the
// document's payroll link) or 41155 (before it) in message; the frozen period wins. message is
// unchanged when the day is free.
int CheckDateVerrou(const CVedrinDoc& doc, std::int32_t day, int* message);
// The part of amount that falls into the range (0 bounds are the year's), by months when the range
// and the year run over whole months and byMonths is set, else by days; truncated.
Montant ProrateMontant(const CVedrinDoc& doc, Montant amount, bool apply, std::int32_t from, std::int32_t to,
                       bool byMonths);
