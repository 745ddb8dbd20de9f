#include "vizadu/presentations/presentation_titles.h"

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/res/resource.h"

namespace pres {
namespace {

constexpr int kModeQuantites = 4;

std::string TitreTexte(const CVedrinDoc& doc, int id)
{
    return LoadStringLangue(doc, doc.TextesCourants(), id);
}

std::string TitreExtrait(CVedrinDoc& doc)
{
    std::string title;
    if (doc.GetExtraitMode() == kModeQuantites) title = TitreTexte(doc, IDS_TITLE_QUANTITIES) + " ";
    title += TitreTexte(doc, IDS_TITLE_ACCOUNT) + doc.GetCompteExtrait() + " " + doc.GetExtraitTitre();
    Compte* account = nullptr;
    if (doc.Params().compte.o.m_bMonnaieEtrangere != 0 &&
        FindCompte(doc, doc.GetCompteExtrait().c_str(), &account, false) == 0 && account->currency != 0)
        title += " / " + GetMonnaieNom(doc, account->currency);
    return title;
}

}  // namespace

std::string GetTitrePresentation(CVedrinDoc& doc)
{
    std::string& title = doc.PresentationEtat().titre;
    switch (doc.GetPresentationKind()) {
    case kind::kJournal: title = doc.GetTitreJournal(IDS_TITLE_JOURNAL); break;
    case kind::kBalanceJournal: title = doc.GetTitreJournal(IDS_TITLE_JOURNAL_BALANCE); break;
    case kind::kPlan: title = TitreTexte(doc, IDS_TITLE_CHART); break;
    case kind::kBalance: title = TitreTexte(doc, IDS_TITLE_TRIAL_BALANCE); break;
    case kind::kCompte: title = TitreExtrait(doc); break;
    case kind::kApercuNMC: title = TitreTexte(doc, IDS_TITLE_MUNICIPAL_OVERVIEW); break;
    case kind::kCompChange: title = TitreTexte(doc, IDS_TITLE_EXCHANGE_DIFFERENCES); break;
    case kind::kResumeTVAold: title = TitreTexte(doc, IDS_TITLE_VAT_SUMMARY); break;
    case kind::kResumeTVA:
        title = TitreTexte(doc, IDS_TITLE_VAT_SUMMARY);
        if (title.empty() || title.back() != ' ') title += ' ';
        title += TitreTexte(doc, doc.Params().resumeTVA.o.m_nParComptes != 0 ? IDS_TITLE_BY_ACCOUNTS : IDS_TITLE_BY_VAT_CODES);
        break;
    case kind::kBudget: {
        const int mode = doc.Params().budget.o.m_nMode;
        title = TitreTexte(doc, mode == 0 ? IDS_TITLE_BUDGET : mode == 4 ? IDS_TITLE_CENTRE_BUDGET_BY_ACCOUNTS : IDS_TITLE_CENTRE_BUDGET);
        break;
    }
    case 15:
    case kind::kBudgetNMC: title = TitreTexte(doc, IDS_TITLE_BUDGET); break;
    case kind::kQuant: title = TitreTexte(doc, IDS_TITLE_QUANTITIES_PRESENTATION); break;
    default: break;
    }
    return title;
}

std::string GetTitreImpression(CVedrinDoc& doc)
{
    const std::string favourite = doc.Params().GetCurrentFavoriNom(doc.GetPresentationKind());
    return favourite.empty() ? GetTitrePresentation(doc) : favourite;
}

}  // namespace pres
