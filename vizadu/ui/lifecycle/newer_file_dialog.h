// The notice of a file written by a newer program version that this one cannot read (dialog 271):
// a warning and a button that runs the program's internet update. It has no OK or Cancel button;
// the user closes it with the close box or Escape.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/dialog.h"

namespace vizui {

inline constexpr int kNewerFileTemplate = 271;

enum NewerFileControl : int {
    kNewerFileText = 158,
    kNewerFileIcon = 162,
    kNewerFileUpdate = 161,
};

rc::DialogTemplate NewerFileTemplate();

class CIncompatDlg : public ui::Dialog {
public:
    // update runs the internet update (command 32994); the notice stays open afterwards.
    explicit CIncompatDlg(std::function<void()> update, ui::Window* owner = nullptr);

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;

private:
    std::function<void()> update_;
};

}  // namespace vizui
