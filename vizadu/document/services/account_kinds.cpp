/*
 * Turns an account's kind flags into the chart's type words and back, and its analytic and
 * quantity modes into letters. The words come from the document's texts through Mot, and kMots
 * ties each word to the bits it sets when read and the flag that makes it shown. Writing keeps
 * only the last shown word; a mirror account shows the mirror prefix and number instead, and
 * kBilanB appends "(B)". Reading clears these kind flags, then sets them again from each word of
 * the text.
 */
#include "vizadu/document/services/account_kinds.h"

#include <array>
#include <cctype>
#include <sstream>

#include "vizadu/engine/core/chart.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/resource.h"

namespace {

constexpr std::uint32_t kFixe = 0x40;
constexpr std::uint32_t kBilanB = 0x100;
constexpr const char* kMarqueB = "(B)";

// bits are what a read word sets, flag what makes the word shown; the title and group words also
// set blocked.
struct MotType {
    int id;
    std::uint32_t bits;   // set by the word
    std::uint32_t flag;   // the flag that shows it
};
// In the order in which a later word replaces an earlier one.
constexpr std::array<MotType, 5> kMots{{
    {40210, kCompteBloque, kCompteBloque},
    {40211, kCompteTitreFlag | kCompteBloque, kCompteTitreFlag},
    {40212, kCompteGroupeFlag | kCompteBloque, kCompteGroupeFlag},
    {40237, kFixe, kFixe},
    {40241, kCompteResultatInter, kCompteResultatInter},
}};

std::string Mot(const CVedrinDoc& doc, const TextesListe& textes, int id)
{
    return LoadStringLangue(doc, textes, id);
}

// Walks the first mots entries, and each one whose flag is set replaces the text, so the last
// wins: title and blocked together give the title word.
std::string MotDesFlags(const CVedrinDoc& doc, const TextesListe& textes, std::uint32_t flags, std::size_t mots)
{
    std::string text;
    for (std::size_t i = 0; i < mots; ++i)
        if (flags & kMots[i].flag)
            text = Mot(doc, textes, kMots[i].id);
    return text;
}

// True when the first n characters match with case ignored; false when either text is shorter than
// n.
bool DebutSansCasse(const std::string& word, const std::string& prefix, std::size_t n)
{
    if (word.size() < n || prefix.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(word[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

}  // namespace

std::string FormatCompteType(const CVedrinDoc& doc, const TextesListe& textes, const Compte& account)
{
    // A mirror account shows only the prefix and its mirror's number, whatever its other flags.
    std::string text = account.IsMiroir() ? Mot(doc, textes, IDS_MIRROR_PREFIX) + account.GetCompteMiroir()
                                          : MotDesFlags(doc, textes, account.flags, kMots.size());
    if (account.flags & kBilanB)
        text += text.empty() ? kMarqueB : std::string(" ") + kMarqueB;
    return text;
}

std::string FormatTypeFlags(const CVedrinDoc& doc, const TextesListe& textes, std::uint32_t flags)
{
    // Only the first four words, so the result word is never shown here.
    return MotDesFlags(doc, textes, flags, 4);
}

int ParseCompteTypeText(CVedrinDoc& doc, const TextesListe& textes, const std::string& text, Compte& account)
{
    // Only the kind flags are cleared, so the account's other flags stay and the text alone
    // decides the kind.
    account.flags &= ~(kCompteBloque | kCompteTitreFlag | kCompteGroupeFlag | kCompteMiroirFlag | kFixe |
                       kCompteResultatInter | kBilanB);
    const std::string miroir = Mot(doc, textes, IDS_MIRROR_PREFIX);
    std::istringstream mots(text);
    std::string mot;
    while (mots >> mot) {
        bool reconnu = false;
        // The word followed by a wildcard matches any type word it begins. A short word may match
        // several, and then sets all their bits.
        const std::string motif = mot + "*";
        for (const MotType& m : kMots) {
            if (vedrin_joker_compare(Mot(doc, textes, m.id).c_str(), motif.c_str(), false) == 0) {
                account.flags |= m.bits;
                reconnu = true;
            }
        }
        // A word whose first three letters match the mirror prefix, case ignored, makes the
        // account a blocked mirror. The word counts as recognised only when a number after ':'
        // names an existing account.
        if (DebutSansCasse(mot, miroir, 3)) {
            account.flags |= kCompteMiroirFlag | kCompteBloque;
            const std::size_t deuxPoints = mot.find(':');
            const std::string numero = deuxPoints == std::string::npos ? std::string() : mot.substr(deuxPoints + 1);
            if (!numero.empty() && LookupCompte(doc, numero.c_str()) != nullptr) {
                account.SetCompteMiroir(numero.c_str());
                reconnu = true;
            }
        }
        // "(B)" may stand anywhere in the word.
        if (mot.find(kMarqueB) != std::string::npos) {
            account.flags |= kBilanB;
            reconnu = true;
        }
        // The first unrecognised word ends the reading with the error, and flags set by earlier
        // words stay.
        if (!reconnu)
            return IDS_ACCOUNT_TYPE_WRONG;
    }
    return 0;
}

std::string FormatCompteModeLetters(std::uint16_t analytique, std::uint16_t quantite)
{
    std::string text;
    // Only modes 1 and 2 have letters; any other value adds nothing.
    if (analytique == 1)
        text += 'O';
    else if (analytique == 2)
        text += 'F';
    if (quantite == 1)
        text += 'Q';
    else if (quantite == 2)
        text += 'N';
    return text;
}

void ParseCompteModeLetters(const std::string& text, std::uint16_t& analytique, std::uint16_t& quantite)
{
    // Both modes are reset first, and the later letter wins: "OF" gives analytic 2 and "QN" gives
    // quantity 2.
    analytique = 0;
    quantite = 0;
    if (text.find('O') != std::string::npos)
        analytique = 1;
    if (text.find('F') != std::string::npos)
        analytique = 2;
    if (text.find('Q') != std::string::npos)
        quantite = 1;
    if (text.find('N') != std::string::npos)
        quantite = 2;
}

bool CompteAccepteCodeTVA(const Compte& account)
{
    // Blocked and fixed accounts may still carry a VAT code.
    return (account.flags & (kCompteTitreFlag | kCompteGroupeFlag | kCompteMiroirFlag | kCompteResultatInter)) == 0;
}
