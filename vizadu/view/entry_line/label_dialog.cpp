/*
 * Runs the standard-label dialog. The document's stored labels are split into list lines, each
 * with its shortcut as item data. The add, modify, delete, import and export handlers edit only
 * the list box, and the document's list is rewritten only by an OK whose shortcuts all differ. The
 * label field, code field and shortcut combo mirror the selected line through ChampsDeSelection,
 * and a letter or digit typed in the list moves the selection by prefix. CImplibDlg asks whether
 * an import merges or replaces, and ChoisitLibelleStandard opens the dialog on an entry line's
 * label field and puts the chosen label back into it.
 */
#include "vizadu/view/entry_line/label_dialog.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/base/clock.h"
#include "platform/rc/module.h"
#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/templates/standard_labels.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/ui/list_helpers.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {
namespace {

constexpr int kLibLibelle = 101;
constexpr int kLibCode = 102;
constexpr int kLibRaccourci = 120;
constexpr int kLibListe = 117;
constexpr int kLibAjouter = 5;
constexpr int kLibModifier = 4;
constexpr int kLibSupprimer = 3;
constexpr int kLibExporter = 6;
constexpr int kLibImporter = 7;
constexpr int kLibLongueur = 79;
constexpr std::size_t kLigneMax = 4999;
constexpr int kImpFusionner = 111;
constexpr int kImpRemplacer = 113;
constexpr int kTitreExport = 40473;
constexpr int kTitreImport = 40472;
constexpr int kFiltreTexte = 40463;

// The file error with the path and the system's reason.
void MontreErreurFichier(const std::string& path)
{
    // Reads errno, so it must be called right after the stream operation that failed, before any
    // other call can change it.
    ui::AfxMessageBox(vizui::GetErrorText(kIdsFichierNonOuvert) + "\n\n" + path + "\n" + std::strerror(errno));
}

// Export asks for a file to write and confirms overwriting an existing one; import asks for a file
// that exists; both default to the txt extension.
ui::FileDialogRequest DemandeFichier(bool save)
{
    ui::FileDialogRequest request;
    request.save = save;
    request.title = rc::LoadString(save ? kTitreExport : kTitreImport);
    request.filter = rc::LoadString(kFiltreTexte);
    request.defaultExtension = "txt";
    request.overwritePrompt = save;
    request.mustExist = !save;
    return request;
}

}  // namespace

// m_liste refers to the document's own label list, so OnOK's writes change the document directly;
// position starts at the document's last chosen item.
CLibelleDlg::CLibelleDlg(CVedrinDoc& doc, std::string label)
    : FieldDialog(TemplateOf(kTemplateLibelles)), libelle(std::move(label)),
      position(doc.Blocs().libellesModeles.libelleSel), m_doc(doc), m_liste(doc.Blocs().libellesModeles.libelles)
{
    // Choosing a shortcut in the combo at once rewrites the selected line through Modifie, and a
    // double click on a line acts as OK.
    OnControl(kLibListe, ui::LBN_SELCHANGE, [this] { ChampsDeSelection(); });
    OnControl(kLibListe, ui::LBN_DBLCLK, [this] { OnOK(); });
    OnControl(kLibAjouter, ui::BN_CLICKED, [this] { Ajoute(); });
    OnControl(kLibModifier, ui::BN_CLICKED, [this] { Modifie(); });
    OnControl(kLibRaccourci, ui::CBN_SELCHANGE, [this] { Modifie(); });
    OnControl(kLibSupprimer, ui::BN_CLICKED, [this] { Supprime(); });
    OnControl(kLibExporter, ui::BN_CLICKED, [this] { Exporte(); });
    OnControl(kLibImporter, ui::BN_CLICKED, [this] { Importe(); });
}

bool CLibelleDlg::OnInitDialog()
{
    FieldDialog::OnInitDialog();
    for (int id : {kLibLibelle, kLibCode}) vizui::SubclassField(id, *this, vizui::kFieldAny);
    GetEdit(kLibLibelle)->LimitText(kLibLongueur);
    ui::ComboBox& raccourcis = *GetComboBox(kLibRaccourci);
    raccourcis.AddString("Aucun");
    // Index 0 of the combo is "Aucun" and indices 1 to 10 are the shortcuts; Ajoute stores this
    // same combo index as a line's item data.
    for (int index = 1; index <= 10; ++index) raccourcis.AddString(labels::ShortcutOfIndex(index));
    for (const std::string& stored : m_liste) {
        const labels::LibelleStandard item = labels::SplitStored(stored);
        AjouteLigne(labels::ListLine(item), labels::ShortcutData(item.raccourci));
    }
    ui::ListBox& list = *GetListBox(kLibListe);
    // AjouteLigne selects each line it adds, so the selection is cleared here before the line for
    // the entry's text, or else the remembered position, is chosen.
    list.SetCurSel(-1);
    // An empty text never searches; a text found on no line falls back to position, which is -1
    // when nothing was chosen before.
    const int found = libelle.empty() ? -1 : list.FindString(0, libelle);
    if (found >= 0)
        list.SetCurSel(found);
    else if (position != -1)
        list.SetCurSel(position);
    ChampsDeSelection();
    // The pause of the first typed key is measured from the opening of the dialog.
    m_derniereTouche = plat::TickCount();
    return true;
}

