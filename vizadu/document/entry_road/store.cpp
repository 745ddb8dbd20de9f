// Storing entries on the document: the import numbering, distributions over several accounts, the
// automatic document number and the small state the entry road keeps.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "vizadu/document/entry_road/entry_road.h"
#include "platform/base/cformat.h"
#include "vizadu/document/vat/entries.h"
#include "vizadu/engine/core/moves.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

// Replaces every "{1}" of an account field by key, keeping at most 24 characters.
void RemplaceCle(char* field, const std::string& key)
{
    // The search resumes just past the inserted key, so a key that itself contains "{1}" is not
    // expanded again; for example "6{1}0" with key "12" becomes "6120".
    std::string text = field;
    for (std::size_t at = text.find("{1}"); at != std::string::npos; at = text.find("{1}", at + key.size()))
        text.replace(at, 3, key);
    CopyField(field, text.c_str(), 24);
}

// A base amount in the currency at rate (millionths of the base per `unit` units of the currency),
// rounded half away from zero; 0 at rate 0.
Montant ConvertitDepuisBaseArrondi(Montant amount, Montant rate, std::int32_t unit)
{
    if (rate == 0)
        return 0;
    // The product is widened to 128 bits before the million-fold multiply, so it cannot overflow
    // the amount type.
    const __int128 scaled = static_cast<__int128>(amount) * unit * 1000000;
    __int128 quotient = scaled / rate;
    const __int128 rest = scaled % rate;
    const __int128 absRest = rest < 0 ? -rest : rest;
    const __int128 absRate = rate < 0 ? -static_cast<__int128>(rate) : rate;
    // Integer division truncates toward zero, so a remainder of at least half the rate moves the
    // quotient one step away from zero in the sign of the true result. For example, amount 5, unit
    // 1 and rate 3000000 give 5000000 / 3000000 = 1, remainder 2000000, and 2 × 2000000 ≥ 3000000
    // yields 2.
    if (2 * absRest >= absRate)
        quotient += (scaled < 0) != (rate < 0) ? -1 : 1;
    return static_cast<Montant>(quotient);
}

// The account a line posts: its debit account, else its credit account.
const char* PremierCompte(const Ecriture& line)
{
    // The first byte is compared as unsigned so it can match the marker values that stand for a
    // multiple or an empty side.
    const auto first = static_cast<unsigned char>(line.debitAccount[0]);
    return first == kCompteMultiple || first == kCompteVide ? line.creditAccount : line.debitAccount;
}

// One piece of a distribution: a copy of the entry with its accounts keyed, and the weight it
// takes of the total.
struct Part {
    Ecriture entry;
    double share;
};

}  // namespace

PtrList* CEntryRoad::Liste() const
{
    // Yields null while the document has no engine, so callers need to test only the list.
    return m_doc.GetVizadu() != nullptr ? m_doc.Selection() : nullptr;
}

void CEntryRoad::Touche()
{
    // Marks the document changed and stamps the time of the change.
    m_doc.SetModifiedFlag(true);
    m_derniereModification = std::time(nullptr);
}

void CEntryRoad::RecompteLignes()
{
    // Does nothing when there is no list; otherwise the document state takes the engine's line
    // count.
    if (PtrList* list = Liste())
        m_doc.Etat().lignes = vedrin_liste_nombre(list);
}

int CEntryRoad::EnregistreEcriture(int* position, Ecriture& entry, const OptionsEnregistre& options)
{
    // Returns 1 without an engine or list, otherwise whatever AddEcriture returns; 0 means stored
    // (or, when only checking, accepted).
    Vizadu* core = m_doc.GetVizadu();
    PtrList* list = Liste();
    if (core == nullptr || list == nullptr)
        return 1;
    // The permute flag is set from the VAT code before the check-only test, so a checking pass
    // sees the same line a real store would.
    SetPermuteFromTVACodeEx(m_doc, entry, (m_doc.Options().options & OptionsFichier::kMethodeTauxNet) != 0);
    // Numbers are touched only on a real store in an import session, so check passes never move
    // the counter; clearing takes precedence over renumbering.
    if (!options.checkOnly && m_importSession) {
        if (m_importEfface) {
            entry.SetPiece("");
        } else if (m_importRenumerote) {
            // All lines of one multiple entry share one number unless each entry takes its own.
            if (!m_importPremiere &&
                (m_unNumeroParEcriture || entry.multiple == 0 || entry.multiple != m_precedente.multiple))
                m_pieceAuto += m_pieceAutoPas;
            // With step 1 and counter 10, lines of multiple 3, 3 and then 4 take numbers 10, 10
            // and 11; the first line never advances the counter.
            m_importPremiere = false;
            SetPieceAuto(entry);
        }
    }
    const int result = AddEcriture(list, position, entry, options);
    // A refused or check-only line leaves the previous-line memory and the mark count untouched.
    if (result != 0 || options.checkOnly)
        return result;
    if (m_importSession)
        m_precedente.Assign(entry);
    // The mark count follows only the journal being shown.
    if (entry.IsMarquee() && entry.journal == m_journalCourant)
        CountMarkChange(+1, entry);
    return 0;
}

