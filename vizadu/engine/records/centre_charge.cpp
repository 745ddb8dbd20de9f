/*
 * Stores cost centres and their distribution lines, posts amounts through them and reads and
 * writes their archive form. PostAmount adds to the posted code's totals, then PostInto walks
 * distribution codes depth first. It hands each target a portion proportional to its share over
 * the total of shares and records every amount per account, and a chain of the codes being walked
 * stops loops. Editing the lines keeps the total of shares current through RecomputeTotalParts,
 * and CheckRepartition refuses a line whose target leads back. SerializeCentresCharge reads and
 * writes the whole list and inserts loaded codes under their stored identifiers.
 */
#include "vizadu/engine/records/centre_charge.h"

#include "platform/base/archive.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/text/text_words.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Archive form of one code (texts in the archive's string form, amounts as two DWORDs, low first):
//   WORD identifier; code; title of slot 0; WORD kind; WORD nature; DWORD in use; comment;
//   budget text; first text; second text; marker ("1" from version 90, else empty);
//   marker "1" only: six amounts (two analysis totals, four accumulated) and three texts;
//   DWORD guard 1, DWORD guard 2; DWORD manual distribution; four flag bytes; DWORD share mode;
//   WORD line count, per line WORD target, FLOAT share, text;
//   from version 95: titles of slots 1 to 4.
// The budget text holds the two budgets as "%08x %08x %08x %08x" (low and high word of each).

namespace {

constexpr std::size_t kBudgetTextLength = 35;

void WriteMontant(plat::Archive& ar, Montant m)
{
    // The 64-bit pattern is split into a low and a high word, so -1 is written as 0xFFFFFFFF twice
    // and reads back as -1.
    const auto u = static_cast<uint64_t>(m);
    ar.WriteDword(static_cast<uint32_t>(u));
    ar.WriteDword(static_cast<uint32_t>(u >> 32));
}

Montant ReadMontant(plat::Archive& ar)
{
    const uint32_t low = ar.ReadDword();
    const uint32_t high = ar.ReadDword();
    return static_cast<Montant>(uint64_t{high} << 32 | low);
}

// Each budget becomes two 8-digit hex words separated by spaces, low word first, giving 35
// characters in all; a first budget of 0x100000002 starts the text with "00000002 00000001".
std::string BudgetText(const std::array<Montant, 2>& budgets)
{
    const auto a = static_cast<uint64_t>(budgets[0]);
    const auto b = static_cast<uint64_t>(budgets[1]);
    char text[40];
    std::snprintf(text, sizeof text, "%08x %08x %08x %08x", unsigned(a & 0xFFFFFFFF), unsigned(a >> 32),
                  unsigned(b & 0xFFFFFFFF), unsigned(b >> 32));
    return text;
}

// The budgets of a budget text of exactly 35 characters; other texts leave them as they are.
void ParseBudgetText(const std::string& text, std::array<Montant, 2>& budgets)
{
    // Field i starts at i * 9 (eight hex digits, then a space), so a text of any other length
    // keeps the budgets already held.
    if (text.size() != kBudgetTextLength) return;
    uint32_t words[4];
    for (std::size_t i = 0; i < 4; ++i)
        words[i] = static_cast<uint32_t>(std::strtoul(text.substr(i * 9, 8).c_str(), nullptr, 16));
    budgets[0] = static_cast<Montant>(uint64_t{words[1]} << 32 | words[0]);
    budgets[1] = static_cast<Montant>(uint64_t{words[3]} << 32 | words[2]);
}

}  // namespace

CCentreCharge::CCentreCharge(const int* langueCourante) : m_langue(langueCourante) {}

// The base is default-built and CopyFrom brings the identifier over; resetting m_id afterwards
// makes insertion allocate a fresh one.
CCentreCharge::CCentreCharge(const CCentreCharge& other) : CIDObject(), m_langue(other.m_langue)
{
    CopyFrom(other);
    m_id = 0;
}

void CCentreCharge::CopyFrom(const CCentreCharge& other)
{
    Copy(other);
    m_langue = other.m_langue;
    m_libelles = other.m_libelles;
    kind = other.kind;
    inUse = other.inUse;
    comment = other.comment;
    budgets = other.budgets;
    m_lines.clear();
    for (const auto& line : other.m_lines) m_lines.push_back(std::make_unique<CentreRepartition>(*line));
    m_totalParts = other.m_totalParts;
}

