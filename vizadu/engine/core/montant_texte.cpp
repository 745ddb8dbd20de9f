/*
 * Converts amounts between Montant values and text under a set of format characters, and reads and
 * writes the account@rate text of the VAT column. Every amount entry point gathers its characters
 * into a Chars record (from a MontantFormat, from separate arguments, or the fixed plain set) and
 * hands it to ReadAmount or WriteAmount, which hold all the parsing and formatting. The decimals
 * argument follows two rules: the format-based calls take the format's count for -1, while the Ex
 * and plain calls map -1 to 2 and other negatives to 0. ParseCoursText splits its text with
 * ReadAccountRate, and CoursToText builds the same shape back.
 */
#include "vizadu/engine/core/montant_texte.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/cformat.h"
#include "vizadu/engine/core/engine_errors.h"

namespace {

// The eight format characters in the order ReadAmount and WriteAmount use them; a member of 0
// means the character is not used.
struct Chars {
    char positivePrefix, positiveSuffix, negativePrefix, negativeSuffix;
    char decimalChar, thousandsChar, zeroIntegerChar, zeroDecimalsChar;
};

// An amount too large for the range is refused as a whole: no part of it is kept.
int RefuseOutOfRange(Montant* out)
{
    *out = 0;
    return engine::ERR_MONTANT_INCORRECT;
}

// Parses text into *out scaled to decimals digits: digits build one integer across the decimal
// character, and missing decimals are appended as zeros. Example with '.' and decimals 2:
// "1'234.567" gives 1234, then 123456 after two decimals, drops the 7 and returns
// ERR_TROP_DE_DECIMALES with *out 123456; "12.5" gives 125, padded to 1250, and returns 0.
int ReadAmount(const char* text, Montant* out, int decimals, const Chars& c)
{
    const char* p = text;
    bool negative = false;
    // The positive prefix is tested first, so when both prefixes are the same character the amount
    // reads as positive.
    if (c.positivePrefix != 0 && *p == c.positivePrefix) {
        ++p;
    } else if (c.negativePrefix != 0 && *p == c.negativePrefix) {
        negative = true;
        ++p;
    }
    Montant value = 0;
    int taken = 0;
    bool afterPoint = false;
    bool tooMany = false;
    for (;; ++p) {
        const char ch = *p;
        if (ch >= '0' && ch <= '9') {
            // Integer digits are all kept; a decimal digit only while fewer than decimals have
            // been taken, later ones are dropped and only flagged.
            const bool kept = !afterPoint || taken < decimals;
            if (kept && !MontantAjouteChiffre(&value, ch - '0'))
                return RefuseOutOfRange(out);
            if (afterPoint && kept)
                ++taken;
            tooMany = tooMany || !kept;
        } else if (ch != 0 && ch == c.decimalChar && !afterPoint) {
            afterPoint = true;
        } else if (ch != 0 && (ch == c.thousandsChar || ch == c.zeroIntegerChar ||
                               ch == c.zeroDecimalsChar || ch == '\'')) {
            continue;
        } else {
            break;
        }
    }
    // Each decimal not given adds a zero digit, which can itself take a value near the limit out
    // of range.
    for (; taken < decimals; ++taken)
        if (!MontantAjouteChiffre(&value, 0))
            return RefuseOutOfRange(out);
    // At most one positive suffix, then at most one negative suffix, are skipped; neither changes
    // the sign, which comes from the prefix alone.
    if (c.positiveSuffix != 0 && *p == c.positiveSuffix)
        ++p;
    if (c.negativeSuffix != 0 && *p == c.negativeSuffix)
        ++p;
    *out = negative ? -value : value;
    // *out is already set here, so the caller keeps the value with the allowed decimals.
    if (tooMany)
        return engine::ERR_TROP_DE_DECIMALES;
    // 1 when anything at all follows the amount, even a space.
    return *p != 0 ? 1 : 0;
}

// Digits are produced least significant first into rev, with suffix, separators and prefix placed
// as they come, then reversed into buffer. Example: 123456789 with decimals 2, '.' and '\'' builds
// rev "98.765'432'1" and writes "1'234'567.89".
void WriteAmount(Montant amount, char* buffer, int decimals, const Chars& c, bool plainZeros)
{
    const char zeroInteger = plainZeros ? '0' : c.zeroIntegerChar;
    const char zeroDecimals = plainZeros ? '0' : c.zeroDecimalsChar;
    const bool negative = amount < 0;
    // The magnitude as unsigned, so that the most negative amount has one too.
    std::uint64_t value = negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    const char suffix = negative ? c.negativeSuffix : c.positiveSuffix;
    // A '+' positive prefix is never written, though ReadAmount still skips one.
    const char prefix = negative ? c.negativePrefix : (c.positivePrefix == '+' ? 0 : c.positivePrefix);

    char rev[64];
    int n = 0;
    if (suffix != 0)
        rev[n++] = suffix;
    int unitsAt = -1;
    // No separator comes before the decimal digits, so they fill the slots from here on, just
    // after the suffix.
    int decimalsAt = n;  // first decimal digit slot in rev
    bool integerZero = true;
    bool decimalsZero = true;
    // Runs at least decimals + 1 times so the units digit is always written: 0 with 2 decimals
    // gives "0.00".
    for (int i = 0; i < decimals + 1 || value != 0; ++i) {
        // In reversed order the decimal character goes just before the units digit, so it ends up
        // between units and decimals; a thousands character precedes every third integer digit
        // after the units.
        if (decimals > 0 && i == decimals)
            rev[n++] = c.decimalChar;
        else if (c.thousandsChar != 0 && i > decimals && (i - decimals) % 3 == 0)
            rev[n++] = c.thousandsChar;
        const int digit = static_cast<int>(value % 10);
        value /= 10;
        if (i == decimals)
            unitsAt = n;
        if (i < decimals)
            decimalsZero = decimalsZero && digit == 0;
        else
            integerZero = integerZero && digit == 0;
        rev[n++] = static_cast<char>('0' + digit);
    }
    // With an integer part of zero the loop wrote only the units digit, so only that slot is
    // replaced.
    if (integerZero && zeroInteger != 0)
        rev[unitsAt] = zeroInteger;
    // All decimals are replaced together: 500 with 2 decimals, zeroDecimalsChar '-' and
    // zeroIntegerChar 0 gives "5.--".
    if (decimals > 0 && decimalsZero && zeroDecimals != 0)
        for (int i = 0; i < decimals; ++i)
            rev[decimalsAt + i] = zeroDecimals;
    if (prefix != 0)
        rev[n++] = prefix;
    for (int i = 0; i < n; ++i)
        buffer[i] = rev[n - 1 - i];
    buffer[n] = 0;
}

Chars FromFormat(const MontantFormat& f)
{
    return {f.positivePrefix, f.positiveSuffix, f.negativePrefix, f.negativeSuffix,
            f.decimalChar,    f.thousandsChar,  f.zeroIntegerChar, f.zeroDecimalsChar};
}

// The plain set: '-' before negatives, '.' before decimals, no thousands character, and '0' as
// both zero replacements so zeros stay digits.
constexpr Chars kPlain{0, 0, '-', 0, '.', 0, '0', '0'};

// -1 means 2 decimals; every other negative count means none.
int ExDecimals(int decimals) { return decimals == -1 ? 2 : (decimals < 0 ? 0 : decimals); }

}  // namespace

