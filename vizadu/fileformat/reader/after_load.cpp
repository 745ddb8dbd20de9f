// The after-load pass and its steps on the engine core.
#include "vizadu/fileformat/reader/after_load.h"

#include <algorithm>
#include <stdexcept>

#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/montant.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"

namespace fileformat {

void AfterLoadPass::Register(int place, std::string name, AfterLoadStep step)
{
    // Places outside 1 to kLastPlace are refused, with the step's name in the message.
    if (place < 1 || place > kLastPlace) throw std::logic_error("after-load place out of range: " + name);
    // Inserting at the lower bound keeps m_steps sorted by place, so Run needs no sort; a step
    // found at the bound with the same place means the place is taken.
    auto at = std::lower_bound(m_steps.begin(), m_steps.end(), place,
                               [](const Entry& e, int p) { return e.place < p; });
    if (at != m_steps.end() && at->place == place) throw std::logic_error("after-load place taken: " + name);
    m_steps.insert(at, Entry{place, std::move(name), std::move(step)});
}

std::vector<std::string> AfterLoadPass::Run(AfterLoadContext& context) const
{
    std::vector<std::string> ran;
    // A consolidation member or the batch run gets an empty list and no step runs.
    if (context.mergeMember || context.batchRun) return ran;
    for (const Entry& e : m_steps) {
        e.step(context);
        // The name is recorded only after the step returned, so a step that throws is not listed.
        ran.push_back(e.name);
    }
    return ran;
}

void UpdateBoucleFlag(AfterLoadContext& context)
{
    bool found = false;
    // The callback returns false at the first closing entry, so found is true only when one was
    // met.
    PtrListWalk<Ecriture>(&context.core->ecritures, 0, [&](Ecriture* e, int) {
        found = e->IsBouclement();
        return !found;
    });
    if (found)
        context.fileFlags |= kFileFlagClosingEntries;
    else
        context.fileFlags &= ~kFileFlagClosingEntries;
}

void RenumberMultiples(AfterLoadContext& context)
{
    std::vector<Ecriture*> group;
    std::int32_t counter = 0;
    auto closeGroup = [&] {
        if (group.empty()) return;
        // Only non-empty groups count, so groups are numbered 1, 2, ... without gaps.
        ++counter;
        // Sums that leave the range of amounts cannot show a balance: such a run counts as unbalanced.
        Montant debit = 0;
        Montant credit = 0;
        // Once a sum leaves the range, the remaining additions are skipped. Example: debit 100
        // with credit 100 on another line balances; 100 against 90 does not.
        bool inRange = true;
        for (Ecriture* line : group) {
            inRange = inRange && MontantAddDansPlage(debit, line->GetMontantDebit(), &debit) &&
                      MontantAddDansPlage(credit, line->GetMontantCredit(), &credit);
        }
        const bool unbalanced = !inRange || debit != credit;
        // The report stays set once any group was unbalanced.
        context.unbalancedMultiples = context.unbalancedMultiples || unbalanced;
        for (Ecriture* line : group) {
            line->multiple = counter;
            if (unbalanced)
                line->flags |= kEntryUnbalancedMultiple;
            else
                line->flags &= ~kEntryUnbalancedMultiple;
        }
        group.clear();
    };
    PtrListWalk<Ecriture>(&context.core->ecritures, 0, [&](Ecriture* e, int) {
        if (!e->IsMultiple()) {
            closeGroup();
            return true;
        }
        // A group ends at a line that is not multiple or where the stored number changes: stored
        // numbers 7, 7, 3 give groups 1 and 2.
        if (!group.empty() && group.front()->multiple != e->multiple) closeGroup();
        group.push_back(e);
        return true;
    });
    // The walk ends without closing the last group, so it is closed here.
    closeGroup();
    context.multipleCounter = counter;
}

void RegisterCoreSteps(AfterLoadPass& pass)
{
    pass.Register(kPlaceLevels, "levels", [](AfterLoadContext& c) { vedrin_niveaux_calcule(c.core); });
    pass.Register(kPlaceClosingFlag, "closing flag", UpdateBoucleFlag);
    pass.Register(kPlaceRenumberMultiples, "multiple entries", RenumberMultiples);
}

}  // namespace fileformat
