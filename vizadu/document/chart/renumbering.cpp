/*
 * Carries the renaming of an account or a cost centre from the engine out to every record the
 * document keeps by number, and provides small chart upkeep for the presentations. RenommeCompte
 * has the engine rename first. It then walks VAT codes, favourites, budgets, templates, the
 * extract, remembered numbers, period sets, spreadsheets and dated balances. RenumeroteCompte
 * wraps RenommeCompte around ModifieCompte and renames back when the record is refused. The other
 * functions move or insert lines in the shown selection, mark closing chains, rebuild account text
 * for imports, and decide whether the filter command applies to the shown presentation.
 */
#include "vizadu/document/chart/renumbering.h"

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/document/chart/accounts.h"
#include "vizadu/document/chart/budgets.h"
#include "vizadu/document/services/syntax.h"
#include "vizadu/document/templates/entry_template.h"
#include "vizadu/engine/core/moves.h"
#include "vizadu/engine/records/periode.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/params/doc_favori.h"

namespace {

// Together with the closingUse test, this bounds the walk in MarkBouclementExploitation when
// closing links form a loop.
constexpr int kChaineMax = 40;           // links followed along one closing chain
// The byte at this index is zeroed, so a document number keeps at most 11 characters.
constexpr int kPieceAncienFormat = 11;   // document-number length of the older formats
constexpr int kEditionMultiple = 3;      // the entry line types a multiple entry

// Only an exact match of the whole field changes; a field that merely contains from is left as it
// is.
void Renomme(std::string& field, const std::string& from, const std::string& to)
{
    if (field == from)
        field = to;
}

}  // namespace

int RenommeCompte(CVedrinDoc& doc, const std::string& oldNumber, const std::string& newNumber)
{
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return 1;
    // The VAT codes and favourites follow only when the engine accepted the rename. All the steps
    // after that block run whatever the result.
    const int result = vedrin_compte_renomme(core, oldNumber.c_str(), newNumber.c_str());
    if (result == 0) {
        for (CIDObject* record : doc.Listes().codesTVA)
            if (auto* code = dynamic_cast<CTVACode*>(record)) {
                Renomme(code->compte, oldNumber, newNumber);
                Renomme(code->compte2, oldNumber, newNumber);
            }
        doc.Params().NotifyCompteChanged(CDocFavori::kCompteRenumerote, oldNumber, newNumber);
    }
    // Budget sets 0 and 1 are renamed only when the numbers differ, while the centre budgets are
    // renamed in any case.
    if (oldNumber != newNumber) {
        RenommeCompteBudgets(doc, oldNumber, newNumber, 0);
        RenommeCompteBudgets(doc, oldNumber, newNumber, 1);
    }
    RenommeCompteBudgetsCentres(doc, oldNumber, newNumber);
    DocChartState& state = doc.ChartState();
    RenameTemplateCompte(doc.Listes().modeles, oldNumber, newNumber);
    if (doc.GetCompteExtrait() == oldNumber)
        doc.SetCompteExtrait(newNumber);
    for (std::string& number : state.comptesMemorises)
        Renomme(number, oldNumber, newNumber);
    for (auto& [first, second] : state.pairesComptes) {
        Renomme(first, oldNumber, newNumber);
        Renomme(second, oldNumber, newNumber);
    }
    RenameInPeriodeAccounts(doc.Listes().periodes, oldNumber, newNumber);
    // The spreadsheet relay is optional and is called only when it is set.
    if (state.relais.renommeTableursCompte)
        state.relais.renommeTableursCompte(oldNumber, newNumber);
    doc.SoldesDates().RenameCompte(oldNumber, newNumber);
    // The engine's result is returned even though the side records were already renamed.
    return result;
}

