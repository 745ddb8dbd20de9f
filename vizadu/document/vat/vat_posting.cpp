#include "vizadu/document/vat/vat_posting.h"

#include <cmath>
#include <string>

#include "platform/rc/module.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/document/services/exchange_conversions.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/document/vat/entries.h"
#include "vizadu/document/vat/texts.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/res/resource.h"

namespace {

constexpr std::uint32_t kOptionArrondiCentime = 0x2000;
constexpr int kTexteNet = 40350, kTexteTVA = 40351, kTexteBrut = 40352;         // invoices
constexpr int kTexteNetRetour = 40357, kTexteTVARetour = 40358, kTexteBrutRetour = 40359;  // returns
// Payments with a discount: the payment, the discount, its VAT part and the amount due.
constexpr int kTextePaiement = 40353, kTexteRabais = 40354, kTexteRabaisTVA = 40355, kTexteDu = 40356;
// Entry option: the accounts of one VAT entry may be kept in different currencies.
constexpr std::uint32_t kSaisieTVAMonnaiesDiverses = 0x10000;
constexpr std::uint16_t kTypePaiementAchat = 2, kTypeEncaissementVente = 5;

// A double of hundredths carrying two further decimals back to hundredths, halves away from zero.
Montant CentiemesDepuisDouble(double cents)
{
    const double fourDecimals = std::trunc(cents * 100.0);
    const double magnitude = std::fabs(fourDecimals);
    const Montant whole = static_cast<Montant>(std::floor((magnitude + 50.0) / 100.0));
    return fourDecimals < 0 ? -whole : whole;
}

void PlaceTexte(const CVedrinDoc& doc, Ecriture& line, int templateId, const std::string& text, float rate,
                const std::string& discount = std::string())
{
    // A file that keeps the template empty still books its lines with a text: the program's template.
    std::string model = LoadStringLangue(doc, doc.TextesLangues().listes[0], templateId);
    if (model.find_first_not_of(' ') == std::string::npos) model = rc::LoadString(templateId);
    line.SetLibelle(FormatTauxTVA(model, text, rate, discount).c_str());
}

// 41309 when the main accounts of the lines are kept in different currencies and the entry options do
// not allow it; 0 otherwise.
int MonnaiesDesLignes(CVedrinDoc& doc, const std::vector<Ecriture>& lines)
{
    if ((doc.Etat().optionsSaisie & kSaisieTVAMonnaiesDiverses) != 0) return 0;
    int first = -1;
    for (const Ecriture& line : lines) {
        const Compte* account = GetEcritureComptePrincipal(doc, line);
        const int currency = account != nullptr ? account->currency : 0;
        if (first < 0) first = currency;
        else if (currency != first) return IDS_VAT_ACCOUNTS_CURRENCIES;
    }
    return 0;
}

// The lines become one new multiple entry (unless one is being typed) and one new VAT run.
void NumeroteLignes(CVedrinDoc& doc, std::vector<Ecriture>& lines, std::uint16_t type)
{
    CEntryRoad& road = doc.EntryRoad();
    std::int32_t multiple = lines.front().multiple;
    if (road.GetStateMulti() == 0) {
        road.IncNumeroMulti();
        multiple = road.GetNumeroMulti();
    }
    const std::int32_t link = road.GetNumeroTransaction();
    road.IncNumeroTransaction();
    for (Ecriture& line : lines) {
        line.vatType = type;
        line.multiple = multiple;
        line.vatLink = link;
        line.flags |= kEcrMultiple;
        line.flags &= ~kEcrDerniereLigne;
    }
    lines.back().flags |= kEcrDerniereLigne;
}

// The amount due of a payment: typed in the currency of the first of its four main accounts that has
// one (the paying account, the payment account, the VAT account, the settled account), it is brought
// to the base currency at that currency's rate; otherwise it is a base amount.
struct MontantDu {
    Montant base = 0;
    Montant devise = 0;
    const CMonnaie* monnaie = nullptr;  // null: no account of the payment is kept in a currency
};

MontantDu MontantDuEnBase(CVedrinDoc& doc, const Ecriture& entry, const std::string& vatAccount, bool payer,
                          Montant typed)
{
    MontantDu due;
    due.base = typed;
    const std::string payment = entry.GetCompte2();
    for (const char* number : {payer ? entry.creditAccount : entry.debitAccount, payment.c_str(), vatAccount.c_str(),
                               payer ? entry.debitAccount : entry.creditAccount}) {
        const Compte* account = LookupCompte(doc, number);
        if (account == nullptr || account->currency == 0) continue;
        due.monnaie = dynamic_cast<const CMonnaie*>(GetMonnaie(doc, account->currency));
        break;
    }
    if (due.monnaie != nullptr) {
        due.devise = typed;
        due.base = ConvertToBase(typed, due.monnaie->cours, static_cast<std::int32_t>(due.monnaie->unite));
    }
    return due;
}

// The net part of a discount, rounded as the file's VAT amounts are.
Montant NetDuRabais(const CVedrinDoc& doc, Montant difference, float rate)
{
    const Montant net = CentiemesDepuisDouble(static_cast<double>(difference) * 100.0 / (100.0 + rate));
    return IsArrondiTVA5Centimes(doc) ? MontantArrondiTVA005(net) : net;
}

// A payment (type 2) or a receipt (type 5) of an amount that differs from the amount due: the paid
// amount, the discount's net and VAT parts on the payment and VAT accounts, and the amount due on the
// account the entry settles; the VAT part's line goes when it is 0. In a currency the currency amounts
// are split the same way from the typed amounts. 0 or 41309.
int PrepareLignesPaiement(CVedrinDoc& doc, Ecriture entry, const LigneSaisie& line, const CTVACode* code,
                          std::uint16_t type, const MontantDu& dueAmounts, std::vector<Ecriture>& out)
{
    const float rate = code != nullptr ? entry.vatRate : 0.0f;
    const std::string vatAccount = code != nullptr ? code->compte : std::string();
    const std::string text = entry.text.c_str();
    const std::string payment = entry.GetCompte2();
    const bool payer = type == kTypePaiementAchat;  // the paying account is the credit
    const Montant due = dueAmounts.base;
    const Montant difference = due - entry.amount;
    const Montant net = NetDuRabais(doc, difference, rate);
    std::vector<Ecriture> lines(4, entry);
    Ecriture& paid = lines[0];
    Ecriture& discount = lines[1];
    Ecriture& vat = lines[2];
    Ecriture& settled = lines[3];
    const auto side = [payer](Ecriture& e, const char* account) {
        if (payer) {
            e.SetDebitSpecial(kCompteMultiple);
            e.SetCompteCredit(account);
        } else {
            e.SetCompteDebit(account);
            e.SetCreditSpecial(kCompteMultiple);
        }
    };
    side(paid, payer ? entry.creditAccount : entry.debitAccount);
    side(discount, payment.c_str());
    side(vat, vatAccount.c_str());
    if (payer) {
        settled.SetCompteDebit(entry.debitAccount);
        settled.SetCreditSpecial(kCompteMultiple);
    } else {
        settled.SetDebitSpecial(kCompteMultiple);
        settled.SetCompteCredit(entry.creditAccount);
    }
    paid.amount = entry.amount;
    discount.amount = net != 0 ? net : difference;
    vat.amount = due - (entry.amount + net);
    settled.amount = due;
    if (dueAmounts.monnaie != nullptr) {
        const Montant differenceDevise = dueAmounts.devise - entry.currencyAmount;
        const Montant netDevise = NetDuRabais(doc, differenceDevise, rate);
        discount.currencyAmount = net != 0 ? netDevise : differenceDevise;
        vat.currencyAmount = dueAmounts.devise - (entry.currencyAmount + netDevise);
        settled.currencyAmount = dueAmounts.devise;
        for (Ecriture& e : lines) {
            e.currency = dueAmounts.monnaie->GetId();
            if (e.rate == 0) e.rate = dueAmounts.monnaie->cours;
        }
    }
    for (Ecriture* e : {&discount, &vat, &settled}) e->vatCode = 0;
    for (Ecriture* e : {&paid, &vat, &settled}) e->costCentre = 0;
    vat.quantity = kQuantiteAucune;
    vat.quantityGiven = 0;
    paid.SetCommentaire(text.c_str());
    PlaceTexte(doc, paid, kTextePaiement, text, rate);
    PlaceTexte(doc, discount, kTexteRabais, text, rate, line.texte2);
    PlaceTexte(doc, vat, kTexteRabaisTVA, text, rate, line.texte2);
    PlaceTexte(doc, settled, kTexteDu, text, rate);
    // Without a net part, or without VAT in the discount, the amount due follows the discount directly.
    if (net == 0 || vat.amount == 0) lines.erase(lines.begin() + 2);
    if (const int refusal = MonnaiesDesLignes(doc, lines)) return refusal;
    NumeroteLignes(doc, lines, type);
    out = std::move(lines);
    return 0;
}

}  // namespace

