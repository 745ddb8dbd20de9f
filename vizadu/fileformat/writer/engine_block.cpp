// The engine block writer. rv is a record's own version (from the generation), fv the format version.
// The oldest records written are of version 22, so every field up to version 21 is always there; the
// reserved runs of the entry versions 16 and 18 belong to records this writer never produces.
//
// Account record                         Entry record
//   W rv, S number, S title 0              W rv, L date, S text, S document number
//   W category, S group, S closing         S debit, S credit, LL amount, L flags, L multiple
//   LL debit, LL credit, LL budget 1       rv>8:  W journal
//   L flags, W level, W order              rv>11: W currency, L word, LL rate
//   rv>12: S VAT account, F VAT rate       rv>13: LL currency amount
//   rv>14: LL stored, LL previous 0        rv=16: 50 L reserved
//   rv>15: W currency                      rv>17: W VAT type, W W VAT words, L L, L VAT link, S comment
//   rv>17: LL LL currency totals           rv=18: 50 L reserved
//   rv>19: LL budget 2                     rv>21: L after-comment word 2; rv>23: word 1
//   rv>20: S mirror partner                rv>25: W VAT code; rv>27: L word after the date
//   rv>19: 50 L reserved                   rv>29: L VAT rate bits
//   rv>21: S VAT account 2, F rate 2       rv>31: L serial, W centre, B quantity given, B B B, W period
//   rv>23: W VAT code, S comment           rv>33: LL quantity
//   rv>24: W centre, L, W W modes, L, L    rv>35: LL stamp, G origin, L word
//   rv>25: L change sign                   rv>37: S group, S reference, L, B mark, B B rate,
//   rv>26: L debtor/creditor                      B list state, 7 L extra words
//   fv>93: L attachment set                fv>93: L attachment set
//   fv>94: 4 S titles 1..4                 fv>95: 100 B extension
//   fv>95: LL budget 0, 6 x (LL budget i+1, LL previous i), 200 B extension
#include "vizadu/fileformat/writer/engine_block.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "libquessa/md5.h"
#include "platform/base/archive.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/writer/format_version.h"

