/*
 * Builds the subtitle texts of the shown presentation. For an account extract,
 * GetSousTitrePresentation writes the balance, two budgets and the previous figure. Each part is
 * switched on by a print flag or a presentation option bit, and its sign is set by the subtitle
 * settings. It draws on FindCompte, GetMonnaieNom and CumuleEcrituresParCompte.
 * GetPeriodePresentationTexte takes the shown kind's date or period range from its filter or from
 * the document's own ranges.
 */
#include "vizadu/document/services/subtitle.h"

#include <cstring>

#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/opening.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/resource.h"

namespace {

// Bit i here switches on part i on screen: balance, budget, next budget, previous figure.
constexpr std::array<std::uint32_t, 4> kBitsOptions{1u << 7, 1u << 13, 1u << 14, 1u << 15};

std::string TexteMontant(const CVedrinDoc& doc, Montant amount)
{
    std::string text;
    MontantToCStringFmt(doc.Formats().montant, amount, &text, -1, false);
    return text;
}

bool Nomme(const Ecriture& entry, const Compte& account)
{
    return std::strcmp(entry.debitAccount, account.number) == 0 ||
           std::strcmp(entry.creditAccount, account.number) == 0;
}

// Debit minus credit, with the extract's closing entries taken out or added back.
Montant SoldeBase(CVedrinDoc& doc, const Compte& account, bool bouclement)
{
    Montant solde = account.debit - account.credit;
    if (!bouclement) return solde;
    // Each closing entry naming the account adds its amount for revenue accounts and subtracts it
    // for all others.
    const bool revenu = (account.category & kCatProduit) != 0;
    const Vizadu* core = doc.GetVizadu();
    const int count = core ? vedrin_ecritures_nombre(core) : 0;
    for (int i = 0; i < count; ++i) {
        Ecriture* entry = nullptr;
        // An entry naming the account on both sides is still counted only once.
        if (GetEcritureAt(core, i, &entry) != 0 || !entry->IsBouclement() || !Nomme(*entry, account)) continue;
        solde += revenu ? entry->amount : -entry->amount;
    }
    return solde;
}

bool Inverse(std::uint16_t category, const ReglagesSousTitre& r)
{
    return ((category & kCatPassif) && r.signePassif) || ((category & kCatProduit) && r.signeRevenu);
}

struct Plage {
    std::int32_t debut = 0, fin = 0;
    std::uint16_t periodeDebut = 0, periodeFin = 0;
};

Plage DuFiltre(const CFiltreEcritures& filter)
{
    // GetPeriodes fills the period numbers; a period start of 0 makes the caller use the dates.
    Plage p{filter.m_DateDebut, filter.m_DateFin, 0, 0};
    filter.GetPeriodes(p.periodeDebut, p.periodeFin);
    return p;
}

Plage DesDates(const std::array<std::int32_t, 2>& range) { return {range[0], range[1], 0, 0}; }

Plage PlageDeKind(CVedrinDoc& doc, int kind, const PlagesPropres& plages)
{
    switch (kind) {
    case 0: case 2: case 3: case 16:
    case 4: case 5: case 6: case 7: case 9: case 11: case 23:
        return DuFiltre(doc.GetFiltre(kind));
    case 10: return DesDates(plages.resumePeriodique);
    case 12: return DesDates(plages.resumeTVA);
    case 13: return DesDates(plages.decompteTVA);
    case 17: return DesDates(plages.analytique);
    case 19: return DesDates(plages.quantites);
    // Without a spreadsheet filter the range is empty and later falls back to the document's
    // dates.
    case 21: return plages.tableur ? DuFiltre(*plages.tableur) : Plage{};
    default: return {};
    }
}

// The period's name in the current language; a number outside the table names nothing.
std::string NomPeriode(CVedrinDoc& doc, std::uint16_t period)
{
    auto& periods = doc.PeriodesImputation();
    // Period numbers start at 1, so period 1 reads index 0.
    if (period == 0 || period > periods.size()) return {};
    return periods[period - 1u].name.GetText();
}

}  // namespace

int IsSaisieCategorieBloquee(std::uint16_t category, std::int32_t signePassif, std::int32_t signeRevenu)
{
    // The liability bit is tested first, so a category with both bits follows signePassif; the
    // result is 1 when that setting is 0.
    if (category & kCatPassif) return signePassif == 0 ? 1 : 0;
    if (category & kCatProduit) return signeRevenu == 0 ? 1 : 0;
    return 0;
}

