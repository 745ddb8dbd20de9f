/*
 * Runs the dialog over the document's template list. The constructor ties each control's
 * notification to a lambda. Remplit refills the list through RemplitListeModeles, building each
 * line with Ligne, and every change of content or selection ends in MetAJourBoutons. Add and Copy
 * build a template on the heap and pass it to Ajoute, which runs the editor first and inserts the
 * template afterwards. Modify and Delete act on the template pointer stored as the selected line's
 * item data. m_pModele points to the edited template only while an editor's DoModal runs; after OK
 * in choice mode it holds the chosen one. Up and Down typed in the filter come back as the message
 * kept in m_messageTouches and move the list's selection.
 */
#include "vizadu/view/entry_line/template_list_dialog.h"

#include <algorithm>
#include <memory>

#include "platform/rc/module.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/templates/entry_template.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/date_text.h"
#include "vizadu/text/text_words.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/ui/list_helpers.h"
#include "vizadu/ui/text_line_printer.h"
#include "vizadu/view/entry_line/template_editor.h"
#include "vizadu/view/entry_line/template_lists.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {
namespace {

constexpr int kListeFiltre = 101;
constexpr int kListeFiltrer = 116;
constexpr int kListeLignes = 117;
constexpr int kListeAide = 57670;
constexpr int kListeAjouter = 161;
constexpr int kListeSupprimer = 167;
constexpr int kListeModifier = 168;
constexpr int kListeCopier = 169;
constexpr int kListeImprimer = 196;
constexpr int kListeReprendre = 197;
constexpr int kListeReduire = 195;
constexpr int kListeFermer = 177;
// "Code", "Racc.", "Débit", "Crédit", "Pièce", "Libellé", "Montant", "Analyt"
constexpr int kEntetesListe[] = {165, 151, 158, 159, 162, 163, 164, 176};
constexpr int kQuestionSupprimerModele = 40814;
constexpr int kErrCodeModeleExiste = 41304;
constexpr int kColonnesImpression = 40768;  // "Code\tRacc.\tDébit\tCrédit\tLibellé"
// With MB_DEFBUTTON2 the default button of the Yes/No box is No, so pressing Enter at the question
// keeps the template.
constexpr unsigned kStyleQuestionSuppression = ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2;

constexpr unsigned kSuitDroite = vizui::kAnchorLeft | vizui::kAnchorRight;
constexpr vizui::AnchorPair kAncresListe[] = {
    {kListeLignes, vizui::kAnchorRight | vizui::kAnchorBottom},
    {kListeFiltre, vizui::kAnchorRight},
    {ui::IDOK, kSuitDroite}, {ui::IDCANCEL, kSuitDroite}, {kListeAide, kSuitDroite}, {kListeFiltrer, kSuitDroite},
    {kListeAjouter, kSuitDroite}, {kListeSupprimer, kSuitDroite}, {kListeModifier, kSuitDroite},
    {kListeCopier, kSuitDroite}, {kListeImprimer, kSuitDroite}, {kListeReprendre, kSuitDroite},
    {kListeReduire, kSuitDroite | vizui::kAnchorTop | vizui::kAnchorBottom},
    {0, 0}};

// Tab stops of the printed columns, in millimetres.
const std::vector<int> kTabsImpression = {25, 40, 60, 80};

// Printed lines use '\t' to separate columns, so a tab inside a part would push every later part
// one column right; "A\tB" prints as "A B".
std::string SansTabs(std::string text)
{
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

}  // namespace

// m_pModeles is bound to the document's own list, so each add, edit or delete takes effect at once
// and Cancel does not undo it.
CEcrModListDlg::CEcrModListDlg(CVedrinDoc& doc)
    : ResizableDialog(TemplateOf(kTemplateListeModeles), kAncresListe, kTemplateListeModeles, true), m_doc(doc),
      m_pModeles(doc.Listes().modeles)
{
    // Every keystroke in the filter refills the list, which repeats the search for the typed code.
    OnControl(kListeFiltre, ui::EN_CHANGE, [this] { Remplit(); });
    OnControl(kListeFiltrer, ui::BN_CLICKED, [this] {
        // The box state is read before Remplit, so the refill applies the new setting.
        m_bFiltrer = IsDlgButtonChecked(kListeFiltrer);
        Remplit();
    });
    OnControl(kListeLignes, ui::LBN_SELCHANGE, [this] { MetAJourBoutons(); });
    OnControl(kListeLignes, ui::LBN_DBLCLK, [this] {
        if (m_bDblClic) OnOK();
    });
    OnControl(kListeAjouter, ui::BN_CLICKED, [this] {
        // The unique_ptr owns the template only until it is released to Ajoute, which takes
        // ownership again in its own unique_ptr.
        auto modele = std::make_unique<CEcritTemplate>();
        modele->m_codetva = "^";
        Ajoute(modele.release());
    });
    OnControl(kListeCopier, ui::BN_CLICKED, [this] {
        const ui::ListBox& list = *GetListBox(kListeLignes);
        // Without a selected line GetCurSel gives -1 and ModeleDeLigne returns null, so Copy does
        // nothing.
        const CEcritTemplate* source = ModeleDeLigne(list, list.GetCurSel());
        if (source == nullptr) return;
        auto copie = std::make_unique<CEcritTemplate>(*source);
        // Every field of the source is copied except the shortcut, which the copy gets as -1.
        copie->m_raccourci = -1;
        Ajoute(copie.release());
    });
    OnControl(kListeModifier, ui::BN_CLICKED, [this] { Modifie(); });
    OnControl(kListeSupprimer, ui::BN_CLICKED, [this] { Supprime(); });
    OnControl(kListeImprimer, ui::BN_CLICKED, [this] { Imprime(); });
    OnControl(kListeReprendre, ui::BN_CLICKED, [this] { Reprend(); });
    OnControl(kListeReduire, ui::BN_CLICKED, [this] {
        // The selected line is saved before the dialog ends, so the caller can select the same
        // line in the other dialog; it is -1 when nothing is selected.
        m_nSel = GetListBox(kListeLignes)->GetCurSel();
        EndDialog(kResultatAutreListe);
    });
}

// m_nSel is applied after Remplit, so it replaces any selection the fill made.
bool CEcrModListDlg::OnInitDialog()
{
    ResizableDialog::OnInitDialog();
    CheckDlgButton(kListeFiltrer, m_bFiltrer);
    Remplit();
    GetListBox(kListeLignes)->SetCurSel(m_nSel);
    if (m_bSansReduire) ShowDlgItem(kListeReduire, false);
    // If subclassing fails the field is null, no keys are set, m_messageTouches stays 0 and
    // WindowProc handles nothing extra.
    if (vizui::CParsedEdit* field = vizui::SubclassField(kListeFiltre, *this, vizui::kFieldAny, &m_messageTouches))
        field->SetNotifyKeys({static_cast<char>(ui::VK_UP), static_cast<char>(ui::VK_DOWN)});
    // In definition mode the dialog only closes, so Cancel is hidden and OK takes the text of the
    // kListeFermer control.
    if (m_bDefinition) {
        ShowDlgItem(ui::IDCANCEL, false);
        SetDlgItemText(ui::IDOK, GetDlgItemText(kListeFermer));
    }
    MetAJourBoutons();
    return true;
}

// The "Filtrer" state and the typed text decide which templates are listed and which line is
// selected, so the buttons are updated afterwards.
void CEcrModListDlg::Remplit()
{
    RemplitListeModeles(*GetListBox(kListeLignes), m_pModeles, GetDlgItemText(kListeFiltre), m_bFiltrer != 0,
                        [this](const CEcritTemplate& m) { return Ligne(m); });
    MetAJourBoutons();
}

// Delete, Modify and Copy need a selected line. OK needs one too, except in definition mode, where
// OK only closes. "Reprendre" counts the displayed lines, so a filter that hides every template
// also shows it when the document has template labels.
void CEcrModListDlg::MetAJourBoutons()
{
    const ui::ListBox& list = *GetListBox(kListeLignes);
    const bool ligne = list.GetCurSel() >= 0;
    for (int id : {kListeSupprimer, kListeModifier, kListeCopier}) EnableDlgItem(id, ligne);
    EnableDlgItem(ui::IDOK, ligne || m_bDefinition);
    ShowDlgItem(kListeReprendre, list.GetCount() == 0 && !m_doc.Blocs().libellesModeles.libelles.empty());
}

std::string CEcrModListDlg::Ligne(const CEcritTemplate& modele) const
{
    // Lines are aligned under the eight column headings of kEntetesListe.
    return LigneAlignee(*this, *GetListBox(kListeLignes), PartiesListeModele(m_doc, modele), kEntetesListe);
}

int CEcrModListDlg::AjouteLigne(CEcritTemplate& modele)
{
    ui::ListBox& list = *GetListBox(kListeLignes);
    // AddString returns the line's index in the list's order. Item data and selection are set at
    // that index, not at the end of the list.
    const int at = list.AddString(Ligne(modele));
    list.SetItemData(at, reinterpret_cast<ui::LPARAM>(&modele));
    list.SetCurSel(at);
    MetAJourBoutons();
    return at;
}

// The unique_ptr deletes the template on Cancel and on a failed insert. Only a successful insert
// releases it, leaving it in the document's list.
void CEcrModListDlg::Ajoute(CEcritTemplate* nouveau)
{
    std::unique_ptr<CEcritTemplate> modele(nouveau);
    CEcritModelModDlg editor(m_doc, *modele, CEcritModelModDlg::kNouveau);
    // While the editor runs, m_pModele points at the template being edited, even though that
    // template is not in the list yet.
    m_pModele = modele.get();
    const int result = editor.DoModal();
    m_pModele = nullptr;
    if (result != ui::IDOK) return;
    // The editor refused a taken code already; a full list is said instead of dropping the template.
    const int inserted = InsertTemplate(m_pModeles, *modele);
    if (inserted == CIDObject::kNameTaken) {
        ui::AfxMessageBox(ui::FormatMessageText(vizui::GetErrorText(kErrCodeModeleExiste), {modele->GetName()}));
        return;
    }
    if (inserted != CIDObject::kInserted) {
        vizui::ErrorDialog(IDS_TEMPLATES_FULL);
        return;
    }
    // release() ends this function's ownership, because the template now lives in the document's
    // list; the new line is selected.
    AjouteLigne(*modele.release());
    m_doc.SetModifiedFlag(true);
}

// The editor writes the template in place only on an accepted OK. The line is then removed and
// added again, because a changed code changes both its text and its place in the sorted list.
void CEcrModListDlg::Modifie()
{
    ui::ListBox& list = *GetListBox(kListeLignes);
    const int line = list.GetCurSel();
    CEcritTemplate* modele = ModeleDeLigne(list, line);
    if (modele == nullptr) return;
    CEcritModelModDlg editor(m_doc, *modele, CEcritModelModDlg::kModification);
    m_pModele = modele;
    const int result = editor.DoModal();
    m_pModele = nullptr;
    if (result != ui::IDOK) return;
    vizui::ListBoxDeleteItem(list, line);
    AjouteLigne(*modele);
    m_doc.SetModifiedFlag(true);
}

// The question names the template's code. The list line is removed before the template leaves the
// document's list, so no line keeps a pointer to it.
void CEcrModListDlg::Supprime()
{
    ui::ListBox& list = *GetListBox(kListeLignes);
    const int line = list.GetCurSel();
    CEcritTemplate* modele = ModeleDeLigne(list, line);
    if (modele == nullptr) return;
    const std::string question = ui::FormatMessageText(rc::LoadString(kQuestionSupprimerModele), {modele->GetName()});
    if (ui::AfxMessageBox(question, kStyleQuestionSuppression) != ui::IDYES) return;
    vizui::ListBoxDeleteItem(list, line);
    modele->RemoveFromList(m_pModeles);
    m_doc.SetModifiedFlag(true);
    // m_nSel is reset because the line it may name is gone.
    m_nSel = -1;
    MetAJourBoutons();
}

// Only the lines displayed are printed, in the list's order, so an active filter limits the
// printout; the dialog's caption serves as the printed title.
void CEcrModListDlg::Imprime()
{
    const ui::ListBox& list = *GetListBox(kListeLignes);
    std::deque<const CEcritTemplate*> modeles;
    for (int i = 0; i < list.GetCount(); ++i) modeles.push_back(ModeleDeLigne(list, i));
    vizui::PrintTextLines(LignesImpressionModeles(m_doc, GetWindowText(), modeles), kTabsImpression);
}

void CEcrModListDlg::Reprend()
{
    // The document is marked modified only when the conversion reports at least one template.
    if (ConvertModelesEcritures(m_pModeles, m_doc.Blocs().libellesModeles.libelles) > 0) m_doc.SetModifiedFlag(true);
    // The filter is emptied and the list refilled, so that every template, the converted ones
    // included, is shown.
    SetDlgItemText(kListeFiltre, "");
    Remplit();
}

// In choice mode OK needs a selected line; without one it returns and the dialog stays open.
void CEcrModListDlg::OnOK()
{
    if (m_bDefinition) {
        EndDialog(ui::IDOK);
        return;
    }
    const ui::ListBox& list = *GetListBox(kListeLignes);
    CEcritTemplate* modele = ModeleDeLigne(list, list.GetCurSel());
    if (modele == nullptr) return;
    m_pModele = modele;
    EndDialog(ui::IDOK);
}

ui::LRESULT CEcrModListDlg::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam)
{
    // The zero check keeps a message number of 0 from ever being taken as the key message.
    if (m_messageTouches != 0 && message == m_messageTouches) {
        // wParam carries the key: Up moves the selection one line up, any other key one line down.
        vizui::ListBoxMoveSel(GetListBox(kListeLignes), static_cast<int>(wParam) == ui::VK_UP ? -1 : 1);
        MetAJourBoutons();
        return 0;
    }
    return ResizableDialog::WindowProc(message, wParam, lParam);
}

std::deque<std::string> LignesImpressionModeles(CVedrinDoc& doc, const std::string& caption,
                                                const std::deque<const CEcritTemplate*>& modeles)
{
    // The heading holds the document's title, the current date and time, the caption and the
    // column names, with the printer's format prefixes as written. Blank lines separate these
    // parts.
    std::deque<std::string> lines = {"\\b\\+\\+" + doc.GetTitreVizadu(),
                                     vizui::GetNowText(),
                                     "",
                                     "\\b\\+" + caption,
                                     "",
                                     "\\b" + rc::LoadString(kColonnesImpression),
                                     ""};
    for (const CEcritTemplate* m : modeles) {
        // Entries can be null when a line's item data is empty, and are skipped.
        if (m == nullptr) continue;
        // Each line has five parts, code, shortcut, debit, credit and label, which fit the four
        // tab stops of kTabsImpression.
        std::string line = SansTabs(m->GetName());
        for (const std::string& part :
             {vizui::GetCtrlDigitShortcut(m->m_raccourci), m->m_debit, m->m_credit, m->m_libelle})
            line += '\t' + SansTabs(part);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace ventry
