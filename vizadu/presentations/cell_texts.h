// The text and background colour of each cell of a loaded line (presentation_lines.h) of the journal,
// the chart and the trial balance. Column numbers are cell codes: in the journal the view maps its
// display columns to codes first (MapJournalColumn).
#pragma once

#include <cstdint>
#include <string>

class CVedrinDoc;
struct Ecriture;

namespace pres {

inline constexpr std::uint32_t kCouleurBlanc = 0xFFFFFF;
inline constexpr int kCouleurMarquee = 11;   // the default-table index of the marked lines' colour

// How the caller wants the cells written.
struct OptionsCellule {
    bool monnaie = false;        // the entry text gets its currency amount
    bool titreCompte = false;    // account numbers get "/" and the account's title
    bool zerosChiffres = false;  // the zero characters of the amount format written as "0"
    bool sansRetrait = false;    // titles without their indentation
    bool extra = false;          // the chart shows the number of title accounts too
};

// The text and background colour (0x00BBGGRR) of cell `code` of the line last loaded into pane;
// white and empty for a code outside the kind's table and for other kinds.
void GetCellTexteCouleur(CVedrinDoc& doc, int pane, int code, const OptionsCellule& options, std::string& text,
                         std::uint32_t& couleur);

// The status letter of an entry: the first of blocked "C", the document's opening and closing letters,
// the invoicing, payroll and banking origins ("D"/"1", "S"/"2", "N"/"3" as the origin is protected or
// not), VAT closing "T", reopening "R", a given quantity "Q", the work marks "X" and "Y"; empty else.
std::string GetLettreEtat(const CVedrinDoc& doc, const Ecriture& entry);
// When the entry was last stored, as its change-stamp column shows it: the day, then hours and minutes.
std::string GetHorodatageEcriture(const CVedrinDoc& doc, const Ecriture& entry);
// The entry text; with a currency and the flag, " / ", the currency's name, " " and the currency
// amount with 2 decimals.
std::string GetLibelleEcriture(CVedrinDoc& doc, const Ecriture& entry, bool monnaie);

}  // namespace pres
