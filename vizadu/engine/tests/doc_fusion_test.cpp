/*
 * Tests how a document checks the member files of its merge list, how member paths resolve against
 * the parent document, and how period column titles are formed. The fixture makes a folder per
 * process and per test. In it are a readable member, a read-only one, one held under an exclusive
 * lock, one in a subfolder given by full path, and one never created. All five go into the
 * document's fusion list in that order. CheckFusionFiles reports the problem members through a
 * callback and acts on its answer.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/base/file.h"
#include "vizadu/engine/periode.h"
#include "vizadu/ui/date_text.h"
#include "vizadu/engine/vedrin_doc.h"
#include "vizadu/res/res.h"

namespace {

class DocFusion : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("vedrin_fusion_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "other");
        doc.SetPathName((dir_ / "parent.vdq").string());
        for (const char* name : {"ok.vdq", "ro.vdq", "locked.vdq"}) std::ofstream(dir_ / name) << "books";
        std::ofstream(dir_ / "other" / "full.vdq") << "books";
        // Removing the owner write bit is what makes ro.vdq count as read-only.
        std::filesystem::permissions(dir_ / "ro.vdq", std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        // The lock stays held through lockFd_ until TearDown closes it, so the document finds
        // locked.vdq taken.
        lockFd_ = ::open((dir_ / "locked.vdq").c_str(), O_RDWR);
        ASSERT_GE(lockFd_, 0);
        ASSERT_TRUE(plat::TryLockFile(lockFd_, plat::LockKind::kExclusive));
        for (const std::string& name : std::vector<std::string>{"ok.vdq", "ro.vdq", "locked.vdq", "gone.vdq",
                                                                  (dir_ / "other" / "full.vdq").string()})
            AddMember(name);
    }
    void TearDown() override
    {
        ::close(lockFd_);
        std::filesystem::remove_all(dir_);
    }
    // Insertion must report kInserted, so every name the fixture adds has to be new to the list.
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
    // Only problem members reach the callback, in list order. Returning true gives 1, after which
    // the missing member is dropped while the read-only and locked ones stay.
    EXPECT_EQ(doc.CheckFusionFiles([&](const std::vector<FusionEtat>& p) {
        shown = p;
        return true;
    }),
              1);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].nom, "ro.vdq");
    EXPECT_EQ(shown[0].etat, FusionEtat::kLectureSeule);
    EXPECT_EQ(shown[1].nom, "locked.vdq");
    EXPECT_EQ(shown[1].etat, FusionEtat::kVerrouille);
    EXPECT_EQ(shown[2].nom, "gone.vdq");
    EXPECT_EQ(shown[2].etat, FusionEtat::kManquant);
    // A missing member's reported path is its name joined to the parent document's folder.
    EXPECT_EQ(shown[2].chemin, (dir_ / "gone.vdq").string());
    EXPECT_EQ(Members(), (std::vector<std::string>{"ok.vdq", "ro.vdq", "locked.vdq",
                                                   (dir_ / "other" / "full.vdq").string()}));
}

TEST_F(DocFusion, CancelKeepsTheListAndNothingToReportAsksNothing)
{
    // A false answer returns 0 and leaves all five members, the missing one included.
    EXPECT_EQ(doc.CheckFusionFiles([](const std::vector<FusionEtat>&) { return false; }), 0);
    EXPECT_EQ(Members().size(), 5u);

    CVedrinDoc clean;
    clean.SetPathName((dir_ / "parent.vdq").string());
    auto* member = new CFichierFusion;
    member->SetName("ok.vdq");
    ASSERT_EQ(member->DoInsertInList(clean.Listes().fusions, true), CIDObject::kInserted);
    bool asked = false;
    // With no problem member, the callback is never called and the check returns 1; had it been
    // called, the lambda would have set asked.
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
    // Names with a drive letter, a network prefix or a leading slash come back unchanged. Other
    // names take the parent's folder with the parent's own separator, and a parent without a
    // folder leaves the bare name.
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
    // DateToDay returns 0 on success and writes the day into the bound; four bounds close three
    // periods.
    ASSERT_EQ(vizui::DateToDay(2026, 1, 1, set.bounds[0]), 0);
    ASSERT_EQ(vizui::DateToDay(2026, 5, 1, set.bounds[1]), 0);
    ASSERT_EQ(vizui::DateToDay(2026, 9, 1, set.bounds[2]), 0);
    ASSERT_EQ(vizui::DateToDay(2026, 12, 31, set.bounds[3]), 0);
    set.SetNomPeriode(1, "Milieu");
    // A period without a name shows day.month of its start and end. Period 0 ends the day before
    // the next bound, so 1 May gives 30.04, while the last period shows 31.12 from the final
    // bound.
    EXPECT_EQ(doc.GetColonneTitre(set, 0), "01.01-30.04");
    EXPECT_EQ(doc.GetColonneTitre(set, 1), "Milieu");
    EXPECT_EQ(doc.GetColonneTitre(set, 2), "01.09-31.12");
    // The four-digit option adds no year to the column title.
    doc.Options().options |= OptionsFichier::kQuatreChiffres;
    EXPECT_EQ(doc.GetColonneTitre(set, 0), "01.01-30.04");
}

}  // namespace
