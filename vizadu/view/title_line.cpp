// Builds the title line from the document's presentation state; the bar only lays it out and paints.
#include "vizadu/view/title_line.h"

#include "platform/rc/module.h"
#include "vizadu/document/chart/chart_state.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/document/services/subtitle.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/presentations/presentation_titles.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/text_functions.h"

namespace vview {
namespace {

constexpr ui::Colour kRouge = 0x0000FF;
constexpr int kCouleurLigneEdition = 0;     // default-table index of "Ligne en édition"

// The text in the document's language; a file whose list left the text empty shows the program's, so
// that the state it names never goes unseen.
std::string Texte(CVedrinDoc& doc, int id)
{
    std::string text = LoadStringLangue(doc, doc.TextesCourants(), id);
    return text.empty() ? rc::LoadString(id) : text;
}

// Only the first %s is replaced, and a pattern without one is answered unchanged; "(%s)" with
// "Mars" gives "(Mars)".
std::string FormatFavori(const std::string& pattern, const std::string& name)
{
    std::string out = pattern;
    if (const auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, name);
    return out;
}

void Add(TitleLine& line, std::string text, int command, bool bold, bool right, ui::Colour colour)
{
    // Empty texts add no segment, so empty filter, fiduciary or editing texts leave no trace in
    // the line.
    if (text.empty()) return;
    // A segment is a link exactly when it carries a command.
    line.segments.push_back({std::move(text), command, bold, right, colour, command != 0});
}

}  // namespace

std::string FiltreTexte(CVedrinDoc& doc)
{
    bool partial = false;
    // partial picks the read-only wording of the active filter.
    if (!IsFiltreActif(doc, doc.GetPresentationKind(), &partial)) return {};
    return Texte(doc, partial ? IDS_FILTER_ACTIVE_READ_ONLY : IDS_FILTER_ACTIVE);
}

std::string FiduciaireTexte(CVedrinDoc& doc)
{
    const int state = doc.ChartState().fiduciaire.etat;
    // States below the client lock or above reintegration, the normal state among them, give no
    // text.
    if (state < kFiduciaireBloqueClient || state > kFiduciaireReintegration) return {};
    // The string ids follow the states' order, counted from IDS_PELLON_LOCK at state - 1.
    std::string text = Texte(doc, IDS_PELLON_LOCK + state - 1);
    // Only the two lock states, up to the fiduciary one, append two blanks and the boundary date.
    if (state <= kFiduciaireBloqueFiduciaire) text += "  " + doc.FormatDate(doc.Pellon().frontiere);
    return text;
}

std::string PeriodeTexte(CVedrinDoc& doc)
{
    std::string text;
    GetPeriodePresentationTexte(doc, doc.TextesCourants(), text);
    // The frozen date is appended for the journal only, after three blanks.
    if (doc.GetPresentationKind() == kind::kJournal && doc.IsPeriodeGelee())
        text += "   " + Texte(doc, IDS_FROZEN_UNTIL) + " " + doc.FormatDate(doc.GetDateGel());
    return text;
}

TitleLine BuildTitleLine(CVedrinDoc& doc, bool readOnly, ui::Colour t)
{
    TitleLine line;
    const std::string filtre = FiltreTexte(doc);
    const int fiduciary = doc.ChartState().fiduciaire.etat;
    // A filter colours the bar unless the file was sent back or is awaiting reintegration.
    if (!filtre.empty() && fiduciary != kFiduciaireRenvoye && fiduciary != kFiduciaireReintegration)
        line.fond = kFondFiltre;

    pres::GetTitrePresentation(doc);
    Add(line, pres::GetTitreImpression(doc), 0, true, false, t);
    Add(line, " ", 0, true, false, t);

    const int kind = doc.GetPresentationKind();
    std::int32_t journal = 0;
    // When the journal's entry line edits a line, the name of the journal that line belongs to is
    // shown.
    if (kind == kind::kJournal &&
        GetJournalLigneModifiee(doc, doc.Journaux().GetCurJournal(), doc.EntryRoad().GetEtatEdition(),
                                doc.EntryRoad().Saisie().journalModifie, journal) != 0) {
        Add(line, doc.Journaux().GetJournalName(static_cast<std::int16_t>(journal)), 0, false, false, kRouge);
        Add(line, " ", 0, false, false, 0);
    }

    // The favourite's name goes into the title suffix pattern in place of its %s.
    if (const std::string name = doc.Params().GetCurrentFavoriNom(kind); !name.empty()) {
        Add(line, FormatFavori(Texte(doc, IDS_TITLE_SUFFIX), name), 0, false, false, 0);
        Add(line, " ", 0, false, false, 0);
    }

    std::string sousTitre;
    GetSousTitrePresentation(doc, doc.TextesCourants(), sousTitre, false);
    // Trimmed first, so a subtitle of blanks adds neither itself nor its separator.
    vizui::TrimSpaces(sousTitre);
    if (!sousTitre.empty()) {
        Add(line, sousTitre, 0, false, false, 0);
        Add(line, " ", 0, true, false, 0);
    }

    // A read-only presentation leaves out the editing state; its colour comes from the document's
    // table slot for the edited line.
    if (!readOnly) {
        std::string editing;
        doc.EntryRoad().GetEditingStateText(editing);
        const int slot = DocCouleurs::Slot(kCouleurLigneEdition);
        if (!editing.empty()) Add(line, editing + "  ", 0, false, false, doc.Couleurs().slots[static_cast<std::size_t>(slot)]);
    }

    // The filter link and the fiduciary link come after the texts, and the period always closes
    // the line, right aligned.
    Add(line, filtre, kLienFiltre, false, false, 0);
    if (const std::string fid = FiduciaireTexte(doc); !fid.empty()) {
        Add(line, "  ", 0, false, false, 0);
        Add(line, fid, ID_PELLONINFO, false, false, 0);
    }
    if (const std::string periode = PeriodeTexte(doc); !periode.empty()) Add(line, "  " + periode, 0, true, true, t);
    return line;
}

}  // namespace vview
