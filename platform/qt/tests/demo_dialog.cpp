/*
 * Builds a demonstration dialog that holds one of each kind of control, for the Qt tests.
 * DemoTemplate lays out the controls, and the constructor wires three handlers that log and link
 * controls. OnInitDialog fills the lists, tree, tabs and list view and sets initial values before
 * calling the base, and DoDataExchange ties controls to member fields. A custom control class,
 * DemoSwatch, is registered during static initialization so the template's custom control can be
 * created.
 */
#include "platform/qt/tests/demo_dialog.h"

#include "platform/ui/common_controls.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/edit.h"
#include "platform/ui/listview.h"
#include "platform/ui/lists.h"
#include "platform/ui/static_button.h"
#include "platform/ui/treeview.h"

namespace demo {

namespace {

// An owner-drawn colour swatch with its caption.
class Swatch : public ui::CustomControl {
public:
    // Paints in client coordinates from 0,0 at the control's own size: a dark green fill, a black
    // frame and the white caption wrapped inside a 3-unit inset.
    void OnPaint(ui::DC& dc) override {
        const ui::Rect r{0, 0, GetRect().Width(), GetRect().Height()};
        dc.FillSolidRect(r, ui::Rgb(0x2E, 0x7D, 0x32));
        dc.FrameRect(r, ui::Brush{false, ui::Rgb(0, 0, 0)});
        dc.SetBkMode(ui::TRANSPARENT);
        dc.SetTextColor(ui::Rgb(255, 255, 255));
        ui::Rect text = r.Inflate(-3, -3);
        dc.DrawText(GetWindowText(), text, ui::DT_CENTER | ui::DT_WORDBREAK);
    }
};

// Registers the class during static initialization. The flag exists only to give the call a place
// to run.
const bool kSwatchRegistered = [] {
    ui::Dialog::RegisterControlClass("DemoSwatch", [] { return std::make_unique<Swatch>(); });
    return true;
}();

}  // namespace

rc::DialogTemplate DemoTemplate() {
    using namespace ui::build;
    using rc::ControlKind;
    using namespace ui;
    // Controls use the same units as the template's 400 by 250: the button row at y 230, 14 high,
    // ends at 244, inside the dialog.
    rc::DialogTemplate t = ui::build::Template("D\xE9monstration des contr\xF4les", 400, 250);
    t.controls = {
        GroupBox(IDC_STATIC, "Client", 7, 5, 190, 80),
        LText(IDC_STATIC, "&Nom :", 14, 20, 52, 8),
        EditText(kName, 70, 18, 120, 12),
        LText(IDC_STATIC, "Mot de &passe :", 14, 36, 54, 8),
        EditText(kPassword, 70, 34, 120, 12, ES_PASSWORD),
        LText(IDC_STATIC, "&Remarque :", 14, 52, 52, 8),
        EditText(kRemark, 70, 50, 120, 28, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL),
        GroupBox(IDC_STATIC, "Options", 7, 88, 190, 52),
        AutoCheckBox(kActive, "&Actif", 14, 100, 70, 10),
        Auto3State(kPartial, "Pa&rtiel", 14, 114, 70, 10),
        AutoRadio(kMonth, "&Mois", 100, 100, 80, 10, true),
        AutoRadio(kQuarter, "&Trimestre", 100, 112, 80, 10, false),
        AutoRadio(kYear, "A&nn\xE9" "e", 100, 124, 80, 10, false),
        LText(IDC_STATIC, "P\xE9riode :", 7, 148, 40, 8),
        Combo(kPeriod, 50, 146, 70, 80, CBS_DROPDOWNLIST | WS_GROUP),
        Combo(kCode, 125, 146, 72, 80, CBS_DROPDOWN),
        List(kList, 7, 163, 90, 52),
        Control(ControlKind::TreeView, kTree, "", 102, 163, 95, 52, WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES),
        Control(ControlKind::Tab, kTabs, "", 205, 5, 188, 14, WS_TABSTOP),
        Control(ControlKind::ListView, kListView, "", 205, 20, 188, 64, WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL),
        LText(IDC_STATIC, "Avancement :", 205, 91, 50, 8),
        Control(ControlKind::Progress, kProgress, "", 258, 90, 135, 10, WS_BORDER),
        LText(IDC_STATIC, "&Quantit\xE9 :", 205, 106, 50, 8),
        EditText(kQuantity, 258, 104, 28, 12, ES_NUMBER),
        Control(ControlKind::Spin, kSpin, "", 286, 104, 10, 12, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | 0x0010u),
        LText(IDC_STATIC, "Date :", 303, 106, 24, 8),
        Control(ControlKind::DatePicker, kDate, "", 327, 104, 66, 12, WS_TABSTOP),
        Control(ControlKind::MonthCalendar, kCalendar, "", 205, 121, 140, 94, WS_TABSTOP),
        Control(ControlKind::Custom, kSwatch, "Couleur du compte", 350, 121, 43, 40, 0, "DemoSwatch"),
        Control(ControlKind::Static, IDC_STATIC, "", 7, 222, 386, 1, SS_ETCHEDHORZ),
        DefPushButton(IDOK, "OK", 233, 230, 50, 14),
        PushButton(IDCANCEL, "Annuler", 288, 230, 50, 14),
        PushButton(ID_HELP, "Aide", 343, 230, 50, 14),
    };
    return t;
}

DemoDialog::DemoDialog() : LoggingDialog(DemoTemplate()) {
    OnControl(kActive, ui::BN_CLICKED, [this] {
        // Logs "on" for any nonzero check state.
        log.push_back("logic: remark " + std::string(IsDlgButtonChecked(kActive) ? "on" : "off"));
        // Only a full check enables the remark.
        EnableDlgItem(kRemark, IsDlgButtonChecked(kActive) == ui::BST_CHECKED);
    });
    OnControl(kPeriod, ui::CBN_SELCHANGE, [this] {
        log.push_back("logic: code from period");
        // Copies the first three characters of the period: "Mars" gives "Mar". The drop-down combo
        // accepts any text.
        SetDlgItemText(kCode, GetDlgItemText(kPeriod).substr(0, 3));
    });
    // Every change to the name overwrites the code, including a code set from the period.
    OnControl(kName, ui::EN_CHANGE, [this] { SetDlgItemText(kCode, GetDlgItemText(kName)); });
}

bool DemoDialog::OnInitDialog() {
    using namespace ui;
    for (const char* p : {"Janvier", "F\xE9vrier", "Mars", "Avril"}) GetComboBox(kPeriod)->AddString(p);
    for (const char* c : {"TVA normale", "TVA r\xE9" "duite", "Exon\xE9r\xE9"}) GetComboBox(kCode)->AddString(c);
    for (const char* a : {"1000 Caisse", "1020 Banque", "1100 D\xE9" "biteurs", "2000 Cr\xE9" "anciers"}) GetListBox(kList)->AddString(a);
    // Selects the second account, at index 1.
    GetListBox(kList)->SetCurSel(1);

    auto* tree = Item<TreeView>(kTree);
    TreeItem actifs = tree->InsertItem("Actifs");
    tree->InsertItem("Liquidit\xE9s", actifs);
    tree->InsertItem("Cr\xE9" "ances", actifs);
    TreeItem passifs = tree->InsertItem("Passifs");
    tree->InsertItem("Dettes", passifs);
    // Only the first branch is expanded and selected, and the second stays collapsed.
    tree->Expand(actifs, TVE_EXPAND);
    tree->SelectItem(actifs);

    auto* tabs = Item<Tab>(kTabs);
    // Each tab is appended at the current count, keeping the order of the list.
    for (const char* s : {"G\xE9n\xE9ral", "Comptes", "TVA"}) tabs->InsertItem(tabs->GetItemCount(), s);

    auto* lv = Item<ListView>(kListView);
    lv->SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    lv->InsertColumn(0, "Compte", 0, 70);
    lv->InsertColumn(1, "Libell\xE9", 0, 120);
    lv->InsertColumn(2, "Solde", 1, 80);
    const char* rows[][3] = {{"1000", "Caisse", "1'250.00"}, {"1020", "Banque", "48'310.45"}, {"3200", "Ventes", "-12'004.10"}};
    for (int i = 0; i < 3; ++i) {
        // Rows carry the item data 100, 101 and 102.
        lv->InsertItem(i, rows[i][0], 100 + i);
        lv->SetItemText(i, 1, rows[i][1]);
        lv->SetItemText(i, 2, rows[i][2]);
    }
    // The second row is checked, selected and focused.
    lv->SetCheck(1, true);
    lv->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);

