/*
 * Reads entries from the books or a given list. On every read it sets the VAT type of a
 * multiple-entry line to match the side holding the placeholder. It also moves a filter's date
 * range back one year.
 */
#include "vizadu/presentations/entry_reading.h"

#include <algorithm>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/text/date_text.h"

namespace pres {
namespace {

constexpr std::uint16_t kTVAAchat = 2;   // the VAT line of the purchase side
constexpr std::uint16_t kTVAVente = 5;   // the VAT line of the sale side

void NormaliseTypeTVA(Ecriture& entry)
{
    // Only the first byte of the account text is compared with the placeholder.
    const auto multiple = [](const char* side) { return static_cast<unsigned char>(side[0]) == kCompteMultiple; };
    // The credit is tested first, so a line with the placeholder on both sides only ever goes from
    // 2 to 5.
    if (multiple(entry.creditAccount) && entry.vatType == kTVAAchat) entry.vatType = kTVAVente;
    else if (multiple(entry.debitAccount) && entry.vatType == kTVAVente) entry.vatType = kTVAAchat;
}

std::int32_t UnAnAvant(std::int32_t day)
{
    int year = 0, month = 0, dayOfMonth = 0;
    vizui::DayToDate(day, year, month, dayOfMonth);
    // The day is clamped to the earlier year's month length, so a leap day falls on the 28th.
    --year;
    dayOfMonth = std::min(dayOfMonth, vizui::MonthLength(year, month));
    vizui::DayNumber out = 0;
    vizui::DateToDay(year, month, dayOfMonth, out);
    return out;
}

}  // namespace

int GetEcritureAt(CVedrinDoc& doc, const PtrList* list, int index, Ecriture** out)
{
    Ecriture* entry = nullptr;
    if (list == nullptr) {
        if (::GetEcritureAt(doc.GetVizadu(), index, &entry) != 0 || entry == nullptr) return -1;
    } else {
        void* item = nullptr;
        if (vedrin_liste_element(doc.GetVizadu(), list, index, &item) != 0 || item == nullptr) return -1;
        entry = static_cast<Ecriture*>(item);
    }
    // The stored entry itself is changed, so later direct readers see the adjusted type too.
    NormaliseTypeTVA(*entry);
    *out = entry;
    return 0;
}

int GetEcritureCopy(CVedrinDoc& doc, const PtrList* list, int index, Ecriture& out)
{
    Ecriture* entry = nullptr;
    if (GetEcritureAt(doc, list, index, &entry) != 0) return -1;
    out = *entry;
    return 0;
}

void GetPeriodePrecedente(const CVedrinDoc& doc, std::int32_t& from, std::int32_t& to)
{
    // Zero bounds are resolved to the accounting year before both are shifted.
    if (from == 0) from = doc.Options().dateMin;
    if (to == 0) to = doc.Options().dateMax;
    from = UnAnAvant(from);
    to = UnAnAvant(to);
}

}  // namespace pres