std::string CCentreCharge::GetLibelle() const
{
    // A null pointer, or a slot outside 0 to kLangues - 1, falls back to slot 0.
    const int slot = m_langue ? *m_langue : 0;
    return slot >= 0 && slot < kLangues ? m_libelles[static_cast<std::size_t>(slot)] : m_libelles[0];
}

void CCentreCharge::SetLibelle(const std::string& text) { SetLibelleLangue(text, m_langue ? *m_langue : 0); }

void CCentreCharge::SetLibelleLangue(const std::string& text, int slot)
{
    if (slot >= 0 && slot < kLangues) m_libelles[static_cast<std::size_t>(slot)] = text;
}

bool CCentreCharge::MatchesText(const std::string& text) const
{
    return vizui::ContainsWordStart(m_name, text) || vizui::ContainsWordStart(GetLibelle(), text);
}

void CCentreCharge::AddRepartition(std::unique_ptr<CentreRepartition> line)
{
    // Every existing line with the same target gains the share, and the new line is then
    // discarded. Adding target 7 with 2 parts to a line for 7 with 3 parts gives 5, and the total
    // of shares rises by 2.
    bool merged = false;
    for (auto& existing : m_lines) {
        if (existing->target == line->target) {
            existing->share += line->share;
            merged = true;
        }
    }
    if (!merged) m_lines.push_back(std::move(line));
    RecomputeTotalParts();
}

void CCentreCharge::ClearRepartition()
{
    m_lines.clear();
    RecomputeTotalParts();
}

std::unique_ptr<CentreRepartition> CCentreCharge::RemoveRepartitionAt(std::size_t index)
{
    // An out-of-range index returns null and leaves the lines unchanged; otherwise the caller owns
    // the removed line.
    if (index >= m_lines.size()) return nullptr;
    std::unique_ptr<CentreRepartition> line = std::move(m_lines[index]);
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(index));
    RecomputeTotalParts();
    return line;
}

const CentreRepartition* CCentreCharge::FindRepartition(uint16_t target) const
{
    for (const auto& line : m_lines)
        if (line->target == target) return line.get();
    return nullptr;
}

void CCentreCharge::RecomputeTotalParts()
{
    m_totalParts = 0.0;
    for (const auto& line : m_lines) m_totalParts += static_cast<double>(line->share);
}

// Walks depth first from the target over distribution codes; seen keeps a loop that does not pass
// through this code from running forever, and unknown or analysis codes end a branch. With this
// code 3, a line to 5, where 5 distributes to 8 and 8 distributes to 3, returns the error.
int CCentreCharge::CheckRepartition(uint16_t target, const CIDObList& centres) const
{
    // Walk everything the target distributes to; meeting this code closes a loop.
    std::vector<uint16_t> pending{target};
    std::set<uint16_t> seen;
    while (!pending.empty()) {
        const uint16_t id = pending.back();
        pending.pop_back();
        if (id == m_id) return engine::ERR_REPARTITION_CIRCULAIRE;
        if (!seen.insert(id).second) continue;
        const auto* code = dynamic_cast<const CCentreCharge*>(centres.GetById(id));
        if (code == nullptr || code->kind != kRepartition) continue;
        for (const auto& line : code->m_lines) pending.push_back(line->target);
    }
    return 0;
}

void CCentreCharge::AddToAccount(Montant amount, const std::string& compte, bool first, bool second)
{
    // The first amount for an account creates its pair of zeros.
    auto [it, created] = m_parCompte.try_emplace(compte, std::array<Montant, 2>{});
    if (first) MontantAddTo(it->second[0], amount);
    if (second) MontantAddTo(it->second[1], amount);
}

void CCentreCharge::PostAmount(Montant amount, const std::string& compte, bool first, bool second, bool distribute,
                               const CentrePosting& posting)
{
    if (first) MontantAddTo(totals[0], amount);
    if (second) MontantAddTo(totals[1], amount);
    // Without distribute the amount stays in the totals only, and no per-account data is recorded.
    if (!distribute) return;
    std::vector<const CCentreCharge*> chain;
    PostInto(amount, compte, first, second, posting, chain);
}

