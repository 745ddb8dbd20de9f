// The auto-completion pop-up: tiers of matching, the chosen entry, keys, and the code written back.
#include <gtest/gtest.h>

#include <set>

#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "vizadu/res/res.h"
#include "vizadu/ui/completion_popup.h"

namespace vizui::testing {
namespace {

constexpr int kDebitField = 102;

// A host stub: code lookups come from the two sets, which a test may grow, and busy changes and
// written field ids are logged so tests can check their order.
class FakeHost : public CompletionHost {
public:
    int TextSize() const override { return 0; }
    bool IsCodeField(int fieldId) const override { return fieldId == kDebitField || fieldId == kCentreField; }
    bool IsCentreName(const std::string& text) const override { return centres.count(text) != 0; }
    bool IsAccountNumber(const std::string& text) const override { return accounts.count(text) != 0; }
    std::string SpecialAccountText() const override { return "..."; }
    void SetCompletionBusy(bool busy) override { busyLog.push_back(busy); }
    void CompletionWritten(int fieldId) override { written.push_back(fieldId); }

    std::set<std::string> accounts{"1000", "1020", "2100"};
    std::set<std::string> centres{"ADM"};
    std::vector<bool> busyLog;
    std::vector<int> written;
};

// The program's resources hold the pop-up's template; they must be in place before the pop-up is made.
struct ProgramResources {
    // Being a base class, this runs before any member of CompletionTest is built, so the popup
    // member already finds its template in the resources.
    ProgramResources() { vizadu::res::InstallProgramResources(); }
};

class CompletionTest : public ::testing::Test, private ProgramResources {
protected:
    void SetUp() override {
        // Fails early if the popup's template from the resources has no controls.
        ASSERT_NE(popup.Template().controls.size(), 0u);
        // The three edits share one rectangle inside the entry line. The popup is anchored at
        // 110,600 to 190,625, which the placement test below checks against.
        entryLine.MoveWindow({100, 600, 900, 630});
        for (int id : {kDebitField, kEntryTextField, kCentreField}) {
            auto field = std::make_unique<ui::Edit>();
            field->SetDlgCtrlID(id);
            field->MoveWindow({10, 5, 90, 25});
            entryLine.AddChild(std::move(field));
        }
        popup.SetAnchor({110, 600, 190, 625}, false);
    }
    void TearDown() override { popup.Close(); }
    ui::Edit* Field(int id) { return static_cast<ui::Edit*>(entryLine.GetDlgItem(id)); }
    // The entry line's order: refilter silently, then show.
    bool Show(int id, const std::string& typed) {
        Field(id)->SetWindowText(typed);
        // The caret goes to the end of the typed text, as it would after real typing.
        Field(id)->SetSel(static_cast<int>(typed.size()), static_cast<int>(typed.size()));
        // Refresh filters without creating the window and returns false when nothing matches. The
        // window is created only after that.
        if (!popup.Refresh(id, &entryLine, &source)) return false;
        popup.EnsureCreated();
        return true;
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> out;
        for (int i = 0; i < popup.List()->GetCount(); ++i) out.push_back(popup.List()->GetText(i));
        return out;
    }
    std::string Selected() const { return popup.List()->GetText(popup.List()->GetCurSel()); }