int TextToMontant(const MontantFormat& format, const char* text, Montant* out, int decimals)
{
    // -1 takes the format's own decimals; any other count is used as given.
    return ReadAmount(text, out, decimals == -1 ? format.decimals : decimals, FromFormat(format));
}

int TextToMontantEx(const char* text, Montant* out, int decimals, char positivePrefix,
                    char positiveSuffix, char negativePrefix, char negativeSuffix, char decimalChar,
                    char thousandsChar, char zeroIntegerChar, char zeroDecimalsChar)
{
    const Chars c{positivePrefix, positiveSuffix, negativePrefix, negativeSuffix,
                  decimalChar,    thousandsChar,  zeroIntegerChar, zeroDecimalsChar};
    return ReadAmount(text, out, ExDecimals(decimals), c);
}

void MontantToTextFmt(const MontantFormat& format, Montant amount, char* buffer, int decimals,
                      bool plainZeros)
{
    // plainZeros makes WriteAmount write '0' in place of both zero replacement characters.
    WriteAmount(amount, buffer, decimals == -1 ? format.decimals : decimals, FromFormat(format),
                plainZeros);
}

void MontantToTextEx(Montant amount, char* buffer, int decimals, char positivePrefix,
                     char positiveSuffix, char negativePrefix, char negativeSuffix, char decimalChar,
                     char thousandsChar, char zeroIntegerChar, char zeroDecimalsChar)
{
    const Chars c{positivePrefix, positiveSuffix, negativePrefix, negativeSuffix,
                  decimalChar,    thousandsChar,  zeroIntegerChar, zeroDecimalsChar};
    WriteAmount(amount, buffer, ExDecimals(decimals), c, false);
}

