// The About box and the developers' diagnostics dialog.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/dialog.h"

namespace vizui {

inline constexpr int kAboutTemplate = 100;
inline constexpr int kDiagnosticsTemplate = 505;

// The About box: name, version and legal notice, a link to the maker's site and the update command.
// Every command it routes is recorded for the crash report and runs under the crash guard.
class CAboutDlg : public ui::Dialog {
public:
    explicit CAboutDlg(ui::Window* owner = nullptr);

    std::string siteAddress = "https://www.corvant.ch";
    // Opens an address with the user's program; the shell unless replaced.
    std::function<void(const std::string&)> openAddress;
    // The application's update through the internet.
    std::function<void()> onUpdate;

    bool OnInitDialog() override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;
};

// What the diagnostics dialog shows of and does with a document.
class DiagnosticsDocument {
public:
    virtual ~DiagnosticsDocument() = default;
    virtual bool HaveAttachments() const = 0;
    virtual bool HaveAttachmentsNew() const = 0;
    virtual int FormatRead() const = 0;
    // Converts the attachment storage to the new form (`toNew`) or back.
    virtual void ConvertAttachments(bool toNew) = 0;
};

class CZZTestDlg : public ui::Dialog {
public:
    // `document` may be null (opened from the application).
    explicit CZZTestDlg(DiagnosticsDocument* document, ui::Window* owner = nullptr);

    std::string text;  // shown in the second text field
    bool OnInitDialog() override;

private:
    DiagnosticsDocument* document_;
};

}  // namespace vizui
