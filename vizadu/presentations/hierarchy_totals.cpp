/*
 * Holds the balance-sheet totals of the chart apart from the accounts themselves. The constructor
 * copies each account's balances into a record, links each record to its group's record, lists
 * mirror partners, and rolls detail totals up through the groups. Later steps change detail
 * records and roll up again (AppliqueMiroirs, SetResultat), so the group totals come from Cumule.
 * The getters find records by account number through a map of views into the accounts' numbers, so
 * the accounts must outlive the object.
 */
#include "vizadu/presentations/hierarchy_totals.h"

#include <algorithm>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/vizadu.h"

namespace pres {
namespace {

constexpr std::uint16_t kNatures = 0x1E;       // asset, liability, expense, revenue
constexpr std::uint16_t kNaturesTitres = 0x3E; // the same and operating: a title's section

// Debit minus credit for assets and expenses, else credit minus debit.
Montant SoldeNature(std::uint16_t category, Montant debit, Montant credit)
{
    // An asset with debit 500 and credit 200 gives 300; a liability with the same amounts gives
    // -300.
    return (category & (kCatActif | kCatCharge)) != 0 ? debit - credit : credit - debit;
}

std::vector<std::string> SplitTabs(const std::string& text)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\t', start);
        // An empty text gives one empty item, and a trailing tab adds an empty last item.
        items.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return items;
}

}  // namespace

Montant CSoldeBilan::GetSolde() const { return SoldeNature(compte->category, debit, credit); }

CBilan::CBilan(CVedrinDoc& doc, const std::string* filtreBoucle) : m_core(doc.GetVizadu())
{
    // The closing filter is set even when there is no engine. An empty filter text leaves it
    // empty, which lets every account pass.
    if (filtreBoucle != nullptr && !filtreBoucle->empty()) m_filtre = SplitTabs(*filtreBoucle);
    if (m_core == nullptr) return;
    std::vector<Compte*> chart;
    vedrin_comptes_vecteur(&chart, m_core, nullptr, true, true, false, false, false);
    // Records are owned by m_records; m_ordre keeps chart order and m_map looks them up, both
    // through raw pointers into those records.
    m_records.reserve(chart.size());
    m_ordre.reserve(chart.size());
    m_map.reserve(chart.size() * 2);
    for (Compte* account : chart) {
        auto record = std::make_unique<CSoldeBilan>();
        record->compte = account;
        record->debit = account->debit;
        record->credit = account->credit;
        record->debitMonnaie = account->currencyDebit;
        record->creditMonnaie = account->currencyCredit;
        record->precedent = account->previous[0];
        record->cache = account->IsCache() ? 1 : 0;
        // A record is either not a title, an empty title, or a title. MarqueTitresVides only
        // reconsiders plain titles.
        record->titre = !account->IsTitre() ? kPasTitre : account->IsTitreVide(m_core) ? kTitreVide : kTitre;
        // Only a mirror account pairs with a partner; a partner number left on another account means
        // nothing here (the chart itself keeps it).
        if (account->IsMiroir()) record->miroir = account->mirrorPartner;
        // A duplicate number leaves the later record in the map, while both stay in m_ordre.
        m_map[std::string_view(account->number)] = record.get();
        m_ordre.push_back(record.get());
        m_records.push_back(std::move(record));
    }
    for (CSoldeBilan* record : m_ordre) {
        const Compte& account = *record->compte;
        if (account.group[0] == 0) continue;
        // A record whose group number matches no record is neither a member nor a root, so no walk
        // from a root reaches it.
        if (CSoldeBilan* group = FindMutable(account.group)) group->membres.push_back(record);
    }
    for (const CSoldeBilan* record : m_ordre)
        if (!record->miroir.empty())
            if (const CSoldeBilan* partner = FindMutable(record->miroir))
                m_partenaires.push_back(std::string_view(partner->compte->number));
    // The partner list is sorted so IsPartenaireMiroir can search it by halves; a partner named
    // twice simply appears twice.
    std::sort(m_partenaires.begin(), m_partenaires.end());
    Cumule();
}

CBilan::~CBilan() = default;

void CBilan::SetOptions(const OptionsBilan& options) { m_options = options; }

CSoldeBilan* CBilan::FindMutable(std::string_view number) const
{
    const auto it = m_map.find(number);
    return it == m_map.end() ? nullptr : it->second;
}

const CSoldeBilan* CBilan::Find(const std::string& number) const { return FindMutable(number); }

bool CBilan::IsPartenaireMiroir(std::string_view number) const
{
    return std::binary_search(m_partenaires.begin(), m_partenaires.end(), number);
}

