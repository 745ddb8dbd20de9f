#include "vizadu/document/chart/fiduciary_integration.h"

#include <algorithm>
#include <string>

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/chart/opening_balances.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/resource.h"

namespace {

constexpr std::size_t kFlagCreeFiduciaire = 2;   // the centre was created in the fiduciary's copy

// The entries of a file as the journal -1 lists them: every entry but the pre-entered ones.
std::vector<Ecriture*> Ecritures(Vizadu* core)
{
    std::vector<Ecriture*> entries;
    for (int i = 0, n = vedrin_ecritures_nombre(core); i < n; ++i) {
        Ecriture* entry = nullptr;
        if (GetEcritureAt(core, i, &entry) == 0 && !entry->IsPresaisie())
            entries.push_back(entry);
    }
    return entries;
}

bool CompteConnu(const char* number, const Vizadu* mine, const Vizadu* theirs)
{
    return vedrin_compte_est_special(number) || CompteMapGet(mine, number) != nullptr ||
           CompteMapGet(theirs, number) != nullptr;
}

// The returned entries up to the boundary that this file cannot take once the other chart is in.
std::vector<RefusIntegration> Verifie(const std::vector<Ecriture*>& theirs, std::int32_t boundary, const Vizadu* mine,
                                      const Vizadu* other)
{
    std::vector<RefusIntegration> refused;
    for (const Ecriture* entry : theirs) {
        if (entry->date > boundary)
            continue;
        int message = 0;
        if (entry->date == 0)
            message = engine::ERR_DATE_MANQUANTE;
        else if (!CompteConnu(entry->debitAccount, mine, other))
            message = engine::ERR_DEBIT_INEXISTANT;
        else if (!CompteConnu(entry->creditAccount, mine, other))
            message = engine::ERR_CREDIT_INEXISTANT;
        if (message != 0) {
            refused.push_back({});
            refused.back().ecriture.Assign(*entry);
            refused.back().message = message;
        }
    }
    return refused;
}

void CompleteJournaux(CVedrinDoc& doc, CVedrinDoc& other)
{
    CJournalSet& mine = doc.Journaux().Set();
    const CJournalSet& theirs = other.Journaux().Set();
    for (const std::int16_t number : theirs.GetOrder()) {
        if (mine.Contains(number))
            continue;
        mine.SetNom(theirs.GetNomLangue(number, 0), number);
        for (int slot = 1; slot < CLangueTexte::kLangues; ++slot)
            mine.SetNomLangue(number, theirs.GetNomLangue(number, slot), slot);
    }
}

// Entries refer to a centre by its identifier: a centre the fiduciary created keeps its identifier here.
void CompleteCentres(CVedrinDoc& doc, CVedrinDoc& other)
{
    CIDObList& mine = doc.Listes().centres;
    for (const CIDObject* record : other.Listes().centres) {
        const auto* centre = dynamic_cast<const CCentreCharge*>(record);
        if (centre == nullptr || mine.GetById(centre->GetId()) != nullptr)
            continue;
        auto* copy = new CCentreCharge(*centre);
        copy->flags[kFlagCreeFiduciaire] = 0;
        if (copy->InsertInListWithId(centre->GetId(), mine) != CIDObject::kInserted)
            delete copy;
    }
}

// Gives the copy the counter's number, the counter advancing at each new original number.
void Renumerote(std::int32_t& field, std::int32_t& previous, std::int32_t& counter)
{
    if (field == 0)
        return;
    if (field != previous)
        ++counter;
    previous = field;
    field = counter;
}

// Stores the entry by date: 0 and the stored record in out, or the engine's refusal.
int Ajoute(Vizadu* core, Ecriture& entry, bool restore, Ecriture** out = nullptr)
{
    OptionsAjout options;
    options.skipChecks = true;
    options.skipProtection = restore;
    int position = -1;
    const int result = vedrin_ecriture_ajoute(core, &core->ecritures, &position, &entry, options);
    if (result == 0 && out != nullptr)
        *out = static_cast<Ecriture*>(PtrListAt(&core->ecritures, position));
    return result;
}

// Removes the entries stored so far and puts this file's deleted entries back with their serials:
// 0, or the engine's error for the first entry that could not go back (it is lost).
int Annule(Vizadu* core, const std::vector<Ecriture*>& stored, std::vector<Ecriture>& deleted)
{
    for (Ecriture* entry : stored) {
        const int at = vedrin_ecriture_index_pointeur(&core->ecritures, entry);
        if (at >= 0)
            DeleteEcritureAt(core, &core->ecritures, at, nullptr);
    }
    int lost = 0;
    for (Ecriture& entry : deleted)
        if (const int result = Ajoute(core, entry, true); result != 0 && lost == 0)
            lost = result;
    return lost;
}

class Compteurs {
public:
    explicit Compteurs(CEntryRoad& road)
        : multi(road.GetNumeroMulti()), transaction(road.GetNumeroTransaction()), m_road(road) {}
    void Rattrape(const CEntryRoad& other)
    {
        multi = std::max(multi, other.GetNumeroMulti());
        transaction = std::max(transaction, other.GetNumeroTransaction());
    }
    // The road's counters only advance: they take the values reached here.
    void Ecrit()
    {
        while (m_road.GetNumeroMulti() < multi)
            m_road.IncNumeroMulti();
        while (m_road.GetNumeroTransaction() < transaction)
            m_road.IncNumeroTransaction();
    }
    std::int32_t multi;
    std::int32_t transaction;

private:
    CEntryRoad& m_road;
};

}  // namespace

