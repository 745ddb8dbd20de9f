/*
 * Implements the DDX and DDV routines. Each exchange starts with PrepareCtrl, which records the
 * control for a later failure, and returns quietly when there is no such control or it has the
 * wrong type. Loading writes the member into the control. Saving reads and parses the control. Any
 * parse or range failure goes through FailWith, which shows a message and throws, so the member is
 * not assigned after a failure.
 */
#include "platform/ui/data_exchange.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/base/cformat.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"

namespace ui {

namespace {

// Strips only spaces and tabs: "  42\t" gives "42", and an all-blank text gives an empty string,
// which the parsers refuse.
std::string Trimmed(const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = text.find_last_not_of(" \t");
    return text.substr(b, e - b + 1);
}

// Whole number with optional sign; false on anything else or overflow of the bounds.
bool ParseWhole(const std::string& text, long long minimum, long long maximum, long long& out) {
    std::string t = Trimmed(text);
    if (t.empty()) return false;
    size_t i = 0;
    bool negative = false;
    if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        ++i;
    }
    // A lone sign is not a number.
    if (i == t.size()) return false;
    unsigned long long magnitude = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        magnitude = magnitude * 10 + static_cast<unsigned>(t[i] - '0');
        // This also refuses "-9223372036854775808", whose magnitude is one above the limit.
        if (magnitude > 9223372036854775807ULL) return false;
    }
    long long v = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    // The bounds come from the caller; for unsigned they are 0..UINT32_MAX, so "-1" fails here.
    if (v < minimum || v > maximum) return false;
    out = v;
    return true;
}

// Decimal number in the C locale's form, whatever the user interface locale is.
bool ParseReal(const std::string& text, double& out) {
    std::string t = Trimmed(text);
    if (t.empty()) return false;
    // Screens characters first, so hexadecimal, inf, nan or a comma as the decimal point are
    // refused before parsing.
    for (char c : t) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    }
    std::size_t consumed = 0;
    errno = 0;
    double v = plat::ParseDoubleC(t, &consumed);
    // The whole trimmed text must be consumed, and a result flagged ERANGE or not finite fails.
    if (consumed == 0 || consumed != t.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string FormatReal(double value, int digits) {
    // %g drops trailing zeros, so 2.0 becomes "2", and 0.1f at 6 digits becomes "0.1".
    return plat::FormatC("%.*g", digits, value);
}

template <typename T>
void ExchangeWhole(DataExchange& dx, int id, T& value, long long minimum, long long maximum) {
    Window* w = dx.PrepareCtrl(id);
    if (w == nullptr) return;
    if (!dx.SaveAndValidate()) {
        w->SetWindowText(std::to_string(value));
        return;
    }
    long long parsed = 0;
    if (!ParseWhole(w->GetWindowText(), minimum, maximum, parsed)) dx.FailWith(61712);
    value = static_cast<T>(parsed);
}

template <typename T>
void ExchangeReal(DataExchange& dx, int id, T& value, int digits) {
    Window* w = dx.PrepareCtrl(id);
    if (w == nullptr) return;
    if (!dx.SaveAndValidate()) {
        w->SetWindowText(FormatReal(value, digits));
        return;
    }
    double parsed = 0;
    if (!ParseReal(w->GetWindowText(), parsed)) dx.FailWith(61713);
    value = static_cast<T>(parsed);
}

// The selection index of a combo box or list box.
template <typename Control>
void ExchangeIndex(DataExchange& dx, int id, int& index) {
    // A control of another type is skipped, just like a missing one.
    auto* control = dynamic_cast<Control*>(dx.PrepareCtrl(id));
    if (control == nullptr) return;
    if (dx.SaveAndValidate()) {
        index = control->GetCurSel();
    } else {
        control->SetCurSel(index);
    }
}

// A combo box's text; loading selects the matching item (exact or by prefix).
void ExchangeComboString(DataExchange& dx, int id, std::string& value, bool exact) {
    auto* combo = dynamic_cast<ComboBox*>(dx.PrepareCtrl(id));
    if (combo == nullptr) return;
    if (dx.SaveAndValidate()) {
        value = combo->GetWindowText();
        return;
    }
    int found = exact ? combo->FindStringExact(-1, value) : combo->FindString(-1, value);
    combo->SetCurSel(found);
    // When nothing matches, only an editable combo takes the value as its text.
    if (found == CB_ERR && !combo->IsDropDownList()) combo->SetWindowText(value);
}

}  // namespace

