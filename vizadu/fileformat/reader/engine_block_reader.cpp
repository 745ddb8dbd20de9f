// The engine block reader. Field conditions per record version mirror the table in engine_block.cpp.
#include "vizadu/fileformat/reader/engine_block_reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/archive.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"

namespace fileformat {

namespace {

constexpr std::size_t kReservedBytes = 50 * 4;
constexpr std::uint16_t kSerialFromVersion = 88;  // next-serial word and 32-bit entry count
constexpr std::uint32_t kEntryWorkFlags = kEcrTravail1 | kEcrTravail2;
constexpr int kLastRevisionWithoutReopening = 402;  // creator revisions up to 4.02 misused bit 0x8
constexpr std::uint32_t kRateScaleOld = 100;          // record versions below 16 kept rates in 1/10,000

// Copies a stored text into a fixed field, cut to the field's length.
template <std::size_t N>
void CopyField(char (&field)[N], const std::string& text)
{
    const std::size_t n = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), n);
    field[n] = 0;
}

// The bytes of one entry record in place in the archive's buffer, read as the archive reads them, so
// that the millions of records of large books are decoded straight from memory. Reading past them
// (the record goes on beyond the bytes buffered, or holds what the archive refuses) marks them short
// and gives zeros: the record is then read again through the archive, which refills its buffer or
// raises what it raises.
class RecordBytes {
public:
    RecordBytes(const std::uint8_t* bytes, std::size_t size) : begin_(bytes), at_(bytes), end_(bytes + size) {}

    std::uint8_t ReadByte() { return Fixed<std::uint8_t>(); }
    std::uint16_t ReadWord() { return Fixed<std::uint16_t>(); }
    std::uint32_t ReadDword() { return Fixed<std::uint32_t>(); }
    std::int32_t ReadLong() { return Fixed<std::int32_t>(); }
    std::uint64_t ReadQword() { return Fixed<std::uint64_t>(); }
    void Read(void* out, std::size_t n)
    {
        if (Take(n)) std::memcpy(out, at_ - n, n);
        else std::memset(out, 0, n);
    }
    void Skip(std::size_t n) { Take(n); }
    // The next n bytes in place, or null (the record then reads short).
    const char* Span(std::size_t n) { return Take(n) ? reinterpret_cast<const char*>(at_ - n) : nullptr; }
    void Refuse() { short_ = true, at_ = end_; }

    bool Short() const { return short_; }
    std::size_t Used() const { return static_cast<std::size_t>(at_ - begin_); }

private:
    bool Take(std::size_t n)
    {
        // A refused record stands at its end, so that every later read of a byte fails here too.
        if (n > static_cast<std::size_t>(end_ - at_)) {
            Refuse();
            return false;
        }
        at_ += n;
        return true;
    }
    template <class T>
    T Fixed()
    {
        T v{};
        if (Take(sizeof v)) std::memcpy(&v, at_ - sizeof v, sizeof v);  // the host is little-endian
        return v;
    }

    const std::uint8_t* begin_;
    const std::uint8_t* at_;
    const std::uint8_t* end_;
    bool short_ = false;
};

// How many buffered bytes an entry record is first decoded from; a longer record is read through the
// archive.
constexpr std::size_t kEntryRecordWindow = 2048;

template <class Source>
Montant ReadAmount(Source& in) { return static_cast<Montant>(in.ReadQword()); }

void SkipBytes(plat::Archive& ar, std::size_t n)
{
    std::uint8_t scratch[kReservedBytes];
    while (n > 0) {
        const std::size_t step = std::min(n, sizeof scratch);
        ar.Read(scratch, step);
        n -= step;
    }
}

void SkipBytes(RecordBytes& bytes, std::size_t n) { bytes.Skip(n); }

[[noreturn]] void RefuseWideText(plat::Archive&)
{
    throw plat::ArchiveException(plat::ArchiveException::kGeneric, "wide-character string");
}

