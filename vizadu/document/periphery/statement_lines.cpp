// Account-statement lines: copies with their detail lines, running balances and cell texts.
#include "vizadu/document/periphery/statement_lines.h"

#include <cstring>
#include <unordered_map>

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

// Format codes passed back through the `decimals` argument of GetValeurColonne: 0 amount format, 1
// two decimals, 2 quantity format. The `format` lambda in GetTexteColonneExtrait picks the
// formatter and the decimals from them.
enum Formats : int { kFormatMontant = 0, kFormatDeux = 1, kFormatQuantite = 2 };

// A side whose account field starts with the kCompteMultiple byte is the placeholder side of a
// multiple entry. The byte is compared as unsigned, so a value above 127 matches whether plain
// char is signed or not.
bool MultipleDebit(const Ecriture& e) { return static_cast<unsigned char>(e.debitAccount[0]) == kCompteMultiple; }
bool MultipleCredit(const Ecriture& e) { return static_cast<unsigned char>(e.creditAccount[0]) == kCompteMultiple; }

// The lines of every multiple entry of the books, in book order, by multiple-entry number.
std::unordered_map<std::int32_t, std::vector<Ecriture*>> MultiplesDesLivres(CVedrinDoc& doc)
{
    // Scans every entry of the books, not only the shown ones, so detail lines can include lines
    // the statement filter hides. Each vector keeps book order. Without a core the map stays empty
    // and no details are added.
    std::unordered_map<std::int32_t, std::vector<Ecriture*>> map;
    const Vizadu* core = doc.GetVizadu();
    if (!core)
        return map;
    for (int i = 0; i < core->ecritures.count; ++i) {
        auto* e = static_cast<Ecriture*>(PtrListAt(&core->ecritures, i));
        if (e->IsMultiple())
            map[e->multiple].push_back(e);
    }
    return map;
}

// True only when the list is non-empty and every line has the same non-zero VAT link. For example,
// links {5,5,5} give true, while {5,5,0}, {5,7} and {} give false.
bool UneSeuleLiaisonTVA(const std::vector<Ecriture*>& lines)
{
    for (const Ecriture* e : lines)
        if (e->vatLink == 0 || e->vatLink != lines.front()->vatLink)
            return false;
    return !lines.empty();
}

// The account sense of the statement: +1 when a debit raises the balance.
int Sens(const Compte& account) { return (account.category & kCatMaskDebiteur) ? 1 : -1; }

// Exact string match on the account number. A null account never matches, so with no statement
// account the debit and credit cells stay empty.
bool EstCompte(const char* field, const Compte* account)
{
    return account && std::strcmp(field, account->number) == 0;
}

// Types 8 and 9: the VAT of the line, or the amount with its VAT.
Montant ValeurTVA(const CExtraitLignes& lines, int index, const Ecriture& line, int type,
                  const ExtraitContexte& context)
{
    // `vat` is rebuilt from the two stored words; `vatOnly` holds when the VAT mode word says the
    // line's amount is the VAT itself.
    const Montant vat = GetMontantTVALigne(line);
    const bool vatOnly = line.vatWords[0] == kModeTVAMontant;
    // Type 8 gives amount plus VAT for a VAT-only line, and the VAT alone otherwise.
    if (type == kColMontantTVA)
        return vatOnly ? MontantAdd(line.amount, vat) : vat;
    if (vatOnly)
        return vat;
    // Type 9 on a VAT-linked line whose vatType is neither 2 nor 5 gives amount minus VAT on a
    // detail line when VAT is not separated, and amount plus VAT otherwise. For example, amount
    // 10000 with VAT 800 gives 9200 on such a detail line and 10800 elsewhere.
    if (line.vatLink != 0 && line.vatType != 2 && line.vatType != 5) {
        // The index is range-checked here because GetEtat does no bounds check of its own.
        const bool detail = index >= 0 && index < lines.GetExtraitLineCount() && lines.GetEtat(index).detail;
        return detail && !context.tvaSeparee ? MontantSub(line.amount, vat) : MontantAdd(line.amount, vat);
    }
    // Any other line shows its raw amount only in gross display. Otherwise it gives 0, which the
    // cell text leaves empty.
    return context.brut ? line.amount : 0;
}

}  // namespace

