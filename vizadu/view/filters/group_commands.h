// The group and reference commands on the marked entries: assigning the typed text (asking first
// when the marked entries do not share one group, or share another one) and clearing it (asking
// first). The questions and refusals reach the user through the host; the document does the work.
#pragma once

#include <functional>
#include <string>

class CVedrinDoc;

namespace vfilter {

inline constexpr int kQuestionGroupesDifferents = 43073;
inline constexpr int kQuestionEffaceReferencesDifferentes = 43074;
inline constexpr int kQuestionEffaceGroupe = 43075;
inline constexpr int kQuestionEffaceGroupesDifferents = 43076;
inline constexpr int kQuestionEffaceReference = 43077;
inline constexpr int kQuestionAutreGroupe = 43078;
inline constexpr int kQuestionReferencesDifferentes = 43079;
inline constexpr int kLongueurGroupe = 24;  // characters a group or reference keeps

struct GroupHost {
    // A yes/no question with No as default (its text, and whether it carries the warning icon):
    // answers true for Yes.
    std::function<bool(const std::string& question, bool warning)> ask;
    // A refusal of the document (its message already filled).
    std::function<void(const std::string& message)> refuse;
};

// The group (byGroup) or reference text typed in the pane goes to the marked entries. True when it
// was assigned; false when the document refused (told) or the user answered No.
bool AssignToMarked(CVedrinDoc& doc, const std::string& typed, bool byGroup, const GroupHost& host);
// Clears the group or reference of the marked entries after the question. True when cleared.
bool ClearOfMarked(CVedrinDoc& doc, bool byGroup, const GroupHost& host);

}  // namespace vfilter
