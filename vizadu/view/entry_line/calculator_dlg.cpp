/*
 * Runs the amount calculator as a two-step OK. The first OK evaluates the field through the
 * CalcExpression made in OnInitDialog and writes the formatted result back. A second OK, with
 * nothing changed since, closes the dialog. Any edit, insertion or button press clears the
 * evaluated state through SetEvaluated, so the OK button reads "=" again. Button captions, memory
 * references "M[n]" and account references "C[number]" go in at the caret. The ten memories are
 * the document's own array, so a change made here stays with the books after the dialog closes.
 */
#include "vizadu/view/entry_line/calculator_dlg.h"

#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/menu.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/view/entry_line/find_account_dlg.h"
#include "vizadu/view/entry_line/interest_dlg.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {

namespace {

constexpr int kBoutonFermer = 158;
constexpr int kMarqueur = 163;

// The buttons that insert their own text.
constexpr int kBoutonsTexte[] = {119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 130, 135, 136, 137, 138, 140, 141, 142};

// Linear search of kBoutonsTexte: true when a click on id should insert that button's caption into
// the field.
bool InsereSonTexte(int id)
{
    for (int button : kBoutonsTexte)
        if (button == id) return true;
    return false;
}

}  // namespace

CCalculDlg::CCalculDlg(CVedrinDoc& doc, const MontantFormat& format)
    : ui::Dialog(TemplateOf(kTemplateCalcul)), m_doc(doc), m_format(format)
{
    // The default chooser captures the document by reference, so the document must outlive the
    // dialog; a caller may replace the hook after construction.
    chooseAccount = [&doc](const std::string& current) { return ChoisitCompte(doc, current); };
}

bool CCalculDlg::OnInitDialog()
{
    // The caption must be saved before the first SetEvaluated call, which overwrites it with "="
    // and restores this saved text only once a result is shown.
    m_okCaption = GetDlgItemText(ui::IDOK);
    m_expander.Init(*this, preferences, -1, kMarqueur, -1);
    if (ui::ComboBox* from = GetComboBox(kCalculReprise)) {
        for (const char* item : {"Montant", "Montant ME", "pas de reprise"}) from->AddString(item);
        from->SetCurSel(reprise);
    }
    if (ui::ComboBox* to = GetComboBox(kCalculCopie)) {
        for (const char* item : {"Montant", "Montant ME", "pas de copie"}) to->AddString(item);
        to->SetCurSel(copie);
    }
    // In stand-alone mode SetEvaluated never sets m_evaluated, so OK always computes and only
    // Cancel, captioned like the kBoutonFermer control, closes.
    if (standAlone) SetDlgItemText(ui::IDCANCEL, GetDlgItemText(kBoutonFermer));
    if (!canSeeBalances) {
        if (ui::Window* accounts = GetDlgItem(kCalculComptes)) accounts->EnableWindow(false);
        if (ui::Window* interest = GetDlgItem(kCalculInterets)) interest->EnableWindow(false);
    }
    // m_calc exists only from here on, so EvaluateField, Format and the memory and interest
    // handlers all depend on OnInitDialog having run.
    m_calc = std::make_unique<entryline::CalcExpression>(m_doc, m_doc.Etat().calculatrice.memoires, m_format.decimals,
                                                        canSeeBalances);
    ui::Edit* field = GetEdit(kCalculChamp);
    // A zero amount leaves the field empty, and SetEvaluated then disables OK until something is
    // typed.
    if (amount != 0 && field != nullptr) field->SetWindowText(m_calc->Format(amount));
    SetEvaluated(false);
    if (field != nullptr) {
        field->SetFocus();
        const int end = static_cast<int>(field->GetWindowText().size());
        field->SetSel(end, end);
    }
    // False because the focus was set by hand to the field, with the caret placed after its last
    // character.
    return false;
}

void CCalculDlg::SetEvaluated(bool evaluated)
{
    m_evaluated = evaluated && !standAlone;
    SetDlgItemText(ui::IDOK, m_evaluated ? m_okCaption : std::string("="));
    // OK stays disabled while the field is empty, in either state.
    if (ui::Window* ok = GetDlgItem(ui::IDOK)) ok->EnableWindow(!GetDlgItemText(kCalculChamp).empty());
}

void CCalculDlg::Insert(const std::string& text)
{
    ui::Edit* field = GetEdit(kCalculChamp);
    if (field == nullptr) return;
    field->SetFocus();
    field->ReplaceSel(text);
    SetEvaluated(false);
}

// Returns the expression's error code; OnOK and the memory buttons treat only 0 as success.
int CCalculDlg::EvaluateField(Montant& value) { return m_calc->Evaluate(GetDlgItemText(kCalculChamp), value); }

