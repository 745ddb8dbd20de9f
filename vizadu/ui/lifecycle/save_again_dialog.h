// The second question before closing without saving (dialog 339): how long the user has worked
// without saving, with "Fermer sans enregistrer" and "Annuler". Under two minutes it ends by itself,
// unseen, as if the user had closed without saving.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/dialog.h"
#include "vizadu/lifecycle/close_document.h"

namespace vizui {

inline constexpr int kSaveAgainTemplate = 339;

enum SaveAgainControl : int {
    kSaveAgainIcon = 158,
    kSaveAgainName = 159,      // the file name, bold and larger
    kSaveAgainTime = 151,      // "... pendant %s sans enregistrer."
    kSaveAgainClose = 7,       // "Fermer sans enregistrer"
    kSaveAgainMoreThanOne = 162,  // "plus d'une %s"
    kSaveAgainMoreThan = 163,     // "plus de %d %s"
    kSaveAgainMinute = 164,
    kSaveAgainMinutes = 165,
    kSaveAgainHour = 166,
    kSaveAgainHours = 150,
};

rc::DialogTemplate SaveAgainTemplate();

class CSaveAgainDlg : public ui::Dialog {
public:
    // name: the file's display name; duration: the time since the last save or the open.
    CSaveAgainDlg(std::string name, lifecycle::UnsavedDuration duration, ui::Window* owner = nullptr);

    bool OnInitDialog() override;
    // The dialog ended by itself (under two minutes), not by the user.
    bool ClosedByItself() const { return closedByItself_; }
    // The duration as control 151 says it ("plus de 5 minutes").
    std::string DurationText() const;
    // What the close makes of the dialog's end.
    lifecycle::SaveAgainAnswer Answer(int result) const;

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;

private:
    std::string name_;
    lifecycle::UnsavedDuration duration_;
    bool closedByItself_ = false;
};

}  // namespace vizui
