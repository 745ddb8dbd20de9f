/*
 * Builds the accrual entry from a source entry and copies it into the entry line's fields, with
 * the date rules the dialog applies. CompteResultat decides which side of the source holds the
 * profit-and-loss account. That account moves to the opposite side of the new entry, and the
 * chosen account takes the freed side. Labels are stripped of surrounding blanks by Trim.
 */
#include "vizadu/presentations/entry/accrual_entry.h"

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/presentations/entry/entry_commit.h"

namespace entryline {
namespace {

bool CompteResultat(const CVedrinDoc& doc, const char* number)
{
    Compte* account = nullptr;
    // Accounts for which vedrin_compte_est_special is true, an empty number, and a number not
    // found in the chart all count as not profit-and-loss.
    if (vedrin_compte_est_special(number) || number[0] == 0 ||
        CompteMapFind(doc.GetVizadu(), number, &account, false) != 0 || account == nullptr)
        return false;
    return (account->category & kCatMaskResultat) != 0;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Only spaces are stripped; a text made only of blanks gives an empty string.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::int32_t DateRegularisationProposee(const CVedrinDoc& doc, std::int32_t remembered)
{
    const OptionsFichier& o = doc.Options();
    // The period's first day itself is rejected here too, matching DateRegularisationRefusee.
    if (remembered == 0 || remembered <= o.dateMin || remembered > o.dateMax) return o.dateMax;
    return remembered;
}

bool DateRegularisationRefusee(const CVedrinDoc& doc, std::int32_t day) { return day == doc.Options().dateMin; }

Ecriture BuildRegularisation(const CVedrinDoc& doc, const Ecriture& source, const ChoixRegularisation& choice)
{
    Ecriture entry{};
    entry.date = choice.dateEcriture ? source.date : choice.date;
    // The debit side is tested first, so when both accounts are profit-and-loss only the debit one
    // is swapped. When neither is, the entry keeps empty accounts.
    if (CompteResultat(doc, source.debitAccount)) {
        entry.SetCompteCredit(source.debitAccount);
        entry.SetCompteDebit(choice.compte.c_str());
    } else if (CompteResultat(doc, source.creditAccount)) {
        entry.SetCompteDebit(source.creditAccount);
        entry.SetCompteCredit(choice.compte.c_str());
    }
    // The comment replaces the label only for an entry with both a VAT code and a non-empty
    // comment.
    const bool comment = source.comment[0] != 0 && source.vatCode != 0;
    // A blank always separates the trimmed prefix from the label, even when the prefix is empty.
    entry.SetLibelle((Trim(choice.prefixe) + " " + (comment ? source.comment.c_str() : source.text.c_str())).c_str());
    entry.amount = source.amount;
    entry.quantity = kQuantiteAucune;
    return entry;
}

void RemplitRegularisation(const CVedrinDoc& doc, const Ecriture& entry, ChampsSaisie& fields)
{
    fields.SetFieldText(101, doc.FormatDate(entry.date));
    if (entry.debitAccount[0] != 0) fields.SetFieldText(102, entry.debitAccount);
    if (entry.creditAccount[0] != 0) fields.SetFieldText(103, entry.creditAccount);
    fields.SetFieldText(105, Trim(entry.text.c_str()));
    fields.SetFieldText(106, GetMontantTexte(doc, entry.amount, doc.Formats().montant.decimals));
    fields.SetFieldText(107, "R");
}

}  // namespace entryline
