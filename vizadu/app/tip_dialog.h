// "Astuce du jour": the tip that follows the last one shown, and the next one on "Astuce suivante".
#pragma once

#include <string>

#include "platform/ui/dialog.h"
#include "vizadu/app/tip_reader.h"

namespace vapp {

inline constexpr int kTipTemplate = 204;
inline constexpr int ID_TIP_OF_THE_DAY = 57703;

class CTipDlg : public ui::Dialog {
public:
    CTipDlg(const std::string& tipFile, ProfileSection tipSettings, ui::Window* owner = nullptr);

    // Without a tips file nothing is shown and the answer is IDOK.
    int DoModal();
    bool OnInitDialog() override;
    void OnOK() override;

    const std::string& TipText() const { return reader_.TipText(); }

private:
    void OnNextTip();

    ProfileSection settings_;
    CTipReader reader_;
    bool showAtStartup_;
};

// Whether the tips file can be read; asked once per run, the answer kept.
bool IsTipFileAvailable(const std::string& tipFile);

}  // namespace vapp
