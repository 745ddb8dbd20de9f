/*
 * Works on the text fields of the currency part of the entry line. CalculCroise reads the base
 * amount, currency amount and rate, recomputes one of them from the other two according to the
 * field just changed and the chosen side, and returns which field it wrote. The other functions
 * give the side, rate mode and control states the dialog keeps consistent, and read a monthly rate
 * from the document's rate tables. Amounts are parsed and written with 2 decimals, rates with 6.
 */
#include "vizadu/presentations/entry/currency_entry.h"

#include <cmath>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/vat/rate_table_reader.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/text/date_text.h"
#include "vizadu/presentations/currency_conversions.h"
#include "vizadu/presentations/rate_texts.h"

namespace entryline {

namespace {

constexpr int kDecimalesCours = 6;

Montant LitMontant(const CVedrinDoc& doc, const std::string& text)
{
    Montant value = 0;
    ParseMontantAuto(doc, text.c_str(), &value, 2);
    return value;
}

std::string TexteMontant(const CVedrinDoc& doc, Montant value)
{
    std::string text;
    FormatMontant(doc, value, text, 2, true);
    return text;
}

// The rate from both amounts, written into io.cours.
int EcritCoursCalcule(const CVedrinDoc& doc, Montant base, Montant foreign, std::int32_t unit, ChampsDevise& io)
{
    const Montant rate = pres::CalculeCours(doc, base, foreign, unit);
    // A zero rate is written as a formatted 0 only when there is a currency amount; with none, the
    // rate field is emptied.
    if (rate != 0) io.cours = TexteCours(doc, rate);
    else io.cours = foreign != 0 ? TexteCours(doc, 0) : std::string();
    return kEcritCours;
}

}  // namespace

std::string TexteCours(const CVedrinDoc& doc, Montant rate) { return pres::FormatMontantSansZeros(doc, rate, true); }

Montant LitCours(const CVedrinDoc& doc, const std::string& text)
{
    Montant rate = 0;
    ParseMontantAuto(doc, text.c_str(), &rate, kDecimalesCours);
    return rate;
}

int CalculCroise(const CVedrinDoc& doc, int field, int origin, const ContexteDevise& context, ChampsDevise& io)
{
    const Montant base = LitMontant(doc, io.base);
    const Montant foreign = LitMontant(doc, io.devise);
    const Montant rate = LitCours(doc, io.cours);
    // A unit of 0 is taken as 1, so no conversion runs with a zero unit.
    const std::int32_t unit = context.unit == 0 ? 1 : context.unit;
    auto toForeign = [&] {
        io.devise = TexteMontant(doc, pres::ConvertFromBase(base, rate, unit));
        return kEcritDevise;
    };
    auto toBase = [&] {
        io.base = TexteMontant(doc, pres::ConvertToBase(foreign, rate, unit));
        return kEcritBase;
    };
    switch (field) {
    case kChampDate:
        // A date change recomputes the currency amount when the base came from the base field or
        // on the last line; otherwise it acts like a rate change.
        if (origin == kChampBase || context.derniereLigne) return toForeign();
        [[fallthrough]];
    case kChampCours:
        // With side kCoteDevise the base amount follows from the currency amount, and with
        // kCoteBase the reverse. With kCoteDeux nothing is written and 0 is returned.
        if (context.side == kCoteDevise) return toBase();
        if (context.side == kCoteBase) return toForeign();
        return 0;
    case kChampBase:
        // With both amounts typed, the rate is derived from them. On the last line, the currency
        // amount takes the balance given in the context.
        if (context.side == kCoteDeux) return EcritCoursCalcule(doc, base, foreign, unit, io);
        if (context.derniereLigne) {
            io.devise = TexteMontant(doc, context.soldeMultipleDevise);
            return kEcritDevise;
        }
        return toForeign();
    case kChampDevise:
        if (context.ignoreDevise) return 0;
        if (context.side == kCoteDeux) return EcritCoursCalcule(doc, base, foreign, unit, io);
        return toBase();
    default: return 0;
    }
}

int PasCote(int side, bool up, bool sideThreeEnabled)
{
    // Stepping cycles through the sides, reaching kCoteDeux only when enabled. Up from kCoteBase
    // gives kCoteDeux or kCoteDevise; down from kCoteDevise gives kCoteDeux or kCoteBase. Any
    // other side goes to kCoteDevise up and to kCoteBase down.
    if (up) {
        if (side == kCoteBase) return sideThreeEnabled ? kCoteDeux : kCoteDevise;
        if (side == kCoteDevise) return kCoteBase;
        return kCoteDevise;
    }
    if (side == kCoteBase) return kCoteDevise;
    if (side == kCoteDevise) return sideThreeEnabled ? kCoteDeux : kCoteBase;
    return kCoteBase;
}

// An automatic rate cannot be derived from both amounts, so kCoteDeux drops to kCoteDevise.
int CoteApresModeCours(int side, int mode) { return mode == kCoursAuto && side == kCoteDeux ? kCoteDevise : side; }

void ModeInitialDevise(bool monthlyTable, int side, int& modeOut, int& sideOut)
{
    // A currency with a monthly table starts in automatic mode and keeps its side, except that
    // kCoteDeux becomes kCoteDevise. Any other currency starts in manual mode on kCoteDevise.
    if (monthlyTable) {
        modeOut = kCoursAuto;
        sideOut = side == kCoteDeux ? kCoteDevise : side;
    } else {
        modeOut = kCoursManuel;
        sideOut = kCoteDevise;
    }
}

EtatsDevise EtatsControlesDevise(int side, int mode, bool monthlyTable, bool totalAuto)
{
    EtatsDevise states;
    // The rate is typed only in manual mode, and not when it is derived from both amounts.
    states.coursEditable = mode == kCoursManuel && side != kCoteDeux;
    states.coteDeuxActif = mode == kCoursManuel;
    states.autoActif = monthlyTable;
    states.deviseLectureSeule = side == kCoteBase || totalAuto;
    states.baseLectureSeule = side == kCoteDevise || totalAuto;
    return states;
}

bool UtiliseTableMensuelle(const CMonnaie& currency) { return (currency.reglage & 0x1) != 0; }

Montant CoursDuMois(CVedrinDoc& doc, const CMonnaie& currency, std::int32_t day)
{
    if (day <= 0) return 0;
    int year = 0, month = 0, dayOfMonth = 0;
    vizui::DayToDate(day, year, month, dayOfMonth);
    CoursMensuel rate;
    // A missing table entry or a rate that is not positive gives 0. The stored decimal rate is
    // rounded to six-decimal fixed point, so 1.0525 gives 1052500.
    if (doc.TablesTaux().GetRate(currency.GetName(), year, month, rate) == 0 || rate.taux <= 0.0) return 0;
    return static_cast<Montant>(std::llround(rate.taux * 1e6));
}

std::string TexteCoursAuto(const CVedrinDoc& doc, Montant rate)
{
    // A zero rate shows a fixed text instead of a number.
    return rate == 0 ? std::string("(non d\xE9" "fini)") : TexteCours(doc, rate);
}

}  // namespace entryline
