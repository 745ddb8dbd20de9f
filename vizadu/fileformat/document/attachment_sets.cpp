// The document's side of attachment sets at open and while editing.
#include "vizadu/fileformat/document/attachment_sets.h"

#include "platform/rc/module.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/fileformat/document/attachment_helpers.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/file_names.h"

namespace fileformat {

int AskAttachmentUpgrade(DocTVAPieces& doc, const std::string& path, bool readOnly, bool hasAttachments,
                         const std::function<bool(const std::string&)>& askYesNo)
{
    // Returns 0 without asking in three cases: the file is read-only, it has no attachments, or
    // its attachments are already modifiable.
    if (readOnly || !hasAttachments || doc.piecesModifiables) return 0;
    std::string text = rc::LoadString(IDS_ATTACHMENT_UPGRADE);
    // Only the first "%s" in the resource text is replaced, and it becomes the file name with its
    // extension.
    if (const std::size_t name = text.find("%s"); name != std::string::npos)
        text.replace(name, 2, vizui::GetFileNameWithExt(path));
    // A missing callback counts as a No, so the open stops with 1.
    if (!askYesNo || !askYesNo(text)) return 1;
    // Both marks are set only on a Yes; nothing here acts on them.
    doc.version97EnAttente = true;
    doc.conversionPieces = true;
    return 0;
}

void SaveIfMarkedAfterOpen(DocTVAPieces& doc, const std::function<void(int command)>& runCommand)
{
    if (!doc.enregistrerApresOuverture) return;
    // The mark is cleared before the command runs, so a call made while the save is running does
    // not save again.
    doc.enregistrerApresOuverture = false;
    if (runCommand) runCommand(kCmdFileSave);
}

void RemoveAttachmentRef(CAttachmentSetMap& sets, std::uint32_t id)
{
    // 0 means the account has no set, so it is never passed to Remove.
    if (id != 0) sets.Remove(id);
}

void ClearCompteAttachmentRefs(CAttachmentSetMap& sets, const std::vector<Compte*>& accounts)
{
    for (Compte* account : accounts) {
        // Null accounts, accounts without a set and accounts whose number is not in the map are
        // skipped, and those keep their number.
        if (account == nullptr || account->attachmentSet == 0 || sets.Find(account->attachmentSet) == nullptr)
            continue;
        sets.Remove(account->attachmentSet);
        account->attachmentSet = 0;
    }
}

void SetCompteCommentaire(CAttachmentSetMap& sets, Compte& account, const std::string& text)
{
    static constexpr const char* kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    const std::string comment =
        first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);

    // A nonzero number that is not in the map leaves set null, so the function returns at the
    // check below without creating a set or changing anything.
    CAttachmentSet* set = account.attachmentSet != 0 ? sets.Find(account.attachmentSet) : nullptr;
    if (account.attachmentSet == 0 && !comment.empty()) {
        account.attachmentSet = sets.NewSet();
        set = sets.Find(account.attachmentSet);
    }
    if (set == nullptr) return;
    // The set is kept while it holds files or a comment. Clearing the comment of a set without
    // files removes the set and sets the account's number back to 0.
    if (!set->fichiers.empty() || !comment.empty()) {
        set->commentaire = comment;
        return;
    }
    sets.Remove(account.attachmentSet);
    account.attachmentSet = 0;
}

void SetCompteCommentaire(CAttachmentSetMap& sets, Compte& account, int textId)
{
    SetCompteCommentaire(sets, account, rc::LoadString(textId));
}

bool SetAttachmentSetText(CAttachmentSetMap& sets, std::uint32_t id, const std::string& text,
                          const std::string* escaped)
{
    CAttachmentSet* set = id != 0 ? sets.Find(id) : nullptr;
    if (set == nullptr) return false;
    // When escaped is given it takes the place of text, and text is ignored.
    set->commentaire = escaped != nullptr ? UnescapeText(*escaped) : text;
    return true;
}

bool SetAttachmentSetText(CAttachmentSetMap& sets, std::uint32_t id, int textId, const std::string* escaped)
{
    return SetAttachmentSetText(sets, id, rc::LoadString(textId), escaped);
}

}  // namespace fileformat
