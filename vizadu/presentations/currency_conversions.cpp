/*
 * Converts between base amounts and foreign amounts at a currency's stored rate and unit. It also
 * derives a rate from two amounts, moves amounts between hundredths and the document's decimals,
 * and computes an account's exchange difference. Each per-currency function first looks the
 * currency up by id in the document's list; an id of 0, or a record that is not a CMonnaie, counts
 * as unknown and gives zeros. Decimal moves use the document's amount format and a half-up
 * rounding division. The last four functions read and store the entry line's currency choices in
 * the document's state.
 */
#include "vizadu/presentations/currency_conversions.h"

#include <limits>

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/resource.h"

namespace pres {
namespace {

// Category bits whose accounts have their balances read as credit minus debit in
// GetDifferenceChange.
constexpr std::uint16_t kCategoriePassif = 0x4;
constexpr std::uint16_t kCategorieRevenu = 0x10;

// Ceiling for the saturated quotient of ConvertFromBaseMonnaie.
constexpr Montant kMontantMax = std::numeric_limits<Montant>::max();

// Ten to the power exponent, by repeated multiplication; an exponent of 0 or less gives 1.
Montant ConvPuissanceDix(int exponent)
{
    Montant p = 1;
    for (int i = 0; i < exponent; ++i) p *= 10;
    return p;
}

// a / d with a remainder of at least half the divisor rounded up, towards plus infinity (d > 0):
// 10005 / 10 gives 1001, -10005 / 10 gives -1000.
Montant ConvDiviseArrondi(Montant a, Montant d)
{
    // C++ division truncates towards zero, so a negative a leaves a negative remainder, which is
    // moved into [0, d) by taking one off the quotient. Example -15 / 10: q -1, r -5 becomes q -2,
    // r 5, and 2*5 >= 10 gives -1.
    Montant q = a / d;
    Montant r = a % d;
    if (r < 0) {
        --q;
        r += d;
    }
    return 2 * r >= d ? q + 1 : q;
}

const CMonnaie* ConvMonnaie(const CVedrinDoc& doc, std::uint16_t id)
{
    // Id 0 means no currency and is not looked up.
    return id == 0 ? nullptr : dynamic_cast<const CMonnaie*>(doc.Listes().monnaies.GetById(id));
}

int ConvDecimales(const CVedrinDoc& doc)
{
    return doc.Formats().montant.decimals;
}

}  // namespace

Montant ConvertToBaseMonnaie(const CVedrinDoc& doc, Montant currencyAmount, std::uint16_t currency)
{
    const CMonnaie* m = ConvMonnaie(doc, currency);
    if (m == nullptr) return 0;
    return ConvertToBase(currencyAmount, m->cours, static_cast<std::int32_t>(m->unite));
}

Montant ConvertFromBaseMonnaie(const CVedrinDoc& doc, Montant baseAmount, std::uint16_t currency)
{
    const CMonnaie* m = ConvMonnaie(doc, currency);
    // A zero rate would divide by zero below, so it yields 0 instead.
    if (m == nullptr || m->cours == 0) return 0;
    // Example with unit 1: base 105 at rate 1050000 gives 105 x 1 x kCoursUn / 1050000, which is
    // 100 when kCoursUn is a million.
    const __int128 product = static_cast<__int128>(baseAmount) * m->unite * kCoursUn;
    const __int128 quotient = product / m->cours;
    if (quotient > kMontantMax) return kMontantMax;
    if (quotient < std::numeric_limits<Montant>::min()) return std::numeric_limits<Montant>::min();
    return static_cast<Montant>(quotient);
}

Montant CalculeCours(const CVedrinDoc& doc, Montant baseAmount, Montant currencyAmount, std::int32_t unit,
                     int* error)
{
    if (currencyAmount == 0) {
        if (error) *error = 1;
        return 0;
    }
    // The ratio of the two amounts, scaled by the unit and by kCoursUn into fixed point before the
    // decimal adjustment below.
    const double r = static_cast<double>(baseAmount) / static_cast<double>(currencyAmount) * unit *
                     static_cast<double>(kCoursUn);
    // The integer part is taken of the magnitude and the sign put back afterwards, so negative
    // rates are cut towards zero like positive ones.
    Montant rate = PartieEntiereSixDecimales(r < 0 ? -r : r);
    if (r < 0) rate = -rate;
    const int decimals = ConvDecimales(doc);
    // The rate is then scaled by the gap between the document's decimals and 2. With 3 decimals it
    // is divided by 10 with half-up rounding; with 0 decimals it is multiplied by 100.
    if (decimals > 2)
        rate = ConvDiviseArrondi(rate, ConvPuissanceDix(decimals - 2));
    else if (decimals < 2)
        rate *= ConvPuissanceDix(2 - decimals);
    if (error) *error = 0;
    return rate;
}

Montant CentiemesEnMontant(const CVedrinDoc& doc, Montant hundredths)
{
    const int decimals = ConvDecimales(doc);
    if (decimals > 2) return hundredths * ConvPuissanceDix(decimals - 2);
    if (decimals < 2) return ConvDiviseArrondi(hundredths, ConvPuissanceDix(2 - decimals));
    return hundredths;
}

Montant MontantEnCentiemes(const CVedrinDoc& doc, Montant amount)
{
    const int decimals = ConvDecimales(doc);
    if (decimals > 2) return ConvDiviseArrondi(amount, ConvPuissanceDix(decimals - 2));
    if (decimals < 2) return amount * ConvPuissanceDix(2 - decimals);
    return amount;
}

DifferenceChange GetDifferenceChange(const CVedrinDoc& doc, const Compte& account)
{
    DifferenceChange d;
    const CMonnaie* m = ConvMonnaie(doc, account.currency);
    if (m == nullptr) return d;
    // Liability and revenue accounts carry credit balances, so both balances are negated to read
    // positively. The difference is negated back so it stays debit minus credit.
    const bool inverse = (account.category & (kCategoriePassif | kCategorieRevenu)) != 0;
    d.soldeMonnaie = account.currencyDebit - account.currencyCredit;
    if (inverse) d.soldeMonnaie = -d.soldeMonnaie;
    // The currency balance goes through ConvertToBase at the current rate and unit; the result is
    // taken as hundredths and brought to the document's decimals.
    d.valeur = CentiemesEnMontant(doc, ConvertToBase(d.soldeMonnaie, m->cours, static_cast<std::int32_t>(m->unite)));
    d.soldeBase = account.debit - account.credit;
    if (inverse) d.soldeBase = -d.soldeBase;
    // Example for an asset account at 2 decimals: a currency balance now worth 110.00 against a
    // book balance of 105.00 leaves a difference of +5.00 to the debit.
    d.difference = d.valeur - d.soldeBase;
    if (inverse) d.difference = -d.difference;
    return d;
}

int CountBadCurrencies(const CVedrinDoc& doc, std::string& message)
{
    // The text is loaded before counting, so the message holds it unfilled even when 0 is
    // returned.
    message = rc::LoadString(IDS_ZERO_RATES);
    int count = 0;
    // Records of the list that are not CMonnaie are skipped.
    for (const CIDObject* record : doc.Listes().monnaies) {
        const auto* m = dynamic_cast<const CMonnaie*>(record);
        if (m != nullptr && (m->cours == 0 || m->unite == 0)) ++count;
    }
    if (count == 0) return 0;
    message = plat::FormatText(message, {count});
    return 1;
}

int GetSaisieSens(const CVedrinDoc& doc)
{
    return doc.Etat().saisieSens;
}

void SetSaisieSens(CVedrinDoc& doc, int choice)
{
    // 0 means no choice, so the stored value is kept.
    if (choice != 0) doc.Etat().saisieSens = choice;
}

int GetSaisieAuto(const CVedrinDoc& doc)
{
    return doc.Etat().saisieAuto;
}

void SetSaisieAuto(CVedrinDoc& doc, int choice)
{
    if (choice != 0) doc.Etat().saisieAuto = choice;
}

}  // namespace pres