Montant GetMontantTVALigne(const Ecriture& line)
{
    // The low word is in storedNotDigested[0] and the high word in [1]. For example, words {5, 1}
    // give (1 << 32) | 5 = 4294967301.
    return static_cast<Montant>((static_cast<std::uint64_t>(line.storedNotDigested[1]) << 32) | line.storedNotDigested[0]);
}

void SetMontantTVALigne(Ecriture& line, Montant vat)
{
    // The reverse of GetMontantTVALigne: the low 32 bits go in the first word, the high 32 bits in
    // the second.
    line.storedNotDigested[0] = static_cast<std::uint32_t>(static_cast<std::uint64_t>(vat));
    line.storedNotDigested[1] = static_cast<std::uint32_t>(static_cast<std::uint64_t>(vat) >> 32);
}

void CExtraitLignes::ClearExtraitLines()
{
    // The three parallel vectors are cleared together so index i names the same line in each. The
    // year list, the searched texts and the counts are kept.
    m_copies.clear();
    m_originaux.clear();
    m_etats.clear();
}

Ecriture* CExtraitLignes::AddExtraitLine(Ecriture* original, int detail)
{
    // The copy is owned by m_copies through unique_ptr, so a returned pointer stays valid while
    // the vector grows, until the next clear. `original` is only borrowed.
    auto copy = std::make_unique<Ecriture>();
    copy->Assign(*original);
    m_copies.push_back(std::move(copy));
    m_originaux.push_back(original);
    LigneExtraitEtat etat;
    etat.detail = static_cast<std::uint8_t>(detail);
    m_etats.push_back(etat);
    return m_copies.back().get();
}

void CExtraitLignes::BuildExtraitLines(CVedrinDoc& doc, const PtrList& shown, const ExtraitOptions& options)
{
    // The old lines are cleared and the marked counts reset before recounting. Each marked copy is
    // reported again below, so without the reset the counts would pile up across rebuilds.
    ClearExtraitLines();
    doc.EntryRoad().ClearMarkedCounts();
    // The whole-book scan runs only when detail lines are wanted.
    const auto multiples = options.detailsMultiples ? MultiplesDesLivres(doc)
                                                    : std::unordered_map<std::int32_t, std::vector<Ecriture*>>{};
    for (int i = 0; i < shown.count; ++i) {
        auto* entry = static_cast<Ecriture*>(PtrListAt(&shown, i));
        // The main line's index is taken before it is appended, so AjouteDetails and `derniere`
        // can refer back to it after detail lines follow.
        const std::size_t line = m_copies.size();
        Ecriture* copy = AddExtraitLine(entry, 0);
        // Only the copy of the last shown entry is flagged. Detail lines appended after it are
        // not.
        m_etats[line].derniere = i + 1 == shown.count;
        if (copy->IsMarquee())
            doc.EntryRoad().OnMarkToggled(*copy);
        // Only a shown entry with the placeholder on one of its sides gets detail lines. An
        // unknown multiple number below adds none.
        if (!options.detailsMultiples || !(MultipleDebit(*entry) || MultipleCredit(*entry)))
            continue;
        const auto it = multiples.find(entry->multiple);
        if (it != multiples.end())
            AjouteDetails(doc, line, it->second, options);
    }
    // During a batch change m_comptages keeps its previous values.
    if (!options.enLot)
        m_comptages = BuildGroupeCounts(doc, *this, m_groupeCherche, m_referenceCherchee);
}

