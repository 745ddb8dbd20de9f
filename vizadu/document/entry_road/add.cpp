// The document's own step around the engine's store of one entry: the change stamp, the origin of a
// merged file, the refusal of accounts hidden by the account filter, the deferred posting of an
// import, the attached file and the change log. Also the store of a typed entry, which the VAT
// posting first expands into the lines to store.
#include <cstring>

#include "platform/base/clock.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

// The file leaves its initial-balance-sheet state with its first new entry.
constexpr std::uint32_t kBilanInitial = 0x40;

// Little-endian file time (100 ns since 1.1.1601) of now.
void Estampille(Ecriture& entry)
{
    std::uint64_t now = static_cast<std::uint64_t>(plat::FileTimeFromTime(plat::CurrentTime()));
    for (unsigned char& byte : entry.stamp) {
        byte = static_cast<unsigned char>(now & 0xFF);
        now >>= 8;
    }
}

// A real account of the chart hidden by the account filter; placeholder sides are not looked up.
bool CompteCache(const Vizadu* core, const char* field)
{
    const auto first = static_cast<unsigned char>(field[0]);
    if (first == kCompteMultiple || first == kCompteVide)
        return false;
    const Compte* account = CompteMapGet(core, field);
    return account != nullptr && account->IsCache();
}

}  // namespace

int CEntryRoad::AddEcriture(PtrList* list, int* position, Ecriture& entry, const OptionsEnregistre& options)
{
    Vizadu* core = m_doc.GetVizadu();
    if (core == nullptr)
        return 1;
    Estampille(entry);
    if (!options.checkOnly && !m_modification && m_origineCourante != 0) {
        if (const auto* fusion = dynamic_cast<const CFichierFusion*>(m_doc.Listes().fusions.GetById(m_origineCourante)))
            entry.origin.Set(reinterpret_cast<const unsigned char*>(fusion->guid.data()));
    }
    if (CompteCache(core, entry.debitAccount))
        return engine::ERR_DEBIT_CACHE;
    if (CompteCache(core, entry.creditAccount))
        return engine::ERR_CREDIT_CACHE;
    if (!options.checkOnly && m_hooks.collecteur) {
        m_hooks.collecteur(entry, options.attachment, options.collectTag);
        m_doc.Etat().optionsSaisie &= ~kBilanInitial;
        return 0;
    }
    OptionsAjout engine;
    engine.checkOnly = options.checkOnly;
    engine.masterPosition = options.masterPosition;
    engine.listPlaced = options.listPlaced;
    engine.skipChecks = options.skipChecks;
    engine.skipProtection = options.skipProtection;
    std::int32_t serial = 0;
    engine.serialOut = &serial;
    const int result = vedrin_ecriture_ajoute(core, list, position, &entry, engine);
    if (result != 0 || options.checkOnly)
        return result;
    entry.serial = serial;
    if (!options.attachment.empty() && m_hooks.pieceJointe) {
        if (const std::uint32_t set = m_hooks.pieceJointe(options.attachment)) {
            entry.attachmentSet = set;
            Ecriture* stored = nullptr;
            if (vedrin_ecriture_pointeur(core, list, *position, &stored) == 0) {
                stored->attachmentSet = set;
                Estampille(*stored);
                if (m_hooks.journal)
                    m_hooks.journal(EntryRoadHooks::kEvenementModifie, *stored);
            }
        }
    }
    if (m_hooks.journal)
        m_hooks.journal(EntryRoadHooks::kEvenementCree, entry);
    m_doc.Etat().optionsSaisie &= ~kBilanInitial;
    return 0;
}

int CEntryRoad::StockeNouvelleEcriture(int* index, const Ecriture& working)
{
    std::vector<Ecriture> lines;
    if (m_hooks.posteTVA) {
        if (int r = m_hooks.posteTVA(working, 0, lines))
            return r;
    } else {
        lines.push_back(working);
    }
    return StockeNouvelleEcriture(index, lines);
}

int CEntryRoad::ModifieEcritureSaisie(int* index, const Ecriture& working, bool* dateChanged)
{
    std::vector<Ecriture> lines;
    Ecriture stored;
    if (Liste() == nullptr || vedrin_ecriture_lit(m_doc.GetVizadu(), Liste(), *index, &stored) != 0)
        return ModifieEcritureSaisie(index, lines, dateChanged);
    // The rule on the stored entry speaks before the VAT posting.
    if (int message = CanModifyEcriture(stored))
        return message;
    if (m_hooks.posteTVA) {
        if (int r = m_hooks.posteTVA(working, 1, lines))
            return r;
    } else {
        lines.push_back(working);
    }
    return ModifieEcritureSaisie(index, lines, dateChanged);
}