int RenumeroteCompte(CVedrinDoc& doc, int* position, const Compte& record, const std::string& oldNumber)
{
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return 1;
    const std::string newNumber = record.number;
    // An unchanged number needs no renaming, only the store.
    if (newNumber == oldNumber)
        return ModifieCompte(doc, position, record, oldNumber);
    // Moving the references onto an existing account would merge two accounts.
    if (CompteMapGet(core, newNumber.c_str()) != nullptr)
        return engine::ERR_NUMERO_EXISTANT;
    // The references move before the record is stored, so ModifieCompte runs with entries that
    // already name the new number.
    RenommeCompte(doc, oldNumber, newNumber);
    const int result = ModifieCompte(doc, position, record, oldNumber);
    // On refusal, the same rename runs with the numbers swapped to bring the references back. The
    // refusal code is still returned.
    if (result != 0)
        RenommeCompte(doc, newNumber, oldNumber);
    return result;
}

// The engine is not called here, and the result is always 0.
int RenommeCentre(CVedrinDoc& doc, const std::string& oldCode, const std::string& newCode)
{
    DocChartState& state = doc.ChartState();
    RenameTemplateAnalytic(doc.Listes().modeles, oldCode, newCode);
    RenommeCentreBudgets(doc, oldCode, newCode);
    doc.Params().NotifyCompteChanged(CDocFavori::kCentreRecode, oldCode, newCode);
    return 0;
}

int MoveEcriture(CVedrinDoc& doc, int index, int step, bool keepRun)
{
    Vizadu* core = doc.GetVizadu();
    PtrList* list = doc.Selection();
    if (core == nullptr || list == nullptr)
        return 0;
    // The journal moves entries; every other presentation kind moves accounts.
    const int moved = doc.GetPresentationKind() == kind::kJournal
                          ? vedrin_ecriture_deplace(core, list, index, step, keepRun)
                          : vedrin_compte_deplace(core, list, index, step);
    if (moved != 0)
        doc.SetModifiedKind(doc.GetPresentationKind() == kind::kJournal ? 0 : 1);
    return moved;
}

int InsertCompteAt(CVedrinDoc& doc, const Compte& record, int position)
{
    PtrList* list = doc.Selection();
    // position is passed by value, so the caller does not see where the account landed.
    const int result = InsertCompte(doc, list, &position, record, false, true);
    if (list != nullptr)
        doc.Etat().lignes = vedrin_liste_nombre(list);
    return result;
}

void SortComptes(CVedrinDoc& doc)
{
    if (doc.GetVizadu() != nullptr)
        vedrin_comptes_trie(doc.GetVizadu(), doc.Selection());
}

bool IsExtraitListe(CVedrinDoc& doc)
{
    return !doc.Params().compte.GetFiltreComptes().empty();
}

bool IsCompteOfExtrait(CVedrinDoc& doc, const std::string& number, const Compte* account)
{
    // Example: with extract "1000", a null account and number "1020", the answer is true only when
    // the filter patterns match "1020".
    return doc.GetCompteExtrait() == number || (account != nullptr && number == account->number) ||
           (IsExtraitListe(doc) && MatchPatternList(doc.Params().compte.GetFiltreComptes(), number));
}

void MarkBouclementExploitation(CVedrinDoc& doc)
{
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return;
    const int n = vedrin_liste_nombre(&core->comptes);
    // The first pass clears every mark so that marks from an earlier run cannot survive.
    for (int i = 0; i < n; ++i)
        GetCompteAtOrNull(core, i)->closingUse = 0;
    for (int i = 0; i < n; ++i) {
        const Compte* start = GetCompteAtOrNull(core, i);
        // Only accounts whose category has a bit of kCatMaskResultat and that have a closing
        // account start a chain.
        if (!(start->category & kCatMaskResultat) || start->closing[0] == 0)
            continue;
        Compte* link = CompteMapGet(core, start->closing);
        // The walk stops at an unknown number, an already marked account, an empty closing field,
        // or after kChaineMax steps. Accounts that are not operating are passed through unmarked.
        // Example: an expense account closing to a non-operating account that closes to an
        // operating one marks only the last.
        for (int step = 0; link != nullptr && link->closingUse == 0 && step < kChaineMax; ++step) {
            if (link->category & kCatExploitation)
                link->closingUse = 1;
            if (link->closing[0] == 0)
                break;
            link = CompteMapGet(core, link->closing);
        }
    }
}

