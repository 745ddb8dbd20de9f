// Load and save failures turned into outcomes and messages.
#include "vizadu/fileformat/reader/load_errors.h"

#include <map>

#include "libquessa/trace_file.h"
#include "platform/base/archive.h"
#include "vizadu/res/resource.h"

namespace fileformat {

namespace {

using plat::ArchiveException;

// Returns IDS_NOTHING when nothing was announced and IDS_COMPLETE once read reaches announced;
// otherwise it returns partialId with read and announced as %1 and %2, so 8 of 9 entries gives the
// texts "8" and "9".
LoadMessage PartText(std::uint32_t read, std::uint32_t announced, int partialId)
{
    if (announced == 0) return {IDS_NOTHING, {}, {}, false};
    if (read >= announced) return {IDS_COMPLETE, {}, {}, false};
    return {partialId, {std::to_string(read), std::to_string(announced)}, {}, false};
}

// Writes nothing for a zero count. Otherwise it groups the core's error numbers in an ordered map,
// so each distinct reason appears once in ascending order: reasons {5, 3, 5} give "  1 x 3" then "
// 2 x 5".
void AppendReasons(std::string& out, const char* what, std::uint32_t count, const std::vector<int>& reasons)
{
    if (count == 0) return;
    out += std::to_string(count) + " " + what + "\n";
    std::map<int, int> byReason;
    for (int r : reasons) ++byReason[r];
    for (const auto& [reason, n] : byReason)
        out += "  " + std::to_string(n) + " x " + std::to_string(reason) + "\n";
}

}  // namespace

LoadMessage RecoverySummary(const EngineReadCounts& counts)
{
    LoadMessage m{IDS_RECOVERY_SUMMARY, {}, {}, true};
    // Read minus refused counts the records the core kept, so the summary reports only what the
    // opened books really hold.
    m.nested.push_back(PartText(counts.accountsRead - counts.accountsRefused, counts.accountsAnnounced,
                                IDS_ACCOUNTS_OF));
    m.nested.push_back(PartText(counts.entriesRead - counts.entriesRefused, counts.entriesAnnounced,
                                IDS_ENTRIES_OF));
    return m;
}

LoadDecision DecideArchiveFailure(int cause, const LoadRoad& road, const EngineReadCounts& counts)
{
    // A settings-only read falls back without a word whatever the cause, and before anything is
    // traced.
    if (road.settingsOnly) return {LoadOutcome::kFallbackNow, {}};
    if (road.storing) {
        TraceMessage("***  Storing exception %d", cause);
        return {LoadOutcome::kGiveUp, {IDS_SAVE_FAILED, {}, {}, false}};
    }
    TraceMessage("***  Loading exception %d", cause);
    // The order of the checks matters. A newer file is given up with no message, and a damaged
    // header is asked about. End of file counts as loaded only when every known block was read; an
    // earlier end falls through to the second chance or the summary.
    if (cause == ArchiveException::kNewerFile) return {LoadOutcome::kGiveUp, {}};
    if (cause == ArchiveException::kBadHeader)
        return {LoadOutcome::kAskFallback, {IDS_DAMAGED_HEADER, {}, {}, true}};
    if (cause == ArchiveException::kEndOfFile && road.endReached) {
        TraceMessage(" end of file");
        return {LoadOutcome::kLoaded, {}};
    }
    // The silent second attempt wins over asking; only without it does the user see how much of
    // the chart and journal could be read.
    if (road.secondChance) {
        TraceMessage(" m_secondchanceopen = FALSE ;");
        return {LoadOutcome::kFallbackNow, {}};
    }
    return {LoadOutcome::kAskFallback, RecoverySummary(counts)};
}

std::string RefusedRecordsReport(const EngineReadCounts& counts)
{
    std::string out;
    AppendReasons(out, "account(s) refused", counts.accountsRefused, counts.accountRefusals);
    AppendReasons(out, "entry(ies) refused", counts.entriesRefused, counts.entryRefusals);
    return out;
}

}  // namespace fileformat
