// Document commands that open a dialog on data the document owns: the comments and attachments of
// an account, and the list of entry templates. The dialogs and the attachment-set store are given
// by the caller; the document decides which set is shown and what is kept afterwards.
#pragma once

#include <cstdint>
#include <functional>

class CIDObList;
class CVedrinDoc;

// The attachment sets of the document and the attachments dialog (template 482).
struct PiecesJointesCompte {
    std::function<std::uint32_t()> nouveau;                 // a new empty set under the next id
    std::function<bool(std::uint32_t id)> estVide;          // neither file nor comment
    std::function<void(std::uint32_t id)> supprime;         // removes the set from the map
    // Shows a set on the remembered tab (which it updates): true when the user changed files or
    // comments.
    std::function<bool(std::uint32_t id, int& tab, bool readOnly)> dialogue;
    int onglet = 0;                                         // the tab the dialog opens on
};

// Shows the attachments of an account (not a title): an account without set gets a new one for the
// dialog, and keeps it only when the set is not left empty. 1 when the user changed something (the
// document is then modified), else 0.
int EditCompteAttachments(CVedrinDoc& doc, const char* number, PiecesJointesCompte& attachments);
// The same for the account of the shown account statement; nothing in another presentation.
int OnEditCompteAttachmentsExtrait(CVedrinDoc& doc, PiecesJointesCompte& attachments);
// Opens the entry-template list dialog on the document's templates, in its editing mode.
void OnDefEcritModeles(CVedrinDoc& doc, const std::function<void(CVedrinDoc&, CIDObList&)>& dialogue);
