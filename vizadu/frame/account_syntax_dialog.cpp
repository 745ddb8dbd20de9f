/*
 * A modal dialog that edits its own copy of a SyntaxeComptes. The constructor wires both check
 * boxes to ApplyEnabling, and initialisation runs it once. DoDataExchange moves the two switches,
 * the eight pattern strings and the six grouping levels between the controls and that copy. Each
 * level is validated to 0..3.
 */
#include "vizadu/frame/account_syntax_dialog.h"

#include <algorithm>
#include <iterator>

#include "platform/rc/module.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"

namespace frame {
namespace {

constexpr int kUtiliseSyntaxe = 117;
constexpr int kGroupementAuto = 116;
// The pattern fields of asset, liability, expense, revenue, expenditure, receipt, centralising and
// operating accounts, and the grouping levels of the first six kinds.
constexpr int kMotifs[] = {111, 112, 101, 102, 103, 104, 105, 106};
constexpr int kNiveaux[] = {135, 142, 143, 144, 145, 146};
constexpr int kColonneGroupe = 163;
constexpr int kNiveauMax = 3;

// Index i must follow the order of kMotifs, and i must be below eight, the size of both arrays.
std::string* Motif(SyntaxeComptes& s, std::size_t i)
{
    std::string* fields[] = {&s.actifs, &s.passifs, &s.charges, &s.revenus, &s.depenses, &s.recettes, &s.groupes,
                             &s.exploitation};
    return fields[i];
}

}  // namespace

CCompteSyntDlg::CCompteSyntDlg(const SyntaxeComptes& source)
    : ui::Dialog(*rc::FindDialog(kTemplateSyntaxeComptes)), syntaxe(source)
{
    OnControl(kUtiliseSyntaxe, ui::BN_CLICKED, [this] { ApplyEnabling(); });
    OnControl(kGroupementAuto, ui::BN_CLICKED, [this] { ApplyEnabling(); });
}

bool CCompteSyntDlg::OnInitDialog()
{
    // The base initialisation runs first, so the check boxes are set before ApplyEnabling reads
    // them.
    const bool focus = ui::Dialog::OnInitDialog();
    ApplyEnabling();
    return focus;
}

void CCompteSyntDlg::DoDataExchange(ui::DataExchange& dx)
{
    // The switches go through int locals because DDX_Check exchanges an int; they are stored back
    // after all the fields.
    int active = syntaxe.active, groupement = syntaxe.groupementAuto;
    ui::DDX_Check(dx, kUtiliseSyntaxe, active);
    ui::DDX_Check(dx, kGroupementAuto, groupement);
    for (std::size_t i = 0; i < std::size(kMotifs); ++i) ui::DDX_Text(dx, kMotifs[i], *Motif(syntaxe, i));
    for (std::size_t i = 0; i < std::size(kNiveaux); ++i) {
        // Each level passes through an int local and DDV_MinMaxInt. A level outside 0 to
        // kNiveauMax fails the exchange, as a typed 5 would.
        int niveau = syntaxe.regles[i];
        ui::DDX_Text(dx, kNiveaux[i], niveau);
        ui::DDV_MinMaxInt(dx, niveau, 0, kNiveauMax);
        syntaxe.regles[i] = niveau;
    }
    syntaxe.active = active;
    syntaxe.groupementAuto = groupement;
}

// Without the syntax every other control is off (keeping its text); the grouping levels need the
// automatic grouping too.
void CCompteSyntDlg::ApplyEnabling()
{
    const bool active = IsDlgButtonChecked(kUtiliseSyntaxe) != 0;
    // The grouping levels are enabled only when both boxes are checked.
    const bool groupes = active && IsDlgButtonChecked(kGroupementAuto) != 0;
    for (ui::Window* control : Children()) {
        const int id = control->GetDlgCtrlID();
        if (id == kUtiliseSyntaxe || id == ui::IDOK || id == ui::IDCANCEL || id == 57670) continue;
        // Column 163 is enabled together with the level fields.
        const bool niveau = id == kColonneGroupe || std::find(std::begin(kNiveaux), std::end(kNiveaux), id) != std::end(kNiveaux);
        control->EnableWindow(niveau ? groupes : active);
    }
}

}  // namespace frame
