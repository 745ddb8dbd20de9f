/*
 * Reads the rights word kept in the document state and answers each right as 0 or 1. AskPassword
 * sets that word when a file is loaded, after resetting it to the no-password word and every
 * journal of the file. CheckPresentationRights then moves a loaded file off a presentation that
 * the rights do not allow.
 */
#include "vizadu/presentations/access_rights.h"

#include <algorithm>

#include "vizadu/engine/records/bit_array.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/params/doc_favori.h"

namespace pres {
namespace {


int DroitBit(const CVedrinDoc& doc, std::uint32_t bit)
{
    return (GetRights(doc) & bit) != 0 ? 1 : 0;
}

void DroitsEfface(std::string& text)
{
    // Overwrites the characters before clearing, since clear only sets the length and would leave
    // the typed text in the buffer.
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

// Every journal of the file, by number.
CBitArray DroitsTousJournaux(CVedrinDoc& doc)
{
    int highest = 0;
    // The highest number in the journal order sizes the set; with no journals it stays 0.
    for (std::int16_t number : doc.Journaux().Set().GetOrder()) highest = std::max<int>(highest, number);
    CBitArray all;
    all.SetAll(highest);
    return all;
}

}  // namespace

std::uint32_t GetRights(const CVedrinDoc& doc) { return doc.Etat().droits; }
int HaveRightEcritures(const CVedrinDoc& doc) { return DroitBit(doc, kDroitEcritures); }
int HaveRightBloquer(const CVedrinDoc& doc) { return DroitBit(doc, kDroitBloquer); }
int HaveRightDebloquer(const CVedrinDoc& doc) { return DroitBit(doc, kDroitDebloquer); }
int HaveRightBilan(const CVedrinDoc& doc) { return DroitBit(doc, kDroitBilan); }
int HaveRightBoucler(const CVedrinDoc& doc) { return DroitBit(doc, kDroitBoucler); }
int HaveRightMotsDePasse(const CVedrinDoc& doc) { return DroitBit(doc, kDroitMotsDePasse); }
int HaveRightExtraits(const CVedrinDoc& doc) { return DroitBit(doc, kDroitExtraits); }
int HaveRightBalance(const CVedrinDoc& doc) { return DroitBit(doc, kDroitBalance); }
int HaveRightTousJournaux(const CVedrinDoc& doc) { return DroitBit(doc, kDroitTousJournaux); }

bool AskPassword(CVedrinDoc& doc, const DemandeMotDePasse& ask)
{
    // The reset comes first, so a cancelled question leaves the no-password rights with password
    // number -1 rather than those of an earlier opening.
    doc.Journaux().SetCurrentRights(kDroitsSansMotDePasse, DroitsTousJournaux(doc));
    doc.Etat().droits = kDroitsSansMotDePasse;
    doc.Etat().motDePasse = -1;
    const MotsDePasseFichier& mots = doc.MotsDePasse();
    if (mots.Aucun()) return true;
    doc.Acces().sansMotDePasse = 0;
    bool retry = false;
    for (;;) {
        // A missing question function counts as a cancel.
        std::optional<std::string> typed = ask ? ask(retry) : std::nullopt;
        if (!typed) return false;
        const int match = FindSharedPassword(mots, *typed);
        // Wiped before the match is tested, so both the matching and the failing path leave no
        // copy of the typed text.
        DroitsEfface(*typed);
        if (match >= 0) {
            AppliqueDroitsOuverture(doc, match);
            return true;
        }
        retry = true;
    }
}

void CheckPresentationRights(CVedrinDoc& doc)
{
    const int shown = doc.GetPresentationKind();
    if (!CanSeePresentation(doc, shown)) {
        doc.SetPresentationKind(kind::kPlan);
        return;
    }
    if (shown != kind::kJournal) return;
    CDocJournals& journaux = doc.Journaux();
    // The current journal stays if accessible; otherwise the first accessible one in the journal
    // order becomes current, and with none the chart is shown.
    if (journaux.IsJournalAccessible(journaux.GetCurJournal())) return;
    for (std::int16_t number : journaux.Set().GetOrder()) {
        if (journaux.IsJournalAccessible(number)) {
            journaux.SetCurJournal(number);
            return;
        }
    }
    doc.SetPresentationKind(kind::kPlan);
}

}  // namespace pres