void RefuseWideText(RecordBytes& bytes) { bytes.Refuse(); }

// The length prefix of a stored text, in the archive's string form.
template <class Source>
std::uint32_t ReadStoredTextLength(Source& in)
{
    std::uint32_t length = in.ReadByte();
    if (length != 0xFF) return length;
    length = in.ReadWord();
    // 0xFFFE announces a wide-character string, which no version of the file holds.
    if (length == 0xFFFE) {
        RefuseWideText(in);
        return 0;
    }
    return length == 0xFFFF ? in.ReadDword() : length;
}

// Reads a stored text straight from the archive's buffer into a fixed field, cut to the field's length:
// no string is built for the millions of texts of large books.
template <class Source, std::size_t N>
void ReadField(Source& in, char (&field)[N])
{
    const std::uint32_t length = ReadStoredTextLength(in);
    const std::size_t kept = std::min<std::size_t>(length, N - 1);
    in.Read(field, kept);
    field[kept] = 0;
    SkipBytes(in, length - kept);
}

// The same for a field kept out of line. Given the core, the text is kept with its entries' storage
// and lent to the field (a record of the core's), else the field owns a copy.
template <class Source, std::size_t N>
void ReadField(Source& in, OutOfLineText<N>& field, Vizadu* keeper = nullptr)
{
    char text[N + 1];
    ReadField(in, text);
    const std::size_t n = std::strlen(text);
    char* kept = n != 0 && keeper != nullptr ? vedrin_ecriture_texte_garde(keeper, text, n) : nullptr;
    if (kept != nullptr)
        field.Lend(kept);
    else
        field.Set(text);
}

// The same straight from the buffered record, without a copy on the way.
template <std::size_t N>
void ReadField(RecordBytes& in, OutOfLineText<N>& field, Vizadu* keeper = nullptr)
{
    const std::uint32_t length = ReadStoredTextLength(in);
    const char* stored = in.Span(length);
    if (stored == nullptr) return;  // read again through the archive
    const std::size_t n = strnlen(stored, std::min<std::size_t>(length, N));
    char* kept = n != 0 && keeper != nullptr ? vedrin_ecriture_texte_garde(keeper, stored, n) : nullptr;
    if (kept != nullptr)
        field.Lend(kept);
    else
        field.Set(stored, n);
}

template <class Source>
void SkipStoredText(Source& in) { SkipBytes(in, ReadStoredTextLength(in)); }