// Adds the line, stores its shortcut data and selects it, so that a following Modifie or Supprime
// acts on the new line.
void CLibelleDlg::AjouteLigne(const std::string& line, int data)
{
    ui::ListBox& list = *GetListBox(kLibListe);
    const int at = list.AddString(line);
    list.SetItemData(at, data);
    list.SetCurSel(at);
}

void CLibelleDlg::ChampsDeSelection()
{
    const ui::ListBox& list = *GetListBox(kLibListe);
    const int selected = list.GetCurSel();
    // With no line selected the label field shows the entry's text, and the code field and combo
    // keep what they had.
    if (selected < 0) {
        SetDlgItemText(kLibLibelle, libelle);
        return;
    }
    const labels::LibelleStandard item = labels::SplitListLine(list.GetText(selected));
    SetDlgItemText(kLibLibelle, item.libelle);
    SetDlgItemText(kLibCode, item.code);
    // Data below 1 leaves the combo with no selection rather than on "Aucun".
    const int data = labels::ShortcutData(item.raccourci);
    GetComboBox(kLibRaccourci)->SetCurSel(data >= 1 ? data : -1);
}

void CLibelleDlg::Ajoute()
{
    // The combo index is both the source of the shortcut text and the item data that OnOK checks
    // for duplicates.
    const int index = GetComboBox(kLibRaccourci)->GetCurSel();
    const labels::LibelleStandard item{GetDlgItemText(kLibLibelle), labels::ShortcutOfIndex(index),
                                       GetDlgItemText(kLibCode)};
    AjouteLigne(labels::ListLine(item), index);
    // The focus goes back to the label field so the next label can be typed at once.
    GotoDlgCtrl(GetDlgItem(kLibLibelle));
}

void CLibelleDlg::Modifie()
{
    ui::ListBox& list = *GetListBox(kLibListe);
    // Modifying is delete then re-add: the new line takes the fields' current values and becomes
    // the selection; with nothing selected it only adds.
    if (const int selected = list.GetCurSel(); selected >= 0) list.DeleteString(selected);
    Ajoute();
}

void CLibelleDlg::Supprime()
{
    ui::ListBox& list = *GetListBox(kLibListe);
    if (const int selected = list.GetCurSel(); selected >= 0) vizui::ListBoxDeleteItem(list, selected);
}

bool CLibelleDlg::ExportTo(const std::string& path)
{
    // Lines end with a bare line feed; ImportFrom strips a trailing carriage return, so files
    // written either way read back the same.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const ui::ListBox& list = *GetListBox(kLibListe);
    // The loop stops at the first failed write, and close runs only on a good stream so that a
    // failure while flushing at close still reaches the check below.
    for (int i = 0; out && i < list.GetCount(); ++i) out << list.GetText(i) << '\n';
    if (out) out.close();
    if (!out) {
        MontreErreurFichier(path);
        return false;
    }
    return true;
}

bool CLibelleDlg::ImportFrom(const std::string& path, bool replace)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        MontreErreurFichier(path);
        return false;
    }
    ui::ListBox& list = *GetListBox(kLibListe);
    // The list is emptied only after the file has opened, so a file that cannot be read leaves the
    // list as it was.
    if (replace) list.ResetContent();
    int refused = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // a line of a file written with CR LF
        // A line over 4999 characters is cut, not refused; blank lines are skipped and do not
        // count as refused.
        if (line.size() > kLigneMax) line.resize(kLigneMax);
        if (line.empty()) continue;
        std::string listLine;
        int data = 0;
        // ParseImportLine yields the list line and its shortcut data; each line it rejects is
        // counted, and a single error after the loop covers all of them.
        if (labels::ParseImportLine(line, listLine, data))
            AjouteLigne(listLine, data);
        else
            ++refused;
    }
    if (refused > 0) vizui::ErrorDialog(labels::kErrLignesImport);
    // True even when lines were refused, since the file itself was read.
    return true;
}

void CLibelleDlg::Exporte()
{
    // A cancelled choice, or one with no path, does nothing.
    const auto chosen = ui::CurrentServices().ChooseFile(this, DemandeFichier(true));
    if (chosen && !chosen->paths.empty()) ExportTo(chosen->paths.front());
}

