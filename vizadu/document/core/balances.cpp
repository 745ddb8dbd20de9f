// Account totals over a date or period range, dated balances of the group accounts, the net of the
// operating accounts of the profit and loss, and interest on one account.
#include <cctype>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/selection.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

// Gives null for a number that is not in the account map. The callers treat that side of an entry
// as having no account.
Compte* Chercher(const Vizadu* core, const char* number)
{
    Compte* account = nullptr;
    return CompteMapFind(core, number, &account, false) == 0 ? account : nullptr;
}

bool IsBilan(const Compte* a) { return a && (a->category & (kCatActif | kCatPassif)) != 0; }
bool IsExploitationPP(const Compte* a)
{
    // Both operating bits must be set. One of them alone does not count.
    return a && (a->category & (kCatExploitation | kCatExploitationPP)) == (kCatExploitation | kCatExploitationPP);
}
bool IsResultat(const Compte* a) { return a && (a->category & kCatMaskResultat) != 0; }

// Folds the text to upper case byte by byte. Group fields and account numbers are compared through
// this, so "a1" and "A1" name the same group.
std::string Replie(const char* text)
{
    std::string folded(text);
    for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return folded;
}

double Puissance10(int decimals) { return std::pow(10.0, decimals); }

}  // namespace

void CVedrinDoc::CalcSoldesAnalytiques(std::int32_t from, std::int32_t to, bool openingOnly, bool closingRule,
                                       std::uint16_t fromPeriod, std::uint16_t toPeriod,
                                       const MontantAnalytique& montantAnalytique)
{
    // The range is chosen in this order: openingOnly first, then periods when both are non-zero,
    // then dates. A zero date leaves that bound open.
    if (!m_core) return;
    const bool periodMode = fromPeriod != 0 && toPeriod != 0;
    // All totals are cleared first. A failed list build therefore leaves every account at zero.
    vedrin_soldes_efface(m_core);
    PtrList* list = nullptr;
    if (BuildEcritureList(m_core, &list, from, to, nullptr, nullptr, kJournalDefaut, false, false) != 0) return;
    PtrListWalk<Ecriture>(list, 0, [&](Ecriture* e, int) {
        const Montant amount = montantAnalytique(*e);
        Compte* debit = Chercher(m_core, e->debitAccount);
        Compte* credit = Chercher(m_core, e->creditAccount);
        bool debitOff = false, creditOff = false, bilan = false;
        // A closing entry is kept only if it touches a balance-sheet account or links an operating
        // P&L account with a result account. In the second case the operating side is not booked;
        // only the result side gets the amount.
        if (closingRule && e->IsBouclement()) {
            bilan = IsBilan(debit) || IsBilan(credit);
            debitOff = IsExploitationPP(debit) && IsResultat(credit);
            creditOff = IsExploitationPP(credit) && IsResultat(debit);
        }
        if (openingOnly) {
            if (!e->IsOuverture()) return true;
        } else if (periodMode) {
            if (e->period < fromPeriod || e->period > toPeriod) return true;
        } else if ((from && e->date < from) || (to && e->date > to)) {
            return true;
        }
        if (closingRule && e->IsBouclement() && !bilan && !debitOff && !creditOff) return true;
        // The currency amount is always added. The quantity is added only when the entry carries
        // one.
        const bool withQuantity = e->quantity != kQuantiteAucune;
        if (debit && !debitOff) {
            debit->debit += amount;
            debit->currencyDebit += e->currencyAmount;
            if (withQuantity) debit->quantityDebit += e->quantity;
        }
        if (credit && !creditOff) {
            credit->credit += amount;
            credit->currencyCredit += e->currencyAmount;
            if (withQuantity) credit->quantityCredit += e->quantity;
        }
        return true;
    });
    FreeEcritureList(&list);
}