int IntegreVizaduFiduciaire(CVedrinDoc& doc, CVedrinDoc& other, std::vector<CIDObject*>& newCurrencies,
                            std::vector<RefusIntegration>* refused)
{
    Vizadu* core = doc.GetVizadu();
    Vizadu* theirCore = other.GetVizadu();
    if (core == nullptr || theirCore == nullptr)
        return 1;
    LienFiduciaire& link = doc.ChartState().fiduciaire;
    if (link.identifiant != other.ChartState().fiduciaire.identifiant)
        return IDS_NOT_FROM_FIDUCIARY;
    if (other.ChartState().fiduciaire.etat != kFiduciaireReintegration)
        return IDS_NOT_RETURNED;
    if (core->accessMode != kAccesEcriture)
        return engine::ERR_FICHIER_PROTEGE;
    const std::int32_t boundary = doc.Pellon().frontiere;
    const std::vector<Ecriture*> theirs = Ecritures(theirCore);
    std::vector<RefusIntegration> refusals = Verifie(theirs, boundary, core, theirCore);
    if (!refusals.empty()) {
        const int message = refusals.front().message;
        if (refused != nullptr)
            *refused = std::move(refusals);
        return message;
    }

    std::vector<Compte*> accounts;
    std::vector<PaireMonnaie> currencyMap;
    if (CollecteSoldesOuverture(doc, other, accounts, currencyMap, newCurrencies, 1) != kOuvertureSuite)
        return 0;
    CompleteJournaux(doc, other);
    CompleteCentres(doc, other);

    // This file's entries up to the boundary go; copies are kept to bring them back if a store fails.
    std::vector<Ecriture> deleted;
    PtrList* list = nullptr;
    if (vedrin_liste_nouvelle(core, &list) != 0)
        return engine::ERR_MEMOIRE_PLEINE;
    for (Ecriture* entry : Ecritures(core)) {
        if (vedrin_liste_ajoute(core, list, entry) != 0) {
            FreeEcritureList(&list);
            return engine::ERR_MEMOIRE_PLEINE;
        }
        if (entry->date <= boundary) {
            deleted.emplace_back();
            deleted.back().Assign(*entry);
        }
    }
    std::vector<std::uint32_t> attachments;
    doc.EntryRoad().SupprimeJusquA(list, boundary, attachments);
    FreeEcritureList(&list);

    Compteurs counters(doc.EntryRoad());
    counters.Rattrape(other.EntryRoad());
    std::int32_t previousMulti = 0;
    std::int32_t previousTransaction = 0;
    std::vector<Ecriture*> stored;
    for (const Ecriture* entry : theirs) {
        if (entry->date > boundary)
            continue;
        Ecriture copy;
        copy.Assign(*entry);
        if (std::find(attachments.begin(), attachments.end(), copy.attachmentSet) == attachments.end())
            copy.attachmentSet = 0;
        Renumerote(copy.multiple, previousMulti, counters.multi);
        Renumerote(copy.vatLink, previousTransaction, counters.transaction);
        Ecriture* added = nullptr;
        if (const int result = Ajoute(core, copy, false, &added)) {
            const int lost = Annule(core, stored, deleted);
            if (refused != nullptr)
                *refused = {RefusIntegration{copy, result}};
            return lost != 0 ? lost : result;
        }
        stored.push_back(added);
    }
    ++counters.multi;
    ++counters.transaction;
    counters.Ecrit();
    // The sets of this file's removed entries that no returned entry takes over go with them.
    for (const std::uint32_t set : attachments)
        if (std::none_of(stored.begin(), stored.end(), [set](const Ecriture* e) { return e->attachmentSet == set; }))
            doc.TVAPieces().piecesJointes.Remove(set);

    doc.Pellon().frontiere = 0;
    link.etat = kFiduciaireNormal;
    doc.SetModifiedFlag(true);
    return 0;
}
