/*
 * Small modal dialogs that collect a currency line, a year, a new reference currency, a renamed
 * code or a table's code. Each one exchanges its public fields with its controls in
 * DoDataExchange. Its OnOK reads the controls back and runs its checks before calling the base
 * OnOK, so a failed check keeps the dialog open. CNewLineDlg and CNewYearDlg ask the document so
 * that a code or year the table already holds is refused.
 */
#include "cambiol/ui/currency_dialogs.h"

#include "cambiol/cambiol_ids.h"
#include "cambiol/main_doc.h"
#include "cambiol/utilities.h"
#include "platform/ui/messages.h"

namespace {

constexpr int kCodeField = 1001;
constexpr int kCountryField = 1003;
constexpr int kUnitField = 1004;
constexpr int kChangeCaption = 1005;
constexpr int kSecondField = 1002;

}  // namespace

CNewLineDlg::CNewLineDlg(CMainDoc& doc, ui::Window* owner) : CAutoCloseDialog(IDD_NEW_LINE, owner), doc_(doc) {
    // Each keystroke in the code field decides again whether OK can be pressed.
    OnControl(kCodeField, ui::EN_CHANGE, [this] { EnableOk(); });
}

void CNewLineDlg::DoDataExchange(ui::DataExchange& dx) {
    DDX_TextTrimmed(dx, kCodeField, code);
    DDX_TextTrimmed(dx, kCountryField, country);
    ui::DDX_Text(dx, kUnitField, unit);
}

// Reads the control itself rather than the field code, which only UpdateData fills; OK stays
// disabled while the code is empty or only blanks.
void CNewLineDlg::EnableOk() { EnableDlgItem(ui::IDOK, !TrimSpaces(GetDlgItemText(kCodeField)).empty()); }

bool CNewLineDlg::OnInitDialog() {
    const bool result = CAutoCloseDialog::OnInitDialog();
    UpdateData(false);
    // The code as opened is remembered, so in change mode a code left unchanged is not compared
    // with itself and refused.
    initialCode_ = code;
    EnableOk();
    // In change mode the window caption is taken from the text of a hidden control of the
    // template.
    if (changeMode) SetWindowText(GetDlgItemText(kChangeCaption));
    return result;
}

void CNewLineDlg::OnOK() {
    if (!UpdateData(true)) return;
    // Example: opening on "USD" and keeping "USD" skips the lookup; typing "EUR" when the current
    // year already has EUR shows the message and keeps the dialog open.
    if (code != initialCode_ && doc_.Tables().CurrencyExists(code, doc_.GetCurrentYear())) {
        ShowMessage(IDS_CODE_EXISTS);
        return;
    }
    // A unit of zero is refused, and the dialog stays open.
    if (unit == 0) {
        ShowMessage(IDS_UNIT_ZERO);
        return;
    }
    CAutoCloseDialog::OnOK();
}

CNewYearDlg::CNewYearDlg(CMainDoc& doc, ui::Window* owner) : CAutoCloseDialog(IDD_NEW_YEAR, owner), doc_(doc) {}

void CNewYearDlg::DoDataExchange(ui::DataExchange& dx) {
    ui::DDX_Text(dx, kCodeField, year);
    // A year outside the range fails the exchange, so UpdateData(true) in OnOK returns false and
    // nothing else runs.
    ui::DDV_MinMaxInt(dx, year, 1900, 2038);
}

void CNewYearDlg::OnOK() {
    if (!UpdateData(true)) return;
    // The range check has already passed, so the year fits in 16 bits.
    if (doc_.YearKnown(static_cast<std::uint16_t>(year))) {
        ShowMessage(IDS_YEAR_EXISTS);
        return;
    }
    CAutoCloseDialog::OnOK();
}

CNewRefDlg::CNewRefDlg(ui::Window* owner) : CAutoCloseDialog(IDD_NEW_REF, owner) {}

void CNewRefDlg::DoDataExchange(ui::DataExchange& dx) {
    DDX_TextTrimmed(dx, kCodeField, code);
    ui::DDV_MaxChars(dx, code, 3);
    ui::DDX_Text(dx, kSecondField, year);
    ui::DDV_MinMaxInt(dx, year, 1900, 2037);
}

CRenameDlg::CRenameDlg(ui::Window* owner) : CAutoCloseDialog(IDD_RENAME_REF, owner) {}

void CRenameDlg::DoDataExchange(ui::DataExchange& dx) {
    ui::DDX_Text(dx, kCodeField, oldCode);
    ui::DDX_Text(dx, kSecondField, newCode);
    ui::DDV_MaxChars(dx, newCode, 3);
}

void CRenameDlg::OnOK() {
    if (CheckIsoCode(*this, kSecondField)) CAutoCloseDialog::OnOK();
    newCode = UpperCase(newCode);
}

CConvertDlg::CConvertDlg(ui::Window* owner) : CAutoCloseDialog(IDD_CONVERT, owner) {}

void CConvertDlg::DoDataExchange(ui::DataExchange& dx) {
    ui::DDX_Text(dx, kCodeField, code);
    ui::DDV_MaxChars(dx, code, 3);
}

void CConvertDlg::OnOK() {
    // A code that is not three letters keeps the dialog open, with the field selected by
    // CheckIsoCode.
    if (!CheckIsoCode(*this, kCodeField)) return;
    CAutoCloseDialog::OnOK();
    code = UpperCase(code);
}