// Reads one account record into a zero-filled account. The comment is returned apart, so that a file
// ending inside the record leaves nothing owned behind.
void ReadAccount(plat::Archive& ar, Compte& a, std::string& comment, std::uint16_t fv)
{
    a.Clear();
    comment.clear();
    const std::uint16_t rv = ar.ReadWord();
    ReadField(ar, a.number);
    ReadField(ar, a.titles[0]);
    a.category = ar.ReadWord();
    ReadField(ar, a.group);
    ReadField(ar, a.closing);
    a.debit = ReadAmount(ar);
    a.credit = ReadAmount(ar);
    a.budgets[1] = ReadAmount(ar);
    a.flags = ar.ReadDword();
    a.level = ar.ReadWord();
    a.order = static_cast<std::int16_t>(ar.ReadWord());
    if (rv > 12) {
        ReadField(ar, a.vatAccount);
        a.vatRate = ar.ReadFloat();
    }
    if (rv > 14) {
        a.storedAmount = ReadAmount(ar);
        a.previous[0] = ReadAmount(ar);
    }
    if (rv > 15) a.currency = ar.ReadWord();
    if (rv > 17) {
        a.currencyDebit = ReadAmount(ar);
        a.currencyCredit = ReadAmount(ar);
    }
    if (rv > 19) a.budgets[2] = ReadAmount(ar);
    if (rv > 20) ReadField(ar, a.mirrorPartner);
    if (rv > 19) SkipBytes(ar, kReservedBytes);
    if (rv > 21) {
        std::string vat2 = ar.ReadString();
        const std::size_t space = vat2.find(' ', 1);
        if (space != std::string::npos) vat2.resize(space);
        CopyField(a.vatAccount2, vat2);
        a.vatRate2 = ar.ReadFloat();
    }
    if (rv > 23) {
        a.vatCode = ar.ReadWord();
        ar.ReadString(comment);
        // From version 94 on the comments live in the attachment sets; this copy is dropped.
        if (fv >= 94) comment.clear();
    }
    if (rv > 24) {
        a.costCentre = ar.ReadWord();
        a.storedWords[0] = ar.ReadDword();
        a.costCentreMode = ar.ReadWord();
        a.quantityMode = ar.ReadWord();
        a.storedWords[1] = ar.ReadDword();
        a.storedWords[2] = ar.ReadDword();
    }
    if (rv > 25) a.changeSign = ar.ReadLong();
    if (rv > 26) a.debtorCreditor = ar.ReadLong();
    if (fv > 93) a.attachmentSet = ar.ReadDword();
    if (fv > 94)
        for (int slot = 1; slot <= 4; ++slot) ReadField(ar, a.titles[slot]);
    if (fv > 95) {
        a.budgets[0] = ReadAmount(ar);
        for (int i = 0; i < 6; ++i) {
            a.budgets[i + 1] = ReadAmount(ar);
            a.previous[i] = ReadAmount(ar);
        }
        ar.Read(a.extension, sizeof a.extension);
    }
    if (a.IsTitre()) a.currency = 0;
}

// Every amount of a read entry lies inside the range of amounts, so that it can change sign and be
// summed; rates of record versions below 16 still have to be scaled.
bool EntryAmountsInRange(const Ecriture& e)
{
    return MontantDansPlage(e.amount) && MontantDansPlage(e.currencyAmount) &&
           MontantDansPlage(e.rate) && MontantDansPlage(e.quantity);
}

