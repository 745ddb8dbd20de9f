/*
 * Runs the marking tools bar below a statement. It holds search fields for a group and a reference
 * with their assign, clear, previous and next buttons, plus counts of the text in this account and
 * in others. It also shows the debit, credit and balance of the marked lines and warnings about
 * them. OnInitDialog restores the texts searched earlier, lays the tools out under the statement's
 * columns and fills every label. After that, each edit of a search field reruns UpdateTools, which
 * recounts, saves the text in the document's state and refreshes labels and tips. Buttons, check
 * boxes and links do no work here: they are posted to the parent frame, and the two combos change
 * the statement's options before posting a refresh.
 */
#include "vizadu/view/entry_line/marking_tools.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/messages.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/marker_tool.h"
#include "vizadu/document/services/input.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/presentations/column_descriptors.h"
#include "vizadu/presentations/column_layouts.h"
#include "vizadu/ui/parsed_edit.h"
#include "vizadu/ui/combo_index.h"
#include "vizadu/ui/hyperlink.h"
#include "vizadu/ui/small_window_functions.h"
#include "vizadu/ui/system_icon.h"
#include "vizadu/view/entry_line/column_fields.h"

namespace ventry {
namespace {

// The controls of one tool column: the group's, or the reference's.
struct OutilsTexte {
    int champ;          // the typed text
    int titre;          // "Groupe "…""
    int compteIci;      // count in this statement
    int lien;           // link: count in other accounts
    int absentAilleurs; // "absent d'autres comptes", at the link's place
    int formatTitre;    // hidden label: the title's format
    int nom;            // string: the tool's name in the document's language
    int assigner, effacer, precedent, suivant;
};
// The group and reference tools share one layout with different control ids, so a single code path
// serves both through Outils.
constexpr OutilsTexte kOutilsGroupe{kChampGroupe, 169, 176, kLienAutresComptesGroupe, 187, 208, 40067,
                                    33018, 33027, 33021, 33020};
constexpr OutilsTexte kOutilsReference{kChampReference, 170, 178, kLienAutresComptesReference, 160, 209, 40068,
                                       33032, 33028, 33035, 33034};
const OutilsTexte& Outils(bool byGroup) { return byGroup ? kOutilsGroupe : kOutilsReference; }

constexpr int kRevenir = 33023;
constexpr int kRafraichir = 33039;
constexpr int kRassembler = 33070;
constexpr int kSoldeMonnaie = 33078;
constexpr int kGroupeRecherche = 159;
constexpr int kCommandeRafraichir = 33040;
constexpr int kDetailsGroupe = 33022;
constexpr int kDetailsReference = 33036;
// Hidden labels of the template that serve as format texts.
constexpr int kFmtPresentIci = 180, kFmtPresentAilleurs = 181, kFmtAbsentIci = 182, kFmtAbsentAilleurs = 183;
constexpr int kFmtFois = 184, kFmtFiltres = 186;
constexpr int kFmtGroupesDifferents = 167, kFmtReferencesDifferentes = 171, kFmtAutreGroupe = 217;
constexpr std::size_t kTitreVisible = 12;       // characters of the text in the title label
constexpr std::size_t kListeComptesMax = 25;    // characters of the other accounts' list
constexpr int kLargeurAbsentAilleurs = 250;     // pixels of the "absent elsewhere" label
// Statement column types of the debit, credit and balance totals, the group and the reference.
constexpr std::array<int, 3> kColonnesTotaux{0, 1, 2};
constexpr std::array<int, 3> kChampsTotaux{106, 105, 102};
constexpr int kColonneGroupe = 17, kColonneReference = 18;

// A format that cannot be filled with the arguments is shown as it stands.
std::string Rempli(const std::string& format, const std::vector<plat::FormatArg>& args)
{
    return plat::TryFormatText(format, args).value_or(format);
}

// Trims blanks and tabs at both ends and cuts to kLongueurTexteOutil; a text of only blanks
// becomes empty, which the tools treat as no search.
std::string Coupe(std::string text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    text = text.substr(first, last - first + 1);
    if (text.size() > kLongueurTexteOutil) text.resize(kLongueurTexteOutil);
    return text;
}

// Whether the statement shows a column of this type: from its column list when it has one, else
// the debit, credit and balance always and the group and reference by its display options.
bool ColonneMontree(CVedrinDoc& doc, int type)
{
    const auto& o = doc.Params().compte.o;
    if (o.m_bPersonnalise != 0) {
        // Only the first m_nColonnes entries count, and never past the end of the vector.
        for (int i = 0; i < o.m_nColonnes && i < static_cast<int>(o.m_Colonnes.size()); ++i)
            if (o.m_Colonnes[static_cast<std::size_t>(i)] == type) return true;
        return false;
    }
    if (type == kColonneGroupe) return o.m_bColGroupe != 0;
    if (type == kColonneReference) return o.m_bColRef != 0;
    // Types 0 to 2 are the debit, credit and balance totals.
    return type >= 0 && type <= 2;
}

}  // namespace

CMarkingTools::CMarkingTools(CVedrinDoc& doc, bool readOnly)
    : CMyDialogBar(kTemplateOutilsMarquage, ui::BarAlign::Bottom), m_doc(doc), m_readOnly(readOnly)
{
}

std::unique_ptr<ui::Window> CMarkingTools::CreateControl(const rc::ControlTemplate& control)
{
    if (control.id == kComboFiltreGroupes) return std::make_unique<vizui::CComboBoxIndex>();
    // The warning beside the message, in the control's own (half the standard) size.
    if (control.id == kIconeMarquees) return vizui::MakeSystemIconControl(vizui::kIconExclamation);
    if (control.id == kLienAutresComptesGroupe || control.id == kLienAutresComptesReference) {
        // The links open nothing themselves; OnCommand turns a click on their ids into a details
        // command to the frame.
        auto link = std::make_unique<vizui::CHyperLink>([](const std::string&) {});
        link->SetOpenUrl(false);
        return link;
    }
    return CMyDialogBar::CreateControl(control);
}

bool CMarkingTools::OnInitDialog()
{
    // The base's return value is kept and returned after all of the setup below.
    const bool focus = CMyDialogBar::OnInitDialog();
    m_groupTools = ColonneMontree(m_doc, kColonneGroupe);
    m_refTools = ColonneMontree(m_doc, kColonneReference);
    const DocEtat& etat = m_doc.Etat();
    // The texts typed earlier come back; the program's writes are not typing.
    SetDlgItemText(kChampGroupe, etat.groupeRecherche);
    SetDlgItemText(kChampReference, etat.referenceRecherche);
    static constexpr std::uint16_t kAvecBulle[] = {kRevenir, 33021, 33020, 33035, 33034, kRafraichir, 33028,
                                                   33027, 33032, 33018, kLienAutresComptesGroupe,
                                                   kLienAutresComptesReference, 0};
    m_tips.AddIds(kAvecBulle);
    // The title and count labels start hidden; UpdateTools shows those of a tool whose text is not
    // empty.
    for (int id : {169, 176, 177, 170, 178, 179}) ShowDlgItem(id, false);
    FillMarkingCombos();
    // With neither the group column nor the reference column shown, the whole search block is
    // hidden.
    if (!m_groupTools && !m_refTools)
        for (int id : {kLabelRecherche, kGroupeRecherche, kRevenir, kRafraichir}) ShowDlgItem(id, false);
    const auto& o = m_doc.Params().compte.o;
    CheckDlgButton(kRassembler, o.m_bRassemble != 0 ? 1 : 0);
    CheckDlgButton(kSoldeMonnaie, o.m_bSoldeME != 0 ? 1 : 0);
    for (int id : {kChampGroupe, kChampReference}) {
        if (auto* field = GetEdit(id)) field->SetReadOnly(m_readOnly);
    }
    // Layout must come before the updates, because ShowEntryInfo reports differing groups or
    // references only for a field that is visible.
    LayoutMarkingTools();
    UpdateGroupTools();
    UpdateRefTools();
    ShowEntryInfo();
    return focus;
}

void CMarkingTools::LayoutMarkingTools()
{
    const OutilsTexte& g = kOutilsGroupe;
    for (int id : {g.champ, g.effacer, g.assigner, g.precedent, g.suivant}) ShowDlgItem(id, m_groupTools);
    const OutilsTexte& r = kOutilsReference;
    for (int id : {r.champ, r.effacer, r.assigner, r.precedent, r.suivant}) ShowDlgItem(id, m_refTools);
    for (std::size_t i = 0; i < kChampsTotaux.size(); ++i)
        ShowDlgItem(kChampsTotaux[i], ColonneMontree(m_doc, kColonnesTotaux[i]));
    PlaceUnderColumns();
}

// Each field goes under its column of the statement, as the view draws the columns: the margin of
// the line height on the left, the vertical scroll bar on the right. A narrow column keeps its
// field's own place and hides it; a total without a column is hidden. Under the group (reference)
// field its clear and assign buttons take its edges and its search buttons share its width.
void CMarkingTools::PlaceUnderColumns()
{
    const std::vector<std::int32_t> positions = pres::GetColumnPositions(m_doc);
    // With fewer than two column positions, or a document not flagged as a statement, nothing
    // moves and the fields keep their template places.
    if (positions.size() < 2 || !m_doc.IsExtraitFlagged()) return;
    const int line = m_doc.GetHauteurLigne();
    const int width = ColumnAreaWidth(GetRect().Width(), line);
    std::set<int> placed;
    // Columns from 4 on are placed, and each needs the next position as its right edge, so the
    // last position starts no column.
    for (int column = 4; column + 1 < static_cast<int>(positions.size()); ++column) {
        const int id = pres::GetColumnEditId(m_doc, column);
        ui::Window* field = id > 0 ? GetDlgItem(id) : nullptr;
        if (field == nullptr) continue;
        // placed holds every field that has a column, narrow or not; it decides which totals are
        // hidden and where the tools begin.
        placed.insert(id);
        if (pres::IsColumnNarrow(m_doc, column)) {
            field->ShowWindow(false);
            continue;
        }
        const ui::Rect at = field->GetRect();
        // The field takes the column's horizontal span and keeps its own top and bottom.
        const auto [left, right] = FieldSpanUnderColumn(positions, column, width, line);
        field->MoveWindow({left, at.top, right, at.bottom});
        for (const OutilsTexte* t : {&kOutilsGroupe, &kOutilsReference}) {
            if (t->champ != id) continue;
            // The previous and next buttons split the field's width with a two-pixel gap: a field
            // from 100 to 200 gives them 100 to 149 and 151 to 200.
            const int middle = (left + right) / 2;
            const auto place = [this](int button, int from, int to) {
                if (ui::Window* w = GetDlgItem(button)) {
                    const ui::Rect b = w->GetRect();
                    w->MoveWindow({from, b.top, to, b.bottom});
                }
            };
            // "Effacer" keeps its width at the field's left edge, "Assigner" at its right edge.
            if (const ui::Window* w = GetDlgItem(t->effacer)) place(t->effacer, left, left + w->GetRect().Width());
            if (const ui::Window* w = GetDlgItem(t->assigner)) place(t->assigner, right - w->GetRect().Width(), right);
            place(t->precedent, left, middle - 1);
            place(t->suivant, middle + 1, right);
        }
    }
    // A total without a column is hidden here, even if LayoutMarkingTools showed it.
    for (int id : kChampsTotaux)
        if (placed.count(id) == 0) ShowDlgItem(id, false);
    // toolsLeft stays -1 when no placed field is visible, and the search block then stays where it
    // is.
    int toolsLeft = -1;
    for (int id : placed)
        if (const ui::Window* w = GetDlgItem(id); w != nullptr && w->IsWindowVisible())
            toolsLeft = toolsLeft < 0 ? w->GetRect().left : std::min(toolsLeft, w->GetRect().left);
    KeepSearchBlockLeftOfTools(toolsLeft);
}

// The search block (its frame, counts, "Revenir" and "Rafraîchir", the warning) ends 15 pixels before
// the leftmost field or button placed under a column, so that the tools never cover it, but it does not
// go over the filter combos on its left.
void CMarkingTools::KeepSearchBlockLeftOfTools(int toolsLeft)
{
    ui::Window* frame = GetDlgItem(kGroupeRecherche);
    const ui::Window* combo = GetDlgItem(kComboFiltreGroupes);
    if (toolsLeft < 0 || frame == nullptr) return;
    // floor is how far left the frame may move and still end 10 pixels right of the combo; it is
    // negative while there is room.
    const int floor = combo != nullptr ? combo->GetRect().right + 10 - frame->GetRect().left : 0;
    // The move needed to end 15 pixels before the tools is limited by floor. A frame from 300 to
    // 500, tools at 450 and a combo ending at 250 give a need of -65 and a floor of -40, so the
    // block moves 40 pixels left. A floor of zero or more means no move.
    const int shift = std::max(std::min(0, toolsLeft - 15 - frame->GetRect().right), std::min(0, floor));
    if (shift >= 0) return;
    // Every control of the block moves by the same amount, so they keep their places relative to
    // each other.
    static constexpr int kBloc[] = {kGroupeRecherche, kLabelRecherche, 169, 176, kLienAutresComptesGroupe, 187, 170, 178,
                                    kLienAutresComptesReference, 160, kRevenir, kRafraichir, kIconeMarquees, 185};
    for (int id : kBloc)
        if (ui::Window* w = GetDlgItem(id)) {
            const ui::Rect r = w->GetRect();
            w->MoveWindow({r.left + shift, r.top, r.right + shift, r.bottom});
        }
}

std::string CMarkingTools::GetGroupText() const { return Coupe(GetDlgItemText(kChampGroupe)); }

std::string CMarkingTools::GetRefText() const { return Coupe(GetDlgItemText(kChampReference)); }

void CMarkingTools::SetGroupText(const std::string& text)
{
    SetDlgItemText(kChampGroupe, text);
    // The whole text is selected so that the next typing replaces it.
    if (auto* field = GetEdit(kChampGroupe)) field->SetSel(0, -1);
}

void CMarkingTools::ClearMarkingTexts()
{
    SetDlgItemText(kChampGroupe, "");
    SetDlgItemText(kChampReference, "");
}

void CMarkingTools::UpdateTools(bool byGroup)
{
    // A tool whose column the statement does not show is never updated.
    if (byGroup ? !m_groupTools : !m_refTools) return;
    const OutilsTexte& t = Outils(byGroup);
    const std::string text = byGroup ? GetGroupText() : GetRefText();
    // The tips of the previous, next and assign buttons carry the current text.
    for (int id : {t.suivant, t.precedent}) m_tips.SetValueText(static_cast<std::uint16_t>(id), text);
    m_tips.SetValueText(static_cast<std::uint16_t>(t.assigner), text);

    const std::string account = m_doc.GetCompteExtrait();
    Vizadu* core = m_doc.GetVizadu();
    // Counts stay zero for an empty text or when the document has no core. The trimmed text is
    // then saved in the document's state, where OnInitDialog restores it and
    // BuildOtherAccountsList reads it, so it must be saved before the link's tip is built below.
    const GroupeSearchCounts counts =
        text.empty() || core == nullptr
            ? GroupeSearchCounts{}
            : GetGroupeSearchCounts(m_doc.Selection(), &core->ecritures, account, text, byGroup);
    (byGroup ? m_doc.Etat().groupeRecherche : m_doc.Etat().referenceRecherche) = text;

    const bool shown = !text.empty();
    for (int id : {t.titre, t.compteIci, t.lien, t.absentAilleurs}) ShowDlgItem(id, shown);
    if (shown) {
        for (int id : {t.suivant, t.precedent}) EnableDlgItem(id, counts.shown > 0);
        if (byGroup) EnableDlgItem(kRevenir, counts.shown > 0);
        FormatSearchCounts(byGroup, counts.shown, counts.other, counts.account);
        // A text longer than 12 characters shows its first 12 followed by "..."; a 15-character
        // text, for example, loses its last three.
        std::string title = text.size() > kTitreVisible ? text.substr(0, kTitreVisible) + "..." : text;
        SetDlgItemText(t.titre, Rempli(GetDlgItemText(t.formatTitre), {rc::LoadString(t.nom), title}));
        m_tips.SetTipText(static_cast<std::uint16_t>(t.lien), BuildOtherAccountsList(byGroup));
    }
    UpdateSearchLabel();
    // Only a group change affects ShowEntryInfo, whose conflict message compares the marked lines'
    // group with the typed one.
    if (byGroup) ShowEntryInfo();
}

void CMarkingTools::FormatSearchCounts(bool byGroup, int here, int elsewhere, int filtered)
{
    const OutilsTexte& t = Outils(byGroup);
    // The count here is the present format followed by the times format, filled with one number;
    // with no uses here, the absent text is shown instead.
    std::string first = "- ";
    if (here > 0)
        first += Rempli(GetDlgItemText(kFmtPresentIci) + GetDlgItemText(kFmtFois), {here});
    else
        first += GetDlgItemText(kFmtAbsentIci);
    if (filtered > 0) first += ", " + Rempli(GetDlgItemText(kFmtFiltres), {filtered});
    SetDlgItemText(t.compteIci, first);
    // With uses in other accounts the link shows their count. Otherwise the absent label is moved
    // onto the link's place, 250 pixels wide, and the link is hidden.
    if (elsewhere > 0) {
        SetDlgItemText(t.lien, "- " + Rempli(GetDlgItemText(kFmtPresentAilleurs) + GetDlgItemText(kFmtFois), {elsewhere}));
        ShowDlgItem(t.lien, true);
        ShowDlgItem(t.absentAilleurs, false);
        return;
    }
    SetDlgItemText(t.absentAilleurs, "- " + GetDlgItemText(kFmtAbsentAilleurs));
    if (ui::Window* link = GetDlgItem(t.lien); link != nullptr) {
        if (ui::Window* label = GetDlgItem(t.absentAilleurs)) {
            const ui::Rect at = link->GetRect();
            label->MoveWindow({at.left, at.top, at.left + kLargeurAbsentAilleurs, at.bottom});
        }
    }
    ShowDlgItem(t.absentAilleurs, true);
    ShowDlgItem(t.lien, false);
}

std::string CMarkingTools::BuildOtherAccountsList(bool byGroup) const
{
    Vizadu* core = m_doc.GetVizadu();
    // Reads the text UpdateTools saved in the document's state, not the field itself.
    const std::string& text = byGroup ? m_doc.Etat().groupeRecherche : m_doc.Etat().referenceRecherche;
    if (core == nullptr) return {};
    const std::vector<std::string> accounts =
        OtherAccountsOfText(&core->ecritures, m_doc.GetCompteExtrait(), text, byGroup);
    std::string list;
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        list += accounts[i];
        if (i + 1 < accounts.size()) list += ", ";
        // Once the list passes 25 characters, "..." is appended and the remaining accounts are
        // dropped. With six-character accounts, the fourth name (not the last) brings the list to
        // 32 characters, so the list ends with that name, a comma and "...".
        if (list.size() > kListeComptesMax) {
            list += "...";
            break;
        }
    }
    return list;
}