void CExtraitLignes::AjouteDetails(CVedrinDoc& doc, std::size_t line, const std::vector<Ecriture*>& multiple,
                                   const ExtraitOptions& options)
{
    // Without separate VAT, a multiple entry whose lines all share one VAT link gets no detail
    // lines.
    if (!options.tvaSeparee && UneSeuleLiaisonTVA(multiple))
        return;
    // The original is used, not the copy, so pointer comparisons against the book's lines match.
    const Ecriture* entry = m_originaux[line];
    const bool debitSide = MultipleDebit(*entry);
    // `counted` is the number of other lines that do not carry the placeholder on the side where
    // this entry carries it. When that is exactly one and the entry is not a contrepartie line, no
    // details are shown.
    int counted = 0;
    for (const Ecriture* other : multiple)
        if (other != entry && (debitSide ? MultipleDebit(*other) : MultipleCredit(*other)) == false)
            ++counted;
    if (!entry->IsContrepartie() && counted == 1)
        return;
    // Set before the loop, so the flag stands even if every other line folds into one detail.
    m_etats[line].aDetails = 1;
    for (std::size_t k = 0; k < multiple.size(); ++k) {
        Ecriture* other = multiple[k];
        if (other == entry)
            continue;
        // Detail lines follow the main line in book order, skipping the entry itself.
        Ecriture* detail = AddExtraitLine(other, 1);
        // `autreCote` records that the detail carries the placeholder on the same side as its main
        // line; the detail column negates such amounts.
        m_etats.back().autreCote = debitSide ? MultipleDebit(*other) : MultipleCredit(*other);
        // A VAT-linked run stands as one detail line carrying the amount of the whole run.
        if (!options.tvaSeparee && other->vatLink != 0) {
            // Only consecutive lines with the same link are merged. The loop stops at the entry
            // itself, and `k` advances past merged lines so they get no line of their own. The sum
            // goes into the copy only. For example, links A(1000), A(80), B(500) give details of
            // 1080 and 500.
            while (k + 1 < multiple.size() && multiple[k + 1]->vatLink == other->vatLink && multiple[k + 1] != entry)
                MontantAddTo(detail->amount, multiple[++k]->amount);
        }
    }
}

int CExtraitLignes::GetExtraitLineAt(int index, Ecriture** out) const
{
    // On failure `*out` is left untouched.
    if (index < 0 || index >= GetExtraitLineCount())
        return 1;
    *out = m_copies[static_cast<std::size_t>(index)].get();
    return 0;
}

Ecriture* CExtraitLignes::GetLineEcriture(int index, bool original) const
{
    // A negative index or one past the end gives null; the total row (row == count) relies on
    // this.
    if (index < 0 || index >= GetExtraitLineCount())
        return nullptr;
    return original ? m_originaux[static_cast<std::size_t>(index)] : m_copies[static_cast<std::size_t>(index)].get();
}

Ecriture* CExtraitLignes::MapExtraitToJournalEcriture(Ecriture* entry) const
{
    // Linear search over the copies. A pointer that is not one of the copies, such as an original,
    // comes back unchanged.
    for (std::size_t i = 0; i < m_copies.size(); ++i)
        if (m_copies[i].get() == entry)
            return m_originaux[i];
    return entry;
}

int CExtraitLignes::GetExtraitLineEcriture(CVedrinDoc& doc, int index, Ecriture& out, std::uint16_t centreExtrait) const
{
    if (index < 0 || index >= GetExtraitLineCount())
        return 1;
    // The whole record is copied first, so `out` is complete even when no share applies.
    out.Assign(*m_copies[static_cast<std::size_t>(index)]);
    if (centreExtrait == 0 || out.costCentre == 0)
        return 0;
    const CCentreCharge* code = GetCentre(doc, out.costCentre);
    // Only a distribution code with a non-zero total of parts scales the amount, which keeps the
    // division below from dividing by zero.
    if (!code || code->kind != CCentreCharge::kRepartition || code->GetTotalParts() == 0.0)
        return 0;
    // Amount times share over total parts, computed in doubles. For example, 10000 with share 1 of
    // total 2 gives 5000. A centre with no line in the code keeps the full amount.
    if (const CentreRepartition* line = code->FindRepartition(centreExtrait))
        DoubleToMontant(doc, out.amount,
                        MontantToDouble(doc, out.amount) * FloatToDoubleRounded(line->share) / code->GetTotalParts());
    return 0;
}

