// The bar above the rate list with the year list and the reference-currency list and their labels.
// Picking a year shows it; picking a reference currency shows its table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control_bars.h"

namespace ui {
class ComboBox;
}

class CToolBarEx : public ui::DialogBar {
public:
    CToolBarEx();

    std::function<void(std::uint16_t year)> onYearSelected;
    std::function<void(const std::string& code)> onReferenceSelected;

    void FillYears(const std::vector<std::uint16_t>& years, std::uint16_t selected);
    // Selects the entry of the year; nothing when the list lacks it.
    void SelectYear(std::uint16_t year);
    bool YearListed(std::uint16_t year) const;
    int YearCount() const;
    void FillReferences(const std::vector<std::string>& codes, const std::string& selected);
    // Replaces the selected reference by the code, appended at the end, and reacts as to a pick.
    void RenameSelectedReference(const std::string& code);
    // Removes the code; the entry at its place (or the one before, for the last) is picked.
    void RemoveReference(const std::string& code);
    int ReferenceCount() const;
    void EnableReferenceList(bool enable);

protected:
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    ui::ComboBox* Years() const;
    ui::ComboBox* References() const;
    void ReferencePicked();
    bool selecting_ = false;
};
