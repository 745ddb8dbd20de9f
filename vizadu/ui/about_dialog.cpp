/*
 * Two program dialogs are defined here, the About box and the developers' diagnostics dialog, and
 * each wires its buttons to OnControl handlers in its constructor. In the About box, CreateControl
 * swaps the controls at the frame and icon ids for self-painted ones, OnInitDialog fills the
 * texts, and OnCommand records each command before handling it under a crash guard. The
 * diagnostics dialog works on an optional DiagnosticsDocument. It shows the document's attachment
 * facts, and its buttons convert the attachment storage or raise an invalid-access signal to test
 * the crash handler.
 */
#include "vizadu/ui/about_dialog.h"

#include <csignal>

#include "libquessa/crash_handler.h"
#include "platform/rc/module.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/dc.h"
#include "platform/ui/listview.h"
#include "vizadu/ui/dialog_templates.h"
#include "vizadu/text/file_io.h"
#include "vizadu/text/language_blocks.h"
#include "vizadu/ui/small_window_functions.h"
#include "vizadu/text/text_functions.h"
#include "vizadu/ui/string_ids.h"

namespace vizui {

namespace {

// The ids belong to their own templates, so equal numbers in AboutId and TestId (161 and 162) name
// different controls of different dialogs.
enum AboutId { kFrame = 127, kAppIcon = 128, kName = 158, kVersion = 155, kLine = 164, kLegal = 167, kLink = 162, kUpdate = 161, kAboutOk = 195 };
enum TestId { kCrashTest = 161, kOldToNew = 162, kNewToOld = 163, kDocumentText = 101, kOwnText = 102, kTestList = 122 };

// The framed area of the About box, outlined as a thin shadow.
class ShadowFrame : public ui::CustomControl {
public:
    void OnPaint(ui::DC& dc) override { DrawShadowFrame(dc, {0, 0, GetRect().Width() - 1, GetRect().Height() - 1}); }
};

// The application's icon: a blue tile with the initial of the program.
class AppIcon : public ui::CustomControl {
public:
    void OnPaint(ui::DC& dc) override {
        const ui::Rect r{0, 0, GetRect().Width(), GetRect().Height()};
        dc.FillSolidRect(r, ui::Rgb(0, 84, 147));
        ui::Font font = dc.GetFont();
        font.weight = 700;
        // The letter is sized to two thirds of the tile height, e.g. -32 * 2 / 3 = -21 for a
        // 32-pixel tile, since integer division truncates toward zero.
        font.height = -r.Height() * 2 / 3;
        dc.SelectFont(font);
        dc.SetBkMode(ui::TRANSPARENT);
        dc.SetTextColor(ui::Rgb(255, 255, 255));
        dc.DrawText("V", r, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
    }
};

}  // namespace

CAboutDlg::CAboutDlg(ui::Window* owner) : ui::Dialog(ProgramDialog(kAboutTemplate), owner) {
    // The default opener hands the address to the shell. Assigning openAddress later replaces it,
    // and a click on the link does nothing when the opener is emptied or siteAddress is blank.
    openAddress = [](const std::string& address) { ShellOpenPath(address); };
    OnControl(kLink, ui::STN_CLICKED, [this] {
        if (openAddress && !siteAddress.empty()) openAddress(siteAddress);
    });
    OnControl(kUpdate, ui::BN_CLICKED, [this] {
        // Without an onUpdate callback the update button does nothing.
        if (onUpdate) onUpdate();
    });
    OnControl(kAboutOk, ui::BN_CLICKED, [this] { EndDialog(ui::IDOK); });
}

std::unique_ptr<ui::Window> CAboutDlg::CreateControl(const rc::ControlTemplate& control) {
    if (control.id == kFrame) return std::make_unique<ShadowFrame>();
    if (control.id == kAppIcon) return std::make_unique<AppIcon>();
    return ui::Dialog::CreateControl(control);
}

bool CAboutDlg::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    // The name line alone gets a copy of the dialog font with weight 700.
    ui::Font bold = GetFont();
    bold.weight = 700;
    if (ui::Window* name = GetDlgItem(kName)) name->SetFont(bold);
    SetDlgItemText(kName, rc::LoadString(kApplicationTitle));
    SetDlgItemText(kVersion, "Version " + GetVersionString());
    SetDlgItemText(kLine, "Comptabilit\xE9 financi\xE8re");
    SetDlgItemText(kLegal, "\xA9 Corvant SA. Tous droits r\xE9serv\xE9s.\nCe programme est prot\xE9g\xE9 par la loi sur le droit d'auteur.");
    SetDefID(kAboutOk);
    return true;
}

bool CAboutDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) {
    // The command is recorded before the guard is set up and before any handling, so a crash
    // report written while handling it can name it.
    SetLastCommandId(static_cast<std::uint32_t>(wParam));
    quessa::CrashGuard guard("CAboutDlg::");
    // A command whose low word is IDOK ends the dialog here and never reaches the base class.
    if (ui::LowWord(wParam) == ui::IDOK) {
        EndDialog(ui::IDOK);
        return true;
    }
    return ui::Dialog::OnCommand(wParam, lParam);
}

CZZTestDlg::CZZTestDlg(DiagnosticsDocument* document, ui::Window* owner)
    : ui::Dialog(ProgramDialog(kDiagnosticsTemplate), owner), document_(document) {
    // The crash handler writes its report when the signal of an invalid access arrives.
    OnControl(kCrashTest, ui::BN_CLICKED, [] { std::raise(SIGSEGV); });
    OnControl(kOldToNew, ui::BN_CLICKED, [this] {
        // Both conversion buttons do nothing when the dialog was opened without a document.
        if (document_ != nullptr) document_->ConvertAttachments(true);
    });
    OnControl(kNewToOld, ui::BN_CLICKED, [this] {
        if (document_ != nullptr) document_->ConvertAttachments(false);
    });
}

bool CZZTestDlg::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    if (auto* list = Item<ui::ListView>(kTestList)) {
        list->SetExtendedStyle(ui::LVS_EX_FULLROWSELECT);
        list->InsertColumn(0, "1", 0, 20);
        list->InsertColumn(1, "2", 0, 40);
        list->InsertItem(0, "Test", 0);
    }
    std::string facts;
    // Without a document the first text field is set empty. The second shows `text` as the caller
    // left it before OnInitDialog ran.
    if (document_ != nullptr) {
        facts = FormatString("HaveAttachments() = %d\n", document_->HaveAttachments() ? 1 : 0) +
                FormatString("HaveAttachmentsNew() = %d\n", document_->HaveAttachmentsNew() ? 1 : 0) +
                FormatString("m_formatread = %d\n", document_->FormatRead());
        ExpandLineFeeds(facts);
    }
    SetDlgItemText(kDocumentText, facts);
    SetDlgItemText(kOwnText, text);
    return true;
}

}  // namespace vizui