std::vector<SoldeCourant> CalculeSoldesExtrait(const CExtraitLignes& lines, const Compte& account,
                                               const SoldeCourant& opening)
{
    std::vector<SoldeCourant> soldes;
    // One balance per line, so result[i] belongs to line i.
    soldes.reserve(static_cast<std::size_t>(lines.GetExtraitLineCount()));
    SoldeCourant s = opening;
    const int sens = Sens(account);
    for (int i = 0; i < lines.GetExtraitLineCount(); ++i) {
        const Ecriture* e = lines.GetLineEcriture(i, false);
        if (!lines.GetEtat(i).detail) {
            // `side` is +1 when the line debits the account, -1 when it credits it, and 0 when it
            // does both or neither. For example, a credit-normal account (sens -1) credited 5000
            // gives side -1, so the balance rises by 5000.
            const int side = (EstCompte(e->debitAccount, &account) ? 1 : 0) - (EstCompte(e->creditAccount, &account) ? 1 : 0);
            MontantAddTo(s.montant, MontantMul(e->amount, side * sens));
            MontantAddTo(s.devise, MontantMul(e->currencyAmount, side * sens));
            // A line without quantity leaves the quantity balance unchanged.
            if (e->quantity != kQuantiteAucune)
                MontantAddTo(s.quantite, MontantMul(e->quantity, side * sens));
        }
        // A detail line pushes the unchanged balance, so it repeats the balance of the line before
        // it.
        soldes.push_back(s);
    }
    return soldes;
}

Montant GetValeurColonne(const CExtraitLignes& lines, int index, const Ecriture* line, int type,
                         const ExtraitContexte& context, int* decimals)
{
    *decimals = kFormatMontant;
    // On a currency account, debit, credit and balance (0, 1, 2) become their currency columns (3,
    // 4, 5) by adding kColDebitDevise.
    if (context.compte && context.compte->currency != 0 && type >= kColDebit && type <= kColSolde)
        type += kColDebitDevise;
    // A missing vector or an index outside it gives a null balance, and so a value of 0.
    const SoldeCourant* solde =
        context.soldes && index >= 0 && index < static_cast<int>(context.soldes->size()) ? &(*context.soldes)[static_cast<std::size_t>(index)] : nullptr;
    // A null line asks for the running balance at `index`.
    if (!line) {
        switch (type) {
        case kColSolde:
            return solde ? solde->montant : 0;
        case kColSoldeDevise:
            *decimals = kFormatDeux;
            return context.devises && solde ? solde->devise : 0;
        case kColSoldeQuantite:
            *decimals = kFormatQuantite;
            // Without quantities the result is the kQuantiteAucune marker, which the cell text
            // turns into an empty string.
            return !context.quantites ? kQuantiteAucune : solde ? solde->quantite : 0;
        default:
            return 0;
        }
    }
    switch (type) {
    case kColDebit:
    case kColCredit:
    case kColSigne:
        // All three return the unsigned amount. The caller picks the side and applies the sign.
        return line->amount;
    case kColDebitDevise:
    case kColCreditDevise:
    case kColSigneDevise:
        *decimals = kFormatDeux;
        return context.devises ? line->currencyAmount : 0;
    case kColTauxTVA: {
        *decimals = kFormatDeux;
        Montant rate = 0;
        // The rate is converted into a Montant with two decimals.
        return DoubleToMontantEx(rate, FloatToDoubleRounded(line->vatRate), 2);
    }
    case kColMontantTVA:
    case kColValeurTVA:
        return ValeurTVA(lines, index, *line, type, context);
    case kColQuantiteDebit:
    case kColQuantiteCredit:
        *decimals = kFormatQuantite;
        return line->quantity;
    // With a line, the quantity balance is 0; the real balance comes from the null-line path.
    case kColSoldeQuantite:
        *decimals = kFormatQuantite;
        return 0;
    case kColCours:
        return line->rate;
    default:
        return 0;
    }
}

