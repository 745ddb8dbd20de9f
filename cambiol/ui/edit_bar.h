// The edit bar under the rate list: one field under each of the fifteen columns, mirroring the row
// under work. A change typed into a month field goes to the view at once; the fields follow the
// columns' widths and the list's sideways scrolling. The bar also keeps the column widths.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "cambiol/main_view_logic.h"
#include "platform/ui/control_bars.h"

class CEditBar : public ui::DialogBar {
public:
    using Widths = std::array<int, CMainViewLogic::kColumnCount>;
    CEditBar();

    // Called with the column and the text of each change the user makes.
    std::function<void(int column, const std::string& text)> onCellEdited;

    // Places each field under its column (from 3 pixels inside its left edge to 2 beyond its right).
    void LayOut(const Widths& widths, int scrollOffset);
    // Empties the fields; with a current line on a writable table the month fields take input.
    void SetEditable(bool lineCurrent, bool readOnly);
    // A program write: the change it causes is not the user's.
    void SetFieldText(int column, const std::string& text);
    std::string FieldText(int column) const;
    void FocusField(int column);
    // The focus to the next field in tab order (the previous one for -1); the month's column when it
    // lands on a month field, else -1.
    int FocusNextMonthField(int direction);

    // "ColWidths" of the profile: true when all fifteen were read.
    bool LoadColumnWidths(Widths& widths) const;
    void SaveColumnWidths(const Widths& widths) const;

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    bool settingText_ = false;
};
