/*
 * Matches journal entries against a search text or against the search dialog's criteria, and walks
 * the shown selection to the next match. The quick search normalises the typed text once per call
 * and passes both forms to TestEcritureRecherche. That function reads the document's search
 * switches and compares amounts, quantities and change stamps against the normalised form. The
 * criteria search builds one result per criterion in TestCriteres and joins them with "all" or
 * "any". Both walkers start one step past *first in the given direction and stop at either end of
 * the list.
 */
#include "vizadu/presentations/entry/quick_search.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/syntax.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/presentations/cell_texts.h"
#include "vizadu/presentations/column_descriptors.h"
#include "vizadu/presentations/column_layouts.h"
#include "vizadu/text/folding.h"

namespace entryline {

namespace {

using Options = vizui::CRapidSearchOptions;

bool Separateur(char c)
{
    static constexpr char kSeparateurs[] = " .,;:-/<>'\"+=*&!?$(){}[]#|_@\xA6\x92\xA0";
    // The '\0' test is needed because strchr also finds the string's terminator, which would
    // otherwise make a null character a separator.
    return c != '\0' && std::strchr(kSeparateurs, c) != nullptr;
}

bool Switch(const CVedrinDoc& doc, Options::Switch s) { return doc.Blocs().recherche.options.switches[s] != 0; }

std::string Majuscules(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = vizui::ToUpperChar(c);
    return out;
}

// A pattern of the criteria: without wildcards the joker rules ("*" at either end); with them a '|'
// list matched as a whole, both sides folded to capitals.
bool Correspond(const std::string& field, const std::string& pattern, bool jokers)
{
    if (jokers) return MatchPatternList(Majuscules(pattern), Majuscules(field));
    return vedrin_joker_compare(field.c_str(), pattern.c_str(), false) == 0;
}

std::string Etoile(const std::string& pattern, bool exact, bool jokers)
{
    // Without exact matching or wildcards the pattern is wrapped so it matches anywhere: "abc"
    // becomes "*abc*".
    return exact || jokers ? pattern : "*" + pattern + "*";
}

// Quick-search kinds of the columns the entry's cost centre, quantity and change stamp show in.
constexpr int kRechercheCentre = 7;
constexpr int kRechercheQuantite = 10;
constexpr int kRechercheModification = 11;

// The shown presentation has a column searched as that kind.
bool HasSearchColumn(const CVedrinDoc& doc, int kind)
{
    const int count = static_cast<int>(pres::GetColumnPositions(doc).size()) - 1;
    for (int column = 0; column < count; ++column)
        if (pres::GetColumnInfo(doc, column).recherche == kind) return true;
    return false;
}

}  // namespace

bool FindWord(const std::string& in, const std::string& what, bool wholeWords)
{
    // An empty needle or one longer than the text never matches.
    if (what.empty() || what.size() > in.size()) return false;
    const std::string hay = Majuscules(in);
    const std::string needle = Majuscules(what);
    // Each search restarts one past the last hit, so later and overlapping hits get their own
    // whole-word test. Separators are read from the unfolded text, which has the same length
    // because folding maps char to char. Example: "ab" in "xab ab" fails at 1 after 'x', then
    // matches at 4, after a space and at the end.
    for (std::size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) {
        if (!wholeWords) return true;
        const std::size_t end = at + needle.size();
        if ((at == 0 || Separateur(in[at - 1])) && (end == in.size() || Separateur(in[end]))) return true;
    }
    return false;
}

std::string NormaliseNombre(const CVedrinDoc& doc, const std::string& text)
{
    const MontantFormat& f = doc.Formats().montant;
    std::string out;
    for (char c : text) {
        // The result is capped at kNombreMax characters; the rest of the input is ignored.
        if (out.size() >= kNombreMax) break;
        // A thousands character of 0 means none is set, so nothing is dropped.
        if (f.thousandsChar != 0 && c == f.thousandsChar) continue;
        if (c == f.decimalChar) {
            out.push_back('.');
        } else if ((f.zeroIntegerChar != 0 && c == f.zeroIntegerChar) || (f.zeroDecimalsChar != 0 && c == f.zeroDecimalsChar)) {
            out.push_back('0');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string MontantSimple(Montant amount, int decimals)
{
    const bool negative = amount < 0;
    // The magnitude is computed as -(amount + 1) + 1, so negating the most negative value does not
    // overflow the signed type.
    std::uint64_t value = negative ? static_cast<std::uint64_t>(-(amount + 1)) + 1 : static_cast<std::uint64_t>(amount);
    std::string digits = std::to_string(value);
    if (decimals > 0) {
        // Short values are zero-padded so a digit stays before the point. For -5 with 2 decimals:
        // "5" becomes "005", then "0.05", and the result is "-0.05".
        if (digits.size() <= static_cast<std::size_t>(decimals))
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    }
    return negative ? "-" + digits : digits;
}

bool TestEcritureRecherche(const CVedrinDoc& doc, const std::string& text, const std::string& number,
                           const Ecriture& entry, std::int32_t day)
{
    const bool whole = Switch(doc, Options::kWholeWords);
    auto find = [&](const char* field) { return FindWord(field, text, whole); };
    // A matching date wins before any switch is read.
    if (day != 0 && entry.date == day) return true;
    if (Switch(doc, Options::kTexts) && find(entry.text)) return true;
    if (Switch(doc, Options::kPieces) && find(entry.piece)) return true;
    if (Switch(doc, Options::kAccounts) && (find(entry.debitAccount) || find(entry.creditAccount) || find(entry.account2)))
        return true;
    // Group and reference are searched only when the document's text-field setting is on.
    if (Switch(doc, Options::kMatchingHelp) && doc.Reglages().defGen.optionTextFields != 0 &&
        (find(entry.group) || find(entry.reference)))
        return true;
    // The amount is written plainly and compared with the normalised number, so separators the
    // user typed do not prevent a hit; the whole-word rule applies here too.
    if (Switch(doc, Options::kAmounts) && FindWord(MontantSimple(entry.amount, doc.Formats().montant.decimals), number, whole))
        return true;
    if (Switch(doc, Options::kVatCodes) && entry.vatCode != 0) {
        if (const CIDObject* code = doc.Listes().codesTVA.GetById(entry.vatCode); code != nullptr && find(code->GetName().c_str()))
            return true;
    }
    // A cost centre is matched by its name, and only when the presentation shows a cost-centre
    // column.
    if (Switch(doc, Options::kCostCentres) && entry.costCentre != 0 && HasSearchColumn(doc, kRechercheCentre)) {
        if (const CIDObject* centre = doc.Listes().centres.GetById(entry.costCentre);
            centre != nullptr && find(centre->GetName().c_str()))
            return true;
    }
    if (Switch(doc, Options::kQuantity) && entry.quantityGiven != 0 && HasSearchColumn(doc, kRechercheQuantite) &&
        FindWord(MontantSimple(entry.quantity, doc.Formats().quantite.decimals), number, whole))
        return true;
    if (Switch(doc, Options::kModificationDate) && HasSearchColumn(doc, kRechercheModification) &&
        FindWord(pres::GetHorodatageEcriture(doc, entry), number, whole))
        return true;
    return false;
}

int RechercheRapide(const CVedrinDoc& doc, int* first, int* last, int direction, const std::string& text)
{
    PtrList* list = const_cast<CVedrinDoc&>(doc).Selection();
    if (list == nullptr || text.empty()) return 1;
    const int count = vedrin_liste_nombre(list);
    const std::string number = NormaliseNombre(doc, text);
    for (int line = std::min(count, *first) + direction; line >= 0 && line < count; line += direction) {
        const auto* entry = static_cast<const Ecriture*>(PtrListAt(list, line));
        if (entry != nullptr && TestEcritureRecherche(doc, text, number, *entry)) {
            *first = *last = line;
            return 0;
        }
    }
    return 1;
}

namespace {

constexpr std::uint32_t kCompteNonConverti = 0x4000000;
constexpr float kToleranceTaux = 0.0001f;

bool CompteNonConverti(const Vizadu* core, const char* number)
{
    Compte* account = nullptr;
    return core != nullptr && number[0] != '\0' && CompteMapFind(core, number, &account, false) == 0 &&
           account != nullptr && (account->flags & kCompteNonConverti) != 0;
}

bool TestCodeTVA(const CriteresRecherche& c, const Ecriture& entry, const Vizadu* core)
{
    // Criterion -2 ignores the entry's VAT code and looks only at whether either account carries
    // the not-converted flag.
    if (c.codeTVA == -2) return CompteNonConverti(core, entry.debitAccount) || CompteNonConverti(core, entry.creditAccount);
    if (entry.vatCode != c.codeTVA) return false;
    // After the codes match, code 0 or a rate of 0 or below ends the test; otherwise the entry's
    // rate must lie within 0.0001 of the criterion's rate.
    return c.codeTVA == 0 || c.tauxTVA <= 0 || std::fabs(entry.vatRate - c.tauxTVA) < kToleranceTaux;
}

}  // namespace

bool TestCriteres(const CriteresRecherche& c, const Ecriture& entry, const Vizadu* core)
{
    // An unset criterion takes this value: true under "all", so it blocks nothing, and false under
    // "any", so it cannot match on its own.
    const bool neutral = c.tousCriteres;
    std::vector<bool> tests;
    tests.push_back(c.texte.empty() ? neutral : Correspond(entry.text.c_str(), Etoile(c.texte, c.texteExact, c.jokers), c.jokers));
    tests.push_back(c.piece.empty() ? neutral : Correspond(entry.piece, Etoile(c.piece, c.pieceExacte, c.jokers), c.jokers));
    // The account pattern gets no '*' added and is tested against the debit and credit accounts
    // only.
    tests.push_back(c.compte.empty() ? neutral
                                     : Correspond(entry.debitAccount, c.compte, c.jokers) ||
                                           Correspond(entry.creditAccount, c.compte, c.jokers));
    // A "to" amount makes an inclusive range from montantDe to montantA, and montantDe is used
    // even when its own flag is off. A "from" amount alone asks for equality.
    if (!c.avecMontantDe && !c.avecMontantA) {
        tests.push_back(neutral);
    } else if (c.avecMontantA) {
        tests.push_back(entry.amount >= c.montantDe && entry.amount <= c.montantA);
    } else {
        tests.push_back(entry.amount == c.montantDe);
    }
    tests.push_back(c.marquees < 0 ? neutral : entry.IsMarquee() == (c.marquees == 1));
    tests.push_back(c.codeTVA == -1 ? neutral : TestCodeTVA(c, entry, core));
    const bool problemes = c.problemesTVA && c.testProblemesTVA;
    // The VAT-problem test counts only when both the flag and the callback are given.
    tests.push_back(problemes ? c.testProblemesTVA(entry, c.choixProblemesTVA) : neutral);
    if (c.tousCriteres) return std::all_of(tests.begin(), tests.end(), [](bool t) { return t; });
    return std::any_of(tests.begin(), tests.end(), [](bool t) { return t; });
}

int RechercheSuivante(const CVedrinDoc& doc, int* first, int* last, int direction, const CriteresRecherche& criteria)
{
    PtrList* list = const_cast<CVedrinDoc&>(doc).Selection();
    if (list == nullptr) return 1;
    const int count = vedrin_liste_nombre(list);
    for (int line = std::min(count, *first) + direction; line >= 0 && line < count; line += direction) {
        const auto* entry = static_cast<const Ecriture*>(PtrListAt(list, line));
        if (entry != nullptr && TestCriteres(criteria, *entry, doc.GetVizadu())) {
            *first = *last = line;
            return 0;
        }
    }
    return 1;
}

int FindLigneDate(const CVedrinDoc& doc, int line, std::int32_t day)
{
    PtrList* list = const_cast<CVedrinDoc&>(doc).Selection();
    if (list == nullptr) return 0;
    const int count = vedrin_liste_nombre(list);
    // The scan starts at line, or at 0 when line is negative. An empty list answers 0, and a list
    // with no date on or after day answers its last line.
    for (int i = std::max(line, 0); i < count; ++i)
        if (static_cast<const Ecriture*>(PtrListAt(list, i))->date >= day) return i;
    return count > 0 ? count - 1 : 0;
}

void AddSearchHistory(std::vector<std::string>& list, const std::string& text)
{
    if (text.empty()) return;
    // Earlier copies are removed before the insert, so each text appears once. Adding "b" to [a,
    // b, c] gives [b, a, c], and any entry past kHistoriqueMax is dropped from the back.
    list.erase(std::remove(list.begin(), list.end(), text), list.end());
    list.insert(list.begin(), text);
    while (list.size() > kHistoriqueMax) list.pop_back();
}

}  // namespace entryline
