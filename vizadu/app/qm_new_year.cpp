#include "vizadu/app/qm_new_year.h"

#include "libquessa/trace_file.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/document/chart/new_year.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/fileformat/document/doc_after_load.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/date_text.h"

namespace vapp {

namespace {

constexpr int kModificationNouvelleAnnee = 2;

// The first day after the year of the books: the day after its last day, or the first day of the
// year after this one for books without a year.
std::int32_t OpeningDay(const CVedrinDoc& doc)
{
    if (doc.Options().dateMax != 0) return doc.Options().dateMax + 1;
    vizui::DayNumber day = vizui::FirstDayOfYear(vizui::GetToday());
    vizui::AddToDate(day, 1, 0, 0);
    return day;
}

}  // namespace

bool MakeQmNewYearFile(VedrinDocument& document, const std::string& path)
{
    if (path.empty()) {
        TraceMessage("BatchCommands: no file named for the new year\n");
        return false;
    }
    CVedrinDoc& doc = document.Doc();
    NouvelleAnneeOuverture opening;
    opening.date = OpeningDay(doc);
    opening.texte = LoadStringLangue(doc, doc.TextesCourants(), IDS_OPENING_BALANCE);
    opening.journal = doc.Journaux().GetCurJournal();
    opening.ajouteNoms = true;
    // The suite asks nothing: an entry the engine refuses leaves the new year with the entries
    // made before it, as the interactive road does after its message.
    Ecriture refused;
    refused.Clear();
    if (const int result = BuildNewYearOpening(doc, opening, {}, &refused); result != 0)
        TraceMessage("BuildNewYearOpening: %d (%s)\n", result, doc.FormatEcritureRefusee(refused, result).c_str());

    doc.ResetFiltreJournal();
    doc.SetModifiedKind(kModificationNouvelleAnnee);
    doc.SetDateGel(0);
    doc.SetPeriodeGelee(0);
    doc.TVAPieces().decomptes.DeleteAll();
    OptionsFichier& year = doc.Options();
    if (year.dateMin != 0 && year.dateMax != 0) {
        year.dateMin = year.dateMax + 1;
        vizui::DayNumber end = year.dateMin;
        vizui::AddToDate(end, 1, 0, -1);
        year.dateMax = end;
    }
    fileformat::RecalcSoldesPresentation(doc);
    if (!document.OnSaveDocument(path)) {
        TraceMessage("BatchCommands: the new year's file %s could not be written\n", path.c_str());
        return false;
    }
    document.SetPathName(path);
    TraceMessage("BatchCommands: the new year's file %s written\n", path.c_str());
    return true;
}

}  // namespace vapp
