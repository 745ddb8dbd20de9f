// The notice of a file that another user holds or that cannot be written (dialog 395): it offers to
// open the file for consultation only. "&Non" refuses the open; "&Oui", or Escape, opens it read-only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/dialog.h"

namespace vizui {

inline constexpr int kFileIsOpenTemplate = 395;

enum FileIsOpenControl : int {
    kFileIsOpenIcon = 158,
    kFileIsOpenText = 159,      // "La comptabilité \"%1\" est actuellement utilisée ..."
    kFileIsOpenQuestion = 162,
};

rc::DialogTemplate FileIsOpenTemplate();

class CFileIsOpenDlg : public ui::Dialog {
public:
    explicit CFileIsOpenDlg(ui::Window* owner = nullptr);

    // The file name with its extension, put into the placeholder.
    void SetFileName(std::string name) { name_ = std::move(name); }
    bool OnInitDialog() override;
    // What the open makes of the dialog's end: only "&Non" refuses.
    static bool OpensReadOnly(int result) { return result != ui::IDNO; }

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;

private:
    std::string name_;
};

}  // namespace vizui
