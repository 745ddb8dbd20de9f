// The tips file on fixture files: skipped lines, the stored position, a changed file, the round back
// to the first tip, a missing file and a file without any tip.
#include <gtest/gtest.h>

#include "app_test_sandbox.h"
#include "platform/ui/services.h"
#include "vizadu/app/tip_reader.h"
#include "vizadu/res/res.h"

namespace {

// SetUp installs the scripted services and TearDown removes them, so message boxes go to answers
// only within a test; TearDown also fails the test if a scripted answer was never used.
class TipReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        ui::SetServices(&answers);
    }
    void TearDown() override
    {
        ui::SetServices(nullptr);
        EXPECT_EQ(answers.PendingAnswers(), 0u);
    }

    apptest::Sandbox sandbox;
    ui::ScriptedServices answers;
    // The reader keeps its position (FilePos) and the file's stamp (TimeStamp) in this
    // current-user section, which the tests read back.
    vapp::ProfileSection tips{plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Tip"};
};

TEST_F(TipReader, ShowsTipLinesOnlyAndGoesRoundToTheFirst)
{
    // Lines starting with ';', a space or a tab are skipped, as are empty lines, including a lone
    // "\r". The CR before a LF is dropped, and the last line needs no newline. After "Last tip"
    // the reader goes round to "First tip".
    const std::string path = sandbox.Write("Vedrin.tip", "First tip\n; a comment\n  indented\n\tTabbed\n\r\nSecond tip\r\nLast tip").string();
    vapp::CTipReader reader(path, tips);
    ASSERT_TRUE(reader.IsOpen());
    std::vector<std::string> shown{reader.TipText()};
    for (int i = 0; i < 3; ++i) {
        reader.NextTip();
        shown.push_back(reader.TipText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"First tip", "Second tip", "Last tip", "First tip"}));
    // Plain reading raises no message box.
    EXPECT_TRUE(answers.Calls().empty());
}

TEST_F(TipReader, AnOpeningContinuesWhereTheLastStoppedUnlessTheFileChanged)
{
    const std::string path = sandbox.Write("Vedrin.tip", "One\nTwo\nThree\n").string();
    { vapp::CTipReader first(path, tips); EXPECT_EQ(first.TipText(), "One"); }
    // FilePos is 4 after the first reader, the length of "One\n", so the second reader starts at
    // "Two".
    EXPECT_EQ(tips.GetInt("FilePos", -1), 4);
    { vapp::CTipReader second(path, tips); EXPECT_EQ(second.TipText(), "Two"); }

    // Another file (another status time stamp) starts at its first tip.
    tips.WriteString("TimeStamp", "Mon Jan  1 00:00:00 2001");
    // A stored TimeStamp unlike the file's makes the reader start again at the first tip and store
    // the file's own stamp in place of the old one.
    vapp::CTipReader third(path, tips);
    EXPECT_EQ(third.TipText(), "One");
    EXPECT_NE(tips.GetString("TimeStamp"), "Mon Jan  1 00:00:00 2001");
}

TEST_F(TipReader, AFileWithoutTipsIsReadOnceAndReportedOnce)
{
    // With no tip line the reader shows the corrupt-file text. The single scripted answer covers
    // one message box, and the two later NextTip calls must raise no other.
    const std::string path = sandbox.Write("Vedrin.tip", "; only comments\n   and indented lines\n\n").string();
    answers.AnswerMessageBox(rc::IDOK);
    vapp::CTipReader reader(path, tips);
    EXPECT_EQ(reader.TipText(), "Le fichier des astuces est corrompu.");
    reader.NextTip();
    reader.NextTip();
    ASSERT_EQ(answers.Calls().size(), 1u);
    EXPECT_EQ(answers.Calls()[0].messageBox.text, "Le fichier des astuces est corrompu.");
}

TEST_F(TipReader, AMissingFileSaysSoWithoutAMessage)
{
    // A missing file is reported only through TipText: no message box, not open, and FilePos never
    // written.
    vapp::CTipReader reader(sandbox.Str("Vedrin.tip"), tips);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.TipText(), "Le fichier des astuces n'existe pas.");
    reader.NextTip();
    EXPECT_TRUE(answers.Calls().empty());
    EXPECT_FALSE(tips.Has("FilePos"));
}

}  // namespace
