/*
 * Edits the date range, the period range and the date/period mode of a copy of the entries'
 * filter. The constructor ties the two mode radios to ApplyMode, the "all" buttons to clearing the
 * dates or selecting every period, and the edits and combos to rules that keep the range ordered
 * and the "all dates" button in step. OnInitDialog loads the copy into the controls; OnOK writes
 * them back only when every typed date is valid.
 */
#include "vizadu/view/filters/period_dialog.h"

#include "platform/rc/module.h"
#include "platform/ui/lists.h"
#include "platform/ui/messages.h"
#include "vizadu/app/dialog_dates.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/ui/small_window_functions.h"
#include "vizadu/view/filters/filter_controls.h"

namespace vfilter {
namespace idsPeriode {

enum : int {
    kDates = 116, kPeriodes = 117, kDateDe = 101, kDateA = 102, kToutesDates = 3, kPeriodeDe = 120,
    kPeriodeA = 121, kToutesPeriodes = 161,
};

}  // namespace idsPeriode


CFiletbDlg::CFiletbDlg(CVedrinDoc& doc, const CFiltreEcritures& source)
    : ui::Dialog(*rc::FindDialog(kTemplatePeriode)), filtre(source), m_doc(doc)
{
    OnControl(idsPeriode::kDates, ui::BN_CLICKED, [this] { ApplyMode(); });
    OnControl(idsPeriode::kPeriodes, ui::BN_CLICKED, [this] { ApplyMode(); });
    OnControl(idsPeriode::kToutesDates, ui::BN_CLICKED, [this] { EmptyIds(*this, {idsPeriode::kDateDe, idsPeriode::kDateA}); });
    OnControl(idsPeriode::kToutesPeriodes, ui::BN_CLICKED, [this] {
        ui::ComboBox* from = GetComboBox(idsPeriode::kPeriodeDe);
        ui::ComboBox* to = GetComboBox(idsPeriode::kPeriodeA);
        from->SetCurSel(0);
        // "All periods" selects the first and the last item, for example items 0 and 11 of a
        // twelve-item combo.
        to->SetCurSel(to->GetCount() - 1);
    });
    // The fourth argument is 0 when the start combo changed and 1 when the end combo changed.
    OnControl(idsPeriode::kPeriodeDe, ui::CBN_SELCHANGE, [this] { vizui::KeepComboRangeOrdered(*this, idsPeriode::kPeriodeDe, idsPeriode::kPeriodeA, 0, 0); });
    OnControl(idsPeriode::kPeriodeA, ui::CBN_SELCHANGE, [this] { vizui::KeepComboRangeOrdered(*this, idsPeriode::kPeriodeDe, idsPeriode::kPeriodeA, 1, 0); });
    auto toutes = [this] { vizui::EnableIfAnyText(*this, idsPeriode::kDateDe, idsPeriode::kDateA, idsPeriode::kToutesDates); };
    OnControl(idsPeriode::kDateDe, ui::EN_CHANGE, toutes);
    OnControl(idsPeriode::kDateA, ui::EN_CHANGE, toutes);
}

void CFiletbDlg::ApplyMode()
{
    const bool periodes = IsDlgButtonChecked(idsPeriode::kPeriodes) != 0;
    // The date controls are enabled only in dates mode and the period controls only in periods
    // mode.
    EnableIds(*this, {158, 159, idsPeriode::kDateDe, idsPeriode::kDateA, idsPeriode::kToutesDates}, !periodes);
    EnableIds(*this, {164, 165, idsPeriode::kPeriodeDe, idsPeriode::kPeriodeA, idsPeriode::kToutesPeriodes}, periodes);
    // EnableIds has just enabled "all dates" whatever the fields hold, so the text rule is applied
    // again afterwards.
    if (!periodes) vizui::EnableIfAnyText(*this, idsPeriode::kDateDe, idsPeriode::kDateA, idsPeriode::kToutesDates);
}

bool CFiletbDlg::OnInitDialog()
{
    const bool analytique = m_doc.IsAnalytique() != 0;
    // Without analytic mode the periods radio is disabled below, so the mode is forced to dates
    // before the radio is checked.
    if (!analytique) filtre.m_nModeDates = 0;
    SetDlgItemText(idsPeriode::kDateDe, m_doc.FormatDate(filtre.m_DateDebut));
    SetDlgItemText(idsPeriode::kDateA, m_doc.FormatDate(filtre.m_DateFin));
    // Any mode other than 1 shows the dates radio.
    CheckRadioButton(idsPeriode::kDates, idsPeriode::kPeriodes, filtre.m_nModeDates == 1 ? idsPeriode::kPeriodes : idsPeriode::kDates);
    if (analytique) {
        FillPeriodes(m_doc, *this, idsPeriode::kPeriodeDe, idsPeriode::kPeriodeA, filtre.m_nPeriodeDebut, filtre.m_nPeriodeFin);
        EnableDlgItem(idsPeriode::kPeriodes, HavePeriodes(m_doc));
        // A range never chosen shows the whole year's periods.
        ui::ComboBox* from = GetComboBox(idsPeriode::kPeriodeDe);
        ui::ComboBox* to = GetComboBox(idsPeriode::kPeriodeA);
        if (to->GetCurSel() < 0) to->SetCurSel(to->GetCount() - 1);
        if (from->GetCurSel() < 0) from->SetCurSel(0);
    } else {
        EnableDlgItem(idsPeriode::kPeriodes, false);
    }
    // ApplyMode has to run after the radio is checked, since it reads that radio.
    ApplyMode();
    vapp::SetDlgPeriod(m_doc, *this, idsPeriode::kDateDe, idsPeriode::kDateA);
    vizui::EnableIfAnyText(*this, idsPeriode::kDateDe, idsPeriode::kDateA, idsPeriode::kToutesDates);
    return true;
}

void CFiletbDlg::OnOK()
{
    std::int32_t from = 0, to = 0;
    vapp::DateCheckOptions options;
    options.checkLock = false;
    // An empty field leaves its bound at 0. The first date that fails the check returns with the
    // dialog still open and `filtre` unchanged.
    for (auto [id, day] : {std::pair{idsPeriode::kDateDe, &from}, std::pair{idsPeriode::kDateA, &to}}) {
        if (Trim(GetDlgItemText(id)).empty()) continue;
        if (vapp::GetDlgItemDateChecked(m_doc, *this, id, options, day) != 0) return;
    }
    filtre.m_DateDebut = from;
    filtre.m_DateFin = to;
    // The periods are stored in either mode, so switching back later finds them.
    filtre.m_nModeDates = IsDlgButtonChecked(idsPeriode::kPeriodes) ? 1 : 0;
    filtre.m_nPeriodeDebut = SelectedPeriode(*this, idsPeriode::kPeriodeDe);
    filtre.m_nPeriodeFin = SelectedPeriode(*this, idsPeriode::kPeriodeA);
    EndDialog(ui::IDOK);
}

}  // namespace vfilter
