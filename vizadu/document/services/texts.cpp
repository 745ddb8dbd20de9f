/*
 * Keeps one list of translatable texts per plan language, indexed by position in kTable, where
 * each position pairs a text id with a description id. ResetTextList fills a list with defaults,
 * from an optional loader or else the program's resources. TextListSerialize stores an id with
 * every text, so reading maps each stored id back to its position and drops ids the table lacks.
 * LoadStringLangue prefers the list's version of a string id, trims it to one line, restores the
 * default's trailing blanks and expands %[name] placeholders through ExpandTextPlaceholders.
 * WriteTranslatableTexts exports the result as numbered lines.
 */
#include "vizadu/document/services/texts.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/rc/module.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/archive/dual_archive.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/date_text.h"
#include "vizadu/text/folding.h"

namespace {

// This is the declared length of kTable's std::array. A longer initializer fails to compile, while
// a shorter one would leave trailing {0, 0} pairs.
constexpr int kTextes = 313;
constexpr int kPositionRetrait = 60;  // the indent of grouped titles is kept exactly as stored

// Text id and description id, in position order.
constexpr std::array<std::pair<int, int>, kTextes> kTable{{
    {40000, 40500}, {40001, 40501}, {40002, 40502}, {40003, 40503}, {40004, 40504}, {40005, 40505},
    {40006, 40506}, {40007, 40507}, {40010, 40508}, {40011, 40509}, {40012, 40510}, {40013, 40511},
    {40014, 40512}, {40015, 40513}, {40020, 40514}, {40021, 40515}, {40022, 40516}, {40023, 40517},
    {40024, 40518}, {40025, 40519}, {40026, 40520}, {40028, 40522}, {40029, 40559}, {40037, 40573},
    {40030, 40523}, {40031, 40524}, {40032, 40525}, {40033, 40526}, {40034, 40527}, {40035, 40528},
    {40036, 40529}, {40040, 40530}, {40041, 40531}, {40042, 40532}, {40043, 40533}, {40044, 40534},
    {40045, 40535}, {40046, 40536}, {40050, 40537}, {40054, 40538}, {40060, 40539}, {40064, 40540},
    {40069, 40571}, {40200, 40541}, {40201, 40542}, {40202, 40543}, {40203, 40544}, {40204, 40545},
    {40350, 40561}, {40351, 40562}, {40352, 40563}, {40353, 40564}, {40354, 40565}, {40355, 40566},
    {40356, 40567}, {40357, 40568}, {40358, 40569}, {40359, 40570}, {40424, 40572}, {40414, 40556},
    {40405, 40548}, {40421, 40560}, {40406, 40549}, {40407, 40546}, {40400, 40547}, {40415, 40557},
    {40416, 40558}, {40401, 40550}, {40402, 40551}, {40403, 40552}, {40404, 40553}, {40300, 40554},
    {40301, 40555}, {40575, 40576}, {40577, 40578}, {40579, 40580}, {40581, 40582}, {40583, 40584},
    {40585, 40586}, {40601, 40602}, {40103, 40574}, {40105, 40109}, {40106, 40110}, {40107, 40111},
    {40108, 40112}, {40587, 40588}, {40589, 40588}, {40590, 40592}, {40591, 40592}, {40593, 40592},
    {40113, 40114}, {40960, 40595}, {40961, 40595}, {40962, 40595}, {40594, 40595}, {40596, 40595},
    {40597, 40595}, {40598, 40595}, {40599, 40595}, {40964, 40595}, {40963, 40595}, {43100, 40617},
    {43101, 40618}, {43102, 40603}, {43103, 40604}, {43104, 40605}, {43105, 40606}, {43106, 40607},
    {43107, 40608}, {43108, 40609}, {43109, 40610}, {43110, 40611}, {43111, 40612}, {43112, 40613},
    {43113, 40614}, {43114, 40615}, {43115, 40616}, {40432, 40620}, {40433, 40621}, {40434, 40622},
    {40477, 40478}, {40623, 40625}, {40210, 40231}, {40211, 40232}, {40212, 40233}, {40219, 40234},
    {40117, 40127}, {43122, 43231}, {43123, 43232}, {43124, 43233}, {43125, 43234}, {43126, 43235},
    {43127, 43236}, {43128, 43237}, {43129, 43238}, {40118, 40128}, {43130, 43166}, {43131, 43167},
    {43240, 43191}, {43241, 43192}, {43243, 43194}, {43244, 43195}, {43245, 43196}, {43246, 43197},
    {43247, 43198}, {43248, 43199}, {43161, 43168}, {43162, 43169}, {43171, 43175}, {40123, 40129},
    {43204, 43225}, {43205, 43226}, {43206, 43227}, {43207, 43228}, {43208, 43229}, {43209, 43230},
    {40769, 40770}, {40126, 40130}, {40600, 40619}, {44032, 44044}, {44033, 44045}, {44034, 44046},
    {44047, 44048}, {44049, 44050}, {44065, 44082}, {44064, 44083}, {44051, 44069}, {44052, 44070},
    {44053, 44071}, {44054, 44072}, {44055, 44073}, {44056, 44074}, {44057, 44075}, {44058, 44076},
    {44060, 44078}, {44061, 44079}, {44062, 44080}, {44063, 44081}, {40131, 40134}, {40132, 40135},
    {40133, 40136}, {40137, 40138}, {44201, 44203}, {44202, 44204}, {40139, 40142}, {40140, 40143},
    {40141, 40144}, {40148, 40150}, {40166, 40167}, {44205, 44206}, {44270, 44120}, {44271, 44123},
    {44272, 44121}, {44273, 44124}, {44274, 44122}, {44275, 44125}, {44222, 44224}, {44223, 44225},
    {44226, 44227}, {45400, 45401}, {44236, 44238}, {44235, 44237}, {43116, 40645}, {43117, 40646},
    {44303, 44305}, {44304, 44306}, {44059, 44077}, {40067, 40161}, {40068, 40160}, {43218, 43219},
    {40163, 40165}, {40162, 40164}, {44094, 44095}, {44096, 44253}, {44097, 44098}, {44099, 44117},
    {45000, 44998}, {45001, 44998}, {45002, 44998}, {45003, 44998}, {45004, 44998}, {45005, 44998},
    {45006, 44998}, {45007, 44998}, {45008, 44998}, {45009, 44998}, {45010, 44998}, {45011, 44998},
    {45012, 44998}, {45013, 44998}, {45014, 44998}, {45015, 44998}, {45016, 44998}, {45017, 44998},
    {45018, 44998}, {45019, 44998}, {45020, 44998}, {45021, 44998}, {45022, 44998}, {45023, 44998},
    {45024, 44998}, {45025, 44998}, {45026, 44998}, {45027, 44998}, {45028, 44998}, {45029, 44998},
    {45030, 44998}, {45031, 44998}, {45032, 44998}, {45033, 44998}, {45034, 44998}, {45035, 44998},
    {45036, 44998}, {45037, 44998}, {45038, 44998}, {45039, 44998}, {45040, 44998}, {45041, 44998},
    {45042, 44998}, {45043, 44998}, {45044, 44998}, {45045, 44998}, {45046, 44998}, {45047, 44998},
    {45048, 44998}, {45049, 44998}, {45050, 44998}, {45051, 44998}, {45052, 44998}, {45053, 44998},
    {45054, 44998}, {45055, 44998}, {45056, 44998}, {45057, 44998}, {45058, 44998}, {45059, 44998},
    {45060, 44998}, {45061, 44998}, {45062, 44998}, {45063, 44998}, {45064, 44998}, {45065, 44998},
    {45066, 44998}, {45067, 44998}, {45068, 44998}, {45069, 44998}, {45070, 44998}, {45072, 44998},
    {45073, 44998}, {45076, 44998}, {45077, 44998}, {45078, 44998}, {45079, 44998}, {45080, 44998},
    {45081, 44998}, {45082, 44998}, {45083, 44998}, {45084, 44998}, {45086, 44998}, {45087, 44998},
    {45088, 44998}, {45089, 44998}, {45090, 44998}, {45091, 44998}, {45092, 44998}, {45093, 44998},
    {45094, 44998}, {45095, 44998}, {45096, 44998}, {45097, 44998}, {45098, 44998}, {44276, 44278},
    {44277, 44279},
}};

// A loader, when given, supplies the default for its language; otherwise the program's own
// resource string is used.
std::string Defaut(int id, const ChargeTexte& charge)
{
    return charge ? charge(id) : rc::LoadString(id);
}

// An empty string counts as blank too, since find_first_not_of then finds nothing.
bool EstBlanc(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// Trailing blanks, never counting the first character.
std::size_t BlancsFinaux(const std::string& text)
{
    // The first character is never counted. For example, "ab  " gives 2, "   " gives 2, and both
    // "" and " " give 0.
    std::size_t n = 0;
    while (n + 1 < text.size() && text[text.size() - 1 - n] == ' ')
        ++n;
    return n;
}

// A stored text equal to the second line of a two-line default becomes its first line.
std::string TexteLu(int id, std::string text, const ChargeTexte& charge)
{
    // Take the default "Total\r\nSum" with the stored text "Sum". Then saut is 5 and suite is 7,
    // and the second line runs to the end, where substr clips the npos length. So the stored text
    // becomes "Total". A default that ends right after its line break has an empty second line, so
    // an empty stored text takes the first line.
    const std::string defaut = Defaut(id, charge);
    if (const std::size_t saut = defaut.find_first_of("\r\n"); saut != std::string::npos) {
        const std::size_t suite = defaut.find_first_not_of("\r\n", saut);
        const std::string second =
            suite == std::string::npos ? std::string() : defaut.substr(suite, defaut.find_first_of("\r\n", suite) - suite);
        if (text == second)
            text = defaut.substr(0, saut);
    }
    // These two labels may not be blank. A blank stored text falls back to the whole default, the
    // same rule the writer applies.
    if ((id == IDS_ACCOUNT_NONE || id == IDS_ACCOUNT_MULTIPLE) && EstBlanc(text))
        text = defaut;
    return text;
}

// The value of a placeholder name, or the name itself when it is unknown.
std::string PlaceholderValue(const CVedrinDoc& doc, const std::string& nom, int n)
{
    // Gives the year of the accounting year's first day plus the offset. With n == 2 only y % 100
    // is kept, zero-padded, so 7 prints as "07"; any other n keeps the full year.
    const auto annee = [&](int decalage) {
        int y = 0, m = 0, d = 0;
        vizui::DayToDate(doc.Options().dateMin, y, m, d);
        y += decalage;
        if (n == 2)
            y %= 100;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02d", y);
        return std::string(buffer);
    };
    // Prints the day, then the month, without padding: day 5 of month 3 prints "5.3".
    const auto jourMois = [](std::int32_t day) {
        int y = 0, m = 0, d = 0;
        vizui::DayToDate(day, y, m, d);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%d.%d", d, m);
        return std::string(buffer);
    };
    // A zero bound in the current filter means the period is open on that side. The accounting
    // year's own first or last day is then used.
    const CFiltreEcritures& periode = doc.GetFiltreCourant();
    // Each value answers to a French and a German name.
    if (nom == "anneecourante" || nom == "laufendesjahr")
        return annee(0);
    // The German name is matched in the file's 8-bit form and in UTF-8.
    if (nom == "anneesuivante" || nom == "n\xE4" "chtesjahr" || nom == "n\xC3\xA4" "chtesjahr")
        return annee(1);
    if (nom == "anneeprecedente" || nom == "vorjahr")
        return annee(-1);
    if (nom == "datedebut" || nom == "datumanfang")
        return jourMois(periode.m_DateDebut != 0 ? periode.m_DateDebut : doc.Options().dateMin);
    if (nom == "datefin" || nom == "datumende")
        return jourMois(periode.m_DateFin != 0 ? periode.m_DateFin : doc.Options().dateMax);
    if (nom == "mon" || nom == "leitw")
        return doc.MonnaieBase();
    // An unknown name comes back bare, so the %[ and ] around it disappear from the text.
    return nom;
}

}  // namespace

int GetTranslatableTextCount()
{
    return kTextes;
}

int GetTranslatableTextId(int position)
{
    // A position outside the table gives 0 instead of reading past the array.
    return position >= 0 && position < kTextes ? kTable[static_cast<std::size_t>(position)].first : 0;
}

int GetTranslatableTextDescId(int position)
{
    return position >= 0 && position < kTextes ? kTable[static_cast<std::size_t>(position)].second : 0;
}

// A linear search that returns the first position holding id.
int FindTranslatableText(int id)
{
    for (int i = 0; i < kTextes; ++i)
        if (kTable[static_cast<std::size_t>(i)].first == id)
            return i;
    return -1;
}

void ResetTextList(TextesListe& list, const ChargeTexte& charge)
{
    // assign sets the size to exactly kTextes, dropping any extra entries a list held.
    list.assign(kTextes, std::string());
    for (int i = 0; i < kTextes; ++i)
        list[static_cast<std::size_t>(i)] = Defaut(kTable[static_cast<std::size_t>(i)].first, charge);
}

void TextListSerialize(CDualArchive& ar, TextesListe& list, int& storedCount, const ChargeTexte& charge)
{
    // Writes a 16-bit count and then, per position, a 16-bit id and its text. Positions past the
    // end of a shorter list are written as empty texts.
    if (ar.IsStoring()) {
        ar.WriteWord(static_cast<std::uint16_t>(kTextes));
        for (int i = 0; i < kTextes; ++i) {
            const int id = kTable[static_cast<std::size_t>(i)].first;
            const std::string& text = static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : std::string();
            ar.WriteWord(static_cast<std::uint16_t>(id));
            ar.WriteString((id == IDS_ACCOUNT_NONE || id == IDS_ACCOUNT_MULTIPLE) && EstBlanc(text) ? Defaut(id, charge) : text);
        }
        return;
    }
    // An id the table lacks is still read with its text and then dropped. This keeps the archive
    // in step for the entries that follow.
    ResetTextList(list, charge);
    std::uint16_t count = 0;
    ar.ReadWord(count);
    // The file's count, which can differ from kTextes.
    storedCount = count;
    for (int i = 0; i < count; ++i) {
        std::uint16_t id = 0;
        std::string text;
        ar.ReadWord(id);
        ar.ReadString(text);
        const int position = FindTranslatableText(id);
        if (position >= 0)
            list[static_cast<std::size_t>(position)] = TexteLu(id, std::move(text), charge);
    }
}

std::string LoadStringLangue(const CVedrinDoc& doc, const TextesListe& list, int id)
{
    // Id 0 is what the position getters return outside the table. It yields an empty string
    // instead of a resource lookup.
    if (id == 0)
        return {};
    const std::string defaut = rc::LoadString(id);
    std::string out = defaut;
    const int position = FindTranslatableText(id);
    // When the list is shorter than this position, for example a list never reset, the program's
    // text is used.
    if (position >= 0 && static_cast<std::size_t>(position) < list.size()) {
        out = list[static_cast<std::size_t>(position)];
        // Only the first line of a stored multi-line text is shown.
        if (const std::size_t saut = out.find_first_of("\r\n"); saut != std::string::npos)
            out.resize(saut);
        // The default's trailing blanks are restored. With default "Total   " (k = 3) and stored
        // "Sum " (m = 1), two blanks are appended, giving "Sum   ". Position 60 and all-blank
        // defaults get no blanks added.
        if (position != kPositionRetrait && !EstBlanc(defaut)) {
            const std::size_t k = BlancsFinaux(defaut), m = BlancsFinaux(out);
            if (k > m)
                out.append(k - m, ' ');
        }
    }
    // Placeholders are expanded in the program's own texts as well.
    ExpandTextPlaceholders(doc, out);
    return out;
}

void ExpandTextPlaceholders(const CVedrinDoc& doc, std::string& text)
{
    if (text.find('%') == std::string::npos)
        return;
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // Only "%[" opens a placeholder. A lone '%', or a '%' at the end, is copied unchanged.
        if (text[i] != '%' || i + 1 >= text.size() || text[i + 1] != '[') {
            out += text[i++];
            continue;
        }
        i += 2;
        std::string nom;
        // The name runs up to ']' or ','. For "%[anneecourante,2]", nom is "anneecourante" and n
        // is 2. Digits stop adding once n reaches 100000, so n cannot overflow. Anything else
        // before ']' is skipped, and a missing ']' consumes the rest of the text.
        while (i < text.size() && text[i] != ']' && text[i] != ',')
            nom += text[i++];
        int n = 0;
        if (i < text.size() && text[i] == ',') {
            ++i;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9' && n < 100000)
                n = n * 10 + (text[i++] - '0');
        }
        while (i < text.size() && text[i] != ']')
            ++i;
        if (i < text.size())
            ++i;
        out += PlaceholderValue(doc, nom, n);
    }
    text = std::move(out);
}

int WriteTranslatableTexts(const CVedrinDoc& doc, const TextesListe& list, std::ostream& file)
{
    std::vector<int> ids;
    for (int position = 0; position < GetTranslatableTextCount(); ++position) {
        const int id = GetTranslatableTextId(position);
        // Neither 40412 nor 40413 is in kTable, so both take the program's text.
        if (id == IDS_TOTAL_RESULT)
            ids.insert(ids.end(), {40412, 40413});
        else
            ids.push_back(id);
    }
    int numero = 0;
    for (const int id : ids) {
        const std::string text = LoadStringLangue(doc, list, id);
        // debut is clamped to the size, so an all-blank text gives an empty view instead of
        // passing npos to substr, which would throw.
        const std::size_t debut = std::min(text.find_first_not_of(' '), text.size());
        if (vizui::StrNCmpNoCaseNoAccents(std::string_view(text).substr(debut), "_KO_", 4) == 0)
            continue;
        // The number only counts written lines, so a skipped text leaves no gap.
        file << ++numero << '\t' << text << '\n';
    }
    // Returns 1 whatever the state of the stream.
    return 1;
}