int CVedrinDoc::CalcSoldesDatesGroupes(const std::string& closingList)
{
    m_soldesDates.RemoveFlagged();
    if (!m_core) return 0;
    const CFiltreEcritures& filter = m_etat.kind == kind::kQuant ? GetFiltreQuantites() : GetFiltre(m_etat.kind);
    // A zero filter date falls back to the file's minimum or maximum date.
    const std::int32_t from = filter.m_DateDebut ? filter.m_DateDebut : m_options.dateMin;
    const std::int32_t to = filter.m_DateFin ? filter.m_DateFin : m_options.dateMax;
    const char* list = closingList.empty() ? nullptr : closingList.c_str();

    // Members of every group, by the group's number without case.
    std::vector<Compte*> chart;
    std::unordered_map<std::string, std::vector<Compte*>> members;
    PtrListWalk<Compte>(&m_core->comptes, 0, [&](Compte* a, int) {
        chart.push_back(a);
        if (a->group[0]) members[Replie(a->group)].push_back(a);
        return true;
    });

    // Each group is summed once, after its member groups. The walk keeps its own stack, so that a
    // deep chain needs no deep recursion, and marks the groups it is inside: meeting one of them
    // again is a looping chain, whose member is then left out.
    enum class Etape { kAFaire, kEnCours, kFait };
    std::unordered_map<const Compte*, Etape> etapes;
    struct Cadre {
        Compte* group;
        const std::vector<Compte*>* members;
        std::size_t next;
        CSoldeCompte sum;
    };
    const std::vector<Compte*> none;
    int result = 0;
    auto ouvrir = [&](Compte* g) -> Cadre {
        etapes[g] = Etape::kEnCours;
        const auto it = members.find(Replie(g->number));
        CSoldeCompte start;
        start.Init(from);
        return {g, it == members.end() ? &none : &it->second, 0, start};
    };
    for (Compte* root : chart) {
        // A group is skipped when it is already summed or already has a record in m_soldesDates.
        if (!root->IsGroupe() || etapes[root] != Etape::kAFaire || m_soldesDates.Find(root->number)) continue;
        std::vector<Cadre> stack{ouvrir(root)};
        while (!stack.empty()) {
            Cadre& top = stack.back();
            if (top.next < top.members->size()) {
                Compte* m = (*top.members)[top.next++];
                // With a closing list, a detail member is skipped when the list search for its
                // closing account returns non-zero. Group members are never skipped here.
                if (list && !m->IsGroupe() && vedrin_liste_tab_cherche(list, m->closing) != 0) continue;
                if (m->IsGroupe()) {
                    const Etape etape = etapes[m];
                    // The group is still open on the stack. The error is recorded, this member is
                    // left out, and the walk goes on.
                    if (etape == Etape::kEnCours) {
                        result = engine::ERR_GROUPE_CIRCULAIRE;
                        continue;
                    }
                    // A group that is already done, or already recorded, is not opened again. Its
                    // balance is read back through the next line instead.
                    if (etape == Etape::kAFaire && !m_soldesDates.Find(m->number)) {
                        stack.push_back(ouvrir(m));
                        continue;
                    }
                }
                top.sum.Add(m_soldesDates.GetSoldeEntre(m->number, from, to));
                continue;
            }
            Compte* done = top.group;
            // The record must be stored before the parent reads it back. For example, group A has
            // members B (a group) and x, and B has member y. B closes with y, B is recorded, A
            // adds B's balance, then x, then A closes.
            m_soldesDates.AddCacheRecord(done->number, top.sum);
            etapes[done] = Etape::kFait;
            stack.pop_back();
            if (!stack.empty()) stack.back().sum.Add(m_soldesDates.GetSoldeEntre(done->number, from, to));
        }
    }
    return result;
}

void CVedrinDoc::BuildSoldesMap(CSoldesMap& map) const
{
    map.RemoveAll();
    if (!m_core) return;
    PtrListWalk<Ecriture>(&m_core->ecritures, 0, [&](Ecriture* e, int) {
        // Pre-entered and closing entries are left out, and so are special account fields. The
        // last argument marks the credit side.
        if (e->IsPresaisie() || e->IsBouclement()) return true;
        if (!vedrin_compte_est_special(e->debitAccount))
            map.AddMovement(e->debitAccount, e->date, e->amount, e->currencyAmount, false);
        if (!vedrin_compte_est_special(e->creditAccount))
            map.AddMovement(e->creditAccount, e->date, e->amount, e->currencyAmount, true);
        return true;
    });
}

Montant CVedrinDoc::GetSoldeExploitationPP() const
{
    Montant net = 0;
    if (!m_core) return net;
    PtrListWalk<Compte>(&m_core->comptes, 0, [&](Compte* a, int) {
        // This reads the totals left by the latest CalcSoldesAnalytiques, so it must run after
        // that call.
        if (IsExploitationPP(a)) net += a->debit - a->credit;
        return true;
    });
    return net;
}

void CVedrinDoc::CalculeInterets(const Compte& account, std::int32_t from, std::int32_t to, double creditRate,
                                 double debitRate, int dayBasis, Montant& total, Montant& atCredit,
                                 Montant& atDebit) const
{
    total = atCredit = atDebit = 0;
    if (dayBasis == 0 || !m_core) return;
    // Liability and revenue accounts are counted with the sign turned, so that their credit
    // balances count as positive.
    const int sign = (account.category & (kCatPassif | kCatProduit)) ? -1 : 1;
    const double scale = Puissance10(m_formats.montant.decimals);
    Montant balance = 0;
    double sum = 0, sumCredit = 0, sumDebit = 0;
    std::int32_t current = from;

    auto slice = [&](std::int32_t days) {
        const double signedBalance = static_cast<double>(balance * sign) / scale;
        const bool credit = signedBalance >= 0;
        // The credit rate applies to a zero or positive balance. For example, 100000 at 2 decimals
        // is 1000.00; at 5 % for 36 days on a 360-day basis, the interest is 1000×5/100×36/360 =
        // 5.00.
        const double interest = signedBalance * (credit ? creditRate : debitRate) / 100.0 * days / dayBasis;
        sum += interest;
        (credit ? sumCredit : sumDebit) += interest;
    };
    auto apply = [&](const Ecriture& e) {
        balance += CompareBytes(e.debitAccount, account.number) == 0 ? e.amount : -e.amount;
    };
    PtrListWalk<Ecriture>(&m_core->ecritures, 0, [&](Ecriture* e, int) {
        // The walk stops at the first entry after `to`, which assumes the entries are in date
        // order. Entries before `from` move only the balance, with no slice, so they form the
        // opening balance.
        if (e->date > to) return false;
        if (e->IsPresaisie()) return true;
        if (CompareBytes(e->debitAccount, account.number) != 0 && CompareBytes(e->creditAccount, account.number) != 0)
            return true;
        if (e->date > current) {
            slice(e->date - current);
            current = e->date;
        }
        apply(*e);
        return true;
    });
    // The `+1` counts the end day itself. The sums are then scaled back to amount units and
    // rounded.
    slice(to - current + 1);
    auto toMontant = [&](double x) { return static_cast<Montant>(DoubleArrondi(x * scale)); };
    total = toMontant(sum);
    atCredit = toMontant(sumCredit);
    atDebit = toMontant(sumDebit);
}
