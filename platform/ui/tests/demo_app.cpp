/*
 * Builds the program the frame tests start: a menu resource, tool-bar image strips, an entry
 * dialog bar and a line view that paints each ledger line into four columns. DemoApp::InitInstance
 * puts the main MDI frame together from these parts, registers the ledger document template and
 * opens two documents, giving each child frame its dialog bar and a handler for the document pane.
 * LedgerView registers its command and update handlers in its constructor, so every view answers
 * zoom, bold and the two status panes it feeds as soon as it exists. Main and Views rely on main_,
 * which only InitInstance sets.
 */
#include "platform/ui/tests/demo_app.h"

#include <cstdio>

#include "platform/ui/dc.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/document.h"

namespace demo {

namespace {
// Menu items aggregate text, command id, flags and sub-items in that order; a plain item has no
// flags and no children.
rc::MenuItem Item(std::string text, int id) { return {std::move(text), id, 0, {}}; }
// A separator carries neither text nor command id, only MF_SEPARATOR.
rc::MenuItem Separator() { return {{}, 0, rc::MF_SEPARATOR, {}}; }
rc::MenuItem Popup(std::string text, std::vector<rc::MenuItem> items) {
    return {std::move(text), 0, rc::MF_POPUP, std::move(items)};
}

// A child-style template of 400 × 18 dialog units holding a label, the account field and the post
// button; its id is what the frame tests read back through GetDlgCtrlID.
rc::DialogTemplate EntryBar() {
    namespace b = ui::build;
    rc::DialogTemplate t = b::Template("", 400, 18, ui::WS_CHILD);
    t.id = IDD_ENTRY_BAR;
    t.controls = {b::LText(ui::IDC_STATIC, "Compte", 4, 5, 30, 8), b::EditText(IDC_ACCOUNT, 36, 3, 80, 12),
                  b::PushButton(IDC_POST, "Passer", 122, 2, 50, 14)};
    return t;
}
}  // namespace

// The frame tests take the file pop-up at index 0, the view pop-up at 2 and the window list from
// the fourth pop-up, so reordering the pop-ups breaks them; the single recent-file item is the
// slot that RecentFileList fills or greys.
rc::Menu DemoMenu() {
    rc::Menu m;
    m.id = kMenuId;
    m.items = {Popup("&Fichier", {Item("&Nouveau\tCtrl+N", ui::ID_FILE_NEW), Item("&Ouvrir...", ui::ID_FILE_OPEN),
                                  Item("&Fermer", ui::ID_FILE_CLOSE), Separator(), Item("&Imprimer...", ui::ID_FILE_PRINT),
                                  Separator(), Item("Fichier r\xE9" "cent", ui::ID_FILE_MRU_FILE1), Separator(),
                                  Item("&Quitter", ui::ID_APP_EXIT)}),
               Popup("&Edition", {Item("&Copier\tCtrl+C", ID_EDIT_COPY), Item("C&oller\tCtrl+V", ID_EDIT_PASTE)}),
               Popup("&Affichage", {Item("Zoom &avant", ID_VIEW_ZOOMIN), Item("Zoom a&rri\xE8re", ID_VIEW_ZOOMOUT),
                                    Separator(), Item("&Gras", ID_VIEW_BOLD)}),
               Popup("F&en\xEAtre", {Item("&Cascade", ID_WINDOW_CASCADE)})};
    return m;
}

ui::Image MakeStrip(int count, int size, bool hot) {
    // Pixels run row by row over the whole strip, count × size wide and size tall, so image i owns
    // columns i × size up to i × size + size − 1.
    ui::Image img{count * size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(count * size * size))};
    static const std::uint32_t colours[] = {0x1565C0, 0x2E7D32, 0xC62828, 0x6A1B9A, 0xEF6C00, 0x00838F, 0x4E342E};
    for (int i = 0; i < count; ++i) {
        // Colours repeat every seven images.
        std::uint32_t c = colours[i % 7];
        // Masking each channel's low bit before the shift keeps bits from crossing into the next
        // channel; halving and adding 0x7F moves each channel halfway up, so 0x00 becomes 0x7F and
        // 0xFF becomes 0xFE.
        if (hot) c = ((c & 0xFEFEFE) >> 1) + 0x7F7F7F;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
                // A one-pixel border around each square takes the dark colour; for count 3 and
                // size 16, pixel (8, 8) of the third image sits at 8 × 48 + 32 + 8.
                img.pixels[static_cast<std::size_t>(y * img.width + i * size + x)] = 0xFF000000u | (edge ? 0x202020u : c);
            }
    }
    return img;
}

