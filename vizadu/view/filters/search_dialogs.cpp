/*
 * Holds the entry search dialog, its VAT-problem choice dialog and the account search dialog,
 * together with the criteria the program keeps between searches. The session functions return
 * function-local statics, created on first call and shared by every caller until the program ends.
 * CSearchDlg works on a copy of the entry criteria: OnInitDialog fills the combos, calls
 * ToControls, then runs the Apply helpers that set which controls are enabled, and OnOK validates
 * the integer fields before FromControls writes everything back. CriteresDeLigne turns these
 * criteria into the line search record. CSearchCDlg follows the same pattern with a handful of
 * account criteria.
 */
#include "vizadu/view/filters/search_dialogs.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/messages.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/params/filtre_ecritures.h"
#include "vizadu/ui/dialog_expander.h"
#include "vizadu/ui/small_window_functions.h"
#include "vizadu/view/filters/filter_controls.h"

namespace vfilter {
namespace idsRecherche {

// Control ids of the entry search template. The account template reuses 111 to 113, 116 and 117
// and the "new search" id.
enum : int {
    kUnCritere = 126, kTousCriteres = 131, kJokers = 123, kTexte = 103, kTexteExact = 117, kPiece1 = 115,
    kPieceIntervalle = 205, kPiece = 104, kPieceVide = 119, kPieceExacte = 118, kPieceDe = 110, kPieceA = 114,
    kPieceALabel = 168, kGroupe = 109, kReference = 128, kClotureTVA = 202, kRegularisation = 203,
    kMarquees = 200, kNonMarquees = 201, kBloquees = 133, kPeriodeDe = 124, kPeriodeA = 132,
    kToutesPeriodes = 164, kCompte = 105, kMontantDe = 106, kMontantA = 107, kMonnaie = 169,
    kQuantiteDe = 101, kQuantiteA = 102, kCodeTVA = 120, kTaux = 121, kTauxLabel = 158, kCodeLabel = 167,
    kProblemes = 116, kChoixProblemes = 195, kCentre = 108, kManuel = 122, kIndirect = 129,
    kSeulIndirect = 130, kCommentaires = 204, kPiecesJointes = 139, kFacturation = 127, kSalaires = 178,
    kBanking = 137, kSerie = 136, kSerieDe = 134, kSerieALabel = 176, kSerieA = 142, kPasFacturation = 179,
    kPasSalaires = 180, kPasBanking = 138, kCoursMensuels = 135, kErronees = 125, kDepuisDebutId = 111,
    kDepuisFinId = 112, kPasToutId = 113, kNouvelle = 161, kTexteTout = 150, kCoupe = 151,
};

// The check boxes that hold one criterion each, both ways alike.
constexpr std::pair<int, int CriteresEcritures::*> kCases[] = {
    {kJokers, &CriteresEcritures::jokers}, {kTexteExact, &CriteresEcritures::texteExact},
    {kPieceVide, &CriteresEcritures::pieceVide}, {kPieceExacte, &CriteresEcritures::pieceExacte},
    {kClotureTVA, &CriteresEcritures::clotureTVA}, {kRegularisation, &CriteresEcritures::regularisation},
    {kMarquees, &CriteresEcritures::marquees}, {kNonMarquees, &CriteresEcritures::nonMarquees},
    {kBloquees, &CriteresEcritures::bloquees}, {kProblemes, &CriteresEcritures::problemesTVA},
    {kManuel, &CriteresEcritures::manuel}, {kIndirect, &CriteresEcritures::indirect},
    {kSeulIndirect, &CriteresEcritures::seulIndirect}, {kCommentaires, &CriteresEcritures::commentaires},
    {kPiecesJointes, &CriteresEcritures::piecesJointes}, {kFacturation, &CriteresEcritures::facturation},
    {kSalaires, &CriteresEcritures::salaires}, {kBanking, &CriteresEcritures::banking},
    {kSerie, &CriteresEcritures::serie}, {kPasFacturation, &CriteresEcritures::pasFacturation},
    {kPasSalaires, &CriteresEcritures::pasSalaires}, {kPasBanking, &CriteresEcritures::pasBanking},
    {kCoursMensuels, &CriteresEcritures::coursMensuels}, {kErronees, &CriteresEcritures::multiplesErronees},
};

// Maps a start value 0, 1 or 2 to its radio id; callers clamp any other value to 0 before
// indexing.
constexpr int kDeparts[] = {kDepuisDebutId, kDepuisFinId, kPasToutId};

}  // namespace idsRecherche

CriteresEcritures& CriteresEcrituresSession()
{
    // One set of criteria for the whole session, so a new dialog opens with the last criteria
    // confirmed.
    static CriteresEcritures criteres;
    return criteres;
}

CriteresComptes& CriteresComptesSession()
{
    static CriteresComptes criteres;
    return criteres;
}

entryline::CriteresRecherche CriteresDeLigne(const CriteresEcritures& c)
{
    entryline::CriteresRecherche line;
    line.tousCriteres = c.tousCriteres != 0;
    line.jokers = c.jokers != 0;
    line.texte = c.texte;
    line.texteExact = c.texteExact != 0;
    // In interval mode the single piece text is not passed on.
    line.piece = c.modePiece == 0 ? c.piece : std::string();
    line.pieceExacte = c.pieceExacte != 0;
    line.compte = c.compte;
    // A bound of 0 or `kMontantAbsent` counts as no bound.
    const auto bound = [](Montant m) { return m != 0 && m != CFiltreEcritures::kMontantAbsent; };
    line.avecMontantDe = bound(c.montantMin);
    line.avecMontantA = bound(c.montantMax);
    line.montantDe = c.montantMin;
    line.montantA = c.montantMax;
    // 1 means marked only, 0 unmarked only, -1 either; if both flags are set, marked wins.
    line.marquees = c.marquees ? 1 : c.nonMarquees ? 0 : -1;
    line.codeTVA = c.codeTVA;
    line.tauxTVA = c.tauxTVA;
    line.problemesTVA = c.problemesTVA != 0;
    line.choixProblemesTVA = c.choixProblemesTVA;
    // The line record takes whatever test is stored at this moment.
    line.testProblemesTVA = GetTestProblemesTVA();
    return line;
}

namespace {
TestProblemesTVA& TestProblemesSession()
{
    // Holds a default-constructed test until SetTestProblemesTVA is called; the dialog then
    // disables the VAT problem boxes.
    static TestProblemesTVA test;
    return test;
}
}  // namespace

void SetTestProblemesTVA(TestProblemesTVA test) { TestProblemesSession() = std::move(test); }
const TestProblemesTVA& GetTestProblemesTVA() { return TestProblemesSession(); }

// Entry search -------------------------------------------------------------------------------------

CSearchDlg::CSearchDlg(CVedrinDoc& doc, const CriteresEcritures& source)
    : ui::Dialog(*rc::FindDialog(kTemplateRechercheEcritures)), criteres(source), m_doc(doc)
{
    using namespace idsRecherche;
    // Each origin box has a "not" partner: ticking one unticks the other, and the series fields
    // follow the positive boxes.
    const std::pair<int, int> series[] = {{kFacturation, kPasFacturation}, {kSalaires, kPasSalaires}, {kBanking, kPasBanking}};
    for (auto [a, b] : series) {
        OnControl(a, ui::BN_CLICKED, [this, a, b] {
            if (IsDlgButtonChecked(a)) CheckDlgButton(b, 0);
            ApplySeries();
        });
        OnControl(b, ui::BN_CLICKED, [this, a, b] {
            if (IsDlgButtonChecked(b)) CheckDlgButton(a, 0);
            ApplySeries();
        });
    }
    // The same exclusion for the indirect and marked pairs, which have no series fields to update.
    for (auto [a, b] : {std::pair{kIndirect, kSeulIndirect}, std::pair{kMarquees, kNonMarquees}}) {
        OnControl(a, ui::BN_CLICKED, [this, a, b] { if (IsDlgButtonChecked(a)) CheckDlgButton(b, 0); });
        OnControl(b, ui::BN_CLICKED, [this, a, b] { if (IsDlgButtonChecked(b)) CheckDlgButton(a, 0); });
    }
    OnControl(kSerie, ui::BN_CLICKED, [this] { ApplySeries(); });
    OnControl(kJokers, ui::BN_CLICKED, [this] {
        EnableIds(*this, {kTexteExact, kPieceExacte}, !IsDlgButtonChecked(kJokers));
    });
    OnControl(kPiece1, ui::BN_CLICKED, [this] { ApplyPieceMode(); });
    OnControl(kPieceIntervalle, ui::BN_CLICKED, [this] { ApplyPieceMode(); });
    OnControl(kProblemes, ui::BN_CLICKED, [this] { ApplyProblemes(); });
    OnControl(kChoixProblemes, ui::BN_CLICKED, [this] {
        // No control holds these choices, so they go straight into `criteres`; FromControls leaves
        // them as they are.
        CTVASearchModeDlg choice(criteres.choixProblemesTVA);
        if (choice.DoModal() == ui::IDOK) criteres.choixProblemesTVA = choice.choix;
    });
    OnControl(kManuel, ui::BN_CLICKED, [this] {
        // The typed centre is saved before ApplyManuel replaces the field's text.
        if (IsDlgButtonChecked(kManuel)) m_centreGarde = GetDlgItemText(kCentre);
        ApplyManuel();
    });
    OnControl(kCentre, ui::EN_CHANGE, [this] { ApplyCentre(); });
    OnControl(kCodeTVA, ui::CBN_SELCHANGE, [this] { OnVatCodeChange(); });
    OnControl(kPeriodeDe, ui::CBN_SELCHANGE, [this] { vizui::KeepComboRangeOrdered(*this, kPeriodeDe, kPeriodeA, 0, 0); });
    OnControl(kPeriodeA, ui::CBN_SELCHANGE, [this] { vizui::KeepComboRangeOrdered(*this, kPeriodeDe, kPeriodeA, 1, 0); });
    OnControl(kToutesPeriodes, ui::BN_CLICKED, [this] {
        // No selection in either combo leaves both period bounds open.
        GetComboBox(kPeriodeDe)->SetCurSel(-1);
        GetComboBox(kPeriodeA)->SetCurSel(-1);
    });
    OnControl(kNouvelle, ui::BN_CLICKED, [this] { NouvelleRecherche(); });
}

bool CSearchDlg::OnInitDialog()
{
    using namespace idsRecherche;
    if (m_doc.IsAnalytique() != 0) {
        FillPeriodes(m_doc, *this, kPeriodeDe, kPeriodeA, criteres.periodeDe, criteres.periodeA);
        EnableIds(*this, {159, kPeriodeDe, 162, kPeriodeA, kToutesPeriodes}, HavePeriodes(m_doc));
    } else {
        // Without analytic mode the centre, period, quantity and indirect controls are all
        // disabled.
        EnableIds(*this, {163, kCentre, kManuel, 159, kPeriodeDe, 162, kPeriodeA, 166, kQuantiteDe, kQuantiteA, 165,
                          kToutesPeriodes, kIndirect, kSeulIndirect},
                  false);
    }
    // ToControls must run before the Apply calls below, which read the boxes it ticks.
    ToControls();
    FillVatCodes(m_doc, *GetComboBox(kCodeTVA), criteres.codeTVA);
    if (!AnciensNouveauxTaux(m_doc)) ShowIds(*this, {kTaux, kTauxLabel}, false);
    if (!ModeCodesTVA(m_doc)) EnableIds(*this, {kCodeLabel, kCodeTVA, kProblemes}, false);
    // Without the VAT checks' test of an entry a ticked box would find nothing it promises.
    if (!GetTestProblemesTVA()) EnableIds(*this, {kProblemes, kChoixProblemes}, false);
    // Monthly rates that changed since the entries were typed are looked for by the rate tables.
    EnableDlgItem(kCoursMensuels, false);
    FillVatRates(m_doc, *GetComboBox(kTaux), SelectedVatCode(*GetComboBox(kCodeTVA)), criteres.tauxTVA);
    OnVatCodeChange();
    // Wildcards and exact matching exclude each other.
    EnableIds(*this, {kTexteExact, kPieceExacte}, !IsDlgButtonChecked(kJokers));
    ui::ComboBox& monnaies = *GetComboBox(kMonnaie);
    if (m_doc.Listes().monnaies.GetCount() > 0) {
        // Item data is 0 for the base currency, `kMonnaieToutes` for all currencies, then each
        // currency's id; the last item matching the saved value is selected, otherwise item 0.
        monnaies.SetItemData(monnaies.AddString(m_doc.MonnaieBase()), 0);
        monnaies.SetItemData(monnaies.AddString(GetDlgItemText(kTexteTout)), kMonnaieToutes);
        for (const CIDObject* currency : m_doc.Listes().monnaies)
            monnaies.SetItemData(monnaies.AddString(currency->GetName()), currency->GetId());
        int selected = 0;
        for (int i = 0; i < monnaies.GetCount(); ++i)
            if (static_cast<int>(monnaies.GetItemData(i)) == criteres.monnaie) selected = i;
        monnaies.SetCurSel(selected);
    } else {
        // With no currencies the combo stays empty and disabled, so FromControls stores 0.
        monnaies.EnableWindow(false);
    }
    if (!m_doc.EcrituresErronees()) {
        ShowDlgItem(kErronees, false);
        // The dialog is shrunk to the `kCoupe` control once the hidden box is gone.
        vizui::ShrinkDialogToItem(*this, kCoupe);
    }
    ApplyPieceMode();
    // Must be set before ApplyManuel, which writes it back into the field when "Manuel" is not
    // ticked.
    m_centreGarde = criteres.centre;
    ApplyManuel();
    ApplySeries();
    ApplyProblemes();
    return true;
}

void CSearchDlg::ToControls()
{
    using namespace idsRecherche;
    const CriteresEcritures& c = criteres;
    for (auto [id, member] : kCases) CheckDlgButton(id, c.*member != 0);
    CheckRadio(*this, {kUnCritere, kTousCriteres}, c.tousCriteres ? kTousCriteres : kUnCritere);
    CheckRadio(*this, {kPiece1, kPieceIntervalle}, c.modePiece == 1 ? kPieceIntervalle : kPiece1);
    // A start value outside 0 to 2 shows the first radio.
    CheckRadioButton(kDepuisDebutId, kPasToutId, kDeparts[c.depart >= 0 && c.depart <= 2 ? c.depart : 0]);
    SetDlgItemText(kTexte, c.texte);
    SetDlgItemText(kPiece, c.piece);
    SetDlgItemText(kPieceDe, c.pieceDe);
    SetDlgItemText(kPieceA, c.pieceA);
    SetDlgItemText(kGroupe, c.groupe);
    SetDlgItemText(kReference, c.reference);
    SetDlgItemText(kCompte, c.compte);
    SetDlgItemText(kMontantDe, c.montantDe);
    SetDlgItemText(kMontantA, c.montantA);
    SetDlgItemText(kQuantiteDe, c.quantiteDe);
    SetDlgItemText(kQuantiteA, c.quantiteA);
    SetDlgItemText(kCentre, c.centre);
    // A series bound of 0 shows as an empty field.
    SetDlgItemText(kSerieDe, c.serieDe != 0 ? plat::FormatC("%d", c.serieDe) : std::string());
    SetDlgItemText(kSerieA, c.serieA != 0 ? plat::FormatC("%d", c.serieA) : std::string());
}

void CSearchDlg::FromControls()
{
    using namespace idsRecherche;
    CriteresEcritures& c = criteres;
    for (auto [id, member] : kCases) c.*member = IsDlgButtonChecked(id);
    c.tousCriteres = IsDlgButtonChecked(kTousCriteres);
    c.modePiece = IsDlgButtonChecked(kPieceIntervalle) ? 1 : 0;
    // If several radios read as checked, "not all" wins over "from the end", and that over "from
    // the start".
    c.depart = IsDlgButtonChecked(kPasToutId) ? kPasTout : IsDlgButtonChecked(kDepuisFinId) ? kDepuisFin : kDepuisDebut;
    c.texte = Trim(GetDlgItemText(kTexte));
    c.piece = Trim(GetDlgItemText(kPiece));
    c.pieceDe = Trim(GetDlgItemText(kPieceDe));
    c.pieceA = Trim(GetDlgItemText(kPieceA));
    c.groupe = Trim(GetDlgItemText(kGroupe));
    c.reference = Trim(GetDlgItemText(kReference));
    // Only trailing spaces are cut from the account, so leading spaces stay part of the criterion.
    c.compte = TrimRight(GetDlgItemText(kCompte));
    c.montantDe = Trim(GetDlgItemText(kMontantDe));
    c.montantA = Trim(GetDlgItemText(kMontantA));
    c.montantMin = TexteBorne(m_doc, c.montantDe, false);
    c.montantMax = TexteBorne(m_doc, c.montantA, false);
    c.quantiteDe = Trim(GetDlgItemText(kQuantiteDe));
    c.quantiteA = Trim(GetDlgItemText(kQuantiteA));
    c.quantiteMin = TexteBorne(m_doc, c.quantiteDe, true);
    c.quantiteMax = TexteBorne(m_doc, c.quantiteA, true);
    c.centre = Trim(GetDlgItemText(kCentre));
    c.periodeDe = SelectedPeriode(*this, kPeriodeDe);
    c.periodeA = SelectedPeriode(*this, kPeriodeA);
    // -1 when the file has no VAT code mode.
    c.codeTVA = ModeCodesTVA(m_doc) ? SelectedVatCode(*GetComboBox(kCodeTVA)) : -1;
    c.tauxTVA = SelectedVatRate(*GetComboBox(kTaux));
    const ui::ComboBox& monnaies = *GetComboBox(kMonnaie);
    // Nothing selected stores 0, the same as the base currency's data.
    c.monnaie = monnaies.GetCurSel() >= 0 ? static_cast<int>(monnaies.GetItemData(monnaies.GetCurSel())) : 0;
}

void CSearchDlg::ApplyPieceMode()
{
    using namespace idsRecherche;
    const bool intervalle = IsDlgButtonChecked(kPieceIntervalle) != 0;
    EnableIds(*this, {kPiece, kPieceExacte, kPieceVide}, !intervalle);
    EnableIds(*this, {kPieceDe, kPieceA, kPieceALabel}, intervalle);
    // In single-piece mode the exact-piece box also follows the wildcard box.
    if (!intervalle) EnableDlgItem(kPieceExacte, !IsDlgButtonChecked(kJokers));
}

void CSearchDlg::ApplyManuel()
{
    using namespace idsRecherche;
    const bool manuel = IsDlgButtonChecked(kManuel) != 0;
    if (ui::Edit* centre = GetEdit(kCentre)) {
        centre->SetReadOnly(manuel);
        // While "Manuel" is ticked the read-only field shows the box's own caption; otherwise the
        // saved centre comes back.
        SetDlgItemText(kCentre, manuel ? GetDlgItemText(kManuel) : m_centreGarde);
    }
    ApplyCentre();
}

void CSearchDlg::ApplyCentre()
{
    using namespace idsRecherche;
    // Without analytic mode the indirect boxes were disabled once in OnInitDialog and stay that
    // way.
    if (m_doc.IsAnalytique() == 0) return;
    const bool manuel = IsDlgButtonChecked(kManuel) != 0;
    // The indirect boxes need a typed centre and "Manuel" unticked.
    EnableIds(*this, {kIndirect, kSeulIndirect}, !manuel && !GetDlgItemText(kCentre).empty());
}

void CSearchDlg::ApplySeries()
{
    using namespace idsRecherche;
    // The series box needs one of the three origin boxes ticked, and its fields also need the
    // series box itself.
    const bool origine = IsDlgButtonChecked(kFacturation) || IsDlgButtonChecked(kSalaires) || IsDlgButtonChecked(kBanking);
    EnableDlgItem(kSerie, origine);
    EnableIds(*this, {kSerieDe, kSerieALabel, kSerieA}, origine && IsDlgButtonChecked(kSerie));
}

void CSearchDlg::ApplyProblemes()
{
    using namespace idsRecherche;
    const bool problemes = IsDlgButtonChecked(kProblemes) != 0;
    // Ticking VAT problems selects the first code; OnVatCodeChange keeps the tick only for that
    // item, as any later item unticks it.
    if (problemes && GetComboBox(kCodeTVA)->GetCount() > 0) {
        GetComboBox(kCodeTVA)->SetCurSel(0);
        OnVatCodeChange();
    }
    // The choice button also needs a stored problem test.
    EnableDlgItem(kChoixProblemes, problemes && GetTestProblemesTVA());
}

CTVASearchModeDlg::CTVASearchModeDlg(const std::array<int, 4>& source)
    : ui::Dialog(*rc::FindDialog(kTemplateProblemesTVA)), choix(source)
{
    // Boxes 116 to 119 stand for `choix[0]` to `choix[3]`.
    for (int id = 116; id <= 119; ++id)
        OnControl(id, ui::BN_CLICKED, [this, id] {
            bool any = false;
            for (int other = 116; other <= 119; ++other) any = any || IsDlgButtonChecked(other) != 0;
            // Unticking the last ticked box ticks it again, so at least one choice always remains.
            if (!any) CheckDlgButton(id, 1);
        });
}

bool CTVASearchModeDlg::OnInitDialog()
{
    for (std::size_t i = 0; i < choix.size(); ++i) CheckDlgButton(116 + static_cast<int>(i), choix[i] != 0 ? 1 : 0);
    return true;
}

void CTVASearchModeDlg::OnOK()
{
    for (std::size_t i = 0; i < choix.size(); ++i) choix[i] = IsDlgButtonChecked(116 + static_cast<int>(i)) != 0 ? 1 : 0;
    EndDialog(ui::IDOK);
}

void CSearchDlg::OnVatCodeChange()
{
    using namespace idsRecherche;
    ui::ComboBox& codes = *GetComboBox(kCodeTVA);
    if (codes.GetCurSel() > 0) CheckDlgButton(kProblemes, 0);
    const int code = SelectedVatCode(codes);
    // Only a code above 0 has rates to offer.
    const bool reel = code > 0;
    if (reel && AnciensNouveauxTaux(m_doc)) {
        ui::ComboBox& rates = *GetComboBox(kTaux);
        // The rate already shown is kept when it is not 0; otherwise the saved rate is selected
        // again.
        FillVatRates(m_doc, rates, code, SelectedVatRate(rates) != 0 ? SelectedVatRate(rates) : criteres.tauxTVA);
    }
    EnableIds(*this, {kTauxLabel, kTaux}, reel);
}

void CSearchDlg::NouvelleRecherche()
{
    using namespace idsRecherche;
    // Wildcards, exact matching, the indirect boxes, the piece mode and the start radios keep
    // their state.
    EmptyIds(*this, {kCompte, kMontantDe, kMontantA, kTexte, kPiece, kCentre, kQuantiteDe, kQuantiteA, kPieceDe,
                     kPieceA, kGroupe, kReference, kSerieDe, kSerieA});
    GetComboBox(kTaux)->SetCurSel(0);
    CheckIds(*this, {kProblemes, kPieceVide, kManuel, kErronees, kTousCriteres, kFacturation, kSalaires, kMarquees,
                     kNonMarquees, kPasFacturation, kClotureTVA, kPiecesJointes, kRegularisation, kCommentaires,
                     kPasSalaires, kBloquees, kCoursMensuels, kSerie, kBanking, kPasBanking},
             0);
    CheckRadio(*this, {kUnCritere, kTousCriteres}, kUnCritere);
    // Cleared before ApplyManuel so that the centre field ends up empty.
    m_centreGarde.clear();
    ApplyManuel();
    GetComboBox(kCodeTVA)->SetCurSel(0);
    OnVatCodeChange();
    GetComboBox(kPeriodeDe)->SetCurSel(-1);
    GetComboBox(kPeriodeA)->SetCurSel(-1);
    if (GetComboBox(kMonnaie)->GetCount() > 0) GetComboBox(kMonnaie)->SetCurSel(0);
    // The enabling rules run again because the boxes they read have just changed.
    ApplyCentre();
    ApplySeries();
    ApplyProblemes();
}

void CSearchDlg::OnOK()
{
    using namespace idsRecherche;
    int pieceDe = 0, pieceA = 0, serieDe = 0, serieA = 0;
    // Any integer field that does not read keeps the dialog open, with `criteres` unchanged.
    if (!ReadIntField(*this, kPieceDe, pieceDe) || !ReadIntField(*this, kPieceA, pieceA) ||
        !ReadIntField(*this, kSerieDe, serieDe) || !ReadIntField(*this, kSerieA, serieA))
        return;
    // The centre typed stays the criterion while "Manuel" shows its word in the field.
    if (IsDlgButtonChecked(kManuel)) SetDlgItemText(kCentre, m_centreGarde);
    FromControls();
    // The series bounds are set after FromControls, which does not read them.
    criteres.serieDe = serieDe;
    criteres.serieA = serieA;
    EndDialog(ui::IDOK);
}

// Account search ------------------------------------------------------------------------------------

CSearchCDlg::CSearchCDlg(const CriteresComptes& source)
    : ui::Dialog(*rc::FindDialog(kTemplateRechercheComptes)), criteres(source)
{
    OnControl(idsRecherche::kNouvelle, ui::BN_CLICKED, [this] {
        // Resets the account criteria to their defaults and shows them again.
        criteres = CriteresComptes{};
        ToControls();
    });
}

void CSearchCDlg::ToControls()
{
    SetDlgItemText(103, criteres.titre);
    SetDlgItemText(104, criteres.numero);
    CheckDlgButton(116, criteres.commentaires);
    CheckDlgButton(117, criteres.piecesJointes);
    // Radios 111 to 113 are the same ids as the entry dialog's start radios, so `kDeparts` serves
    // both.
    CheckRadioButton(111, 113, idsRecherche::kDeparts[criteres.depart >= 0 && criteres.depart <= 2 ? criteres.depart : 0]);
}

bool CSearchCDlg::OnInitDialog()
{
    ToControls();
    return true;
}

void CSearchCDlg::OnOK()
{
    criteres.titre = Trim(GetDlgItemText(103));
    criteres.numero = Trim(GetDlgItemText(104));
    criteres.commentaires = IsDlgButtonChecked(116);
    criteres.piecesJointes = IsDlgButtonChecked(117);
    // The same precedence as in the entry dialog: "not all" first, then "from the end".
    criteres.depart = IsDlgButtonChecked(113) ? kPasTout : IsDlgButtonChecked(112) ? kDepuisFin : kDepuisDebut;
    EndDialog(ui::IDOK);
}

}  // namespace vfilter
