// What the document does when reading or writing its file fails: every archive cause becomes one
// outcome (loaded, open the previous saved copy, or reported) and, where the user is asked, the
// message with its arguments. Texts are given by their string numbers; the caller shows them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vizadu/fileformat/reader/engine_block_reader.h"

namespace fileformat {

// A message to show: string number and the texts of %1, %2 ...; a nested message stands for an
// argument that is itself a string-table text.
struct LoadMessage {
    int id = 0;
    std::vector<std::string> args;
    std::vector<LoadMessage> nested;  // %n taken from nested[n-1] when args has no n-th text
    bool yesNo = false;               // asked with yes and no, warning icon
};

enum class LoadOutcome {
    kLoaded,        // the file is open
    kGiveUp,        // nothing more (newer file, refused password, failed save)
    kAskFallback,   // ask the message; yes opens the previous saved copy
    kFallbackNow,   // open the previous saved copy without a word
};

struct LoadDecision {
    LoadOutcome outcome = LoadOutcome::kLoaded;
    LoadMessage message;  // id 0 when nothing is shown
};

// Flags of the road that failed.
struct LoadRoad {
    bool storing = false;
    bool settingsOnly = false;
    bool secondChance = false;  // a silent second attempt through the previous copy is allowed
    bool endReached = false;    // the reader had read every known block
};

// The outcome of an archive failure with the given cause.
LoadDecision DecideArchiveFailure(int cause, const LoadRoad& road, const EngineReadCounts& counts);

// The recovery summary: how much of the chart and of the journal could be read.
LoadMessage RecoverySummary(const EngineReadCounts& counts);

// After a load that kept going past refused records: how many accounts and entries the core refused
// and why, one line per distinct reason with its count. Empty when nothing was refused.
std::string RefusedRecordsReport(const EngineReadCounts& counts);

}  // namespace fileformat