namespace {

constexpr std::size_t kOldTextLimit = 79;   // texts and titles of formats before the long texts
constexpr int kReservedWords = 50;
constexpr int kMaxWordCount = 65535;        // counts stored in a WORD
const char kAnonymousText[] = "xxx";

void WriteAmount(plat::Archive& ar, Montant m) { ar.WriteQword(static_cast<std::uint64_t>(m)); }

void WriteReserved(plat::Archive& ar) { ar.WriteZeros(kReservedWords * 4); }

void WriteCut(plat::Archive& ar, const char* text, bool cut)
{
    const std::size_t n = std::strlen(text);
    ar.WriteString(std::string_view(text, cut && n > kOldTextLimit ? kOldTextLimit : n));
}

std::string AnonymousTitle(const Compte& a) { return std::string("Compte ") + a.number; }

// Every byte above the space becomes "x"; spaces and line breaks stay, so the layout is kept.
std::string AnonymousComment(const char* text)
{
    std::string s(text);
    for (char& c : s)
        if (static_cast<unsigned char>(c) > 32) c = 'x';
    return s;
}

// A free text of an entry: "xxx" in an anonymised copy when it holds anything.
const char* EntryFreeText(const char* text, bool anonymise)
{
    return anonymise && text[0] != 0 ? kAnonymousText : text;
}

void WriteAccount(plat::Archive& ar, Compte& a, std::uint16_t rv, bool anonymise, std::uint16_t fv)
{
    if (!a.IsMiroir())
        a.mirrorPartner[0] = 0;
    ar.WriteWord(rv);
    ar.WriteString(a.number);
    const bool cutTitle = fv <= 89;
    if (anonymise)
        WriteCut(ar, AnonymousTitle(a).c_str(), cutTitle);
    else
        WriteCut(ar, a.titles[0], cutTitle);
    ar.WriteWord(a.category);
    ar.WriteString(a.group);
    ar.WriteString(a.closing);
    WriteAmount(ar, a.debit);
    WriteAmount(ar, a.credit);
    WriteAmount(ar, a.budgets[1]);
    std::uint32_t flags = a.flags;
    if (fv < 97 && a.IsGroupe())
        flags &= ~kCompteCacheFlag;
    ar.WriteDword(flags);
    ar.WriteWord(a.level);
    ar.WriteWord(static_cast<std::uint16_t>(a.order));
    ar.WriteString(a.vatAccount);
    ar.WriteFloat(a.vatRate);
    WriteAmount(ar, a.storedAmount);
    WriteAmount(ar, a.previous[0]);
    ar.WriteWord(a.currency);
    WriteAmount(ar, a.currencyDebit);
    WriteAmount(ar, a.currencyCredit);
    WriteAmount(ar, a.budgets[2]);
    ar.WriteString(a.mirrorPartner);
    WriteReserved(ar);
    ar.WriteString(a.vatAccount2);
    ar.WriteFloat(a.vatRate2);
    if (rv > 23) {
        ar.WriteWord(a.vatCode);
        if (anonymise)
            ar.WriteString(AnonymousComment(a.comment));
        else
            ar.WriteString(a.comment.c_str());
    }
    if (rv > 24) {
        ar.WriteWord(a.costCentre);
        ar.WriteDword(a.storedWords[0]);
        ar.WriteWord(a.costCentreMode);
        ar.WriteWord(a.quantityMode);
        ar.WriteDword(a.storedWords[1]);
        ar.WriteDword(a.storedWords[2]);
    }
    if (rv > 25)
        ar.WriteLong(a.changeSign);
    if (rv > 26)
        ar.WriteLong(a.debtorCreditor);
    if (fv > 93)
        ar.WriteDword(a.attachmentSet);
    if (fv > 94) {
        for (int slot = 1; slot <= 4; ++slot)
            ar.WriteString(anonymise ? AnonymousTitle(a) : std::string(a.titles[slot]));
    }
    if (fv > 95) {
        WriteAmount(ar, a.budgets[0]);
        for (int i = 0; i < 6; ++i) {
            WriteAmount(ar, a.budgets[i + 1]);
            WriteAmount(ar, a.previous[i]);
        }
        ar.Write(a.extension, sizeof a.extension);
    }
}

void WriteEntry(plat::Archive& ar, const Ecriture& e, std::uint16_t rv, bool anonymise, std::uint16_t fv)
{
    ar.WriteWord(rv);
    ar.WriteLong(e.date);
    WriteCut(ar, anonymise ? kAnonymousText : e.text, fv < 90);
    ar.WriteString(e.piece);
    ar.WriteString(e.debitAccount);
    ar.WriteString(e.creditAccount);
    WriteAmount(ar, e.amount);
    ar.WriteDword(e.flags);
    ar.WriteLong(e.multiple);
    ar.WriteWord(static_cast<std::uint16_t>(e.journal == kJournalNonAssigne ? kJournalDefaut : e.journal));
    ar.WriteWord(e.currency);
    ar.WriteDword(e.storedAfterCurrency);
    WriteAmount(ar, e.rate);
    WriteAmount(ar, e.currencyAmount);
    ar.WriteWord(e.vatType);
    ar.WriteWord(e.vatWords[0]);
    ar.WriteWord(e.vatWords[1]);
    ar.WriteDword(e.storedNotDigested[0]);
    ar.WriteDword(e.storedNotDigested[1]);
    ar.WriteLong(e.vatLink);
    ar.WriteString(anonymise ? kAnonymousText : e.comment);
    ar.WriteDword(e.storedAfterComment[1]);
    if (rv > 23)
        ar.WriteDword(e.storedAfterComment[0]);
    if (rv > 25)
        ar.WriteWord(e.vatCode);
    if (rv > 27)
        ar.WriteDword(e.storedAfterDate);
    if (rv > 29) {
        std::uint32_t bits;
        std::memcpy(&bits, &e.vatRate, sizeof bits);
        ar.WriteDword(bits);
    }
    if (rv > 31) {
        ar.WriteLong(e.serial);
        ar.WriteWord(e.costCentre);
        ar.WriteByte(e.quantityGiven);
        ar.Write(e.storedBytes, sizeof e.storedBytes);
        ar.WriteWord(e.period);
    }
    if (rv > 33)
        WriteAmount(ar, e.quantity);
    if (rv > 35) {
        ar.Write(e.stamp, sizeof e.stamp);
        ar.Write(e.origin.data(), e.origin.size());
        ar.WriteDword(e.storedAfterOrigin);
    }
    if (rv > 37) {
        ar.WriteString(EntryFreeText(e.group, anonymise));
        ar.WriteString(EntryFreeText(e.reference, anonymise));
        ar.WriteDword(e.storedAfterReference);
        ar.WriteByte(e.IsMarquee() ? 1 : 0);
        ar.WriteByte(e.rateMode);
        ar.WriteByte(e.rateSource);
        ar.WriteByte(static_cast<std::uint8_t>(e.listState & 0xFF));
        for (std::uint32_t w : e.extraWords)
            ar.WriteDword(w);
    }
    if (fv > 93)
        ar.WriteDword(e.attachmentSet);
    if (fv > 95)
        ar.Write(e.extension.data(), e.extension.size());
}

// Position in the master list where the pre-edit copies go: at the first line of the edited entry,
// else before the first entry dated after them (unsigned day comparison, as the date order).
int PreEditPosition(const Vizadu* core, const MultipleEnEdition& edited)
{
    int at = -1;
    const auto firstDate = static_cast<std::uint32_t>(edited.preEditLines.front().date);
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int index) {
        if (e->multiple == edited.number || static_cast<std::uint32_t>(e->date) > firstDate) {
            at = index;
            return false;
        }
        return true;
    });
    return at < 0 ? PtrListGetCount(&core->ecritures) : at;
}

