// Cost-centre accumulators of the analysis: account lines with their centre cells, and the
// account-centre records with the part entries that distribution codes generate.
#include "vizadu/document/periphery/centre_analysis.h"

#include <algorithm>

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/core/vedrin_doc.h"

namespace {

// Collects, for each expense or revenue account, what each cost centre received from the entries
// an analysis walks. CTableCentresComptes books an entry once, on its debit result account or else
// its credit one, keeping the whole amount on the line and handing a distribution code's shares to
// cells of its target centres. CMapComptesCentres books an entry on both sides where the account
// is listed, makes owned part entries for distribution codes, maps them back to their source, adds
// to the centres' own totals and records the centres it used. Ordered views are built on the first
// indexed access, so every entry should be added before reading by index.
bool EstResultat(const Compte* account)
{
    return account != nullptr && (account->category & kCatMaskResultat) != 0;
}

// amount x share / total of shares through the document's conversions (truncated after six decimals).
Montant ShareOf(const CVedrinDoc& doc, Montant amount, double share, double total)
{
    // Parts are computed one by one, with no remainder correction: three equal shares of an amount
    // that does not divide by three can sum to less than the amount.
    Montant part = 0;
    return DoubleToMontant(doc, part, MontantToDouble(doc, amount) * share / total);
}

// Side 0 adds to debit; any other side value adds to credit.
void AjouteCote(Montant& debit, Montant& credit, int side, Montant amount)
{
    MontantAddTo(side == 0 ? debit : credit, amount);
}

// Centres in listing order; records without centre (the entries without code) come last.
template <typename T>
void TrieParCentre(std::vector<T*>& cells, const AnalyseCentresOptions& options)
{
    // Records without centre sort after every centre, and two of them compare equal, so the
    // comparator stays a strict weak ordering.
    std::sort(cells.begin(), cells.end(), [&](const T* a, const T* b) {
        if (!a->centre || !b->centre)
            return a->centre != nullptr && b->centre == nullptr;
        return CentrePrecede(*a->centre, *b->centre, options);
    });
}

}  // namespace

bool CentrePrecede(const CCentreCharge& a, const CCentreCharge& b, const AnalyseCentresOptions& options)
{
    // Negative balances form one block ahead of the others: comparing signs only between a negative
    // and a positive balance would order zero balances in a cycle, which no sort can follow.
    if (options.signesDabord) {
        // Zero counts as non-negative: with signesDabord, -5 precedes both 0 and 3, and 0 and 3
        // are then ordered by the chosen key.
        const bool na = a.GetSolde() < 0, nb = b.GetSolde() < 0;
        if (na != nb)
            return na;
    }
    switch (options.tri) {
    case 0:
        return CompareBytes(a.GetCode().c_str(), b.GetCode().c_str()) < 0;
    case 1:
        return CompareBytes(a.GetLibelle().c_str(), b.GetLibelle().c_str()) < 0;
    case 2:
        return a.GetSolde() < b.GetSolde();
    // An unknown sort key makes every pair equal, so std::sort leaves the centres in an
    // unspecified order.
    default:
        return false;
    }
}

Compte* CompteAnalyse(CVedrinDoc& doc, const Ecriture& entry, int* side)
{
    // The debit side is tried first, so an entry between two result accounts is counted on its
    // debit account only; side is left untouched when null is returned.
    Compte* debit = LookupCompte(doc, entry.debitAccount);
    if (EstResultat(debit)) {
        *side = 0;
        return debit;
    }
    Compte* credit = LookupCompte(doc, entry.creditAccount);
    if (EstResultat(credit)) {
        *side = 1;
        return credit;
    }
    return nullptr;
}

CCelluleCentre& CLigneCentresCompte::GetCellule(std::uint16_t id)
{
    // operator[] inserts an empty pointer for a new id; id 0 stands for entries without code and
    // gets a null centre.
    std::unique_ptr<CCelluleCentre>& cell = m_cellules[id];
    if (!cell) {
        cell = std::make_unique<CCelluleCentre>();
        cell->centre = id != 0 ? GetCentre(m_doc, id) : nullptr;
    }
    return *cell;
}

CCelluleCentre* CLigneCentresCompte::GetCelluleAt(int index)
{
    // The order is built once; cells made afterwards are not in it, and a line with no cells
    // simply rebuilds an empty order on each call.
    if (m_ordre.empty()) {
        for (auto& [id, cell] : m_cellules)
            m_ordre.push_back(cell.get());
        TrieParCentre(m_ordre, m_options);
    }
    return index >= 0 && index < static_cast<int>(m_ordre.size()) ? m_ordre[static_cast<std::size_t>(index)] : nullptr;
}

CLigneCentresCompte& CTableCentresComptes::Ligne(Compte* account)
{
    // Lines are keyed by account number, so the map's byte order of numbers is the order
    // GetLigneAt returns, without sorting.
    std::unique_ptr<CLigneCentresCompte>& line = m_lignes[account->GetNumero()];
    if (!line)
        line = std::make_unique<CLigneCentresCompte>(m_doc, account, m_options);
    return *line;
}

