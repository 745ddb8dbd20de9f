/*
 * Turns the line that a pane last loaded into one cell's text and background colour.
 * GetCellTexteCouleur picks the layout from the document's presentation kind: journal entries (0),
 * chart (1) and trial balance (2) accounts, the account extract (3), statement lines (4 and 5),
 * and for any other kind the stored text of a computed grid. Each Cell* helper maps a cell code to
 * one field of the pane's buffer, formats amounts through FormatMontant and returns an empty
 * string for codes it does not handle. The colour starts white and becomes the document's marked
 * colour when the entry or account shown is marked. GetCellEcriture borrows pane 2's buffer to
 * format any entry as a journal cell and then puts the buffer back.
 */
#include "vizadu/presentations/cell_texts.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/document/services/account_kinds.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/presentations/column_descriptors.h"
#include "vizadu/presentations/presentation_names.h"
#include "vizadu/presentations/rate_texts.h"
#include "vizadu/presentations/statement_services.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/date_text.h"

namespace pres {
namespace {

// Entry flag that makes GetLettreEtat answer with a letter instead of a digit for the invoicing,
// payroll and banking origins.
constexpr std::uint32_t kOrigineProtegee = 0x400000;
// File option bit: when set, the chart's VAT column shows the name of the VAT code from the
// document's list; when clear, it shows the VAT accounts and rates.
constexpr std::uint32_t kOptionCodesTVA = 0x20000000;
constexpr std::int32_t kBalanceGroupes = 0x2;   // the trial balance shows the group accounts
// Display bits of the statements' option word.
constexpr std::uint32_t kEtatBaseDe = 0x80;       // a percentage is followed by " de " and the comparison
constexpr std::uint32_t kEtatRetrait = 0x100;     // amounts indented by the line's indentation
constexpr std::uint32_t kEtatDifference = 0x800;  // comparison minus amount
constexpr std::uint32_t kEtatPourcent = 0x1000;   // amount as a whole percentage of the comparison
// When set and the document is not single-column, the one-half statement layout shows the second
// half instead of the first (see CellEtat).
constexpr std::uint32_t kEtatSeulSeconde = 0x4000;

// True when the field starts with the marker byte for multiple accounts or for an empty account
// instead of a number; these fields never get a title appended.
bool CellPlaceholder(const char* field)
{
    const auto first = static_cast<unsigned char>(field[0]);
    return first == kCompteMultiple || first == kCompteVide;
}

// The account field's text, with "/" and the account's title when asked and the account is found.
std::string CellCompte(CVedrinDoc& doc, const char* field, bool titre)
{
    std::string text = doc.CompteNumeroTexte(field);
    if (!titre || CellPlaceholder(field)) return text;
    // A number missing from the account map keeps only its formatted text, with no "/".
    if (Compte* account = CompteMapGet(doc.GetVizadu(), field)) text += "/" + doc.GetCompteTitre(*account);
    return text;
}

// Wraps FormatMontant so it returns a string; the decimals and the zero flag pass through
// unchanged.
std::string CellMontant(const CVedrinDoc& doc, Montant value, int decimals, bool zeros)
{
    std::string text;
    FormatMontant(doc, value, text, decimals, zeros);
    return text;
}

// Journal cell for the entry in the pane's buffer; codes 7 to 9 and any code above 16 give an
// empty cell. With the text-fields option, codes 15 and 16 show the entry's group and reference
// instead of the change stamp and the serial number.
std::string CellJournal(CVedrinDoc& doc, int pane, int code, const OptionsCellule& o)
{
    const Ecriture& e = doc.GetLigneBuffer(pane).m_ecriture;
    const bool textFields = doc.Reglages().defGen.optionTextFields != 0;
    switch (code) {
    case 0: return doc.FormatDate(e.date);
    case 1: return CellCompte(doc, e.debitAccount, o.titreCompte);
    case 2: return CellCompte(doc, e.creditAccount, o.titreCompte);
    case 3: return e.piece;
    case 4: return GetLibelleEcriture(doc, e, o.monnaie);
    case 5:
        // In pane 0, an entry with neither account set shows no amount cell at all, not even a
        // zero.
        if (pane == 0 && e.debitAccount[0] == 0 && e.creditAccount[0] == 0) return {};
        return CellMontant(doc, e.amount, -1, o.zerosChiffres);
    case 6: return GetLettreEtat(doc, e);
    case 10: return FormatMontantSansZeros(doc, e.rate, true);
    case 11: return CellMontant(doc, e.currencyAmount, 2, o.zerosChiffres);
    case 12: return GetCentreTexte(doc, e.costCentre, o.sansRetrait);
    case 13: {
        // The no-quantity value gives an empty cell instead of a formatted figure.
        if (e.quantity == kQuantiteAucune) return {};
        std::string text;
        FormatQuantite(doc, e.quantity, text, -1, o.zerosChiffres);
        return text;
    }
    // Period 0, like serial 0 below, gives an empty cell instead of "0".
    case 14: return e.period != 0 ? plat::FormatC("%d", static_cast<int>(e.period)) : std::string();
    case 15: {
        if (textFields) return e.group.c_str();
        return GetHorodatageEcriture(doc, e);
    }
    case 16:
        if (textFields) return e.reference.c_str();
        return e.serial != 0 ? plat::FormatC("%u", static_cast<unsigned>(e.serial)) : std::string();
    default: return {};
    }
}

// The account extract. Line n of the extract: the opening line, an entry, or a tail line (the final
// line of a closed year and the line of movements); value columns from 4: debit, credit, balance.
std::string CellExtrait(CVedrinDoc& doc, int pane, int code, const OptionsCellule& o)
{
    const EtatExtrait& state = doc.PresentationEtat().extrait;
    const int n = doc.PresentationEtat().ligneChargee;
    const int count = doc.Etat().lignes;
    const int tail = state.finale ? 2 : 1;
    if (n < 0 || n >= count) return {};
    const bool ligneFin = n >= count - tail;
    const bool ouverture = state.ouverture && n == 0;
    const int e = state.ouverture ? n - 1 : n;
    const Ecriture& entry = doc.GetLigneBuffer(pane).m_ecriture;
    if (code >= 4) {
        if (ExtraitPersonnalise(doc)) return {};
        // Without the head column the codes shift up by one, so code 4 reaches the debit case 5;
        // with the head column, code 5 is debit. A personalised extract shows no value columns at
        // all.
        const int logique = ExtraitColonneTete(doc) ? code : code + 1;
        const auto& soldes = state.soldes;
        // The side comes from the stored side of entry e. Tail lines, the opening line and an
        // index outside cotes all count as not debit.
        const bool debit = !ligneFin && !ouverture && e >= 0 && e < static_cast<int>(state.cotes.size()) &&
                           state.cotes[static_cast<std::size_t>(e)] == EtatExtrait::kDebit;
        switch (logique) {
        case 5:
            if (ligneFin) return CellMontant(doc, state.totaux[0], -1, o.zerosChiffres);
            // An entry shows its amount only in the column of its own side; the opening line
            // leaves debit and credit empty and shows only its balance.
            return !ouverture && debit ? CellMontant(doc, entry.amount, -1, o.zerosChiffres) : std::string();
        case 6:
            if (ligneFin) return CellMontant(doc, state.totaux[1], -1, o.zerosChiffres);
            return !ouverture && !debit ? CellMontant(doc, entry.amount, -1, o.zerosChiffres) : std::string();
        case 7:
            // Balances are indexed by extract line n, not by entry, so the opening and tail lines
            // have balances of their own. A line past the stored balances is empty, and zeros are
            // always written out here.
            return n < static_cast<int>(soldes.size())
                       ? CellMontant(doc, soldes[static_cast<std::size_t>(n)].montant, -1, true)
                       : std::string();
        default: return {};
        }
    }
    // The opening line carries only its text, and only in column 3.
    if (ouverture) return code == 3 ? std::string("Solde report\xE9") : std::string();
    if (ligneFin) {
        if (code != 3) return {};
        // In a closed year the first of the two tail lines is the balance line; the last tail line
        // is always the movements line.
        if (state.finale && n == count - 2) return "Solde pour balance";
        return LoadStringLangue(doc, doc.TextesCourants(), IDS_MOVEMENT);
    }
    // A loaded line with date 0 has no entry to show.
    if (entry.date == 0) return {};
    const std::string number = doc.GetCompteExtrait();
    switch (code) {
    case 0: return doc.FormatDate(entry.date);
    case 1: {
        // Column 1 shows the entry's other side relative to the extracted account; if that side is
        // the multiple-accounts marker and account2 is set, account2 is shown as it stands.
        const char* other = number == entry.debitAccount ? entry.creditAccount : entry.debitAccount;
        if (static_cast<unsigned char>(other[0]) == kCompteMultiple && entry.account2[0] != 0) return entry.account2.c_str();
        return CellCompte(doc, other, o.titreCompte);
    }
    case 2: return entry.piece;
    case 3: return GetLibelleEcriture(doc, entry, o.monnaie);
    default: return {};
    }
}

// Chart cell for the account in the pane's buffer; codes above 10 give an empty cell.
std::string CellPlan(CVedrinDoc& doc, int pane, int code, const OptionsCellule& o)
{
    Compte& a = doc.GetLigneBuffer(pane).m_compte;
    const bool titre = (a.flags & kCompteTitreFlag) != 0;
    switch (code) {
    // In pane 1, title accounts hide their number unless the caller asks for extra.
    case 0: return pane == 1 && titre && !o.extra ? std::string() : std::string(a.number);
    case 1: {
        std::string text;
        // Only pane 1 indents titles by the account's level, and only when indentation is not
        // stripped.
        if (pane == 1 && a.level != 0 && !o.sansRetrait) AppendIndent(doc, doc.TextesCourants(), text, a.level);
        return text + doc.GetCompteTitre(a);
    }
    case 2: return a.category != 0 ? doc.GetCategorieTexte(a.category, a.changeSign != 0, a.debtorCreditor != 0)
                                   : std::string();
    case 3: return FormatCompteType(doc, doc.TextesCourants(), a);
    case 4: return a.group;
    case 5: {
        if ((doc.Options().options & kOptionCodesTVA) != 0) {
            const CIDObject* code5 = doc.Listes().codesTVA.GetById(a.vatCode);
            return code5 != nullptr ? code5->GetName() : std::string();
        }
        std::string text;
        // Without the VAT-code option, CoursToText writes both VAT accounts and rates into the
        // text.
        CoursToText(a.vatAccount, a.vatRate, a.vatAccount2, a.vatRate2, &text);
        return text;
    }
    case 6: return a.closing;
    case 7: return plat::FormatC("%d", static_cast<int>(a.order));
    case 8: return a.currency != 0 ? GetMonnaieNom(doc, a.currency) : std::string();
    case 9: return a.costCentre != 0 ? GetCentreNom(doc, a.costCentre) : std::string();
    case 10: return FormatCompteModeLetters(a.costCentreMode, a.quantityMode);
    default: return {};
    }
}

std::string CellBalance(CVedrinDoc& doc, int pane, int code, const OptionsCellule& o)
{
    const int count = doc.Etat().lignes;
    const auto& flags = doc.Params().balance.o;
    Compte& a = doc.GetLigneBuffer(pane).m_compte;
    // Indentation counts from this depth, and only when group accounts are shown. E.g. with depth
    // 1, a level-3 account is indented by 2 steps; an account at or above the depth is not
    // indented.
    const int lowest = flags.m_nProfondeurDe;
    // Amounts are shown only when not 0, indented with the group accounts by the account's level.
    auto amount = [&](Montant value, int level) {
        if (value == 0) return std::string();
        std::string text = CellMontant(doc, value, -1, o.zerosChiffres);
        if ((flags.m_nFlags & kBalanceGroupes) != 0 && level > lowest)
            AppendIndent(doc, doc.TextesCourants(), text, level - lowest);
        return text;
    };
    // The last loaded line is the totals line: code 1 shows the movement label, and codes 2 to 5
    // take the four totals in order, with no indentation (level 0).
    if (doc.PresentationEtat().ligneChargee == count - 1) {
        const auto& t = doc.PresentationEtat().totauxBalance;
        switch (code) {
        case 1: return rc::LoadString(IDS_MOVEMENT);
        case 2: case 3: case 4: case 5: return amount(t[static_cast<std::size_t>(code - 2)], 0);
        default: return {};
        }
    }
    // A debtor balance appears only in column 4, and a creditor one, made positive, only in column
    // 5; a zero balance appears in neither.
    const Montant solde = a.debit - a.credit;
    switch (code) {
    case 0: return (a.flags & kCompteTitreFlag) != 0 ? std::string() : std::string(a.number);
    case 1: {
        std::string text;
        if (pane == 1 && (flags.m_nFlags & kBalanceGroupes) != 0 && a.level != 0 && !o.sansRetrait && a.level > lowest)
            AppendIndent(doc, doc.TextesCourants(), text, a.level - lowest);
        return text + doc.GetCompteTitre(a);
    }
    case 2: return amount(a.debit, a.level);
    case 3: return amount(a.credit, a.level);
    case 4: return solde > 0 ? amount(solde, a.level) : std::string();
    case 5: return solde < 0 ? amount(-solde, a.level) : std::string();
    case 6: {
        // The last column's source follows m_nDerniereColonne: 2 gives the first previous-year
        // figure, 1 gives budgets[2], and any other value gives budgets[1].
        const Montant last = flags.m_nDerniereColonne == 2   ? a.previous[0]
                             : flags.m_nDerniereColonne == 1 ? a.budgets[2]
                                                             : a.budgets[1];
        return amount(last, a.level);
    }
    default: return {};
    }
}

// The amount of a statement half: nothing for the no-amount value; indented by the half's indentation
// with the presentation's 0x100.
std::string MontantEtat(const CVedrinDoc& doc, const LigneEtat& line, std::size_t h, std::uint32_t flags,
                        const OptionsCellule& o)
{
    // kMontantVide marks a half with no amount, which gives an empty cell rather than a zero.
    if (line.montant[h] == kMontantVide) return {};
    std::string text = CellMontant(doc, line.montant[h], -1, o.zerosChiffres);
    if (flags & kEtatRetrait) AppendIndent(doc, doc.TextesCourants(), text, line.retrait[h]);
    return text;
}

// The comparison of a statement half: the comparison amount, its difference with the amount or the
// amount as a percentage of it, as the presentation's display mode asks.
std::string ComparaisonEtat(const CVedrinDoc& doc, const LigneEtat& line, std::size_t h, std::uint32_t flags,
                            const OptionsCellule& o)
{
    const Montant amount = line.montant[h];
    const Montant comparison = line.comparaison[h];
    // A comparison is shown when it is non-zero beside a real amount, or when the line asks for
    // its difference; a comparison holding the no-amount value is never shown.
    const bool shown = (comparison != 0 && amount != kMontantVide) || line.differenceComparaison[h] != 0;
    if (!shown || comparison == kMontantVide) return {};
    std::string text;
    if ((flags & kEtatPourcent) != 0 && amount != kMontantVide) {
        // A percentage of nothing has no value: the comparison itself is shown.
        if (comparison != 0) {
            // %lld writes the whole-number result of MontantPourcent, and %% adds a literal
            // percent sign.
            text = plat::FormatC("%lld%%", static_cast<long long>(MontantPourcent(amount, comparison)));
            if (flags & kEtatBaseDe)
                text += LoadStringLangue(doc, doc.TextesCourants(), IDS_OF) + CellMontant(doc, comparison, -1, o.zerosChiffres);
        }
    } else if ((flags & kEtatDifference) != 0 && amount != kMontantVide) {
        // Difference mode writes comparison minus amount: an amount of 120 against a comparison of
        // 100 gives -20.
        text = CellMontant(doc, comparison - amount, -1, o.zerosChiffres);
    }
    // When no mode produced text (no mode bit, an empty amount, or a zero comparison in percent
    // mode), the plain comparison is written.
    if (text.empty()) text = CellMontant(doc, comparison, -1, o.zerosChiffres);
    if (flags & kEtatRetrait) AppendIndent(doc, doc.TextesCourants(), text, line.retrait[h]);
    return text;
}

// A title without its indentation when the caller strips it.
std::string TitreEtat(const CVedrinDoc& doc, const std::string& title, const OptionsCellule& o)
{
    if (!o.sansRetrait) return title;
    // The indentation unit is stripped repeatedly from the front, so a title starting with three
    // units loses all three; an empty unit strips nothing, which also stops the loop.
    const std::string indent = LoadStringLangue(doc, doc.TextesCourants(), IDS_CELL_INDENT);
    std::string text = title;
    while (!indent.empty() && text.compare(0, indent.size(), indent) == 0) text.erase(0, indent.size());
    return text;
}

// The statement cells by layout mode: which half a code shows, and which of its four cells.
std::string CellEtat(CVedrinDoc& doc, int pane, int code, const OptionsCellule& o, int& half)
{
    // half reports which half the code fell in, or -1 if none, so the caller can colour the cell
    // by that half's account.
    const LigneEtat& line = doc.PresentationEtat().lignesEtatChargees[static_cast<std::size_t>(pane)];
    const std::uint32_t flags = GetFlagsEtat(doc);
    int cell = -1;
    half = -1;
    switch (GetModeEtat(doc)) {
    // Mode 1 puts the halves side by side with three cells each (number, title, amount), and code
    // 3 gives nothing; mode 2 gives each half all four cells, and code 4 gives nothing.
    case 1:
        if (code >= 0 && code <= 2) half = 0, cell = code;
        if (code >= 4 && code <= 6) half = 1, cell = code - 4;
        break;
    case 2:
        if (code >= 0 && code <= 3) half = 0, cell = code;
        if (code >= 5 && code <= 8) half = 1, cell = code - 5;
        break;
    default:
        if (code >= 0 && code <= 3) {
            // Any other mode shows one half in codes 0 to 3.
            half = !IsUneColonne(doc) && (flags & kEtatSeulSeconde) != 0 ? 1 : 0;
            cell = code;
        }
        break;
    }
    if (half < 0) return {};
    const auto h = static_cast<std::size_t>(half);
    switch (cell) {
    case 0: return line.numero[h];
    case 1: return TitreEtat(doc, line.titre[h], o);
    case 2: return MontantEtat(doc, line, h, flags, o);
    case 3: return ComparaisonEtat(doc, line, h, flags, o);
    default: return {};
    }
}

}  // namespace

std::string GetHorodatageEcriture(const CVedrinDoc& doc, const Ecriture& entry)
{
    std::uint64_t stamp = 0;
    // The eight stamp bytes are read with byte 7 as the highest and byte 0 as the lowest.
    for (int i = 7; i >= 0; --i) stamp = (stamp << 8) | entry.stamp[i];
    const vizui::DateHeader header{doc.Options().dateMin, doc.Options().dateMax,
                                   (doc.Options().options & OptionsFichier::kQuatreChiffres) != 0};
    std::string text;
    vizui::FileTimeToText(&header, stamp, text);
    return text;
}

std::string GetLettreEtat(const CVedrinDoc& doc, const Ecriture& e)
{
    // Flags are tested in this order, so an entry carrying several gets the first letter that
    // matches; a blocked entry is always "C".
    const bool protegee = (e.flags & kOrigineProtegee) != 0;
    if (e.flags & kEcrBloquee) return "C";
    if (e.flags & kEcrOuverture) return std::string(1, doc.Etat().lettreOuverture);
    if (e.flags & kEcrBouclement) return std::string(1, doc.Etat().lettreBouclement);
    if (e.flags & kEcrFacturation) return protegee ? "D" : "1";
    if (e.flags & kEcrSalaires) return protegee ? "S" : "2";
    if (e.flags & kEcrBanque) return protegee ? "N" : "3";
    if (e.flags & kEcrClotureTVA) return "T";
    if (e.flags & kEcrReouverture) return "R";
    if (e.quantityGiven) return "Q";
    if (e.flags & kEcrTravail1) return "X";
    if (e.flags & kEcrTravail2) return "Y";
    return {};
}

std::string GetLibelleEcriture(CVedrinDoc& doc, const Ecriture& e, bool monnaie)
{
    std::string text = e.text.c_str();
    if (e.currency != 0 && monnaie)
        text += " / " + GetMonnaieNom(doc, e.currency) + " " + CellMontant(doc, e.currencyAmount, 2, false);
    return text;
}

void GetCellTexteCouleur(CVedrinDoc& doc, int pane, int code, const OptionsCellule& options, std::string& text,
                         std::uint32_t& couleur)
{
    // Both outputs are reset first, so any unhandled kind or code leaves white and empty.
    text.clear();
    couleur = kCouleurBlanc;
    const std::uint32_t marquee = doc.Couleurs().slots[static_cast<std::size_t>(DocCouleurs::Slot(kCouleurMarquee))];
    const LigneBuffer& line = doc.GetLigneBuffer(pane);
    switch (doc.GetPresentationKind()) {
    case 0:
        if (line.m_ecriture.IsMarquee()) couleur = marquee;
        text = CellJournal(doc, pane, code, options);
        break;
    case 1:
        if (line.m_compte.IsMarque()) couleur = marquee;
        text = CellPlan(doc, pane, code, options);
        break;
    case 3:
        // In the extract, only real entries (non-zero date) are coloured, never the opening or
        // tail lines.
        if (line.m_ecriture.IsMarquee() && line.m_ecriture.date != 0) couleur = marquee;
        text = CellExtrait(doc, pane, code, options);
        break;
    case 2: {
        // The marking is read from the account map rather than the buffer's copy, and a blank
        // number is never coloured.
        const Compte* account = CompteMapGet(doc.GetVizadu(), line.m_compte.number);
        if (account != nullptr && account->IsMarque() && line.m_compte.number[0] != 0) couleur = marquee;
        text = CellBalance(doc, pane, code, options);
        break;
    }
    case 4:
    case 5: {
        int half = -1;
        text = CellEtat(doc, pane, code, options, half);
        const LigneEtat& etat = doc.PresentationEtat().lignesEtatChargees[static_cast<std::size_t>(pane)];
        // A statement cell is coloured by the account whose number stands in the half that the
        // code showed.
        if (half >= 0 && !etat.numero[static_cast<std::size_t>(half)].empty()) {
            const Compte* account = CompteMapGet(doc.GetVizadu(), etat.numero[static_cast<std::size_t>(half)].c_str());
            if (account != nullptr && account->IsMarque()) couleur = marquee;
        }
        break;
    }
    default:
        // Other kinds show text only for a computed presentation with a valid grid row; the row's
        // kind decides whether an account or an entry supplies the marking.
        if (doc.IsPresentationCalculee() && doc.PresentationEtat().ligneGrille >= 0) {
            const GrilleCellules& grid = doc.PresentationEtat().grille;
            const auto& row = grid.lignes[static_cast<std::size_t>(doc.PresentationEtat().ligneGrille)];
            if (row.genre == LigneGrille::kCompte) {
                const Compte* account = CompteMapGet(doc.GetVizadu(), row.compte.c_str());
                if (account != nullptr && account->IsMarque()) couleur = marquee;
            } else if (row.genre == LigneGrille::kEcriture && row.ecriture != nullptr && row.ecriture->IsMarquee()) {
                couleur = marquee;
            }
            text = grid.Texte(doc.PresentationEtat().ligneGrille, code);
        }
        break;
    }
}

std::string GetCellEcriture(CVedrinDoc& doc, const Ecriture& entry, int code)
{
    // Pane 2's buffer is saved, overwritten with the entry, formatted with default options and
    // restored, so a journal cell can be built for any entry while pane 2 keeps its loaded line.
    Ecriture& lent = doc.GetLigneBuffer(2).m_ecriture;
    const Ecriture kept = lent;
    lent = entry;
    std::string text = CellJournal(doc, 2, code, OptionsCellule{});
    lent = kept;
    return text;
}

}  // namespace pres
