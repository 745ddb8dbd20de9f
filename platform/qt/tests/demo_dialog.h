// A dialog with every control kind the window model has, and a little logic of its own, for the Qt
// peer's tests: rendering, and the same user session driven headless and through the widgets.
#pragma once

#include "platform/ui/data_exchange.h"
#include "platform/ui/tests/logging_dialog.h"

namespace demo {

enum Id {
    kName = 1001,
    kPassword = 1002,
    kRemark = 1003,
    kActive = 1010,
    kPartial = 1011,
    kMonth = 1012,
    kQuarter = 1013,
    kYear = 1014,
    kPeriod = 1020,
    kCode = 1021,
    kList = 1030,
    kTree = 1040,
    kTabs = 1050,
    kListView = 1060,
    kProgress = 1070,
    kQuantity = 1080,
    kSpin = 1081,
    kDate = 1090,
    kCalendar = 1100,
    kSwatch = 1110,
    kTips = 1120,
};

rc::DialogTemplate DemoTemplate();

class DemoDialog : public ui::test::LoggingDialog {
public:
    DemoDialog();
    // Members exchanged with the controls
    std::string name;
    int active = ui::BST_UNCHECKED;
    int period = 0;       // radio index in Mois, Trimestre, Année
    int periodIndex = 0;  // combo 1020
    int quantity = 1;

    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
};

}  // namespace demo
