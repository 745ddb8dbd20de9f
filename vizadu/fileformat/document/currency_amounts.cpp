// Currency conversions of entry amounts and the check of the file's currency definitions.
#include "vizadu/fileformat/document/currency_amounts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/resource.h"

namespace fileformat {

namespace {

constexpr double kRateScale = 1000000.0;

// The whole part of x written with six decimals: 12.9999999 is written 13.000000 and gives 13.
std::int64_t WholePartAtSixDecimals(double x)
{
    return std::strtoll(plat::FormatC("%.6f", x).c_str(), nullptr, 10);
}

// A count of tenths of hundredths brought to hundredths, 5 and more rounding up.
Montant TenthsToHundredths(std::int64_t tenths)
{
    return tenths / 10 + (tenths % 10 >= 5 ? 1 : 0);
}

}  // namespace

Montant ConvertFromBase(Montant base, Montant rate, std::uint32_t unit)
{
    if (rate == 0) return 0;
    const double magnitude = std::fabs(static_cast<double>(base)) * unit / (static_cast<double>(rate) / kRateScale) * 10.0;
    const Montant converted = TenthsToHundredths(WholePartAtSixDecimals(magnitude));
    return base < 0 ? -converted : converted;
}

Montant ComputeRate(Montant base, Montant foreign, std::uint32_t unit)
{
    if (foreign == 0) return 0;
    return static_cast<Montant>(static_cast<double>(base) / static_cast<double>(foreign) * unit * kRateScale);
}

int CountBadCurrencies(const CVedrinDoc& doc, std::string& text)
{
    int bad = 0;
    for (const CIDObject* record : doc.Listes().monnaies) {
        const auto* m = dynamic_cast<const CMonnaie*>(record);
        if (m == nullptr || m->cours == 0 || m->unite == 0) ++bad;
    }
    if (bad == 0) return 0;
    text = rc::LoadString(IDS_ZERO_RATES);
    const std::size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(bad));
    return bad;
}

}  // namespace fileformat
