// The document window's template commands: Ctrl+digit applies the template with that shortcut to the
// journal's entry line, Ctrl+M opens the template choice; both only while the journal's line takes input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "libquessa/tests/temp_dir.h"
#include "platform/ui/command.h"
#include "platform/ui/edit.h"
#include "platform/ui/modal.h"
#include "platform/ui/static_button.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/document/templates/entry_template.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/frame/presentation_kinds.h"
#include "vizadu/frame/tests/frame_books.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/presentations/access_rights.h"
#include "vizadu/res/res.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/entry_line/entry_line.h"

namespace {

class TemplateCommands : public frametest::FrameBooks {
protected:
    void SetUp() override
    {
        setenv("CORVANT_REGISTRY_DIR", registry.str().c_str(), 1);  // the choice keeps its place there
        SetUpShowing(0);  // a journal the entry line may post into
    }
    void TearDown() override
    {
        unsetenv("CORVANT_REGISTRY_DIR");
        FrameBooks::TearDown();
    }
    quessa::test::TempDir registry;
};

TEST_F(TemplateCommands, ShortcutAndChoiceReachTheJournalsEntryLine)
{
    auto m = std::make_unique<CEcritTemplate>();
    m->SetName("SAL");
    m->m_raccourci = 1;
    m->m_libelle = "Salaire";
    ASSERT_EQ(InsertTemplate(doc.Listes().modeles, *m), CIDObject::kInserted);
    m.release();
    auto* line = dynamic_cast<ventry::CVedrinWdoDown*>(window.EntryLineBar());
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(window.KindShown(), kind::kJournal);
    ASSERT_FALSE(window.EntryReadOnly());
    line->FocusField(101);
    EXPECT_TRUE(window.ExecuteCommand(32815));  // Ctrl+1
    EXPECT_EQ(line->GetFieldText(105), "Salaire");

    ui::HeadlessDriver driver;
    driver.Expect([](ui::Dialog& choice) {
        EXPECT_EQ(choice.GetWindowText(), "Ecritures mod\xE8les");
        choice.GetButton(ui::IDCANCEL)->UserClick();
    });
    EXPECT_TRUE(window.ExecuteCommand(ID_EDIT_MODELE));
    EXPECT_EQ(driver.PendingScripts(), 0u);

    line->ResetLine();  // nothing typed is left to store before the switch
    window.ShowPresentation(kind::kPlan);
    ui::CmdUI cmd(ID_EDIT_MODELE);
    window.UpdateCommandUI(cmd);
    EXPECT_FALSE(cmd.Enabled());
}

}  // namespace