int CEntryRoad::VerifieLigne(Ecriture& line, int position, OptionsEnregistre options)
{
    // Options and position are copies, so checking neither sets checkOnly for the caller nor moves
    // the caller's index.
    options.checkOnly = true;
    return EnregistreEcriture(&position, line, options);
}

int CEntryRoad::EnregistreEcritureRepartie(int* position, Ecriture& entry, const std::string& distribution,
                                           const OptionsEnregistre& options)
{
    // The distribution reads "key:share|key:share"; an item without a colon is a bare share with
    // an empty key.
    if (distribution.empty())
        return EnregistreEcriture(position, entry, options);
    std::vector<Part> parts;
    double sum = 0;
    std::size_t from = 0;
    while (from < distribution.size()) {
        std::size_t to = distribution.find('|', from);
        if (to == std::string::npos)
            to = distribution.size();
        const std::string item = distribution.substr(from, to - from);
        from = to + 1;
        // Empty items from "||" or a trailing bar are skipped.
        if (item.empty())
            continue;
        const std::size_t colon = item.find(':');
        const std::string key = colon == std::string::npos ? std::string() : item.substr(0, colon);
        const double share = plat::ParseDoubleC(colon == std::string::npos ? item : item.substr(colon + 1));
        sum += share;
        Part part{entry, share};
        RemplaceCle(part.entry.debitAccount, key);
        RemplaceCle(part.entry.creditAccount, key);
        parts.push_back(part);
    }
    const Montant total = entry.amount;
    Montant stored = 0;
    for (Part& part : parts) {
        // With shares summing to zero, each share is applied directly as a fraction of the total.
        const double exact = sum != 0 ? static_cast<double>(total) * part.share / sum
                                      : static_cast<double>(total) * part.share;
        part.entry.amount = static_cast<Montant>(std::llround(exact));
        stored += part.entry.amount;
    }
    // Rounding each part can miss the total. For example, 100 split 1:1:1 gives 33 three times,
    // leaving a remainder of 1.
    Montant remainder = total - stored;
    if (remainder != 0 && !parts.empty()) {
        // Largest parts first, so the rounding remainder lands on them.
        std::sort(parts.begin(), parts.end(),
                  [](const Part& a, const Part& b) { return a.entry.amount > b.entry.amount; });
        // The step has the remainder's sign; when it would be zero, it becomes ±1. In the 100
        // split, the step is 1 and the first part becomes 34.
        Montant step = remainder / static_cast<Montant>(parts.size());
        if (step == 0)
            step = remainder > 0 ? 1 : -1;
        for (std::size_t i = 0; remainder != 0; i = (i + 1) % parts.size()) {
            // The last take is clipped to what is left, so the loop ends exactly at zero.
            const Montant take = std::abs(step) < std::abs(remainder) ? step : remainder;
            parts[i].entry.amount += take;
            remainder -= take;
        }
    }
    // A distribution is one entry: no part goes in unless every part may.
    for (Part& part : parts)
        if (int r = VerifieLigne(part.entry, *position, options))
            return r;
    if (options.checkOnly)
        return 0;
    for (Part& part : parts)
        if (int r = EnregistreEcriture(position, part.entry, options))
            return r;
    return 0;
}

int CEntryRoad::CopieEcritureSelection(int index, Ecriture& out) const
{
    PtrList* list = Liste();
    if (list == nullptr)
        return -1;
    // Fills a copy of the line; -1 when there is no list.
    return vedrin_ecriture_lit(m_doc.GetVizadu(), list, index, &out);
}

int CEntryRoad::GetEcritureSelection(int index, Ecriture** out) const
{
    PtrList* list = Liste();
    if (list == nullptr)
        return -1;
    // Gives a pointer to the stored line itself rather than a copy; -1 when there is no list.
    return vedrin_ecriture_pointeur(m_doc.GetVizadu(), list, index, out);
}

