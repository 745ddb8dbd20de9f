/*
 * Implements the no-dialog pages: each request answers OK and reports the document's current
 * journal.
 */
#include "vizadu/frame/parameter_pages.h"

#include "vizadu/document/core/vedrin_doc.h"

namespace frame {

ReponsePage PagesSansDialogue::Demande(CVedrinDoc& doc, PageParametres, int, int)
{
    ReponsePage answer;
    answer.journal = doc.Journaux().GetCurJournal();
    return answer;
}

}  // namespace frame
