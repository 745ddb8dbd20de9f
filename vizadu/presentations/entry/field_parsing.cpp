/*
 * Reads each text of the entry line into a working record: in the journal kind into the entry
 * road's working entry, in the chart kind into the parser's own account. ParseEntryField
 * dispatches on the presentation kind to a per-field switch. Account fields go through
 * ParseCompteSaisie, which resolves placeholders, typed numbers and title prefixes, and asks
 * chooseAccount when several titles match. Each field writes its part of the record on its own and
 * returns kLu or a message number, so a failing field leaves the fields already read in place.
 * Each journal account field ends with a currency check of the whole entry.
 */
#include "vizadu/presentations/entry/field_parsing.h"

#include <cstdio>
#include <cstring>

#include "platform/rc/module.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/document/services/account_kinds.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/folding.h"

namespace entryline {

namespace {

constexpr int kKindJournal = 0;
constexpr int kKindPlan = 1;
constexpr int kKindTableur = 21;
// Journal account checks in their order, with the debit's and the credit's message.
struct Refus {
    std::uint32_t flag;
    int debit;
    int credit;
};
// Order counts: an account carrying several of these flags gets the message of the earliest row.
constexpr Refus kRefusComptes[] = {
    {kCompteTitreFlag, 41006, 41007},
    {kCompteGroupeFlag, 41008, 41009},
    {kCompteMiroirFlag, 41017, 41018},
    {kCompteBloque, 41010, 41011},
    {kCompteResultatInter, 41028, 41027},
};
// Titles' matches of the journal's account fields: neither title, group nor mirror account, nor 0x2.
constexpr int kFiltreSaisie = -58;
// Bits of the document's options word: a capital first letter for labels, and "(aucun)" accepted
// in account fields without the caller's allowNone.
constexpr std::uint32_t kOptionMajuscule = 0x1;
constexpr std::uint32_t kOptionAucun = 0x2;
constexpr std::size_t kTitreMax = 119;
// The account's usage bit of posted entries.
constexpr int kUsageEcritures = 0x4;

// Blank means empty, or only spaces and tabs; any other whitespace counts as text.
bool Blanc(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Case-insensitive "starts with" over cp1252 texts, as the title pattern "text*" matches.
bool CommencePar(const char* title, const std::string& prefix)
{
    // The loop stops at the title's end, so a prefix longer than the title fails, and an empty
    // prefix matches every title; e.g. "cai" matches "Caisse".
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (title[i] == '\0' || vizui::ToUpperChar(title[i]) != vizui::ToUpperChar(prefix[i])) return false;
    }
    return true;
}

// A negative filter requires that none of its bits is set, a positive one that at least one is
// set, and 0 keeps every account; e.g. with -0x6 an account flagged 0x2 is dropped.
bool PasseFiltre(const Compte& account, int filter)
{
    if (filter < 0) return (account.flags & static_cast<std::uint32_t>(-filter)) == 0;
    if (filter > 0) return (account.flags & static_cast<std::uint32_t>(filter)) != 0;
    return true;
}

}  // namespace

std::string TextePlaceholderMultiple(const CVedrinDoc& doc)
{
    // The placeholder is a one-character account number; the document turns it into the display
    // text that the typed text is compared against.
    const char field[2] = {static_cast<char>(kCompteMultiple), 0};
    return doc.CompteNumeroTexte(field);
}

std::string TextePlaceholderAucun(const CVedrinDoc& doc)
{
    const char field[2] = {static_cast<char>(kCompteVide), 0};
    return doc.CompteNumeroTexte(field);
}

// The working account starts cleared; the working entry is not held here but read from the
// document's entry road on each call.
CEntryFieldParser::CEntryFieldParser(CVedrinDoc& doc) : m_doc(doc) { m_compte.Clear(); }

Ecriture& CEntryFieldParser::WorkingEntry() { return m_doc.EntryRoad().Saisie().ecriture; }

int CEntryFieldParser::ParseEntryField(int code, const std::string& text, int editedLine, int* created,
                                       std::string* resolved, bool statusBit, bool force)
{
    (void)editedLine;
    // resolved is emptied first, so it holds a number only when a title lookup produced one.
    if (resolved != nullptr) resolved->clear();
    switch (m_doc.GetPresentationKind()) {
    case kKindJournal: return ParseChampJournal(code, text, created, resolved, statusBit, force);
    case kKindPlan: return ParseChampPlan(code, text, created, resolved);
    // The spreadsheet kind has no fields to read, so every field counts as read; unknown kinds
    // give kManquant.
    case kKindTableur: return kLu;
    default: return kManquant;
    }
}

std::vector<const Compte*> CEntryFieldParser::ComptesParTitre(const std::string& text, int flagsFilter) const
{
    Vizadu* core = m_doc.GetVizadu();
    std::vector<const Compte*> found;
    const std::string pattern = text.size() > kTitreMax ? text.substr(0, text.size() - 2) : text;
    for (int i = 0; core != nullptr && i < core->comptes.count; ++i) {
        Compte* account = GetCompteAtOrNull(core, i);
        // Hidden accounts and accounts rejected by the filter never match by title.
        if (account == nullptr || account->IsCache() || !PasseFiltre(*account, flagsFilter)) continue;
        if (CommencePar(account->GetTitre(core), pattern)) found.push_back(account);
    }
    return found;
}

int CEntryFieldParser::ParseCompteSaisie(char* out, const std::string& text, int flagsFilter, Compte** found,
                                         int editId, int* created, std::string* resolved, bool allowNone,
                                         bool acceptHidden)
{
    Vizadu* core = m_doc.GetVizadu();
    if (found != nullptr) *found = nullptr;
    out[0] = '\0';
    // An empty text leaves out empty and counts as read; found stays null.
    if (text.empty()) return kLu;
    if (text == TextePlaceholderMultiple(m_doc)) {
        out[0] = static_cast<char>(kCompteMultiple);
        out[1] = '\0';
        return kLu;
    }
    if (text == TextePlaceholderAucun(m_doc)) {
        // "(aucun)" counts as missing unless the file option allows it or the caller passes
        // allowNone (the journal's statusBit).
        if ((m_doc.Options().options & kOptionAucun) == 0 && !allowNone) return kManquant;
        out[0] = static_cast<char>(kCompteVide);
        out[1] = '\0';
        return kLu;
    }
    if (core == nullptr) return kManquant;
    std::string number = text;
    // Only the journal completes a partly typed number before the lookup; the chart looks the text
    // up as typed.
    if (m_doc.GetPresentationKind() == kKindJournal) vedrin_compte_complete_numero(core, text.c_str(), &number);
    Compte* account = nullptr;
    // An exact number wins over any title match; hidden accounts are found only with acceptHidden.
    if (CompteMapFind(core, number.c_str(), &account, !acceptHidden) == 0) {
        CopyField(out, account->number, 24);
        if (found != nullptr) *found = account;
        return kLu;
    }
    // With the pop-up on for this field, a text that is not a number stays unresolved instead of
    // being matched by title.
    if (m_doc.IsIntelliSenseOn(editId)) return kManquant;  // the pop-up offers the choices
    const std::vector<const Compte*> matches = ComptesParTitre(text, flagsFilter);
    if (matches.empty()) return kManquant;
    std::string chosen;
    // One match is taken at once; several go to chooseAccount, and an unset callback or an empty
    // answer gives kAbandon.
    if (matches.size() == 1) {
        chosen = matches.front()->number;
    } else {
        chosen = chooseAccount ? chooseAccount(matches) : std::string();
        if (chosen.empty()) return kAbandon;
    }
    // created and resolved are set only on the title path, so the field can replace the typed
    // title by the number.
    if (created != nullptr) *created = 1;
    if (resolved != nullptr) *resolved = chosen;
    // The chosen number is looked up again: a number from chooseAccount that names no account
    // gives kManquant.
    if (CompteMapFind(core, chosen.c_str(), &account, !acceptHidden) != 0) return kManquant;
    CopyField(out, account->number, 24);
    if (found != nullptr) *found = account;
    return kLu;
}

int CEntryFieldParser::ParseMontantSaisie(const std::string& text, Montant* out) const
{
    *out = 0;
    // A lone "." counts as empty; on any error out stays 0. A zero amount passes only with the
    // file's zero-amounts option, so "0.00" otherwise gives IDS_AMOUNT_ZERO.
    if (Blanc(text) || text == ".") return engine::ERR_MONTANT_MANQUANT;
    if (ParseMontantAuto(m_doc, text.c_str(), out, -1) != 0) return engine::ERR_MONTANT_INCORRECT;
    if (*out == 0 && (m_doc.Options().options & OptionsFichier::kZeroMontants) == 0) return IDS_AMOUNT_ZERO;
    return kLu;
}

int CEntryFieldParser::CompteErreurCache(int error, const std::string& text) const
{
    Vizadu* core = m_doc.GetVizadu();
    Compte* account = nullptr;
    // Only a known but hidden account changes the message; an unknown number, or any other error,
    // is returned unchanged.
    if (core == nullptr || CompteMapFind(core, text.c_str(), &account, false) != 0 || !account->IsCache()) return error;
    if (error == engine::ERR_DEBIT_INEXISTANT) return engine::ERR_DEBIT_CACHE;
    if (error == engine::ERR_CREDIT_INEXISTANT) return engine::ERR_CREDIT_CACHE;
    return error;
}

std::string CEntryFieldParser::TransformeLibelle(const std::string& text) const
{
    std::string out = text;
    // Only the first byte is raised, e.g. "loyer" becomes "Loyer"; an empty text is returned as it
    // is.
    if ((m_doc.Options().options & kOptionMajuscule) != 0 && !out.empty()) out[0] = vizui::ToUpperChar(out[0]);
    return out;
}

int CEntryFieldParser::CheckDevises(Ecriture& entry) const
{
    Vizadu* core = m_doc.GetVizadu();
    const Compte* debit = CompteMapGet(core, entry.debitAccount);
    const Compte* credit = CompteMapGet(core, entry.creditAccount);
    const std::uint16_t d = debit != nullptr ? debit->currency : 0;
    const std::uint16_t c = credit != nullptr ? credit->currency : 0;
    // Two sides that both have a currency must agree. The entry takes whichever side has one, e.g.
    // debit 3 and credit 0 give currency 3.
    if (d != 0 && c != 0 && d != c) return IDS_MIXED_CURRENCIES;
    entry.currency = d != 0 ? d : c;
    // A line of the open multiple entry keeps to the currency of its other lines.
    PtrList* list = m_doc.Selection();
    const std::int32_t open = m_doc.EntryRoad().GetNumeroMultiEnCours();
    // The multiple-entry check needs all of these: an entry in a currency, the placeholder on one
    // side, an open multiple entry and a selection list.
    if (entry.currency == 0 || open == 0 || list == nullptr || !entry.HasCompteMultiple()) return kLu;
    for (int i = 0; i < vedrin_liste_nombre(list); ++i) {
        const auto* line = static_cast<const Ecriture*>(PtrListAt(list, i));
        // Lines of other multiple entries are skipped, and an account without a currency never
        // conflicts.
        if (line->multiple != open) continue;
        for (const char* side : {line->debitAccount, line->creditAccount}) {
            const Compte* a = CompteMapGet(core, side);
            if (a != nullptr && a->currency != 0 && a->currency != entry.currency) return IDS_MIXED_CURRENCIES;
        }
    }
    return kLu;
}

int CEntryFieldParser::ParseCompteJournal(bool debit, const std::string& text, int* created, std::string* resolved,
                                          bool statusBit)
{
    Ecriture& entry = WorkingEntry();
    char* field = debit ? entry.debitAccount : entry.creditAccount;
    // A blank account field clears that side and is accepted.
    if (Blanc(text)) {
        field[0] = '\0';
        return kLu;
    }
    Compte* account = nullptr;
    // statusBit passes as allowNone, and hidden accounts are not accepted. 102 and 103 are the
    // field ids the document checks the pop-up for.
    const int r = ParseCompteSaisie(field, text, kFiltreSaisie, &account, debit ? 102 : 103, created, resolved,
                                    statusBit, false);
    if (r == kAbandon) return kAbandon;
    // Any failure other than a cancel becomes the side's unknown-account message, or the
    // hidden-account one when the text names a hidden account.
    if (r != kLu) return CompteErreurCache(debit ? engine::ERR_DEBIT_INEXISTANT : engine::ERR_CREDIT_INEXISTANT, text);
    if (account != nullptr) {
        // A resolved placeholder yields no account, so it skips these refusals and goes straight
        // to the currency check.
        for (const Refus& refus : kRefusComptes)
            if (account->flags & refus.flag) return debit ? refus.debit : refus.credit;
    }
    return CheckDevises(entry);
}

int CEntryFieldParser::ParseChampJournal(int code, const std::string& text, int* created, std::string* resolved,
                                         bool statusBit, bool force)
{
    Ecriture& entry = WorkingEntry();
    switch (code) {
    case kDate: {
        std::int32_t day = 0;
        // A parse failure returns its message and leaves entry.date unchanged; a locked date is
        // stored before its message is returned.
        if (int r = ParseDate(m_doc, text, day, true)) return r;
        entry.date = day;
        int message = 0;
        return CheckDateVerrou(m_doc, day, &message) != 0 ? message : kLu;
    }
    case kDebit: return ParseCompteJournal(true, text, created, resolved, statusBit);
    case kCredit: return ParseCompteJournal(false, text, created, resolved, statusBit);
    case kPiece: entry.SetPiece(text.c_str()); return kLu;
    case kLibelle: entry.SetLibelle(TransformeLibelle(text).c_str()); return kLu;
    case kMontant: {
        Montant amount = 0;
        const int r = ParseMontantSaisie(text, &amount);
        // The amount is stored even when refused; force, given for a read-only amount field, turns
        // the refusal into kLu.
        entry.amount = amount;
        return force ? kLu : r;
    }
    case kStatut: {
        std::uint32_t code = 0;
        m_doc.ParseCodeSaisie(code, text);
        // Only these bits come from the typed code, and the entry's other flag bits are kept. The
        // opening-entry check then runs on the result.
        constexpr std::uint32_t kBitsCode = 0x2 | 0x4 | 0x8 | 0x80000;
        entry.flags = (entry.flags & ~kBitsCode) | (code & kBitsCode);
        vedrin_ouverture_verifie(m_doc.GetVizadu(), &entry);
        return kLu;
    }
    case kCompte2: {
        if (Blanc(text)) {
            entry.SetCompte2("");
            return kLu;
        }
        char field[25] = {};
        // The local buffer means a failing second account leaves the stored one unchanged;
        // allowNone is false, so "(aucun)" passes only with the file option.
        const int r = ParseCompteSaisie(field, text, kFiltreSaisie, nullptr, 108, created, resolved, false, false);
        if (r == kAbandon) return kAbandon;
        if (r != kLu) return IDS_SECOND_ACCOUNT_UNKNOWN;
        entry.SetCompte2(field);
        return kLu;
    }
    case kLibelle2: m_doc.EntryRoad().Saisie().texte2 = text; return kLu;
    case kMontantCote:
    case kMontantDevise: {
        Montant amount = 0;
        // A blank text stores 0; a malformed one returns before anything is stored, unlike the
        // rate below, which keeps what was read.
        if (!Blanc(text) && ParseMontantAuto(m_doc, text.c_str(), &amount, 2) != 0) return engine::ERR_MONTANT_INCORRECT;
        if (code == kMontantDevise)
            entry.currencyAmount = amount;
        else
            m_doc.EntryRoad().Saisie().montantCote = amount;
        return kLu;
    }
    case kCours: {
        // Millionths; a malformed rate keeps what could be read.
        Montant rate = 0;
        if (!Blanc(text)) ParseMontantAuto(m_doc, text.c_str(), &rate, 6);
        entry.rate = rate;
        return kLu;
    }
    case kCentre: {
        // "(Manuel)" stands for the line's own distribution; an unknown code is refused, never stored as
        // the "no id" answer of the lookup.
        const bool manual = text == rc::LoadString(IDS_MANUAL_SUFFIX);
        // Without cost accounting, or for a blank text, the centre is 0; "(Manuel)" keeps the
        // centre already held by the entry road.
        const std::uint16_t centre = !m_doc.IsAnalytique() || Blanc(text) ? 0
                                     : manual                            ? m_doc.EntryRoad().Saisie().centre
                                                                         : FindCentreId(m_doc, text, false);
        entry.costCentre = centre == kAucunId ? 0 : centre;
        return centre == kAucunId ? kErrCentre : kLu;
    }
    case kQuantite: {
        // A blank quantity stores the no-quantity marker and clears quantityGiven, so a typed 0
        // stays distinct from no quantity.
        if (Blanc(text)) {
            entry.quantity = kQuantiteAucune;
            entry.quantityGiven = 0;
            return kLu;
        }
        Montant quantity = 0;
        if (ParseMontantAuto(m_doc, text.c_str(), &quantity, 3) != 0) return IDS_QUANTITY_WRONG;
        entry.quantity = quantity;
        entry.quantityGiven = 1;
        return kLu;
    }
    case kPeriode: {
        // A text that is not a number reads as 0. The period is checked before it is stored, so a
        // refused period leaves the old one.
        const long period = Blanc(text) ? 0 : std::strtol(text.c_str(), nullptr, 10);
        if (int r = m_doc.CheckPeriodeImputation(static_cast<std::uint16_t>(period))) return r;
        entry.period = static_cast<std::uint16_t>(period);
        return kLu;
    }
    case kGroupe:
        // Without the text-field setting, the group and reference texts are accepted but not
        // stored.
        if (m_doc.Reglages().defGen.optionTextFields != 0) entry.SetGroupe(text.c_str());
        return kLu;
    case kReference:
        if (m_doc.Reglages().defGen.optionTextFields != 0) entry.SetReference(text.c_str());
        return kLu;
    default: return kManquant;
    }
}

int CEntryFieldParser::ParseCompteLie(const std::string& text, int flagsFilter, bool acceptHidden, int* created,
                                      std::string* resolved, int unknown, Compte** found, char* field)
{
    *found = nullptr;
    if (Blanc(text)) return kLu;  // an empty field clears the link
    const int r = ParseCompteSaisie(field, text, flagsFilter, found, 0, created, resolved, false, acceptHidden);
    if (r == kAbandon) return kAbandon;
    // An account must be resolved; a placeholder, which yields no account, counts as unknown.
    return r == kLu && *found != nullptr ? kLu : unknown;
}

int CEntryFieldParser::ParseTVAPlan(const std::string& text)
{
    Compte& account = m_compte;
    // With VAT codes, the text names a code and only its id is kept; a blank text clears it.
    if ((m_doc.Options().options & OptionsFichier::kTVACodes) != 0) {
        if (Blanc(text)) {
            account.vatCode = 0;
            return kLu;
        }
        const CTVACode* code = FindTVACode(m_doc, text);
        if (code == nullptr) return kErrCodeTVA;
        account.vatCode = static_cast<std::uint16_t>(code->GetId());
        return kLu;
    }
    std::string first, second;
    double rate = 0, rate2 = 0;
    if (ParseCoursText(text.c_str(), &first, &rate, &second, &rate2) != 0) return kErrSyntaxeTVA;
    const auto exists = [this](const std::string& number) { return LookupCompte(m_doc, number.c_str()) != nullptr; };
    // An empty first account clears both accounts and both rates.
    if (first.empty()) {
        account.vatAccount[0] = account.vatAccount2[0] = '\0';
        account.vatRate = account.vatRate2 = 0;
        return kLu;
    }
    // Both named accounts must exist before anything is written, so a refused text leaves the old
    // VAT fields.
    if (!exists(first) || (!second.empty() && !exists(second))) return kErrCompteTVA;
    std::snprintf(account.vatAccount, sizeof account.vatAccount, "%s", first.c_str());
    std::snprintf(account.vatAccount2, sizeof account.vatAccount2, "%s", second.c_str());
    account.vatRate = static_cast<float>(rate);
    account.vatRate2 = static_cast<float>(rate2);
    return kLu;
}

int CEntryFieldParser::ParseMonnaiePlan(const std::string& text)
{
    Compte& account = m_compte;
    std::uint16_t currency = 0;
    if (!Blanc(text)) {
        // A blank text means no currency (0); an unknown name is refused.
        currency = FindMonnaieId(m_doc, text);
        if (currency == kAucunId) return kErrMonnaie;
    }
    // The entries of the account were posted in its currency.
    if (currency != account.currency && (m_doc.GetCompteUsage(account.number) & kUsageEcritures) != 0)
        return kErrMonnaieUtilisee;
    account.currency = currency;
    return kLu;
}

int CEntryFieldParser::ParseChampPlan(int column, const std::string& text, int* created, std::string* resolved)
{
    Vizadu* core = m_doc.GetVizadu();
    Compte& account = m_compte;
    switch (column) {
    // Number and title are taken as typed, the title with a capital first letter under option 0x1;
    // neither is checked in this function.
    case kNumero: account.SetNumero(text.c_str()); return kLu;
    case kTitre: account.SetTitre(core, TransformeLibelle(text).c_str()); return kLu;
    case kCategorie: {
        int minus = 0, debitCredit = 0;
        // The minus and debit/credit outputs of the category parser are dropped; only the category
        // is kept.
        return m_doc.ParseCategorieCompte(text, account.category, minus, debitCredit);
    }
    case kType: return ParseCompteTypeText(m_doc, m_doc.TextesCourants(), text, account);
    case kTVA: return ParseTVAPlan(text);
    case kGroupement: {
        char field[25] = {};
        Compte* group = nullptr;
        // Title matches are limited to group accounts, and hidden ones are accepted; an exact
        // number may still name a non-group, which is refused next.
        const int r = ParseCompteLie(text, kCompteGroupeFlag, true, created, resolved, engine::ERR_GROUPE_INEXISTANT, &group, field);
        if (r != kLu) return r;
        if (group != nullptr && !group->IsGroupe()) return engine::ERR_GROUPE_PAS_GROUPE;
        account.SetGroupe(field);
        return kLu;
    }
    case kBouclement: {
        char field[25] = {};
        Compte* closing = nullptr;
        // The closing account uses the journal's title filter and rejects hidden accounts; an
        // exact number naming a title or a group is refused after the lookup.
        const int r = ParseCompteLie(text, kFiltreSaisie, false, created, resolved, engine::ERR_BOUCLE_INEXISTANT, &closing, field);
        if (r != kLu) return r;
        if (closing != nullptr && closing->IsTitre()) return engine::ERR_BOUCLE_TITRE;
        if (closing != nullptr && closing->IsGroupe()) return engine::ERR_BOUCLE_GROUPE;
        account.SetBoucle(field);
        return kLu;
    }
    case kOrdre: {
        // The value typed is kept even when it is refused.
        long order = 0;
        // Only digits count, and other characters are skipped: "1a2" reads 12, is stored, and is
        // then refused, since only 1 to 9 pass.
        for (char c : text)
            if (c >= '0' && c <= '9' && order < 100000) order = order * 10 + (c - '0');
        account.order = static_cast<std::int16_t>(order);
        return order >= 1 && order <= 9 ? kLu : engine::ERR_ORDRE_INCORRECT;
    }
    case kMonnaie: return ParseMonnaiePlan(text);
    case kCentreDefaut: {
        // Unlike the journal's centre, the default centre is looked up whether cost accounting is
        // on or not.
        const std::uint16_t centre = Blanc(text) ? 0 : FindCentreId(m_doc, text, true);
        if (centre == kAucunId) return kErrCentre;
        account.costCentre = centre;
        return kLu;
    }
    // This column is never refused: the letters set the centre and quantity modes directly.
    case kModeCentre: ParseCompteModeLetters(text, account.costCentreMode, account.quantityMode); return kLu;
    default: return kManquant;
    }
}

}  // namespace entryline
