// What a new file keeps of its model's content.
#include "vizadu/lifecycle/newfile/model_content.h"

#include <set>
#include <vector>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/lifecycle/newfile/vat_setup.h"
#include "vizadu/text/date_text.h"
#include "vizadu/text/language_blocks.h"

namespace newfile {

namespace {

constexpr std::int16_t kAucunJournal = -2;  // a name that names no journal matches no entry

// The journal with that name in the language, or kAucunJournal.
std::int16_t FindJournalParNom(CVedrinDoc& doc, const std::string& name, int language)
{
    if (name.empty()) return kAucunJournal;
    const CJournalSet& set = doc.Journaux().Set();
    for (int i = 0; i < set.GetCount(); ++i) {
        const std::int16_t number = set.GetNumberAt(i);
        std::string own = set.GetNomLangue(number, language);
        // The name in language 0 is used when the journal has no name in the asked language or
        // that name carries the untranslated marker, so a journal named only in language 0 still
        // matches.
        if (own.empty() || own.find(CJournalSet::kUntranslated) != std::string::npos) own = set.GetNomLangue(number, 0);
        if (own == name) return number;
    }
    return kAucunJournal;
}

// The day number of a date whose day may not exist in that month: 31 April tries 31, fails, then
// 30, which succeeds. Any day from 29 down is retried while DateToDay returns nonzero; at 28 it is
// taken without checking.
std::int32_t Day(int year, int month, int day)
{
    vizui::DayNumber out = 0;
    while (day > 28 && vizui::DateToDay(year, month, day, out) != 0) --day;
    if (day <= 28) vizui::DateToDay(year, month, day, out);
    return out;
}

}  // namespace

void SupprimeToutesEcritures(CVedrinDoc& doc)
{
    Vizadu* core = doc.GetVizadu();
    // Index 0 is deleted each time while entries remain; the loop stops at the first failed delete
    // so that an entry which cannot go does not make it loop forever.
    while (vedrin_ecritures_nombre(core) > 0)
        if (DeleteEcritureAt(core, &core->ecritures, 0, nullptr) != 0) break;
    // The automatic document number starts again at 1 and keeps its current step.
    doc.EntryRoad().SetPieceAutoValeur(1, doc.EntryRoad().GetPieceAutoPas());
}

std::int32_t DecaleDateExemple(std::int32_t day, std::int32_t modelStart, std::int32_t newStart, std::int32_t newEnd)
{
    int my, mm, md, ny, nm, nd, y, m, d;
    vizui::DayToDate(modelStart, my, mm, md);
    vizui::DayToDate(newStart, ny, nm, nd);
    vizui::DayToDate(day, y, m, d);
    std::int32_t moved = day + (newStart - modelStart);
    // When both starts share a day of the month, the entry moves by whole months. For a model
    // start of 1 Jan 2024 and a new start of 1 Jan 2025, months is 12, so 29 Feb 2024 gives an
    // index in February 2025 and Day turns 29 into 28. Otherwise the shift is in days.
    if (md == nd) {
        const int months = (ny - my) * 12 + (nm - mm);
        const int index = y * 12 + (m - 1) + months;
        moved = Day(index / 12, index % 12 + 1, d);
    }
    // An entry falling after the new period's last day is put on the day before that last day.
    if (moved > newEnd) moved = newEnd - 1;
    return moved;
}

void AdaptModelContent(CVedrinDoc& doc, const ContenuModele& content, const std::function<void(const std::string&)>& message)
{
    Vizadu* core = doc.GetVizadu();
    const std::int16_t avecTVA = FindJournalParNom(doc, content.journalAvecTVA, content.langue);
    const std::int16_t sansTVA = FindJournalParNom(doc, content.journalSansTVA, content.langue);
    const std::int16_t avecTVANew = FindJournalParNom(doc, content.journalAvecTVANew, content.langue);
    const std::int16_t san = FindJournalParNom(doc, content.journalSAN, content.langue);

    // There are three cases. No examples wanted: every entry goes. An example journal name that is
    // missing or unmatched: the user is told and every entry goes. Otherwise: only the chosen
    // examples are kept. journalAvecTVA is only checked for existence; its entries are never kept.
    if (!content.exemples) {
        SupprimeToutesEcritures(doc);
    } else if (avecTVA == kAucunJournal || sansTVA == kAucunJournal || avecTVANew == kAucunJournal) {
        if (message) message(kProblemeExemples);
        SupprimeToutesEcritures(doc);
    } else {
        // The rates in force for the new year are the current ones: the new-rates examples apply.
        const std::int16_t vatJournal = content.sansTVA != 0 ? sansTVA : avecTVANew;
        const std::int32_t newStart = doc.Options().dateMin, newEnd = doc.Options().dateMax;
        for (int i = 0; i < vedrin_ecritures_nombre(core);) {
            Ecriture* entry = nullptr;
            if (vedrin_ecriture_pointeur(core, &core->ecritures, i, &entry) != 0 || entry == nullptr) break;
            if (entry->journal != san && entry->journal != vatJournal) {
                // After a successful delete the next entry has slid into index i, so i stays put.
                // After a failed delete i moves on, so the same entry is not tried again.
                if (DeleteEcritureAt(core, &core->ecritures, i, nullptr) != 0) ++i;
                continue;
            }
            // Every kept entry is moved to journal 0 and dated into the new period.
            entry->journal = 0;
            entry->date = DecaleDateExemple(entry->date, content.debutModele, newStart, newEnd);
            if (!content.analytique) entry->costCentre = 0;
            ++i;
        }
    }

    // Journals are collected from the entries left after adaptation. When no entries remain, every
    // journal in the order is removed, and EnsureDefaultJournal then brings back a default one.
    std::set<int> used;
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* entry, int) {
        used.insert(entry->journal);
        return true;
    });
    // The order is copied before the loop because RemoveJournal changes the set being walked.
    const std::vector<std::int16_t> order = doc.Journaux().Set().GetOrder();
    for (const std::int16_t number : order)
        if (used.count(number) == 0) doc.Journaux().RemoveJournal(number);
    doc.Journaux().EnsureDefaultJournal();
    doc.Journaux().InitJournalLangNames();

    // The switch to alternative codes comes before the translation, so the translated texts are
    // those of the codes in use.
    if (content.codesAlternatifs) UtiliseCodesTVAAlternatifs(doc);
    TraduitCodesTVA(doc, content.langue);
    for (CIDObject* centre : doc.Listes().centres) {
        std::string name = centre->GetName();
        vizui::ApplyTextLanguage(name, content.langue, -1);
        centre->SetName(name);
    }
    // The first journal in the set gets the given name in the file's language. It also gets that
    // name in language 0 when the language differs, so a later lookup that falls back to language
    // 0 finds the same name.
    if (!content.nomPremierJournal.empty() && doc.Journaux().Set().GetCount() > 0) {
        const std::int16_t first = doc.Journaux().Set().GetNumberAt(0);
        doc.Journaux().Set().SetNomLangue(first, content.nomPremierJournal, content.langue);
        if (content.langue != 0) doc.Journaux().Set().SetNomLangue(first, content.nomPremierJournal, 0);
        doc.Journaux().InitJournalLangNames();
    }
}

void ApplyAnalytiqueChoice(CVedrinDoc& doc, bool examples, bool analytics)
{
    doc.SetAnalytique(analytics);
    // Cost centres survive only when examples and analytics are both wanted.
    if (examples && analytics) return;
    Vizadu* core = doc.GetVizadu();
    // Entries and accounts lose their cost centre before the centre list is emptied, so none of
    // them is left pointing at a deleted centre.
    PtrListWalk<Ecriture>(&core->ecritures, 0, [](Ecriture* entry, int) {
        entry->costCentre = 0;
        return true;
    });
    for (int i = 0; i < vedrin_liste_nombre(&core->comptes); ++i)
        if (Compte* account = GetCompteAtOrNull(core, i)) account->costCentre = 0;
    doc.Listes().centres.DeleteAll();
}

}  // namespace newfile