void MontantToCStringFmt(const MontantFormat& format, Montant amount, std::string* out, int decimals,
                         bool plainZeros)
{
    // 64 bytes, the size of WriteAmount's own work array.
    char buffer[64];
    MontantToTextFmt(format, amount, buffer, decimals, plainZeros);
    out->assign(buffer);
}

void MontantToTextPlain(Montant amount, char* buffer, int decimals)
{
    WriteAmount(amount, buffer, ExDecimals(decimals), kPlain, false);
}

std::string MontantToCString(Montant amount, int decimals)
{
    char buffer[64];
    MontantToTextPlain(amount, buffer, decimals);
    return buffer;
}

void MontantToCStringAssign(Montant amount, std::string* out, int decimals)
{
    *out = MontantToCString(amount, decimals);
}

namespace {

// Reads "account@rate" starting at text; end is where the rate text stops. false when unreadable.
bool ReadAccountRate(const char* text, std::string* account, double* rate, const char** end)
{
    // Only the first '@' separates: the account is every character before it, which may be empty.
    const char* at = std::strchr(text, '@');
    if (at == nullptr)
        return false;
    account->assign(text, at);
    std::size_t used = 0;
    // The rate is read as a float and then widened, so *rate has float precision; used counts the
    // characters ParseFloatC took.
    const float value = plat::ParseFloatC(at + 1, &used);
    if (used == 0)
        return false;
    *rate = value;
    *end = at + 1 + used;
    return true;
}

}  // namespace

int ParseCoursText(const char* text, std::string* account1, double* rate1, std::string* account2,
                   double* rate2)
{
    // Outputs are reset first; a rate that fails to read after the first '@' still leaves account1
    // assigned.
    account1->clear();
    account2->clear();
    *rate1 = 0;
    *rate2 = 0;
    // An empty text is a valid, empty column.
    if (text[0] == 0)
        return 0;
    const char* end = nullptr;
    if (!ReadAccountRate(text, account1, rate1, &end))
        return 1;
    // The second pair is looked for only after the first rate; characters before the '/' are
    // ignored, and without a '/' anything left over is ignored too.
    const char* slash = std::strchr(end, '/');
    if (slash == nullptr)
        return 0;
    // A second pair that fails to read gives 1, with the first pair kept.
    return ReadAccountRate(slash + 1, account2, rate2, &end) ? 0 : 1;
}

int CoursToText(const char* account1, double rate1, const char* account2, double rate2,
                std::string* out)
{
    out->clear();
    if (account1[0] == 0)
        return 0;
    *out = std::string(account1) + "@" + plat::FormatC("%0#1.4f", rate1);
    // The second pair is written only with a non-empty account2; rate2 alone is dropped.
    if (account2[0] != 0) {
        *out += std::string("/") + account2 + "@" + plat::FormatC("%0#1.4f", rate2);
    }
    return 0;
}

double FloatToDoubleRounded(float value)
{
    // Example: 0.1f, whose exact value lies slightly above 0.1, prints as "0.100000" and reads
    // back as the double nearest to 0.1.
    return plat::ParseDoubleC(plat::FormatC("%f", static_cast<double>(value)));
}

int RoundFloatToLong(float value)
{
    // Rounds as printf rounds to no decimals, then parses the integer with strtol and narrows it
    // to int.
    return static_cast<int>(std::strtol(plat::FormatC("%.0f", static_cast<double>(value)).c_str(), nullptr, 10));
}
