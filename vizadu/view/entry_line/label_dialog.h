// "Libellé de l'écriture" (115): the file's standard labels with their codes and Ctrl+digit shortcuts,
// kept, exported, imported and chosen for the entry being typed; and its import question (218). The
// document's list is rewritten only by an OK whose shortcuts all differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vizadu/ui/parsed_edit.h"

class CVedrinDoc;

namespace ventry {

class CVedrinWdoDown;

inline constexpr int kTemplateLibelles = 115;
inline constexpr int kTemplateImportLibelles = 218;
inline constexpr int kTypeAheadPauseMs = 2300;  // a longer pause starts a new typed prefix
inline constexpr int kIdsFichierNonOuvert = 43319;

class CLibelleDlg : public vizui::FieldDialog {
public:
    // The dialog opens on the document's list and its last chosen position.
    CLibelleDlg(CVedrinDoc& doc, std::string label);

    std::string libelle;   // in: the entry's text; out: the chosen label (at most 79 characters)
    int raccourci = -1;    // out: the shortcut list's index
    int position = -1;     // in: the last chosen item; out: the selected item, -1 none

    // The type-ahead of the list: a letter or digit extends the typed prefix (a new one after a pause)
    // and selects the first label starting with it; Backspace shortens it. True when the key was used.
    bool TypeAhead(int virtualKey);
    // Writes every list line to the file, one a line; false (the error shown) when it cannot be written.
    bool ExportTo(const std::string& path);
    // Reads the file's lines into the list (emptied first with replace); shows 41268 when some were
    // refused. False (the error shown) when the file cannot be read.
    bool ImportFrom(const std::string& path, bool replace);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool PreTranslateMessage(unsigned message, ui::WPARAM wParam) override;

private:
    void ChampsDeSelection();
    void Ajoute();
    void Modifie();
    void Supprime();
    void Exporte();
    void Importe();
    void AjouteLigne(const std::string& line, int data);

    CVedrinDoc& m_doc;
    std::vector<std::string>& m_liste;
    std::string m_prefixe;
    std::uint32_t m_derniereTouche = 0;
};

// The import question: merge (0) or replace (1).
class CImplibDlg : public ui::Dialog {
public:
    CImplibDlg();
    int remplace = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// F2 in the label field with the old label lists: the dialog on the field's text; after OK with a
// label, the label goes into the entry line (caret marker rule) and its position is remembered, else
// the label field keeps the focus with its text selected.
void ChoisitLibelleStandard(CVedrinDoc& doc, CVedrinWdoDown& line);

}  // namespace ventry