Window* DataExchange::PrepareCtrl(int id) {
    last_ = dialog_.GetDlgItem(id);
    return last_;
}

// Throws with no message; FailWith ends here once its message has been shown.
void DataExchange::Fail() { throw DataExchangeFailure(); }

void DataExchange::FailWith(unsigned stringId, const std::string& arg1, const std::string& arg2) {
    AfxMessageBox(FormatMessageText(LoadString(stringId), {arg1, arg2}), MB_OK | MB_ICONWARNING, stringId);
    Fail();
}

void DDX_Text(DataExchange& dx, int id, std::string& value) {
    Window* w = dx.PrepareCtrl(id);
    if (w == nullptr) return;
    if (dx.SaveAndValidate()) {
        value = w->GetWindowText();
    } else {
        w->SetWindowText(value);
    }
}

void DDX_Text(DataExchange& dx, int id, int& value) { ExchangeWhole(dx, id, value, INT32_MIN, INT32_MAX); }
void DDX_Text(DataExchange& dx, int id, unsigned& value) { ExchangeWhole(dx, id, value, 0, UINT32_MAX); }
void DDX_Text(DataExchange& dx, int id, long long& value) { ExchangeWhole(dx, id, value, INT64_MIN, INT64_MAX); }
void DDX_Text(DataExchange& dx, int id, float& value) { ExchangeReal(dx, id, value, 6); }
void DDX_Text(DataExchange& dx, int id, double& value) { ExchangeReal(dx, id, value, 15); }

// When loading, nothing is checked; instead, the edit that PrepareCtrl last recorded gets the
// limit, so this call must follow its DDX_Text. When saving, the byte length is compared, so an
// 11-byte text with maxChars 10 fails with 61716.
void DDV_MaxChars(DataExchange& dx, const std::string& value, int maxChars) {
    if (!dx.SaveAndValidate()) {
        if (auto* edit = dynamic_cast<Edit*>(dx.FailedControl())) edit->LimitText(maxChars);
        return;
    }
    if (static_cast<int>(value.size()) > maxChars) dx.FailWith(61716, std::to_string(maxChars));
}

void DDV_MinMaxInt(DataExchange& dx, long long value, long long minimum, long long maximum) {
    if (dx.SaveAndValidate() && (value < minimum || value > maximum))
        dx.FailWith(61714, std::to_string(minimum), std::to_string(maximum));
}

void DDV_MinMaxDouble(DataExchange& dx, double value, double minimum, double maximum) {
    if (dx.SaveAndValidate() && (value < minimum || value > maximum))
        dx.FailWith(61715, FormatReal(minimum, 15), FormatReal(maximum, 15));
}

void DDX_Check(DataExchange& dx, int id, int& value) {
    auto* b = dynamic_cast<Button*>(dx.PrepareCtrl(id));
    if (b == nullptr) return;
    if (dx.SaveAndValidate()) {
        value = b->GetCheck();
    } else {
        b->SetCheck(value);
    }
}

// Only radio buttons in the group are numbered. Saving starts at -1 and keeps the first checked
// index, so if the second of three is checked it gives 1. Loading checks only the button whose
// index equals value, so -1 unchecks them all.
void DDX_Radio(DataExchange& dx, int id, int& value) {
    Window* first = dx.PrepareCtrl(id);
    if (first == nullptr) return;
    if (dx.SaveAndValidate()) value = -1;
    int index = 0;
    for (Window* w : dx.GetDialog().GroupOf(first)) {
        auto* b = dynamic_cast<Button*>(w);
        if (b == nullptr || !b->IsRadioButton()) continue;
        if (dx.SaveAndValidate()) {
            if (b->GetCheck() == BST_CHECKED && value == -1) value = index;
        } else {
            b->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
        }
        ++index;
    }
}

void DDX_CBIndex(DataExchange& dx, int id, int& index) { ExchangeIndex<ComboBox>(dx, id, index); }

void DDX_CBString(DataExchange& dx, int id, std::string& value) { ExchangeComboString(dx, id, value, false); }

void DDX_CBStringExact(DataExchange& dx, int id, std::string& value) { ExchangeComboString(dx, id, value, true); }

void DDX_LBIndex(DataExchange& dx, int id, int& index) { ExchangeIndex<ListBox>(dx, id, index); }

}  // namespace ui
