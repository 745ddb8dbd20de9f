// Data exchange between a dialog's members and its controls, run by Dialog::UpdateData through
// DoDataExchange. Loading (saveAndValidate false) writes the members into the controls; saving reads
// and checks them. A failed check shows its message (61712-61716) and throws DataExchangeFailure,
// which UpdateData catches to put the focus on the failing control.
#pragma once

#include <stdexcept>
#include <string>

namespace ui {

class Dialog;
class Window;

struct DataExchangeFailure : std::runtime_error {
    DataExchangeFailure() : std::runtime_error("data exchange failed") {}
};

class DataExchange {
public:
    DataExchange(Dialog& dialog, bool saveAndValidate) : dialog_(dialog), save_(saveAndValidate) {}
    bool SaveAndValidate() const { return save_; }
    Dialog& GetDialog() const { return dialog_; }
    // The control with this id, remembered as the one a failure points at; null when missing.
    Window* PrepareCtrl(int id);
    // Shows nothing more and abandons the exchange.
    [[noreturn]] void Fail();
    // Shows the message box for string `stringId` with %1, %2 replaced, then fails.
    [[noreturn]] void FailWith(unsigned stringId, const std::string& arg1 = {}, const std::string& arg2 = {});
    Window* FailedControl() const { return last_; }

private:
    Dialog& dialog_;
    bool save_;
    Window* last_ = nullptr;
};

// Text of any control. Loading a string into an edit with a limit set by DDV_MaxChars keeps the limit.
void DDX_Text(DataExchange& dx, int id, std::string& value);
// Whole numbers: blanks around, optional sign, digits; anything else fails with 61712.
void DDX_Text(DataExchange& dx, int id, int& value);
void DDX_Text(DataExchange& dx, int id, unsigned& value);
void DDX_Text(DataExchange& dx, int id, long long& value);
// Real numbers, C-locale decimal point; loading writes up to 6 (float) or 15 (double) significant
// digits; a text that is not a number fails with 61713.
void DDX_Text(DataExchange& dx, int id, float& value);
void DDX_Text(DataExchange& dx, int id, double& value);
// Loading sets the edit's limit; saving fails with 61716 when the text is longer.
void DDV_MaxChars(DataExchange& dx, const std::string& value, int maxChars);
// Saving fails with 61714 outside min..max.
void DDV_MinMaxInt(DataExchange& dx, long long value, long long minimum, long long maximum);
// Saving fails with 61715 outside min..max.
void DDV_MinMaxDouble(DataExchange& dx, double value, double minimum, double maximum);
// Check box state BST_*.
void DDX_Check(DataExchange& dx, int id, int& value);
// Index of the checked radio of the WS_GROUP group that starts at `id`; -1 when none.
void DDX_Radio(DataExchange& dx, int id, int& value);
// Combo box selection index (-1 = none).
void DDX_CBIndex(DataExchange& dx, int id, int& index);
// Combo box text: loading selects the first item that starts with the value (an editable combo shows
// the value even when no item matches); saving reads the shown text.
void DDX_CBString(DataExchange& dx, int id, std::string& value);
// As DDX_CBString, but loading selects only an item equal to the value.
void DDX_CBStringExact(DataExchange& dx, int id, std::string& value);
// List box selection index.
void DDX_LBIndex(DataExchange& dx, int id, int& index);

}  // namespace ui
