#include "vizadu/presentations/cell_texts.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/document/services/account_kinds.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/presentations/presentation_names.h"
#include "vizadu/presentations/rate_texts.h"
#include "vizadu/text/date_text.h"

namespace pres {
namespace {

constexpr int kIdsMouvement = 40400;
constexpr std::uint32_t kOrigineProtegee = 0x400000;
constexpr std::uint32_t kOptionCodesTVA = 0x20000000;
constexpr std::int32_t kBalanceGroupes = 0x2;   // the trial balance shows the group accounts

bool CellPlaceholder(const char* field)
{
    const auto first = static_cast<unsigned char>(field[0]);
    return first == kCompteMultiple || first == kCompteVide;
}

// The account field's text, with "/" and the account's title when asked and the account is found.
std::string CellCompte(CVedrinDoc& doc, const char* field, bool titre)
{
    std::string text = doc.CompteNumeroTexte(field);
    if (!titre || CellPlaceholder(field)) return text;
    if (Compte* account = CompteMapGet(doc.GetVizadu(), field)) text += "/" + doc.GetCompteTitre(*account);
    return text;
}

std::string CellMontant(const CVedrinDoc& doc, Montant value, int decimals, bool zeros)
{
    std::string text;
    FormatMontant(doc, value, text, decimals, zeros);
    return text;
}

std::string CellJournal(CVedrinDoc& doc, int pane, int code, const OptionsCellule& o)
{
    const Ecriture& e = doc.GetLigneBuffer(pane).m_ecriture;
    const bool textFields = doc.Reglages().defGen.optionTextFields != 0;
    switch (code) {
    case 0: return doc.FormatDate(e.date);
    case 1: return CellCompte(doc, e.debitAccount, o.titreCompte);
    case 2: return CellCompte(doc, e.creditAccount, o.titreCompte);
    case 3: return e.piece;
    case 4: return GetLibelleEcriture(doc, e, o.monnaie);
    case 5:
        if (pane == 0 && e.debitAccount[0] == 0 && e.creditAccount[0] == 0) return {};
        return CellMontant(doc, e.amount, -1, o.zerosChiffres);
    case 6: return GetLettreEtat(doc, e);
    case 10: return FormatMontantSansZeros(doc, e.rate, true);
    case 11: return CellMontant(doc, e.currencyAmount, 2, o.zerosChiffres);
    case 12: return GetCentreTexte(doc, e.costCentre, o.sansRetrait);
    case 13: {
        if (e.quantity == kQuantiteAucune) return {};
        std::string text;
        FormatQuantite(doc, e.quantity, text, -1, o.zerosChiffres);
        return text;
    }
    case 14: return e.period != 0 ? plat::FormatC("%d", static_cast<int>(e.period)) : std::string();
    case 15: {
        if (textFields) return e.group;
        std::uint64_t stamp = 0;
        for (int i = 7; i >= 0; --i) stamp = (stamp << 8) | e.stamp[i];
        const vizui::DateHeader header{doc.Options().dateMin, doc.Options().dateMax,
                                       (doc.Options().options & OptionsFichier::kQuatreChiffres) != 0};
        std::string text;
        vizui::FileTimeToText(&header, stamp, text);
        return text;
    }
    case 16:
        if (textFields) return e.reference;
        return e.serial != 0 ? plat::FormatC("%u", static_cast<unsigned>(e.serial)) : std::string();
    default: return {};
    }
}

std::string CellPlan(CVedrinDoc& doc, int pane, int code, const OptionsCellule& o)
{
    Compte& a = doc.GetLigneBuffer(pane).m_compte;
    const bool titre = (a.flags & kCompteTitreFlag) != 0;
    switch (code) {
    case 0: return pane == 1 && titre && !o.extra ? std::string() : std::string(a.number);
    case 1: {
        std::string text;
        if (pane == 1 && a.level != 0 && !o.sansRetrait) AppendIndent(doc, doc.TextesCourants(), text, a.level);
        return text + doc.GetCompteTitre(a);
    }
    case 2: return a.category != 0 ? doc.GetCategorieTexte(a.category, a.changeSign != 0, a.debtorCreditor != 0)
                                   : std::string();
    case 3: return FormatCompteType(doc, doc.TextesCourants(), a);
    case 4: return a.group;
    case 5: {
        if ((doc.Options().options & kOptionCodesTVA) != 0) {
            const CIDObject* code5 = doc.Listes().codesTVA.GetById(a.vatCode);
            return code5 != nullptr ? code5->GetName() : std::string();
        }
        std::string text;
        CoursToText(a.vatAccount, a.vatRate, a.vatAccount2, a.vatRate2, &text);
        return text;
    }
    case 6: return a.closing;
    case 7: return plat::FormatC("%d", static_cast<int>(a.order));
    case 8: return a.currency != 0 ? GetMonnaieNom(doc, a.currency) : std::string();
    case 9: return a.costCentre != 0 ? GetCentreNom(doc, a.costCentre) : std::string();
    case 10: return FormatCompteModeLetters(a.costCentreMode, a.quantityMode);
    default: return {};
    }
}

std::string CellBalance(CVedrinDoc& doc, int pane, int code, const OptionsCellule& o)
{
    const int count = doc.Etat().lignes;
    const auto& flags = doc.Params().balance.o;
    Compte& a = doc.GetLigneBuffer(pane).m_compte;
    const int lowest = flags.m_nProfondeurDe;
    // Amounts are shown only when not 0, indented with the group accounts by the account's level.
    auto amount = [&](Montant value, int level) {
        if (value == 0) return std::string();
        std::string text = CellMontant(doc, value, -1, o.zerosChiffres);
        if ((flags.m_nFlags & kBalanceGroupes) != 0 && level > lowest)
            AppendIndent(doc, doc.TextesCourants(), text, level - lowest);
        return text;
    };
    if (doc.PresentationEtat().ligneChargee == count - 1) {
        const auto& t = doc.PresentationEtat().totauxBalance;
        switch (code) {
        case 1: return rc::LoadString(kIdsMouvement);
        case 2: case 3: case 4: case 5: return amount(t[static_cast<std::size_t>(code - 2)], 0);
        default: return {};
        }
    }
    const Montant solde = a.debit - a.credit;
    switch (code) {
    case 0: return (a.flags & kCompteTitreFlag) != 0 ? std::string() : std::string(a.number);
    case 1: {
        std::string text;
        if (pane == 1 && (flags.m_nFlags & kBalanceGroupes) != 0 && a.level != 0 && !o.sansRetrait && a.level > lowest)
            AppendIndent(doc, doc.TextesCourants(), text, a.level - lowest);
        return text + doc.GetCompteTitre(a);
    }
    case 2: return amount(a.debit, a.level);
    case 3: return amount(a.credit, a.level);
    case 4: return solde > 0 ? amount(solde, a.level) : std::string();
    case 5: return solde < 0 ? amount(-solde, a.level) : std::string();
    case 6: {
        const Montant last = flags.m_nDerniereColonne == 2   ? a.previous[0]
                             : flags.m_nDerniereColonne == 1 ? a.budgets[2]
                                                             : a.budgets[1];
        return amount(last, a.level);
    }
    default: return {};
    }
}

}  // namespace

std::string GetLettreEtat(const CVedrinDoc& doc, const Ecriture& e)
{
    const bool protegee = (e.flags & kOrigineProtegee) != 0;
    if (e.flags & kEcrBloquee) return "C";
    if (e.flags & kEcrOuverture) return std::string(1, doc.Etat().lettreOuverture);
    if (e.flags & kEcrBouclement) return std::string(1, doc.Etat().lettreBouclement);
    if (e.flags & kEcrFacturation) return protegee ? "D" : "1";
    if (e.flags & kEcrSalaires) return protegee ? "S" : "2";
    if (e.flags & kEcrBanque) return protegee ? "N" : "3";
    if (e.flags & kEcrClotureTVA) return "T";
    if (e.flags & kEcrReouverture) return "R";
    if (e.quantityGiven) return "Q";
    if (e.flags & kEcrTravail1) return "X";
    if (e.flags & kEcrTravail2) return "Y";
    return {};
}

std::string GetLibelleEcriture(CVedrinDoc& doc, const Ecriture& e, bool monnaie)
{
    std::string text = e.text;
    if (e.currency != 0 && monnaie)
        text += " / " + GetMonnaieNom(doc, e.currency) + " " + CellMontant(doc, e.currencyAmount, 2, false);
    return text;
}

void GetCellTexteCouleur(CVedrinDoc& doc, int pane, int code, const OptionsCellule& options, std::string& text,
                         std::uint32_t& couleur)
{
    text.clear();
    couleur = kCouleurBlanc;
    const std::uint32_t marquee = doc.Couleurs().slots[static_cast<std::size_t>(DocCouleurs::Slot(kCouleurMarquee))];
    const LigneBuffer& line = doc.GetLigneBuffer(pane);
    switch (doc.GetPresentationKind()) {
    case 0:
        if (line.m_ecriture.IsMarquee()) couleur = marquee;
        text = CellJournal(doc, pane, code, options);
        break;
    case 1:
        if (line.m_compte.IsMarque()) couleur = marquee;
        text = CellPlan(doc, pane, code, options);
        break;
    case 2: {
        const Compte* account = CompteMapGet(doc.GetVizadu(), line.m_compte.number);
        if (account != nullptr && account->IsMarque() && line.m_compte.number[0] != 0) couleur = marquee;
        text = CellBalance(doc, pane, code, options);
        break;
    }
    default: break;
    }
}

}  // namespace pres
