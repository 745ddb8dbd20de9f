// The document's side of attachment sets at open and while editing: the question that moves a file's
// attachments to the modifiable storage, the save that follows such an open, and the references
// between accounts and their attachment sets (an account comment lives in its attachment set).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vizadu/document/support/vat_attachments.h"

struct Compte;

namespace fileformat {

inline constexpr int kCmdFileSave = 57603;

// At open, a writable file with attachments not yet in the modifiable form asks (askYesNo, given
// the question) whether to open it. No: 1, the open stops. Yes: the next save writes format version
// 97 or more and the conversion mark is set; 0. Read-only, without attachments or already modifiable:
// 0 without asking.
int AskAttachmentUpgrade(DocTVAPieces& doc, const std::string& path, bool readOnly, bool hasAttachments,
                         const std::function<bool(const std::string&)>& askYesNo);

// After an open: when the save-after-open mark is set, clears it and runs the command (File-Save).
void SaveIfMarkedAfterOpen(DocTVAPieces& doc, const std::function<void(int command)>& runCommand);

// Removes the attachment set from the map; 0 does nothing.
void RemoveAttachmentRef(CAttachmentSetMap& sets, std::uint32_t id);

// Every account whose set is in the map loses it: the set is removed and the account's number is 0.
// A new file made from this one must not share attachment sets with it.
void ClearCompteAttachmentRefs(CAttachmentSetMap& sets, const std::vector<Compte*>& accounts);

// Stores the account comment, trimmed of blanks, in the account's attachment set: a set is made for a
// non-empty comment of an account without one, and a set left without files or comment is removed.
void SetCompteCommentaire(CAttachmentSetMap& sets, Compte& account, const std::string& text);
void SetCompteCommentaire(CAttachmentSetMap& sets, Compte& account, int textId);  // a text resource

// Stores the text as the comment of the set; an escaped text, when given, is unescaped and stored
// in its place. False when there is no such set.
bool SetAttachmentSetText(CAttachmentSetMap& sets, std::uint32_t id, const std::string& text,
                          const std::string* escaped);
bool SetAttachmentSetText(CAttachmentSetMap& sets, std::uint32_t id, int textId, const std::string* escaped);

}  // namespace fileformat
