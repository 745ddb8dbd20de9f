// The notices around a presentation: the periodic summary that leaves dates of the accounting period
// out says which, once unless told not to again; accounts naming an unknown currency are found.
#include <gtest/gtest.h>

#include "platform/rc/module.h"
#include "platform/ui/modal.h"
#include "platform/ui/static_button.h"
#include "vizadu/frame/document_notices.h"
#include "vizadu/frame/tests/frame_books.h"
#include "vizadu/res/res.h"
#include "vizadu/ui/message_dialog.h"

namespace {

class DocumentNotices : public frametest::FrameBooks {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    std::int32_t Jour(int m, int d) { return docfiletest::Day(2026, m, d); }
    std::string Ligne(std::int32_t from, std::int32_t to) { return "\r\n   - " + doc.FormatDate(from) + " - " + doc.FormatDate(to); }
};

TEST_F(DocumentNotices, ThePeriodicSummaryNoticeNamesTheDatesLeftOut)
{
    const std::int32_t debut = doc.Options().dateMin, fin = doc.Options().dateMax;
    EXPECT_EQ(frame::ResumePerNotice(doc, debut, fin), "");

    // From 1 April: the start differs, one interval from the period's start.
    const std::string avril = frame::ResumePerNotice(doc, Jour(4, 1), fin);
    EXPECT_EQ(avril.rfind("La date de d\xE9" "but de de la p\xE9riode comptable (" + doc.FormatDate(debut) + ")", 0), 0u) << avril;
    EXPECT_NE(avril.find("(" + doc.FormatDate(Jour(4, 1)) + ")."), std::string::npos);
    EXPECT_NE(avril.find(rc::LoadString(43083)), std::string::npos);
    EXPECT_EQ(avril.substr(avril.size() - Ligne(debut, Jour(4, 1)).size()), Ligne(debut, Jour(4, 1)));

    // Both ends inside the period: both messages and two intervals.
    const std::string deux = frame::ResumePerNotice(doc, Jour(2, 1), Jour(11, 30));
    EXPECT_NE(deux.find(".\r\n\r\nLa date de fin"), std::string::npos) << deux;
    EXPECT_NE(deux.find(rc::LoadString(43084)), std::string::npos);
    EXPECT_NE(deux.find(Ligne(debut, Jour(2, 1)) + Ligne(Jour(11, 30), fin)), std::string::npos);
}

TEST_F(DocumentNotices, TheNoticeComesUntilItsBoxIsTicked)
{
    ui::HeadlessDriver driver;
    driver.Expect([](ui::Dialog& d) {
        d.GetButton(vizui::kMessageCheck)->UserClick();
        d.UserKey(ui::VK_RETURN);
    });
    int notAgain = 0;
    frame::CheckResumePerPeriod(doc, Jour(4, 1), doc.Options().dateMax, notAgain);
    EXPECT_EQ(notAgain, 1);
    EXPECT_EQ(driver.Shown().size(), 1u);
    frame::CheckResumePerPeriod(doc, Jour(4, 1), doc.Options().dateMax, notAgain);
    EXPECT_EQ(driver.Shown().size(), 1u) << "not shown again";
}

TEST_F(DocumentNotices, AccountsOfAnUnknownCurrencyAreFound)
{
    Compte* bank = nullptr;
    ASSERT_EQ(CompteMapFind(doc.GetVizadu(), "1000", &bank, false), 0);
    EXPECT_TRUE(frame::ComptesMonnaieInconnue(doc).empty());
    bank->currency = 7;
    const auto found = frame::ComptesMonnaieInconnue(doc);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_STREQ(found[0]->number, "1000");
}

}  // namespace
