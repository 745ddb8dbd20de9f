/*
 * Edits one entry template. All fields work on m_copie, a full copy taken at construction, and the
 * template itself receives the copy only when OK passes every check in LitChamps. Cancel or a
 * refused field therefore leaves the template untouched. At start the combos are filled, the copy
 * is shown, and the document's options decide between the VAT-code group and the older VAT types.
 * RegleCodeTVA then enables the payment, direction and net/gross controls from the VAT combo. Each
 * change of the shortcut combo is checked against the other templates and reverted when the
 * shortcut is taken.
 */
#include "vizadu/view/entry_line/template_editor.h"

#include <array>

#include "platform/rc/module.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/text/text_words.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/ui/list_helpers.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {
namespace {

// Controls of the editor.
constexpr int kEdCode = 104;
constexpr int kEdRaccourci = 132;
constexpr int kEdDebit = 101;
constexpr int kEdCredit = 102;
constexpr int kEdPiece = 103;
constexpr int kEdLibelle = 105;
constexpr int kEdMontant = 106;
constexpr int kEdDevise = 107;
constexpr int kEdCompteRabais = 108;
constexpr int kEdTexteRabais = 121;
constexpr int kEdCentre = 110;
constexpr int kEdQuantite = 131;
constexpr int kEdPeriode = 133;
constexpr int kEdCodeTVA = 120;
constexpr int kEdSensDebit = 111;
constexpr int kEdSensCredit = 112;
constexpr int kEdAchatPaiement = 116;
constexpr int kEdVentePaiement = 117;
constexpr int kEdNet = 113;
constexpr int kEdBrut = 114;
constexpr int kEdChoix = 196;
constexpr int kEdFrontiere = 167;
constexpr std::array<int, 3> kEdDates{125, 118, 130};
constexpr std::array<int, 11> kEdCurseurs{126, 127, 128, 129, 201, 202, 179, 178, 203, 204, 205};
constexpr std::array<int, 5> kEdTypesTVA{115, 119, 122, 123, 124};
constexpr std::array<int, 6> kEdGroupeCodes{159, kEdCodeTVA, kEdSensDebit, kEdSensCredit, kEdAchatPaiement,
                                            kEdVentePaiement};
constexpr std::array<int, 9> kEdAnalytique{162, kEdCentre, 203, 163, kEdQuantite, 204, 164, kEdPeriode, 205};

constexpr int kLigneGarde = 0;       // the VAT combo's empty line: "^"
constexpr int kLigneSansTVA = 1;     // "(pas de TVA)"
constexpr int kTextePasDeTVA = 40973;
constexpr int kMotsRabais = 40976;   // the discount words, one a line
constexpr int kErrCodeExiste = 41304;
constexpr int kErrRaccourciPris = 43019;
constexpr int kErrCentreInconnu = 41124;
constexpr int kErrCreditBloque = 41011;
constexpr int kErrDebitBloqueAuCredit = 41010;
// Either bit selects the older VAT layout, unless kOptionCodesTVA is set.
constexpr std::uint32_t kOptionsAncienneTVA = 0x20 | 0x80000;
constexpr std::uint32_t kOptionCodesTVA = 0x20000000;
constexpr std::uint32_t kOptionSansTypes25 = 0x100;

// Only spaces are trimmed. An all-space text gives an empty string; "  AB " gives first 2 and last
// 3, so substr(2, 2) is "AB".
std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

CEcritModelModDlg::CEcritModelModDlg(CVedrinDoc& doc, CEcritTemplate& modele, int mode)
    : FieldDialog(TemplateOf(kTemplateEditeurModele)), m_doc(doc), m_pModele(modele), m_nMode(mode),
      m_nomorig(modele.GetName())
{
    // The copy is taken before any control is shown, so the dialog never edits the template
    // itself.
    m_copie.CopieComplete(modele);
    OnControl(kEdCodeTVA, ui::CBN_SELCHANGE, [this] { RegleCodeTVA(); });
    // The two payment boxes exclude each other by unchecking, so both may also be left off.
    OnControl(kEdAchatPaiement, ui::BN_CLICKED, [this] {
        if (IsDlgButtonChecked(kEdAchatPaiement)) CheckDlgButton(kEdVentePaiement, 0);
        RegleCodeTVA();
    });
    OnControl(kEdVentePaiement, ui::BN_CLICKED, [this] {
        if (IsDlgButtonChecked(kEdVentePaiement)) CheckDlgButton(kEdAchatPaiement, 0);
        RegleCodeTVA();
    });
    // The cursor boxes behave like radios, except that unchecking the checked one leaves none,
    // which LitChamps stores as -1.
    for (int box : kEdCurseurs)
        OnControl(box, ui::BN_CLICKED, [this, box] {
            if (!IsDlgButtonChecked(box)) return;
            for (int other : kEdCurseurs)
                if (other != box) CheckDlgButton(other, 0);
        });
    // OK stays disabled while the code is blank or only spaces.
    OnControl(kEdCode, ui::EN_CHANGE, [this] { EnableDlgItem(ui::IDOK, !Trim(GetDlgItemText(kEdCode)).empty()); });
    OnControl(kEdRaccourci, ui::CBN_SELCHANGE, [this] { ChoisitRaccourci(); });
}

bool CEcritModelModDlg::OnInitDialog()
{
    FieldDialog::OnInitDialog();
    ShowDlgItem(kEdFrontiere, false);
    for (int id : {kEdMontant, kEdDevise, kEdQuantite}) vizui::SubclassField(id, *this, vizui::kFieldAmount);
    vizui::SubclassField(kEdPeriode, *this, vizui::kFieldInteger);
    for (int id : {kEdDebit, kEdCredit, kEdPiece, kEdLibelle, kEdCode, kEdCentre})
        vizui::SubclassField(id, *this, vizui::kFieldAny);
    RemplitCombos();
    AfficheModele();
    DisposeTVA();
    EnableDlgItem(kEdChoix, false);
    // Without analytics the analytics fields and their cursor boxes are disabled.
    if (m_doc.IsAnalytique() == 0)
        for (int id : kEdAnalytique) EnableDlgItem(id, false);
    // Run after AfficheModele, so the enabling matches the VAT code and payment boxes just shown.
    RegleCodeTVA();
    EnableDlgItem(ui::IDOK, !Trim(GetDlgItemText(kEdCode)).empty());
    return true;
}

void CEcritModelModDlg::RemplitCombos()
{
    ui::ComboBox& codes = *GetComboBox(kEdCodeTVA);
    codes.AddString("");
    codes.AddString(rc::LoadString(kTextePasDeTVA));
    std::vector<std::string> actifs;
    for (const CIDObject* record : m_doc.Listes().codesTVA) {
        const auto* code = dynamic_cast<const CTVACode*>(record);
        if (code != nullptr && (code->flags & CTVACode::kDesactive) == 0) actifs.push_back(code->GetName());
    }
    std::sort(actifs.begin(), actifs.end());
    for (const std::string& name : actifs) codes.AddString(name);

    ui::ComboBox& raccourcis = *GetComboBox(kEdRaccourci);
    raccourcis.AddString("");
    for (int digit = 0; digit <= 9; ++digit) raccourcis.AddString(vizui::GetCtrlDigitShortcut(digit));
    vizui::FillComboFromRes(*GetComboBox(kEdTexteRabais), kMotsRabais, 0, -1);
}

void CEcritModelModDlg::AfficheModele()
{
    const CEcritTemplate& m = m_copie;
    CheckDlgButton(kEdVentePaiement, m.m_paiement == 1);
    CheckDlgButton(kEdAchatPaiement, m.m_paiement == 2);
    for (std::size_t i = 0; i < kEdTypesTVA.size(); ++i) CheckDlgButton(kEdTypesTVA[i], m.m_typetva == i);
    CheckRadioButton(kEdSensDebit, kEdSensCredit, m.m_senstva == 0 ? kEdSensDebit : kEdSensCredit);
    CheckRadioButton(kEdNet, kEdBrut, m.m_brut == 0 ? kEdNet : kEdBrut);
    SetDlgItemText(kEdCode, m.GetName());
    SetDlgItemText(kEdDebit, m.m_debit);
    SetDlgItemText(kEdCredit, m.m_credit);
    SetDlgItemText(kEdPiece, m.m_piece);
    SetDlgItemText(kEdLibelle, m.m_libelle);
    std::string text;
    // The same text buffer is reused for each formatted value.
    FormatMontant(m_doc, m.m_montant, text, -1, true);
    SetDlgItemText(kEdMontant, text);
    FormatMontant(m_doc, m.m_montantme, text, -1, true);
    SetDlgItemText(kEdDevise, text);
    SetDlgItemText(kEdCompteRabais, m.m_compterabais);
    SetDlgItemText(kEdTexteRabais, m.m_texterabais);
    SetDlgItemText(kEdCentre, m.m_centre);
    ui::ComboBox& codes = *GetComboBox(kEdCodeTVA);
    if (m.m_codetva.empty())
        codes.SetCurSel(kLigneSansTVA);
    else if (m.m_codetva == "^")
        codes.SetCurSel(kLigneGarde);
    else
        codes.SetCurSel(codes.FindStringExact(kLigneSansTVA, m.m_codetva));
    // With no quantity, the field is left blank rather than showing a number.
    if (m.m_quantite != kQuantiteAucune) {
        FormatQuantite(m_doc, m.m_quantite, text, -1, true);
        SetDlgItemText(kEdQuantite, text);
    }
    // A period of 0 leaves the field blank.
    if (m.m_periode != 0) SetDlgItemInt(kEdPeriode, m.m_periode);
    for (std::size_t i = 0; i < kEdCurseurs.size(); ++i) CheckDlgButton(kEdCurseurs[i], m.m_focus == static_cast<int>(i));
    for (std::size_t i = 0; i < kEdDates.size(); ++i) CheckDlgButton(kEdDates[i], m.m_date == i);
    // The line shown is remembered, so a refused shortcut can be reverted to it.
    m_raccourciAffiche = m.m_raccourci + 1;
    GetComboBox(kEdRaccourci)->SetCurSel(m_raccourciAffiche);
}

void CEcritModelModDlg::DisposeTVA()
{
    const std::uint32_t options = m_doc.Options().options;
    const bool codes = (options & kOptionCodesTVA) != 0;
    // kOptionCodesTVA takes precedence: the older types are used only without it.
    const bool ancienne = !codes && (options & kOptionsAncienneTVA) != 0;
    // Only one of the two groups is visible at a time.
    for (int id : kEdGroupeCodes) ShowDlgItem(id, !ancienne);
    for (int id : kEdTypesTVA) ShowDlgItem(id, ancienne);
    // With neither layout, both groups and the discount, net/gross and choice controls are
    // disabled.
    if (!codes && !ancienne) {
        for (int id : kEdGroupeCodes) EnableDlgItem(id, false);
        for (int id : kEdTypesTVA) EnableDlgItem(id, false);
        for (int id : {kEdNet, kEdBrut, 179, 178, kEdCompteRabais, kEdTexteRabais, kEdChoix}) EnableDlgItem(id, false);
    }
    if ((options & kOptionSansTypes25) != 0)
        for (int id : {kEdTypesTVA[3], kEdTypesTVA[4]}) EnableDlgItem(id, false);
}

void CEcritModelModDlg::RegleCodeTVA()
{
    const int line = GetComboBox(kEdCodeTVA)->GetCurSel();
    // No selection (-1) and the no-VAT line disable the VAT controls; the "^" line counts as a
    // code.
    const bool code = line >= 0 && line != kLigneSansTVA;
    for (int id : {kEdAchatPaiement, kEdVentePaiement, kEdSensDebit, kEdSensCredit}) EnableDlgItem(id, code);
    const bool paiement = IsDlgButtonChecked(kEdAchatPaiement) || IsDlgButtonChecked(kEdVentePaiement);
    // Net/gross applies only to a VAT code without a payment box.
    for (int id : {kEdNet, kEdBrut}) EnableDlgItem(id, code && !paiement);
}

void CEcritModelModDlg::ChoisitRaccourci()
{
    const int index = GetComboBox(kEdRaccourci)->GetCurSel();
    // index - 1 turns the combo line into the shortcut number, with -1 for none.
    if (IsShortcutTaken(m_doc.Listes().modeles, index - 1, &m_pModele)) {
        ui::AfxMessageBox(rc::LoadString(kErrRaccourciPris));
        GetComboBox(kEdRaccourci)->SetCurSel(m_raccourciAffiche);
        return;
    }
    m_raccourciAffiche = index;
}

void CEcritModelModDlg::Refuse(const std::string& message, int field)
{
    ui::AfxMessageBox(message);
    GotoDlgCtrl(GetDlgItem(field));
}

bool CEcritModelModDlg::LitChamps()
{
    CEcritTemplate& m = m_copie;
    const std::string code = Trim(GetDlgItemText(kEdCode));
    // When modifying, keeping the original name is allowed; any other name, and every name when
    // creating, must not exist yet.
    const bool garde = m_nMode == kModification && code == m_nomorig;
    if (!garde && m_doc.Listes().modeles.FindIdByName(code.c_str()) != -1) {
        Refuse(ui::FormatMessageText(vizui::GetErrorText(kErrCodeExiste), {code}), kEdCode);
        return false;
    }
    // The name is set on the copy before the other checks; a later refusal changes only the copy.
    m.SetName(code);
    // An empty account is accepted without a check. Any error listed in accepted is tolerated;
    // other errors are shown and focus the field.
    const auto compte = [&](int field, std::string& into, int side, std::initializer_list<int> accepted) {
        into = GetDlgItemText(field);
        if (into.empty()) return true;
        const int error = CheckCompteSaisie(m_doc, into, side);
        if (error == 0 || std::find(accepted.begin(), accepted.end(), error) != accepted.end()) return true;
        Refuse(vizui::GetErrorText(static_cast<unsigned>(error)), field);
        return false;
    };
    if (!compte(kEdDebit, m.m_debit, 0, {})) return false;
    // On the credit side the two blocked-account errors are tolerated.
    if (!compte(kEdCredit, m.m_credit, 1, {kErrDebitBloqueAuCredit, kErrCreditBloque})) return false;
    m.m_piece = GetDlgItemText(kEdPiece);
    m.m_libelle = GetDlgItemText(kEdLibelle);
    // Both amounts are zeroed first, so the old values are not kept if a parse writes nothing.
    m.m_montant = 0;
    m.m_montantme = 0;
    ParseMontantAuto(m_doc, GetDlgItemText(kEdMontant).c_str(), &m.m_montant, -1);
    ParseMontantAuto(m_doc, GetDlgItemText(kEdDevise).c_str(), &m.m_montantme, -1);
    if (!compte(kEdCompteRabais, m.m_compterabais, 1, {})) return false;
    m.m_texterabais = GetDlgItemText(kEdTexteRabais);
    m.m_centre = GetDlgItemText(kEdCentre);
    if (!m.m_centre.empty() && FindCentreId(m_doc, m.m_centre, true) == kAucunId) {
        Refuse(vizui::GetErrorText(kErrCentreInconnu), kEdCentre);
        return false;
    }
    const int line = GetComboBox(kEdCodeTVA)->GetCurSel();
    m.m_codetva = line == kLigneGarde ? "^" : line > kLigneSansTVA ? GetComboBox(kEdCodeTVA)->GetLBText(line) : "";
    const std::string quantite = GetDlgItemText(kEdQuantite);
    // A blank quantity stores kQuantiteAucune with the given flag 0. Otherwise the quantity is
    // parsed with the document's quantity decimals and the flag is set to 1.
    m.m_quantite = kQuantiteAucune;
    m.m_quantitedonnee = 0;
    if (!quantite.empty()) {
        ParseMontantAuto(m_doc, quantite.c_str(), &m.m_quantite, m_doc.Formats().quantite.decimals);
        m.m_quantitedonnee = 1;
    }
    m.m_periode = 0;
    if (const std::string periode = GetDlgItemText(kEdPeriode); !periode.empty()) {
        const long long number = GetDlgItemInt(kEdPeriode);
        // Values outside 0..65535 are refused with 41339 before the document's period check;
        // 70000, for example, never reaches CheckPeriodeImputation.
        const int error = number < 0 || number > 0xFFFF ? 41339 : m_doc.CheckPeriodeImputation(static_cast<std::uint16_t>(number));
        if (error != 0) {
            Refuse(vizui::GetErrorText(static_cast<unsigned>(error)), kEdPeriode);
            return false;
        }
        m.m_periode = static_cast<std::uint16_t>(number);
    }
    // Sale stores 1 and purchase stores 2, as AfficheModele reads them.
    m.m_paiement = IsDlgButtonChecked(kEdVentePaiement) ? 1 : IsDlgButtonChecked(kEdAchatPaiement) ? 2 : 0;
    m.m_typetva = 0;
    // When several type boxes are checked, the last one wins; none checked gives 0.
    for (std::size_t i = 0; i < kEdTypesTVA.size(); ++i)
        if (IsDlgButtonChecked(kEdTypesTVA[i])) m.m_typetva = static_cast<std::uint16_t>(i);
    m.m_senstva = IsDlgButtonChecked(kEdSensCredit) ? 1 : 0;
    m.m_brut = IsDlgButtonChecked(kEdBrut) ? 1 : 0;
    m.m_focus = -1;
    // The first checked cursor box wins; none checked gives -1.
    for (std::size_t i = 0; i < kEdCurseurs.size() && m.m_focus < 0; ++i)
        if (IsDlgButtonChecked(kEdCurseurs[i])) m.m_focus = static_cast<std::int16_t>(i);
    m.m_raccourci = static_cast<std::int16_t>(GetComboBox(kEdRaccourci)->GetCurSel() - 1);
    // No combo selection gives -1 - 1 = -2, which is clamped to -1, no shortcut.
    if (m.m_raccourci < -1) m.m_raccourci = -1;
    // m_date is not reset, so with no date box checked the copy keeps its previous date.
    for (std::size_t i = 0; i < kEdDates.size(); ++i)
        if (IsDlgButtonChecked(kEdDates[i])) m.m_date = static_cast<std::uint16_t>(i);
    return true;
}

void CEcritModelModDlg::OnOK()
{
    // A blank code returns quietly and leaves the dialog open.
    if (Trim(GetDlgItemText(kEdCode)).empty()) return;
    if (!LitChamps()) return;
    // Only here does the edited template receive the checked copy.
    m_pModele.CopieComplete(m_copie);
    EndDialog(ui::IDOK);
}

}  // namespace ventry
