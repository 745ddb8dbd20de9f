// Small support operations of the document: month counts of a range, the year of the accounting,
// a category guessed from similar accounts, entry codes and flags, the text of a refused entry.
#include <array>
#include <cctype>
#include <cstdio>

#include "vizadu/engine/core/records.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/date_text.h"

namespace {
constexpr std::size_t kLibelleMax = 50;
}  // namespace

bool CVedrinDoc::GetMoisPeriode(std::int32_t first, std::int32_t last, std::uint16_t& months,
                                std::uint16_t& yearMonths) const
{
    using namespace vizui;
    if (!IsFirstDayOfMonth(first) || !IsLastDayOfMonth(last) || !IsFirstDayOfMonth(m_options.dateMin) ||
        !IsLastDayOfMonth(m_options.dateMax))
        return false;
    months = static_cast<std::uint16_t>(MonthsBetween(first, last));
    yearMonths = static_cast<std::uint16_t>(MonthsBetween(m_options.dateMin, m_options.dateMax));
    return true;
}

std::uint16_t CVedrinDoc::GetAnneeExercice() const
{
    return static_cast<std::uint16_t>(vizui::DayToYear(m_options.dateMax));
}

std::uint16_t CVedrinDoc::DevineCategorie(const std::string& number, const std::vector<Compte*>& accounts) const
{
    constexpr std::array<std::uint16_t, 5> kBits{kCatActif, kCatPassif, kCatCharge, kCatProduit, kCatExploitation};
    std::array<int, 5> counts{};
    for (const Compte* a : accounts) {
        const std::string other = a->number;
        if (number.empty() || other.size() != number.size() || other[0] != number[0]) continue;
        for (std::size_t i = 0; i < kBits.size(); ++i)
            if (a->category & kBits[i]) ++counts[i];
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < kBits.size(); ++i)
        if (counts[i] > counts[best]) best = i;
    return counts[best] ? kBits[best] : 0;
}

void CVedrinDoc::ParseCodeSaisie(std::uint32_t& flags, const std::string& code) const
{
    flags &= ~(0xFu | (1u << 19));
    if (code.empty()) return;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
    if (letter == std::toupper(static_cast<unsigned char>(m_etat.lettreOuverture))) flags |= 1u << 1;
    if (letter == std::toupper(static_cast<unsigned char>(m_etat.lettreBouclement))) flags |= 1u << 2;
    if (letter == 'T') flags |= 1u << 19;
    if (letter == 'R') flags |= 1u << 3;
}

void CVedrinDoc::NettoieFlagsSpeciaux(Ecriture& entry)
{
    if (entry.flags & (kEcrFacturation | kEcrSalaires | kEcrBanque))
        entry.flags &= ~(kEcrOuverture | kEcrBouclement | kEcrReouverture | kEcrClotureTVA);
}

std::string CVedrinDoc::FormatEcritureRefusee(const Ecriture& entry, int reason) const
{
    std::string text = entry.text.c_str();
    if (text.size() > kLibelleMax) text = text.substr(0, kLibelleMax) + "...";
    const std::string values[5] = {reason ? Texte(reason) : std::string(), FormatDate(entry.date),
                                   CompteNumeroTexte(entry.debitAccount), CompteNumeroTexte(entry.creditAccount),
                                   text};
    // The message's placeholders are all "%s": they take the five texts in order.
    const std::string format = Texte(IDS_ENTRY_REFUSED);
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && next < 5) {
            out += values[next++];
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

void CVedrinDoc::ResetFormatQuantite()
{
    m_formats.quantite = MontantFormat{3, '.', '\'', '0', '0', '+', 0, '-', 0};
}
