/*
 * Edits a copy of a VAT statement entry filter in a dialog: either a date range, typed or taken
 * from the VAT summary's period, or a layout check by formulas or by figures, not both at once.
 * The constructor wires the button and edit handlers, OnInitDialog loads the copy into the
 * controls, UpdateControls derives what is enabled or read-only from the check boxes, and OnOK
 * validates and writes the copy back. OnUseResumeDates swaps the date fields between the typed
 * dates and the summary's, keeping the typed text in members so it can come back.
 */
#include "vizadu/view/filters/vat_statement_filter_dialog.h"

#include "platform/rc/module.h"
#include "platform/ui/edit.h"
#include "platform/ui/messages.h"
#include "vizadu/app/dialog_dates.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/view/filters/filter_controls.h"

namespace vfilter {
namespace idsDecTVA {

enum : int {
    kDates = 116, kDisposition = 117, kDatesResume = 118, kFormules = 111, kChiffres = 112, kDateDe = 101,
    kDateA = 102, kResumeDe = 103, kResumeA = 104, kToutes = 3, kAnnuleFiltre = 161, kLabelDe = 158, kLabelA = 159,
};

}  // namespace idsDecTVA

using namespace idsDecTVA;

CFiltreDecTVADlg::CFiltreDecTVADlg(CVedrinDoc& doc, const CFiltreEcritures& source)
    : ui::Dialog(*rc::FindDialog(kTemplateFiltreDecTVA)), filtre(source), m_doc(doc)
{
    // The dates and the layout check exclude each other.
    OnControl(kDates, ui::BN_CLICKED, [this] {
        // Checking one of the pair unchecks the other; unchecking leaves the other as it is, so
        // both may be off.
        if (IsDlgButtonChecked(kDates)) CheckDlgButton(kDisposition, 0);
        UpdateControls();
    });
    OnControl(kDisposition, ui::BN_CLICKED, [this] {
        if (IsDlgButtonChecked(kDisposition)) CheckDlgButton(kDates, 0);
        UpdateControls();
    });
    OnControl(kAnnuleFiltre, ui::BN_CLICKED, [this] {
        // The date texts and the radio choice stay as they are, but UpdateControls disables them.
        for (int id : {kDates, kDisposition, kDatesResume}) CheckDlgButton(id, 0);
        UpdateControls();
    });
    OnControl(kDatesResume, ui::BN_CLICKED, [this] { OnUseResumeDates(); });
    OnControl(kToutes, ui::BN_CLICKED, [this] { EmptyIds(*this, {kDateDe, kDateA}); });
    auto texte = [this] {
        // Only while typed dates are in use does kToutes follow the fields, enabled as soon as
        // either holds text.
        if (IsDlgButtonChecked(kDates) && !IsDlgButtonChecked(kDatesResume))
            EnableDlgItem(kToutes, !GetDlgItemText(kDateDe).empty() || !GetDlgItemText(kDateA).empty());
    };
    OnControl(kDateDe, ui::EN_CHANGE, texte);
    OnControl(kDateA, ui::EN_CHANGE, texte);
}

bool CFiltreDecTVADlg::OnInitDialog()
{
    // The filter's own dates go in first so that, if the summary choice is on, OnUseResumeDates at
    // the end saves them as the typed dates.
    SetDlgItemText(kDateDe, m_doc.FormatDate(filtre.m_DateDebut));
    SetDlgItemText(kDateA, m_doc.FormatDate(filtre.m_DateFin));
    // The VAT summary's period, the accounting year's bound where it sets none.
    const auto& resume = m_doc.Params().resumeTVA.o;
    // A zero summary bound falls back to the options' range; e.g. a summary start of 0 shows
    // dateMin.
    SetDlgItemText(kResumeDe, m_doc.FormatDate(resume.m_DateDebut != 0 ? resume.m_DateDebut : m_doc.Options().dateMin));
    SetDlgItemText(kResumeA, m_doc.FormatDate(resume.m_DateFin != 0 ? resume.m_DateFin : m_doc.Options().dateMax));
    CheckDlgButton(kDates, filtre.m_bUnCritere != 0 ? 1 : 0);
    // A filter with both flags set shows only the dates check, keeping the two uses exclusive.
    CheckDlgButton(kDisposition, filtre.m_bTousCriteres != 0 && filtre.m_bUnCritere == 0 ? 1 : 0);
    CheckDlgButton(kDatesResume, filtre.m_bJokers != 0 ? 1 : 0);
    // Any mode other than 1 selects formulas.
    CheckRadioButton(kFormules, kChiffres, filtre.m_nModeControle == 1 ? kChiffres : kFormules);
    vapp::SetDlgPeriod(m_doc, *this, kDateDe, kDateA);
    UpdateControls();
    if (IsDlgButtonChecked(kDatesResume)) OnUseResumeDates();
    return true;
}

void CFiltreDecTVADlg::UpdateControls()
{
    const bool dates = IsDlgButtonChecked(kDates) != 0;
    EnableIds(*this, {kLabelDe, kLabelA, kDateDe, kDateA, kToutes, kDatesResume}, dates);
    EnableIds(*this, {kFormules, kChiffres}, IsDlgButtonChecked(kDisposition) != 0);
    const bool resume = dates && IsDlgButtonChecked(kDatesResume) != 0;
    // Summary dates make the fields read-only rather than disabled, so their text stays readable;
    // a null GetEdit skips that field.
    for (int id : {kDateDe, kDateA})
        if (ui::Edit* field = GetEdit(id)) field->SetReadOnly(resume);
    if (resume) EnableDlgItem(kToutes, false);
    else EnableDlgItem(kToutes, dates && (!GetDlgItemText(kDateDe).empty() || !GetDlgItemText(kDateA).empty()));
}

void CFiltreDecTVADlg::OnUseResumeDates()
{
    if (IsDlgButtonChecked(kDatesResume)) {
        // The typed dates wait aside while the summary's show.
        if (!m_textesGardes) {
            // The guard keeps a second call while checked from storing the summary's dates over
            // the typed ones.
            m_gardeDe = GetDlgItemText(kDateDe);
            m_gardeA = GetDlgItemText(kDateA);
            m_textesGardes = true;
        }
        SetDlgItemText(kDateDe, GetDlgItemText(kResumeDe));
        SetDlgItemText(kDateA, GetDlgItemText(kResumeA));
    } else if (m_textesGardes) {
        SetDlgItemText(kDateDe, m_gardeDe);
        SetDlgItemText(kDateA, m_gardeA);
        m_textesGardes = false;
    }
    UpdateControls();
}

void CFiltreDecTVADlg::OnOK()
{
    const bool dates = IsDlgButtonChecked(kDates) != 0;
    const bool resume = IsDlgButtonChecked(kDatesResume) != 0;
    // Starting from the filter's dates keeps the values written back below unchanged when typed
    // dates are not in use.
    std::int32_t from = filtre.m_DateDebut, to = filtre.m_DateFin;
    // The dates typed count only while they are used: a date field left empty keeps no bound.
    if (dates && !resume) {
        vapp::DateCheckOptions options;
        options.checkLock = false;
        for (auto [id, day] : {std::pair{kDateDe, &from}, std::pair{kDateA, &to}}) {
            *day = 0;
            if (Trim(GetDlgItemText(id)).empty()) continue;
            // A failed date ends OnOK with the dialog open and the filter untouched, since every
            // write comes after this loop.
            if (vapp::GetDlgItemDateChecked(m_doc, *this, id, options, day) != 0) return;
        }
    }
    filtre.m_bUnCritere = dates ? 1 : 0;
    filtre.m_bTousCriteres = IsDlgButtonChecked(kDisposition) != 0 ? 1 : 0;
    filtre.m_nModeControle = IsDlgButtonChecked(kChiffres) != 0 ? 1 : 0;
    filtre.m_bJokers = resume ? 1 : 0;
    // With summary dates the filter keeps its earlier dates; m_bJokers alone records the choice.
    if (!resume) {
        filtre.m_DateDebut = from;
        filtre.m_DateFin = to;
    }
    EndDialog(ui::IDOK);
}

}  // namespace vfilter