void CTableCentresComptes::AjouteEcriture(const Ecriture& entry)
{
    // Entries without code are skipped unless sansCode asks for them.
    if (entry.costCentre == 0 && !m_options.sansCode)
        return;
    int side = 0;
    Compte* account = CompteAnalyse(m_doc, entry, &side);
    if (!account)
        return;
    CLigneCentresCompte& line = Ligne(account);
    // The line's own totals take the whole amount, before any split into parts.
    AjouteCote(line.debit, line.credit, side, entry.amount);

    const CCentreCharge* centre = entry.costCentre != 0 ? GetCentre(m_doc, entry.costCentre) : nullptr;
    // A distribution code without shares keeps the amount itself: a division by a zero total
    // would give no amount at all.
    if (centre && centre->kind == CCentreCharge::kRepartition && centre->GetTotalParts() != 0.0) {
        for (std::size_t i = 0; i < centre->GetRepartitionCount(); ++i) {
            const CentreRepartition& r = centre->GetRepartitionAt(i);
            // A target cell is made for every share, including a zero share.
            CCelluleCentre& cell = line.GetCellule(r.target);
            AjouteCote(cell.debit, cell.credit, side,
                       ShareOf(m_doc, entry.amount, FloatToDoubleRounded(r.share), centre->GetTotalParts()));
        }
        return;
    }
    // Reached for a plain code, for no code (id 0, a cell with null centre) and for a distribution
    // code without shares, which keeps the whole amount in its own cell; the 1/1 share passes the
    // amount through the same conversions as the parts.
    CCelluleCentre& cell = line.GetCellule(entry.costCentre);
    AjouteCote(cell.debit, cell.credit, side, ShareOf(m_doc, entry.amount, 1.0, 1.0));
}

void CTableCentresComptes::AjouteRepartitionsManuelles(
    const std::map<std::string, std::map<std::uint16_t, Montant>>& table)
{
    for (const auto& [number, centres] : table) {
        Compte* account = LookupCompte(m_doc, number.c_str());
        if (!account)
            continue;
        // Only empty cells are made so the account and centre show in the grid; the table's
        // amounts are never added.
        for (const auto& [id, amount] : centres)
            if (amount != 0)
                Ligne(account).GetCellule(id);
    }
}

CLigneCentresCompte* CTableCentresComptes::GetLigneAt(int index)
{
    if (m_ordre.empty())
        for (auto& [number, line] : m_lignes)
            m_ordre.push_back(line.get());
    return index >= 0 && index < static_cast<int>(m_ordre.size()) ? m_ordre[static_cast<std::size_t>(index)] : nullptr;
}

int CTableCentresComptes::GetNbCentres(const Compte* account) const
{
    // A null account is treated as having no line.
    const auto it = account ? m_lignes.find(account->GetNumero()) : m_lignes.end();
    return it == m_lignes.end() ? 0 : it->second->GetNbCellules();
}

void CTableCentresComptes::GetMontants(int index, const Compte* account, CCentreCharge** centre, Montant* debit,
                                       Montant* credit)
{
    const auto it = account ? m_lignes.find(account->GetNumero()) : m_lignes.end();
    if (it == m_lignes.end())
        return;
    // Index -1 zeroes debit and credit only; the centre output is left as it was.
    if (index == -1) {
        *debit = *credit = 0;
        return;
    }
    // Past the end, all three outputs keep their previous values.
    if (CCelluleCentre* cell = it->second->GetCelluleAt(index)) {
        *centre = cell->centre;
        *debit = cell->debit;
        *credit = cell->credit;
    }
}

CMapComptesCentres::CMapComptesCentres(CVedrinDoc& doc, const std::vector<Compte*>& listed,
                                       AnalyseCentresOptions options)
    : m_doc(doc), m_options(options)
{
    // Only these accounts get an entry; Impute ignores any other account.
    for (Compte* account : listed)
        if (EstResultat(account) && !account->IsGroupe())
            m_comptes[account];
}

void CMapComptesCentres::AjouteEcriture(const Ecriture& entry)
{
    // Unlike CompteAnalyse, an entry between two listed accounts is booked on both.
    Impute(entry, LookupCompte(m_doc, entry.debitAccount), 0);
    Impute(entry, LookupCompte(m_doc, entry.creditAccount), 1);
}

void CMapComptesCentres::Impute(const Ecriture& entry, Compte* account, int side)
{
    if (!account || m_comptes.find(account) == m_comptes.end())
        return;
    CCentreCharge* centre = entry.costCentre != 0 ? GetCentre(m_doc, entry.costCentre) : nullptr;
    const bool restreint = m_options.restreintUtilises;
    // Any code other than an analysis code is split when distribution is on. In mode 2 the code
    // itself must be in use under the restriction and every target is accepted; in the other modes
    // the code is accepted and its targets are filtered.
    if (centre && centre->kind != CCentreCharge::kAnalyse && m_options.repartition) {
        if (m_options.modeRepartition == 2) {
            if (!restreint || centre->inUse)
                Repartit(entry, account, side, *centre, false);
        } else {
            Repartit(entry, account, side, *centre, restreint);
        }
        return;
    }
    // Without the restriction every entry is kept, including those without code; with it, an entry
    // needs a centre in use that is an analysis code or falls under mode 2.
    const bool retenu = !restreint || (centre && centre->inUse &&
                                       (centre->kind == CCentreCharge::kAnalyse || m_options.modeRepartition == 2));
    if (!retenu)
        return;
    Comptabilise(entry, account, side, centre);
    // A kept entry without code inserts null, so HasCentre(nullptr) turns true.
    m_utilises.insert(centre);
}

