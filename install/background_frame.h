// The background window on screen: a window of the background's size whose whole client area the
// background paints. It takes no input and follows the background's title and progress.
#pragma once

#include "platform/ui/dialog.h"

namespace inst {

class BackgroundWindow;

class BackgroundFrame : public ui::Dialog {
public:
    explicit BackgroundFrame(BackgroundWindow& background);
    ~BackgroundFrame() override;

    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;

private:
    BackgroundWindow& background_;
};

}  // namespace inst