// Entries the block holds: the master list less the edited multiple entry, plus its pre-edit copies.
int CountWritten(const Vizadu* core, const MultipleEnEdition& edited)
{
    int count = PtrListGetCount(&core->ecritures);
    if (edited.number == 0)
        return count;
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        if (e->multiple == edited.number) --count;
        return true;
    });
    return count + static_cast<int>(edited.preEditLines.size());
}

}  // namespace

int vedrin_fichier_ecrit(plat::Archive& ar, Vizadu* core, const MultipleEnEdition& edited,
                         std::uint16_t generation, bool anonymise, std::uint16_t version)
{
    const fileformat::RecordVersions rv = fileformat::RecordVersionsFor(generation);
    const int accounts = PtrListGetCount(&core->comptes);
    const int count = CountWritten(core, edited);
    // A count that does not fit its field would leave a file that reads back as other books.
    if (accounts > kMaxWordCount || (generation < 13 && count > kMaxWordCount))
        throw plat::ArchiveException(plat::ArchiveException::kGeneric, "too many records for the format");

    ar.WriteWord(2);
    if (generation >= 13)
        ar.WriteDword(core->serialCounter);

    ar.WriteWord(1);
    ar.WriteWord(static_cast<std::uint16_t>(accounts));
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
        WriteAccount(ar, *a, rv.account, anonymise, version);
        return true;
    });

    const bool excluding = edited.number != 0;
    const bool withCopies = excluding && !edited.preEditLines.empty();
    ar.WriteWord(1);
    if (generation < 13)
        ar.WriteWord(static_cast<std::uint16_t>(count));
    else
        ar.WriteDword(static_cast<std::uint32_t>(count));

    const int copiesAt = withCopies ? PreEditPosition(core, edited) : -1;
    auto writeCopies = [&] {
        for (const Ecriture& line : edited.preEditLines)
            WriteEntry(ar, line, rv.entry, anonymise, version);
    };
    PtrListWalkRuns(&core->ecritures, [&, index = 0](void* const* items, int n) mutable {
        for (int i = 0; i < n; ++i, ++index) {
            if (index == copiesAt)
                writeCopies();
            const auto* e = static_cast<const Ecriture*>(items[i]);
            if (excluding && e->multiple == edited.number)
                continue;
            WriteEntry(ar, *e, rv.entry, anonymise, version);
        }
        return true;
    });
    if (copiesAt == PtrListGetCount(&core->ecritures))
        writeCopies();
    return 0;
}

std::array<unsigned char, 16> ComputeVizaduDigest(Vizadu* core)
{
    MD5_CTX ctx;
    MD5Init(&ctx);
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        e->AddToDigest(&ctx);
        return true;
    });
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
        a->AddToDigest(&ctx);
        return true;
    });
    std::array<unsigned char, 16> digest{};
    MD5Final(digest.data(), &ctx);
    return digest;
}