    auto* progress = Item<Progress>(kProgress);
    progress->SetRange32(0, 100);
    progress->SetPos(60);
    auto* spin = Item<Spin>(kSpin);
    // Only the range is set here, and the spin's position is left as the control has it.
    spin->SetRange32(0, 99);
    Item<DatePicker>(kDate)->SetTime({2026, 12, 16});
    Item<MonthCalendar>(kCalendar)->SetCurSel({2026, 12, 16});
    GetEdit(kName)->SetCueBanner("Nom du client");
    GetEdit(kRemark)->SetWindowText("Client depuis 2019.\r\nPaiement \xE0 30 jours.");
    SetDlgItemText(kPassword, "secret");
    CheckDlgButton(kPartial, BST_INDETERMINATE);

    auto tips = std::make_unique<ToolTip>();
    tips->SetDlgCtrlID(kTips);
    // AddChild takes ownership of the tooltip and returns a plain pointer to it.
    ToolTip* tip = static_cast<ToolTip*>(AddChild(std::move(tips)));
    tip->AddTool(GetDlgItem(kName), "Le nom tel qu'il figure sur les factures");

    // The base runs only after every control holds its content, and its result is not used.
    Dialog::OnInitDialog();
    return true;
}

void DemoDialog::DoDataExchange(ui::DataExchange& dx) {
    ui::DDX_Text(dx, kName, name);
    // Follows the exchange of name so that a name longer than 30 characters fails validation.
    ui::DDV_MaxChars(dx, name, 30);
    ui::DDX_Check(dx, kActive, active);
    // The radio exchange starts at kMonth, the first of the three radios.
    ui::DDX_Radio(dx, kMonth, period);
    ui::DDX_CBIndex(dx, kPeriod, periodIndex);
    ui::DDX_Text(dx, kQuantity, quantity);
}

}  // namespace demo