void CMarkingTools::UpdateSearchLabel()
{
    // The command-update callback, when set, runs first so that the enabled states read below are
    // current.
    if (updateCommands) updateCommands();
    bool any = false;
    for (int id : {kRevenir, 33021, 33020, 33035, 33034}) {
        const ui::Window* button = GetDlgItem(id);
        any = any || (button != nullptr && button->IsWindowEnabled());
    }
    // The search label is enabled when any of the return, previous or next buttons is enabled.
    EnableDlgItem(kLabelRecherche, any);
}

void CMarkingTools::ShowEntryInfo()
{
    // Nothing is shown until the document is flagged as a statement.
    if (!m_doc.IsExtraitFlagged()) return;
    CEntryRoad& road = m_doc.EntryRoad();
    const Montant debit = road.GetMarkedDebit(), credit = road.GetMarkedCredit();
    // The third total is the marked balance, debit minus credit.
    const std::array<Montant, 3> totals{debit, credit, debit - credit};
    for (std::size_t i = 0; i < totals.size(); ++i) {
        std::string text;
        FormatMontant(m_doc, totals[i], text, -1, false);
        SetDlgItemText(kChampsTotaux[i], text);
    }
    const int marked = road.GetMarkedCount();
    const ui::Window* groupField = GetDlgItem(kChampGroupe);
    const ui::Window* refField = GetDlgItem(kChampReference);
    std::string commonGroup, commonRef;
    // Differing groups or references are reported only while their field is visible.
    const bool groupsDiffer = !road.MarkedHaveSameGroupe(commonGroup) && groupField != nullptr && groupField->IsWindowVisible();
    const bool refsDiffer = !MarkedHaveSameReference(road.GetExtrait() != nullptr ? road.GetExtrait() : m_doc.Selection(), commonRef) &&
                            refField != nullptr && refField->IsWindowVisible();
    const std::string typed = GetGroupText();
    // A conflict is one group shared by the marked lines that differs from the trimmed typed text;
    // its message also needs both texts to be non-empty.
    const bool conflict = !groupsDiffer && marked > 0 && m_groupTools && commonGroup != typed;

    std::string message;
    // The group message ends with a line break so that a reference message can follow on its own
    // line.
    if (groupsDiffer) message += Rempli(GetDlgItemText(kFmtGroupesDifferents), {marked}) + "\r\n";
    if (refsDiffer) message += Rempli(GetDlgItemText(kFmtReferencesDifferentes), {marked});
    if (conflict && !commonGroup.empty() && !typed.empty()) message += Rempli(GetDlgItemText(kFmtAutreGroupe), {typed});
    SetDlgItemText(kMessageMarquees, message);
    // The message and its warning icon are shown together, and only when the message is not empty.
    ShowDlgItem(kMessageMarquees, !message.empty());
    ShowDlgItem(kIconeMarquees, !message.empty());

    const Compte* account = m_doc.GetVizadu() != nullptr ? CompteMapGet(m_doc.GetVizadu(), m_doc.GetCompteExtrait().c_str()) : nullptr;
    // The currency balance check box appears only when the statement's account has a currency.
    ShowDlgItem(kSoldeMonnaie, account != nullptr && account->currency != 0);
}

