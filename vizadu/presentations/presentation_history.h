// The navigation history of the presentations shown in a document window: what an element records
// of the shown presentation, how Back and Forward apply an element to the document, and the elements
// that can no longer be shown (a deleted account or nature, a removed journal), which are skipped.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vizadu/params/filtre_ecritures.h"

class CVedrinDoc;

namespace pres {

struct ElementHistorique {
    int kind = -1;
    std::array<std::int32_t, 4> position{-1, -1, -1, -1};  // the view's first line and selection words
    std::int16_t journal = -1;
    std::string cle;               // the extract's account number or nature code
    int modeExtrait = 0;           // 1 account, 2 nature, 4 quantities; 0 outside the extract
    std::int32_t pointage = 0;     // the extract's reconciliation aid: on/off and what it gathers
    std::int32_t pointageSur = 0;
    std::int32_t tableurEdition = 0;
    CFiltreEcritures filtre;       // the shown kind's filter
    std::uint32_t droits = 0;      // the rights word when the element was stored
};

// The element of the shown presentation (position words -1).
ElementHistorique FillHistoriqueElement(CVedrinDoc& doc);
// Applies an element to the document: its journal, filter and reconciliation words, and for the
// extract its mode and key. False when it cannot be shown: the extract's account or nature is gone, or
// the journal's journal no longer exists.
bool AppliqueHistorique(CVedrinDoc& doc, const ElementHistorique& element);

// The history of one document window: a list of elements and the current one.
class CPresHistory {
public:
    // Adds the shown presentation after the current element (dropping the elements after it), unless
    // it equals the current element.
    void PushHistorique(CVedrinDoc& doc);
    // The element to show going back (forward), the elements that cannot be shown skipped; null when
    // there is none. The current element first takes the shown kind's filter and reconciliation words.
    const ElementHistorique* HistoriquePrecedent(CVedrinDoc& doc);
    const ElementHistorique* HistoriqueSuivant(CVedrinDoc& doc);
    const ElementHistorique* GetHistoriqueElement(int index) const;
    // Stores where the view stands in the current element, before the window leaves it; nothing when
    // the history is empty.
    void SetPositionCourante(const std::array<std::int32_t, 4>& position);
    void ViderHistorique();
    int GetCount() const { return static_cast<int>(m_elements.size()); }
    int GetCurrent() const { return m_courant; }

private:
    const ElementHistorique* Deplace(CVedrinDoc& doc, int step);

    std::vector<ElementHistorique> m_elements;
    int m_courant = -1;
};

}  // namespace pres
