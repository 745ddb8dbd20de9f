/*
 * Reads typed or imported amounts and dates, converts between amounts and doubles through
 * formatted text, and formats amounts and quantities with the document's formats. It also checks
 * dates against the accounting year, the frozen period and the payroll link. Reading an amount
 * takes two steps. DevineSeparateurs picks the decimal and thousands characters, then LitMontant
 * reads the digits with them, truncating or padding to the wanted decimals. The date readers build
 * a header from the year's bounds and hand the text to ParseDateInPeriod.
 */
#include "vizadu/document/services/input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/cformat.h"
#include "platform/ui/window.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/document/core/vedrin_doc.h"

namespace {

struct Separateurs {
    char decimal = '.';
    char milliers = '\'';
};

// Guesses the decimal and thousands characters of a typed number. A single separator that occurs
// once is the decimal character when at most `maxApres` characters follow it (at least `minApres`),
// else the document's format decides; with `devant` a character must also stand before it.
Separateurs DevineSeparateurs(const CVedrinDoc& doc, const char* text, std::size_t minApres, std::size_t maxApres,
                              bool devant)
{
    // A text without '.' or ',' keeps the defaults '.' and '\''.
    Separateurs s;
    int points = 0, virgules = 0;
    const char* dernier = nullptr;
    for (const char* p = text; *p; ++p) {
        if (*p == '.' || *p == ',') {
            (*p == '.' ? points : virgules)++;
            dernier = p;
        }
    }
    if (points == 0 && virgules == 0)
        return s;
    // With both characters present, the last one is the decimal character. For example, "1,234.56"
    // takes '.' as decimal and ',' for thousands.
    if (points > 0 && virgules > 0) {
        s.decimal = *dernier;
        s.milliers = *dernier == '.' ? ',' : '.';
        return s;
    }
    const char c = points > 0 ? '.' : ',';
    // A single character that occurs several times separates thousands. For example, "1.234.567"
    // takes '.' for thousands.
    if (points + virgules > 1) {
        s.milliers = c;
        s.decimal = c == '.' ? ',' : '.';
        return s;
    }
    const std::size_t apres = std::strlen(dernier + 1);
    // For typed amounts (2 to 2, with a character before), "12,50" takes ',' as decimal, while
    // "1,500" falls back to the format. For imports (0 to 3), "1,500" reads as 1.5.
    if (apres >= minApres && apres <= maxApres && (!devant || dernier != text)) {
        s.decimal = c;
        return s;
    }
    const MontantFormat& f = doc.Formats().montant;
    s.decimal = f.decimalChar;
    s.milliers = f.thousandsChar;
    return s;
}

// Reads the number with the chosen separators; true when characters are left over or the value lies
// outside the range of amounts (the amount is then 0).
bool LitMontant(const char* text, const Separateurs& s, Montant* out, int decimals)
{
    const int n = decimals == -1 ? 2 : decimals;
    const char* p = text;
    if (*p == '+')
        ++p;
    bool negatif = false;
    if (*p == '-' || *p == '(') {
        negatif = true;
        ++p;
    }
    // A digit string too long for the range of amounts is refused like left-over characters.
    Montant valeur = 0;
    bool apresDecimal = false;
    int lues = 0;
    for (;; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            // Digits after the decimal count beyond n are skipped, which truncates. With 2
            // decimals, "1.239" reads as 123.
            if ((!apresDecimal || lues < n) && !MontantAjouteChiffre(&valeur, c - '0')) {
                *out = 0;
                return true;
            }
            if (apresDecimal)
                ++lues;
        } else if (c == s.decimal && c != 0) {
            apresDecimal = true;
        } else if (c == '\'' || c == ' ' || c == s.milliers || c == '-') {
            // When the format's thousands character is 0, the end of the text matches that branch.
            // Stopping here keeps the loop from reading past the terminator.
            if (c == 0)
                break;
        } else {
            break;
        }
    }
    // Missing decimals are filled with zeros. With 2 decimals, "12.5" becomes 125 and then 1250.
    for (int i = lues; i < n; ++i) {
        if (!MontantAjouteChiffre(&valeur, 0)) {
            *out = 0;
            return true;
        }
    }
    if (*p == '+')
        ++p;
    if (*p == ')')
        ++p;
    *out = negatif ? -valeur : valeur;
    // Any character still left, such as a letter, reports left-over text while keeping the value
    // read so far.
    return *p != 0;
}

}  // namespace

