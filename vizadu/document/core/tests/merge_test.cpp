/*
 * Tests the document's merge handling: members checked on disk through a report callback, member
 * paths resolved against the parent's folder, the column titles of period sets, and the warning
 * when a merged document is opened apart from its parent. DocFusion builds a folder of real files
 * per process and test, one write-protected and one held under an exclusive lock, lists five
 * members, and removes everything in TearDown. DocFusionParent starts from Books with a parent
 * path and a normal and a pre-entered entry.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/base/file.h"
#include "vizadu/engine/records/periode.h"
#include "vizadu/text/date_text.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/res.h"
#include "vizadu/document/core/tests/books.h"

namespace {

class DocFusion : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        // Process id and test name keep parallel runs and tests from sharing files.
        dir_ = std::filesystem::temp_directory_path() /
               ("vedrin_fusion_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "other");
        doc.SetPathName((dir_ / "parent.vdq").string());
        for (const char* name : {"ok.vdq", "ro.vdq", "locked.vdq"}) std::ofstream(dir_ / name) << "books";
        std::ofstream(dir_ / "other" / "full.vdq") << "books";
        // Removing the owner's write bit makes ro.vdq the read-only member.
        std::filesystem::permissions(dir_ / "ro.vdq", std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        // The lock is held on its own descriptor for the whole test and released in TearDown.
        lockFd_ = ::open((dir_ / "locked.vdq").c_str(), O_RDWR);
        ASSERT_GE(lockFd_, 0);
        ASSERT_TRUE(plat::TryLockFile(lockFd_, plat::LockKind::kExclusive));
        // Five members: three plain names with files, gone.vdq without any file, and one full path
        // into the subfolder.
        for (const std::string& name : std::vector<std::string>{"ok.vdq", "ro.vdq", "locked.vdq", "gone.vdq",
                                                                  (dir_ / "other" / "full.vdq").string()})
            AddMember(name);
    }
    void TearDown() override
    {
        ::close(lockFd_);
        std::filesystem::remove_all(dir_);
    }
    void AddMember(const std::string& name)
    {
        auto* member = new CFichierFusion;
        member->SetName(name);
        ASSERT_EQ(member->DoInsertInList(doc.Listes().fusions, true), CIDObject::kInserted);
    }
    std::vector<std::string> Members()
    {
        std::vector<std::string> names;
        for (CIDObject* r : doc.Listes().fusions) names.push_back(r->GetName());
        return names;
    }

    std::filesystem::path dir_;
    int lockFd_ = -1;
    CVedrinDoc doc;
};

TEST_F(DocFusion, ReadOnlyAndLockedMembersAreReportedNeverDropped)
{
    std::vector<FusionEtat> shown;
    EXPECT_EQ(doc.CheckFusionFiles([&](const std::vector<FusionEtat>& p) {
        shown = p;
        return true;
    }),
              1);
    // The callback gets only the problem members, in list order, with the missing one's path
    // joined to the parent's folder; after it confirms, only the missing member is removed, and
    // ok.vdq and the full path are never reported.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].nom, "ro.vdq");
    EXPECT_EQ(shown[0].etat, FusionEtat::kLectureSeule);
    EXPECT_EQ(shown[1].nom, "locked.vdq");
    EXPECT_EQ(shown[1].etat, FusionEtat::kVerrouille);
    EXPECT_EQ(shown[2].nom, "gone.vdq");
    EXPECT_EQ(shown[2].etat, FusionEtat::kManquant);
    EXPECT_EQ(shown[2].chemin, (dir_ / "gone.vdq").string());
    EXPECT_EQ(Members(), (std::vector<std::string>{"ok.vdq", "ro.vdq", "locked.vdq",
                                                   (dir_ / "other" / "full.vdq").string()}));
}

TEST_F(DocFusion, CancelKeepsTheListAndNothingToReportAsksNothing)
{
    // Refusing the report gives 0 and keeps all five members; a document with nothing to report
    // returns 1 without calling the callback.
    EXPECT_EQ(doc.CheckFusionFiles([](const std::vector<FusionEtat>&) { return false; }), 0);
    EXPECT_EQ(Members().size(), 5u);

    CVedrinDoc clean;
    clean.SetPathName((dir_ / "parent.vdq").string());
    auto* member = new CFichierFusion;
    member->SetName("ok.vdq");
    ASSERT_EQ(member->DoInsertInList(clean.Listes().fusions, true), CIDObject::kInserted);
    bool asked = false;
    EXPECT_EQ(clean.CheckFusionFiles([&](const std::vector<FusionEtat>&) { return asked = true; }), 1);
    EXPECT_FALSE(asked);
}

TEST(FusionPath, FullNamesStayAndOthersJoinTheParentsFolder)
{
    struct Case {
        const char* name;
        const char* member;
        const char* parent;
        const char* path;
    };
    const Case cases[] = {
        {"relative", "a.vdq", "/data/p/parent.vdq", "/data/p/a.vdq"},
        {"relative_windows_parent", "a.vdq", "C:\\books\\parent.vdq", "C:\\books\\a.vdq"},
        {"drive", "D:\\x\\a.vdq", "/data/p/parent.vdq", "D:\\x\\a.vdq"},
        {"network", "\\\\srv\\share\\a.vdq", "/data/p/parent.vdq", "\\\\srv\\share\\a.vdq"},
        {"absolute", "/srv/a.vdq", "/data/p/parent.vdq", "/srv/a.vdq"},
        {"parent_without_folder", "a.vdq", "parent.vdq", "a.vdq"},
    };
    // A plain name joins the parent's folder with the parent's separator; drive, network and
    // absolute paths stay as given; a parent without a folder leaves the name alone.
    for (const Case& c : cases) EXPECT_EQ(ResolveFusionPath(c.member, c.parent), c.path) << c.name;
}

}  // namespace

namespace {

TEST(PeriodColumns, NameElseBoundsWithoutYear)
{
    vizadu::res::InstallProgramResources();
    CVedrinDoc doc;
    CPeriode set;
    set.count = 3;
    ASSERT_EQ(vizui::DateToDay(2026, 1, 1, set.bounds[0]), 0);
    ASSERT_EQ(vizui::DateToDay(2026, 5, 1, set.bounds[1]), 0);
    ASSERT_EQ(vizui::DateToDay(2026, 9, 1, set.bounds[2]), 0);
    ASSERT_EQ(vizui::DateToDay(2026, 12, 31, set.bounds[3]), 0);
    set.SetNomPeriode(1, "Milieu");
    // An unnamed period shows its bounds as day.month: period 0 ends the day before bounds[1],
    // while the last one ends on bounds[3] itself.
    EXPECT_EQ(doc.GetColonneTitre(set, 0), "01.01-30.04");
    EXPECT_EQ(doc.GetColonneTitre(set, 1), "Milieu");
    EXPECT_EQ(doc.GetColonneTitre(set, 2), "01.09-31.12");
    doc.Options().options |= OptionsFichier::kQuatreChiffres;
    // The four-digit year option changes nothing, as these titles show no year.
    EXPECT_EQ(doc.GetColonneTitre(set, 0), "01.01-30.04");
}

}  // namespace

namespace {

class DocFusionParent : public docsvctest::Books {
protected:
    void SetUp() override
    {
        Books::SetUp();
        const char parent[] = "/data/mere.vdq";
        // The copy takes the terminating zero too, since std::end of the array lies past it.
        std::copy(std::begin(parent), std::end(parent), doc.Fusion().parentPath.begin());
        doc.Fusion().merged = 1;
        entry = Post("1000", "3000", 100);
        preEntered = Post("1000", "3000", 200, kJournalPresaisie);
    }
    void AddMember()
    {
        auto* member = new CFichierFusion;
        member->SetName("fille.vdq");
        ASSERT_EQ(member->DoInsertInList(doc.Listes().fusions, false), CIDObject::kInserted);
    }
    Ecriture* entry = nullptr;
    Ecriture* preEntered = nullptr;
};

TEST_F(DocFusionParent, WarningDetachesOrOpensReadOnly)
{
    const struct {
        const char* name;
        bool members, dropList;     // the file lists members; the user drops the list
        int dialog;                 // 1 OK, 2 cancel
        bool leave;                 // the check box that leaves the parent
        bool readOnly, detached, listDropped;
    } cases[] = {
        {"OK with the box leaves the parent", false, false, 1, true, false, true, false},
        {"OK without the box opens read-only", false, false, 1, false, true, false, false},
        {"cancel opens read-only", false, false, 2, true, true, false, false},
        {"contradictory list dropped", true, true, 1, true, false, true, true},
        {"contradictory list kept", true, false, 2, false, true, false, false},
    };
    for (const auto& c : cases) {
        // Each case resets read-only, the detach and clean flags, the merged flag, the member list
        // and both entries' origin[3] to 7.
        doc.Etat().readOnly = doc.Etat().fusionDetachee = doc.Etat().fusionNettoyee = 0;
        doc.Fusion().merged = 1;
        doc.Listes().fusions.DeleteAll();
        entry->origin.SetAt(3, 7);
        preEntered->origin.SetAt(3, 7);
        if (c.members) AddMember();
        int asked = 0;
        std::string parentSeen;
        const int result = doc.CheckFusionParent(
            false, [&] { ++asked; return c.dropList; },
            [&](const std::string& parent, bool& quitte) {
                parentSeen = parent;
                quitte = c.leave;
                return c.dialog;
            });
        // The list question comes only when the file lists members; OK with the box detaches, any
        // other answer opens read-only; dropping the list clears the members and origin[3] of
        // normal entries, while pre-entered entries keep 7.
        EXPECT_EQ(result, c.dialog) << c.name;
        EXPECT_EQ(parentSeen, "/data/mere.vdq") << c.name;
        EXPECT_EQ(asked, c.members ? 1 : 0) << c.name;
        EXPECT_EQ(doc.IsReadOnly(), c.readOnly) << c.name;
        EXPECT_EQ(doc.Etat().fusionDetachee, c.detached ? 1 : 0) << c.name;
        EXPECT_EQ(doc.IsFusionnee(), !c.detached) << c.name;
        EXPECT_EQ(doc.Etat().fusionNettoyee, c.listDropped ? 1 : 0) << c.name;
        EXPECT_EQ(doc.Listes().fusions.GetCount(), c.members && !c.listDropped ? 1u : 0u) << c.name;
        EXPECT_EQ(entry->origin[3], c.listDropped ? 0 : 7) << c.name;
        EXPECT_EQ(preEntered->origin[3], 7) << c.name;   // pre-entered entries keep their source
    }
}

TEST_F(DocFusionParent, NothingCheckedWithoutParentOrDuringAMerge)
{
    const auto never = [](const std::string&, bool&) { ADD_FAILURE() << "warning shown"; return 1; };
    const auto noList = [] { ADD_FAILURE() << "list question asked"; return true; };
    // Nothing is checked when the first argument is true, during a merge read, or once the parent
    // link is cleared: 0 comes back and the document stays writable.
    EXPECT_EQ(doc.CheckFusionParent(true, noList, never), 0);
    doc.Etat().lectureFusion = 1;
    EXPECT_EQ(doc.CheckFusionParent(false, noList, never), 0);
    doc.Etat().lectureFusion = 0;
    doc.Fusion().Clear();
    EXPECT_EQ(doc.CheckFusionParent(false, noList, never), 0);
    EXPECT_FALSE(doc.IsReadOnly());
}

}  // namespace