LedgerView::LedgerView() {
    // Zoom moves in steps of 10.
    OnCommand(ID_VIEW_ZOOMIN, [this] { SetZoom(Zoom() + 10); });
    OnCommand(ID_VIEW_ZOOMOUT, [this] { SetZoom(Zoom() - 10); });
    // A command runs only while its update leaves it enabled, so zooming out stops at 20: from 30
    // one step reaches 20, and then the item greys.
    OnUpdateCommandUI(ID_VIEW_ZOOMOUT, [this](ui::CmdUI& cmd) { cmd.Enable(Zoom() > 20); });
    OnCommand(ID_VIEW_BOLD, [this] {
        bold = !bold;
        // Invalidate makes the view repaint its lines with the new weight.
        Invalidate();
    });
    OnUpdateCommandUI(ID_VIEW_BOLD, [this](ui::CmdUI& cmd) { cmd.SetCheck(bold ? 1 : 0); });
    OnUpdateCommandUI(ID_INDICATOR_LINE, [this](ui::CmdUI& cmd) {
        // TopLine counts from zero; the pane shows it counted from one.
        cmd.SetText("Ligne " + std::to_string(TopLine() + 1));
    });
    OnUpdateCommandUI(ID_INDICATOR_ZOOM, [this](ui::CmdUI& cmd) { cmd.SetText(std::to_string(Zoom()) + " %"); });
}

void LedgerView::OnInitialUpdate() {
    // Only a LedgerDoc supplies the line count; any other document leaves the view's count as it
    // was.
    if (auto* doc = dynamic_cast<LedgerDoc*>(GetDocument())) SetLineCount(doc->LineCount());
    SetBaseLineHeight(18);
}

void LedgerView::DrawLine(ui::DC& dc, long long line, const ui::Rect& rect) {
    const bool marked = line == MarkerLine();
    // The marker line is highlighted; the others alternate, odd lines grey and even lines white.
    dc.FillSolidRect(rect, marked ? ui::Rgb(0xBB, 0xDE, 0xFB) : line % 2 ? ui::Rgb(0xF5, 0xF5, 0xF5) : ui::Rgb(255, 255, 255));
    // The height is negative, as FromPointSize produces, and two thirds of the line height: an
    // 18-pixel line gives -12.
    ui::Font font{"Arial", -(LineHeight() * 2 / 3), bold ? ui::FW_BOLD : ui::FW_NORMAL};
    dc.SelectFont(font);
    // A transparent background keeps the text cells from painting over the row's fill.
    dc.SetBkMode(ui::TRANSPARENT);
    dc.SetTextColor(ui::Rgb(0x21, 0x21, 0x21));
    const int w = rect.Width();
    // Columns at thousandths of the line width.
    const int col[] = {0, 120, 600, 800, 1000};
    char number[32];
    std::snprintf(number, sizeof number, "%07lld", line + 1);
    const long long amount = LedgerDoc::AmountOf(line);
    char money[40];
    // Amounts are in hundredths, printed as sign, whole part and a two-digit remainder taken from
    // the absolute value: -1234 prints as -12.34 and 5 as 0.05.
    std::snprintf(money, sizeof money, "%s%lld.%02lld", amount < 0 ? "-" : "", (amount < 0 ? -amount : amount) / 100,
                  (amount < 0 ? -amount : amount) % 100);
    // Amounts of zero or more fill the third column and negative ones the fourth; the other of the
    // two stays empty.
    const std::string texts[] = {number, "\xC9" "criture " + std::to_string(line + 1), amount >= 0 ? money : "", amount < 0 ? money : ""};
    for (int c = 0; c < 4; ++c) {
        // Column edges sit at thousandths of the width, shifted one pixel, with 3 pixels of
        // padding on each side: on a 1000-pixel line at left 0 the first cell spans 4 to 118.
        ui::Rect cell{rect.left + 1 + col[c] * w / 1000 + 3, rect.top, rect.left + 1 + col[c + 1] * w / 1000 - 3, rect.bottom};
        // The amount columns align right; DT_NOPREFIX keeps an & in the text from turning into an
        // underlined mnemonic.
        dc.DrawText(texts[c], cell, ui::DT_SINGLELINE | ui::DT_VCENTER | (c >= 2 ? ui::DT_RIGHT : ui::DT_LEFT) | ui::DT_NOPREFIX);
        // A rule marks the left edge of each column but the first.
        if (c > 0) {
            dc.SelectPen({ui::PS_SOLID, 1, ui::Rgb(0xC0, 0xC0, 0xC0)});
            dc.MoveTo(rect.left + 1 + col[c] * w / 1000, rect.top);
            dc.LineTo(rect.left + 1 + col[c] * w / 1000, rect.bottom);
        }
    }
}