void CMapComptesCentres::Repartit(const Ecriture& entry, Compte* account, int side, const CCentreCharge& code,
                                  bool onlyInUse)
{
    // A code without shares books nothing, and Impute returns after the call, so the entry is left
    // out of the account totals too.
    if (code.GetTotalParts() == 0.0)
        return;
    for (std::size_t i = 0; i < code.GetRepartitionCount(); ++i) {
        const CentreRepartition& r = code.GetRepartitionAt(i);
        CCentreCharge* target = GetCentre(m_doc, r.target);
        if (!target || (onlyInUse && !target->inUse))
            continue;
        m_utilises.insert(target);
        // The part is a copy of the entry with its amount and centre replaced; the unique_ptr
        // keeps its address fixed while m_generees grows, so the pointers stored in records stay
        // valid while the map lives.
        auto part = std::make_unique<Ecriture>(entry);
        part->amount = ShareOf(m_doc, entry.amount, FloatToDoubleRounded(r.share), code.GetTotalParts());
        part->costCentre = r.target;
        Comptabilise(*part, account, side, target);
        m_sources[part.get()] = &entry;
        m_generees.push_back(std::move(part));
    }
}

void CMapComptesCentres::Comptabilise(const Ecriture& entry, Compte* account, int side, CCentreCharge* centre)
{
    CCumulCentre& record = GetCumul(account, centre);
    record.ecritures.push_back(&entry);
    AjouteCote(record.debit, record.credit, side, entry.amount);
    // Index 0 is the debit total, 1 the credit total; these are written into the centre object
    // itself, not into this map.
    if (centre)
        MontantAddTo(centre->totals[side == 0 ? 0 : 1], entry.amount);
    // For a distributed entry this adds each part, so the account total is the sum of the
    // truncated parts.
    CompteCentres& c = m_comptes[account];
    AjouteCote(c.debit, c.credit, side, entry.amount);
}

CCumulCentre& CMapComptesCentres::GetCumul(Compte* account, CCentreCharge* centre)
{
    // Records are keyed by centre id, 0 for the record without centre.
    std::unique_ptr<CCumulCentre>& record = m_comptes[account].cumuls[centre ? centre->GetId() : 0];
    if (!record) {
        record = std::make_unique<CCumulCentre>();
        record->centre = centre;
        record->ecritures.reserve(1000);
    }
    return *record;
}

bool CMapComptesCentres::GetCumulAt(Compte* account, int index, CCentreCharge** centre, CCumulCentre** record)
{
    const auto it = m_comptes.find(account);
    if (it == m_comptes.end())
        return false;
    CompteCentres& c = it->second;
    if (c.ordre.empty()) {
        for (auto& [id, r] : c.cumuls)
            c.ordre.push_back(r.get());
        TrieParCentre(c.ordre, m_options);
    }
    if (index < 0 || index >= static_cast<int>(c.ordre.size()))
        return false;
    *record = c.ordre[static_cast<std::size_t>(index)];
    *centre = (*record)->centre;
    return true;
}

Compte* CMapComptesCentres::GetCompteAt(int index)
{
    if (m_ordre.empty()) {
        // Map order follows pointer addresses, so the accounts are sorted by their number bytes;
        // the const_cast only returns the map's keys as writable pointers.
        for (auto& [account, c] : m_comptes)
            m_ordre.push_back(const_cast<Compte*>(account));
        std::sort(m_ordre.begin(), m_ordre.end(),
                  [](const Compte* a, const Compte* b) { return CompareBytes(a->number, b->number) < 0; });
    }
    return index >= 0 && index < static_cast<int>(m_ordre.size()) ? m_ordre[static_cast<std::size_t>(index)] : nullptr;
}

int CMapComptesCentres::GetNbCentres(const Compte* account) const
{
    const auto it = m_comptes.find(account);
    // The count includes the record without centre when there is one.
    return it == m_comptes.end() ? 0 : static_cast<int>(it->second.cumuls.size());
}

const Ecriture* CMapComptesCentres::GetSource(const Ecriture* entry) const
{
    const auto it = m_sources.find(entry);
    // An entry not generated here is its own source.
    return it == m_sources.end() ? entry : it->second;
}

Montant CMapComptesCentres::GetTotalDebit(const Compte* account) const
{
    const auto it = m_comptes.find(account);
    return it == m_comptes.end() ? 0 : it->second.debit;
}

Montant CMapComptesCentres::GetTotalCredit(const Compte* account) const
{
    const auto it = m_comptes.find(account);
    return it == m_comptes.end() ? 0 : it->second.credit;
}
