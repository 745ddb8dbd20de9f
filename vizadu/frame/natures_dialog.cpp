/*
 * Runs the dialog that edits the document's account natures. A list view shows every nature that
 * passes the filter, with its code, title and comment in the chosen language, and the edit fields
 * add, change or remove natures directly in the document's list. Each row's item data holds the
 * CNatureCompte pointer, so Nature(row) leads back to the document object and every edit updates
 * the row and the document together. After a change, CheckProblemes reruns three checks on the
 * prefixes whose group box is ticked and shows the codes at fault. m_listeModifiee records that
 * the list changed; export writes the shown rows as tab-separated text, and import goes through
 * CImpnatDlg and AppliqueNaturesCompte.
 */
#include "vizadu/frame/natures_dialog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>

#include "platform/base/cformat.h"
#include "platform/base/text.h"
#include "platform/rc/module.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/edit.h"
#include "platform/ui/input.h"
#include "platform/ui/listview.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"
#include "vizadu/app/plan_languages.h"
#include "vizadu/document/chart/natures_import.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/text/folding.h"
#include "vizadu/text/text_words.h"
#include "vizadu/ui/dialog_controls.h"
#include "vizadu/ui/system_icon.h"

namespace frame {
namespace {

enum : int {
    kSupprimer = 3, kModifier = 4, kAjouter = 5, kExporter = 6, kImporter = 7,
    kTitre = 101, kCode = 102, kTexte = 107, kFiltre = 108, kRecherche = 109, kProblemes = 110,
    kListe = 117, kLangue = 121, kProfondeur = 122, kSupprimerTout = 161, kCopierLibelle = 171,
    kNombre = 176, kIconeProbleme = 179, kTitreNumero = 167, kTitreLibelle = 168, kTitreCommentaire = 169,
    kSuivant = 195, kPrecedent = 196, kFermer = 197, kDefautCache = 198, kCreationAuto = 199,
    kTexteSupprimerTout = 166, kTexteRienACreer = 209,
};
// Entry i of both tables pairs a group's prefix edit with its check box, matching m_strPrefixe[i]
// and m_bControleGroupe[i].
constexpr int kPrefixeIds[kGroupesNatures] = {103, 104, 105, 106, 111};
constexpr int kControleIds[kGroupesNatures] = {116, 119, 120, 124, 125};
constexpr int kLangueIds[] = {158, 121, 0};

constexpr unsigned kIdsSansParent = 40955;
constexpr unsigned kIdsCaracteres = 40957;
constexpr unsigned kIdsFormat = 40958;
constexpr unsigned kIdsFiltreTexte = 40463;
constexpr unsigned kIdsTitreImport = 40464;
constexpr unsigned kIdsTitreExport = 40465;
constexpr unsigned kIdsCodeExiste = 41254;
constexpr unsigned kIdsSupprimerNature = 44126;
constexpr unsigned kIdsRienImporte = 45211;
constexpr unsigned kIdsListeRemplacee = 45212;
constexpr unsigned kIdsFichierNonCree = 43319;
// JoinListe stops adding codes once its text has reached this many characters.
constexpr std::size_t kLongueurJointe = 130;

// Anchors: edges that follow the dialog's right or bottom side.
constexpr unsigned kBas = vizui::kAnchorTop | vizui::kAnchorBottom;
constexpr unsigned kDroite = vizui::kAnchorLeft | vizui::kAnchorRight;
// Each pair is a control id and the edges that follow the dialog; the {0, 0} pair ends the table.
constexpr vizui::AnchorPair kAncresNatures[] = {
    {kTitre, vizui::kAnchorRight}, {kTexte, vizui::kAnchorRight}, {kExporter, kDroite}, {kImporter, kDroite},
    {kNombre, kDroite}, {kListe, vizui::kAnchorRight | vizui::kAnchorBottom},
    {159, kBas}, {162, kBas}, {163, kBas}, {164, kBas}, {165, kBas}, {170, kBas},
    {103, kBas}, {104, kBas}, {105, kBas}, {106, kBas}, {111, kBas}, {178, kBas}, {kProfondeur, kBas},
    {158, kDroite | kBas}, {kLangue, kDroite | kBas}, {kFermer, kDroite | kBas}, {57670, kDroite | kBas},
    {177, kBas}, {208, kBas}, {116, kBas}, {119, kBas}, {120, kBas}, {124, kBas}, {125, kBas},
    {kCreationAuto, kDroite | kBas}, {kIconeProbleme, kBas}, {kProblemes, kBas | vizui::kAnchorRight},
    {0, 0}};

// Strips spaces, tabs, CR and LF at both ends: "  AB \r\n" gives "AB", and an all-blank text gives
// "".
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// An exported field stays on its line and in its column.
std::string SurUneLigne(std::string text)
{
    // Replacing tabs and line breaks with spaces keeps a field from splitting the tab-separated
    // row it is written into.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
}

bool Oui(const std::string& question)
{
    // No is the default button, so Enter answers no.
    return ui::AfxMessageBox(question, ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2) == ui::IDYES;
}

// The import choice (202): a standard list or any file, and how the file meets the natures there.
class CImpnatDlg : public ui::Dialog {
public:
    CImpnatDlg() : ui::Dialog(*rc::FindDialog(kTemplateImportNatures))
    {
        // Either source radio button re-enables the kind buttons to match.
        OnControl(115, ui::BN_CLICKED, [this] { Enable(); });
        OnControl(116, ui::BN_CLICKED, [this] { Enable(); });
    }
    int source = 1;  // 0 a standard list, 1 any file
    // Offset of the checked kind button from 111.
    int kind = kNaturesComplete;

protected:
    bool OnInitDialog() override
    {
        const bool focus = ui::Dialog::OnInitDialog();
        // No standard list is installed with this program: only a file of the user's can be chosen.
        EnableDlgItem(115, false);
        Enable();
        return focus;
    }
    void DoDataExchange(ui::DataExchange& dx) override
    {
        // A radio choice is stored as an offset from the group's first id: 116 checked gives
        // source 1.
        int choice = source;
        if (!dx.SaveAndValidate()) CheckRadioButton(115, 116, 115 + choice);
        else choice = GetCheckedRadioButton(115, 116) - 115;
        source = choice;
        if (!dx.SaveAndValidate()) CheckRadioButton(111, 114, 111 + kind);
        else kind = GetCheckedRadioButton(111, 114) - 111;
    }

private:
    // The four kind buttons are usable only while "any file" (116) is checked.
    void Enable()
    {
        const bool file = IsDlgButtonChecked(116) != 0;
        for (int id = 111; id <= 114; ++id) EnableDlgItem(id, file);
    }
};

}  // namespace

// The length is tested before each code is added, so the text can pass the limit by one code. With
// 10-character codes, 11 codes take 130 characters, and the twelfth turn adds ", ..." and stops.
// No codes give "".
std::string JoinListe(const std::vector<std::string>& codes)
{
    std::string text;
    for (const std::string& code : codes) {
        if (text.size() >= kLongueurJointe) {
            text += ", ...";
            break;
        }
        if (!text.empty()) text += ", ";
        text += code;
    }
    return text;
}

// For each code with a dot, the part before the first dot is a parent. It is collected when no
// nature has that code, keeping the smallest suffix in string order; the map returns the parents
// sorted. "60.1" and "60.05" without "60" give ("60", "05").
std::vector<std::pair<std::string, std::string>> GetNaturesAutomatiques(CVedrinDoc& doc)
{
    std::map<std::string, std::string> table;
    for (const CNatureCompte* nature : GetNaturesCompte(doc, false)) {
        const std::string& code = nature->GetCode();
        const std::size_t point = code.find('.');
        if (point == std::string::npos) continue;
        const std::string avant = code.substr(0, point), apres = code.substr(point + 1);
        if (FindNature(doc, avant) != nullptr) continue;
        auto [at, added] = table.emplace(avant, apres);
        if (!added && apres < at->second) at->second = apres;
    }
    return {table.begin(), table.end()};
}

CNatDlg::CNatDlg(CVedrinDoc& doc)
    : vizui::ResizableDialog(*rc::FindDialog(kTemplateNatures), kAncresNatures, kTemplateNatures, true), m_doc(doc)
{
    OnControl(kAjouter, ui::BN_CLICKED, [this] { OnAjouter(); });
    OnControl(kModifier, ui::BN_CLICKED, [this] { OnModifier(); });
    OnControl(kSupprimer, ui::BN_CLICKED, [this] { OnSupprimer(); });
    OnControl(kSupprimerTout, ui::BN_CLICKED, [this] { OnSupprimerTout(); });
    OnControl(kCopierLibelle, ui::BN_CLICKED, [this] { OnCopierLibelle(); });
    OnControl(kExporter, ui::BN_CLICKED, [this] { OnExporter(); });
    OnControl(kImporter, ui::BN_CLICKED, [this] { OnImporter(); });
    OnControl(kCreationAuto, ui::BN_CLICKED, [this] { OnCreationAuto(); });
    OnControl(kFermer, ui::BN_CLICKED, [this] { OnFermer(); });
    OnControl(kSuivant, ui::BN_CLICKED, [this] { OnChercher(true); });
    OnControl(kPrecedent, ui::BN_CLICKED, [this] { OnChercher(false); });
    OnControl(kCode, ui::EN_CHANGE, [this] { UpdateButtons(); });
    OnControl(kFiltre, ui::EN_CHANGE, [this] { OnFiltre(); });
    OnControl(kRecherche, ui::EN_CHANGE, [this] { UpdateSearchButtons(); });
    // While the search text has the focus, Enter runs "Suivant"; elsewhere the hidden button takes it.
    OnControl(kRecherche, ui::EN_SETFOCUS, [this] { SetDefID(kSuivant); });
    OnControl(kRecherche, ui::EN_KILLFOCUS, [this] { SetDefID(kDefautCache); });
    OnControl(kLangue, ui::CBN_SELCHANGE, [this] { OnLangue(); });
    for (const int id : kControleIds)
        OnControl(id, ui::BN_CLICKED, [this] {
            // UpdateData(true) comes first so that m_bControleGroupe holds the new tick when the
            // problems are rechecked.
            UpdateData(true);
            CheckProblemes();
        });
    OnControlNotify(kListe, ui::LVN_ITEMCHANGED, [this](ui::NMHDR& header) -> ui::LRESULT {
        OnSelection(reinterpret_cast<ui::NMLISTVIEW&>(header));
        return 0;
    });
}

ui::ListView& CNatDlg::List() const { return *Item<ui::ListView>(kListe); }

// A negative row gives nullptr; other rows give the pointer that FillList or OnAjouter stored as
// item data.
CNatureCompte* CNatDlg::Nature(int row) const
{
    return row < 0 ? nullptr : reinterpret_cast<CNatureCompte*>(List().GetItemData(row));
}

// The problem icon is made as the system exclamation icon instead of the template's control.
std::unique_ptr<ui::Window> CNatDlg::CreateControl(const rc::ControlTemplate& control)
{
    return control.id == kIconeProbleme ? vizui::MakeSystemIconControl(vizui::kIconExclamation)
                                        : ResizableDialog::CreateControl(control);
}

bool CNatDlg::OnInitDialog()
{
    ResizableDialog::OnInitDialog();
    // The template text of the count field is its format, so it has to be read before UpdateCount
    // overwrites it.
    m_strFormatNombre = GetDlgItemText(kNombre);
    // The title copy is a tool for whoever holds Ctrl and Shift as the dialog opens.
    ShowDlgItem(kCopierLibelle, ui::IsKeyDown(ui::VK_CONTROL) && ui::IsKeyDown(ui::VK_SHIFT));
    // The depth choices are added only while the combo is empty, so they are not repeated.
    if (ui::ComboBox* profondeur = GetComboBox(kProfondeur); profondeur != nullptr && profondeur->GetCount() == 0) {
        profondeur->AddString("3");
        profondeur->AddString("4");
        profondeur->SetCurSel(m_nProfondeur);
    }
    if (ui::ComboBox* langue = GetComboBox(kLangue))
        m_nLangue = vapp::FillLangueCombo(m_doc.Blocs().langues, *langue, *this, kLangueIds);
    ui::ListView& list = List();
    list.SetExtendedStyle(ui::LVS_EX_FULLROWSELECT);
    vizui::SetExplorerTheme(list);
    list.InsertColumn(0, GetDlgItemText(kTitreNumero), 0, 80);
    list.InsertColumn(1, GetDlgItemText(kTitreLibelle), 0, 280);
    list.InsertColumn(2, GetDlgItemText(kTitreCommentaire), 0, 200);
    // The columns must exist before FillList writes the rows' titles and comments into them.
    FillList();
    EnableDlgItem(kSupprimer, false);
    UpdateSearchButtons();
    CheckProblemes();
    // FillList has just set m_nSel to -1, so the title copy starts disabled.
    EnableDlgItem(kCopierLibelle, FindNatureSemblable() != nullptr);
    return true;
}

void CNatDlg::DoDataExchange(ui::DataExchange& dx)
{
    for (int i = 0; i < kGroupesNatures; ++i) {
        ui::DDX_Text(dx, kPrefixeIds[i], m_strPrefixe[static_cast<std::size_t>(i)]);
        ui::DDX_Check(dx, kControleIds[i], m_bControleGroupe[static_cast<std::size_t>(i)]);
    }
    // Depth is exchanged only once the combo has items, since its index would mean nothing
    // otherwise.
    if (GetComboBox(kProfondeur)->GetCount() > 0) ui::DDX_CBIndex(dx, kProfondeur, m_nProfondeur);
}

// Enter never closes the dialog: in the search text it looks for the next match.
void CNatDlg::OnOK()
{
    // Enter elsewhere does nothing; Fermer closes the dialog.
    if (ui::GetFocus() == GetDlgItem(kRecherche)) OnChercher(true);
}

// The dialog's data are taken and its place is kept, as an OK would.
void CNatDlg::OnFermer() { ResizableDialog::OnOK(); }

// An empty text matches everything. Otherwise a nature matches when its title starts with the
// text, when a word of its title starts with it, or when its code starts with it, all compared in
// folded form.
bool CNatDlg::MatchFiltre(const CNatureCompte& nature, const std::string& text) const
{
    if (text.empty()) return true;
    const std::string& titre = nature.GetTitre(m_nLangue);
    return vizui::StartsWithFolded(titre, 0, text, 0) || vizui::ContainsWordStart(titre, text) ||
           vizui::StartsWithFolded(nature.GetCode(), 0, text, 0);
}

void CNatDlg::SetRow(int row, const CNatureCompte& nature)
{
    ui::ListView& list = List();
    list.SetItemText(row, 0, nature.GetCode());
    list.SetItemText(row, 1, nature.GetTitre(m_nLangue));
    list.SetItemText(row, 2, nature.GetTexte(m_nLangue));
}

// Rows follow the document's order, filtered, and the selection is reset to none.
void CNatDlg::FillList()
{
    ui::ListView& list = List();
    list.DeleteAllItems();
    for (CNatureCompte* nature : GetNaturesCompte(m_doc, false)) {
        if (!MatchFiltre(*nature, m_strFiltre)) continue;
        const int row = list.InsertItem(list.GetItemCount(), nature->GetCode(), reinterpret_cast<ui::LPARAM>(nature));
        SetRow(row, *nature);
    }
    m_nSel = -1;
    UpdateCount();
    UpdateButtons();
}

// m_bSelEnCours tells OnSelection that the change comes from code, so focus stays where it is. Row
// -1 just clears the selection; m_nSel is set last, after the notifications have run.
void CNatDlg::SelectRow(int row)
{
    ui::ListView& list = List();
    m_bSelEnCours = true;
    for (int i = list.GetNextSelected(-1); i >= 0; i = list.GetNextSelected(i))
        if (i != row) list.SetItemState(i, 0, ui::LVIS_SELECTED);
    if (row >= 0) {
        list.SetItemState(row, ui::LVIS_SELECTED | ui::LVIS_FOCUSED, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
        list.EnsureVisible(row);
    }
    m_bSelEnCours = false;
    m_nSel = row;
}

void CNatDlg::ShowSelection()
{
    const CNatureCompte* nature = Nature(m_nSel);
    SetDlgItemText(kCode, nature != nullptr ? nature->GetCode() : std::string());
    SetDlgItemText(kTitre, nature != nullptr ? nature->GetTitre(m_nLangue) : std::string());
    SetDlgItemText(kTexte, nature != nullptr ? nature->GetTexte(m_nLangue) : std::string());
}

void CNatDlg::UpdateCount()
{
    SetDlgItemText(kNombre, plat::FormatText(m_strFormatNombre, {List().GetItemCount()}));
}

// Adding needs a code; changing and deleting also need a selected row.
void CNatDlg::UpdateButtons()
{
    const bool code = !GetDlgItemText(kCode).empty();
    EnableDlgItem(kAjouter, code);
    EnableDlgItem(kSupprimer, code && m_nSel >= 0);
    EnableDlgItem(kModifier, code && m_nSel >= 0);
}

// The search arrows are enabled only when at least one shown row matches, and the scan stops at
// the first match.
void CNatDlg::UpdateSearchButtons()
{
    const std::string text = GetDlgItemText(kRecherche);
    bool found = false;
    for (int row = 0; !text.empty() && !found && row < List().GetItemCount(); ++row)
        found = MatchFiltre(*Nature(row), text);
    EnableDlgItem(kSuivant, found);
    EnableDlgItem(kPrecedent, found);
}

// The code is trimmed before the lookup, just as OnAjouter trims what it stores.
bool CNatDlg::CodeExiste(const std::string& code) const { return FindNature(m_doc, Trim(code)) != nullptr; }

void CNatDlg::MsgCodeExiste()
{
    ui::AfxMessageBox(plat::FormatText(rc::LoadString(kIdsCodeExiste), {GetDlgItemText(kCode)}), ui::MB_OK | ui::MB_ICONWARNING);
    if (ui::Edit* code = GetEdit(kCode)) {
        code->SetSel(0, -1);
        code->SetFocus();
    }
}

// The similar nature is the one whose code is the part of the selected code before the first dot:
// "411.2" leads to "411". With no selection, no dot or no such nature, it is nullptr.
CNatureCompte* CNatDlg::FindNatureSemblable() const
{
    const CNatureCompte* selected = Nature(m_nSel);
    if (selected == nullptr) return nullptr;
    const std::size_t point = selected->GetCode().find('.');
    return point == std::string::npos ? nullptr : FindNature(m_doc, selected->GetCode().substr(0, point));
}

void CNatDlg::CheckProblemes()
{
    std::vector<std::string> prefixes;
    // Only ticked groups with a non-empty prefix are checked.
    for (int i = 0; i < kGroupesNatures; ++i) {
        const std::string& prefix = m_strPrefixe[static_cast<std::size_t>(i)];
        if (m_bControleGroupe[static_cast<std::size_t>(i)] != 0 && !prefix.empty()) prefixes.push_back(prefix);
    }
    std::vector<std::string> sansParent, format, caracteres;
    CheckNaturesSansParent(m_doc, prefixes, sansParent);
    CheckNaturesFormat(m_doc, prefixes, format);
    CheckNaturesCaracteres(m_doc, prefixes, caracteres);
    std::string text;
    const std::pair<unsigned, const std::vector<std::string>*> lists[] = {
        {kIdsSansParent, &sansParent}, {kIdsFormat, &format}, {kIdsCaracteres, &caracteres}};
    // Each non-empty finding becomes one line: its message, the joined codes, and a line break.
    for (const auto& [message, codes] : lists)
        if (!codes->empty()) text += rc::LoadString(message) + JoinListe(*codes) + "\r\n";
    std::string shown;
    // Bare LFs, as in loaded strings, become CRLF for the multiline edit, and CRLFs that are
    // already there stay as they are: "a\nb" becomes "a\r\nb".
    for (char c : text) shown += c == '\n' && (shown.empty() || shown.back() != '\r') ? std::string("\r\n") : std::string(1, c);
    SetDlgItemText(kProblemes, shown);
    EnableDlgItem(kProblemes, !text.empty());
    ShowDlgItem(kIconeProbleme, !text.empty());
}

void CNatDlg::OnSelection(const ui::NMLISTVIEW& change)
{
    // Only changes to the selected state count; a row that was and stays selected changes nothing
    // here.
    if ((change.uChanged & ui::LVIF_STATE) == 0) return;
    const bool now = (change.uNewState & ui::LVIS_SELECTED) != 0, before = (change.uOldState & ui::LVIS_SELECTED) != 0;
    if (now && !before) {
        m_nSel = change.iItem;
        ShowSelection();
        EnableDlgItem(kCopierLibelle, FindNatureSemblable() != nullptr);
        EnableDlgItem(kSupprimer, true);
    } else if (before && !now) {
        m_nSel = -1;
        ShowSelection();
        EnableDlgItem(kSupprimer, false);
    } else {
        return;
    }
    UpdateButtons();
    // Focus goes to the code field only when the user changed the selection.
    if (!m_bSelEnCours) GetDlgItem(kCode)->SetFocus();
}

void CNatDlg::OnAjouter()
{
    // The trimmed values are written back into the fields, so the user sees what is stored.
    const std::string code = Trim(GetDlgItemText(kCode)), titre = Trim(GetDlgItemText(kTitre)),
                      texte = Trim(GetDlgItemText(kTexte));
    SetDlgItemText(kCode, code);
    SetDlgItemText(kTitre, titre);
    SetDlgItemText(kTexte, texte);
    if (CodeExiste(code)) {
        MsgCodeExiste();
        return;
    }
    auto nature = std::make_unique<CNatureCompte>();
    nature->SetName(code);
    nature->SetTitre(titre, m_nLangue);
    nature->SetTexte(texte, m_nLangue);
    // release() is reached only after kInserted; any other result leaves the nature with the
    // unique_ptr, which destroys it on return.
    if (nature->DoInsertInList(m_doc.Listes().natures, false) != CIDObject::kInserted) return;
    CNatureCompte* added = nature.release();
    m_listeModifiee = true;
    // A new row goes to the top rather than to its place in the document's order.
    const int row = List().InsertItem(0, code, reinterpret_cast<ui::LPARAM>(added));
    SetRow(row, *added);
    SelectRow(row);
    ShowSelection();
    UpdateCount();
    UpdateButtons();
    if (ui::Edit* edit = GetEdit(kCode)) {
        edit->SetFocus();
        edit->SetSel(0, -1);
    }
    CheckProblemes();
}

void CNatDlg::OnModifier()
{
    CNatureCompte* nature = Nature(m_nSel);
    if (nature == nullptr) return;
    const std::string code = Trim(GetDlgItemText(kCode)), titre = Trim(GetDlgItemText(kTitre)),
                      texte = Trim(GetDlgItemText(kTexte));
    // The nature may keep its own code; moving to another code that already exists is refused.
    if (code != nature->GetCode() && CodeExiste(code)) {
        MsgCodeExiste();
        return;
    }
    nature->SetName(code);
    nature->SetTitre(titre, m_nLangue);
    nature->SetTexte(texte, m_nLangue);
    m_listeModifiee = true;
    SetRow(m_nSel, *nature);
    if (ui::Edit* edit = GetEdit(kTitre)) {
        edit->SetFocus();
        edit->SetSel(0, -1);
    }
    CheckProblemes();
}

void CNatDlg::OnSupprimer()
{
    CNatureCompte* nature = Nature(m_nSel);
    if (nature == nullptr) return;
    if (!Oui(plat::FormatText(rc::LoadString(kIdsSupprimerNature), {nature->GetCode()}))) return;
    // SelectRow(-1) resets m_nSel, so the row is saved first. The next selection keeps the same
    // index or falls back to the last row: deleting row 4 of 5 selects row 3.
    const int row = m_nSel;
    SelectRow(-1);
    List().DeleteItem(row);
    nature->RemoveFromList(m_doc.Listes().natures);
    m_listeModifiee = true;
    const int count = List().GetItemCount();
    if (count > 0) {
        SelectRow(std::min(row, count - 1));
        ShowSelection();
    } else {
        ShowSelection();
    }
    UpdateCount();
    UpdateButtons();
    List().SetFocus();
    CheckProblemes();
}

// Only the rows shown go: a filter keeps the others in the document.
void CNatDlg::OnSupprimerTout()
{
    if (!Oui(GetDlgItemText(kTexteSupprimerTout))) return;
    ui::ListView& list = List();
    std::vector<CNatureCompte*> shown;
    // The pointers are gathered before DeleteAllItems, since Nature(row) reads them from the rows.
    for (int row = 0; row < list.GetItemCount(); ++row) shown.push_back(Nature(row));
    SelectRow(-1);
    list.DeleteAllItems();
    for (CNatureCompte* nature : shown) nature->RemoveFromList(m_doc.Listes().natures);
    // The list counts as changed only if something was actually removed.
    m_listeModifiee = m_listeModifiee || !shown.empty();
    ShowSelection();
    UpdateCount();
    UpdateButtons();
    CheckProblemes();
}

void CNatDlg::OnCopierLibelle()
{
    CNatureCompte* nature = Nature(m_nSel);
    const CNatureCompte* semblable = FindNatureSemblable();
    if (nature == nullptr || semblable == nullptr) return;
    // The selected nature takes its titles from its parent nature.
    nature->CopyTitres(*semblable);
    m_listeModifiee = true;
    SetRow(m_nSel, *nature);
    ShowSelection();
}

void CNatDlg::OnFiltre()
{
    // The selected nature is remembered by pointer across the refill, and its row is selected
    // again if the new filter still shows it.
    m_pNatureFiltree = Nature(m_nSel);
    m_strFiltre = GetDlgItemText(kFiltre);
    FillList();
    const int row = m_pNatureFiltree != nullptr ? List().FindItemByData(reinterpret_cast<ui::LPARAM>(m_pNatureFiltree)) : -1;
    if (row >= 0) SelectRow(row);
    UpdateButtons();
    UpdateSearchButtons();
}

void CNatDlg::OnChercher(bool suivant)
{
    const std::string text = GetDlgItemText(kRecherche);
    const int count = List().GetItemCount();
    if (text.empty() || count == 0) return;
    const int start = m_nSel;
    // The search wraps around and tests every row once, with the current row last. Without a
    // selection it starts at the first row, or at the last one when going back. From row 3 of 5
    // going back, it tests 2, 1, 0, 4, 3: ((3 - 4) % 5 + 5) % 5 is 4.
    for (int step = 1; step <= count; ++step) {
        int row = 0;
        if (start < 0)
            row = suivant ? step - 1 : count - step;
        else
            row = ((start + (suivant ? step : -step)) % count + count) % count;
        if (MatchFiltre(*Nature(row), text)) {
            SelectRow(row);
            ShowSelection();
            UpdateButtons();
            return;
        }
    }
}

void CNatDlg::OnLangue()
{
    const int top = List().GetTopIndex();
    // Without a selection in the combo, language 0 is used; the old top row is scrolled back into
    // view, clamped to the new count.
    m_nLangue = std::max(0, GetComboBox(kLangue)->GetCurSel());
    FillList();
    if (List().GetItemCount() > 0) List().EnsureVisible(std::min(top, List().GetItemCount() - 1));
    UpdateSearchButtons();
}

void CNatDlg::OnExporter()
{
    ui::FileDialogRequest request;
    request.save = true;
    request.title = rc::LoadString(kIdsTitreExport);
    request.filter = rc::LoadString(kIdsFiltreTexte);
    request.defaultExtension = "txt";
    request.overwritePrompt = true;
    const auto chosen = ui::CurrentServices().ChooseFile(this, request);
    if (!chosen || chosen->paths.empty()) return;
    const std::string& path = chosen->paths.front();
    // errno is cleared so the message shows a reason only when the failed write set one.
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Writing stops as soon as the stream fails. Each row becomes code, title and comment in the
    // current language, split by tabs and ending in CRLF; binary mode writes the CRLF unchanged.
    for (int row = 0; out && row < List().GetItemCount(); ++row) {
        const CNatureCompte& nature = *Nature(row);
        out << SurUneLigne(nature.GetCode()) << '\t' << SurUneLigne(nature.GetTitre(m_nLangue)) << '\t'
            << SurUneLigne(nature.GetTexte(m_nLangue)) << "\r\n";
    }
    if (out.flush()) return;
    const int reason = errno;
    // The path and the reason are converted from UTF-8 for the message box.
    std::string text = rc::LoadString(kIdsFichierNonCree) + "\n\n" + plat::Utf8ToAnsi(path);
    if (reason != 0) text += "\n" + plat::Utf8ToAnsi(std::strerror(reason));
    ui::AfxMessageBox(text, ui::MB_OK | ui::MB_ICONWARNING);
}

void CNatDlg::OnImporter()
{
    // An empty list is imported whole without asking; otherwise the kind comes from the choice
    // dialog, and Cancel stops the import.
    int kind = kNaturesComplete;
    if (List().GetItemCount() > 0) {
        CImpnatDlg choice;
        if (choice.DoModal() != ui::IDOK) return;
        kind = choice.kind;
    }
    ui::FileDialogRequest request;
    request.title = rc::LoadString(kIdsTitreImport);
    request.filter = rc::LoadString(kIdsFiltreTexte);
    request.defaultExtension = "txt";
    request.mustExist = true;
    const auto chosen = ui::CurrentServices().ChooseFile(this, request);
    if (chosen && !chosen->paths.empty()) {
        std::string report;
        // The list is refilled in every case. A non-empty message is a warning. Otherwise the
        // report's length picks the notice: one character means the list was replaced, none means
        // nothing was imported, and anything longer is shown as it is and also marks the document
        // modified.
        const std::string message = AppliqueNaturesCompte(m_doc, chosen->paths.front(), kind, report, m_nLangue);
        FillList();
        if (!message.empty()) {
            ui::AfxMessageBox(message, ui::MB_OK | ui::MB_ICONWARNING);
        } else if (report.size() == 1) {
            m_listeModifiee = true;
            ui::AfxMessageBox(rc::LoadString(kIdsListeRemplacee), ui::MB_OK | ui::MB_ICONINFORMATION);
        } else if (report.empty()) {
            ui::AfxMessageBox(rc::LoadString(kIdsRienImporte), ui::MB_OK | ui::MB_ICONINFORMATION);
        } else {
            m_listeModifiee = true;
            m_doc.SetModifiedKind(1);
            ui::AfxMessageBox(report, ui::MB_OK | ui::MB_ICONINFORMATION);
        }
    }
    // Problems are rechecked even when no file was chosen.
    CheckProblemes();
}

void CNatDlg::OnCreationAuto()
{
    if (GetNaturesAutomatiques(m_doc).empty())
        ui::AfxMessageBox(GetDlgItemText(kTexteRienACreer), ui::MB_OK | ui::MB_ICONINFORMATION);
}

}  // namespace frame
