#include "vizadu/view/filters/group_commands.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/marker_tool.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/view/filters/filter_controls.h"

namespace vfilter {
namespace {

std::string Texte(int id, const std::vector<plat::FormatArg>& args)
{
    return plat::TryFormatText(rc::LoadString(id), args).value_or(rc::LoadString(id));
}

// The document's assignment (or clearing with an empty text): 1 done; a refusal is told.
bool Assigne(CVedrinDoc& doc, const std::string& text, bool byGroup, bool checkOnly, const GroupHost& host)
{
    CEntryRoad& road = doc.EntryRoad();
    RefusMarques refusal;
    const int done = byGroup ? road.AssignGroupeToMarked(text.c_str(), checkOnly, &refusal)
                             : road.AssignReferenceToMarked(text.c_str(), checkOnly, &refusal);
    // Entries that another program protects keep their text: the user is told why nothing changed.
    if (done == 0 && refusal.message != 0 && host.refuse)
        host.refuse(Texte(refusal.message, {refusal.count}));
    return done != 0;
}

// Whether the marked entries carry one text (those without one do not count), and which.
bool MemeTexte(CVedrinDoc& doc, bool byGroup, std::string& common)
{
    CEntryRoad& road = doc.EntryRoad();
    if (byGroup) return road.MarkedHaveSameGroupe(common);
    return MarkedHaveSameReference(road.GetExtrait() != nullptr ? road.GetExtrait() : doc.Selection(), common);
}

}  // namespace

bool AssignToMarked(CVedrinDoc& doc, const std::string& typed, bool byGroup, const GroupHost& host)
{
    const std::string text = Trim(typed).substr(0, kLongueurGroupe);
    if (!Assigne(doc, text, byGroup, true, host)) return false;
    const int count = doc.EntryRoad().GetMarkedCount();
    std::string common;
    const bool same = MemeTexte(doc, byGroup, common);
    std::string question;
    if (!same)
        question = Texte(byGroup ? kQuestionGroupesDifferents : kQuestionReferencesDifferentes, {count, text});
    else if (byGroup && !common.empty() && common != text)
        question = Texte(kQuestionAutreGroupe, {common, text, text, count});
    if (!question.empty() && !(host.ask && host.ask(question, true))) return false;
    return Assigne(doc, text, byGroup, false, host);
}

bool ClearOfMarked(CVedrinDoc& doc, bool byGroup, const GroupHost& host)
{
    if (!Assigne(doc, std::string(), byGroup, true, host)) return false;
    const int count = doc.EntryRoad().GetMarkedCount();
    std::string common;
    const bool same = MemeTexte(doc, byGroup, common);
    int id = 0;
    if (byGroup) id = same ? kQuestionEffaceGroupe : kQuestionEffaceGroupesDifferents;
    else id = same ? kQuestionEffaceReference : kQuestionEffaceReferencesDifferentes;
    // Only the question on groups that differ comes without the warning icon.
    const bool warning = id != kQuestionEffaceGroupesDifferents;
    if (!(host.ask && host.ask(Texte(id, {count}), warning))) return false;
    return Assigne(doc, std::string(), byGroup, false, host);
}

}  // namespace vfilter
