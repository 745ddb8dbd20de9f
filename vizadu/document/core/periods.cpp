// Period sets and imputation periods of the document, and dates typed into the entry line.
#include <algorithm>
#include <cctype>

#include "platform/base/cformat.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/records/periode.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/text/date_text.h"

namespace {

// One number of a typed date: digits after any non-digits, as they were typed.
struct Partie {
    int value = 0;
    int digits = 0;
    bool leadingZero = false;   // a '0' came before any other digit ("05", "0")
};

Partie LitNombre(const std::string& text, std::size_t& at)
{
    // A value past any real date part; longer digit runs keep it, so they never wrap.
    constexpr int kPlafond = 100000000;
    while (at < text.size() && !std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    Partie part;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        const int digit = text[at++] - '0';
        if (part.value == 0 && digit == 0) part.leadingZero = true;
        part.value = part.value < kPlafond ? part.value * 10 + digit : kPlafond;
        ++part.digits;
    }
    return part;
}

// The day, month and year parts of a typed text in the order of the pattern. A run of one letter
// ("jj" in "jj.mm.aa") stands for one part; characters other than 'j', 'm' and 'a' are skipped.
struct DateTapee {
    Partie jour, mois, annee;
    bool moisDansMotif = false;
};

DateTapee LitDate(const std::string& pattern, const std::string& text)
{
    DateTapee date;
    std::size_t at = 0;
    char previous = 0;
    for (char c : pattern) {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (letter == previous) continue;
        previous = letter;
        switch (letter) {
        case 'j': date.jour = LitNombre(text, at); break;
        case 'm': date.mois = LitNombre(text, at); date.moisDansMotif = true; break;
        case 'a': date.annee = LitNombre(text, at); break;
        default: break;
        }
    }
    return date;
}

// A day or month below 10 typed without its leading zero may still get a second digit.
bool Inacheve(const Partie& part) { return part.digits > 0 && part.value < 10 && !part.leadingZero; }

}  // namespace

void CVedrinDoc::InitPeriodes(bool force)
{
    if (force) {
        while (m_listes.periodes.GetCount() > 0) m_listes.periodes.GetAt(0)->RemoveFromList(m_listes.periodes);
    }
    if (m_fichier.periodesStandard && !force) return;
    const vizui::DateHeader year{m_options.dateMin, m_options.dateMax,
                                 (m_options.options & OptionsFichier::kQuatreChiffres) != 0};
    AddStandardPeriodeSets(m_listes.periodes, year, [this](int id) { return Texte(id); }, &m_langueCourante);
    m_fichier.periodesStandard = 1;
}

int CVedrinDoc::CheckPeriodeImputation(std::uint16_t index) const
{
    if (m_fichier.nbPeriodes <= 0 || index < m_fichier.nbPeriodes) return 0;
    return engine::ERR_PERIODE_IMPUTATION;
}

int CVedrinDoc::IsDateTapeeComplete(const std::string& text) const
{
    const DateTapee t = LitDate(m_datePattern, text);
    // A second digit may still come after a day or month below 10, or after a one-digit year.
    if (t.annee.digits < 2) return 0;
    if (Inacheve(t.jour) || Inacheve(t.mois)) return 0;
    int year = t.annee.value;
    if (year < 50) year += 2000;
    else if (year < 200) year += 1900;
    vizui::DayNumber day = 0;
    if (vizui::DateToDay(year, t.mois.value, t.jour.value, day) != 0) return 0;
    return day >= m_options.dateMin && day <= m_options.dateMax ? 1 : 0;
}

int CVedrinDoc::ParseDateTapee(const std::string& text, std::int32_t& out) const
{
    const DateTapee t = LitDate(m_datePattern, text);
    if (t.moisDansMotif && t.mois.digits == 0) return 0;
    int refYear, refMonth, refDay;
    vizui::DayToDate(m_referenceDate, refYear, refMonth, refDay);
    int year = t.annee.digits ? t.annee.value : refYear;
    const int month = t.mois.digits ? t.mois.value : refMonth;
    const int dayOfMonth = t.jour.digits ? t.jour.value : refDay;
    if (year < 1900) year += 1900;
    for (int attempt = 0; attempt < 2; ++attempt, year += 100) {
        vizui::DayNumber day = 0;
        if (vizui::DateToDay(year, month, dayOfMonth, day) != 0) return 0;
        if (day >= m_options.dateMin && day <= m_options.dateMax) {
            out = day;
            return 1;
        }
    }
    return 0;
}

std::uint16_t CVedrinDoc::GetPeriodeOfDate(std::int32_t day) const
{
    const int n = std::min<int>(m_fichier.nbPeriodes, kPeriodesImputation);
    if (n < 2 || day < m_periodesImputation[0].start) return 0;
    for (int i = 1; i < n; ++i)
        if (day < m_periodesImputation[static_cast<std::size_t>(i)].start) return static_cast<std::uint16_t>(i);
    return day == m_periodesImputation[static_cast<std::size_t>(n - 1)].start ? static_cast<std::uint16_t>(n - 1) : 0;
}

int CVedrinDoc::CheckPeriodesImputation(bool namesOnly, int budgetsKept,
                                        const std::function<bool(const std::string&, bool)>& askYesNo) const
{
    int perdues = 0;
    if (m_fichier.nbPeriodes > 0 && m_core != nullptr) {
        const int n = vedrin_liste_nombre(&m_core->ecritures);
        for (int i = 0; i < n; ++i) {
            Ecriture* e = nullptr;
            if (GetEcritureAt(m_core, i, &e) == 0 && e != nullptr && !e->IsPresaisie() &&
                e->period != GetPeriodeOfDate(e->date))
                ++perdues;
        }
    }
    if (perdues == 0 && budgetsKept == 0) return 1;
    // Rows: entries and budgets, entries only, budgets only; columns: names only, count changed.
    const int question = perdues != 0 ? (budgetsKept != 0 ? 0 : 2) : 1;
    const int id = (namesOnly ? 43041 : 43044) + question;
    const std::string text = plat::FormatC(Texte(id).c_str(), perdues);
    return askYesNo(text, namesOnly) ? 1 : 0;
}
