// Texts of amounts through the document's number format, the plain form used in files (a point, a
// minus sign, no separators), the text of an account's VAT account and rate, and two float helpers.
#pragma once

#include <string>

#include "vizadu/engine/core/montant.h"

// The document's number format, ten bytes as stored in the file.
struct MontantFormat {
    short decimals;          // decimals shown and expected (2 for amounts)
    char decimalChar;        // before the decimals
    char thousandsChar;      // between groups of three integer digits; 0 = none
    char zeroIntegerChar;    // in place of the units digit when the integer part is zero
    char zeroDecimalsChar;   // in place of every decimal when all decimals are zero
    char positivePrefix;     // written unless '+' or 0; skipped when read
    char positiveSuffix;     // written when not 0; skipped when read
    char negativePrefix;     // written when not 0; when read, makes the amount negative
    char negativeSuffix;     // written when not 0; skipped when read
};

// Reads an amount: 0 read entirely, 1 characters left over, 41225 more decimals than allowed (the
// value keeps the allowed ones), 41014 a value outside the range of amounts (the amount is 0).
// decimals -1 takes the format's.
int TextToMontant(const MontantFormat& format, const char* text, Montant* out, int decimals);
int TextToMontantEx(const char* text, Montant* out, int decimals, char positivePrefix,
                    char positiveSuffix, char negativePrefix, char negativeSuffix, char decimalChar,
                    char thousandsChar, char zeroIntegerChar, char zeroDecimalsChar);

// Writes an amount into buffer (52 characters are enough). decimals -1 takes the format's; with
// plainZeros the zero replacement characters are written as '0'.
void MontantToTextFmt(const MontantFormat& format, Montant amount, char* buffer, int decimals,
                      bool plainZeros);
// decimals -1 means 2; 0 (or below -1) writes no decimal character.
void MontantToTextEx(Montant amount, char* buffer, int decimals, char positivePrefix,
                     char positiveSuffix, char negativePrefix, char negativeSuffix, char decimalChar,
                     char thousandsChar, char zeroIntegerChar, char zeroDecimalsChar);
void MontantToCStringFmt(const MontantFormat& format, Montant amount, std::string* out, int decimals,
                         bool plainZeros);
// Plain form: '.' before the decimals, '-' before a negative amount; decimals -1 means 2.
void MontantToTextPlain(Montant amount, char* buffer, int decimals);
std::string MontantToCString(Montant amount, int decimals);
void MontantToCStringAssign(Montant amount, std::string* out, int decimals);

// VAT column of the chart: "account@rate[/account2@rate2]". 0, or 1 when the text is unreadable.
int ParseCoursText(const char* text, std::string* account1, double* rate1, std::string* account2,
                   double* rate2);
// The text of the VAT column; empty when account1 is empty. 0.
int CoursToText(const char* account1, double rate1, const char* account2, double rate2,
                std::string* out);

// Widens a float through its six-decimal "%f" text, so the double carries the printed decimals only.
double FloatToDoubleRounded(float value);
// The float through its "%.0f" text, read back as an integer.
int RoundFloatToLong(float value);
