// The password question of the file reader: asked once the passwords of the file are read, skipped
// for reads that only look at a file and when the password that opened another document opens this
// one too. Password texts are compared here and nowhere traced, logged or shown.
#pragma once

#include <functional>
#include <optional>
#include <string>

class CVedrinDoc;

namespace fileformat {

// The password the user typed, or nothing when the question was cancelled.
using PasswordPrompt = std::function<std::optional<std::string>()>;

struct PasswordRoad {
    bool noQuestion = false;               // settings-only or merge-member read, or the merge switch on
    bool sharedPasswordTest = true;        // the old-archive reader has no shared-password test
    const CVedrinDoc* comparison = nullptr;  // another open document, or none
    PasswordPrompt ask;                    // null: nobody can answer, a protected file is refused
};

// What the question decided.
enum class PasswordVerdict {
    kNotAsked,   // no question on this road, or the file has no password
    kShared,     // the other document's opening password is one of this file's
    kAccepted,   // the typed password is one of this file's
    kRefused,    // cancelled or wrong: the reader raises cause 100 with the refusal flag -1
};

// Asks for the opening password of doc when the road and the file call for it. With kShared and
// kAccepted the rights and journals of the matching password of this file become the current ones.
PasswordVerdict AskOpeningPassword(CVedrinDoc& doc, const PasswordRoad& road);

}  // namespace fileformat