MontantsTVA CalcMontantTVA(Montant amount, float rate, bool rateIncluded, double deductible, const ArrondiTVA& rounding)
{
    MontantsTVA out;
    const double r = rate;
    if (rateIncluded) {
        const double gross = static_cast<double>(amount);
        out.tva = CentiemesDepuisDouble(DoubleArrondi(gross - gross * 100.0 / (100.0 + r)) * deductible / 100.0);
    } else {
        const double units = static_cast<double>(amount) / 100.0;
        out.tva = CentiemesDepuisDouble(DoubleArrondi(units * r) * deductible / 100.0);
    }
    if (rounding.cinqCentimes) out.tva = MontantArrondiTVA005(out.tva);
    if (rounding.enAttenteActif != nullptr && *rounding.enAttenteActif && rounding.enAttente != nullptr) {
        out.tva = *rounding.enAttente;
        *rounding.enAttenteActif = false;
    }
    if (rateIncluded) {
        out.brut = amount;
        out.net = amount - out.tva;
    } else {
        out.net = amount;
        out.brut = amount + out.tva;
    }
    return out;
}

Montant CalcNetFromTVA(Montant vat, float rate)
{
    if (std::fabs(rate) < 0.001f) return 0;
    return static_cast<Montant>(std::trunc(static_cast<double>(vat) * 100.0 / static_cast<double>(rate)));
}

