// A document window over a small journal (a plain sale, a customer invoice as a three-line multiple
// entry at lines 1 to 3, an expense paid by the bank at line 4) with its view and entry line; the
// context menu is answered by the test, which keeps what it showed and the view's selection meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/edit.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/presentations/access_rights.h"
#include "vizadu/res/res.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/entry_line/entry_line.h"

namespace rowtest {


using docfiletest::Day;

// One item of a pop-up as the driver saw it.
struct ItemShown {
    std::string text;
    int id;
    bool enabled;
    bool checked;
};

class RowCommands : public docfiletest::DocBooks {
protected:
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        DocBooks::SetUp();
        ui::SetServices(&services);
        Add("1000");
        Add("1020");
        Add("1150");
        Add("1300");
        Add("3000", kCatProduit);
        Add("3100", kCatProduit);
        Add("4000", kCatCharge);
        Post(Day(2026, 1, 5), "1000", "3000", 10000);
        // A customer invoice: 1150 against two revenue lines (lines 1 to 3).
        MultiLine(Day(2026, 1, 6), "1150", nullptr, 108000);
        MultiLine(Day(2026, 1, 6), nullptr, "3000", 100000);
        MultiLine(Day(2026, 1, 6), nullptr, "3100", 8000);
        Post(Day(2026, 1, 7), "4000", "1020", 50000)->SetLibelle("Loyer janvier");
        doc.Journaux().EnsureDefaultJournal();
        // The entries belong to every journal; the first one is shown, where entries may be edited.
        doc.Journaux().SetCurJournal(doc.Journaux().GetFirstJournal());
        ASSERT_TRUE(pres::AskPassword(doc, {}));
        window.SetDocument(&doc);
        view = static_cast<vview::CVedrinView*>(window.AddView(std::make_unique<vview::CVedrinView>()));
        view->SetVedrinDoc(&doc);
        view->MoveWindow({0, 0, 900, 300});
        view->OnInitialUpdate();
        ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
        ASSERT_EQ(vedrin_liste_nombre(doc.Selection()), 5);
        // The menu is read and answered by the test: what it showed, the view's selection meanwhile.
        ui::SetPopupMenuDriver([this](const ui::Menu& popup, ui::Point) {
            shown.clear();
            for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
                const ui::Menu::Item& item = popup.ItemAt(i);
                if (!item.IsSeparator()) shown.push_back({item.text, item.id, (item.flags & rc::MF_GRAYED) == 0, (item.flags & rc::MF_CHECKED) != 0});
            }
            highlightWhileOpen = {view->GetCurFirst(), view->GetCurLast(), view->GetCurIcon()};
            if (onMenu) onMenu(popup);
            return choose;
        });
    }
    void TearDown() override
    {
        ui::SetPopupMenuDriver(nullptr);
        EXPECT_EQ(services.PendingAnswers(), 0u);
        ui::SetServices(nullptr);
    }
    Ecriture* MultiLine(std::int32_t date, const char* debit, const char* credit, Montant amount)
    {
        Ecriture* e = Post(date, debit ? debit : "", credit ? credit : "", amount, kEcrMultiple);
        if (debit == nullptr) e->SetDebitSpecial(kCompteMultiple);
        if (credit == nullptr) e->SetCreditSpecial(kCompteMultiple);
        e->multiple = 7;
        return e;
    }
    const ItemShown* Find(int id) const
    {
        for (const ItemShown& item : shown)
            if (item.id == id) return &item;
        return nullptr;
    }
    std::vector<std::string> ExtractItems() const
    {
        std::vector<std::string> texts;
        for (const ItemShown& item : shown)
            if (item.id == ID_RIGHT_EXTRDEBIT || item.id == ID_RIGHT_EXTRCREDIT) texts.push_back(item.text);
        return texts;
    }
    ventry::CVedrinWdoDown* Line() const { return dynamic_cast<ventry::CVedrinWdoDown*>(window.EntryLineBar()); }

    ui::ScriptedServices services;
    ui::HeadlessDriver driver;
    frame::CVedrinFrame window;
    vview::CVedrinView* view = nullptr;
    std::vector<ItemShown> shown;
    std::array<int, 3> highlightWhileOpen{-2, -2, -2};  // first, last and margin icon
    int choose = 0;
    std::function<void(const ui::Menu&)> onMenu;  // also shown the pop-up, when set
};

}  // namespace rowtest
