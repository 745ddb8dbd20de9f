#include "vizadu/document/vat/vat_posting.h"

#include <cmath>
#include <string>

#include "platform/rc/module.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/document/vat/entries.h"
#include "vizadu/document/vat/texts.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/core/records.h"

namespace {

constexpr std::uint32_t kOptionArrondiCentime = 0x2000;
constexpr int kTexteNet = 40350, kTexteTVA = 40351, kTexteBrut = 40352;         // invoices
constexpr int kTexteNetRetour = 40357, kTexteTVARetour = 40358, kTexteBrutRetour = 40359;  // returns

// A double of hundredths carrying two further decimals back to hundredths, halves away from zero.
Montant CentiemesDepuisDouble(double cents)
{
    const double fourDecimals = std::trunc(cents * 100.0);
    const double magnitude = std::fabs(fourDecimals);
    const Montant whole = static_cast<Montant>(std::floor((magnitude + 50.0) / 100.0));
    return fourDecimals < 0 ? -whole : whole;
}

void PlaceTexte(const CVedrinDoc& doc, Ecriture& line, int templateId, const std::string& text, float rate)
{
    // A file that keeps the template empty still books its lines with a text: the program's template.
    std::string model = LoadStringLangue(doc, doc.TextesLangues().listes[0], templateId);
    if (model.find_first_not_of(' ') == std::string::npos) model = rc::LoadString(templateId);
    line.SetLibelle(FormatTauxTVA(model, text, rate, std::string()).c_str());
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
    if ((doc.Options().options & OptionsFichier::kTVACodes) == 0 || code == nullptr) {
        entry.vatCode = 0;
        entry.vatType = 0;
        entry.vatLink = 0;
        return 0;
    }
    // A code chosen without an entry type books an invoice.
    const std::uint16_t type = line.tva.typeTVA == 0 ? 1 : line.tva.typeTVA;
    const float rate = GestionAnciensNouveaux(doc) && line.tauxTVA != 0 ? line.tauxTVA : code->taux;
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

    Montant pending = 0;
    bool pendingActive = doc.EntryRoad().TakeMontantEnAttente(pending) != 0;
    const ArrondiTVA rounding{IsArrondiTVA5Centimes(doc), &pending, &pendingActive};
    const MontantsTVA amounts = CalcMontantTVA(entry.amount, rate, line.brut != 0, code->pctDeductible, rounding);
    if (rate == 0.0f || onVatAccount || amounts.tva == 0 || (type != 1 && type != 3 && type != 4 && type != 6)) {
        entry.vatType = 0;
        entry.vatLink = 0;
        return 0;
    }

    // Three lines: the net and the VAT on the VAT side, the gross on the other side, the last line.
    const std::string text = entry.text.c_str();
    const bool isReturn = type == 3 || type == 6;
    CEntryRoad& road = doc.EntryRoad();
    std::int32_t multiple = entry.multiple;
    if (road.GetStateMulti() == 0) {
        road.IncNumeroMulti();
        multiple = road.GetNumeroMulti();
    }
    const std::int32_t link = road.GetNumeroTransaction();
    road.IncNumeroTransaction();
    entry.vatType = type;
    entry.multiple = multiple;
    entry.vatLink = link;
    entry.flags |= kEcrMultiple;
    entry.flags &= ~kEcrDerniereLigne;
    out.assign(3, entry);
    Ecriture& net = out[0];
    Ecriture& vat = out[1];
    Ecriture& gross = out[2];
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
    vat.costCentre = 0;
    vat.quantity = kQuantiteAucune;
    vat.quantityGiven = 0;
    gross.costCentre = 0;
    gross.flags |= kEcrDerniereLigne;
    net.SetCommentaire(text.c_str());
    PlaceTexte(doc, net, isReturn ? kTexteNetRetour : kTexteNet, text, rate);
    PlaceTexte(doc, vat, isReturn ? kTexteTVARetour : kTexteTVA, text, rate);
    PlaceTexte(doc, gross, isReturn ? kTexteBrutRetour : kTexteBrut, text, rate);
    return 0;
}

void InstallePosteTVA(CVedrinDoc& doc)
{
    doc.EntryRoad().Hooks().posteTVA = [&doc](const Ecriture& working, int, std::vector<Ecriture>& lines) {
        return PrepareLignesTVA(doc, working, doc.EntryRoad().Saisie(), lines);
    };
}
