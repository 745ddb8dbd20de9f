// What a switch asks before it shows a kind: the kind's parameter page (its options page in the
// presentation sheet, the journal choice, the table chooser) and the checks that may stop it. The
// pages themselves belong to the presentation sheet; the frame reaches them through this interface.
#pragma once

#include "vizadu/frame/presentation_kinds.h"

class CDocFavori;
class CVedrinDoc;

namespace frame {

inline constexpr int kPageOK = 1;
inline constexpr int kPageAnnulee = 2;

// A page's answer.
struct ReponsePage {
    int result = kPageOK;            // kPageOK or kPageAnnulee
    const CDocFavori* favori = nullptr;  // the favourite chosen on the page, null for none
    bool appliqueFiltre = false;     // copy the favourite's filter into the kind's filter
    int journal = -1;                // the journal pages: the journal chosen
    bool apercu = false;             // the VAT statement page asks for a print preview
    bool listeVide = false;          // the table editor ended with no table left
};

class PagesParametres {
public:
    virtual ~PagesParametres() = default;
    // Shows the page of a kind; the page changes the kind's parameter block on OK only.
    virtual ReponsePage Demande(CVedrinDoc& doc, PageParametres page, int kind, int tableEditMode) = 0;
    // The public-accounting nature groups are defined; when not, the check tells the user so (41469).
    virtual bool GroupesMCHDefinis(CVedrinDoc& doc) = 0;
};

// Until the presentation sheet has its pages, a page answers OK and changes nothing: the kind is shown
// with the parameters it has. The nature groups count as defined.
class PagesSansDialogue : public PagesParametres {
public:
    ReponsePage Demande(CVedrinDoc& doc, PageParametres page, int kind, int tableEditMode) override;
    bool GroupesMCHDefinis(CVedrinDoc& doc) override { return true; }
};

}  // namespace frame