int ParseMontantAuto(const CVedrinDoc& doc, const char* text, Montant* out, int decimals)
{
    const Separateurs s = DevineSeparateurs(doc, text, 2, 2, true);
    return LitMontant(text, s, out, decimals) ? 1 : 0;
}

int ParseImportMontant(const CVedrinDoc& doc, const std::string& text, Montant* out, int decimals)
{
    const Separateurs s = DevineSeparateurs(doc, text.c_str(), 0, 3, false);
    return LitMontant(text.c_str(), s, out, decimals) ? engine::ERR_MONTANT_INCORRECT : 0;
}

Montant& DoubleToMontant(const CVedrinDoc& doc, Montant& out, double value)
{
    return DoubleToMontantEx(out, value, doc.Formats().montant.decimals);
}

Montant& DoubleToMontantEx(Montant& out, double value, int decimals)
{
    // "%lf" writes six decimals, and the reader then keeps only the wanted ones. With 2 decimals,
    // 1.23999 is read from "1.239990" as 123.
    const std::string text = plat::FormatC("%lf", value);
    out = 0;
    TextToMontantEx(text.c_str(), &out, decimals == -1 ? 2 : decimals, '+', 0, '-', 0, '.', 0, 0, 0);
    return out;
}

double MontantToDouble(const CVedrinDoc& doc, Montant amount)
{
    return MontantToDoubleDec(amount, doc.Formats().montant.decimals);
}

double MontantToDoubleDec(Montant amount, int decimals)
{
    char buffer[52];
    // The amount goes through its plain text with the given decimals, so 12345 with 2 decimals
    // becomes 123.45.
    MontantToTextPlain(amount, buffer, decimals);
    return plat::ParseDoubleC(buffer);
}

void NormaliseNombreTexte(std::string& text)
{
    const auto chiffre = [](char c) { return c >= '0' && c <= '9'; };
    char decimal = 0;
    // "1.234,56" has ',' three places from the end, giving "1234.56". For "1'234.5" the last
    // non-digit is '.', giving "1234.5".
    if (text.size() >= 3 && (text[text.size() - 3] == '.' || text[text.size() - 3] == ','))
        decimal = text[text.size() - 3];
    else if (const auto it = std::find_if_not(text.rbegin(), text.rend(), chiffre); it != text.rend())
        decimal = *it;
    // Only the last occurrence of the decimal character is kept, so that the result holds at most one
    // point even when that character also separated thousands.
    const std::size_t dernier = decimal != 0 ? text.rfind(decimal) : std::string::npos;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (chiffre(text[i]))
            out += text[i];
        else if (i == dernier)
            out += '.';
    }
    text = std::move(out);
}

void FormatMontant(const CVedrinDoc& doc, Montant value, std::string& out, int decimals, bool plainZeros)
{
    MontantToCStringFmt(doc.Formats().montant, value, &out, decimals, plainZeros);
}

void FormatQuantite(const CVedrinDoc& doc, Montant value, std::string& out, int decimals, bool plainZeros)
{
    MontantToCStringFmt(doc.Formats().quantite, value, &out, decimals, plainZeros);
}

int TextToDate(const CVedrinDoc& doc, const std::string& text, std::int32_t& day, bool allowEmpty,
               std::int32_t* outOfYearDay, bool plain, vizui::DayNumber& completion)
{
    // A blank or all-space text counts as empty.
    if (text.find_first_not_of(' ') == std::string::npos) {
        day = 0;
        return allowEmpty ? 0 : engine::ERR_DATE_A_DONNER;
    }
    vizui::DateHeader header{doc.Options().dateMin, doc.Options().dateMax,
                             (doc.Options().options & OptionsFichier::kQuatreChiffres) != 0};
    // Zero bounds let ParseDateInPeriod read a date without the year's limits.
    if (plain)
        header.firstDay = header.lastDay = 0;
    vizui::DayNumber lu = 0, dehors = 0;
    const int err = vizui::ParseDateInPeriod(&header, text, lu, completion, nullptr, &dehors);
    if (err == 0)
        day = lu;
    // The day read is passed back only when the failure is that the date lies outside the period.
    if (outOfYearDay != nullptr && err == vizui::ERR_DATE_OUTSIDE_PERIOD)
        *outOfYearDay = dehors;
    return err;
}

