/*
 * Implements the setters, balance arithmetic and digest feeds of the account and entry records.
 * The text setters copy through CopyField with a limit of 24 or 120, one below the byte size of
 * the fields they fill. Placeholder, flag and tab helpers in the anonymous namespace are shared by
 * both records. AddToDigest feeds a record's fields, one after another, into an MD5 context the
 * caller owns. The digest depends on the order of the feeds as well as on the values, so changing
 * that order changes every digest.
 */
#include "vizadu/engine/core/records.h"

#include <cstring>

#include "libquessa/md5.h"
#include "vizadu/engine/core/vizadu.h"

// Stops at the limit or at the terminator, whichever comes first, so the field needs limit + 1
// bytes; a null text leaves an empty field. Example: with limit 24, a 30-character text keeps its
// first 24 characters and the zero goes to field[24].
void CopyField(char* field, const char* text, int limit)
{
    int n = 0;
    if (text != nullptr)
        while (n < limit && text[n] != 0) {
            field[n] = text[n];
            ++n;
        }
    field[n] = 0;
}

int CompareBytes(const char* a, const char* b)
{
    const int r = std::strcmp(a, b);  // strcmp compares as unsigned char
    // Folds the sign of strcmp into exactly -1, 0 or 1, so callers may test the result for those
    // values.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

namespace {

// Text limits; each fixed field is one byte longer to hold the terminator.
constexpr int kShort = 24;
constexpr int kLong = 120;

void TabsToSpaces(char* text)
{
    for (; *text != 0; ++text)
        if (*text == '\t')
            *text = ' ';
}

// Returns early when no tab is present, so the field is only rewritten when it would change;
// otherwise it is copied to an N + 1 byte stack buffer, converted and set back.
template <std::size_t N>
void TabsToSpaces(OutOfLineText<N>& field)
{
    if (std::strchr(field.c_str(), '\t') == nullptr)
        return;
    char text[N + 1];
    CopyField(text, field.c_str(), static_cast<int>(N));
    TabsToSpaces(text);
    field.Set(text);
}

void SetBit(std::uint32_t& word, std::uint32_t bit, bool on)
{
    word = on ? (word | bit) : (word & ~bit);
}

// Writes a one-byte text, so the field's first byte alone marks the special side, as
// vedrin_compte_est_special tests.
void SetPlaceholder(char* field, unsigned char placeholder)
{
    field[0] = static_cast<char>(placeholder);
    field[1] = 0;
}

void SetMark(std::uint8_t& marks, std::uint8_t bit, bool on)
{
    marks = static_cast<std::uint8_t>(on ? (marks | bit) : (marks & ~bit));
}

bool IsBlank(const char* text)
{
    for (; *text != 0; ++text)
        if (*text != ' ')
            return false;
    return true;
}

void Feed(MD5_CTX* d, const char* text)
{
    MD5Update(d, reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

// Feeds the value's bytes in memory order, so digests match only between machines of the same byte
// order.
template <class T>
void FeedLE(MD5_CTX* d, T value)
{
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));  // the engine runs little-endian only
    MD5Update(d, bytes, sizeof(T));
}

}  // namespace

// ---- Compte ----------------------------------------------------------------------------------------

void Compte::SetNumero(const char* text) { CopyField(number, text, kShort); }
void Compte::SetTitreLangue(int slot, const char* text) { CopyField(titles[slot], text, kLong); }
void Compte::SetTitre(const Vizadu* core, const char* text) { SetTitreLangue(core->language, text); }

void Compte::SetTitreToutesLangues(const char* text)
{
    for (int i = 0; i < 5; ++i)
        SetTitreLangue(i, text);
}

// When the current language's title is empty and title 0 holds a non-space character, this writes
// "// " followed by up to 117 characters of title 0 into slot 5 and returns slot 5. Otherwise it
// returns the current title, which may be empty. It is not const because of that write, and each
// composed call overwrites slot 5.
const char* Compte::GetTitre(const Vizadu* core)
{
    const char* current = titles[core->language];
    if (current[0] != 0 || IsBlank(titles[0]))
        return current;
    char composed[121];
    std::memcpy(composed, "// ", 3);
    CopyField(composed + 3, titles[0], kLong - 3);
    std::memcpy(titles[5], composed, sizeof composed);
    return titles[5];
}

// Builds the number, then the spaces (none when spaces <= 0), then the title. The title may be the
// composed fallback from GetTitre.
std::string Compte::GetNumeroTitre(const Vizadu* core, int spaces)
{
    std::string text = number;
    if (spaces > 0)
        text.append(static_cast<std::size_t>(spaces), ' ');
    return text + GetTitre(core);
}

void Compte::SetGroupe(const char* text) { CopyField(group, text, kShort); }
void Compte::SetBoucle(const char* text) { CopyField(closing, text, kShort); }

void Compte::SetBoucleSpecial(unsigned char placeholder) { SetPlaceholder(closing, placeholder); }

void Compte::SetCompteTVA(const char* text) { CopyField(vatAccount, text, kShort); }
void Compte::SetCompteTVA2(const char* text) { CopyField(vatAccount2, text, kShort); }
void Compte::SetCompteMiroir(const char* text) { CopyField(mirrorPartner, text, kShort); }

bool Compte::IsTitreVide(const Vizadu* core) const
{
    const char* t = titles[core->language];
    // Only title accounts count; a title made of a single space counts as empty.
    return IsTitre() && (t[0] == 0 || (t[0] == ' ' && t[1] == 0));
}

void Compte::SetCache(bool on) { SetBit(flags, kCompteCacheFlag, on); }
void Compte::SetMarque(bool on) { SetBit(flags, kCompteMarqueFlag, on); }
void Compte::Clear() { *this = Compte{}; }
void Compte::Assign(const Compte& other) { *this = other; }

void Compte::ReplaceTabs()
{
    TabsToSpaces(number);
    for (auto& title : titles)
        TabsToSpaces(title);
}

// Example: kCatActif (0x2, inside mask 0x100A) with debit 500 and credit 200 gives 300; kCatPassif
// (0x4) gives -300 for the same amounts.
Montant Compte::GetSolde() const
{
    return (category & kCatMaskDebiteur) ? debit - credit : credit - debit;
}

Montant Compte::GetSoldeQuantite() const
{
    return (category & kCatMaskDebiteur) ? quantityDebit - quantityCredit
                                         : quantityCredit - quantityDebit;
}

void Compte::AddMontants(const Compte& other)
{
    debit += other.debit;
    credit += other.credit;
    storedAmount += other.storedAmount;
    // Sums all seven budgets and all six previous balances; quantities and currency amounts are
    // not added.
    for (int i = 0; i < 7; ++i)
        budgets[i] += other.budgets[i];
    for (int i = 0; i < 6; ++i)
        previous[i] += other.previous[i];
}

void Compte::DecaleBudgets()
{
    // Slots 1..5 take the value of the next slot and slot 6 is cleared, while slot 0 keeps its
    // value. Example: slots 1..6 holding 10, 20, 30, 40, 50, 60 become 20, 30, 40, 50, 60, 0.
    for (int i = 1; i < 6; ++i)
        budgets[i] = budgets[i + 1];
    budgets[6] = 0;
}

void Compte::DecaleMontantsPrecedents()
{
    // Runs from the end down, so each slot is read before it is overwritten. The value in slot 5
    // is dropped, and slot 0 keeps its value for the caller to replace.
    for (int i = 5; i > 0; --i)
        previous[i] = previous[i - 1];
}

void Compte::ClearBudgets()
{
    storedAmount = 0;
    std::memset(budgets, 0, sizeof budgets);
    std::memset(previous, 0, sizeof previous);
}

// Also drops the mirror pairing, the comment, the attachment set and the hidden flag. Number,
// titles, other flags and settings are kept.
void Compte::ClearMontants()
{
    debit = credit = currencyDebit = currencyCredit = 0;
    quantityDebit = quantityCredit = 0;
    ClearBudgets();
    partner = nullptr;
    comment.clear();
    attachmentSet = 0;
    SetCache(false);
}

bool Compte::HasBudgets(bool* anyBudget, bool* anyPrevious) const
{
    bool b = false, p = false;
    // Budget slot 0 is not examined; only slots 1..6 count, and either output pointer may be null.
    for (int i = 1; i < 7; ++i)
        b = b || budgets[i] != 0;
    for (int i = 0; i < 6; ++i)
        p = p || previous[i] != 0;
    if (anyBudget)
        *anyBudget = b;
    if (anyPrevious)
        *anyPrevious = p;
    return b || p;
}

// The digest depends on this order; texts are fed up to their terminator, without it.
void Compte::AddToDigest(MD5_CTX* d) const
{
    Feed(d, titles[5]);
    Feed(d, group);
    Feed(d, closing);
    Feed(d, vatAccount2);
    Feed(d, mirrorPartner);
    Feed(d, vatAccount);
    Feed(d, group);
    FeedLE(d, category);
    Feed(d, group);
    Feed(d, closing);
    FeedLE(d, costCentre);
    FeedLE(d, storedWords[0]);
    FeedLE(d, costCentreMode);
    FeedLE(d, quantityMode);
    FeedLE(d, storedWords[1]);
    FeedLE(d, storedWords[2]);
    FeedLE(d, changeSign);
    FeedLE(d, debtorCreditor);
    FeedLE(d, attachmentSet);
    for (int i = 1; i <= 4; ++i)
        Feed(d, titles[i]);
}

// ---- Ecriture --------------------------------------------------------------------------------------

void Ecriture::SetLibelle(const char* t) { CopyField(text, t, kLong); }
void Ecriture::SetPiece(const char* t) { CopyField(piece, t, kShort); }
// Cuts the document number to 11 characters by writing the terminator at index 11.
void Ecriture::CoupePiece() { piece[11] = 0; }
void Ecriture::SetCompteDebit(const char* t) { CopyField(debitAccount, t, kShort); }
void Ecriture::SetCompteCredit(const char* t) { CopyField(creditAccount, t, kShort); }

void Ecriture::SetDebitSpecial(unsigned char placeholder) { SetPlaceholder(debitAccount, placeholder); }

void Ecriture::SetCreditSpecial(unsigned char placeholder) { SetPlaceholder(creditAccount, placeholder); }

void Ecriture::SetCompte2(const char* t) { CopyField(account2, t, kShort); }
void Ecriture::SetGroupe(const char* t) { CopyField(group, t, kShort); }
void Ecriture::SetReference(const char* t) { CopyField(reference, t, kShort); }
void Ecriture::SetCommentaire(const char* t) { CopyField(comment, t, kLong); }

// Only the first '[' of the label is examined: it must be followed by at least one digit and then
// ']'. On success it returns 1 with the number, otherwise 0 with the number set to 0. Example:
// "Rent [42] May" gives 42, and "[4x]" gives 0.
int Ecriture::GetNumeroCrochets(int* number) const
{
    *number = 0;
    const char* open = std::strchr(text, '[');
    if (open == nullptr)
        return 0;
    const char* p = open + 1;
    long value = 0;
    if (*p < '0' || *p > '9')
        return 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (value < 1000000000L)
            value = value * 10 + (*p - '0');
    if (*p != ']')
        return 0;
    *number = static_cast<int>(value);
    return 1;
}

bool Ecriture::IsDebitMultiple() const
{
    return static_cast<unsigned char>(debitAccount[0]) == kCompteMultiple;
}

bool Ecriture::HasCompteMultiple() const
{
    return IsDebitMultiple() || static_cast<unsigned char>(creditAccount[0]) == kCompteMultiple;
}

// A side holding the multiple placeholder carries no amount, so it reports 0.
Montant Ecriture::GetMontantDebit() const { return IsDebitMultiple() ? 0 : amount; }

Montant Ecriture::GetMontantCredit() const
{
    return static_cast<unsigned char>(creditAccount[0]) == kCompteMultiple ? 0 : amount;
}

void Ecriture::SetMultiple(bool on) { SetBit(flags, kEcrMultiple, on); }
void Ecriture::SetDerniereLigne(bool on) { SetBit(flags, kEcrDerniereLigne, on); }
void Ecriture::SetContrepartie(bool on) { SetBit(flags, kEcrContrepartie, on); }
void Ecriture::SetPermute(bool on) { SetBit(flags, kEcrPermute, on); }
void Ecriture::SetMarquee(bool on) { SetMark(marks, 0x1, on); }
void Ecriture::SetAssignee(bool on) { SetMark(marks, 0x2, on); }
void Ecriture::SetDerniereMarque(bool on) { SetMark(marks, 0x4, on); }

// Swaps the account texts and toggles kEcrPermute, so two calls restore both the accounts and the
// flag.
void Ecriture::PermuteDebitCredit()
{
    vedrin_ecriture_echange_comptes(this);
    flags ^= kEcrPermute;
}

void Ecriture::Clear() { *this = Ecriture{}; }
void Ecriture::Assign(const Ecriture& other) { *this = other; }

void Ecriture::ReplaceTabs()
{
    TabsToSpaces(text);
    TabsToSpaces(piece);
    TabsToSpaces(group);
    TabsToSpaces(reference);
    TabsToSpaces(comment);
}

void Ecriture::AddToDigest(MD5_CTX* d) const
{
    FeedLE(d, date);
    Feed(d, text);
    Feed(d, piece);
    Feed(d, debitAccount);
    Feed(d, creditAccount);
    FeedLE(d, amount);
    FeedLE(d, multiple);
    FeedLE(d, journal);
    FeedLE(d, currency);
    FeedLE(d, storedAfterCurrency);
    FeedLE(d, rate);
    FeedLE(d, currencyAmount);
    FeedLE(d, vatType);
    FeedLE(d, vatLink);
    FeedLE(d, storedAfterComment[1]);
    FeedLE(d, storedAfterComment[0]);
    FeedLE(d, vatCode);
    FeedLE(d, storedAfterDate);
    FeedLE(d, vatRate);
    FeedLE(d, serial);
    FeedLE(d, costCentre);
    FeedLE(d, quantityGiven);
    FeedLE(d, storedBytes[0]);
    FeedLE(d, period);
    FeedLE(d, quantity);
    MD5Update(d, origin.data(), origin.size());
    FeedLE(d, storedAfterOrigin);
    FeedLE(d, storedAfterReference);
    FeedLE(d, marks);
    FeedLE(d, rateMode);
    FeedLE(d, rateSource);
    FeedLE(d, listState);
}

// ---- Free helpers ----------------------------------------------------------------------------------

std::string CompteNumeroOrEmpty(const Compte* account)
{
    return account->IsTitre() ? std::string() : std::string(account->number);
}

void vedrin_ecriture_echange_comptes(Ecriture* entry)
{
    // Copies whole 27-byte arrays, so any bytes after the terminator move along with the text.
    char keep[sizeof entry->debitAccount];
    std::memcpy(keep, entry->debitAccount, sizeof keep);
    std::memcpy(entry->debitAccount, entry->creditAccount, sizeof keep);
    std::memcpy(entry->creditAccount, keep, sizeof keep);
}

bool vedrin_compte_est_special(const char* text)
{
    const unsigned char c = static_cast<unsigned char>(text[0]);
    return c == kCompteMultiple || c == kCompteVide;
}

// Example: 0x10001 and 0x10000 share only bit 16, which lies outside the low 16 bits, so the
// result is false.
bool vedrin_flags_communs(std::uint32_t a, std::uint32_t b) { return (a & b & 0xFFFF) != 0; }

bool PtrIsSet(const void* object)
{
    // Reads the first pointer-sized bytes through memcpy, which needs no pointer alignment of the
    // object.
    const void* first = nullptr;
    std::memcpy(&first, object, sizeof first);
    return first != nullptr;
}
