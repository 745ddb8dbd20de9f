/*
 * Tests for the identifier table of a record list. They cover allocation of the lowest free
 * identifier, reuse of freed identifiers, refusal when the table is full, replacement of
 * out-of-range identifiers read from a file (with a trace entry), duplicate identifiers, changes
 * of identifier, folded and exact name lookup, renaming, and which calls delete records. Counted
 * records let a test see how many records the list freed.
 */
#include "vizadu/engine/records/idobject.h"

#include "libquessa/trace_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <string>
#include <vector>

namespace {

// Records whose destruction is counted, so that a test sees which records were freed.
struct Counted : CIDObject {
    explicit Counted(std::string name, int* deaths = nullptr) : deaths(deaths) { SetName(std::move(name)); }
    ~Counted() override { if (deaths) ++*deaths; }
    // Sets the identifier directly, as a record read from a file would already carry one.
    void Preset(uint16_t id) { m_id = id; }
    int* deaths;
};

Counted* Placed(CIDObList& list, const char* name)
{
    auto* r = new Counted(name);
    // Inserts without the name test.
    EXPECT_EQ(r->DoInsertInList(list, false), CIDObject::kInserted) << name;
    return r;
}

std::vector<uint16_t> Ids(const CIDObList& list)
{
    std::vector<uint16_t> ids;
    for (const CIDObject* r : list) ids.push_back(r->GetId());
    return ids;
}

TEST(IdObList, AllocatesTheLowestFreeIdAndReusesFreedOnes)
{
    CIDObList list;
    CIDObject* a = Placed(list, "a");
    Placed(list, "b");
    EXPECT_EQ(Ids(list), (std::vector<uint16_t>{1, 2}));
    // RemoveFromList deletes the record and frees identifier 1, so the next insertion takes 1
    // again.
    a->RemoveFromList(list);
    EXPECT_EQ(list.GetById(1), nullptr);
    CIDObject* c = Placed(list, "c");
    EXPECT_EQ(c->GetId(), 1);
    EXPECT_EQ(list.GetById(1), c);
    EXPECT_EQ(list.GetAt(1), c);  // list order is insertion order, not identifier order
}

TEST(IdObList, FullTableRefusesAndLeavesTheRecordUnplaced)
{
    CIDObList list;
    for (int i = 0; i < CIDObject::kMaxId; ++i) {
        auto* r = new CIDObject;
        ASSERT_EQ(r->DoInsertInList(list, false), CIDObject::kInserted);
    }
    // Identifiers run from 1 up to kMaxId, so the last record placed has the highest one.
    EXPECT_EQ(list.GetAt(list.GetCount() - 1)->GetId(), CIDObject::kMaxId);
    CIDObject extra;
    // When refused, the record keeps identifier 0; asking for a specific out-of-range identifier
    // is refused the same way.
    EXPECT_EQ(extra.DoInsertInList(list, false), CIDObject::kListFull);
    EXPECT_EQ(extra.GetId(), 0);
    EXPECT_EQ(extra.InsertInListWithId(0xFFFE, list), CIDObject::kListFull);
    EXPECT_EQ(list.GetCount(), std::size_t{CIDObject::kMaxId});
}

TEST(IdObList, GetByIdOutsideTheTableIsNull)
{
    CIDObList list;
    Placed(list, "a");
    for (uint16_t id : {uint16_t{0}, uint16_t{0xFFFA}, uint16_t{0xFFFF}, uint16_t{2}})
        EXPECT_EQ(list.GetById(id), nullptr) << id;
}

// Identifiers read from a file outside 1..0xFFF9 never index the table: the record takes the lowest
// free identifier and the change is traced.
// The run's trace file in a private folder, read back before it is closed.
class TraceCapture {
public:
    TraceCapture()
    {
        char pattern[] = "/tmp/records-trace-XXXXXX";
        // XDG_DATA_HOME points to a fresh temporary folder, so the trace file is created there.
        // The previous value is restored in the destructor.
        folder_ = mkdtemp(pattern);
        if (const char* old = std::getenv("XDG_DATA_HOME")) previous_ = old;
        setenv("XDG_DATA_HOME", folder_.c_str(), 1);
        SetDiagnosticsFolder("Corvant", "records-test");
        SetKeepTrace(0);
        EXPECT_NE(OpenTraceFile(0), nullptr);
    }
    ~TraceCapture()
    {
        CloseTraceFile();
        std::filesystem::remove_all(folder_);
        if (previous_) setenv("XDG_DATA_HOME", previous_->c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    std::string Text() const
    {
        // Reads the trace file while it is still open, before CloseTraceFile runs.
        std::ifstream in(GetTraceFileName(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string folder_;
    std::optional<std::string> previous_;
};

TEST(IdObList, OutOfRangeIdFromFileTakesTheFirstFreeId)
{
    TraceCapture trace;
    CIDObList list;
    Placed(list, "a");
    struct Case { const char* name; uint16_t id; bool withId; uint16_t expected; };
    // The first three identifiers are out of range and take the lowest free ones in turn (2, 3,
    // 4). Preset 40 is in range and is kept.
    const Case cases[] = {{"above_table", 0xFFFA, true, 2},
                          {"no_record_value", 0xFFFF, true, 3},
                          {"preset_above_table", 0xFFFB, false, 4},
                          {"preset_in_range_kept", 40, false, 40}};
    for (const Case& c : cases) {
        auto* r = new Counted(c.name);
        int result;
        if (c.withId) {
            result = r->InsertInListWithId(c.id, list);
        } else {
            r->Preset(c.id);
            result = r->DoInsertInList(list, false);
        }
        EXPECT_EQ(result, CIDObject::kInserted) << c.name;
        EXPECT_EQ(r->GetId(), c.expected) << c.name;
        EXPECT_EQ(list.GetById(c.expected), r) << c.name;
    }
    const std::string text = trace.Text();
    EXPECT_NE(text.find("identifier 65530 of \"above_table\" out of range, replaced by 2"), std::string::npos) << text;
    EXPECT_NE(text.find("identifier 65531 of \"preset_above_table\""), std::string::npos) << text;
    // Only replaced identifiers are traced.
    EXPECT_EQ(text.find("preset_in_range_kept"), std::string::npos) << text;
}

TEST(IdObList, DuplicateIdKeepsTheLaterRecordAndNeverAFreedOne)
{
    for (bool removeLater : {false, true}) {
        int deaths = 0;
        CIDObList list;
        auto* earlier = new Counted("earlier", &deaths);
        auto* later = new Counted("later", &deaths);
        earlier->InsertInListWithId(5, list);
        // Both records stay in the list, and the slot points at the one inserted last.
        later->InsertInListWithId(5, list);
        ASSERT_EQ(list.GetCount(), 2u);
        EXPECT_EQ(list.GetById(5), later);
        if (removeLater) {
            later->RemoveFromList(list);
            EXPECT_EQ(list.GetById(5), earlier) << "the remaining record takes the slot back";
        } else {
            earlier->RemoveFromList(list);
            EXPECT_EQ(list.GetById(5), later) << "removing the hidden record leaves the slot alone";
        }
        // Each removal deletes exactly one record.
        EXPECT_EQ(deaths, 1);
        list.GetById(5)->RemoveFromList(list);
        EXPECT_EQ(list.GetById(5), nullptr);
        EXPECT_EQ(deaths, 2);
    }
}

TEST(IdObList, ChangeIdMovesTheSlot)
{
    CIDObList list;
    CIDObject* a = Placed(list, "a");
    // Moving to 7 frees slot 1. An out-of-range target is ignored, and the freed 1 goes to the
    // next insertion.
    list.ChangeId(a, 7);
    EXPECT_EQ(a->GetId(), 7);
    EXPECT_EQ(list.GetById(1), nullptr);
    EXPECT_EQ(list.GetById(7), a);
    list.ChangeId(a, 0xFFFC);  // outside the table: ignored
    EXPECT_EQ(list.GetById(7), a);
    EXPECT_EQ(Placed(list, "b")->GetId(), 1);
}

TEST(IdObList, NameLookupIsFoldedOnlyWhereTheListSaysSo)
{
    CIDObList centres;
    centres.SetFoldedCompare(1);
    Placed(centres, "Caf\xE9");  // "Café" in code page 1252
    EXPECT_EQ(centres.FindIdByName("CAFE"), 1);
    EXPECT_EQ(centres.FindIdByName("cafe"), 1);
    EXPECT_EQ(centres.FindIdByName("CAFES"), -1);
    // The name test of insertion stays exact in a folded list.
    Counted upper("CAF\xC9");
    // The insertion name test compares exactly, so "CAF\xC9" does not collide with the existing
    // name.
    EXPECT_EQ(upper.DoInsertInList(centres, true), CIDObject::kInserted);
    upper.DetachFromList(centres);
    Counted same("Caf\xE9");
    // An exact match is refused with kNameTaken, and the refused record keeps identifier 0.
    EXPECT_EQ(same.DoInsertInList(centres, true), CIDObject::kNameTaken);
    EXPECT_EQ(same.GetId(), 0);

    CIDObList exact;
    Placed(exact, "Caf\xE9");
    EXPECT_EQ(exact.FindIdByName("CAFE"), -1);
    EXPECT_EQ(exact.FindIdByName("Caf\xE9"), 1);
}

TEST(IdObList, RenameUniqueRefusesTakenNames)
{
    CIDObList list;
    list.SetFoldedCompare(1);
    CIDObject* a = Placed(list, "alpha");
    Placed(list, "beta");
    struct Case { const char* name; const char* newName; bool testOnly; int result; const char* after; };
    // A name taken by another record, including through folding, returns 0, and so does the
    // record's own name. In test-only mode a free name returns 1 without renaming.
    const Case cases[] = {
        {"taken_by_other", "beta", false, 0, "alpha"},
        {"taken_folded", "BETA", false, 0, "alpha"},
        {"own_name", "alpha", false, 0, "alpha"},
        {"free_test_only", "gamma", true, 1, "alpha"},
        {"free", "gamma", false, 1, "gamma"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a->RenameUnique(list, c.newName, c.testOnly), c.result) << c.name;
        EXPECT_EQ(a->GetName(), c.after) << c.name;
    }
}

TEST(IdObList, DetachAndRemoveAllNoDeleteHandOwnershipBack)
{
    int deaths = 0;
    auto* a = new Counted("a", &deaths);
    auto* b = new Counted("b", &deaths);
    {
        CIDObList list;
        a->DoInsertInList(list, false);
        b->DoInsertInList(list, false);
        a->DetachFromList(list);
        EXPECT_EQ(list.GetById(1), nullptr);
        // Neither detaching nor RemoveAllNoDelete deletes anything, so the test must delete both
        // records itself.
        list.RemoveAllNoDelete();
        EXPECT_EQ(list.GetCount(), 0u);
    }
    EXPECT_EQ(deaths, 0);
    delete a;
    delete b;
    {
        CIDObList list;
        (new Counted("c", &deaths))->DoInsertInList(list, false);
        // DeleteAll frees the records and their identifiers, so the next record placed gets 1.
        list.DeleteAll();
        EXPECT_EQ(deaths, 3);
        EXPECT_EQ(Placed(list, "d")->GetId(), 1);
    }
}

}  // namespace