void GetSousTitrePresentation(CVedrinDoc& doc, const TextesListe& textes, std::string& out, bool printing)
{
    const ReglagesSousTitre& reglages = doc.SousTitreReglages();
    std::array<bool, 4> on{};
    for (std::size_t i = 0; i < on.size(); ++i)
        on[i] = printing ? reglages.impression[i] != 0 : (reglages.optionsPresentation & kBitsOptions[i]) != 0;
    out.clear();
    // Only account extracts not shown by nature get a subtitle; every other case returns the
    // cleared text.
    if (doc.GetPresentationKind() != presentation::kExtrait || doc.IsExtraitNature()) return;

    const std::string number = doc.GetCompteExtrait();
    Compte* found = nullptr;
    // The result is ignored: an unknown account leaves a zeroed record, so its parts show zero
    // amounts.
    FindCompte(doc, number.c_str(), &found, false);
    Compte account{};
    if (found) account = *found;

    if (on[0]) {
        out += LoadStringLangue(doc, textes, IDS_SUBTITLE_BALANCE);
        const bool enMonnaie = reglages.monnaie && account.currency != 0;
        Montant solde = enMonnaie ? account.currencyDebit - account.currencyCredit
                                    : SoldeBase(doc, account, reglages.bouclement);
        // The balance is negated when the matching sign setting is 0, whereas the budgets and the
        // previous figure are negated through Inverse when it is set.
        if (IsSaisieCategorieBloquee(account.category, reglages.signePassif, reglages.signeRevenu)) solde = -solde;
        if (enMonnaie) out += ' ' + GetMonnaieNom(doc, account.currency) + ' ';
        out += TexteMontant(doc, solde);
    }
    const Montant signe = Inverse(account.category, reglages) ? -1 : 1;
    if (on[1]) out += LoadStringLangue(doc, textes, IDS_SUBTITLE_BUDGET) + TexteMontant(doc, signe * account.budgets[0]);
    if (on[2]) out += LoadStringLangue(doc, textes, IDS_SUBTITLE_BUDGET_NEXT) + TexteMontant(doc, signe * account.budgets[1]);
    if (on[3]) {
        Montant precedent = account.previous[0];
        // For an asset or liability account that was found, the opening entries replace
        // previous[0]; an account without opening entries shows 0.
        if (found && (account.category & (kCatActif | kCatPassif))) {
            const CumulsOuverture cumuls = CumuleEcrituresParCompte(doc, reglages.resultatsAuto, nullptr);
            const auto it = cumuls.find(found);
            precedent = it == cumuls.end() ? 0 : it->second.montant;
        }
        out += LoadStringLangue(doc, textes, IDS_SUBTITLE_PREVIOUS) + TexteMontant(doc, signe * precedent);
    }
}

void GetPeriodePresentationTexte(CVedrinDoc& doc, const TextesListe& textes, std::string& out)
{
    const PlagesPropres& plages = doc.PlagesPresentation();
    out.clear();
    const int kind = doc.GetPresentationKind();
    // Kinds 1, 14, 18 and 24 get no period text.
    if (kind == 1 || kind == 14 || kind == 18 || kind == 24) return;
    Plage p = PlageDeKind(doc, kind, plages);
    // A zero bound is open and takes the file's minimum or maximum date.
    if (p.debut == 0) p.debut = doc.Options().dateMin;
    if (p.fin == 0) p.fin = doc.Options().dateMax;
    // A period range wins over the dates; equal start and end periods take the singular label.
    if (p.periodeDebut != 0) {
        const bool une = p.periodeDebut == p.periodeFin;
        out = LoadStringLangue(doc, textes, une ? IDS_SUBTITLE_PERIOD : IDS_SUBTITLE_PERIODS) + "  " + NomPeriode(doc, p.periodeDebut);
        if (!une) out += " - " + NomPeriode(doc, p.periodeFin);
        return;
    }
    out = doc.FormatDate(p.debut) + " - " + doc.FormatDate(p.fin);
}

int GetJournalLigneModifiee(const CVedrinDoc& doc, std::int32_t journalCourant, int etatEdition,
                            std::int32_t journalLigne, std::int32_t& out)
{
    // A result of 1 comes only from the journal with no current journal (-1) and edit state 1 or
    // 2; otherwise out is left untouched.
    if (doc.GetPresentationKind() != presentation::kJournal || journalCourant != -1) return 0;
    if (etatEdition != 1 && etatEdition != 2) return 0;
    out = journalLigne;
    return 1;
}
