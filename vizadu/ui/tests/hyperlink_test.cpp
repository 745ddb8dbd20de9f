// The link control, the flat button and the colour button: sized to its text, coloured by its state, and a click inside that opens its
// address and notifies the parent.
#include <gtest/gtest.h>

#include "platform/ui/recording_dc.h"
#include "vizadu/ui/flat_buttons.h"
#include "vizadu/ui/hyperlink.h"

namespace vizui::testing {
namespace {

// Records every WM_COMMAND that a child sends as a pair of the low word (the sender's id) and the
// high word (the notification code), then still hands the message to the base window procedure.
class CommandLog : public ui::Window {
public:
    // Pairs in arrival order; each test case clears the list so a count of 1 means exactly one
    // notification from that case.
    std::vector<std::pair<int, int>> commands;  // (id, code)

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override {
        if (message == ui::WM_COMMAND) commands.emplace_back(ui::LowWord(wParam), ui::HighWord(wParam));
        return ui::Window::WindowProc(message, wParam, lParam);
    }
};

// Each test gets a fresh link as a child of a logging parent, so notifications to the parent can
// be counted.
class HyperLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The parent owns the child and `link` is only a borrowed pointer; the opener lambda
        // records each address instead of opening it, so `opened` shows whether and how often a
        // click opened the link.
        link = static_cast<CHyperLink*>(parent.AddChild(std::make_unique<CHyperLink>([this](const std::string& url) { opened.push_back(url); })));
        link->SetDlgCtrlID(177);
        // This rectangle only fixes the top-left corner (10, 10); the first test expects the
        // control to shrink its width and height to the text.
        link->MoveWindow({10, 10, 300, 60});
        link->InitText("Rechercher le compte");
        link->SetUrl("https://example.org/aide");
    }
    // Paints into a recording device context and returns the draw operations in order, so tests
    // can check colours and rectangles without a screen.
    std::vector<ui::DrawOp> Paint() {
        ui::RecordingDC dc;
        link->OnPaint(dc);
        return dc.Ops();
    }
    CommandLog parent;
    CHyperLink* link = nullptr;
    std::vector<std::string> opened;
};

