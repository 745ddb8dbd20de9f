// The after-load pass: the ordered checks and repairs that run right after the books are read, so
// that a file of any earlier program, or a damaged one, opens into books the current code can trust.
//
// Each step has a fixed place (1 to 62) in the sequence. A subsystem registers its own step at its
// place when it lands; the pass runs whatever is registered, in place order. The steps on the
// engine core alone are registered here (RegisterCoreSteps).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Vizadu;

namespace fileformat {

inline constexpr int kPlaceLevels = 12;
inline constexpr int kPlaceClosingFlag = 19;
inline constexpr int kPlaceRenumberMultiples = 25;
inline constexpr int kLastPlace = 62;

inline constexpr std::uint32_t kFileFlagClosingEntries = 0x80;  // file option: the books hold closing entries
inline constexpr std::uint32_t kEntryUnbalancedMultiple = 0x10000;

// What the steps work on and report.
struct AfterLoadContext {
    Vizadu* core = nullptr;
    std::uint16_t fileVersion = 0;   // the version read from the file
    std::uint32_t fileFlags = 0;     // the file option flags of block 1
    void* document = nullptr;        // the document, for the steps its subsystems register
    bool mergeMember = false;        // a member file of a consolidation: no step runs
    bool batchRun = false;           // the batch command that skips the repairs: no step runs
    // Reported by the multiple-entry renumbering.
    std::int32_t multipleCounter = 0;
    bool unbalancedMultiples = false;
};

using AfterLoadStep = std::function<void(AfterLoadContext&)>;

class AfterLoadPass {
public:
    // Registers the step at its place; a second step at a taken place raises std::logic_error.
    void Register(int place, std::string name, AfterLoadStep step);
    // Runs the registered steps in place order, unless the context says no step runs. The names of
    // the steps that ran, in order.
    std::vector<std::string> Run(AfterLoadContext& context) const;

private:
    struct Entry {
        int place;
        std::string name;
        AfterLoadStep step;
    };
    std::vector<Entry> m_steps;  // sorted by place
};

// Registers the steps on the engine core: account levels, the closing-entries flag and the
// multiple-entry renumbering.
void RegisterCoreSteps(AfterLoadPass& pass);

// File flag 0x80 set when an entry of the master list has the closing flag, else cleared.
void UpdateBoucleFlag(AfterLoadContext& context);
// Walks the entries in order and numbers each group of multiple-entry lines 1, 2, ...; the count
// becomes the multiple-entry counter. Every line of a group whose debit and credit sides differ
// gets flag 0x10000 (others lose it), and unbalancedMultiples is set.
void RenumberMultiples(AfterLoadContext& context);

}  // namespace fileformat