void CMarkingTools::FillMarkingCombos()
{
    const auto& o = m_doc.Params().compte.o;
    if (auto* filter = Item<vizui::CComboBoxIndex>(kComboFiltreGroupes)) vizui::FillGroupFilterCombo(*filter, o.m_nGroupes);
    if (auto* choice = GetComboBox(kComboGroupeReference)) vizui::FillGroupRefCombo(*choice, o.m_nPointageSur);
}

void CMarkingTools::PostToFrame(int command)
{
    // The command is posted, not sent, so the frame handles it after this handler returns; with no
    // parent nothing happens.
    if (ui::Window* frame = GetParent()) ui::PostMessage(frame, ui::WM_COMMAND, static_cast<ui::WPARAM>(command), 0);
}

bool CMarkingTools::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam)
{
    const int id = ui::LowWord(wParam);
    const int code = ui::HighWord(wParam);
    // Every edit of either search field reruns its tool's update at once.
    if (code == ui::EN_CHANGE && (id == kChampGroupe || id == kChampReference)) {
        if (id == kChampGroupe) UpdateGroupTools();
        else UpdateRefTools();
        return true;
    }
    auto& o = m_doc.Params().compte.o;
    if (code == ui::CBN_SELCHANGE && id == kComboFiltreGroupes) {
        // A read-only bar ignores the filter combo but still consumes the notification.
        if (m_readOnly) return true;
        const auto* filter = Item<vizui::CComboBoxIndex>(id);
        const int chosen = filter != nullptr ? static_cast<int>(filter->GetCurData()) : -1;
        // Only a real change of option is stored and followed by a refresh request to the frame.
        if (chosen >= 0 && chosen != o.m_nGroupes) {
            o.m_nGroupes = chosen;
            PostToFrame(kCommandeRafraichir);
        }
        return true;
    }
    if (code == ui::CBN_SELCHANGE && id == kComboGroupeReference) {
        if (m_readOnly) return true;
        const auto* choice = GetComboBox(id);
        const int chosen = choice != nullptr ? choice->GetCurSel() : -1;
        if (chosen >= 0 && chosen != o.m_nPointageSur) {
            o.m_nPointageSur = chosen;
            PostToFrame(kCommandeRafraichir);
        }
        return true;
    }
    if (code == ui::BN_CLICKED && id == kLienAutresComptesGroupe) {
        PostToFrame(kDetailsGroupe);
        return true;
    }
    if (code == ui::BN_CLICKED && id == kLienAutresComptesReference) {
        PostToFrame(kDetailsReference);
        return true;
    }
    // The buttons and the two check boxes are the document window's commands.
    if (code == ui::BN_CLICKED && id >= 33018 && id <= 33078) {
        // The links and combos are tested above; any other click with an id from 33018 to 33078
        // reaches the frame as that same command.
        PostToFrame(id);
        return true;
    }
    return CMyDialogBar::OnCommand(wParam, lParam);
}

ui::LRESULT CMarkingTools::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam)
{
    if (message == ui::WM_NOTIFY) {
        // lParam of a WM_NOTIFY points to the notification; only tooltip text requests go to
        // m_tips, and everything else goes to the base.
        auto* request = reinterpret_cast<vizui::ToolTipText*>(lParam);
        if (request != nullptr && request->hdr.code == ui::TTN_NEEDTEXT) return m_tips.OnNeedText(*request) ? 1 : 0;
    }
    return CMyDialogBar::WindowProc(message, wParam, lParam);
}

}  // namespace ventry
