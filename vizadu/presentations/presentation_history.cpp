/*
 * Keeps a back/forward history of presentations. Each element snapshots the presentation kind,
 * current journal, filter and pointing options, and for account extracts the key and extract mode.
 * A push drops the elements after the current one and ignores an element identical to the current
 * one. Moving first refreshes the current element's filter and pointing options from the document.
 * It then applies elements step by step in the chosen direction until one succeeds, skipping
 * elements whose account, nature or journal no longer exists.
 */
#include "vizadu/presentations/presentation_history.h"

#include "vizadu/document/services/lookups.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/params/doc_favori.h"

namespace pres {
namespace {

constexpr int kModeNature = 2;

// tableurEdition, droits and position are not compared, so elements differing only in those count
// as the same.
bool HistMemeElement(const ElementHistorique& a, const ElementHistorique& b)
{
    return a.kind == b.kind && a.journal == b.journal && a.cle == b.cle && a.modeExtrait == b.modeExtrait &&
           a.pointage == b.pointage && a.pointageSur == b.pointageSur && a.filtre.IsEqual(b.filtre) != 0;
}

void HistMajCourant(CVedrinDoc& doc, ElementHistorique& element)
{
    element.filtre.Copy(doc.GetFiltreCourant());
    element.pointage = doc.Params().compte.o.m_bPointage;
    element.pointageSur = doc.Params().compte.o.m_nPointageSur;
}

// In nature mode the key must be a known nature name; otherwise FindCompte must return 0.
bool HistCleExiste(CVedrinDoc& doc, const ElementHistorique& element)
{
    if (element.modeExtrait == kModeNature) return doc.Listes().natures.FindIdByName(element.cle.c_str()) >= 0;
    Compte* account = nullptr;
    return FindCompte(doc, element.cle.c_str(), &account, false) == 0;
}

}  // namespace

ElementHistorique FillHistoriqueElement(CVedrinDoc& doc)
{
    ElementHistorique element;
    element.kind = doc.GetPresentationKind();
    element.journal = doc.Journaux().GetCurJournal();
    element.tableurEdition = doc.Tableur().enModification;
    element.droits = doc.Etat().droits;
    HistMajCourant(doc, element);
    if (element.kind == kind::kCompte) {
        element.cle = doc.GetCompteExtrait();
        element.modeExtrait = doc.GetExtraitMode();
    }
    return element;
}

// The journal, filter and pointing options are applied before the key and journal checks, so they
// stay applied to the document even when the element is rejected.
bool AppliqueHistorique(CVedrinDoc& doc, const ElementHistorique& element)
{
    doc.Journaux().SetCurJournal(element.journal);
    if (CFiltreEcritures* filter = doc.GetFiltreModifiable(element.kind)) filter->Copy(element.filtre);
    doc.Params().compte.o.m_bPointage = element.pointage;
    doc.Params().compte.o.m_nPointageSur = element.pointageSur;
    if (element.kind == kind::kCompte) {
        doc.SetExtraitMode(element.modeExtrait);
        if (!HistCleExiste(doc, element)) return false;
        doc.SetCompteExtrait(element.cle);
    }
    if (element.kind == kind::kJournal) return doc.Journaux().JournalExists(element.journal);
    return true;
}

void CPresHistory::PushHistorique(CVedrinDoc& doc)
{
    ElementHistorique element = FillHistoriqueElement(doc);
    // Pushing the same element as the current one changes nothing.
    if (m_courant >= 0 && HistMemeElement(m_elements[static_cast<std::size_t>(m_courant)], element)) return;
    // Forward elements are discarded. For example, with 5 elements and current at 2, the history
    // shrinks to 3, the push makes 4, and current becomes 3.
    m_elements.resize(static_cast<std::size_t>(m_courant + 1));
    m_elements.push_back(std::move(element));
    m_courant = static_cast<int>(m_elements.size()) - 1;
}

const ElementHistorique* CPresHistory::HistoriquePrecedent(CVedrinDoc& doc)
{
    return Deplace(doc, -1);
}

const ElementHistorique* CPresHistory::HistoriqueSuivant(CVedrinDoc& doc)
{
    return Deplace(doc, 1);
}

const ElementHistorique* CPresHistory::Deplace(CVedrinDoc& doc, int step)
{
    if (m_courant < 0) return nullptr;
    // The current element's filter and pointing options are saved first, so returning to it later
    // restores what was last shown.
    HistMajCourant(doc, m_elements[static_cast<std::size_t>(m_courant)]);
    // Elements that fail to apply are skipped. If none applies, the current position stays and the
    // result is null.
    for (int i = m_courant + step; i >= 0 && i < GetCount(); i += step) {
        if (AppliqueHistorique(doc, m_elements[static_cast<std::size_t>(i)])) {
            m_courant = i;
            return &m_elements[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

const ElementHistorique* CPresHistory::GetHistoriqueElement(int index) const
{
    return index >= 0 && index < GetCount() ? &m_elements[static_cast<std::size_t>(index)] : nullptr;
}

void CPresHistory::SetPositionCourante(const std::array<std::int32_t, 4>& position)
{
    // Without a current element the position is dropped.
    if (m_courant >= 0) m_elements[static_cast<std::size_t>(m_courant)].position = position;
}

void CPresHistory::ViderHistorique()
{
    // Current becomes -1, so moving returns null until the next push.
    m_elements.clear();
    m_courant = -1;
}

}  // namespace pres