bool CBilan::DansFiltre(const CSoldeBilan& record) const
{
    if (m_filtre.empty()) return true;
    const std::string_view closing(record.compte->closing);
    return std::find(m_filtre.begin(), m_filtre.end(), closing) != m_filtre.end();
}

void CBilan::Cumule()
{
    // Group totals are zeroed before every roll-up, so calling Cumule again after detail changes
    // never counts members twice. Detail records keep their own values.
    for (CSoldeBilan* record : m_ordre) {
        if (!record->compte->IsGroupe()) continue;
        record->debit = record->credit = 0;
        record->debitMonnaie = record->creditMonnaie = 0;
        record->precedent = 0;
    }
    for (CSoldeBilan* record : m_ordre)
        if (record->compte->group[0] == 0) CumuleMembres(*record);
}

// Depth first. A group's group members are always added; the closing filter selects detail accounts.
// Records on a damaged looping group chain are never reached from a root, so the walk ends.
void CBilan::CumuleMembres(CSoldeBilan& record)
{
    const std::uint16_t natures = record.compte->category & kNatures;
    for (CSoldeBilan* member : record.membres) {
        // Members are rolled up first, so their totals are final before they are added in.
        CumuleMembres(*member);
        const bool groupes = member->compte->IsGroupe() && record.compte->IsGroupe();
        // A group inside a group always counts; any other member must pass the closing filter.
        if (!groupes && !DansFiltre(*member)) continue;
        record.debit += member->debit;
        record.credit += member->credit;
        record.debitMonnaie += member->debitMonnaie;
        record.creditMonnaie += member->creditMonnaie;
        const bool memeNature = (member->compte->category & kNatures) == natures;
        // A member of another nature than its group subtracts its previous balance. A liability
        // member with 100 under an asset group gives -100.
        record.precedent += memeNature ? member->precedent : -member->precedent;
    }
}

void CBilan::AppliqueMiroirs()
{
    for (CSoldeBilan* mirror : m_ordre) {
        if (mirror->miroir.empty()) continue;
        CSoldeBilan* partner = FindMutable(mirror->miroir);
        if (partner == nullptr || partner == mirror) continue;
        // Only a negative partner balance moves. A liability partner with debit 300 and credit 100
        // has a balance of -200, so the mirror takes 300/100 and the partner drops to 0/0.
        if (partner->GetSolde() < 0) {
            mirror->debit = partner->debit;
            mirror->credit = partner->credit;
            mirror->debitMonnaie = partner->debitMonnaie;
            mirror->creditMonnaie = partner->creditMonnaie;
            partner->debit = partner->credit = 0;
            partner->debitMonnaie = partner->creditMonnaie = 0;
        }
        // The previous balance is handled on its own, by its sign alone.
        if (partner->precedent < 0) {
            mirror->precedent = -partner->precedent;
            partner->precedent = 0;
        }
    }
    // Details changed, so the groups are rolled up again.
    Cumule();
}

void CBilan::CalculeComparaisons(const MontantComparaisonFn& comparaison)
{
    // Without a function, every comparison amount is 0.
    for (CSoldeBilan* record : m_ordre) record->comparaison = comparaison ? comparaison(*record->compte) : 0;
}

void CBilan::MarqueTitresVides()
{
    // When zero accounts are to be shown, no title is hidden.
    if (m_options.comptesNuls) return;
    const std::size_t count = m_ordre.size();
    for (std::size_t t = 0; t < count; ++t) {
        CSoldeBilan& title = *m_ordre[t];
        if (title.titre != kTitre) continue;
        const std::uint16_t section = title.compte->category & kNaturesTitres;
        const bool anyLevel = t + 1 >= count;
        const int level = anyLevel ? 0 : m_ordre[t + 1]->compte->level;
        // The title starts hidden and is shown by the first visible record of its block. A title
        // in last place has no block and stays hidden.
        title.cache = 1;
        for (std::size_t i = t + 1; i < count; ++i) {
            const CSoldeBilan& r = *m_ordre[i];
            const int l = r.compte->level;
            // The block is the run after the title in the same section and at the level of its
            // first record. It ends at the next title, another section or level, or a level
            // outside the options' bounds.
            if (r.titre == kTitre || (r.compte->category & kNaturesTitres) != section || l != level ||
                l > m_options.niveauMax || l < m_options.niveauMin)
                break;
            // Unequal debit and credit make a record visible. Otherwise, with a budget or previous
            // comparison column, the comparison decides; without one, movement decides, unless
            // only non-zero accounts are wanted.
            bool visible = r.debit != r.credit;
            if (!visible) {
                if (IsBudgetOuPrecedent() && m_options.colonneComparaison)
                    visible = r.comparaison != 0;
                else
                    visible = !r.IsSansMouvement() && !m_options.seulementNonNuls;
            }
            if (visible) {
                title.cache = 0;
                break;
            }
        }
    }
}

