/*
 * Checks the decisions taken when reading or writing a file fails. An archive exception cause and
 * the road's flags are mapped to one outcome and message. Read counts become a recovery question
 * with a chart part and a journal part. Refused records are turned into a text report grouped by
 * reason.
 */
#include "vizadu/fileformat/reader/load_errors.h"

#include <gtest/gtest.h>

#include "platform/base/archive.h"

using fileformat::EngineReadCounts;
using fileformat::LoadOutcome;
using fileformat::LoadRoad;
using plat::ArchiveException;

namespace {

// The refusal fields keep their defaults, which the report test reads as nothing refused.
EngineReadCounts Counts(std::uint32_t accountsAnnounced, std::uint32_t accountsRead, std::uint32_t entriesAnnounced,
                        std::uint32_t entriesRead)
{
    EngineReadCounts c;
    c.accountsAnnounced = accountsAnnounced;
    c.accountsRead = accountsRead;
    c.entriesAnnounced = entriesAnnounced;
    c.entriesRead = entriesRead;
    return c;
}

// The message id 0 stands for no message shown.
struct FailureCase {
    const char* name;
    int cause;
    LoadRoad road;
    LoadOutcome outcome;
    int messageId;
};

}  // namespace

// Every failure of the reading and writing roads ends in one outcome and at most one message.
TEST(LoadErrors, EachCauseHasOneOutcome)
{
    const FailureCase cases[] = {
        {"settings-only read says nothing", ArchiveException::kBadHeader, {false, true, false, false},
         LoadOutcome::kFallbackNow, 0},
        {"save failure", ArchiveException::kGeneric, {true, false, false, false}, LoadOutcome::kGiveUp, 41228},
        {"newer file: the reader told the user", ArchiveException::kNewerFile, {}, LoadOutcome::kGiveUp, 0},
        {"damaged header", ArchiveException::kBadHeader, {}, LoadOutcome::kAskFallback, 41246},
        {"end after every block", ArchiveException::kEndOfFile, {false, false, false, true}, LoadOutcome::kLoaded, 0},
        {"end inside the blocks", ArchiveException::kEndOfFile, {}, LoadOutcome::kAskFallback, 41229},
        {"second chance is silent", ArchiveException::kEndOfFile, {false, false, true, false},
         LoadOutcome::kFallbackNow, 0},
        {"damaged header beats second chance", ArchiveException::kBadHeader, {false, false, true, false},
         LoadOutcome::kAskFallback, 41246},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets complete counts, so only the cause and the road choose the outcome.
        const auto d = fileformat::DecideArchiveFailure(c.cause, c.road, Counts(1, 1, 1, 1));
        EXPECT_EQ(d.outcome, c.outcome);
        EXPECT_EQ(d.message.id, c.messageId);
    }
}

struct SummaryCase {
    const char* name;
    EngineReadCounts counts;
    int chartId;
    std::vector<std::string> chartArgs;
    int journalId;
    std::vector<std::string> journalArgs;
};

TEST(LoadErrors, RecoverySummarySaysHowMuchWasRead)
{
    // Ten accounts are read and three refused, so the chart part must report 7 of 10: refused
    // records do not count as recovered.
    EngineReadCounts refused = Counts(10, 10, 5, 5);
    refused.accountsRefused = 3;
    const SummaryCase cases[] = {
        {"cut in the entries", Counts(40, 40, 300, 120), 41231, {}, 41233, {"120", "300"}},
        {"nothing announced", Counts(0, 0, 0, 0), 41230, {}, 41230, {}},
        {"cut in the chart", Counts(40, 7, 0, 0), 41232, {"7", "40"}, 41230, {}},
        {"refused accounts are not recovered", refused, 41232, {"7", "10"}, 41231, {}},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The summary is always the same yes/no message, with the chart part first and the journal
        // part second. A part read in full or never announced carries no arguments; a part cut
        // short carries its read and announced counts as text.
        const auto m = fileformat::RecoverySummary(c.counts);
        EXPECT_EQ(m.id, 41229);
        EXPECT_TRUE(m.yesNo);
        ASSERT_EQ(m.nested.size(), 2u);
        EXPECT_EQ(m.nested[0].id, c.chartId);
        EXPECT_EQ(m.nested[0].args, c.chartArgs);
        EXPECT_EQ(m.nested[1].id, c.journalId);
        EXPECT_EQ(m.nested[1].args, c.journalArgs);
    }
}

TEST(LoadErrors, RefusedRecordsAreReportedByReason)
{
    EXPECT_EQ(fileformat::RefusedRecordsReport(Counts(2, 2, 2, 2)), "");
    EngineReadCounts c = Counts(4, 4, 3, 3);
    c.accountsRefused = 2;
    c.accountRefusals = {41101, 41101};
    c.entriesRefused = 1;
    c.entryRefusals = {41201};
    // Refusals are grouped by reason under one line per kind, so two refusals with the same reason
    // give a single "2 x" line.
    EXPECT_EQ(fileformat::RefusedRecordsReport(c),
              "2 account(s) refused\n  2 x 41101\n1 entry(ies) refused\n  1 x 41201\n");
}
