// The rate list of the shown year: one row per currency, fifteen columns (code, unit, the twelve
// months, country), drawn by the view itself with the row and cell under work highlighted and the
// rates that differ from the last download marked. The row under work is mirrored in the edit bar;
// the view carries the commands on currencies, years and column widths.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cambiol/main_view_logic.h"
#include "cambiol/ui/edit_bar.h"
#include "platform/ui/view.h"

class CMainView : public ui::View {
public:
    static constexpr int kHeaderHeight = 22;
    static constexpr int kLineHeight = 19;
    static constexpr ui::Colour kMarkColour = ui::Rgb(255, 220, 190);

    CMainView(CMainDoc& doc, CEditBar& editBar);

    void OnDraw(ui::DC& dc) override;
    void OnUpdate(ui::View* sender, ui::LPARAM hint) override;

    // The row of the code becomes the row under work and the column the cell; the edit bar follows.
    void SelectCell(const std::string& code, int column);
    // The shown year changes: no row under work.
    void SetCurrentYear(std::uint16_t year);
    void SetStandardWidths();
    const CEditBar::Widths& Widths() const { return widths_; }
    CMainViewLogic& Logic() { return logic_; }
    const std::vector<std::string>& Codes() const { return codes_; }

    // Commands (also from the frame's menu).
    void NewCurrency();
    void ChangeCurrency();
    void DeleteCurrency();
    void DeleteAllCurrencies();
    void NewYear();
    void DeleteYear();
    void Escape();

    // The year list's size, for the year commands.
    std::function<int()> listedYears;
    // A year was added or removed: the frame shows it.
    std::function<void(std::uint16_t year)> yearChanged;

protected:
    bool OnInput(const ui::InputMessage& input) override;

private:
    void RegisterCommands();
    void FillEditBar();
    void MoveLine(int delta);
    void FitWidths(bool withTitles);

    CMainDoc& doc_;
    CEditBar& editBar_;
    CMainViewLogic logic_;
    std::vector<std::string> codes_;
    CEditBar::Widths widths_{};
};
