/*
 * Dialog of the rate download. Two check boxes map to createMissing and eraseExisting, a label
 * shows the year, and a button empties the rates cache. On OK it refills the month list that the
 * caller passed by reference.
 */
#include "cambiol/ui/download_dialog.h"

#include "cambiol/answer_cache.h"
#include "cambiol/cambiol_ids.h"
#include "platform/base/cformat.h"
#include "platform/ui/messages.h"

namespace {

constexpr int kYearText = 1005;
constexpr int kEraseExisting = 1020;
constexpr int kCreateMissing = 1019;
constexpr int kClearCache = 1103;

}  // namespace

CDownloadModeDlg::CDownloadModeDlg(CUniqueWordArray& months, int year, ui::Window* owner)
    : CAutoCloseDialog(IDD_DOWNLOAD, owner), months_(months), year_(year) {
    // After clearing, the button is enabled only if the cache still reports entries.
    OnControl(kClearCache, ui::BN_CLICKED, [this] {
        ClearRatesCache();
        EnableDlgItem(kClearCache, !IsRatesCacheEmpty());
    });
}

bool CDownloadModeDlg::OnInitDialog() {
    const bool result = CAutoCloseDialog::OnInitDialog();
    // The label's template text serves as the format, with the year as its argument.
    SetDlgItemText(kYearText, plat::FormatText(GetDlgItemText(kYearText), {year_}));
    EnableDlgItem(kClearCache, !IsRatesCacheEmpty());
    UpdateData(false);
    return result;
}

void CDownloadModeDlg::DoDataExchange(ui::DataExchange& dx) {
    ui::DDX_Check(dx, kEraseExisting, eraseExisting);
    ui::DDX_Check(dx, kCreateMissing, createMissing);
}

void CDownloadModeDlg::OnOK() {
    months_.RemoveAll();
    // The list is emptied and then filled with all twelve months, numbered 0 to 11, whatever it
    // held before.
    for (std::uint16_t month = 0; month < 12; ++month) months_.AddUnique(month);
    CAutoCloseDialog::OnOK();
}