void CCalculDlg::OnOK()
{
    // Reaching here means no EN_CHANGE has arrived since the last evaluation, so amount already
    // holds the shown result.
    if (m_evaluated) {
        EndDialog(ui::IDOK);
        return;
    }
    Montant value = 0;
    m_lastError = EvaluateField(value);
    ui::Edit* field = GetEdit(kCalculChamp);
    // On an error the message goes through showMessage when set, otherwise a warning box; the
    // field keeps its text and the dialog stays open.
    if (m_lastError != 0) {
        const std::string text = entryline::TexteErreurCalcul(m_lastError, m_format.decimals);
        if (showMessage) showMessage(text);
        else ui::AfxMessageBox(text, ui::MB_OK | ui::MB_ICONWARNING);
        if (field != nullptr) field->SetFocus();
        return;
    }
    amount = value;
    // Writing the formatted result raises EN_CHANGE, which calls SetEvaluated(false); that is why
    // SetEvaluated(true) has to come last.
    if (field != nullptr) {
        field->SetWindowText(m_calc->Format(value));
        field->SetFocus();
        const int end = static_cast<int>(field->GetWindowText().size());
        field->SetSel(end, end);
    }
    // The two preference choices are copied back only on a successful evaluation; a cancel leaves
    // reprise and copie as the opener set them.
    if (ui::ComboBox* from = GetComboBox(kCalculReprise)) reprise = from->GetCurSel();
    if (ui::ComboBox* to = GetComboBox(kCalculCopie)) copie = to->GetCurSel();
    SetEvaluated(true);
}

void CCalculDlg::OnMemoryButton(int button)
{
    ui::Menu menu;
    std::array<Montant, 10>& memories = m_doc.Etat().calculatrice.memoires;
    // Items read "M[0] = " to "M[9] = ", each followed by its value only when it is non-zero; item
    // n has id kCalculMemoire0 + n.
    for (int n = 0; n < 10; ++n) {
        std::string item = "M[" + std::string(1, static_cast<char>('0' + n)) + "] = ";
        if (memories[static_cast<std::size_t>(n)] != 0) item += m_calc->Format(memories[static_cast<std::size_t>(n)]);
        menu.AppendMenu(0, kCalculMemoire0 + n, item);
    }
    const ui::Window* source = GetDlgItem(button);
    const ui::Rect r = source != nullptr ? source->GetRect() : ui::Rect{};
    const int chosen = ui::ChoosePopupMenuItem(menu, {(r.left + r.right) / 2, r.bottom});
    if (ui::Window* field = GetDlgItem(kCalculChamp)) field->SetFocus();
    if (chosen < kCalculMemoire0 || chosen > kCalculMemoire0 + 9) return;
    Montant& memory = memories[static_cast<std::size_t>(chosen - kCalculMemoire0)];
    Montant value = 0;
    switch (button) {
    case kCalculMC: memory = 0; break;
    // MR inserts the reference, not the value, so the memory is read when the expression is
    // evaluated.
    case kCalculMR: Insert("M[" + std::string(1, static_cast<char>('0' + chosen - kCalculMemoire0)) + "]"); break;
    // A failed computation leaves the memory as it was, without a message.
    case kCalculMS: if (EvaluateField(value) == 0) memory = value; break;
    case kCalculMPlus: if (EvaluateField(value) == 0) memory += value; break;
    case kCalculMMoins: if (EvaluateField(value) == 0) memory -= value; break;
    default: break;
    }
}

bool CCalculDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    const int id = ui::LowWord(wParam);
    const int code = ui::HighWord(wParam);
    // Every edit of the field invalidates the shown result, so the next OK evaluates again.
    if (id == kCalculChamp && code == ui::EN_CHANGE) {
        SetEvaluated(false);
        return true;
    }
    if (code != ui::BN_CLICKED) return ui::Dialog::OnCommand(wParam, lParam);
    if (InsereSonTexte(id)) {
        Insert(GetDlgItemText(id));
        return true;
    }
    switch (id) {
    case kCalculEffacer:
        SetDlgItemText(kCalculChamp, "");
        if (ui::Window* field = GetDlgItem(kCalculChamp)) field->SetFocus();
        return true;
    case kCalculMC:
    case kCalculMR:
    case kCalculMS:
    case kCalculMMoins:
    case kCalculMPlus: OnMemoryButton(id); return true;
    case kCalculComptes: {
        // The account search starts from an empty number. An unset hook or a cancel yields an
        // empty number, and only the focus goes back to the field.
        const std::string number = chooseAccount ? chooseAccount(std::string()) : std::string();
        if (!number.empty()) Insert("C[" + number + "]");
        else if (ui::Window* field = GetDlgItem(kCalculChamp)) field->SetFocus();
        SetEvaluated(false);
        return true;
    }
    case kCalculInterets: OnInterest(); return true;
    default: return ui::Dialog::OnCommand(wParam, lParam);
    }
}

void CCalculDlg::OnInterest()
{
    Montant total = 0;
    // The interest dialog shares this dialog's account chooser. Its total goes in as an absolute
    // value, so a total of -12.50 is inserted as 12.50.
    if (RunInterestCalculator(m_doc, {}, chooseAccount, total) == ui::IDOK)
        Insert(m_calc->Format(total < 0 ? -total : total));
    else if (ui::Window* field = GetDlgItem(kCalculChamp))
        field->SetFocus();
    SetEvaluated(false);
}

}  // namespace ventry