// Reads one entry record into an empty record of the core's: 0, or 41014 when one of its amounts lies
// outside the range of amounts (the record is read whole either way, so the next one starts in its
// place). The texts are kept with the core's entries.
template <class Source>
int ReadEntry(Source& ar, Ecriture& e, bool& commentStored, const EngineReadOptions& options, Vizadu* core)
{
    const std::uint16_t rv = ar.ReadWord();
    const std::uint16_t fv = options.version;
    e.date = ar.ReadLong();
    ReadField(ar, e.text, core);
    ReadField(ar, e.piece);
    ReadField(ar, e.debitAccount);
    ReadField(ar, e.creditAccount);
    e.amount = ReadAmount(ar);
    e.flags = ar.ReadDword();
    e.multiple = ar.ReadLong();
    e.journal = kJournalDefaut;
    if (rv > 8) e.journal = static_cast<std::int16_t>(ar.ReadWord());
    if (rv > 11) {
        e.currency = ar.ReadWord();
        e.storedAfterCurrency = ar.ReadDword();
        e.rate = ReadAmount(ar);
    }
    if (rv > 13) e.currencyAmount = ReadAmount(ar);
    if (rv == 16) SkipBytes(ar, kReservedBytes);
    if (rv > 17) {
        e.vatType = ar.ReadWord();
        e.vatWords[0] = ar.ReadWord();
        e.vatWords[1] = ar.ReadWord();
        e.storedNotDigested[0] = ar.ReadDword();
        e.storedNotDigested[1] = ar.ReadDword();
        e.vatLink = ar.ReadLong();
        if (e.vatLink != 0 || options.keepComments)
            ReadField(ar, e.comment, core);
        else
            SkipStoredText(ar);
    }
    if (rv == 18) SkipBytes(ar, kReservedBytes);
    if (rv > 21) e.storedAfterComment[1] = ar.ReadDword();
    if (rv > 23) e.storedAfterComment[0] = ar.ReadDword();
    if (rv > 25) e.vatCode = ar.ReadWord();
    if (rv > 27) e.storedAfterDate = ar.ReadDword();
    if (rv > 29) {
        const std::uint32_t bits = ar.ReadDword();
        std::memcpy(&e.vatRate, &bits, sizeof bits);
    }
    if (rv > 31) {
        e.serial = ar.ReadLong();
        e.costCentre = ar.ReadWord();
        e.quantityGiven = ar.ReadByte();
        ar.Read(e.storedBytes, sizeof e.storedBytes);
        e.period = ar.ReadWord();
    }
    if (rv > 33) e.quantity = ReadAmount(ar);
    if (rv > 35) {
        ar.Read(e.stamp, sizeof e.stamp);
        unsigned char origin[decltype(e.origin)::size()];
        ar.Read(origin, sizeof origin);
        e.origin.Set(origin);
        e.storedAfterOrigin = ar.ReadDword();
    }
    if (rv > 37) {
        ReadField(ar, e.group, core);
        ReadField(ar, e.reference, core);
        e.storedAfterReference = ar.ReadDword();
        e.marks = ar.ReadByte();
        e.rateMode = ar.ReadByte();
        e.rateSource = ar.ReadByte();
        e.listState = ar.ReadByte();
        std::uint32_t extraWords[decltype(e.extraWords)::size()];
        for (std::uint32_t& w : extraWords) w = ar.ReadDword();
        e.extraWords.Set(extraWords);
    }
    if (fv > 93) e.attachmentSet = ar.ReadDword();
    if (fv > 95) {
        unsigned char extension[decltype(e.extension)::size()];
        ar.Read(extension, sizeof extension);
        e.extension.Set(extension);
    }

    // Repairs of what older programs stored differently.
    e.flags &= ~kEntryWorkFlags;
    if (options.creatorMajor * 100 + options.creatorMinor <= kLastRevisionWithoutReopening)
        e.flags &= ~static_cast<std::uint32_t>(kEcrReouverture);
    commentStored = e.vatLink != 0 || options.keepComments;
    if (e.quantityGiven == 0) e.quantity = kQuantiteAucune;
    if (!EntryAmountsInRange(e)) return engine::ERR_MONTANT_INCORRECT;
    if (rv < 16 && !MontantMulDansPlage(e.rate, kRateScaleOld, &e.rate)) return engine::ERR_MONTANT_INCORRECT;
    if (e.journal == kJournalNonAssigne) e.journal = kJournalDefaut;
    if (e.IsOuverture()) vedrin_ecriture_normalise_signe(&e);
    if (e.HasCompteMultiple() && !e.IsMultiple()) e.flags |= kEcrMultiple;
    return 0;
}

// The chart's accounts by number for the millions of lookups of a file's entries (the same accounts
// as the core's number index finds, placeholders none), each with the sums that the balances after
// the load build from the read entries, one per side, so that an entry that would carry one out of
// the range of amounts is refused while reading. An open-addressed table over the numbers' bytes:
// one hash and one comparison per lookup, and no node per account.
class EntryAccounts {
public:
    explicit EntryAccounts(const Vizadu* core)
    {
        std::size_t capacity = 16;
        while (capacity < 2 * core->index.size()) capacity *= 2;
        slots_.resize(capacity);
        mask_ = capacity - 1;
        for (const auto& [number, account] : core->index) {
            Slot& slot = slots_[Probe(number.data(), number.size())];
            slot.number = number;
            slot.account = account;
        }
    }