int ParseDate(const CVedrinDoc& doc, const std::string& text, std::int32_t& day, bool useDefault)
{
    // The completion is a local copy, so the document's default date is not moved by the read.
    vizui::DayNumber completion = useDefault ? doc.GetReferenceDate() : vizui::GetToday();
    const vizui::DateHeader header{doc.Options().dateMin, doc.Options().dateMax, false};
    vizui::DayNumber lu = 0;
    const int err = vizui::ParseDateInPeriod(&header, text, lu, completion);
    if (err == 0)
        day = lu;
    return err;
}

int GetDlgItemDate(const CVedrinDoc& doc, const ui::Window& dialog, int id, std::int32_t& day, bool allowEmpty,
                   std::int32_t* outOfYearDay)
{
    const ui::Window* control = dialog.GetDlgItem(id);
    if (control == nullptr)
        return 0;
    vizui::DayNumber completion = doc.GetReferenceDate();
    return TextToDate(doc, control->GetWindowText(), day, allowEmpty, outOfYearDay, false, completion);
}

int GetDlgItemDateOrZero(const CVedrinDoc& doc, const ui::Window& dialog, int id, std::int32_t& day)
{
    const ui::Window* control = dialog.GetDlgItem(id);
    // A year start of 0 means the year is not set, so today completes the date instead.
    vizui::DayNumber completion = doc.Options().dateMin != 0 ? doc.GetReferenceDate() : vizui::GetToday();
    if (control == nullptr ||
        TextToDate(doc, control->GetWindowText(), day, true, nullptr, false, completion) != 0)
        day = 0;
    return 0;
}

bool IsDateInExercice(const CVedrinDoc& doc, std::int32_t day)
{
    return doc.Options().dateMin <= day && day <= doc.Options().dateMax;
}

int CheckDateVerrou(const CVedrinDoc& doc, std::int32_t day, int* message)
{
    const LienPellon& lien = doc.Pellon();
    const auto jour = static_cast<std::uint32_t>(day);
    const auto debut = static_cast<std::uint32_t>(doc.Options().dateMin);
    const auto fin = static_cast<std::uint32_t>(doc.Options().dateMax);
    int resultat = 0;
    // Without a link boundary, or while the link is suspended, only the frozen period is checked.
    if (lien.frontiere != 0 && lien.suspendu == 0) {
        const auto frontiere = static_cast<std::uint32_t>(lien.frontiere);
        // Mode 2 locks the days after the boundary up to the year's end. Mode 1 locks the days
        // from the year's start up to the boundary.
        if (lien.mode == 2 && frontiere < jour && jour <= fin) {
            *message = engine::ERR_DATE_APRES_PELLON;
            resultat = 1;
        } else if (lien.mode == 1 && debut <= jour && jour <= frontiere) {
            *message = engine::ERR_DATE_AVANT_PELLON;
            resultat = 1;
        }
    }
    const auto gel = static_cast<std::uint32_t>(doc.GetDateGelActive());
    // This test comes after the payroll test, so its message replaces the payroll one when both
    // apply.
    if (debut <= jour && jour <= gel) {
        *message = engine::ERR_DATE_GELEE;
        resultat = 1;
    }
    return resultat;
}

Montant ProrateMontant(const CVedrinDoc& doc, Montant amount, bool apply, std::int32_t from, std::int32_t to,
                       bool byMonths)
{
    // Without apply, or with both bounds 0, the whole amount is returned.
    if (!apply || (from == 0 && to == 0))
        return amount;
    const std::int32_t debut = from != 0 ? from : doc.Options().dateMin;
    const std::int32_t fin = to != 0 ? to : doc.Options().dateMax;
    std::uint16_t mois = 0, moisAnnee = 0;
    // For example, 1200 over 3 of the year's 12 months gives 300. A year of 0 months falls through
    // to the count by days.
    if (byMonths && doc.GetMoisPeriode(debut, fin, mois, moisAnnee) && moisAnnee != 0)
        return amount * mois / moisAnnee;
    // Both bounds count, so one day gives 1. For example, 36500 over 73 of 365 days gives 7300.
    const Montant jours = Montant{fin} - debut + 1;
    const Montant joursAnnee = Montant{doc.Options().dateMax} - doc.Options().dateMin + 1;
    // A year with a non-positive length leaves the amount unchanged instead of dividing by it.
    return joursAnnee > 0 ? amount * jours / joursAnnee : amount;
}
