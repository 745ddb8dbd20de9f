// What the filter and search dialogs share: groups of controls enabled together, the VAT-code and
// rate lists, amounts that show the no-value marker as an empty field, and the imputation-period
// lists with their numbering (the list index is the period number less one).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
namespace ui {
class ComboBox;
class Dialog;
}

namespace vfilter {

// Item data of the VAT-code lists.
inline constexpr int kCodeTous = -1;          // the empty first item: any code
inline constexpr int kCodeSansTVA = 0;        // "(pas de TVA)": entries without a VAT code
inline constexpr int kCodeNonConverti = -2;   // "(non converties)"
inline constexpr int kIdsPasDeTVA = 40973;    // "(pas de TVA)"

void EnableIds(ui::Dialog& dialog, std::initializer_list<int> ids, bool enable);
void ShowIds(ui::Dialog& dialog, std::initializer_list<int> ids, bool show);
// Checks or unchecks each box.
void CheckIds(ui::Dialog& dialog, std::initializer_list<int> ids, int check);
// Checks the radio `checked` of the group and unchecks the others (ids need not follow each other).
void CheckRadio(ui::Dialog& dialog, std::initializer_list<int> group, int checked);
void EmptyIds(ui::Dialog& dialog, std::initializer_list<int> ids);

// The file works with VAT codes, and keeps old and new rates side by side.
bool ModeCodesTVA(const CVedrinDoc& doc);
bool AnciensNouveauxTaux(const CVedrinDoc& doc);

// The empty item, "(pas de TVA)", then the file's codes (their identifier as data); selects the
// item of `code` (-1 any, 0 none, else an identifier), the first item when none has it.
void FillVatCodes(const CVedrinDoc& doc, ui::ComboBox& combo, int code);
// The VAT code the list shows: -1 for no selection or the empty item, else the item's data.
int SelectedVatCode(const ui::ComboBox& combo);
// The rates of the code chosen: an empty item, the code's old and new rates (up to four decimals,
// no trailing zeros); `rate` is selected when it is among them, else the empty item. Without a real
// code the list keeps only its empty item.
void FillVatRates(const CVedrinDoc& doc, ui::ComboBox& rates, int code, float rate);
// The rate of an item after the first, else 0.
float SelectedVatRate(const ui::ComboBox& rates);
std::string TauxTexte(float rate);

// An amount (hundredths) or a quantity (thousandths) as its field shows it: empty for zero and for
// the no-value marker.
std::string BorneTexte(const CVedrinDoc& doc, std::int64_t value, bool quantity);
// A field's text as a bound: the no-value marker for an empty text, else the value read with the
// document's amount (or quantity) format.
std::int64_t TexteBorne(const CVedrinDoc& doc, const std::string& text, bool quantity);

// Fills both lists with the document's imputation periods (when there are some), then selects the
// stored periods (numbers from 1; 0 selects nothing).
void FillPeriodes(CVedrinDoc& doc, ui::Dialog& dialog, int fromId, int toId, int from, int to);
// The period numbers the lists show (0 for a list without selection).
std::uint16_t SelectedPeriode(const ui::Dialog& dialog, int id);
bool HavePeriodes(CVedrinDoc& doc);

// An integer field: an empty text reads 0; a text that is not an integer shows "Tapez un nombre
// entier.", puts the focus on the field and answers false.
bool ReadIntField(ui::Dialog& dialog, int id, int& out);

// The text with the blanks at its end (and, with both, at its start) taken away.
std::string TrimRight(const std::string& text);
std::string Trim(const std::string& text);

}  // namespace vfilter
