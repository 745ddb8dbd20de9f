// The file-properties dialog.
#include "vizadu/ui/lifecycle/file_props_dialog.h"

#include "libquessa/paths.h"
#include "libquessa/text_services.h"
#include "platform/base/clock.h"
#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/dialog_builder.h"
#include "vizadu/text/text_functions.h"

namespace vizui {

namespace {

// Builds and fills the read-only properties dialog of the accounting file. FilePropsTemplate
// returns a found template if it has controls; otherwise it lays out rows, each a label and a
// read-only edit field, then two group boxes and the buttons. CPropsDlg keeps the values and
// actions it is given and wires the three action buttons to those actions. OnInitDialog writes
// every field once: times go through FormatFileTime, user and company through Unscrambled. The
// exchange fields are filled and enabled only while exchangeState is non-zero.
constexpr int kFileTimeFormat = 44100;  // "%s, %d. %s %d %02d:%02d:%02d"

// Strips leading and trailing spaces only, not tabs. Empty or all-space input gives an empty
// string. Example: "  Dupont " has its first non-space at 2 and its last at 7, so substr(2, 7-2+1)
// gives "Dupont".
std::string Trimmed(std::string text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text is unscrambled in place first, so spaces around the clear text are what get trimmed.
std::string Unscrambled(std::string text)
{
    UnscrambleString(text);
    return Trimmed(std::move(text));
}

}  // namespace

rc::DialogTemplate FilePropsTemplate()
{
    if (const rc::DialogTemplate* own = rc::FindDialog(kFilePropsTemplate); own != nullptr && !own->controls.empty())
        return *own;
    namespace b = ui::build;
    // Every edit field is read-only and scrolls horizontally.
    constexpr std::uint32_t kField = ui::ES_AUTOHSCROLL | ui::ES_READONLY;
    constexpr int kLabelX = 9, kFieldX = 72, kFieldW = 222;
    rc::DialogTemplate t = b::Template("Propri\xE9t\xE9s du fichier de comptabilit\xE9", 302, 262);
    t.id = kFilePropsTemplate;
    // The label sits 2 units below the top of its field. Rows without a labelId get the label id
    // -1.
    const auto row = [&](int id, const char* label, int y, int labelId = -1) {
        t.controls.push_back(b::LText(labelId, label, kLabelX, y + 2, 62, 8));
        t.controls.push_back(b::EditText(id, kFieldX, y, kFieldW, 12, kField));
    };
    row(kPropsName, "Nom du fichier :", 8);
    t.controls.push_back(b::LText(-1, "Emplacement :", kLabelX, 26, 62, 8));
    // The location field is 52 units narrower to leave room for the 48-wide button at 72+222-48 =
    // 246. That button ends at 294, like the full-width fields.
    t.controls.push_back(b::EditText(kPropsLocation, kFieldX, 24, kFieldW - 52, 12, kField));
    t.controls.push_back(b::PushButton(kPropsOpenFolder, "Ouvrir", kFieldX + kFieldW - 48, 23, 48, 14));
    row(kPropsCreation, "Date de cr\xE9" "ation :", 40);
    row(kPropsUser, "Utilisateur :", 56);
    row(kPropsCompany, "Soci\xE9t\xE9 :", 72);
    row(kPropsGuid, "GUID :", 88);
    t.controls.push_back(b::GroupBox(-1, "Derni\xE8re modification", 5, 106, 292, 46));
    t.controls.push_back(b::LText(-1, "Plan comptable :", kLabelX + 4, 120, 58, 8));
    t.controls.push_back(b::EditText(kPropsChartChange, kFieldX, 118, kFieldW - 4, 12, kField));
    t.controls.push_back(b::LText(-1, "Journal :", kLabelX + 4, 136, 58, 8));
    t.controls.push_back(b::EditText(kPropsJournalChange, kFieldX, 134, kFieldW - 4, 12, kField));
    t.controls.push_back(b::GroupBox(-1, "Pellon", 5, 156, 292, 46));
    t.controls.push_back(b::LText(-1, "Etat :", kLabelX + 4, 170, 58, 8));
    t.controls.push_back(b::EditText(kPropsExchangeState, kFieldX, 168, kFieldW - 4, 12, kField));
    t.controls.push_back(b::LText(kPropsBoundaryLabel, "Date fronti\xE8re :", kLabelX + 4, 186, 58, 8));
    t.controls.push_back(b::EditText(kPropsBoundary, kFieldX, 184, 80, 12, kField));
    t.controls.push_back(b::LText(kPropsStampLabel, "Contr\xF4le :", 164, 186, 40, 8));
    t.controls.push_back(b::EditText(kPropsStamp, 206, 184, 84, 12, kField));
    t.controls.push_back(b::PushButton(kPropsCompatibility, "Informations de compatibilit\xE9", 5, 210, 124, 14));
    t.controls.push_back(b::PushButton(kPropsAnonymousCopy, "Cr\xE9" "e un fichier anonyme...", 133, 210, 110, 14));
    t.controls.push_back(b::PushButton(kPropsHelp, "Aide", 193, 240, 50, 14));
    t.controls.push_back(b::DefPushButton(ui::IDOK, "OK", 247, 240, 50, 14));
    return t;
}

std::string FormatFileTime(std::int64_t seconds)
{
    // 0 means no time and gives an empty field instead of a converted date.
    if (seconds == 0) return {};
    std::string text;
    // The seconds become a file time and then local time before being formatted by string template
    // kFileTimeFormat.
    FormatDateText(kFileTimeFormat, plat::LocalTimeFromFileTime(plat::FileTimeFromTime(static_cast<std::time_t>(seconds))), text);
    return text;
}

CPropsDlg::CPropsDlg(FilePropsValues values, FilePropsActions actions, bool municipal, ui::Window* owner)
    : ui::Dialog(FilePropsTemplate(), owner), values_(std::move(values)), actions_(std::move(actions)), municipal_(municipal)
{
    OnControl(kPropsOpenFolder, ui::BN_CLICKED, [this] {
        // An action the caller left empty makes its button do nothing.
        if (actions_.openFolder) actions_.openFolder(values_.path);
    });
    OnControl(kPropsCompatibility, ui::BN_CLICKED, [this] {
        // In the municipal mode the handler also refuses, on top of the button being disabled in
        // OnInitDialog.
        if (!municipal_ && actions_.compatibility) actions_.compatibility();
    });
    OnControl(kPropsAnonymousCopy, ui::BN_CLICKED, [this] {
        if (actions_.anonymousCopy) actions_.anonymousCopy();
    });
}

bool CPropsDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    SetDlgItemText(kPropsCreation, FormatFileTime(values_.creation));
    SetDlgItemText(kPropsChartChange, FormatFileTime(values_.chartChange));
    SetDlgItemText(kPropsJournalChange, FormatFileTime(values_.journalChange));
    // A book that was never saved keeps the name and location fields empty and cannot open a
    // folder.
    if (values_.path.empty()) {
        GetDlgItem(kPropsOpenFolder)->EnableWindow(false);
    } else {
        const CSplitPath parts(values_.path);
        SetDlgItemText(kPropsLocation, parts.GetFullDir());
        // The name field shows file name plus extension; the location field shows only the
        // directory part.
        SetDlgItemText(kPropsName, parts.GetFName() + parts.GetExt());
    }
    SetDlgItemText(kPropsExchangeState, values_.exchangeStateText);
    const bool exchange = values_.exchangeState != 0;
    if (exchange) {
        SetDlgItemText(kPropsBoundary, values_.boundaryText);
        // The stamp is shown as 8 lowercase hex digits, e.g. 0x1A2B gives "00001a2b".
        SetDlgItemText(kPropsStamp, plat::FormatC("%08x", values_.exchangeStamp));
    }
    // Labels and fields are enabled or disabled together. Without an exchange the two fields were
    // never set, so they stay blank.
    for (const int id : {kPropsBoundaryLabel, kPropsStampLabel, kPropsBoundary, kPropsStamp}) GetDlgItem(id)->EnableWindow(exchange);
    SetDlgItemText(kPropsGuid, values_.guidText);
    SetDlgItemText(kPropsUser, Unscrambled(values_.user));
    SetDlgItemText(kPropsCompany, Unscrambled(values_.company));
    // Disabling the button here, and the check in its handler, both rest on the same municipal_
    // flag.
    if (municipal_) GetDlgItem(kPropsCompatibility)->EnableWindow(false);
    return true;
}

}  // namespace vizui
