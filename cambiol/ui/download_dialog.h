// The dialog of the command that downloads the official monthly rates of the shown year: whether the
// rates in the table are replaced and missing currencies added, and a button that empties the cache.
#pragma once

#include <cstdint>

#include "cambiol/ui/auto_close_dialog.h"
#include "cambiol/utilities.h"

class CDownloadModeDlg : public CAutoCloseDialog {
public:
    CDownloadModeDlg(CUniqueWordArray& months, int year, ui::Window* owner = nullptr);
    int createMissing = 0;
    int eraseExisting = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void OnOK() override;

private:
    CUniqueWordArray& months_;
    int year_;
};
