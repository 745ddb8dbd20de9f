// The journal's entry line in a frame of the window model, with the user's typing and the
// calculator's "=" as the tests of its panels and field dialogs use them.
#pragma once

#include "platform/ui/edit.h"
#include "platform/ui/frame.h"
#include "platform/ui/modal.h"
#include "platform/ui/static_button.h"
#include "vizadu/presentations/entry/tests/entry_fixture.h"
#include "vizadu/view/entry_line/calculator_dlg.h"
#include "vizadu/view/entry_line/entry_line.h"

namespace entrytest {

class EntryLineFrame : public EntryDoc {
protected:
    // The line of the template in a frame of the given width, the date proposed 15.03.2024.
    void CreateLine(int templateId, int width)
    {
        frame.MoveWindow({0, 0, width, 500});
        doc.SetReferenceDate(kJanvier1 + 74);
        line = vizui::CMyDialogBar::AddTo(frame, std::make_unique<ventry::CVedrinWdoDown>(templateId, doc, false));
        ASSERT_NE(line, nullptr);
        line->Commit().showError = [this](int error) { shown.push_back(error); };
    }
    // The user moves into a field, selects its text and types over it.
    void TypeInto(int id, const char* text)
    {
        line->GetEdit(id)->SetFocus();
        line->GetEdit(id)->SetSel(0, -1);
        line->GetEdit(id)->UserType(text);
    }
    bool Visible(int id) { return (line->GetDlgItem(id)->GetStyle() & ui::WS_VISIBLE) != 0; }
    // Types the expression into the calculator and presses its first button ("=", then OK).
    static void Compute(ui::Dialog& d, const char* text)
    {
        d.GetEdit(ventry::kCalculChamp)->SetFocus();
        d.GetEdit(ventry::kCalculChamp)->SetSel(0, -1);
        d.GetEdit(ventry::kCalculChamp)->UserType(text);
        d.GetButton(ui::IDOK)->UserClick();
    }

    ui::HeadlessDriver driver;
    ui::FrameWnd frame;
    ventry::CVedrinWdoDown* line = nullptr;
};

}  // namespace entrytest
