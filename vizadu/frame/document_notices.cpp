/*
 * Builds the notices about a presentation. ResumePerNotice compares a periodic summary's start and
 * end with the accounting period's dateMin and dateMax and writes the text. CheckResumePerPeriod
 * shows that text in a dialog with a "do not show again" box and stores its state in the caller's
 * flag. ComptesMonnaieInconnue collects the core's accounts whose currency number is missing from
 * the file's currency list.
 */
#include "vizadu/frame/document_notices.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/ui/message_dialog.h"

namespace frame {
namespace {

constexpr unsigned kIdsDebutDifferent = 43081;
constexpr unsigned kIdsFinDifferente = 43082;
constexpr unsigned kIdsUnIntervalle = 43083;
constexpr unsigned kIdsDeuxIntervalles = 43084;
constexpr unsigned kIdsNePlusAfficher = 43085;

}  // namespace

std::string ResumePerNotice(const CVedrinDoc& doc, std::int32_t start, std::int32_t end)
{
    const std::int32_t debut = doc.Options().dateMin, fin = doc.Options().dateMax;
    if (start == debut && end == fin) return {};
    std::vector<std::string> differences;
    if (start != debut)
        differences.push_back(plat::FormatText(rc::LoadString(kIdsDebutDifferent), {doc.FormatDate(debut), doc.FormatDate(start)}));
    if (end != fin)
        differences.push_back(plat::FormatText(rc::LoadString(kIdsFinDifferente), {doc.FormatDate(fin), doc.FormatDate(end)}));
    // At least one difference exists here, because the exact match returned early, so front()
    // always has an element.
    std::string text = differences.front();
    if (differences.size() > 1) text += "\r\n\r\n" + differences.back();
    // These are the parts of the period the summary leaves out. For a period from 1 to 365 and a
    // summary from 10 to 400, only (1, 10) is added, and the end difference is still reported
    // above.
    std::vector<std::pair<std::int32_t, std::int32_t>> left;
    if (debut < start) left.emplace_back(debut, start);
    if (fin > end) left.emplace_back(end, fin);
    if (left.empty()) return text;
    text += "\r\n\r\n" + rc::LoadString(left.size() > 1 ? kIdsDeuxIntervalles : kIdsUnIntervalle);
    for (const auto& [from, to] : left) text += plat::FormatText("\r\n   - %s - %s", {doc.FormatDate(from), doc.FormatDate(to)});
    return text;
}

void CheckResumePerPeriod(const CVedrinDoc& doc, std::int32_t start, std::int32_t end, int& notAgain)
{
    if (notAgain != 0) return;
    const std::string text = ResumePerNotice(doc, start, end);
    if (text.empty()) return;
    int state = 0;
    vizui::MessageDialog(text, ui::MB_ICONINFORMATION, rc::LoadString(kIdsNePlusAfficher), &state);
    // Once the box is ticked, notAgain becomes nonzero and every later call returns at its first
    // test.
    notAgain = state;
}

std::vector<const Compte*> ComptesMonnaieInconnue(CVedrinDoc& doc)
{
    std::vector<const Compte*> found;
    const Vizadu* core = doc.GetVizadu();
    // Without a core, n is 0 and the list comes back empty.
    for (int i = 0, n = core != nullptr ? vedrin_liste_nombre(&core->comptes) : 0; i < n; ++i) {
        const auto* account = static_cast<const Compte*>(PtrListAt(&core->comptes, i));
        // Currency number 0 is never reported.
        if (account != nullptr && account->currency != 0 && doc.Listes().monnaies.GetById(account->currency) == nullptr)
            found.push_back(account);
    }
    return found;
}

}  // namespace frame