// The text is measured with the link's own font, so the expected size follows whatever font the
// control uses.
TEST_F(HyperLinkTest, SizesItselfToItsTextAndColoursByState) {
    ui::RecordingDC measure;
    measure.SelectFont(link->GetFont());
    const ui::Size text = measure.GetTextExtent("Rechercher le compte");
    struct Case {
        const char* name;
        bool enabled, underlineNormal;
        ui::Colour text, underline;
    };
    // An underline is drawn in every case; without the underline flag it is drawn in the button
    // face colour, and a disabled link uses the shadow colour for text and underline even with the
    // flag set.
    const Case cases[] = {
        {"normal", true, false, kLinkNormalColour, kButtonFaceColour},
        {"normal_underlined", true, true, kLinkNormalColour, kLinkNormalColour},
        {"disabled", false, true, kButtonShadowColour, kButtonShadowColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link->EnableWindow(c.enabled);
        link->SetUnderlineNormal(c.underlineNormal);
        const std::vector<ui::DrawOp> ops = Paint();
        // The control keeps its top-left corner and adds 3 pixels to the text width and 1 to its
        // height: for a 120 x 16 text this gives {10, 10, 133, 27}.
        EXPECT_EQ(link->GetRect(), (ui::Rect{10, 10, 10 + text.cx + 3, 10 + text.cy + 1}));
        const auto label = std::find_if(ops.begin(), ops.end(), [](const ui::DrawOp& op) { return op.kind == ui::DrawOp::Kind::Text; });
        ASSERT_NE(label, ops.end());
        EXPECT_EQ(label->text, "Rechercher le compte");
        EXPECT_EQ(label->colour, c.text);
        const auto line = std::find_if(ops.begin(), ops.end(), [](const ui::DrawOp& op) { return op.kind == ui::DrawOp::Kind::Line; });
        ASSERT_NE(line, ops.end());
        EXPECT_EQ(line->colour, c.underline);
        // The underline spans the text width only, not the control's 3 extra pixels.
        EXPECT_EQ(line->rect.Width(), text.cx);
    }
}

TEST_F(HyperLinkTest, MultiLineTextsStackTheirLinesAndTrailingLineFeedsCountNot) {
    link->SetMultiLine(true);
    link->SetFrame(ui::Rgb(0, 0, 0), 2);
    // The two trailing line feeds add no lines, so only two text operations are expected.
    link->SetLinkText("Compte 1020\nBanque cantonale\n\n");
    const std::vector<ui::DrawOp> ops = Paint();
    std::vector<ui::DrawOp> lines;
    for (const ui::DrawOp& op : ops)
        if (op.kind == ui::DrawOp::Kind::Text) lines.push_back(op);
    ASSERT_EQ(lines.size(), 2u);
    const int h = lines[0].rect.Height();
    // Each following line starts one pixel below the previous one's height.
    EXPECT_EQ(lines[1].rect.top, lines[0].rect.top + h + 1);
    // For a line height of 16 this gives 2 * 16 + 2 + 4 = 38 pixels.
    EXPECT_EQ(link->GetRect().Height(), 2 * h + 2 + 4);
}

TEST_F(HyperLinkTest, AClickInsideOpensTheAddressAndNotifiesTheParent) {
    struct Case {
        const char* name;
        int id;
        bool openFlag, enabled;
        ui::Point up;
        bool opens, notifies;
    };
    // Each case isolates one condition: a release outside does nothing, without the open flag the
    // parent is told but nothing opens, id 0 opens without notifying, and a disabled link neither
    // presses nor acts.
    const Case cases[] = {
        {"inside", 177, true, true, {5, 5}, true, true},
        {"released_outside", 177, true, true, {500, 5}, false, false},
        {"without_open_flag", 177, false, true, {5, 5}, false, true},
        {"id_zero_opens_only", 0, true, true, {5, 5}, true, false},
        {"disabled", 177, true, false, {5, 5}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both logs and the id are reset for each case because the cases share one control.
        opened.clear();
        parent.commands.clear();
        link->SetDlgCtrlID(c.id);
        link->SetOpenUrl(c.openFlag);
        link->EnableWindow(c.enabled);
        // The press is always inside; only the release point varies between cases.
        link->UserMouseDown({5, 5});
        // A disabled link does not take the pressed state at all.
        EXPECT_EQ(link->IsPressed(), c.enabled);
        link->UserMouseUp(c.up);
        // Every release ends the pressed state, whether or not it was inside.
        EXPECT_FALSE(link->IsPressed());
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(parent.commands.size(), c.notifies ? 1u : 0u);
        if (c.notifies) {
            // Only cases with id 177 notify, so the parent always sees that id with the click
            // code.
            EXPECT_EQ(parent.commands[0], (std::pair<int, int>{177, ui::BN_CLICKED}));
        }
    }
}

// Answers where the pointer is, as the screen's peer would.
class PointerPeer : public ui::WindowPeer {
public:
    // Set by the test to say whether the pointer is over the link or its tooltip.
    bool inside = false;
    void Sync(ui::Window&) override {}
    void Detach(ui::Window&) override {}
    // The link asks its peer whether the pointer is still over it; here the answer is whatever the
    // test has put into `inside`.
    bool PointerInside(const ui::Window&) override { return inside; }
};

TEST_F(HyperLinkTest, HotWhileThePointerIsOverItOrOverItsOwnTooltip) {
    PointerPeer peer;
    // The peer is a local, so it is detached again at the end of the test before it goes out of
    // scope.
    link->SetPeer(&peer);
    // Paints once and returns the colour of the first text operation, so each check sees the
    // current state.
    const auto textColour = [this] {
        ui::RecordingDC dc;
        link->OnPaint(dc);
        return dc.TextOps().at(0).colour;
    };
    link->UserMouseMove({4, 4});
    EXPECT_TRUE(link->IsHot());
    // While hot the link asks for the hand cursor.
    EXPECT_EQ(link->GetCursorId(), ui::IDC_HAND);
    EXPECT_EQ(textColour(), kLinkHotColour);

    // Leaving onto the tooltip over the link keeps it hot; the timer looks again.
    peer.inside = true;
    // A leave alone does not clear the hot state when the peer still reports the pointer inside;
    // the cursor id falls back to 0.
    link->UserMouseLeave();
    EXPECT_TRUE(link->IsHot());
    EXPECT_EQ(link->GetCursorId(), 0);  // the control's own again
    // The delayed look asks the peer again and, finding the pointer still inside, keeps the link
    // hot.
    ui::AdvanceTimers(CHyperLink::kLeaveDelayMs);
    EXPECT_TRUE(link->IsHot());

    // Back on the link, then off the tooltip for good: the next look clears it.
    link->UserMouseMove({5, 5});
    link->UserMouseLeave();
    peer.inside = false;
    // One millisecond short of the delay the look has not yet run; the last millisecond runs it
    // and it now finds the pointer outside.
    ui::AdvanceTimers(CHyperLink::kLeaveDelayMs - 1);
    EXPECT_TRUE(link->IsHot());
    ui::AdvanceTimers(1);
    EXPECT_FALSE(link->IsHot());
    EXPECT_EQ(textColour(), kLinkNormalColour);

    // Leaving elsewhere clears it at once; pressed and hot shows the pressed colour.
    link->UserMouseMove({4, 4});
    // Pressed and hot together paint in the pressed colour, not the hot one.
    link->UserMouseDown({4, 4});
    EXPECT_EQ(textColour(), kLinkPressedColour);
    // A release outside clears the hot state at once, without waiting for a leave or the timer.
    link->UserMouseUp({500, 4});
    EXPECT_FALSE(link->IsHot());
    link->UserMouseLeave();
    EXPECT_FALSE(link->IsHot());
    // Detached before the local peer is destroyed.
    link->SetPeer(nullptr);
}

// A 40 x 20 button paints its swatch inset by one pixel on each side, {1, 1, 39, 19}, then an
// outline in the shadow colour.
TEST(ColorButton, RepaintsWithTheNewSwatchInsideItsShadowOutline) {
    ui::Window page;
    auto* button = static_cast<CColorButton*>(page.AddChild(std::make_unique<CColorButton>()));
    button->MoveWindow({0, 0, 40, 20});
    int marker = 0;
    // Binding stores a colour and a user pointer; Data() later hands back the same pointer.
    button->Bind(ui::Rgb(1, 1, 1), 7, &marker);
    EXPECT_TRUE(button->IsBound());
    // The new colour replaces the bound one in the painted swatch.
    button->SetColor(ui::Rgb(200, 30, 30));
    ui::RecordingDC dc;
    button->OnPaint(dc);
    ASSERT_GE(dc.Ops().size(), 2u);
    EXPECT_EQ(dc.Ops()[0].rect, (ui::Rect{1, 1, 39, 19}));
    EXPECT_EQ(dc.Ops()[0].colour, ui::Rgb(200, 30, 30));
    EXPECT_EQ(dc.Ops()[1].colour, kButtonShadowColour);
    EXPECT_EQ(button->Data(), &marker);
}

TEST(FlatButton, PressedFramesAndGreyTextWhenDisabled) {
    struct Case {
        const char* name;
        bool enabled, pressed;
        std::size_t frames;
        ui::Colour text;
    };
    // A pressed button draws three frames instead of one; a disabled one greys only its text and
    // last frame.
    const Case cases[] = {{"normal", true, false, 1, kWindowTextColour},
                          {"pressed", true, true, 3, kWindowTextColour},
                          {"disabled", false, false, 1, kGrayTextColour}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh parent and button per case keeps the pressed state and the command log from
        // carrying over.
        CommandLog parent;
        auto* button = static_cast<CFlatButton*>(parent.AddChild(std::make_unique<CFlatButton>()));
        button->MoveWindow({0, 0, 80, 24});
        button->InitText("Options");
        button->EnableWindow(c.enabled);
        if (c.pressed) button->UserMouseDown({3, 3});
        EXPECT_EQ(button->IsPressed(), c.pressed);
        ui::RecordingDC dc;
        button->OnPaint(dc);
        const std::vector<ui::DrawOp> text = dc.TextOps();
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(text[0].colour, c.text);
        // Face, frames and text in that order: 3 operations normally and 5 when pressed.
        ASSERT_EQ(dc.Ops().size(), 1 + c.frames + 1);  // the face, the frames, the text
        // Index `c.frames` is the last frame: index 1 for one frame, index 3 for three.
        EXPECT_EQ(dc.Ops()[c.frames].colour, c.enabled ? kWindowTextColour : kButtonShadowColour);
        if (c.pressed) {
            // Releasing at the same inside point ends the press and sends the parent exactly one
            // command.
            button->UserMouseUp({3, 3});
            EXPECT_FALSE(button->IsPressed());
            EXPECT_EQ(parent.commands.size(), 1u);
        }
    }
}

}  // namespace
}  // namespace vizui::testing
