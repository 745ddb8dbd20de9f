// The details of an entry an import refused (212): every field as read, the label of the faulty field
// framed in red with its value, the source file and line, and "Montrer", which shows the file in the
// file manager while it still exists.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/dialog.h"
#include "vizadu/ui/entry_problem.h"

namespace ventries {

inline constexpr int kTemplateDetailsProbleme = 212;

// The label framed for an error number, -1 for a number the table does not name.
int LabelOfError(int error);

class CMessEcDlg : public ui::Dialog {
public:
    explicit CMessEcDlg(vizui::EntryProblem problem);
    // Shows a file in the file manager (the platform's unless set); false when nothing could start.
    std::function<bool(const std::string& utf8Path)> showFile;
    int FramedLabel() const { return m_label; }

protected:
    bool OnInitDialog() override;
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;

private:
    void OnMontrer();

    vizui::EntryProblem m_problem;
    int m_label = -1;
};

}  // namespace ventries
