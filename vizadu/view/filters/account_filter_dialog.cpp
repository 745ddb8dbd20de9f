/*
 * Picks and runs the dialog that edits an accounts filter. TemplateFiltreComptes chooses one of
 * four templates from the presentation kind and the municipal flag. CFiletComptesDlg works on
 * copies of two filters: `filtre` for categories, hidden accounts, dates, mode and periods, and
 * `special` for the special-filter entries. The constructor wires control notifications to
 * handlers, OnInitDialog loads `filtre` into the controls and then sets what is enabled, and OnOK
 * reads the controls back. The date, mode and period steps run only when HasPeriod is true;
 * m_categories keeps the category bits of boxes that a template does not show.
 */
#include "vizadu/view/filters/account_filter_dialog.h"

#include "platform/rc/module.h"
#include "platform/ui/lists.h"
#include "platform/ui/messages.h"
#include "vizadu/app/dialog_dates.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/ui/small_window_functions.h"
#include "vizadu/view/filters/entry_filter_dialog.h"
#include "vizadu/view/filters/filter_controls.h"

namespace vfilter {
namespace idsComptes {

// kDates, kPeriodes and kSpecial are consecutive ids, so CheckRadioButton over the range kDates to
// kSpecial treats them as one radio group.
enum : int {
    kCaches = 125, kDates = 111, kPeriodes = 112, kSpecial = 113, kDateDe = 101, kDateA = 102,
    kToutesDates = 3, kPeriodeDe = 121, kPeriodeA = 122, kToutesPeriodes = 161, kDefinirSpecial = 196,
    kAnnulerFiltre = 195,
};

// A category check box and the bit it sets in m_nCategories.
struct Categorie {
    int id;
    std::uint16_t bit;
};
// Every box of the four templates, normal ones first.
constexpr std::array<Categorie, 8> kCategories{{{116, 0x2}, {117, 0x4}, {118, 0x8}, {119, 0x10}, {120, 0x20},
                                                {123, 0x1000}, {124, 0x2000}, {126, 0x4000}}};

}  // namespace idsComptes


// Kinds 1, 14, 18 and 24 get the templates without the period part. For example, kind 14 with
// municipal set gives 207, and kind 3 without it gives 125.
int TemplateFiltreComptes(int kind, bool municipal)
{
    const bool categoriesOnly = kind == 1 || kind == 14 || kind == 18 || kind == 24;
    if (categoriesOnly) return municipal ? kTemplateComptesNMC : kTemplateComptes;
    return municipal ? kTemplateComptesPeriodeNMC : kTemplateComptesPeriode;
}

CFiletComptesDlg::CFiletComptesDlg(CVedrinDoc& doc, int kind, int templateId, const CFiltreEcritures& source,
                                   const CFiltreEcritures& specialSource)
    : ui::Dialog(*rc::FindDialog(templateId)), filtre(source), special(specialSource), m_doc(doc), m_kind(kind),
      m_template(templateId)
{
    // Any category click rechecks whether OK may stay enabled.
    for (const idsComptes::Categorie& c : idsComptes::kCategories) OnControl(c.id, ui::BN_CLICKED, [this] { UpdateOk(); });
    for (int id : {idsComptes::kDates, idsComptes::kPeriodes, idsComptes::kSpecial}) OnControl(id, ui::BN_CLICKED, [this] { ApplyMode(); });
    OnControl(idsComptes::kToutesDates, ui::BN_CLICKED, [this] { EmptyIds(*this, {idsComptes::kDateDe, idsComptes::kDateA}); });
    OnControl(idsComptes::kToutesPeriodes, ui::BN_CLICKED, [this] {
        if (ui::ComboBox* c = GetComboBox(idsComptes::kPeriodeDe)) c->SetCurSel(-1);
        if (ui::ComboBox* c = GetComboBox(idsComptes::kPeriodeA)) c->SetCurSel(-1);
    });
    // KeepComboRangeOrdered gets 0 when the start combo changed and 1 when the end combo changed.
    OnControl(idsComptes::kPeriodeDe, ui::CBN_SELCHANGE, [this] { vizui::KeepComboRangeOrdered(*this, idsComptes::kPeriodeDe, idsComptes::kPeriodeA, 0, 0); });
    OnControl(idsComptes::kPeriodeA, ui::CBN_SELCHANGE, [this] { vizui::KeepComboRangeOrdered(*this, idsComptes::kPeriodeDe, idsComptes::kPeriodeA, 1, 0); });
    // The all-dates button follows the date edits only while the Dates radio is checked, so typing
    // does not re-enable it in another mode.
    auto toutes = [this] {
        if (IsDlgButtonChecked(idsComptes::kDates)) vizui::EnableIfAnyText(*this, idsComptes::kDateDe, idsComptes::kDateA, idsComptes::kToutesDates);
    };
    OnControl(idsComptes::kDateDe, ui::EN_CHANGE, toutes);
    OnControl(idsComptes::kDateA, ui::EN_CHANGE, toutes);
    OnControl(idsComptes::kDefinirSpecial, ui::BN_CLICKED, [this] { EditSpecial(); });
    OnControl(idsComptes::kAnnulerFiltre, ui::BN_CLICKED, [this] { ClearAll(); });
}

// Only the two period templates count; with 208 or 207, OnOK leaves the dates, mode and periods of
// `filtre` as they were received.
bool CFiletComptesDlg::HasPeriod() const
{
    return m_template == kTemplateComptesPeriode || m_template == kTemplateComptesPeriodeNMC;
}

bool CFiletComptesDlg::OnInitDialog()
{
    const bool analytique = m_doc.IsAnalytique() != 0;
    // Without analytic accounting, periods mode 1 falls back to dates mode 0, while special mode 2
    // is kept.
    if (!analytique && filtre.m_nModeDates == 1) filtre.m_nModeDates = 0;
    for (std::size_t i = 0; i < idsComptes::kCategories.size(); ++i) {
        // Snapshots each bit so that OnOK can keep the bits of boxes the template lacks.
        m_categories[i] = (filtre.m_nCategories & idsComptes::kCategories[i].bit) != 0;
        CheckDlgButton(idsComptes::kCategories[i].id, m_categories[i]);
    }
    CheckDlgButton(idsComptes::kCaches, filtre.m_bComptesCaches != 0);
    if (HasPeriod()) {
        SetDlgItemText(idsComptes::kDateDe, m_doc.FormatDate(filtre.m_DateDebut));
        SetDlgItemText(idsComptes::kDateA, m_doc.FormatDate(filtre.m_DateFin));
        vapp::SetDlgPeriod(m_doc, *this, idsComptes::kDateDe, idsComptes::kDateA);
        const int mode = filtre.m_nModeDates;
        // Mode 2 checks Special and mode 1 checks Periodes; 0 and any other value check Dates.
        CheckRadioButton(idsComptes::kDates, idsComptes::kSpecial, mode == 2 ? idsComptes::kSpecial : mode == 1 ? idsComptes::kPeriodes : idsComptes::kDates);
        if (analytique) {
            FillPeriodes(m_doc, *this, idsComptes::kPeriodeDe, idsComptes::kPeriodeA, filtre.m_nPeriodeDebut, filtre.m_nPeriodeFin);
            EnableDlgItem(idsComptes::kPeriodes, HavePeriodes(m_doc));
        } else {
            // Mode here can no longer be 1, so Dates is checked unless the mode is Special.
            EnableIds(*this, {164, 165, idsComptes::kPeriodeDe, idsComptes::kPeriodeA, idsComptes::kToutesPeriodes, idsComptes::kPeriodes}, false);
            CheckDlgButton(idsComptes::kDates, mode != 2);
            CheckDlgButton(idsComptes::kPeriodes, 0);
        }
    }
    // Both calls read the boxes and radios just set, so they must come after them.
    UpdateOk();
    ApplyMode();
    return true;
}

void CFiletComptesDlg::ApplyMode()
{
    if (!HasPeriod()) return;
    // A template without the Dates radio counts as dates mode.
    const bool dates = GetDlgItem(idsComptes::kDates) == nullptr || IsDlgButtonChecked(idsComptes::kDates) != 0;
    EnableIds(*this, {158, 159, idsComptes::kDateDe, idsComptes::kDateA}, dates);
    // The all-dates button is switched off first; EnableIfAnyText turns it back on only in dates
    // mode.
    EnableDlgItem(idsComptes::kToutesDates, false);
    if (dates) vizui::EnableIfAnyText(*this, idsComptes::kDateDe, idsComptes::kDateA, idsComptes::kToutesDates);
    // Periods need both the radio and analytic accounting.
    const bool periodes = IsDlgButtonChecked(idsComptes::kPeriodes) != 0 && m_doc.IsAnalytique() != 0;
    EnableIds(*this, {164, 165, idsComptes::kPeriodeDe, idsComptes::kPeriodeA, idsComptes::kToutesPeriodes}, periodes);
    EnableDlgItem(idsComptes::kDefinirSpecial, IsDlgButtonChecked(idsComptes::kSpecial) != 0);
}

void CFiletComptesDlg::UpdateOk()
{
    bool any = false;
    // A box missing from the template counts as unchecked, so OK needs at least one shown category
    // checked.
    for (const idsComptes::Categorie& c : idsComptes::kCategories) any = any || (GetDlgItem(c.id) != nullptr && IsDlgButtonChecked(c.id));
    EnableDlgItem(ui::IDOK, any);
}

void CFiletComptesDlg::ClearAll()
{
    // Resets to the widest filter: every category and the hidden-accounts box are checked.
    for (const idsComptes::Categorie& c : idsComptes::kCategories) CheckDlgButton(c.id, 1);
    CheckDlgButton(idsComptes::kCaches, 1);
    if (HasPeriod()) {
        if (ui::ComboBox* c = GetComboBox(idsComptes::kPeriodeDe)) c->SetCurSel(-1);
        if (ui::ComboBox* c = GetComboBox(idsComptes::kPeriodeA)) c->SetCurSel(-1);
        EmptyIds(*this, {idsComptes::kDateDe, idsComptes::kDateA});
        // The special filter is reset only on period templates, together with the dates and
        // periods.
        special.Reset();
        CheckRadioButton(idsComptes::kDates, idsComptes::kSpecial, idsComptes::kDates);
        ApplyMode();
    }
    UpdateOk();
}

void CFiletComptesDlg::EditSpecial()
{
    // The nested entry dialog edits a copy with criteresSoldes set. On Cancel, `special` stays as
    // it was; on OK it is replaced and marked with origin 2.
    CFiletEcrituresDlg dialog(m_doc, special, m_kind, true);
    if (dialog.DoModal() != ui::IDOK) return;
    special = dialog.filtre;
    special.m_nOrigine = 2;
}

void CFiletComptesDlg::OnOK()
{
    // An empty date edit is skipped and leaves its bound at 0.
    std::int32_t from = 0, to = 0;
    if (HasPeriod()) {
        vapp::DateCheckOptions options;
        options.checkLock = false;
        for (auto [id, day] : {std::pair{idsComptes::kDateDe, &from}, std::pair{idsComptes::kDateA, &to}}) {
            if (Trim(GetDlgItemText(id)).empty()) continue;
            // A date that fails the check keeps the dialog open with `filtre` untouched; the start
            // is checked before the end is read.
            if (vapp::GetDlgItemDateChecked(m_doc, *this, id, options, day) != 0) return;
        }
    }
    std::uint16_t flags = 0;
    for (std::size_t i = 0; i < idsComptes::kCategories.size(); ++i) {
        const bool shown = GetDlgItem(idsComptes::kCategories[i].id) != nullptr;
        // For example, if box 126 is absent and `filtre` had 0x4000, the bit stays set.
        if (shown ? IsDlgButtonChecked(idsComptes::kCategories[i].id) != 0 : m_categories[i] != 0) flags |= idsComptes::kCategories[i].bit;
    }
    filtre.m_nCategories = flags;
    filtre.m_bComptesCaches = IsDlgButtonChecked(idsComptes::kCaches);
    if (HasPeriod()) {
        filtre.m_DateDebut = from;
        filtre.m_DateFin = to;
        // Special gives 2, Periodes gives 1, otherwise 0, and m_bFiltreSpecial is set only in mode
        // 2.
        filtre.m_nModeDates = IsDlgButtonChecked(idsComptes::kSpecial) ? 2 : IsDlgButtonChecked(idsComptes::kPeriodes) ? 1 : 0;
        filtre.m_bFiltreSpecial = filtre.m_nModeDates == 2 ? 1 : 0;
        filtre.m_nPeriodeDebut = SelectedPeriode(*this, idsComptes::kPeriodeDe);
        filtre.m_nPeriodeFin = SelectedPeriode(*this, idsComptes::kPeriodeA);
    }
    EndDialog(ui::IDOK);
}

}  // namespace vfilter
