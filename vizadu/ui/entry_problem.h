// Two small modal helpers: the message that an entry read from an exchange or import file could not
// be taken over, with a button that opens the entry's details; and the folder picker that starts in
// a given folder.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/ui/dialog.h"

namespace vizui {

inline constexpr int kEntryProblemTemplate = 211;

// The entry as read from the file, as texts: date, debit account, credit account, piece number,
// entry text, amount, foreign amount, exchange rate, VAT gross or net, VAT type, VAT code, analytic
// code, imputation period.
using EntryTexts = std::array<std::string, 13>;

struct EntryProblem {
    EntryTexts entry;
    std::string fileName;
    std::string lineText;
    std::string message;
    int error = 0;  // decides the label the details dialog marks
};

class CMessDlg : public ui::Dialog {
public:
    static constexpr int kMessage = 158;
    static constexpr int kIcon = 159;
    static constexpr int kShowDetails = 161;

    // `showDetails` shows the entry-details dialog of the entry line.
    CMessDlg(ui::Window* parent, std::function<void(const EntryProblem&)> showDetails);
    void SetMessage(std::string text) { message_ = std::move(text); }

    // The message with its OK button; "Montre les détails" (or closing it) opens the details.
    void ShowEntryProblem(const EntryProblem& problem);

    bool OnInitDialog() override;

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;

private:
    std::string message_;
    std::function<void(const EntryProblem&)> showDetails_;
};

class CDirPickDlg {
public:
    // Every picker starts in the folder of the one constructed last.
    CDirPickDlg(std::string initialFolder, ui::Window* owner, std::string title);
    // IDOK with the chosen folder in Folder(), or IDCANCEL with the folder unchanged.
    virtual int DoModal();
    virtual ~CDirPickDlg() = default;
    const std::string& Folder() const { return folder_; }

private:
    ui::Window* owner_;
    std::string folder_;  // UTF-8
    std::string title_;   // cp1252
};

}  // namespace vizui
