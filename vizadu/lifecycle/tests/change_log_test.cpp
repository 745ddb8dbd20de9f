// The change log: line layout, separators, unknown kinds, buffering until the flush, the log that
// follows a save under a new name, the lines read back for the browser and the copy for the editor.
#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/cformat.h"
#include "vizadu/lifecycle/change_log.h"
#include "vizadu/lifecycle/tests/lifecycle_fixture.h"
#include "vizadu/res/res.h"

namespace {

class ChangeLog : public LifecycleFolder {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    std::string Stamp()
    {
        const plat::LocalTime t = plat::Now();
        return plat::FormatC("%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    }
    plat::ScopedFixedClock clock{1709640000};
};

TEST_F(ChangeLog, LinesSeparatorsAndUnknownKinds)
{
    lifecycle::CRegistreLog log;
    log.Open(Path("Firme 2024.vdq"), true);
    ASSERT_TRUE(log.IsOpen());
    EXPECT_EQ(log.Path(), Path("Firme 2024.vdqlog"));
    log.WriteLine(12, lifecycle::OpenEventDetail());
    log.WriteLine(10, Path("Firme 2024.vdq").string());
    log.WriteLine(27);
    log.WriteLine(99);
    log.WriteLine(32);
    EXPECT_FALSE(log.IsFlushed());
    EXPECT_EQ(Get(log.Path()), "");  // still in the stream until the idle flush
    log.Flush();
    EXPECT_TRUE(log.IsFlushed());
    const std::string s = Stamp();
    const std::string text = Get(log.Path());
    EXPECT_EQ(text.substr(0, s.size() + 8), s + "\tOuvrir(");
    EXPECT_NE(text.find("(12)\tUtilisateur : "), std::string::npos) << text;
    EXPECT_NE(text.find(s + "\tEnregistrer(10)\t" + Path("Firme 2024.vdq").string() + "\r\n\r\n" + s + "\tInconnu(99)\r\n" +
                        s + "\t(32)\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(log.LoadLines().size(), 5u);
    EXPECT_EQ(log.Lines()[2], "");
}

TEST_F(ChangeLog, TheLogFollowsTheFileUnderANewName)
{
    lifecycle::CRegistreLog log;
    log.Open(Path("a.vdq"), true);
    log.WriteLine(12);
    log.MoveWithDocument(Path("a.vdq"), false);  // same name: nothing moves
    EXPECT_EQ(log.Path(), Path("a.vdqlog"));
    log.MoveWithDocument(Path("b.vdq"), false);  // Save As: the whole history follows
    log.WriteLine(11, Path("b.vdq").string());
    log.Flush();
    EXPECT_NE(Get(Path("a.vdqlog")).find("Ouvrir(12)"), std::string::npos);
    EXPECT_EQ(Get(Path("a.vdqlog")).find("(11)"), std::string::npos);
    const std::string moved = Get(Path("b.vdqlog"));
    EXPECT_LT(moved.find("Ouvrir(12)"), moved.find("Enregistrer sous(11)"));
    log.MoveWithDocument(Path("c.vdq"), true);  // a new year starts with an empty log
    log.Flush();
    EXPECT_EQ(Get(Path("c.vdqlog")), "");

    // The copy for the editor; a log that cannot be copied reports why.
    std::string error;
    const auto copy = log.ExportCopy(dir_, &error);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->filename(), "c.vdqlog.txt");
    EXPECT_FALSE(log.ExportCopy(Path("absent"), &error));
    EXPECT_FALSE(error.empty());

    // A log that cannot be opened stays closed and drops its lines silently.
    lifecycle::CRegistreLog closed;
    closed.Open(Path("absent/x.vdq"), true);
    EXPECT_FALSE(closed.IsOpen());
    closed.WriteLine(10);
    closed.Flush();
}

}  // namespace
