// Small questions the frame, the view and the dialogs ask the document.
#include <algorithm>

#include "vizadu/document/core/vedrin_doc.h"
#include "platform/base/clock.h"
#include "platform/ui/window.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/text/date_text.h"

namespace {

// Text id whose resource text IsTVACodesAllemands compares with "DEU".
constexpr int kIdsLangueInterface = 56019;   // language code of the resources in use

}  // namespace

bool CVedrinDoc::IsPresentationCalculee() const
{
    const int k = m_etat.kind;
    // Kinds 6 to 19, 21, 23 and 24 count as computed; 20 and 22, for example, do not.
    return (k >= 6 && k <= 19) || k == 21 || k == 23 || k == 24;
}

bool CVedrinDoc::IsCodeField(int id) const
{
    // Only the entry line (kind 0) has code fields; IsIntelliSenseOn groups the same four ids
    // under one switch.
    return m_etat.kind == 0 && (id == 102 || id == 103 || id == 108 || id == 129);
}

bool CVedrinDoc::IsEnterValide() const
{
    return (m_etat.optionsSaisie & 0x8) != 0 && m_etat.kind == 0;
}

int CVedrinDoc::GetExtraitMode() const
{
    // Outside the account extract the mode is 0; if both flags are set, the nature flag wins and 2
    // is reported.
    if (m_etat.kind != kind::kCompte) return 0;
    if (m_params.compte.o.m_bNature) return 2;
    if (m_params.compte.o.m_bQuantites) return 4;
    return 1;
}

void CVedrinDoc::SetExtraitMode(int mode)
{
    // Any mode other than 1, 2 or 4 is ignored; mode 1 clears both flags, so GetExtraitMode reads
    // back the mode just set.
    if (mode != 1 && mode != 2 && mode != 4) return;
    m_params.compte.o.m_bNature = mode == 2 ? 1 : 0;
    m_params.compte.o.m_bQuantites = mode == 4 ? 1 : 0;
}

std::string CVedrinDoc::GetNomFichierCourt() const
{
    // Either separator ends the folder: "C:\data/b.viz" gives "b.viz"; a path without one is
    // returned whole.
    const std::size_t cut = m_path.find_last_of("/\\");
    return cut == std::string::npos ? m_path : m_path.substr(cut + 1);
}

std::string CVedrinDoc::GetDossierFichier() const
{
    const std::size_t cut = m_path.find_last_of("/\\");
    // The folder keeps its trailing separator and is empty when there is none, so folder plus
    // short name gives back the path.
    return cut == std::string::npos ? std::string() : m_path.substr(0, cut + 1);
}