    // 0 and the entry counted, or 41014 when it would carry a sum out of range (nothing counted);
    // accounts receives the accounts of the entry's two numbers, null where none.
    int Add(const Ecriture& e, Compte* accounts[2])
    {
        Slot* debit = Find(e.debitAccount);
        Slot* credit = Find(e.creditAccount);
        accounts[0] = debit != nullptr ? debit->account : nullptr;
        accounts[1] = credit != nullptr ? credit->account : nullptr;
        Side next[2];
        const bool fits = (debit == nullptr || Added(debit->debit, e, &next[0])) &&
                          (credit == nullptr || Added(credit->credit, e, &next[1]));
        if (!fits) return engine::ERR_MONTANT_INCORRECT;
        if (debit != nullptr) debit->debit = next[0];
        if (credit != nullptr) credit->credit = next[1];
        return 0;
    }

private:
    struct Side {
        Montant amount = 0, currencyAmount = 0, quantity = 0;
    };
    struct Slot {
        std::string_view number;  // views the account's own number; empty while the slot is free
        Compte* account = nullptr;
        Side debit, credit;
    };

    // The slot of the number, or the free slot where it would go.
    std::size_t Probe(const char* number, std::size_t length) const
    {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (std::size_t i = 0; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(number[i])) * 1099511628211ull;
        std::size_t at = static_cast<std::size_t>(hash ^ (hash >> 32)) & mask_;
        while (slots_[at].account != nullptr && slots_[at].number != std::string_view(number, length))
            at = (at + 1) & mask_;
        return at;
    }

    Slot* Find(const char* number)
    {
        if (vedrin_compte_est_special(number)) return nullptr;
        Slot& slot = slots_[Probe(number, std::strlen(number))];
        return slot.account != nullptr ? &slot : nullptr;
    }

    // The side's sums with the entry added: false when one leaves the range.
    static bool Added(const Side& side, const Ecriture& e, Side* out)
    {
        *out = side;
        return MontantAddDansPlage(side.amount, e.amount, &out->amount) &&
               MontantAddDansPlage(side.currencyAmount, e.currencyAmount, &out->currencyAmount) &&
               (e.quantity == kQuantiteAucune ||
                MontantAddDansPlage(side.quantity, e.quantity, &out->quantity));
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

// Adds a read account with its comment: 0, or the reason the core refused it.
int AddAccount(Vizadu* core, Compte& a, const std::string& comment, bool keepFileOrder)
{
    vedrin_compte_commentaire_fixe(&a, comment.c_str());
    if (a.group[0] != 0 && vedrin_groupe_verifie_circulaire(core, &a) == 0) a.group[0] = 0;
    // A damaged file may repeat a number; a chart with two accounts of one number would post to
    // either of them, so the repetition is refused like any other account the core refuses.
    int r = CompteMapGet(core, a.number) != nullptr ? engine::ERR_NUMERO_EXISTANT : 0;
    int position = -1;
    if (r == 0) r = vedrin_compte_ajoute(core, nullptr, &position, &a, keepFileOrder, false);
    if (r != 0) vedrin_compte_commentaire_fixe(&a, nullptr);
    return r;
}

bool IsInDateOrder(Vizadu* core)
{
    bool ordered = true;
    std::uint32_t last = 0;
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        if (e->IsPresaisie()) return true;
        const auto date = static_cast<std::uint32_t>(e->date);
        ordered = date >= last;
        last = date;
        return ordered;
    });
    return ordered;
}

}  // namespace

bool SortEntriesByDate(Vizadu* core)
{
    if (IsInDateOrder(core)) return false;
    std::vector<Ecriture> copies;
    for (int i = PtrListGetCount(&core->ecritures) - 1; i >= 0; --i) {
        auto* e = static_cast<Ecriture*>(PtrListAt(&core->ecritures, i));
        if (e->IsPresaisie()) continue;
        copies.push_back(*e);
        PtrListRemoveAt(&core->ecritures, i);
        vedrin_ecriture_libere(core, e);
    }
    std::reverse(copies.begin(), copies.end());
    // The account totals stay as read: only the order of the master list changes.
    OptionsAjout unchecked;
    unchecked.skipChecks = true;
    for (Ecriture& e : copies) {
        int position = vedrin_ecriture_position_date(&core->ecritures, &e);
        vedrin_ecriture_ajoute(core, nullptr, &position, &e, unchecked);
    }
    return true;
}