Montant CBilan::GetResultat(std::uint16_t plus, std::uint16_t moins) const
{
    Montant gains = 0;
    Montant pertes = 0;
    for (const CSoldeBilan* record : m_ordre) {
        // Only detail accounts count, so rolled-up group totals are never added twice.
        if (!record->compte->IsDetail()) continue;
        const std::uint16_t category = record->compte->category;
        const Montant solde = record->GetSolde();
        if (solde == 0) continue;
        if (category & plus) gains += solde;
        // A category in both masks adds its balance to both sides and nets to zero. With revenue
        // at 1000 in plus and expenses at 600 in moins, the result is 400.
        if (category & moins) pertes += solde;
    }
    return gains - pertes;
}

Montant CBilan::GetResultatPrecedent(std::uint16_t plus, std::uint16_t moins) const
{
    Montant result = 0;
    for (const CSoldeBilan* record : m_ordre) {
        if (!record->compte->IsDetail() || record->precedent == 0) continue;
        const std::uint16_t category = record->compte->category;
        if (category & plus) result += record->precedent;
        if (category & moins) result -= record->precedent;
    }
    return result;
}

void CBilan::SetResultat(const std::string& number, Montant amount, Montant previous)
{
    CSoldeBilan* record = FindMutable(number);
    // An unknown number changes nothing, and no roll-up is done.
    if (record == nullptr) return;
    record->debit = record->credit = 0;
    record->precedent = previous;
    // The amount goes to the debit of an asset and the credit of a liability. An account that is
    // neither keeps debit and credit at zero.
    if (record->compte->category & kCatActif)
        record->debit = amount;
    else if (record->compte->category & kCatPassif)
        record->credit = amount;
    Cumule();
}

Montant CBilan::GetDebit(const std::string& number) const
{
    const CSoldeBilan* r = Find(number);
    return r ? r->debit : 0;
}

Montant CBilan::GetCredit(const std::string& number) const
{
    const CSoldeBilan* r = Find(number);
    return r ? r->credit : 0;
}

Montant CBilan::GetPrecedent(const std::string& number) const
{
    const CSoldeBilan* r = Find(number);
    return r ? r->precedent : 0;
}

Montant CBilan::GetComparaison(const std::string& number) const
{
    const CSoldeBilan* r = Find(number);
    return r ? r->comparaison : 0;
}

Montant CBilan::GetSoldeDebit(const std::string& number) const
{
    const CSoldeBilan* r = Find(number);
    return r ? r->debit - r->credit : 0;
}

Montant CBilan::GetSoldeMonnaie(const std::string& number) const
{
    const CSoldeBilan* r = Find(number);
    return r ? r->debitMonnaie - r->creditMonnaie : 0;
}

Montant CBilan::GetSolde(const std::string& number) const
{
    const CSoldeBilan* r = Find(number);
    if (r == nullptr) return 0;
    // The side is chosen by kCatMaskDebiteur here, not by the asset and expense rule of
    // CSoldeBilan::GetSolde.
    return (r->compte->category & kCatMaskDebiteur) ? r->debit - r->credit : r->credit - r->debit;
}

bool CBilan::IsCache(const std::string& number) const
{
    const CSoldeBilan* r = Find(number);
    return r != nullptr && r->cache != 0;
}

bool CBilan::IsMiroirVide(const std::string& number) const
{
    const CSoldeBilan* r = Find(number);
    // Without the previous-year comparison option, no mirror account counts as empty.
    return r != nullptr && r->compte->IsMiroir() && r->GetSolde() == 0 && r->precedent == 0 &&
           m_options.comparePrecedent;
}

Compte* CBilan::GetPartenaireMiroir(const std::string& number, int& bothEmpty) const
{
    // bothEmpty is reset first, so a null result always leaves it at 0.
    bothEmpty = 0;
    const CSoldeBilan* r = Find(number);
    if (r == nullptr || !r->compte->IsMiroir() || r->miroir.empty()) return nullptr;
    const CSoldeBilan* partner = FindMutable(r->miroir);
    if (partner == nullptr) return nullptr;
    if (partner->GetSolde() == 0 && partner->precedent == 0 && r->GetSolde() == 0 && r->precedent == 0)
        bothEmpty = 1;
    return partner->compte;
}

}  // namespace pres
