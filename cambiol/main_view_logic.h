// What the main view decides about the rates of the shown year: the text of each cell, which cells
// are marked as differing from the last download, the row and column under work, the typing into a
// month field (stored at once) and Escape, which puts back the text the cell had before the edit,
// and which commands are open. The windows (list, edit bar) only show it.
#pragma once

#include <string>

#include "cambiol/main_doc.h"

class CMainViewLogic {
public:
    static constexpr int kColumnCount = 15;  // code, unit, twelve months, country
    static constexpr int kFirstMonthColumn = 2;
    static constexpr int kLastMonthColumn = 13;

    explicit CMainViewLogic(CMainDoc& doc) : doc_(doc) {}

    // The text a cell shows: the code, the unit, a month's rate (empty for no rate) or the country.
    std::string CellText(const std::string& code, int column) const;
    // A month whose rate differs from the proposed one, or the code of a line no download supplied;
    // only for CHF rates.
    bool IsCellMarked(const std::string& code, int column) const;

    // The row under work (empty: none); moving to another row or column ends the edit.
    void SetCurrentLine(const std::string& code);
    void SetCurrentColumn(int column);
    const std::string& CurrentLine() const { return line_; }
    int CurrentColumn() const { return column_; }
    bool EditInProgress() const { return editing_; }

    // A field of the edit bar changed: a month's text is stored as the line's rate at once.
    void OnCellEdited(int column, const std::string& text);
    // Escape: the text the current cell had before the edit, stored again; nothing without an edit.
    std::string Escape();
    // Enter: ends the edit, keeping what was typed.
    void Enter() { editing_ = false; }

    bool IsCommandEnabled(int commandId, int listedYears) const;

private:
    CMainDoc& doc_;
    std::string line_;
    int column_ = -1;
    bool editing_ = false;
    std::string savedText_;
};
