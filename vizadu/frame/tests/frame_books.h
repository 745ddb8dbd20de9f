// The document window over books of twenty entries of January 2026 in a file without passwords,
// showing the journal, and presentation pages that answer as the test says.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/input.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/frame/presentation_kinds.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/presentations/access_rights.h"
#include "vizadu/res/res.h"
#include "vizadu/view/document_view.h"

namespace frametest {

// Pages that answer as the test says and record what was asked.
class ScriptedPages : public frame::PagesParametres {
public:
    int answer = frame::kPageOK;
    int budgetMode = -1;     // set by the budget page on OK when not -1
    std::vector<frame::PageParametres> asked;
    frame::ReponsePage Demande(CVedrinDoc& doc, frame::PageParametres page, int, int) override
    {
        asked.push_back(page);
        frame::ReponsePage r;
        r.result = answer;
        r.journal = doc.Journaux().GetCurJournal();
        if (page == frame::PageParametres::kBudget && answer == frame::kPageOK && budgetMode >= 0)
            doc.Params().budget.o.m_nMode = budgetMode;
        return r;
    }
    bool GroupesMCHDefinis(CVedrinDoc&) override { return true; }
};

// The document view in the window, shown.
inline vview::CVedrinView* AddDocumentView(frame::CVedrinFrame& window, CVedrinDoc& doc)
{
    auto* view = static_cast<vview::CVedrinView*>(window.AddView(std::make_unique<vview::CVedrinView>()));
    view->SetVedrinDoc(&doc);
    view->MoveWindow({0, 0, 600, 300});
    view->OnInitialUpdate();
    return view;
}

class FrameBooks : public docfiletest::DocBooks {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override { SetUpShowing(-1); }
    // The journal shown: -1 all journals, which the entry line may not post into, or one journal.
    void SetUpShowing(std::int16_t journal)
    {
        DocBooks::SetUp();
        Add("1000");
        Add("3000", kCatProduit);
        for (int day = 1; day <= 20; ++day) Post(docfiletest::Day(2026, 1, day), "1000", "3000", 100 * day);
        doc.Journaux().EnsureDefaultJournal();
        doc.Journaux().SetCurJournal(journal);
        // A file without passwords: every right and every journal.
        ASSERT_TRUE(pres::AskPassword(doc, {}));
        window.SetDocument(&doc);
        window.SetPages(&pages);
        ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    }
    void TearDown() override { ui::SetCurrentKeyState({}); }

    frame::CVedrinFrame window;
    ScriptedPages pages;
};

}  // namespace frametest
