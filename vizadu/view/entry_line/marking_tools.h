// The entry line of the flagged account statement: a pane of tools over the marked entries instead of
// fields to type an entry. The user types a group (field 103) or a reference (104), assigns it to the
// marked entries, clears it, or steps through the entries that carry it; the pane shows how often the
// typed text occurs here and in other accounts, the totals of the marked entries, a warning when the
// marked entries disagree, and the statement's group filter. Its buttons, links and choices go to the
// document window as posted commands, so that a command that shows the statement again (and so
// re-creates this pane) never runs inside one of the pane's own handlers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "vizadu/ui/bar_tooltips.h"
#include "vizadu/ui/dialog_bar.h"

class CVedrinDoc;

namespace ventry {

inline constexpr int kTemplateOutilsMarquage = 1654;
inline constexpr int kChampGroupe = 103;
inline constexpr int kChampReference = 104;
inline constexpr int kLienAutresComptesGroupe = 177;
inline constexpr int kLienAutresComptesReference = 179;
inline constexpr int kMessageMarquees = 185;
inline constexpr int kIconeMarquees = 168;
inline constexpr int kComboFiltreGroupes = 120;
inline constexpr int kComboGroupeReference = 121;
inline constexpr int kLabelRecherche = 150;
inline constexpr std::size_t kLongueurTexteOutil = 24;  // characters a group or reference keeps

class CMarkingTools : public vizui::CMyDialogBar {
public:
    // The pane of the flagged statement; readOnly: the password may not change entries here.
    CMarkingTools(CVedrinDoc& doc, bool readOnly);

    // The document window's command-state pass over the pane's buttons. Only that pass: the
    // application's idle work (autosave, change-log flush) never runs from a field's change handler.
    std::function<void()> updateCommands;

    bool IsReadOnlyBar() const { return m_readOnly; }
    // For the next making of the pane from its template.
    void SetReadOnlyBar(bool readOnly) { m_readOnly = readOnly; }
    // The statement shows its group (reference) column, so the pane offers the group (reference) tools.
    bool GroupToolsOn() const { return m_groupTools; }
    bool RefToolsOn() const { return m_refTools; }

    // The typed group or reference: trimmed, at most kLongueurTexteOutil characters.
    std::string GetGroupText() const;
    std::string GetRefText() const;
    // Puts a group into field 103 with its whole text selected.
    void SetGroupText(const std::string& text);
    // Empties both fields.
    void ClearMarkingTexts();

    // After a change of field 103 (104) and after the commands: the document's searched text, the
    // counts, the title and count labels, the link's list of other accounts, the search buttons.
    void UpdateGroupTools() { UpdateTools(true); }
    void UpdateRefTools() { UpdateTools(false); }
    // The marked entries' totals and the warning when they disagree with each other or the typed group.
    void ShowEntryInfo();
    // The group filter and the group-or-reference choice, from the document.
    void FillMarkingCombos();
    // The command states of the pane's buttons brought up to date; the label over the search buttons
    // is enabled while one of them is.
    void UpdateSearchLabel();
    // The other accounts whose entries carry the searched group (reference), as the link's tooltip
    // shows them: sorted, joined by ", ", stopped with "..." past 25 characters.
    std::string BuildOtherAccountsList(bool byGroup) const;
    const vizui::CBarToolTips& Tips() const { return m_tips; }
    // Which tools and totals show, and their places under the statement's columns for the pane's
    // present width; run when the pane is made and whenever its width or the columns change.
    void LayoutMarkingTools();

protected:
    bool OnInitDialog() override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void UpdateTools(bool byGroup);
    void FormatSearchCounts(bool byGroup, int here, int elsewhere, int filtered);
    void PlaceUnderColumns();
    void KeepSearchBlockLeftOfTools(int toolsLeft);
    void PostToFrame(int command);

    CVedrinDoc& m_doc;
    bool m_readOnly;
    bool m_groupTools = false;
    bool m_refTools = false;
    vizui::CBarToolTips m_tips;
};

}  // namespace ventry