Montant MontantArrondiTVA005(Montant amount)
{
    Montant magnitude = amount < 0 ? -amount : amount;
    const Montant remainder = magnitude % 10;
    magnitude -= remainder;
    if (remainder >= 8) magnitude += 10;
    else if (remainder >= 3) magnitude += 5;
    return amount < 0 ? -magnitude : magnitude;
}

bool IsArrondiTVA5Centimes(const CVedrinDoc& doc) { return (doc.Options().options & kOptionArrondiCentime) == 0; }

int PrepareLignesTVA(CVedrinDoc& doc, const Ecriture& working, const LigneSaisie& line, std::vector<Ecriture>& out)
{
    out.assign(1, working);
    Ecriture& entry = out[0];
    const std::uint16_t codeId = line.tva.codeTVA;
    const auto* code = codeId != 0 ? dynamic_cast<const CTVACode*>(doc.Listes().codesTVA.GetById(codeId)) : nullptr;
    const bool payment = line.tva.typeTVA == kTypePaiementAchat || line.tva.typeTVA == kTypeEncaissementVente;
    // A payment or a receipt books its discount also without a code (then with no VAT part).
    if ((doc.Options().options & OptionsFichier::kTVACodes) == 0 || (code == nullptr && !payment)) {
        entry.vatCode = 0;
        entry.vatType = 0;
        entry.vatLink = 0;
        return 0;
    }
    // A code chosen without an entry type books an invoice.
    const std::uint16_t type = line.tva.typeTVA == 0 ? 1 : line.tva.typeTVA;
    const float rate = code == nullptr ? 0.0f : GestionAnciensNouveaux(doc) && line.tauxTVA != 0 ? line.tauxTVA : code->taux;
    entry.vatCode = codeId;
    entry.vatRate = rate;
    entry.vatWords[0] = line.brut;
    const bool placeholderDebit = vedrin_compte_est_special(entry.debitAccount), placeholderCredit = vedrin_compte_est_special(entry.creditAccount);
    const bool onVatAccount = doc.IsCompteTVA(entry.debitAccount) || doc.IsCompteTVA(entry.creditAccount);
    // The side the entry line shows; without one the accounts decide, a placeholder never carrying it.
    int side = line.coteTVA;
    if (placeholderCredit) side = 0;
    else if (placeholderDebit) side = 1;
    else if (side != 0 && side != 1) side = GetCoteTVAComptes(doc.GetVizadu(), entry.debitAccount, entry.creditAccount);
    const bool debitSide = side == 0;
    if (debitSide) entry.flags |= kEcrPermute;
    else entry.flags &= ~kEcrPermute;

    // A payment or a receipt books its discount when the amount due differs from the amount paid.
    if (type == kTypePaiementAchat || type == kTypeEncaissementVente) {
        const std::string vatAccount = code != nullptr ? code->compte : std::string();
        const MontantDu due = MontantDuEnBase(doc, entry, vatAccount, type == kTypePaiementAchat, line.montantCote);
        if (line.montantCote == 0 || due.base == entry.amount || entry.GetCompte2()[0] == '\0') {
            entry.vatType = 0;
            entry.vatLink = 0;
            return 0;
        }
        return PrepareLignesPaiement(doc, entry, line, code, type, due, out);
    }

    Montant pending = 0;
    bool pendingActive = doc.EntryRoad().TakeMontantEnAttente(pending) != 0;
    const ArrondiTVA rounding{IsArrondiTVA5Centimes(doc), &pending, &pendingActive};
    const MontantsTVA amounts = CalcMontantTVA(entry.amount, rate, line.brut != 0, code->pctDeductible, rounding);
    // The currency amount is split on its own, rounded as the base is (a typed VAT amount is a base
    // amount, already taken), so that its net and VAT add up to its gross to the cent.
    const MontantsTVA amountsDevise =
        CalcMontantTVA(entry.currencyAmount, rate, line.brut != 0, code->pctDeductible, ArrondiTVA{rounding.cinqCentimes});
    if (rate == 0.0f || onVatAccount || amounts.tva == 0 || (type != 1 && type != 3 && type != 4 && type != 6)) {
        entry.vatType = 0;
        entry.vatLink = 0;
        return 0;
    }

    // Three lines: the net and the VAT on the VAT side, the gross on the other side, the last line; the
    // currency amounts are split like the base amounts.
    const std::string text = entry.text.c_str();
    const bool isReturn = type == 3 || type == 6;
    std::vector<Ecriture> lines(3, entry);
    Ecriture& net = lines[0];
    Ecriture& vat = lines[1];
    Ecriture& gross = lines[2];
    if (debitSide) {
        net.SetCreditSpecial(kCompteMultiple);
        vat.SetCompteDebit(code->compte.c_str());
        vat.SetCreditSpecial(kCompteMultiple);
        gross.SetDebitSpecial(kCompteMultiple);
    } else {
        net.SetDebitSpecial(kCompteMultiple);
        vat.SetCompteCredit(code->compte.c_str());
        vat.SetDebitSpecial(kCompteMultiple);
        gross.SetCreditSpecial(kCompteMultiple);
    }
    net.amount = amounts.net;
    vat.amount = amounts.tva;
    gross.amount = amounts.brut;
    net.currencyAmount = amountsDevise.net;
    vat.currencyAmount = amountsDevise.tva;
    gross.currencyAmount = amountsDevise.brut;
    vat.costCentre = 0;
    vat.quantity = kQuantiteAucune;
    vat.quantityGiven = 0;
    gross.costCentre = 0;
    net.SetCommentaire(text.c_str());
    PlaceTexte(doc, net, isReturn ? kTexteNetRetour : kTexteNet, text, rate);
    PlaceTexte(doc, vat, isReturn ? kTexteTVARetour : kTexteTVA, text, rate);
    PlaceTexte(doc, gross, isReturn ? kTexteBrutRetour : kTexteBrut, text, rate);
    if (const int refusal = MonnaiesDesLignes(doc, lines)) return refusal;
    NumeroteLignes(doc, lines, type);
    out = std::move(lines);
    return 0;
}

void InstallePosteTVA(CVedrinDoc& doc)
{
    doc.EntryRoad().Hooks().posteTVA = [&doc](const Ecriture& working, int, std::vector<Ecriture>& lines) {
        return PrepareLignesTVA(doc, working, doc.EntryRoad().Saisie(), lines);
    };
}