// Targets get their totals inside this loop, while the posted code got its own in PostAmount, so
// each code's totals rise once per portion it receives.
void CCentreCharge::PostInto(Montant amount, const std::string& compte, bool first, bool second,
                             const CentrePosting& posting, std::vector<const CCentreCharge*>& chain)
{
    chain.push_back(this);
    // Analysis codes, a document without distribution or without centres, and a code whose shares
    // total 0 all keep the whole amount; the zero check also avoids dividing by zero.
    if (kind == kRepartition && posting.distribute && posting.centres != nullptr && m_totalParts != 0.0) {
        const double value = posting.toDouble(amount);
        for (const auto& line : m_lines) {
            auto* target = dynamic_cast<CCentreCharge*>(posting.centres->GetById(line->target));
            if (target == nullptr) continue;
            // Each portion is amount × share / total, converted back on its own; 100.00 over
            // shares 1 and 3 gives 25.00 and 75.00.
            const Montant portion = posting.toMontant(value * static_cast<double>(line->share) / m_totalParts);
            if (first) MontantAddTo(target->totals[0], portion);
            if (second) MontantAddTo(target->totals[1], portion);
            // A code already on the chain (a loop kept in a file) takes its portion but distributes
            // nothing further.
            if (std::find(chain.begin(), chain.end(), target) != chain.end())
                target->AddToAccount(portion, compte, first, second);
            else
                target->PostInto(portion, compte, first, second, posting, chain);
        }
    }
    // Every code on the path, distribution codes included, records for the account the full amount
    // it received.
    AddToAccount(amount, compte, first, second);
    // Popping lets a sibling branch pass through the same code again, since only the current path
    // counts as a loop.
    chain.pop_back();
}

void CCentreCharge::ScaleAmounts(int32_t factor, bool multiply)
{
    // Totals and per-account data are left as they are.
    for (Montant& m : budgets) MontantMulDivInt(m, factor, multiply);
    for (Montant& m : accumulated) MontantMulDivInt(m, factor, multiply);
}

void CCentreCharge::ResetAmounts()
{
    totals = {};
    totalsExtra = {};
    accumulated = {};
    budgets = {};
}

void CCentreCharge::ClearAccountTotals()
{
    m_parCompte.clear();
    m_sorted.clear();
}

// The cache stays as built until ClearAccountTotals empties it together with the map.
const std::vector<std::pair<std::string, std::array<Montant, 2>>>& CCentreCharge::GetSortedAccounts()
{
    // std::map already walks its accounts in byte order.
    if (m_sorted.empty()) m_sorted.assign(m_parCompte.begin(), m_parCompte.end());
    return m_sorted;
}

CCentreCharge* CCentreCharge::DuplicateInList(CIDObList& list) const
{
    // The copy constructor leaves the identifier at 0, so insertion picks a new one; if insertion
    // fails, the unique_ptr frees the copy.
    auto copy = std::make_unique<CCentreCharge>(*this);
    copy->manuel = 1;
    if (copy->DoInsertInList(list, false) != kInserted) return nullptr;
    return copy.release();
}