// The string is the registry path of the application's profile; the frame tests read the
// recent-file list back from beneath it.
DemoApp::DemoApp() : ui::WinApp("Software\\Corvant\\Demo") {}

std::vector<LedgerView*> DemoApp::Views() const {
    std::vector<LedgerView*> out;
    // Views follow ChildFrames order, and the static_cast relies on each child's active view being
    // a LedgerView, which is what the registered template creates.
    for (ui::MDIChildWnd* child : main_->ChildFrames()) out.push_back(static_cast<LedgerView*>(child->GetActiveView()));
    return out;
}

bool DemoApp::InitInstance() {
    // ownedMain_ owns the frame; main_ is the plain pointer the rest of the class goes through.
    ownedMain_ = std::make_unique<ui::MDIFrameWnd>("Vedrin d\xE9mo");
    main_ = ownedMain_.get();
    SetMainWnd(main_);
    main_->MoveWindow({0, 0, 1200, 760});
    main_->SetMenu(ui::Menu::FromResource(DemoMenu()));
    // Table 1 maps Ctrl+N, Ctrl+C and a third Ctrl key to their commands.
    rc::AcceleratorTable keys{1, {{'N', rc::FVIRTKEY | rc::FCONTROL, ui::ID_FILE_NEW},
                                  {'C', rc::FVIRTKEY | rc::FCONTROL, ID_EDIT_COPY},
                                  {0x6B, rc::FVIRTKEY | rc::FCONTROL, ID_VIEW_ZOOMIN}}};
    main_->SetAccelerators(ui::AcceleratorTable(keys));
    auto file = std::make_unique<ui::ToolBar>();
    // The 0 in the command list is a separator and takes no image, so three images serve the three
    // buttons; the second strip is the hot image set.
    file->LoadToolBar({128, 16, 16, {ui::ID_FILE_NEW, ui::ID_FILE_OPEN, 0, ui::ID_FILE_PRINT}}, MakeStrip(3, 16, false),
                      MakeStrip(3, 16, true));
    main_->AddToolBar(std::move(file));
    auto view = std::make_unique<ui::ToolBar>();
    view->LoadToolBar({129, 16, 16, {ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_VIEW_ZOOMIN, ID_VIEW_ZOOMOUT, ID_VIEW_BOLD}},
                      MakeStrip(5, 16, false), MakeStrip(5, 16, true));
    main_->AddToolBar(std::move(view));
    // Pane 0 is the message pane; the status bar lays the fixed panes out from the right and pane
    // 0 takes what is left.
    main_->CreateStatusBar({{0, 300}, {ID_INDICATOR_LINE, 200}, {ID_INDICATOR_ZOOM, 110}, {ID_INDICATOR_DOC, 130}});
    OnCommand(ID_WINDOW_CASCADE, [this] { main_->MDICascade(); });
    // The factories create the document, the child frame and the view for each file the template
    // opens.
    AddDocTemplate(std::make_unique<ui::DocTemplate>(
        kMenuId, "vdq", "Grand livre",
        ui::DocTemplate::Factories{[] { return std::make_unique<LedgerDoc>(); },
                                   [] {
                                       auto frame = std::make_unique<LedgerFrame>();
                                       return std::unique_ptr<ui::MDIChildWnd>(std::move(frame));
                                   },
                                   [] { return std::make_unique<LedgerView>(); }}));
    // A file that fails to open ends start-up with false.
    for (const char* path : {"/data/Societe A.vdq", "/data/Societe B.vdq"}) {
        ui::Document* doc = OpenDocumentFile(path);
        if (doc == nullptr) return false;
        // The document's first view sits in the child frame that the dialog bar and the handlers
        // below attach to.
        auto* child = static_cast<ui::MDIChildWnd*>(doc->Views().front()->GetParentFrame());
        child->AddDialogBar(std::make_unique<ui::DialogBar>(EntryBar(), ui::BarAlign::Bottom));
        // The empty handler keeps the post button enabled; with no handler at all the idle pass
        // greys it.
        child->OnCommand(IDC_POST, [] {});
        // Each child's document pane shows its own document's title, captured by pointer.
        child->OnUpdateCommandUI(ID_INDICATOR_DOC, [doc](ui::CmdUI& cmd) { cmd.SetText(doc->GetTitle()); });
    }
    main_->RecalcLayout();
    // One idle pass runs the update handlers so buttons and panes show the starting state before
    // the tests read them.
    RunFrameworkIdle();
    return true;
}

}  // namespace demo