    ui::HeadlessDriver driver;
    ui::Window entryLine;
    FakeHost host;
    CIntelliSenseDlg popup{host};
    std::vector<std::string> source;
};

TEST_F(CompletionTest, ListsMatchingTextsByTierAndSelectsTheBest) {
    // Traced with 10: 1000 Caisse has it at the start of its first word, Compte 10 at the start of
    // its second, and 2100 Banque 10 ans at a later word, while X10 only contains it and is left
    // out. The list is sorted by text, and the best tier is selected. When both texts share a
    // tier, as with ban, the expected choice is the one earlier in the source. The entry-text
    // field matches words regardless of case, and an empty field lists every non-empty text.
    struct Case {
        const char* name;
        int field;
        bool municipal;
        std::vector<std::string> source;
        const char* typed;
        std::vector<std::string> listed;  // sorted as the list shows them
        const char* selected;
    } cases[] = {
        {"three_tiers", kDebitField, false, {"2100 Banque 10 ans", "X10", "Compte 10", "1000 Caisse"}, "10",
         {"1000 Caisse", "2100 Banque 10 ans", "Compte 10"}, "1000 Caisse"},
        {"second_word_when_no_first", kDebitField, false, {"2100 Banque 10 ans", "Compte 10"}, "10",
         {"2100 Banque 10 ans", "Compte 10"}, "Compte 10"},
        {"third_tier_only", kDebitField, false, {"9000 Frais bancaires", "8000 Divers bancaire"}, "ban",
         {"8000 Divers bancaire", "9000 Frais bancaires"}, "9000 Frais bancaires"},
        {"folded", kDebitField, false, {"6000 \xC9lectricit\xE9"}, "ele", {"6000 \xC9lectricit\xE9"}, "6000 \xC9lectricit\xE9"},
        {"municipal_dot_code", kDebitField, true, {"3000.01 Salaires", "3001 Divers"}, ".01", {"3000.01 Salaires"},
         "3000.01 Salaires"},
        {"entry_text_words", kEntryTextField, false, {"Loyer janvier", "Paiement loyer", "Achat"}, "loyer",
         {"Loyer janvier", "Paiement loyer"}, "Loyer janvier"},
        {"empty_field_lists_all", kDebitField, false, {"b", "a", ""}, "", {"a", "b"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source = c.source;
        // Municipal mode is set in each case because one popup serves all of them; only with it
        // does .01 match inside 3000.01.
        popup.SetMunicipalMode(c.municipal);
        ASSERT_TRUE(Show(c.field, c.typed));
        EXPECT_TRUE(popup.IsActive());
        EXPECT_EQ(Listed(), c.listed);
        if (c.selected != nullptr) {
            EXPECT_EQ(Selected(), c.selected);
        }
        // Closed after each case so the next Show starts from a closed popup.
        popup.Close();
    }
}

TEST_F(CompletionTest, FollowsTypingAndClosesWhenNothingMatches) {
    source = {"1000 Caisse", "1020 Banque", "2000 Cr\xE9" "anciers"};
    ASSERT_TRUE(Show(kDebitField, "1"));
    // With 1, only the two 10xx accounts match; 2000 does not.
    EXPECT_EQ(Listed().size(), 2u);
    Field(kDebitField)->UserType("02");
    // FilterList rereads the field, which now holds 102, and keeps only 1020 Banque.
    EXPECT_TRUE(popup.FilterList());
    EXPECT_EQ(Listed(), std::vector<std::string>{"1020 Banque"});
    Field(kDebitField)->UserType("9");
    // With 1029 nothing matches: FilterList returns false, NoMatch reports it, and Refresh refuses
    // as well, so the entry line would not show the popup.
    EXPECT_FALSE(popup.FilterList());
    EXPECT_TRUE(popup.NoMatch());
    EXPECT_FALSE(popup.Refresh(kDebitField, &entryLine, &source));
}

TEST_F(CompletionTest, ArrowsMoveTheSelectionAndEnterWritesTheAccountNumber) {
    source = {"1000 Caisse", "1020 Banque postale", "1100 D\xE9" "biteurs"};
    ASSERT_TRUE(Show(kDebitField, "1"));
    // With no selection, Up picks the last entry and Down picks the first.
    popup.List()->SetCurSel(-1);
    EXPECT_TRUE(popup.HandleKey(ui::VK_UP));
    EXPECT_EQ(Selected(), "1100 D\xE9" "biteurs");
    popup.List()->SetCurSel(-1);
    EXPECT_TRUE(popup.HandleKey(ui::VK_DOWN));
    EXPECT_EQ(Selected(), "1000 Caisse");
    EXPECT_TRUE(popup.HandleKey(ui::VK_DOWN));
    EXPECT_TRUE(popup.HandleKey(ui::VK_DOWN));
    // A fourth Down stays on the last entry instead of wrapping.
    EXPECT_TRUE(popup.HandleKey(ui::VK_DOWN));  // kept within the list
    EXPECT_EQ(Selected(), "1100 D\xE9" "biteurs");
    EXPECT_TRUE(popup.HandleKey(ui::VK_UP));
    EXPECT_EQ(Selected(), "1020 Banque postale");

    // Enter writes only the code found for the chosen text, puts the caret after its 4 characters,
    // tells the host which field was written, and closes the popup.
    EXPECT_TRUE(popup.HandleKey(ui::VK_RETURN));
    EXPECT_EQ(Field(kDebitField)->GetWindowText(), "1020");
    EXPECT_EQ(Field(kDebitField)->GetSelStart(), 4);
    EXPECT_EQ(host.written, std::vector<int>{kDebitField});
    EXPECT_FALSE(popup.IsActive());
}

TEST_F(CompletionTest, EnterWithoutMatchIsPassedOnAndTabAlways) {
    source = {"1000 Caisse"};
    ASSERT_TRUE(Show(kDebitField, "1"));
    // Tab writes the only match but returns false, so the key is still passed on. The host sees
    // busy set and then cleared around the write.
    EXPECT_FALSE(popup.HandleKey(ui::VK_TAB));
    EXPECT_EQ(Field(kDebitField)->GetWindowText(), "1000");
    EXPECT_EQ(host.busyLog, (std::vector<bool>{true, false}));

    ASSERT_TRUE(Show(kDebitField, "10"));
    Field(kDebitField)->UserType("x");
    // With 10x nothing matches, so Enter is not handled and goes on to the owner.
    EXPECT_FALSE(popup.FilterList());
    EXPECT_FALSE(popup.HandleKey(ui::VK_RETURN));

    ASSERT_TRUE(Show(kDebitField, "1"));
    // Escape is handled and closes the popup without touching the typed text.
    EXPECT_TRUE(popup.HandleKey(ui::VK_ESCAPE));
    EXPECT_FALSE(popup.IsActive());
    EXPECT_EQ(Field(kDebitField)->GetWindowText(), "1");
}

TEST_F(CompletionTest, CodesOfChosenTexts) {
    // CodeOf returns the longest leading part of the text that the host accepts for the field, or
    // an empty string. The part may be the special text, a centre name on kCentreField, or an
    // account number. 9999 Inconnu has no accepted part.
    struct Case {
        int field;
        const char* text;
        const char* code;
    } cases[] = {
        {kDebitField, "1020 Banque postale", "1020"},
        {kDebitField, "... Comptes rattach\xE9s", "..."},
        {kDebitField, "9999 Inconnu", ""},
        {kCentreField, "ADM Administration", "ADM"},
        {kDebitField, "1000", "100"},  // the whole text is never tried: only shorter parts
    };
    // 100 is added so the last case shows that 1000, a known account in its own right, is skipped
    // as the whole text while its part 100 is taken.
    host.accounts.insert("100");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        source = {c.text};
        ASSERT_TRUE(Show(c.field, ""));
        EXPECT_EQ(popup.CodeOf(c.text), c.code);
        popup.Close();
    }
    // The longest leading part wins.
    host.accounts.insert("1020 B");
    // 1020 B beats 1020 because it is longer. The popup is closed here, so CodeOf works without an
    // open list.
    EXPECT_EQ(popup.CodeOf("1020 Banque"), "1020 B");
}

TEST_F(CompletionTest, SitsAboveTheEntryLine) {
    source = {"1000 Caisse", "1020 Banque"};
    ASSERT_TRUE(Show(kDebitField, "1"));
    // The anchor was 110,600 to 190,625. Left 105 is the anchor's left less 5, and bottom 600 is
    // the anchor's top, so the popup stands above the field instead of covering it.
    const ui::Rect r = popup.GetRect();
    EXPECT_EQ(r.bottom, 600);  // grown by 5 and moved up by 5
    EXPECT_EQ(r.left, 105);
    EXPECT_EQ(r.Width(), 510);
    EXPECT_TRUE(popup.List()->IsWindowVisible());
    // While entries are listed, the no-match label stays hidden.
    EXPECT_FALSE(popup.GetDlgItem(kCompletionNoMatch)->IsWindowVisible());
}

TEST_F(CompletionTest, ClicksElsewhereAndCommandsClose) {
    source = {"1000 Caisse", "1020 Banque"};
    struct Case {
        const char* name;
        unsigned message;
        bool inList;
        bool closes;
    } cases[] = {
        {"left_in_list", ui::WM_LBUTTONDOWN, true, false},
        {"left_elsewhere_in_client", ui::WM_LBUTTONDOWN, false, false},
        {"right_in_client", 0x0204, false, true},
        {"non_client_left", 0x00A1, false, true},
        {"system_key", 0x0104, false, true},
        {"command", ui::WM_COMMAND, false, true},
        {"mouse_move", 0x0200, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Show(kDebitField, "1"));
        // The list's rectangle is relative to the popup. Offsetting it by the popup's top-left
        // puts it in the same coordinates as the popup's own rectangle.
        const ui::Rect list = popup.List()->GetRect().Offset(popup.GetRect().left, popup.GetRect().top);
        const ui::Point at = c.inList ? ui::Point{list.left + 2, list.top + 2} : ui::Point{0, 0};
        // Every message returns the caller's result 77 unchanged. Only whether the popup stays
        // open differs: cases marked closes end it, and the rest keep it.
        EXPECT_EQ(popup.FilterMouseMessage(c.message, at, 77), 77);
        EXPECT_EQ(popup.IsActive(), !c.closes);
        popup.Close();
    }
}

}  // namespace
}  // namespace vizui::testing