std::string CVedrinDoc::GetTitreVizadu() const
{
    if (!m_options.titre.empty()) return m_options.titre;
    std::string name = GetNomFichierCourt();
    const std::size_t dot = name.rfind('.');
    // Only the last extension goes: "a.b.viz" gives "a.b", and ".viz" gives an empty title.
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string CVedrinDoc::FormatDate(std::int32_t day) const
{
    // The second argument is true exactly when the kQuatreChiffres option is cleared.
    return vizui::DayToString(day, (m_options.options & OptionsFichier::kQuatreChiffres) == 0);
}

void CVedrinDoc::SetModifiedKind(int kind)
{
    // Any kind marks the document modified; kind 0 also stamps the entries, kind 1 the chart, and
    // other kinds stamp nothing.
    const std::int64_t now = plat::CurrentTime();
    SetModifiedFlag(true);
    if (kind == 0)
        m_fichier.modifEcritures = now;
    else if (kind == 1)
        m_fichier.modifPlan = now;
}

bool CVedrinDoc::IsExtraitFlagged() const
{
    return m_etat.kind == kind::kCompte && m_params.compte.o.m_bPointage != 0;
}

bool CVedrinDoc::IsPresentationSaisie() const
{
    switch (m_etat.kind) {
    case 0: case 1: case 14: case 18: case 24: return true;
    default: break;
    }
    // The account extract takes input only while flagged, and kind 21 only while its table is
    // editable.
    return IsExtraitFlagged() || (m_etat.kind == 21 && m_tableur.editable != 0);
}

bool CVedrinDoc::IsIntelliSenseOn(int id) const
{
    // A read-only document turns every field off; in the flagged extract, fields 103 and 104 reuse
    // the switches of fields 132 and 133.
    if (IsReadOnly()) return false;
    const auto& on = m_etat.intelliSense;
    if (m_etat.kind == 0) {
        switch (id) {
        case 102: case 103: case 108: case 129: return on[0] != 0;
        case 105: return on[1] != 0;
        case 132: return on[2] != 0;
        case 133: return on[3] != 0;
        default: return false;
        }
    }
    if (!IsExtraitFlagged()) return false;
    if (id == 103) return on[2] != 0;
    if (id == 104) return on[3] != 0;
    return false;
}

int CVedrinDoc::GetHauteurLigne() const
{
    // Rows are 25 high while the kind-21 table is being edited, 18 otherwise.
    return m_etat.kind == 21 && m_tableur.enModification != 0 ? 25 : 18;
}

bool CVedrinDoc::IsTVACodesAllemands() const
{
    // An empty code list under a "DEU" interface counts as German; otherwise at least 6 of the 11
    // names must be found (id above 0).
    if (m_listes.codesTVA.GetCount() == 0 && Texte(kIdsLangueInterface) == "DEU") return true;
    static constexpr const char* kCodes[] = {"AWGEB", "BDA",  "EV",      "EVRED", "FREI",   "UST",
                                             "USTRED", "VSIB", "VSIBRED", "VSMD",  "VSMDRED"};
    int found = 0;
    for (const char* code : kCodes)
        if (m_listes.codesTVA.FindIdByName(code) > 0) ++found;
    return found >= 6;
}

std::string CVedrinDoc::GetExtraitTitre()
{
    const std::string number = GetCompteExtrait();
    // Returns an empty title when the nature or account is not found.
    if (IsExtraitNature()) {
        const CNatureCompte* nature = FindNature(*this, number);
        return nature ? nature->GetTitre(m_langueCourante) : std::string();
    }
    Compte* account = LookupCompte(*this, number.c_str());
    return account ? std::string(account->GetTitre(m_core)) : std::string();
}

// Writes through m_support.dateGelFin when that pointer is set, otherwise into m_etat.dateGel.
void CVedrinDoc::SetDateGelFin(std::int32_t value)
{
    *(m_support.dateGelFin ? m_support.dateGelFin : &m_etat.dateGel) = value;
}

void CVedrinDoc::SetLangueCourante(int index)
{
    // An index out of range is ignored, so the language stays as it was.
    if (index < 0 || index >= DocTextesLangues::kLangues) return;
    m_blocs.langues.courante = index;
    SyncLangueMoteur();
}

void CVedrinDoc::SyncLangueMoteur()
{
    const int index = m_blocs.langues.courante;
    // A stored index out of range falls back to language 0; the engine is told only when it
    // exists.
    m_langueCourante = index >= 0 && index < DocTextesLangues::kLangues ? index : 0;
    if (m_core) vedrin_langue_fixe(m_core, m_langueCourante);
}

ui::Window* CVedrinDoc::GetCompletionPopup(ui::Window* mainWindow)
{
    // The popup is built once, on first request, and stays null without a factory.
    if (!m_support.popup && m_support.popupFactory) m_support.popup = m_support.popupFactory(mainWindow);
    return m_support.popup.get();
}

bool CVedrinDoc::HasComptesCaches()
{
    if (!m_core || !m_selection) return false;
    // Only lines both shown and present are checked; accounts not found are passed over.
    const int count = std::min(m_etat.lignes, vedrin_liste_nombre(m_selection));
    for (int i = 0; i < count; ++i) {
        void* line = PtrListAt(m_selection, i);
        if (m_selection->kind == kListeComptes) {
            if (static_cast<const Compte*>(line)->IsCache()) return true;
            continue;
        }
        const auto* entry = static_cast<const Ecriture*>(line);
        for (const char* number : {entry->debitAccount, entry->creditAccount}) {
            const Compte* account = LookupCompte(*this, number);
            if (account && account->IsCache()) return true;
        }
    }
    return false;
}

Ecriture* CVedrinDoc::GetEcritureSelectionAt(int index) const
{
    // Null when there is no selection, it holds accounts, or the index is out of range.
    if (!m_selection || m_selection->kind != kListeEcritures || index < 0 || index >= vedrin_liste_nombre(m_selection))
        return nullptr;
    return static_cast<Ecriture*>(PtrListAt(m_selection, index));
}
