/*
 * Checks the number typed on a chart line against the document's account-syntax patterns and
 * writes the category, type and group these imply into the line's controls. MatchPatternList
 * splits a '|' list and tries each piece with MatchPattern, a backtracking wildcard matcher that
 * hands bracket classes to MatchClass. AppliqueSyntaxeCompte runs the category pattern lists in a
 * fixed order, then lets the group and operating lists override the result, and passes the rule
 * tied to the matched category to GroupeDeRegle to build the group text. SetIfChanged writes a
 * control only when its text differs, so the return value tells whether anything changed.
 */
#include "vizadu/document/services/syntax.h"

#include <string>

#include "platform/ui/window.h"
#include "vizadu/document/services/account_kinds.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/params/program_mode.h"

namespace {

// One character against the class that starts after '['; `end` receives the position after ']'.
// An unclosed class is taken as a literal '['.
bool MatchClass(std::string_view p, std::size_t start, char c, std::size_t& end)
{
    std::size_t i = start;
    // A '!' or '^' right after '[' negates the class. It is consumed here, so it is never compared
    // with c.
    const bool negate = i < p.size() && (p[i] == '!' || p[i] == '^');
    if (negate) ++i;
    bool found = false;
    const std::size_t first = i;
    // A ']' at the first position of the class is a member and does not close it, so "[]x]"
    // matches ']' or 'x'.
    for (; i < p.size() && (p[i] != ']' || i == first); ++i) {
        // "a-z" is a range only when the character after '-' is not ']'. In "a-]" the '-' is a
        // literal member.
        if (i + 2 < p.size() && p[i + 1] == '-' && p[i + 2] != ']') {
            const auto lo = static_cast<unsigned char>(p[i]), hi = static_cast<unsigned char>(p[i + 2]);
            found |= lo <= static_cast<unsigned char>(c) && static_cast<unsigned char>(c) <= hi;
            // Skips the '-' and the upper bound. The loop's ++i then moves past the whole range.
            i += 2;
        } else {
            found |= p[i] == c;
        }
    }
    // No closing ']' was found. end = start makes the caller resume just after the '[', so the '['
    // was matched as a plain character.
    if (i >= p.size()) {
        end = start;
        return c == '[';
    }
    end = i + 1;
    // With negation the result is inverted: "[!0-9]" matches any character except a digit.
    return found != negate;
}

bool MatchPattern(std::string_view p, std::string_view t)
{
    // starP is the pattern position after the last '*' seen (npos while there is none), and starT
    // is the text position that this '*' currently absorbs up to.
    std::size_t pi = 0, ti = 0;
    std::size_t starP = std::string_view::npos, starT = 0;
    while (ti < t.size()) {
        // A '*' first absorbs nothing. It records a restart point, and on a later mismatch it
        // grows by one character.
        if (pi < p.size() && p[pi] == '*') {
            starP = ++pi;
            starT = ti;
            continue;
        }
        if (pi < p.size()) {
            std::size_t next = pi + 1;
            bool ok = false;
            if (p[pi] == '?')
                ok = true;
            else if (p[pi] == '[')
                ok = MatchClass(p, pi + 1, t[ti], next);
            else
                ok = p[pi] == t[ti];
            if (ok) {
                pi = next;
                ++ti;
                continue;
            }
        }
        // Without an earlier '*' a mismatch is final.
        if (starP == std::string_view::npos) return false;
        pi = starP;
        ti = ++starT;
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    // The text is used up. The match holds only if the pattern is used up too, so the whole text
    // has to match.
    return pi == p.size();
}

bool SetIfChanged(ui::Window& line, int id, const std::string& text)
{
    // A missing control counts as unchanged and nothing is written.
    ui::Window* control = line.GetDlgItem(id);
    if (control == nullptr || control->GetWindowText() == text) return false;
    control->SetWindowText(text);
    return true;
}

// The group a rule derives from the number.
std::string GroupeDeRegle(const std::string& number, int rule)
{
    // When the number has no '.', point is npos and prefixe is the whole number.
    const std::size_t point = number.find('.');
    const std::string prefixe = number.substr(0, point);
    if (rule == 1)
        return point == std::string::npos ? number.substr(0, number.size() - 1) : prefixe;
    // Rule 2 keeps the part before the first point plus the second segment without its last
    // character: "5.300.1" gives "5.30", and "5.300" gives "5.30".
    if (rule == 2) {
        std::string second;
        if (point != std::string::npos) {
            const std::size_t fin = number.find('.', point + 1);
            second = number.substr(point + 1, fin == std::string::npos ? std::string::npos : fin - point - 1);
        }
        if (!second.empty()) second.pop_back();
        return prefixe + "." + second;
    }
    // Rule 0, which operating numbers get, and any other rule give an empty group.
    return {};
}

}  // namespace

// The preset syntax with automatic grouping switched on. regles is indexed by the rule slot of
// each entry in AppliqueSyntaxeCompte, so assets (slot 0) and liabilities (slot 1) get rule 2 and
// the other categories get rule 1.
SyntaxeComptes SyntaxeComptes::Communale()
{
    SyntaxeComptes s;
    s.active = 1;
    s.groupementAuto = 1;
    s.actifs = ".1*";
    s.passifs = ".2*";
    s.charges = "*.3??|*.3??.*|*.3???|*.3???.*";
    s.revenus = "*.4??|*.4??.*|*.4???|*.4???.*";
    s.depenses = "*.5??|*.5??.*|*.5???|*.5???.*";
    s.recettes = "*.6??|*.6??.*|*.6???|*.6???.*";
    s.groupes = ".?|.??|.???|?|??|???";
    s.exploitation = ".8???";
    s.regles = {2, 2, 1, 1, 1, 1};
    return s;
}

bool MatchPatternList(std::string_view patterns, std::string_view text)
{
    for (std::size_t start = 0;;) {
        const std::size_t bar = patterns.find('|', start);
        // When no '|' is left, npos as the length takes the rest of the list. An empty list, or an
        // empty piece such as the middle of "a||b", matches only an empty text.
        if (MatchPattern(patterns.substr(start, bar == std::string_view::npos ? bar : bar - start), text))
            return true;
        if (bar == std::string_view::npos) return false;
        start = bar + 1;
    }
}

bool AppliqueSyntaxeCompte(const CVedrinDoc& doc, ui::Window& line)
{
    const SyntaxeComptes& s = doc.Syntaxe();
    // Outside the public-accounting mode, or with the syntax off, the line is left as it is.
    if (!vizadu::IsNMC() || s.active == 0) return false;
    ui::Window* numero = line.GetDlgItem(kIdcSyntaxeNumero);
    if (numero == nullptr || numero->GetWindowText().empty()) return false;
    const std::string number = numero->GetWindowText();

    // Later matches win: an asset pattern overrides a liability one.
    const struct {
        const std::string& motifs;
        std::uint16_t categorie;
        int regle;
    } essais[] = {
        {s.passifs, kCatPassif, 1}, {s.actifs, kCatActif, 0},         {s.charges, kCatCharge, 2},
        {s.revenus, 0x4010, 3},     {s.depenses, 0x1008, 4},          {s.recettes, 0x2010, 5},
    };
    // A number that matches no category list leaves the category at 0, which clears the category
    // control below, and uses rule 1.
    std::uint16_t categorie = 0;
    int regle = 1;
    for (const auto& e : essais) {
        if (!MatchPatternList(e.motifs, number)) continue;
        categorie = e.categorie;
        // The rule depends on the category that matched last, through the syntax's own rule table.
        regle = s.regles[static_cast<std::size_t>(e.regle)];
    }
    std::uint32_t type = 0;
    // A group keeps its category only when it is an asset or a liability category; any other
    // category is cleared.
    if (MatchPatternList(s.groupes, number)) {
        type = kCompteGroupeFlag;
        if ((categorie & (kCatActif | kCatPassif)) == 0) categorie = 0;
    }
    // Operating patterns override every earlier result: no type, and rule 0, which gives an empty
    // group.
    if (MatchPatternList(s.exploitation, number)) {
        categorie = kCatExploitation;
        type = 0;
        regle = 0;
    }

    // Writes an empty text when no category was found, so a category left from an earlier number
    // is cleared.
    bool change = SetIfChanged(line, kIdcSyntaxeCategorie,
                               categorie != 0 ? doc.GetCategorieTexte(categorie, false, false) : std::string());
    // Uses |= rather than ||, so every control is still updated after an earlier one has changed.
    change |= SetIfChanged(line, kIdcSyntaxeType,
                           type != 0 ? FormatTypeFlags(doc, doc.TextesCourants(), type) : std::string());
    if (s.groupementAuto != 0) {
        const std::string groupe = GroupeDeRegle(number, regle);
        // The group "." comes from a number with nothing before its first point and a
        // one-character second segment (".3"). It is not written.
        if (groupe != ".") change |= SetIfChanged(line, kIdcSyntaxeGroupe, groupe);
    }
    return change;
}
