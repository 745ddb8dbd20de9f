#include "vizadu/presentations/presentation_titles.h"

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/params/doc_favori.h"

namespace pres {
namespace {

constexpr int kIdsJournal = 40000, kIdsPlan = 40001, kIdsBalance = 40002, kIdsCompte = 40003;
constexpr int kIdsQuantites = 40057, kIdsApercu = 40113, kIdsDifferences = 40117, kIdsResumeTVA = 40119;
constexpr int kIdsParCodes = 40121, kIdsParComptes = 40122, kIdsBudget = 40123, kIdsBalanceJournal = 40125;
constexpr int kIdsBudgetCentres = 40140, kIdsQuantitesPresentation = 40147, kIdsBudgetCentresComptes = 40152;
constexpr int kModeQuantites = 4;

std::string TitreTexte(const CVedrinDoc& doc, int id)
{
    return LoadStringLangue(doc, doc.TextesCourants(), id);
}

std::string TitreExtrait(CVedrinDoc& doc)
{
    std::string title;
    if (doc.GetExtraitMode() == kModeQuantites) title = TitreTexte(doc, kIdsQuantites) + " ";
    title += TitreTexte(doc, kIdsCompte) + doc.GetCompteExtrait() + " " + doc.GetExtraitTitre();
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
    case kind::kJournal: title = doc.GetTitreJournal(kIdsJournal); break;
    case kind::kBalanceJournal: title = doc.GetTitreJournal(kIdsBalanceJournal); break;
    case kind::kPlan: title = TitreTexte(doc, kIdsPlan); break;
    case kind::kBalance: title = TitreTexte(doc, kIdsBalance); break;
    case kind::kCompte: title = TitreExtrait(doc); break;
    case kind::kApercuNMC: title = TitreTexte(doc, kIdsApercu); break;
    case kind::kCompChange: title = TitreTexte(doc, kIdsDifferences); break;
    case kind::kResumeTVAold: title = TitreTexte(doc, kIdsResumeTVA); break;
    case kind::kResumeTVA:
        title = TitreTexte(doc, kIdsResumeTVA);
        if (title.empty() || title.back() != ' ') title += ' ';
        title += TitreTexte(doc, doc.Params().resumeTVA.o.m_nParComptes != 0 ? kIdsParComptes : kIdsParCodes);
        break;
    case kind::kBudget: {
        const int mode = doc.Params().budget.o.m_nMode;
        title = TitreTexte(doc, mode == 0 ? kIdsBudget : mode == 4 ? kIdsBudgetCentresComptes : kIdsBudgetCentres);
        break;
    }
    case 15:
    case kind::kBudgetNMC: title = TitreTexte(doc, kIdsBudget); break;
    case kind::kQuant: title = TitreTexte(doc, kIdsQuantitesPresentation); break;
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