std::string GetTexteColonneExtrait(CVedrinDoc& doc, const CExtraitLignes& lines, int type, int row,
                                   const ExtraitContexte& context)
{
    const int count = lines.GetExtraitLineCount();
    // The total row is the row just past the last line, and exists only when totals are shown.
    // There `line` is null.
    const bool totalRow = context.totaux && row == count;
    const Ecriture* line = lines.GetLineEcriture(row, false);
    if (!line && !totalRow)
        return {};
    // The total row is never a detail.
    const bool detail = line && lines.GetEtat(row).detail;
    const auto format = [&](Montant value, int decimals) {
        std::string out;
        if (decimals == kFormatQuantite)
            MontantToCStringFmt(doc.Formats().quantite, value, &out, -1, false);
        else
            MontantToCStringFmt(doc.Formats().montant, value, &out, decimals == kFormatDeux ? 2 : -1, false);
        return out;
    };
    int decimals = kFormatMontant;
    switch (type) {
    case kColDebit:
    case kColDebitDevise:
    case kColQuantiteDebit:
    case kColCredit:
    case kColCreditDevise:
    case kColQuantiteCredit: {
        const bool debitColumn = type == kColDebit || type == kColDebitDevise || type == kColQuantiteDebit;
        if (totalRow) {
            // The total row balances the statement: the part of the final balance on the other side.
            const int balanceType = type == kColDebit || type == kColCredit         ? kColSolde
                                    : type == kColDebitDevise || type == kColCreditDevise ? kColSoldeDevise
                                                                                        : kColSoldeQuantite;
            // The final balance is read at the last line. With no lines the index is -1, the
            // lookup finds nothing and the cell stays empty.
            const Montant balance = GetValeurColonne(lines, count - 1, nullptr, balanceType, context, &decimals);
            // A negative final balance shows its size in the debit column, a positive one in the
            // credit column. For example, -1500 gives debit 15.00 and an empty credit cell.
            const Montant part = debitColumn ? (balance < 0 ? -balance : 0) : (balance > 0 ? balance : 0);
            return part == 0 || balance == kQuantiteAucune ? std::string() : format(part, decimals);
        }
        // A line appears in a column only when that side books the statement account.
        if (!EstCompte(debitColumn ? line->debitAccount : line->creditAccount, context.compte))
            return {};
        const Montant value = GetValeurColonne(lines, row, line, type, context, &decimals);
        return value == kQuantiteAucune ? std::string() : format(value, decimals);
    }
    case kColSolde:
    case kColSoldeDevise:
    case kColSoldeQuantite: {
        if (detail)
            return {};
        // On the total row the value is 0 and GetValeurColonne is not called. The decimals are
        // therefore set from the requested type below.
        const Montant value = totalRow ? 0 : GetValeurColonne(lines, row, nullptr, type, context, &decimals);
        if (type == kColSoldeDevise)
            decimals = kFormatDeux;
        if (type == kColSoldeQuantite)
            decimals = kFormatQuantite;
        return value == kQuantiteAucune ? std::string() : format(value, decimals);
    }
    case kColSigne:
    case kColSigneDevise: {
        if (totalRow)
            return {};
        Montant value = GetValeurColonne(lines, row, line, type, context, &decimals);
        // Lines that do not debit the account are shown negative. A blocked category flips the
        // sign again, so a credited line of 5000 then shows positive.
        if (!EstCompte(line->debitAccount, context.compte))
            MontantNegate(value);
        if (context.categorieBloquee)
            MontantNegate(value);
        return format(value, decimals);
    }
    case kColMontantTVA:
    case kColValeurTVA: {
        if (totalRow)
            return {};
        const Montant value = GetValeurColonne(lines, row, line, type, context, &decimals);
        // A zero VAT value is left blank.
        return value == 0 ? std::string() : format(value, decimals);
    }
    case kColCodeTVA:
        if (line && line->vatCode != 0)
            if (const CIDObject* code = doc.Listes().codesTVA.GetById(line->vatCode))
                return code->GetName();
        return {};
    case kColCours: {
        if (!line)
            return {};
        std::string out;
        // Six decimals, then trailing zeros and a trailing point are trimmed, but only when a
        // point exists. For example, 1.250000 becomes 1.25 and 2.000000 becomes 2.
        MontantToCStringAssign(line->rate, &out, 6);
        while (out.find('.') != std::string::npos && (out.back() == '0' || out.back() == '.'))
            out.pop_back();
        return out;
    }
    case kColCentre:
        return line && line->costCentre != 0 ? GetCentreNom(doc, line->costCentre) : std::string();
    case kColGroupe:
        return line ? line->group : "";
    case kColReference:
        return line ? line->reference : "";
    case kColDetail: {
        if (!detail)
            return {};
        Montant value = line->amount;
        // A detail with the placeholder on the same side as its line is shown with the opposite
        // sign.
        if (lines.GetEtat(row).autreCote)
            MontantNegate(value);
        return format(value, kFormatMontant);
    }
    default:
        return {};
    }
}
