/*
 * Runs three checks over the chart held in the document's core. The VAT check only reads and
 * returns code names. The two repairs edit account records in place and return pointers into the
 * core's account list, so their results stay usable only while those records live. Conversion runs
 * in three passes: it counts the closing accounts of the balance-sheet accounts, converts each
 * group account an entry touches, then moves the members of converted accounts up to their former
 * group.
 */
#include "vizadu/lifecycle/chart_checks.h"

#include <cstring>
#include <map>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"

namespace lifecycle {

namespace {

constexpr std::uint32_t kUnsuitableForVat = 0xB8;  // title, group, mirror, 0x80
constexpr float kDominantShare = 0.66f;

template <typename T, typename F>
void ForEachIn(const PtrList& list, F&& f)
{
    // Null slots are skipped, so f only ever sees existing records.
    for (int i = 0; i < list.count; ++i)
        if (T* item = PtrListItemAt<T>(&list, i)) f(*item);
}

void CopyNumber(char (&target)[25], const char* number)
{
    // strncpy writes no terminator when the number fills all 24 characters, hence the explicit
    // one; a longer number is cut to 24.
    std::strncpy(target, number, sizeof target - 1);
    target[sizeof target - 1] = '\0';
}

}  // namespace

std::vector<std::string> CheckVatCodeAccounts(const CVedrinDoc& doc)
{
    std::vector<std::string> listed;
    if ((doc.Options().options & OptionsFichier::kTVACodes) == 0) return listed;
    // The net-tax-rate method needs both the file option and a flat rate, and only codes of that
    // same method are checked. Without a core, every such code is listed.
    const bool netTaxRate = (doc.Options().options & OptionsFichier::kMethodeTauxNet) != 0 && doc.TauxTVA().forfaitaire;
    const Vizadu* core = doc.GetVizadu();
    for (const CIDObject* record : doc.Listes().codesTVA) {
        const auto* code = static_cast<const CTVACode*>(record);
        if (code->forfaitaire != netTaxRate) continue;
        const Compte* account = core != nullptr ? CompteMapGet(core, code->compte.c_str()) : nullptr;
        if (account == nullptr || (account->flags & kUnsuitableForVat) != 0) listed.push_back(code->GetName());
    }
    return listed;
}

std::vector<Compte*> RepairGroupsNamingThemselves(CVedrinDoc& doc)
{
    std::vector<Compte*> listed;
    if (doc.GetVizadu() == nullptr) return listed;
    ForEachIn<Compte>(doc.GetVizadu()->comptes, [&](Compte& account) {
        // An empty number would match an empty group and list every ungrouped account, so it is
        // skipped.
        if (account.number[0] == '\0' || std::strcmp(account.group, account.number) != 0) return;
        account.group[0] = '\0';
        listed.push_back(&account);
    });
    return listed;
}

std::vector<Compte*> ConvertGroupsWithEntries(CVedrinDoc& doc)
{
    std::vector<Compte*> converted;
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return converted;

    // The closing account most balance-sheet accounts close into, when it is clearly dominant.
    std::map<std::string, int> closingCounts;
    int total = 0;
    ForEachIn<Compte>(core->comptes, [&](Compte& account) {
        if (account.IsGroupe() || (account.category & (kCatActif | kCatPassif)) == 0) return;
        if (account.closing[0] == '\0' || CompteMapGet(core, account.closing) == nullptr) return;
        ++closingCounts[account.closing];
        ++total;
    });
    std::string dominant;
    int most = 0;
    for (const auto& [number, count] : closingCounts)
        if (count > most) most = count, dominant = number;
    if (total == 0 || static_cast<float>(most) / static_cast<float>(total) < kDominantShare) dominant.clear();

    std::map<const Compte*, std::string> parentOf;
    const auto convert = [&](const char* number) {
        Compte* account = CompteMapGet(core, number);
        // parentOf both keeps the former group and marks an account as converted, so an account
        // met again in a later entry is skipped.
        if (account == nullptr || !account->IsGroupe() || parentOf.contains(account)) return;
        parentOf[account] = account->group;
        converted.push_back(account);
        account->flags &= ~static_cast<std::uint32_t>(kCompteGroupeFlag | 0x01);
        if (!dominant.empty()) CopyNumber(account->closing, dominant.c_str());
    };
    ForEachIn<Ecriture>(core->ecritures, [&](Ecriture& entry) {
        convert(entry.debitAccount);
        convert(entry.creditAccount);
    });
    if (converted.empty()) return converted;
    std::map<std::string, std::string> newGroupOf;
    for (const Compte* account : converted) newGroupOf[account->number] = parentOf[account];
    ForEachIn<Compte>(core->comptes, [&](Compte& account) {
        const auto found = newGroupOf.find(account.group);
        if (found != newGroupOf.end()) CopyNumber(account.group, found->second.c_str());
    });
    return converted;
}

}  // namespace lifecycle
