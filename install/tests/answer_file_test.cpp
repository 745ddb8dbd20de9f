// Answer files, the option file and the logged folder operations.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include "install/answer_file.h"
#include "install/install_app.h"
#include "install/system_ops.h"
#include "install/tests/install_fixture.h"
#include "platform/base/paths.h"
#include "platform/ui/messages.h"

namespace inst {
namespace {

namespace fs = std::filesystem;

class AnswerFileTest : public ::testing::Test {
protected:
    // Each test has its own temporary root, the recorded message-box texts in answers_, and a
    // fresh InstallApp.
    test::TempRoot root_;
    test::DefaultAnswers answers_;
    InstallApp app_;
};

TEST_F(AnswerFileTest, EntriesCommentsAndUnknownKeys)
{
    const fs::path file = root_ / "a.ANS";
    // The file ends without a newline, so the last value must keep its final character, and "1x"
    // must still read as 1.
    test::TempRoot::Write(file, "; comment\nDstPath = \"/opt/my app\"\nno equals sign\na=b=c\nDesktopIcon=1x\ncompany=Firm");
    EXPECT_TRUE(ScanCommandLine(app_, {"/D", file.string(), (root_ / "other.ANS").string()}));
    EXPECT_TRUE(app_.unattended);
    EXPECT_EQ(app_.answers.dstPath, "/opt/my app");
    EXPECT_EQ(app_.answers.desktopIcon, 1);
    EXPECT_EQ(app_.answers.company, "Firm") << "the last line keeps its last character";

    InstallApp lower;
    // b.ans is never written, so true here also shows that a lower-case name is not opened as an
    // answer file.
    EXPECT_TRUE(ScanCommandLine(lower, {(root_ / "b.ans").string()})) << ".ans in lower case is no answer file";
    EXPECT_FALSE(lower.unattended);

    test::TempRoot::Write(root_ / "c.ANS", "name=A\nColour=blue\ncompany=B\n");
    InstallApp unknown;
    // Reading stops at the unknown key: name before it is set, company after it is not, and the
    // key is reported in lower case.
    EXPECT_FALSE(ScanCommandLine(unknown, {(root_ / "c.ANS").string()}));
    EXPECT_EQ(answers_.texts.back(), "Unknown ans keyword: colour");
    EXPECT_EQ(unknown.answers.name, "A");
    EXPECT_EQ(unknown.answers.company, "");
    // A missing answer file makes the scan fail.
    EXPECT_FALSE(ScanCommandLine(unknown, {(root_ / "missing.ANS").string()}));
}

TEST_F(AnswerFileTest, OptionFileOnlyWhenFresh)
{
    app_.script.Text("[CMDLINEFILE]") = "opts.txt";
    const fs::path file = plat::PrivateTempFolder("install") / "opts.txt";
    test::TempRoot::Write(file, "-passive -lang=en -lang=de\n");
    // The modification time is set 25 seconds in the past, and the reader leaves a file that old
    // unread.
    const time_t old = ::time(nullptr) - 25;
    const utimbuf times{old, old};
    ::utime(file.c_str(), &times);
    ReadOptionFile(app_);
    EXPECT_TRUE(app_.optionLine.empty());
    EXPECT_TRUE(fs::exists(file)) << "an old file stays";

    // Rewriting gives a fresh time; the file is then consumed and deleted, and its options take
    // effect only after ScanOptions.
    test::TempRoot::Write(file, "-passive -lang=en -lang=de\n");
    ReadOptionFile(app_);
    ScanOptions(app_);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(app_.passive);
    EXPECT_EQ(app_.language, 'D') << "both language options give German";
}

TEST_F(AnswerFileTest, FolderChecksAndDeletes)
{
    // Backslash paths follow the same rules here: the doubled separator fails, as do a relative
    // path and a one-character path.
    EXPECT_EQ(CheckPathSyntax("C:\\A\\\\B"), 6);
    EXPECT_EQ(CheckPathSyntax("A\\B"), 6);
    EXPECT_EQ(CheckPathSyntax("C"), 6);
    // The fixture root already holds tmp, so an existing folder gives 1.
    EXPECT_EQ(CheckOrCreateFolder((root_ / "tmp").string()), 1);
    EXPECT_EQ(CheckOrCreateFolder((root_ / "New/Deep").string()), 0);
    EXPECT_TRUE(fs::is_directory(root_ / "New/Deep"));
    test::TempRoot::Write(root_ / "file", "x");
    EXPECT_EQ(CheckOrCreateFolder((root_ / "file").string()), 2);
    // A file on the way stops creation with 2, even below a path that exists.
    EXPECT_EQ(CreateFolderPath((root_ / "file/below").string()), 2);

    test::TempRoot::Write(root_ / "App/a.tmp", "12");
    test::TempRoot::Write(root_ / "App/b.tmp", "345");
    test::TempRoot::Write(root_ / "App/c.dat", "6");
    fs::create_directories(root_ / "App/d.tmp");
    std::uint64_t deleted = 0;
    // A backslash separates the folder from the pattern; d.tmp is a folder and c.dat does not
    // match, so only 2 + 3 bytes are counted.
    DeleteFiles(app_, (root_ / "App").string() + "\\*.tmp", &deleted);
    EXPECT_EQ(deleted, 5u);
    EXPECT_TRUE(fs::exists(root_ / "App/c.dat"));
    EXPECT_TRUE(fs::is_directory(root_ / "App/d.tmp")) << "folders are passed over";
}

TEST_F(AnswerFileTest, StartQuestionLeavesDecorationOut)
{
    // "=====" is decoration and is dropped, "$" becomes an empty line, and %VERSION% expands from
    // [VERSION].
    app_.script.List("[INITTEXT]") = {"Welcome", "$", "=====", "Version %VERSION%"};
    app_.script.Text("[VERSION]") = "2";
    EXPECT_EQ(AskStartQuestion(app_), ui::IDYES);
    EXPECT_EQ(answers_.texts.back(), "Welcome\n\nVersion 2\n");
    // Unattended runs show no box and still answer yes.
    app_.unattended = true;
    answers_.texts.clear();
    EXPECT_EQ(AskStartQuestion(app_), ui::IDYES);
    EXPECT_TRUE(answers_.texts.empty());
}

}  // namespace
}  // namespace inst
