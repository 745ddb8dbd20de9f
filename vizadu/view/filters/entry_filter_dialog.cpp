/*
 * Edits a copy of an entry filter in the kTemplateFiltreEcritures dialog. OnInitDialog forces the
 * date mode, copies `filtre` into the controls through ToControls, fills the period and VAT
 * combos, and then calls ApplyActive. ApplyActive is the only place that sets m_actif, from the
 * one-criterion and all-criteria boxes, and every Apply and Update helper reads that flag. OnOK
 * checks the dates and the series numbers before FromControls writes anything back, so a rejected
 * entry leaves `filtre` as it was. Exclusive keeps paired opposite boxes from both being checked.
 */
#include "vizadu/view/filters/entry_filter_dialog.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/messages.h"
#include "vizadu/app/dialog_dates.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/ui/small_window_functions.h"
#include "vizadu/view/filters/filter_controls.h"

namespace vfilter {
namespace idsFiltre {

// Controls of the template.
enum : int {
    kDates = 111, kPeriodes = 112, kDateDe = 101, kDateA = 102, kToutesDates = 3,
    kPeriodeDe = 132, kPeriodeA = 169, kToutesPeriodes = 164,
    kUnCritere = 116, kTousCriteres = 117, kJokers = 127,
    kLibelle = 103, kLibelleExact = 124, kPiece1 = 115, kPieceIntervalle = 113, kPiece = 104,
    kPieceVide = 126, kPieceExacte = 125, kPieceDe = 110, kPieceA = 109,
    kGroupe = 133, kReference = 134, kClotureTVA = 202, kRegularisation = 203, kMarquees = 200,
    kNonMarquees = 201, kBloquees = 204, kNonBloquees = 205, kMultiplesEntieres = 123,
    kLectureSeule = 182, kCompte = 105, kMontantDe = 106, kMontantA = 107, kQuantiteDe = 142,
    kQuantiteA = 143, kCodeTVA = 120, kTaux = 121, kTauxLabel = 150, kCentre = 108, kManuel = 128,
    kIndirect = 129, kSeulIndirect = 130, kMontantReparti = 131, kCommentaire = 137,
    kPiecesJointes = 136, kFacturation = 118, kSalaires = 119, kBanking = 139, kSerie = 138,
    kSerieDe = 144, kSerieA = 145, kPasFacturation = 122, kPasSalaires = 135, kPasBanking = 140,
    kAnnulerFiltre = 161, kCaptionSoldes = 151,
};

// The check boxes that hold one switch of the filter each, both ways alike.
constexpr std::pair<int, std::int32_t CFiltreEcritures::*> kCases[] = {
    {kUnCritere, &CFiltreEcritures::m_bUnCritere},
    {kTousCriteres, &CFiltreEcritures::m_bTousCriteres},
    {kJokers, &CFiltreEcritures::m_bJokers},
    {kLibelleExact, &CFiltreEcritures::m_bLibelleExact},
    {kPieceVide, &CFiltreEcritures::m_bPieceVide},
    {kPieceExacte, &CFiltreEcritures::m_bPieceExacte},
    {kClotureTVA, &CFiltreEcritures::m_bClotureTVA},
    {kRegularisation, &CFiltreEcritures::m_bRegularisation},
    {kMarquees, &CFiltreEcritures::m_bMarquees},
    {kNonMarquees, &CFiltreEcritures::m_bNonMarquees},
    {kBloquees, &CFiltreEcritures::m_bBloquees},
    {kNonBloquees, &CFiltreEcritures::m_bNonBloquees},
    {kManuel, &CFiltreEcritures::m_bCentreManuel},
    {kIndirect, &CFiltreEcritures::m_bIndirect},
    {kSeulIndirect, &CFiltreEcritures::m_bSeulIndirect},
    {kMontantReparti, &CFiltreEcritures::m_bMontantReparti},
    {kCommentaire, &CFiltreEcritures::m_bCommentaire},
    {kPiecesJointes, &CFiltreEcritures::m_bPiecesJointes},
    {kFacturation, &CFiltreEcritures::m_bFacturation},
    {kSalaires, &CFiltreEcritures::m_bSalaires},
    {kBanking, &CFiltreEcritures::m_bBanking},
    {kPasFacturation, &CFiltreEcritures::m_bPasFacturation},
    {kPasSalaires, &CFiltreEcritures::m_bPasSalaires},
    {kPasBanking, &CFiltreEcritures::m_bPasBanking},
    {kSerie, &CFiltreEcritures::m_bSerie},
};

}  // namespace idsFiltre

// The dialog is built from the shared entry-filter template; criteresSoldes only changes the
// caption in OnInitDialog.
CFiletEcrituresDlg::CFiletEcrituresDlg(CVedrinDoc& doc, const CFiltreEcritures& source, int kind, bool criteresSoldes)
    : ui::Dialog(*rc::FindDialog(kTemplateFiltreEcritures)), filtre(source), m_doc(doc), m_kind(kind),
      m_criteresSoldes(criteresSoldes)
{
    // Checking either criteria box clears the other, so both can be off; in that case ApplyActive
    // turns m_actif off and disables the criteria.
    OnControl(idsFiltre::kUnCritere, ui::BN_CLICKED, [this] { Exclusive(idsFiltre::kUnCritere, idsFiltre::kTousCriteres, [this] { ApplyActive(); }); });
    OnControl(idsFiltre::kTousCriteres, ui::BN_CLICKED, [this] { Exclusive(idsFiltre::kTousCriteres, idsFiltre::kUnCritere, [this] { ApplyActive(); }); });
    // For each origin and its opposite box, checking one clears the other and then refreshes the
    // series controls.
    const std::pair<int, int> origins[] = {{idsFiltre::kFacturation, idsFiltre::kPasFacturation}, {idsFiltre::kSalaires, idsFiltre::kPasSalaires}, {idsFiltre::kBanking, idsFiltre::kPasBanking}};
    for (auto [a, b] : origins) {
        OnControl(a, ui::BN_CLICKED, [this, a, b] { Exclusive(a, b, [this] { UpdateSeries(); }); });
        OnControl(b, ui::BN_CLICKED, [this, a, b] { Exclusive(b, a, [this] { UpdateSeries(); }); });
    }
    // The marked and blocked pairs only exclude each other and have no follow-up step.
    for (auto [a, b] : {std::pair{idsFiltre::kMarquees, idsFiltre::kNonMarquees}, std::pair{idsFiltre::kBloquees, idsFiltre::kNonBloquees}}) {
        OnControl(a, ui::BN_CLICKED, [this, a, b] { Exclusive(a, b); });
        OnControl(b, ui::BN_CLICKED, [this, a, b] { Exclusive(b, a); });
    }
    // The distributed-amount box needs m_actif and at least one indirect box checked.
    auto indirect = [this] { EnableDlgItem(idsFiltre::kMontantReparti, m_actif && (IsDlgButtonChecked(idsFiltre::kIndirect) || IsDlgButtonChecked(idsFiltre::kSeulIndirect))); };
    OnControl(idsFiltre::kIndirect, ui::BN_CLICKED, [this, indirect] { Exclusive(idsFiltre::kIndirect, idsFiltre::kSeulIndirect, indirect); });
    OnControl(idsFiltre::kSeulIndirect, ui::BN_CLICKED, [this, indirect] { Exclusive(idsFiltre::kSeulIndirect, idsFiltre::kIndirect, indirect); });
    OnControl(idsFiltre::kJokers, ui::BN_CLICKED, [this] { UpdateExact(); });
    OnControl(idsFiltre::kMultiplesEntieres, ui::BN_CLICKED, [this] { UpdateReadOnlyLabel(); });
    OnControl(idsFiltre::kSerie, ui::BN_CLICKED, [this] { UpdateSeries(); });
    OnControl(idsFiltre::kDates, ui::BN_CLICKED, [this] { ApplyDateMode(); });
    OnControl(idsFiltre::kPeriodes, ui::BN_CLICKED, [this] { ApplyDateMode(); });
    OnControl(idsFiltre::kPiece1, ui::BN_CLICKED, [this] { ApplyPieceMode(); });
    OnControl(idsFiltre::kPieceIntervalle, ui::BN_CLICKED, [this] { ApplyPieceMode(); });
    OnControl(idsFiltre::kToutesDates, ui::BN_CLICKED, [this] { EmptyIds(*this, {idsFiltre::kDateDe, idsFiltre::kDateA}); });
    OnControl(idsFiltre::kToutesPeriodes, ui::BN_CLICKED, [this] {
        // A selection of -1 leaves both period combos with nothing selected.
        GetComboBox(idsFiltre::kPeriodeDe)->SetCurSel(-1);
        GetComboBox(idsFiltre::kPeriodeA)->SetCurSel(-1);
    });
    OnControl(idsFiltre::kPeriodeDe, ui::CBN_SELCHANGE, [this] { vizui::KeepComboRangeOrdered(*this, idsFiltre::kPeriodeDe, idsFiltre::kPeriodeA, 0, 0); });
    OnControl(idsFiltre::kPeriodeA, ui::CBN_SELCHANGE, [this] { vizui::KeepComboRangeOrdered(*this, idsFiltre::kPeriodeDe, idsFiltre::kPeriodeA, 1, 0); });
    // Unlike the accounts dialog, this handler does not check the date mode first.
    auto toutes = [this] { vizui::EnableIfAnyText(*this, idsFiltre::kDateDe, idsFiltre::kDateA, idsFiltre::kToutesDates); };
    OnControl(idsFiltre::kDateDe, ui::EN_CHANGE, toutes);
    OnControl(idsFiltre::kDateA, ui::EN_CHANGE, toutes);
    OnControl(idsFiltre::kCodeTVA, ui::CBN_SELCHANGE, [this] { OnVatCodeChange(); });
    OnControl(idsFiltre::kAnnulerFiltre, ui::BN_CLICKED, [this] { ClearAll(); });
}

void CFiletEcrituresDlg::Exclusive(int clicked, int other, std::function<void()> then)
{
    // Only checking a box clears its partner; unchecking leaves the partner alone, and `then` runs
    // in both cases. For example, checking kMarquees while kNonMarquees is checked clears
    // kNonMarquees.
    if (IsDlgButtonChecked(clicked)) CheckDlgButton(other, 0);
    if (then) then();
}

bool CFiletEcrituresDlg::OnInitDialog()
{
    const bool analytique = m_doc.IsAnalytique() != 0;
    // Forcing mode 0 before ToControls makes it check the Dates radio.
    if (!analytique) filtre.m_nModeDates = 0;
    ToControls();
    if (!analytique) {
        EnableDlgItem(idsFiltre::kPeriodes, false);
    } else {
        // The stored periods are preselected only in periods mode; otherwise 0 is passed for both.
        FillPeriodes(m_doc, *this, idsFiltre::kPeriodeDe, idsFiltre::kPeriodeA, filtre.m_nModeDates == 1 ? filtre.m_nPeriodeDebut : 0,
                     filtre.m_nModeDates == 1 ? filtre.m_nPeriodeFin : 0);
        EnableDlgItem(idsFiltre::kPeriodes, HavePeriodes(m_doc));
    }
    ApplyDateMode();
    // Without AnciensNouveauxTaux, the rate combo and its label are hidden.
    if (!AnciensNouveauxTaux(m_doc)) ShowIds(*this, {idsFiltre::kTaux, idsFiltre::kTauxLabel}, false);
    // kAucunCodeTVA is shown as kCodeTous; FromControls maps it back.
    FillVatCodes(m_doc, *GetComboBox(idsFiltre::kCodeTVA), filtre.m_nCodeTVA == CFiltreEcritures::kAucunCodeTVA ? kCodeTous : filtre.m_nCodeTVA);
    // The rates are listed for the code just selected, with the stored rate preferred.
    FillVatRates(m_doc, *GetComboBox(idsFiltre::kTaux), SelectedVatCode(*GetComboBox(idsFiltre::kCodeTVA)), filtre.m_fTauxTVA);
    // ApplyActive runs after the combos are filled, because OnVatCodeChange reads them.
    ApplyActive();
    // In balance-criteria use, the caption is taken from the text of the kCaptionSoldes control.
    if (m_criteresSoldes) SetWindowText(GetDlgItemText(idsFiltre::kCaptionSoldes));
    // The distributed-amount box is shown only for kind 3.
    ShowDlgItem(idsFiltre::kMontantReparti, m_kind == 3);
    vapp::SetDlgPeriod(m_doc, *this, idsFiltre::kDateDe, idsFiltre::kDateA);
    vizui::EnableIfAnyText(*this, idsFiltre::kDateDe, idsFiltre::kDateA, idsFiltre::kToutesDates);
    return true;
}

void CFiletEcrituresDlg::ToControls()
{
    const CFiltreEcritures& f = filtre;
    // Any nonzero switch checks its box.
    for (auto [id, member] : idsFiltre::kCases) CheckDlgButton(id, f.*member != 0);
    CheckRadioButton(idsFiltre::kDates, idsFiltre::kPeriodes, f.m_nModeDates == 1 ? idsFiltre::kPeriodes : idsFiltre::kDates);
    SetDlgItemText(idsFiltre::kDateDe, m_doc.FormatDate(f.m_DateDebut));
    SetDlgItemText(idsFiltre::kDateA, m_doc.FormatDate(f.m_DateFin));
    SetDlgItemText(idsFiltre::kLibelle, f.m_strLibelle);
    // Piece mode 1 selects the interval radio; any other value selects the single-piece radio.
    CheckRadio(*this, {idsFiltre::kPiece1, idsFiltre::kPieceIntervalle}, f.m_nModePiece == 1 ? idsFiltre::kPieceIntervalle : idsFiltre::kPiece1);
    SetDlgItemText(idsFiltre::kPiece, f.m_strPiece);
    SetDlgItemText(idsFiltre::kPieceDe, f.m_strPieceDe);
    SetDlgItemText(idsFiltre::kPieceA, f.m_strPieceA);
    SetDlgItemText(idsFiltre::kGroupe, f.m_strGroupe);
    SetDlgItemText(idsFiltre::kReference, f.m_strReference);
    // This box is the inverse of the field: it is checked when m_bMultiplesPartielles is 0.
    CheckDlgButton(idsFiltre::kMultiplesEntieres, f.m_bMultiplesPartielles == 0);
    SetDlgItemText(idsFiltre::kCompte, f.m_strCompte);
    SetDlgItemText(idsFiltre::kMontantDe, BorneTexte(m_doc, f.m_MontantMin, false));
    SetDlgItemText(idsFiltre::kMontantA, BorneTexte(m_doc, f.m_MontantMax, false));
    SetDlgItemText(idsFiltre::kQuantiteDe, BorneTexte(m_doc, f.m_QuantiteMin, true));
    SetDlgItemText(idsFiltre::kQuantiteA, BorneTexte(m_doc, f.m_QuantiteMax, true));
    SetDlgItemText(idsFiltre::kCentre, f.m_strCentre);
    // A series of 0 shows as an empty edit, while 12 shows as "12"; OnOK reads the edits back.
    SetDlgItemText(idsFiltre::kSerieDe, f.m_nSerieDe != 0 ? plat::FormatC("%d", f.m_nSerieDe) : std::string());
    SetDlgItemText(idsFiltre::kSerieA, f.m_nSerieA != 0 ? plat::FormatC("%d", f.m_nSerieA) : std::string());
}

void CFiletEcrituresDlg::FromControls()
{
    CFiltreEcritures& f = filtre;
    // This mirrors ToControls: each box's state is written back to its switch.
    for (auto [id, member] : idsFiltre::kCases) f.*member = IsDlgButtonChecked(id);
    // Only the Dates and Periodes modes exist here, so mode 2 is never produced.
    f.m_nModeDates = IsDlgButtonChecked(idsFiltre::kPeriodes) ? 1 : 0;
    // The periods are read whatever the mode is.
    f.m_nPeriodeDebut = SelectedPeriode(*this, idsFiltre::kPeriodeDe);
    f.m_nPeriodeFin = SelectedPeriode(*this, idsFiltre::kPeriodeA);
    f.m_strLibelle = GetDlgItemText(idsFiltre::kLibelle);
    f.m_nModePiece = IsDlgButtonChecked(idsFiltre::kPieceIntervalle) ? 1 : 0;
    f.m_strPiece = GetDlgItemText(idsFiltre::kPiece);
    f.m_strPieceDe = GetDlgItemText(idsFiltre::kPieceDe);
    f.m_strPieceA = GetDlgItemText(idsFiltre::kPieceA);
    f.m_strGroupe = GetDlgItemText(idsFiltre::kGroupe);
    f.m_strReference = GetDlgItemText(idsFiltre::kReference);
    f.m_bMultiplesPartielles = IsDlgButtonChecked(idsFiltre::kMultiplesEntieres) ? 0 : 1;
    // The account text is trimmed on the right only, while the centre is trimmed on both sides.
    f.m_strCompte = TrimRight(GetDlgItemText(idsFiltre::kCompte));
    f.m_MontantMin = TexteBorne(m_doc, GetDlgItemText(idsFiltre::kMontantDe), false);
    f.m_MontantMax = TexteBorne(m_doc, GetDlgItemText(idsFiltre::kMontantA), false);
    f.m_QuantiteMin = TexteBorne(m_doc, GetDlgItemText(idsFiltre::kQuantiteDe), true);
    f.m_QuantiteMax = TexteBorne(m_doc, GetDlgItemText(idsFiltre::kQuantiteA), true);
    const int code = SelectedVatCode(*GetComboBox(idsFiltre::kCodeTVA));
    // Any other code is narrowed to 16 bits.
    f.m_nCodeTVA = code == kCodeTous ? CFiltreEcritures::kAucunCodeTVA : static_cast<std::uint16_t>(code);
    f.m_fTauxTVA = SelectedVatRate(*GetComboBox(idsFiltre::kTaux));
    f.m_strCentre = Trim(GetDlgItemText(idsFiltre::kCentre));
}

void CFiletEcrituresDlg::ApplyDateMode()
{
    const bool periodes = IsDlgButtonChecked(idsFiltre::kPeriodes) != 0;
    // The dates and periods groups are enabled exclusively of each other.
    EnableIds(*this, {176, 177, idsFiltre::kDateDe, idsFiltre::kDateA, idsFiltre::kToutesDates}, !periodes);
    EnableIds(*this, {209, 178, idsFiltre::kPeriodeDe, idsFiltre::kPeriodeA, idsFiltre::kToutesPeriodes}, periodes);
    // This refines the all-dates button just enabled above, so it stays on only when a date edit
    // has text.
    if (!periodes) vizui::EnableIfAnyText(*this, idsFiltre::kDateDe, idsFiltre::kDateA, idsFiltre::kToutesDates);
}

void CFiletEcrituresDlg::ApplyPieceMode()
{
    const bool intervalle = IsDlgButtonChecked(idsFiltre::kPieceIntervalle) != 0;
    // Single-piece and interval controls switch against each other, and both groups are off while
    // inactive.
    EnableIds(*this, {idsFiltre::kPiece, idsFiltre::kPieceVide, idsFiltre::kPieceExacte}, m_actif && !intervalle);
    EnableIds(*this, {idsFiltre::kPieceDe, idsFiltre::kPieceA, 159}, m_actif && intervalle);
    // UpdateExact runs again because the exact-piece box also depends on the piece mode.
    if (m_actif && !intervalle) UpdateExact();
}

void CFiletEcrituresDlg::ApplyActive()
{
    m_actif = IsDlgButtonChecked(idsFiltre::kUnCritere) || IsDlgButtonChecked(idsFiltre::kTousCriteres);
    EnableIds(*this, {158, idsFiltre::kPiece1, idsFiltre::kPieceIntervalle, 162, 163, idsFiltre::kLibelle, idsFiltre::kCompte, idsFiltre::kMontantDe, 165, idsFiltre::kMontantA,
                      idsFiltre::kFacturation, idsFiltre::kSalaires, 166, idsFiltre::kMultiplesEntieres, idsFiltre::kLibelleExact, idsFiltre::kJokers, 179, 180, idsFiltre::kGroupe,
                      idsFiltre::kReference, idsFiltre::kPasFacturation, idsFiltre::kPasSalaires, 181, idsFiltre::kMarquees, idsFiltre::kNonMarquees, idsFiltre::kClotureTVA,
                      idsFiltre::kRegularisation, 183, idsFiltre::kPiecesJointes, idsFiltre::kCommentaire, idsFiltre::kBloquees, idsFiltre::kNonBloquees, 184, idsFiltre::kQuantiteDe,
                      187, idsFiltre::kQuantiteA, idsFiltre::kSerie, idsFiltre::kBanking, idsFiltre::kPasBanking},
              m_actif);
    // VAT controls need the criteria on and ModeCodesTVA.
    const bool tva = m_actif && ModeCodesTVA(m_doc);
    EnableIds(*this, {167, idsFiltre::kCodeTVA}, tva);
    const bool analytique = m_actif && m_doc.IsAnalytique() != 0;
    // Quantity fields appear in both lists; this second call wins, so without analytic accounting
    // they end up disabled.
    EnableIds(*this, {168, idsFiltre::kCentre, idsFiltre::kManuel, idsFiltre::kIndirect, idsFiltre::kSeulIndirect, idsFiltre::kMontantReparti, 184, 187, idsFiltre::kQuantiteDe, idsFiltre::kQuantiteA},
              analytique);
    OnVatCodeChange();
    ApplyPieceMode();
    UpdateSeries();
    UpdateExact();
    EnableDlgItem(idsFiltre::kMontantReparti, analytique && (IsDlgButtonChecked(idsFiltre::kIndirect) || IsDlgButtonChecked(idsFiltre::kSeulIndirect)));
    UpdateReadOnlyLabel();
}

void CFiletEcrituresDlg::UpdateSeries()
{
    // The series box needs an active filter and a positive origin box checked; the range edits
    // also need the series box itself.
    const bool origine = IsDlgButtonChecked(idsFiltre::kFacturation) || IsDlgButtonChecked(idsFiltre::kSalaires) || IsDlgButtonChecked(idsFiltre::kBanking);
    EnableDlgItem(idsFiltre::kSerie, m_actif && origine);
    EnableIds(*this, {idsFiltre::kSerieDe, 185, idsFiltre::kSerieA}, m_actif && origine && IsDlgButtonChecked(idsFiltre::kSerie));
}

void CFiletEcrituresDlg::UpdateExact()
{
    // Wildcards disable both exact options, and the exact piece box also needs single-piece mode.
    const bool exact = m_actif && !IsDlgButtonChecked(idsFiltre::kJokers);
    EnableDlgItem(idsFiltre::kLibelleExact, exact);
    EnableDlgItem(idsFiltre::kPieceExacte, exact && !IsDlgButtonChecked(idsFiltre::kPieceIntervalle));
}

void CFiletEcrituresDlg::UpdateReadOnlyLabel()
{
    // The read-only label shows only while active and with the whole-multiples box unchecked.
    ShowDlgItem(idsFiltre::kLectureSeule, m_actif && !IsDlgButtonChecked(idsFiltre::kMultiplesEntieres));
}

void CFiletEcrituresDlg::OnVatCodeChange()
{
    ui::ComboBox& rates = *GetComboBox(idsFiltre::kTaux);
    const int code = SelectedVatCode(*GetComboBox(idsFiltre::kCodeTVA));
    // Only a code above 0 with AnciensNouveauxTaux refills the rates. The current rate is kept if
    // it is nonzero; otherwise the stored rate is used.
    if (code > 0 && AnciensNouveauxTaux(m_doc)) {
        FillVatRates(m_doc, rates, code, SelectedVatRate(rates) != 0 ? SelectedVatRate(rates) : filtre.m_fTauxTVA);
        EnableIds(*this, {idsFiltre::kTauxLabel, idsFiltre::kTaux}, m_actif);
    } else {
        EnableIds(*this, {idsFiltre::kTauxLabel, idsFiltre::kTaux}, false);
    }
}

void CFiletEcrituresDlg::ClearAll()
{
    CheckDlgButton(idsFiltre::kMultiplesEntieres, 1);
    // Both criteria boxes end unchecked, so ApplyActive then disables the criteria. Boxes not
    // listed, such as kJokers and kLibelleExact, and the radio groups keep their state.
    CheckIds(*this, {idsFiltre::kUnCritere, idsFiltre::kTousCriteres, idsFiltre::kFacturation, idsFiltre::kSalaires, idsFiltre::kPieceVide, idsFiltre::kManuel, idsFiltre::kPasFacturation,
                     idsFiltre::kPasSalaires, idsFiltre::kMarquees, idsFiltre::kNonMarquees, idsFiltre::kClotureTVA, idsFiltre::kRegularisation, idsFiltre::kPiecesJointes, idsFiltre::kCommentaire,
                     idsFiltre::kSerie, idsFiltre::kBloquees, idsFiltre::kNonBloquees, idsFiltre::kBanking, idsFiltre::kPasBanking},
             0);
    EmptyIds(*this, {idsFiltre::kLibelle, idsFiltre::kPiece, idsFiltre::kCompte, idsFiltre::kMontantDe, idsFiltre::kMontantA, idsFiltre::kCentre, idsFiltre::kPieceA, idsFiltre::kPieceDe, idsFiltre::kGroupe, idsFiltre::kReference,
                     idsFiltre::kQuantiteDe, idsFiltre::kQuantiteA, idsFiltre::kSerieDe, idsFiltre::kSerieA, idsFiltre::kDateDe, idsFiltre::kDateA});
    // Both VAT combos return to their first entry.
    GetComboBox(idsFiltre::kCodeTVA)->SetCurSel(0);
    GetComboBox(idsFiltre::kTaux)->SetCurSel(0);
    GetComboBox(idsFiltre::kPeriodeDe)->SetCurSel(-1);
    GetComboBox(idsFiltre::kPeriodeA)->SetCurSel(-1);
    ApplyActive();
}

void CFiletEcrituresDlg::OnOK()
{
    std::int32_t from = 0, to = 0;
    vapp::DateCheckOptions options;
    // Empty date edits are also skipped below, which leaves their bounds at 0.
    options.allowEmpty = true;
    options.checkLock = false;
    for (auto [id, day] : {std::pair{idsFiltre::kDateDe, &from}, std::pair{idsFiltre::kDateA, &to}}) {
        if (Trim(GetDlgItemText(id)).empty()) continue;
        // A rejected date keeps the dialog open before any field is written.
        if (vapp::GetDlgItemDateChecked(m_doc, *this, id, options, day) != 0) return;
    }
    int serieDe = 0, serieA = 0;
    // The series numbers are read before FromControls, so a bad value also leaves `filtre`
    // unchanged.
    if (!ReadIntField(*this, idsFiltre::kSerieDe, serieDe) || !ReadIntField(*this, idsFiltre::kSerieA, serieA)) return;
    FromControls();
    // FromControls sets neither the dates nor the series, so they are written here from the
    // checked values.
    filtre.m_DateDebut = from;
    filtre.m_DateFin = to;
    filtre.m_nSerieDe = serieDe;
    filtre.m_nSerieA = serieA;
    EndDialog(ui::IDOK);
}

}  // namespace vfilter