void CCentreCharge::Serialize(plat::Archive& ar, int version)
{
    if (ar.IsStoring()) {
        // Version 90 and later write the marker "1" and the amounts block; totalsExtra is never
        // written.
        const bool withAmounts = version >= kVersionAmounts;
        ar.WriteWord(m_id);
        ar.WriteString(m_name);
        ar.WriteString(m_libelles[0]);
        ar.WriteWord(kind);
        ar.WriteWord(nature);
        ar.WriteLong(inUse);
        ar.WriteString(comment);
        ar.WriteString(BudgetText(budgets));
        ar.WriteString(text1);
        ar.WriteString(text2);
        ar.WriteString(withAmounts ? "1" : "");
        if (withAmounts) {
            for (Montant m : totals) WriteMontant(ar, m);
            for (Montant m : accumulated) WriteMontant(ar, m);
            for (const std::string& t : textsV90) ar.WriteString(t);
        }
        ar.WriteDword(guard1);
        ar.WriteDword(guard2);
        ar.WriteLong(manuel);
        for (uint8_t f : flags) ar.WriteByte(f);
        ar.WriteLong(shareMode);
        ar.WriteWord(static_cast<uint16_t>(m_lines.size()));
        for (const auto& line : m_lines) {
            ar.WriteWord(line->target);
            ar.WriteFloat(line->share);
            ar.WriteString(line->text);
        }
        if (version >= kVersionTitles)
            for (std::size_t slot = 1; slot < m_libelles.size(); ++slot) ar.WriteString(m_libelles[slot]);
        return;
    }
    m_id = ar.ReadWord();
    ar.ReadString(m_name);
    ar.ReadString(m_libelles[0]);
    kind = ar.ReadWord();
    nature = ar.ReadWord();
    inUse = ar.ReadLong();
    ar.ReadString(comment);
    ParseBudgetText(ar.ReadString(), budgets);
    ar.ReadString(text1);
    ar.ReadString(text2);
    // Reading follows the marker rather than the version, so the amounts block is read exactly
    // when the writer put it there.
    if (ar.ReadString() == "1") {
        for (Montant& m : totals) m = ReadMontant(ar);
        for (Montant& m : accumulated) m = ReadMontant(ar);
        for (std::string& t : textsV90) ar.ReadString(t);
    }
    guard1 = ar.ReadDword();
    guard2 = ar.ReadDword();
    manuel = ar.ReadLong();
    for (uint8_t& f : flags) f = ar.ReadByte();
    // Flags and the manual distribution count only when both guards match; otherwise they are
    // cleared and the guards are set, so the next write stores matching guards.
    if (guard1 != kGuard1 || guard2 != kGuard2) {
        manuel = 0;
        flags = {};
        guard1 = kGuard1;
        guard2 = kGuard2;
    }
    shareMode = ar.ReadLong();
    const uint16_t count = ar.ReadWord();
    m_lines.clear();
    for (uint16_t i = 0; i < count; ++i) {
        auto line = std::make_unique<CentreRepartition>();
        line->target = ar.ReadWord();
        line->share = ar.ReadFloat();
        ar.ReadString(line->text);
        m_lines.push_back(std::move(line));
    }
    // The total of shares is not archived, so it is recomputed from the lines just read.
    RecomputeTotalParts();
    // Titles of slots 1 to 4 are read only from version 95; older files leave them as they were.
    if (version >= kVersionTitles)
        for (std::size_t slot = 1; slot < m_libelles.size(); ++slot) ar.ReadString(m_libelles[slot]);
}

void SerializeCentresCharge(plat::Archive& ar, CIDObList& list, const int* langueCourante, int version)
{
    if (ar.IsStoring()) {
        ar.WriteWord(static_cast<uint16_t>(list.GetCount()));
        for (CIDObject* record : list) static_cast<CCentreCharge*>(record)->Serialize(ar, version);
        return;
    }
    const uint16_t count = ar.ReadWord();
    for (uint16_t i = 0; i < count; ++i) {
        auto code = std::make_unique<CCentreCharge>(langueCourante);
        code->Serialize(ar, version);
        code->guard1 = CCentreCharge::kGuard1;
        code->guard2 = CCentreCharge::kGuard2;
        // On failure the exception leaves the code in its unique_ptr, which frees it; release
        // happens only once the list owns the code.
        if (code->InsertInListWithId(code->GetId(), list) != CIDObject::kInserted)
            throw plat::ArchiveException(plat::ArchiveException::kGeneric, "cost-centre list full");
        code.release();
    }
}

void CollectCentreSets(const CIDObList& list, std::set<std::string>& inUse, std::set<std::string>& secondSet)
{
    // Only inUse is emptied, while secondSet keeps what the caller put in it. Any non-zero in-use
    // value counts, and any non-empty first text puts the code in the second set.
    inUse.clear();
    for (const CIDObject* record : list) {
        const auto* code = static_cast<const CCentreCharge*>(record);
        if (code->inUse) inUse.insert(code->GetCode());
        if (!code->text1.empty()) secondSet.insert(code->GetCode());
    }
}
