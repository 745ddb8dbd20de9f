/*
 * Stores the line typed in the entry line either as a journal entry or as a chart account, chosen
 * by the shown presentation. ValideLigne dispatches on the presentation kind and passes on the
 * caller's LigneStockee. That struct's line field tells a new line from an edited one, and it
 * comes back holding the stored line's position. The chart path asks questions and shows notices
 * through the caller's StoreDialogs, and an unset ask callback counts as a "no". Both paths flag
 * the document modified only after a successful store.
 */
#include "vizadu/presentations/entry/line_store.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/document/chart/accounts.h"
#include "vizadu/document/chart/renumbering.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/presentations/access_rights.h"
#include "vizadu/presentations/entry/field_parsing.h"
#include "vizadu/res/resource.h"

namespace entryline {

namespace {

constexpr int kChangeEcritures = 0;
constexpr int kChangePlan = 1;
// The value the ask callback returns for "yes".
constexpr int kOui = 6;
constexpr std::uint32_t kDroitPlan = 0x40;
// Differences of two accounts that the fiduciary link protects: number, flags, group, closing account.
constexpr int kDifferencesProtegees = 0x215;

// A file of the integrated suite: written by it, or opened by the program in the suite's mode.
bool FichierDeLaSuite(CVedrinDoc& doc)
{
    constexpr std::uint16_t kModeSuite = 1;
    return vizadu::IsQMMode() || doc.EnteteFichier().info.mode == kModeSuite;
}

int StoreLigneJournal(CVedrinDoc& doc, Ecriture entry, LigneStockee& where, int multiInsert)
{
    CEntryRoad& road = doc.EntryRoad();
    // Without the right to change entries, nothing is touched and the caller keeps the typed
    // values.
    if (!doc.HaveRightEcritures()) return kManquant;
    int index = where.line;
    int result = 0;
    // A multiple-entry line is either edited in place or inserted at multiInsert, and the multiple
    // entry's balance is then recomputed from the stored line's index.
    if (entry.HasCompteMultiple()) {
        if (where.line >= 0) {
            result = road.ModifieEcritureSelection(&index, entry);
        } else {
            index = multiInsert;
            result = road.EnregistreEcriture(&index, entry);
        }
        if (result == 0) {
            road.ComputeSoldeMultiple(index);
            // The view shows as many lines as the list now holds.
            doc.Etat().lignes = vedrin_liste_nombre(doc.Selection());
        }
    } else if (where.line >= 0) {
        bool dateChanged = false;
        result = road.ModifieEcritureSaisie(&index, entry, &dateChanged);
    } else {
        // entry is a copy, so zeroing its multiple field affects only what is stored here, not the
        // parser's working entry.
        entry.multiple = 0;
        result = road.StockeNouvelleEcriture(&index, entry);
    }
    // On failure last becomes -1, while line and first keep their input values.
    if (result != 0) {
        where.last = -1;
        return result;
    }
    doc.SetModifiedKind(kChangeEcritures);
    where.line = where.first = where.last = index;
    return 0;
}

int StoreLignePlan(CVedrinDoc& doc, Compte record, LigneStockee& where, const StoreDialogs& dialogs)
{
    Vizadu* core = doc.GetVizadu();
    // The chart needs its own right bit and is refused on a merged document.
    if ((doc.Etat().droits & kDroitPlan) == 0 || doc.IsFusionnee()) return kManquant;
    std::string number = record.number;
    // Trailing spaces are dropped. For a number of only spaces, find_last_not_of gives npos, npos
    // + 1 wraps to 0 and everything is erased, so the empty test below catches it.
    number.erase(number.find_last_not_of(' ') + 1);
    if (number.empty()) return engine::ERR_NUMERO_MANQUANT;
    record.SetNumero(number.c_str());
    // A group account is stored without a boucle.
    if (record.IsGroupe()) record.SetBoucle("");
    int position = where.line;
    if (where.line < 0) {
        if (int r = InsertCompte(doc, doc.Selection(), &position, record, false, false)) return r;
    } else {
        const auto* stored = static_cast<const Compte*>(PtrListAt(doc.Selection(), where.line));
        if (stored == nullptr) return kManquant;
        const std::string oldNumber = stored->number;
        // The suite's other programs post to its protected accounts by their number and kind.
        if ((stored->flags & kCompteProtegeQM) != 0 && FichierDeLaSuite(doc)) {
            // On a suite file, a protected account may change neither its number nor its flags.
            if (oldNumber != number) return kErrNumeroProtegeQM;
            if (record.flags != stored->flags) return kErrTypeProtegeQM;
        }
        // In the suite's mode the protected flag cannot be newly given: it is cleared unless the
        // stored account already had it.
        if (vizadu::IsQMMode() && (stored->flags & kCompteProtegeQM) == 0) record.flags &= ~kCompteProtegeQM;
        if (doc.IsFiduciaireBloque(CVedrinDoc::kOperationPlan) &&
            (vedrin_compte_compare(stored, &record) & kDifferencesProtegees) != 0) {
            if (dialogs.show)
                dialogs.show(plat::FormatText(rc::LoadString(IDS_FIDUCIARY_LINK_NOTICE), {GetFiduciaireStateText(doc)}));
            return kManquant;
        }
        bool blocked = false;
        const bool renumbered = oldNumber != number;
        // Questions come only when the old number still has entries. Blocked ones first need the
        // unblock right, then a "yes" to the blocked-entries question, and then every case needs a
        // "yes" to the renumber question.
        if (renumbered && vedrin_compte_est_utilise(core, oldNumber.c_str(), &blocked) != 0) {
            // Renumbering moves the entries to the new number, the blocked ones too.
            if (blocked && pres::HaveRightDebloquer(doc) == 0) {
                if (dialogs.show) dialogs.show(rc::LoadString(kNoticeEcrituresBloquees));
                return kManquant;
            }
            if (blocked && (!dialogs.ask || dialogs.ask(rc::LoadString(kQuestionEcrituresBloquees)) != kOui))
                return kManquant;
            if (!dialogs.ask || dialogs.ask(rc::LoadString(IDS_RENUMBER_QUESTION)) != kOui) return kManquant;
            Compte* other = nullptr;
            // The new number must not already exist; this check runs here only when the old number
            // is in use.
            if (CompteMapFind(core, number.c_str(), &other, false) == 0) return engine::ERR_NUMERO_EXISTANT;
        }
        // A new number takes the entries and every other reference along with it.
        if (int r = renumbered ? RenumeroteCompte(doc, &position, record, oldNumber)
                               : ModifieCompte(doc, &position, record, oldNumber))
            return r;
    }
    doc.SetModifiedKind(kChangePlan);
    // The view shows as many lines as the list now holds: a new account adds one.
    doc.Etat().lignes = vedrin_liste_nombre(doc.Selection());
    where.line = where.first = where.last = position;
    return 0;
}

}  // namespace

int ValideLigne(CVedrinDoc& doc, CEntryFieldParser& parser, LigneStockee& where, int multiInsert,
                const StoreDialogs& dialogs)
{
    // Without a core or a shown list there is nothing to store into.
    if (doc.GetVizadu() == nullptr || doc.Selection() == nullptr) return kManquant;
    where.first = where.line;
    switch (doc.GetPresentationKind()) {
    case presentation::kJournal: return StoreLigneJournal(doc, parser.WorkingEntry(), where, multiInsert);
    case presentation::kPlan: return StoreLignePlan(doc, parser.WorkingAccount(), where, dialogs);
    default: return kManquant;
    }
}

}  // namespace entryline