void CLibelleDlg::Importe()
{
    int remplace = 0;
    // The merge-or-replace question is asked only when the list has lines; a cancel stops before
    // any file is chosen, and an empty list imports as a merge.
    if (GetListBox(kLibListe)->GetCount() > 0) {
        CImplibDlg question;
        if (question.DoModal() != ui::IDOK) return;
        remplace = question.remplace;
    }
    const auto chosen = ui::CurrentServices().ChooseFile(this, DemandeFichier(false));
    if (chosen && !chosen->paths.empty()) ImportFrom(chosen->paths.front(), remplace != 0);
}

bool CLibelleDlg::TypeAhead(int key)
{
    // Virtual key codes of letters are their upper-case ASCII codes, so these two ranges cover
    // every letter and digit key.
    const bool lettre = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    if (key == ui::VK_BACK) {
        // Backspace with an empty prefix is left to the list's own handling.
        if (m_prefixe.empty()) return false;
        m_prefixe.pop_back();
        return true;
    }
    if (!lettre) return false;
    const std::uint32_t now = plat::TickCount();
    // The unsigned difference stays right across a tick-count wraparound. Keys at 1000 and 2500 ms
    // extend one prefix; keys at 1000 and 4000 ms make the second start a new one.
    if (now - m_derniereTouche > static_cast<std::uint32_t>(kTypeAheadPauseMs)) m_prefixe.clear();
    m_prefixe += static_cast<char>(key);
    m_derniereTouche = now;
    ui::ListBox& list = *GetListBox(kLibListe);
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i) lines.push_back(list.GetText(i));
    const int found = labels::FindByLabelPrefix(lines, m_prefixe);
    // A prefix that matches no label drops the key just added but still consumes it, so the
    // selection stays where it was.
    if (found < 0) {
        m_prefixe.pop_back();
        return true;
    }
    list.SetCurSel(found);
    ChampsDeSelection();
    return true;
}

bool CLibelleDlg::PreTranslateMessage(unsigned message, ui::WPARAM wParam)
{
    const ui::Window* focus = ui::GetFocus();
    // Only key-downs while the list has the focus go to the type-ahead; a key it does not use goes
    // on to the base dialog.
    if (message == ui::WM_KEYDOWN && focus != nullptr && focus == GetDlgItem(kLibListe) &&
        TypeAhead(static_cast<int>(wParam)))
        return true;
    return FieldDialog::PreTranslateMessage(message, wParam);
}

void CLibelleDlg::OnOK()
{
    ui::ListBox& list = *GetListBox(kLibListe);
    std::vector<int> data;
    for (int i = 0; i < list.GetCount(); ++i) data.push_back(static_cast<int>(list.GetItemData(i)));
    // A repeated shortcut keeps the dialog open, with the line FirstDuplicateShortcut returns
    // selected and shown in the fields; the document's list is left untouched.
    if (const int twice = labels::FirstDuplicateShortcut(data); twice >= 0) {
        vizui::ErrorDialog(labels::kErrRaccourciDouble);
        list.SetCurSel(twice);
        ChampsDeSelection();
        return;
    }
    // The document's list is rebuilt in the list box's order, each line with the shortcut data
    // gathered above.
    m_liste.clear();
    for (int i = 0; i < list.GetCount(); ++i) m_liste.push_back(labels::StoredForm(labels::SplitListLine(list.GetText(i)), data[static_cast<std::size_t>(i)]));
    position = list.GetCurSel();
    // Keeps the returned label within 79 characters whatever the field holds.
    libelle = GetDlgItemText(kLibLibelle).substr(0, kLibLongueur);
    raccourci = GetComboBox(kLibRaccourci)->GetCurSel();
    EndDialog(ui::IDOK);
}

CImplibDlg::CImplibDlg() : ui::Dialog(TemplateOf(kTemplateImportLibelles)) {}

bool CImplibDlg::OnInitDialog()
{
    // The checked radio button follows remplace: merge for 0, replace otherwise.
    CheckRadioButton(kImpFusionner, kImpRemplacer, remplace != 0 ? kImpRemplacer : kImpFusionner);
    return true;
}

void CImplibDlg::OnOK()
{
    remplace = IsDlgButtonChecked(kImpRemplacer) ? 1 : 0;
    EndDialog(ui::IDOK);
}

void ChoisitLibelleStandard(CVedrinDoc& doc, CVedrinWdoDown& line)
{
    CLibelleDlg dialog(doc, line.GetFieldText(kChampLibelle));
    // An OK always keeps its list edits; only remembering the position and placing the label need
    // a non-empty label.
    if (dialog.DoModal() == ui::IDOK && !dialog.libelle.empty()) {
        doc.Blocs().libellesModeles.libelleSel = dialog.position;
        line.PlaceStandardLabel(dialog.libelle);
        return;
    }
    line.FocusField(kChampLibelle);
}

}  // namespace ventry