std::string GetCompteTitreIndente(CVedrinDoc& doc, Compte& account, bool indent, int minLevel)
{
    const std::string title = doc.GetCompteTitre(account);
    std::string out;
    // A hidden account without a title gets no indent. Example: level 3 with minLevel 1 adds " > "
    // twice before the title.
    if (indent && !(account.IsCache() && title.empty()))
        for (int level = minLevel; level < account.level; ++level)
            out += " > ";
    return out + title;
}

std::string ImportCompteTexte(CVedrinDoc& doc, const std::string& text)
{
    // Example: ".1000.5" loses its point to become "1000.5", is cut at its point to "1000", and
    // gets the point back as ".1000". "10005", which has no point, loses its last character and
    // becomes "1000".
    const bool leadingPoint = !text.empty() && text[0] == '.';
    std::string number = leadingPoint ? text.substr(1) : text;
    const std::size_t point = number.find('.');
    if (point != std::string::npos)
        number.erase(point);
    else if (!number.empty())
        number.pop_back();
    if (leadingPoint)
        number.insert(0, 1, '.');
    const Vizadu* core = doc.GetVizadu();
    // A number with no account in the engine map gives an empty string.
    return core != nullptr && CompteMapGet(core, number.c_str()) != nullptr ? number : std::string();
}

std::string PrefixePoint(const std::string& text)
{
    // Example: "12" gives ".12", while ".12" and "" are returned as they are.
    return text.empty() || text[0] == '.' ? text : "." + text;
}

bool PurgeSoldeCache(CVedrinDoc& doc)
{
    doc.SoldesDates().RemoveFlagged();
    return doc.SoldesDates().GetCount() == 0;
}

void CutPiecesForOldFormat(CVedrinDoc& doc)
{
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr)
        return;
    for (int i = 0, n = vedrin_ecritures_nombre(core); i < n; ++i) {
        Ecriture* entry = nullptr;
        // Entries that cannot be read are skipped.
        if (GetEcritureAt(core, i, &entry) == 0 && entry->piece[kPieceAncienFormat] != 0)
            entry->piece[kPieceAncienFormat] = 0;
    }
}

void ReassignPeriodesImputation(CVedrinDoc& doc)
{
    Vizadu* core = doc.GetVizadu();
    for (int i = 0, n = core != nullptr ? vedrin_ecritures_nombre(core) : 0; i < n; ++i) {
        Ecriture* entry = nullptr;
        if (GetEcritureAt(core, i, &entry) == 0)
            entry->period = doc.GetPeriodeOfDate(entry->date);
    }
    // The document is marked modified even when there is no core or no entry.
    doc.SetModifiedKind(0);
}

void DuplicateCentreOfEcriture(CVedrinDoc& doc, Ecriture& entry)
{
    const auto* centre = dynamic_cast<const CCentreCharge*>(doc.Listes().centres.GetById(entry.costCentre));
    // Only manual centres are duplicated; an unknown id leaves the entry unchanged.
    if (centre == nullptr || centre->manuel == 0)
        return;
    // When duplication gives nothing, the entry keeps its centre.
    if (const CCentreCharge* copy = centre->DuplicateInList(doc.Listes().centres))
        entry.costCentre = copy->GetId();
}

bool CanFiltreKind(int kind)
{
    switch (kind) {
    // Kinds not listed, such as 8, 10, 14, 15, 18, 20 and 22, as well as negative values and
    // values above 23, give false.
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 9: case 11: case 12: case 13:
    case 16: case 17: case 19: case 21: case 23:
        return true;
    default:
        return false;
    }
}

bool CanFiltrePresentation(CVedrinDoc& doc, const FiltrePresentationEtat& state)
{
    // Four kinds are decided by conditions of their own, and every other kind goes through
    // CanFiltreKind.
    switch (doc.GetPresentationKind()) {
    case presentation::kJournal:
        return doc.EntryRoad().GetEtatEdition() != kEditionMultiple;
    case presentation::kResumeTVA:
        return (doc.Options().options & OptionsFichier::kTVACodes) == 0;
    case presentation::kDeclarationTVA:
        return state.declarationTVA;
    case presentation::kTableur:
        return state.tableurFiltrable;
    default:
        return CanFiltreKind(doc.GetPresentationKind());
    }
}