// Rewrites the counterpart line of the multiple entry around index so it balances the other lines;
// returns 1 only when the engine accepted the change.
int CEntryRoad::EquilibreMultiple(int index)
{
    Vizadu* core = m_doc.GetVizadu();
    PtrList* list = Liste();
    if (index == -1 || list == nullptr)
        return 0;
    int first = 0, last = 0;
    // A single-line entry has nothing to balance.
    if (vedrin_multiple_bornes(core, list, index, &first, &last) != 0 || first == last)
        return 0;
    int counterpart = -1;
    // The first line flagged as counterpart is the one rewritten.
    for (int i = first; i <= last && counterpart < 0; ++i) {
        const auto* line = static_cast<const Ecriture*>(PtrListAt(list, i));
        if (line->flags & kEcrContrepartie)
            counterpart = i;
    }
    if (counterpart < 0)
        return 0;
    const auto* total = static_cast<const Ecriture*>(PtrListAt(list, counterpart));
    const Compte* account = CompteMapGet(core, PremierCompte(*total));
    // Currency units per quoted rate: the currency records carry none, so one unit.
    constexpr std::int32_t kUnite = 1;
    // Currency totals are kept only when the counterpart's account has a currency.
    const bool enDevise = account != nullptr && account->currency != 0;
    Montant sum = 0, sumDevise = 0;
    for (int i = first; i <= last; ++i) {
        const auto* line = static_cast<const Ecriture*>(PtrListAt(list, i));
        if (i == counterpart)
            continue;
        // Debit lines add and credit lines subtract.
        const Montant sign = line->IsDebitMultiple() ? 1 : -1;
        sum += sign * line->amount;
        if (enDevise)
            sumDevise += sign * (line->currencyAmount != 0 ? line->currencyAmount
                                                             : ConvertitDepuisBaseArrondi(line->amount, total->rate, kUnite));
    }
    Ecriture copy;
    copy.Assign(*total);
    // A debit counterpart takes the opposite sign. For example, credit lines of 300 and 200 sum to
    // -500, which becomes 500 on the debit side.
    if (copy.IsDebitMultiple()) {
        sum = -sum;
        sumDevise = -sumDevise;
    }
    copy.amount = sum;
    copy.currencyAmount = sumDevise;
    copy.flags &= ~kEcrTravail2;
    if (vedrin_ecriture_modifie(core, list, &counterpart, &copy) != 0)
        return 0;
    // Only the change time is stamped here; the modified flag is not set by this method.
    m_derniereModification = std::time(nullptr);
    return 1;
}

int CEntryRoad::TakeMontantEnAttente(Montant& out)
{
    // A one-shot read: the pending amount is handed out once, then the flag is cleared.
    if (!m_enAttenteActif)
        return 0;
    m_enAttenteActif = 0;
    out = m_enAttente;
    return 1;
}

void CEntryRoad::SetPieceAuto(Ecriture& entry) const
{
    // The piece becomes the counter in decimal.
    entry.SetPiece(std::to_string(m_pieceAuto).c_str());
}

void CEntryRoad::AvancePieceAuto(std::string& text)
{
    // Surrounding blanks are trimmed, and only the leading digits count as the typed number; with
    // no digits it is 0.
    const std::size_t begin = text.find_first_not_of(" \t");
    const std::size_t end = text.find_last_not_of(" \t");
    text = begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    const std::uint32_t n = digits ? static_cast<std::uint32_t>(std::strtoul(text.substr(0, digits).c_str(), nullptr, 10)) : 0;
    const bool restVide = digits == text.size();
    // Typing the current number, or forced numbering, advances the counter. For example, counter
    // 40, step 1 and text " 40 " leave counter 41 and text "41".
    if (n == m_pieceAuto || (m_numerotation & kNumerotationForcee)) {
        m_pieceAuto += m_pieceAutoPas;
        text = std::to_string(m_pieceAuto);
    } else if (m_numerotation & kNumerotationSuivie) {
        // Followed numbering moves the counter only when the text is all digits; the text always
        // becomes the counter.
        if (restVide)
            m_pieceAuto = n + m_pieceAutoPas;
        text = std::to_string(m_pieceAuto);
    }
}

void CEntryRoad::DebutImport(bool renumber, bool clearNumbers, bool onePerEntry)
{
    m_importSession = true;
    m_importRenumerote = renumber;
    m_importEfface = clearNumbers;
    m_unNumeroParEcriture = onePerEntry;
    // The first imported line takes the current counter unchanged.
    m_importPremiere = true;
    m_precedente.Clear();
}

void CEntryRoad::FinImport()
{
    m_importSession = false;
    m_precedente.Clear();
    // After a renumbered import the counter steps past the last number given; the flag is read
    // before it is cleared below.
    if (m_importRenumerote)
        m_pieceAuto += m_pieceAutoPas;
    m_importRenumerote = m_importEfface = false;
    m_importPremiere = true;
}