int vedrin_fichier_ouvre(plat::Archive& ar, Vizadu** core, const EngineReadOptions& options,
                         EngineReadCounts& counts)
{
    counts = EngineReadCounts{};
    *core = vedrin_vizadu_cree(kAccesEcriture, options.zeroAmounts ? kOptionMontantNul : 0);
    if (*core == nullptr) return engine::ERR_MEMOIRE_PLEINE;
    Vizadu* c = *core;

    ar.ReadWord();  // block marker
    if (options.version >= kSerialFromVersion) c->serialCounter = ar.ReadDword();

    ar.ReadWord();  // accounts marker
    counts.accountsAnnounced = ar.ReadWord();
    Compte account;
    std::string comment;
    for (std::uint32_t i = 0; i < counts.accountsAnnounced; ++i) {
        ReadAccount(ar, account, comment, options.version);
        ++counts.accountsRead;
        const int r = AddAccount(c, account, comment, options.keepFileOrder);
        if (r != 0) {
            ++counts.accountsRefused;
            counts.accountRefusals.push_back(r);
        }
    }

    ar.ReadWord();  // entries marker
    counts.entriesAnnounced = options.version < kSerialFromVersion ? ar.ReadWord() : ar.ReadDword();
    OptionsAjout unchecked;
    unchecked.skipChecks = true;
    Compte* accounts[2] = {};
    unchecked.knownAccounts = accounts;
    EntryAccounts chart(c);
    Ecriture scratch;
    // The storage of the announced entries is prepared while they are read, and no longer after.
    struct ExpectedEntries {
        Vizadu* core;
        ~ExpectedEntries() { vedrin_ecritures_prevues(core, 0); }
    } expected{c};
    vedrin_ecritures_prevues(c, counts.entriesAnnounced);
    for (std::uint32_t i = 0; i < counts.entriesAnnounced; ++i) {
        // Each record is decoded straight into the entry that will be stored; without memory for it,
        // into a scratch record that only carries the reading on to the next one.
        Ecriture* stored = vedrin_ecriture_nouvelle(c);
        if (stored == nullptr) scratch.Clear();
        Ecriture& entry = stored != nullptr ? *stored : scratch;
        Vizadu* keeper = stored != nullptr ? c : nullptr;
        bool commentStored = false;
        const std::uint8_t* buffered = nullptr;
        const std::size_t size = ar.Buffered(kEntryRecordWindow, &buffered);
        RecordBytes bytes(buffered, size);
        int r = ReadEntry(bytes, entry, commentStored, options, keeper);
        if (bytes.Short()) {
            entry.Clear();
            try {
                r = ReadEntry(ar, entry, commentStored, options, keeper);
            } catch (...) {
                if (stored != nullptr) vedrin_ecriture_libere(c, stored);
                throw;
            }
        } else {
            ar.Skip(bytes.Used());
        }
        ++counts.entriesRead;
        if (stored == nullptr && r == 0) r = engine::ERR_MEMOIRE_PLEINE;
        accounts[0] = accounts[1] = nullptr;
        if (r == 0) r = chart.Add(entry, accounts);
        const int position = static_cast<int>(i - counts.entriesRefused);
        if (r == 0)
            r = vedrin_ecriture_place(c, position, stored, unchecked);  // frees the record on failure
        else if (stored != nullptr)
            vedrin_ecriture_libere(c, stored);
        if (r != 0) {
            ++counts.entriesRefused;
            counts.entryRefusals.push_back(r);
        }
    }
    vedrin_ecritures_prevues(c, 0);
    SortEntriesByDate(c);
    return 0;
}

}  // namespace fileformat
