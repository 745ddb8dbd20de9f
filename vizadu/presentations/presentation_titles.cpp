/*
 * Builds the presentation title by switching on the shown kind. Each case loads a localised
 * resource string and, for some kinds, adds the account, currency, cost-centre or grouping parts
 * taken from the document's parameters. The result is stored in the document's presentation state,
 * so kinds without a case keep the title already stored there. The print title prefers the current
 * favourite's name and builds the presentation title only when there is none.
 */
#include "vizadu/presentations/presentation_titles.h"

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/res/resource.h"

namespace pres {
namespace {

constexpr int kIdsBilanInitial = 40004, kIdsBilanIntermediaire = 40005, kIdsBilanFinal = 40006, kIdsPP = 40007;
constexpr int kIdsAnalytique = 40131, kIdsParCentres = 40132, kIdsAnalytiqueParComptes = 40133;
constexpr int kIdsCompteResultat = 40162;
constexpr int kModeQuantites = 4;
constexpr std::uint32_t kOptionBilanInitial = 0x40;     // document option: the books hold the opening balance sheet
constexpr std::uint32_t kOptionAnneeBouclee = 0x80;     // document option: the year is closed
constexpr std::int32_t kFlagBilanInitial = 1 << 17;     // balance-sheet option: before the year's entries

std::string TitreTexte(const CVedrinDoc& doc, int id)
{
    // Strings are loaded in the language of the document's current texts.
    return LoadStringLangue(doc, doc.TextesCourants(), id);
}

std::string TitreExtrait(CVedrinDoc& doc)
{
    std::string title;
    // The quantities mode puts the quantities label before the account label.
    if (doc.GetExtraitMode() == kModeQuantites) title = TitreTexte(doc, IDS_TITLE_QUANTITIES) + " ";
    title += TitreTexte(doc, IDS_TITLE_ACCOUNT) + doc.GetCompteExtrait() + " " + doc.GetExtraitTitre();
    Compte* account = nullptr;
    // The currency name is added only when the foreign-currency option is on, the account is found
    // and its currency is non-zero. A failed lookup leaves the title without a currency.
    if (doc.Params().compte.o.m_bMonnaieEtrangere != 0 &&
        FindCompte(doc, doc.GetCompteExtrait().c_str(), &account, false) == 0 && account->currency != 0)
        title += " / " + GetMonnaieNom(doc, account->currency);
    return title;
}

// The titles of the cost centres selected for a statement, separated by ", ".
std::string TexteCentresFiltre(CVedrinDoc& doc)
{
    std::string text;
    for (CIDObject* record : doc.Listes().centres) {
        const auto* centre = dynamic_cast<const CCentreCharge*>(record);
        // Only centres whose fourth flag is set count as selected, and a centre without a label
        // shows its code.
        if (centre == nullptr || centre->flags[3] == 0) continue;
        if (!text.empty()) text += ", ";
        text += centre->GetLibelle().empty() ? centre->GetCode() : centre->GetLibelle();
    }
    return text;
}

std::string SuffixeMonnaie(CVedrinDoc& doc, std::uint16_t currency)
{
    // Currency 0 adds nothing; any other currency adds its name in brackets after a space.
    return currency != 0 ? " (" + GetMonnaieNom(doc, currency) + ")" : std::string();
}

std::string TitreBilan(CVedrinDoc& doc)
{
    const auto& o = doc.Params().bilan.o;
    const auto& options = doc.Options();
    int id = kIdsBilanIntermediaire;
    // The opening title wins over the others when either the document option or the balance-sheet
    // flag is set.
    if ((options.options & kOptionBilanInitial) != 0 || (o.m_nFlags & kFlagBilanInitial) != 0) {
        id = kIdsBilanInitial;
    } else {
        // A freeze at the year's last date counts like a closed year. An active balance-sheet
        // filter keeps the intermediate title: a closed year with no filter gives the final title,
        // and the same year with a filter gives the intermediate one.
        const bool gelFinAnnee = doc.Etat().periodeGelee != 0 && doc.Etat().dateGel == options.dateMax;
        const bool filtre = doc.GetFiltre(kind::kBilan).IsActive(doc.GetFiltreContexte()) != 0;
        if (((options.options & kOptionAnneeBouclee) != 0 || gelFinAnnee) && !filtre) id = kIdsBilanFinal;
    }
    std::string title = TitreTexte(doc, id) + SuffixeMonnaie(doc, o.m_nMonnaie);
    if (o.m_bCentres != 0) title += " " + TexteCentresFiltre(doc);
    return title;
}

std::string TitrePP(CVedrinDoc& doc)
{
    const auto& o = doc.Params().pp.o;
    std::string title = TitreTexte(doc, kIdsPP) + " ";
    if (o.m_bCentres != 0) title += " " + TexteCentresFiltre(doc);
    return title + SuffixeMonnaie(doc, o.m_nMonnaie);
}

std::string TitreCompteResultat(CVedrinDoc& doc)
{
    // The table entry holds two alternatives, one a line; the first names the statement.
    std::string title = TitreTexte(doc, kIdsCompteResultat);
    // Without a line break, find returns npos and substr keeps the whole string.
    title = title.substr(0, title.find('\n')) + " ";
    if (doc.Params().compteResultat.o.m_bCentres != 0) title += "  " + TexteCentresFiltre(doc);
    return title;
}

std::string TitreAnalytique(CVedrinDoc& doc)
{
    // Grouping 0 adds the by-centres text and 1 the by-accounts text; any other value repeats the
    // analytic text.
    const int layout = doc.Params().analyt.o.m_nGroupement;
    return TitreTexte(doc, kIdsAnalytique) + ", " +
           TitreTexte(doc, layout == 0 ? kIdsParCentres : layout == 1 ? kIdsAnalytiqueParComptes : kIdsAnalytique);
}

}  // namespace

std::string GetTitrePresentation(CVedrinDoc& doc)
{
    // title refers into the document, so each case replaces the stored title and the default case
    // returns it unchanged.
    std::string& title = doc.PresentationEtat().titre;
    switch (doc.GetPresentationKind()) {
    case kind::kJournal: title = doc.GetTitreJournal(IDS_TITLE_JOURNAL); break;
    case kind::kBalanceJournal: title = doc.GetTitreJournal(IDS_TITLE_JOURNAL_BALANCE); break;
    case kind::kPlan: title = TitreTexte(doc, IDS_TITLE_CHART); break;
    case kind::kBalance: title = TitreTexte(doc, IDS_TITLE_TRIAL_BALANCE); break;
    case kind::kCompte: title = TitreExtrait(doc); break;
    case kind::kBilan: title = TitreBilan(doc); break;
    case kind::kPP: title = TitrePP(doc); break;
    case kind::kAnalyt: title = TitreAnalytique(doc); break;
    case kind::kCompteResultat: title = TitreCompteResultat(doc); break;
    case kind::kApercuNMC: title = TitreTexte(doc, IDS_TITLE_MUNICIPAL_OVERVIEW); break;
    case kind::kCompChange: title = TitreTexte(doc, IDS_TITLE_EXCHANGE_DIFFERENCES); break;
    case kind::kResumeTVAold: title = TitreTexte(doc, IDS_TITLE_VAT_SUMMARY); break;
    case kind::kResumeTVA:
        title = TitreTexte(doc, IDS_TITLE_VAT_SUMMARY);
        // A space is put between the two parts unless the first part already ends with one.
        if (title.empty() || title.back() != ' ') title += ' ';
        title += TitreTexte(doc, doc.Params().resumeTVA.o.m_nParComptes != 0 ? IDS_TITLE_BY_ACCOUNTS : IDS_TITLE_BY_VAT_CODES);
        break;
    case kind::kBudget: {
        const int mode = doc.Params().budget.o.m_nMode;
        // Mode 0 takes the budget title, mode 4 the centre-budget-by-accounts title and any other
        // value the centre-budget title. ClampPresentationOptions keeps the mode within 0 to 4.
        title = TitreTexte(doc, mode == 0 ? IDS_TITLE_BUDGET : mode == 4 ? IDS_TITLE_CENTRE_BUDGET_BY_ACCOUNTS : IDS_TITLE_CENTRE_BUDGET);
        break;
    }
    // Kind 15 shares the budget title with the municipal budget.
    case 15:
    case kind::kBudgetNMC: title = TitreTexte(doc, IDS_TITLE_BUDGET); break;
    case kind::kQuant: title = TitreTexte(doc, IDS_TITLE_QUANTITIES_PRESENTATION); break;
    default: break;
    }
    return title;
}

std::string GetTitreImpression(CVedrinDoc& doc)
{
    // The favourite's name is looked up for the shown kind, and an empty name means there is none.
    const std::string favourite = doc.Params().GetCurrentFavoriNom(doc.GetPresentationKind());
    return favourite.empty() ? GetTitrePresentation(doc) : favourite;
}

}  // namespace pres
