// Account attachments and entry templates from the document's commands.
#include "vizadu/document/periphery/template_commands.h"

#include "libquessa/trace_file.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/core/vedrin_doc.h"

namespace {

// The presentation kind for which OnEditCompteAttachmentsExtrait acts.
constexpr int kPresentationExtrait = 3;

}  // namespace

int EditCompteAttachments(CVedrinDoc& doc, const char* number, PiecesJointesCompte& attachments)
{
    Compte* account = nullptr;
    // Nothing happens for an unknown account, a title account, or when no dialog is given.
    if (FindCompte(doc, number, &account, false) != 0 || account->IsTitre() || !attachments.dialogue)
        return 0;
    std::uint32_t set = account->attachmentSet;
    // A new set is created only for an account without one. A creator that returns 0, or no
    // creator at all, ends with nothing shown.
    if (set == 0 && attachments.nouveau)
        set = attachments.nouveau();
    if (set == 0)
        return 0;
    const bool changed = attachments.dialogue(set, attachments.onglet, doc.IsReadOnly());
    // A set left empty is released and unlinked whether or not the dialog reports a change, so a
    // fresh set the user did not fill is not kept. Without an emptiness test the set always stays.
    if (attachments.estVide && attachments.estVide(set)) {
        if (attachments.supprime)
            attachments.supprime(set);
        account->attachmentSet = 0;
    } else {
        account->attachmentSet = set;
    }
    // Relinking the set alone does not mark the document modified; only a change reported by the
    // dialog does.
    if (!changed)
        return 0;
    doc.SetModifiedFlag(true);
    return 1;
}

int OnEditCompteAttachmentsExtrait(CVedrinDoc& doc, PiecesJointesCompte& attachments)
{
    if (doc.GetPresentationKind() != kPresentationExtrait)
        return 0;
    return EditCompteAttachments(doc, doc.GetCompteExtrait().c_str(), attachments);
}

void OnDefEcritModeles(CVedrinDoc& doc, const std::function<void(CVedrinDoc&, CIDObList&)>& dialogue)
{
    TraceMessage("OnDefEcritModeles");
    if (dialogue)
        dialogue(doc, doc.Listes().modeles);
}
