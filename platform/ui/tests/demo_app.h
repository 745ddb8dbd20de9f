// A small MDI program for tests: two documents of a million lines each in child frames with a dialog
// bar, two tool bars, a status bar of four panes and an owner-drawn line view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/frame.h"
#include "platform/ui/line_view.h"

namespace demo {

constexpr long long kLines = 1000000;
constexpr int ID_VIEW_ZOOMIN = 32800;
constexpr int ID_VIEW_ZOOMOUT = 32801;
constexpr int ID_VIEW_BOLD = 32802;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_WINDOW_CASCADE = 57650;
constexpr int ID_INDICATOR_LINE = 59153;
constexpr int ID_INDICATOR_ZOOM = 59150;
constexpr int ID_INDICATOR_DOC = 59151;
constexpr int IDD_ENTRY_BAR = 300;
constexpr int IDC_ACCOUNT = 301;
constexpr int IDC_POST = 302;
constexpr int kMenuId = 2;

class LedgerDoc : public ui::Document {
public:
    long long LineCount() const { return kLines; }
    // "000123  Libellé 123  ..." amounts in hundredths of line n.
    static long long AmountOf(long long line) { return (line * 7919) % 1000000 - 500000; }
};

class LedgerView : public ui::LineView {
public:
    LedgerView();
    void OnInitialUpdate() override;
    bool bold = false;

protected:
    void DrawLine(ui::DC& dc, long long line, const ui::Rect& rect) override;
};

class LedgerFrame : public ui::MDIChildWnd {};

class DemoApp : public ui::WinApp {
public:
    DemoApp();
    bool InitInstance() override;
    ui::MDIFrameWnd* Main() const { return main_; }
    std::vector<LedgerView*> Views() const;

private:
    ui::MDIFrameWnd* main_ = nullptr;
    std::unique_ptr<ui::MDIFrameWnd> ownedMain_;
};

// A strip of `count` images of size x size, each a coloured square with a darker frame; `hot` lighter.
ui::Image MakeStrip(int count, int size, bool hot);
// The program's menu bar resource.
rc::Menu DemoMenu();

}  // namespace demo
