/*
 * Keeps a chart of accounts consistent: Compte records live in core->comptes, a number-keyed index
 * (core->index) points at them, and entries in core->ecritures refer to accounts both by number
 * and by pointer. Adding, changing and deleting an account first run every rule check, then update
 * the chart, an optional second list, the index and the group levels together, so that a refused
 * call leaves everything as it was. Group chains (each account's group field naming its parent)
 * and closing chains are walked with a step limit equal to the chart's size, so damaged loops end
 * the walk instead of hanging it. The queries report how an account is used, which groups contain
 * it, levels, currency agreement and filtered lists, and they share one wildcard comparison.
 */
#include "vizadu/engine/core/chart.h"

#include <cstring>
#include <new>
#include <set>
#include <utility>

#include "vizadu/text/folding.h"

using namespace engine;

namespace {

// Set only by vedrin_liste_motifs_fixe and read only by vedrin_joker_compare when a caller asks
// for the pattern list; while it is null, the built-in wildcard comparison is used instead.
MatcherListeMotifs g_matcher = nullptr;

// Byte-wise equality of two NUL-terminated strings; an empty field equals only another empty
// field.
bool Same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// Callers treat a null result as "no record at that position" and return early instead of
// dereferencing it.
Compte* CompteAt(const PtrList* list, int i) { return static_cast<Compte*>(PtrListAt(list, i)); }

// kEnd: the chain ran out (empty group field or a number not in the index); kFound: the predicate
// answered true; kLoop: more links were followed than the chart has accounts.
enum class Walk { kEnd, kFound, kLoop };

// Calls found(group) for each account up the group chain that starts at the group number `start`,
// until it answers true. At most as many links as the chart has accounts are followed: one more can
// only be a loop.
template <class F>
Walk WalkGroups(const Vizadu* core, const char* start, F found)
{
    // The count is read once, so the limit stays fixed during a walk even if the predicate has
    // side effects.
    const int limit = core->comptes.count;
    const char* next = start;
    for (int steps = 0; next[0] != 0; ++steps) {
        // A group number that is not in the index ends the chain quietly as kEnd, the same as an
        // empty group field.
        const Compte* g = CompteMapGet(core, next);
        if (g == nullptr)
            return Walk::kEnd;
        // The predicate is tried before the limit test, so a match on the last allowed step still
        // counts as kFound and not as a loop.
        if (found(g))
            return Walk::kFound;
        // Example: three accounts where A's group is B, B's is C and C's is A. Starting at A,
        // steps 0, 1 and 2 visit A, B and C; at step 3 A comes back, steps >= 3 holds, and kLoop
        // is returned.
        if (steps >= limit)
            return Walk::kLoop;
        next = g->group;
    }
    return Walk::kEnd;
}

int LevelOf(const Vizadu* core, const Compte* account)
{
    int level = 0;
    // Counts the groups above the account and stops at 9. For example, account X in group G1,
    // where G1 is in G2 and G2 has no group, gets level 2. A loop also stops at 9, so a level of 9
    // can mean either a deep chain or a loop; vedrin_niveaux_calcule tells the two apart.
    WalkGroups(core, account->group, [&](const Compte*) { return ++level >= 9; });
    return level;
}

bool NamedAsGroup(const Vizadu* core, const char* number)
{
    bool named = false;
    // The lambda returns false as soon as one account names the number as its group, which ends
    // the walk with named set to true.
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        named = Same(c->group, number);
        return !named;
    });
    return named;
}

// Number-order insertion index of a number in a list (first greater number, or the count).
int OrderedPlace(const PtrList* list, const char* number)
{
    int at = 0;
    FindCompteIndex(number, nullptr, list, &at);
    return at;
}

void ForgetInEntries(Vizadu* core, const Compte* account)
{
    // Clears every pointer to the account in each entry's two account arrays so that no entry
    // keeps a pointer to the record after RemoveAccount deletes it; this has to run before the
    // delete.
    PtrListWalk<Ecriture>(&core->ecritures, 0, [account](Ecriture* e, int) {
        for (Compte*& p : e->accounts)
            if (p == account)
                p = nullptr;
        for (Compte*& p : e->selectionAccounts)
            if (p == account)
                p = nullptr;
        return true;
    });
}

// The title is read from a local copy, so the record passed in is never touched by GetTitre.
bool IsTitleEmpty(const Vizadu* core, const Compte* record)
{
    Compte copy;
    copy.Assign(*record);
    return copy.GetTitre(core)[0] == 0;
}

// The order of the tests decides which error is reported: a missing account comes first, then
// group, then title, then intermediate result.
int ClosingCheck(const Vizadu* core, const char* closing)
{
    const Compte* b = CompteMapGet(core, closing);
    if (b == nullptr)
        return ERR_BOUCLE_INEXISTANT;
    if (b->IsGroupe())
        return ERR_BOUCLE_GROUPE;
    if (b->IsTitre())
        return ERR_BOUCLE_TITRE;
    if (b->flags & kCompteResultatInter)
        return ERR_BOUCLE_RESULTAT_INTER;
    return 0;
}

// The used-account check. movingMembers: accounts whose group field is about to leave the number,
// so that they do not count as uses of it. A placeholder is no account number and is never used.
int IsUsed(const Vizadu* core, const char* number, bool* entryBlocked,
           const std::set<const Compte*>* movingMembers)
{
    // Both the chart walk and the entry walk use this flag, so it is reset before any early
    // return.
    if (entryBlocked)
        *entryBlocked = false;
    // An empty number or a special placeholder returns 0 before either walk runs, and entryBlocked
    // stays false.
    if (number[0] == 0 || vedrin_compte_est_special(number))
        return 0;
    // The opening-entry counterpart counts as a use only while the opening switch is on.
    bool used = core->openingSwitch && Same(core->openingAccount, number);
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        const bool moving = movingMembers != nullptr && movingMembers->count(c) != 0;
        const bool namesAsGroup = !moving && Same(c->group, number);
        // The chart references that count are the group field (unless the member is moving), the
        // closing field and both VAT fields; mirror partners do not count here, although
        // vedrin_compte_usages reports them.
        used = used || namesAsGroup || Same(c->closing, number) || Same(c->vatAccount, number) ||
               Same(c->vatAccount2, number);
        return !used;
    });
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        if (Same(e->debitAccount, number) || Same(e->creditAccount, number)) {
            used = true;
            if (entryBlocked && e->IsBloquee())
                *entryBlocked = true;
        }
        // With no entryBlocked pointer, the walk stops at the first use. With one, it keeps going
        // until it finds a blocked entry that references the number, so the flag reports whether
        // any such entry is blocked.
        return !(used && (entryBlocked == nullptr || *entryBlocked));
    });
    return used ? 1 : 0;
}

// Always returns 0. The index entry is dropped only when it points to this very record, and it is
// dropped before the delete because its key views the record's own number.
int RemoveAccount(Vizadu* core, PtrList* list, int listPosition, Compte* account)
{
    const auto it = core->index.find(std::string_view(account->number));
    if (it != core->index.end() && it->second == account) {
        core->index.erase(it);
        // A damaged file can hold the number twice: the other account takes over the index entry.
        PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
            if (c != account && Same(c->number, account->number)) {
                core->index.emplace(std::string_view(c->number), c);
                return false;
            }
            return true;
        });
    }
    // When the given list is the chart itself, listPosition is ignored and the chart search below
    // removes the record once.
    if (list != nullptr && list != &core->comptes)
        PtrListRemoveAt(list, listPosition);
    // The chart position is found by searching for the pointer and not taken from listPosition,
    // because a second list can be ordered differently from the chart.
    const int chartAt = vedrin_liste_index(&core->comptes, account);
    if (chartAt >= 0)
        PtrListRemoveAt(&core->comptes, chartAt);
    ForgetInEntries(core, account);
    delete account;
    return 0;
}

}  // namespace

// ---- Changing the chart ----------------------------------------------------------------------------

int vedrin_compte_ajoute(Vizadu* core, PtrList* list, int* position, const Compte* record,
                         bool append, bool listPositionGiven)
{
    // Validation and storing both work on a copy, so the caller's record stays unchanged even when
    // the copy is adjusted.
    Compte rec;
    rec.Assign(*record);
    // A mirror account is never stored hidden.
    if (rec.IsMiroir())
        rec.SetCache(false);
    // In a municipal file, an account with the product category also gets the functional-product
    // bit.
    if (core->municipal && (rec.category & kCatProduit))
        rec.category |= kCatFonctProduit;
    // A non-null list means an interactive add, which runs every rule below. A null list (loading)
    // checks only mirror uniqueness.
    if (list != nullptr) {
        if (core->accessMode != kAccesEcriture)
            return ERR_FICHIER_PROTEGE;
        if (rec.number[0] == 0)
            return ERR_NUMERO_MANQUANT;
        if (CompteMapGet(core, rec.number))
            return ERR_NUMERO_EXISTANT;
        if (int r = vedrin_miroir_verifie_unique(&rec, core, nullptr))
            return r;
        if (IsTitleEmpty(core, &rec))
            return ERR_TITRE_MANQUANT;
        if (rec.group[0] != 0) {
            const Compte* g = CompteMapGet(core, rec.group);
            if (g == nullptr)
                return ERR_GROUPE_INEXISTANT;
            if (!g->IsGroupe())
                return ERR_GROUPE_PAS_GROUPE;
        }
        if (rec.closing[0] != 0 && !vedrin_compte_est_special(rec.closing) && !Same(rec.closing, rec.number))
            if (int r = ClosingCheck(core, rec.closing))
                return r;
        if (rec.order < 1 || rec.order > 9)
            return ERR_ORDRE_INCORRECT;
    } else if (int r = vedrin_miroir_verifie_unique(&rec, core, nullptr)) {
        return r;
    }

    // Allocation uses nothrow so that running out of memory comes back as ERR_MEMOIRE_PLEINE and
    // not as an exception.
    Compte* stored = new (std::nothrow) Compte;
    if (stored == nullptr)
        return ERR_MEMOIRE_PLEINE;
    stored->Assign(rec);
    if (Same(stored->closing, stored->number))
        stored->closing[0] = 0;
    if (stored->IsTitre())
        stored->group[0] = 0;
    // LevelOf follows only the group chain, so the level is correct even though the record is not
    // in the chart yet.
    stored->level = static_cast<std::uint16_t>(LevelOf(core, stored));
    stored->ReplaceTabs();

    PtrList* chart = &core->comptes;
    int listAt = -1;
    int chartAt;
    // With a given position, the new account goes in front of the account now at *position in the
    // list, and in the chart in front of that same account. If that account is absent, or the
    // position is past the end, the new account goes at the chart's end.
    if (listPositionGiven && list != nullptr) {
        listAt = *position;
        const Compte* following = CompteAt(list, listAt);
        const int followingAt = following ? vedrin_liste_index(chart, following) : -1;
        chartAt = followingAt >= 0 ? followingAt : chart->count;
    } else if (append) {
        chartAt = chart->count;
    } else {
        chartAt = OrderedPlace(chart, stored->number);
    }
    if (list != nullptr && list != chart && listAt < 0)
        listAt = OrderedPlace(list, stored->number);
    // The chart insert comes first. If the second list's insert then fails, the record is taken
    // back out of the chart and deleted, so neither list keeps half of an add.
    if (PtrListInsert(chart, stored, chartAt) != 0) {
        delete stored;
        return ERR_MEMOIRE_PLEINE;
    }
    if (list != nullptr && list != chart && PtrListInsert(list, stored, listAt) != 0) {
        PtrListRemoveAt(chart, vedrin_liste_index(chart, stored));
        delete stored;
        return ERR_MEMOIRE_PLEINE;
    }
    // The record is indexed only after both inserts have succeeded, so a failed add leaves no
    // index key viewing a deleted record.
    core->index.emplace(std::string_view(stored->number), stored);
    // The reported position is in the second list when there is one, otherwise in the chart.
    if (position)
        *position = list != nullptr && list != chart ? vedrin_liste_index(list, stored)
                                                     : vedrin_liste_index(chart, stored);
    return 0;
}

// Returns -1 when no account is at *position. Every rule is checked before the stored record is
// touched, so any error code leaves the chart, the index and the levels unchanged.
int vedrin_compte_modifie(Vizadu* core, PtrList* list, int* position, const Compte* newRecord,
                          bool resort, const char* oldNumber)
{
    Compte* stored = CompteAt(list, *position);
    if (stored == nullptr)
        return -1;
    Compte nw;
    nw.Assign(*newRecord);
    if (core->municipal && (nw.category & kCatProduit))
        nw.category |= kCatFonctProduit;
    if (core->accessMode != kAccesEcriture)
        return ERR_FICHIER_PROTEGE;
    if (nw.number[0] == 0)
        return ERR_NUMERO_MANQUANT;
    if (int r = vedrin_miroir_verifie_unique(&nw, core, stored))
        return r;
    if (nw.group[0] != 0) {
        // Walks up from the new group looking for a group whose own group is this account, which
        // would put the account below itself. Example: A is given group C, C's group is B and B's
        // group is A; the walk reaches B, B names A, and the change is refused. A loop found
        // during the walk (kLoop) is refused too.
        const Walk w = WalkGroups(core, nw.group, [&](const Compte* g) {
            return g->IsGroupe() && Same(g->group, nw.number);
        });
        if (w != Walk::kEnd)
            return ERR_GROUPE_CIRCULAIRE;
    }
    const bool numberChanged = !Same(stored->number, nw.number);
    // The number can change only while the old number is unused, and only to a number that is not
    // taken yet.
    if (numberChanged) {
        if (vedrin_compte_est_utilise(core, stored->number, nullptr))
            return ERR_NUMERO_NON_MODIFIABLE;
        if (CompteMapGet(core, nw.number))
            return ERR_NUMERO_EXISTANT;
    }
    if (IsTitleEmpty(core, &nw))
        return ERR_TITRE_MANQUANT;
    if (nw.IsGroupe() && Same(nw.group, nw.number))
        return ERR_GROUPE_LUI_MEME;
    const bool hasClosing = nw.closing[0] != 0;
    if (!stored->IsGroupe() && nw.IsGroupe()) {
        if (vedrin_compte_est_utilise(core, nw.number, nullptr))
            return ERR_TYPE_UTILISE;
        if (hasClosing)
            return ERR_BOUCLE_DOIT_ETRE_VIDE;
    }
    // A group cannot stop being a group while any account still names it as its group.
    if (stored->IsGroupe() && !nw.IsGroupe() && NamedAsGroup(core, nw.number))
        return ERR_DOIT_ETRE_GROUPE;
    if (!stored->IsTitre() && nw.IsTitre()) {
        if (vedrin_compte_est_utilise(core, nw.number, nullptr))
            return ERR_TYPE_UTILISE;
        if (hasClosing)
            return ERR_BOUCLE_DOIT_ETRE_VIDE;
    }
    if (!stored->IsMiroir() && nw.IsMiroir() && vedrin_compte_est_utilise(core, nw.number, nullptr))
        return ERR_TYPE_UTILISE;
    const bool groupChanged = !Same(nw.group, stored->group);
    if (groupChanged && nw.group[0] != 0) {
        const Compte* g = CompteMapGet(core, nw.group);
        if (g == nullptr)
            return ERR_GROUPE_INEXISTANT;
        if (!g->IsGroupe())
            return ERR_GROUPE_PAS_GROUPE;
    }
    // The closing target is checked only when the closing field is set, differs from the stored
    // one and is not a placeholder; a title or intermediate-result target both give
    // ERR_BOUCLE_TITRE here.
    if (hasClosing && !Same(nw.closing, stored->closing) && !vedrin_compte_est_special(nw.closing)) {
        if (nw.IsGroupe() || nw.IsTitre())
            return ERR_BOUCLE_DOIT_ETRE_VIDE;
        const Compte* b = CompteMapGet(core, nw.closing);
        if (b == nullptr)
            return ERR_BOUCLE_INEXISTANT;
        if (b->IsGroupe())
            return ERR_BOUCLE_GROUPE;
        if (b->IsTitre() || (b->flags & kCompteResultatInter))
            return ERR_BOUCLE_TITRE;
    }
    // Unlike vedrin_compte_ajoute, which clears a closing on the account itself, this function
    // refuses it.
    if (hasClosing && Same(nw.closing, nw.number))
        return ERR_BOUCLE_SUR_LUI_MEME;
    if (nw.order < 1 || nw.order > 9)
        return ERR_ORDRE_INCORRECT;

    // The index key views the record's number, so it leaves before the number is overwritten.
    vedrin_index_retire(&core->index, oldNumber ? oldNumber : stored->number);
    // When oldNumber is null or equal to the stored number, this second call repeats the first;
    // otherwise the keys under both numbers are dropped.
    vedrin_index_retire(&core->index, stored->number);
    CommentaireCompte comment = std::move(stored->comment);  // the stored record keeps its comment
    stored->Assign(nw);
    stored->comment = std::move(comment);
    stored->level = static_cast<std::uint16_t>(LevelOf(core, stored));
    // The modification bits are cleared after each accepted change.
    stored->flags &= ~kCompteModifBits;
    stored->ReplaceTabs();
    // The record is indexed again under its new number, which now lives in the stored record the
    // key views.
    core->index.emplace(std::string_view(stored->number), stored);
    // Without resort, both lists keep their order even if the number changed, and *position stays
    // as it was.
    if (resort) {
        PtrList* chart = &core->comptes;
        PtrListRemoveAt(chart, vedrin_liste_index(chart, stored));
        PtrListInsert(chart, stored, OrderedPlace(chart, stored->number));
        if (list != chart) {
            PtrListRemoveAt(list, *position);
            const int at = OrderedPlace(list, stored->number);
            PtrListInsert(list, stored, at);
            *position = vedrin_liste_index(list, stored);
        } else {
            *position = vedrin_liste_index(chart, stored);
        }
    }
    // A new group also shifts the level of every account below this one, so all levels are
    // recomputed.
    if (groupChanged)
        vedrin_niveaux_calcule(core);
    return 0;
}

// Returns 1 when no account is at the position. With a null list (loading), no rule is checked and
// the hook's answer is ignored.
int vedrin_compte_supprime(Vizadu* core, PtrList* list, int position)
{
    if (list == nullptr) {
        Compte* account = CompteAt(&core->comptes, position);
        if (account == nullptr)
            return 1;
        if (ControleSuppression hook = vedrin_controle_suppression())
            hook(account);
        return RemoveAccount(core, nullptr, -1, account);
    }
    if (core->accessMode != kAccesEcriture)
        return ERR_FICHIER_PROTEGE;
    Compte* account = CompteAt(list, position);
    if (account == nullptr)
        return 1;
    // An account that is used, or protected by kCompteProtegeQM, is refused before the hook is
    // asked.
    if (vedrin_compte_est_utilise(core, account->number, nullptr))
        return ERR_SUPPRESSION_IMPOSSIBLE;
    if (account->flags & kCompteProtegeQM)
        return ERR_SUPPRESSION_QM;
    // A hook answer of 0 cancels the deletion, yet the function still returns 0, the same as a
    // success.
    if (ControleSuppression hook = vedrin_controle_suppression())
        if (hook(account) == 0)
            return 0;
    return RemoveAccount(core, list, position, account);
}

namespace {

// Deletes every account below the group (deepest first), then nothing else; depth bounded by the
// chart's size.
void DeleteBelow(Vizadu* core, PtrList* list, const std::string& groupNumber, int depth)
{
    // Each level of recursion goes one group deeper, so a group loop stops once the depth exceeds
    // the number of accounts.
    if (depth > core->comptes.count)
        return;
    // Members are collected first, because deleting them while walking the list would change the
    // list under the walk.
    std::vector<Compte*> members;
    PtrListWalk<Compte>(list, 0, [&](Compte* c, int) {
        if (Same(c->group, groupNumber.c_str()))
            members.push_back(c);
        return true;
    });
    for (Compte* m : members) {
        const std::string number = m->number;
        if (m->IsGroupe())
            DeleteBelow(core, list, number, depth + 1);
        const int at = vedrin_liste_index(list, m);
        if (at >= 0)
            vedrin_compte_supprime(core, list, at);
    }
}

}  // namespace

int vedrin_compte_supprime_groupe(Vizadu* core, PtrList* list, int position, int mode)
{
    Compte* group = list ? CompteAt(list, position) : nullptr;
    if (group == nullptr || !group->IsGroupe())
        return vedrin_compte_supprime(core, list, position);
    if (core->accessMode != kAccesEcriture)
        return ERR_FICHIER_PROTEGE;
    std::vector<Compte*> members;
    PtrListWalk<Compte>(list, 0, [&](Compte* c, int) {
        if (c != group && Same(c->group, group->number))
            members.push_back(c);
        return true;
    });
    // Whatever would keep the group itself is weighed before any member moves, so that a refusal
    // leaves the chart as it was. The members naming it as group do not count: they are moving up.
    const std::set<const Compte*> moving(members.begin(), members.end());
    if (IsUsed(core, group->number, nullptr, &moving))
        return ERR_SUPPRESSION_IMPOSSIBLE;
    if (group->flags & kCompteProtegeQM)
        return ERR_SUPPRESSION_QM;
    // Each member moves up to the deleted group's parent, and its level and the levels of
    // everything below it are recomputed. This reparenting stays in place even when a later member
    // deletion is refused.
    for (Compte* m : members) {
        CopyField(m->group, group->group, 24);
        vedrin_niveau_calcule_recursif(core, m);
    }
    // In mode 0 the members stay, one level up; in the other modes those in use stay there too.
    if (mode != 0) {
        for (Compte* m : members) {
            if (mode == 2 && m->IsGroupe())
                DeleteBelow(core, list, m->number, 1);
            const int at = vedrin_liste_index(list, m);
            if (at >= 0)
                vedrin_compte_supprime(core, list, at);
        }
    }
    return vedrin_compte_supprime(core, list, vedrin_liste_index(list, group));
}

// Rewrites only references to the number: the chart fields, the opening counterpart, and the debit
// and credit side of each entry. The account's own number and the index are left to the caller.
int vedrin_compte_renomme(Vizadu* core, const char* oldNumber, const char* newNumber)
{
    // A placeholder side carries no account: it is never renamed, and no reference becomes one.
    if (oldNumber[0] == 0 || vedrin_compte_est_special(oldNumber) || vedrin_compte_est_special(newNumber))
        return 0;
    const std::string from = oldNumber;
    const std::string to = newNumber;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        // The mirror partner is renamed here, although IsUsed does not count it as a use.
        for (char* field : {c->group, c->closing, c->vatAccount, c->vatAccount2, c->mirrorPartner})
            if (from == field)
                CopyField(field, to.c_str(), 24);
        return true;
    });
    // The counterpart of the opening entries names the account as its entries do.
    if (from == core->openingAccount)
        CopyField(core->openingAccount, to.c_str(), 24);
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        if (from == e->debitAccount)
            e->SetCompteDebit(to.c_str());
        if (from == e->creditAccount)
            e->SetCompteCredit(to.c_str());
        return true;
    });
    return 0;
}

// Stores the record exactly as given, with no rule checks and no level or flag recalculation. The
// index is re-keyed only when the number differs, and the stored comment is kept.
int vedrin_compte_ecrit(Vizadu* core, PtrList* list, int position, const Compte* record)
{
    Compte* stored = CompteAt(list, position);
    if (stored == nullptr)
        return -1;
    const bool renumbered = !Same(stored->number, record->number);
    if (renumbered)
        vedrin_index_retire(&core->index, stored->number);
    CommentaireCompte comment = std::move(stored->comment);
    stored->Assign(*record);
    stored->comment = std::move(comment);
    if (renumbered)
        core->index.emplace(std::string_view(stored->number), stored);
    return 0;
}

// Returns 1 when no account is at the position, otherwise copies the record into out and returns
// 0; the core is not used.
int vedrin_compte_lit(const Vizadu*, const PtrList* list, int position, Compte* out)
{
    const Compte* stored = CompteAt(list, position);
    if (stored == nullptr)
        return 1;
    out->Assign(*stored);
    return 0;
}

// A null text compares as an empty comment but is passed to Set unchanged. The function returns 1
// whether or not the comment changed.
int vedrin_compte_commentaire_fixe(Compte* account, const char* text)
{
    if (!Same(account->comment, text == nullptr ? "" : text))  // an equal comment is kept as it is
        account->comment.Set(text);
    return 1;
}

// ---- Rules and queries -----------------------------------------------------------------------------

int vedrin_miroir_verifie_unique(const Compte* account, const Vizadu* core, const Compte* ignore)
{
    // Only a mirror account that has a partner is checked. The conflict is another mirror account,
    // other than ignore and with a different number, that has the same partner; comparing numbers
    // lets the record pass against its own stored copy even when ignore is null.
    if (!account->IsMiroir() || account->mirrorPartner[0] == 0)
        return 0;
    int result = 0;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        if (c != ignore && c->IsMiroir() && !Same(c->number, account->number) &&
            Same(c->mirrorPartner, account->mirrorPartner))
            result = ERR_MIROIR_EXISTANT;
        return result == 0;
    });
    return result;
}

// The result is the reverse of an error flag: 1 means no cycle was found (the walk reached kEnd),
// and 0 means the account lies above its own group or the chain loops.
int vedrin_groupe_verifie_circulaire(const Vizadu* core, const Compte* account)
{
    const Walk w = WalkGroups(core, account->group, [&](const Compte* g) {
        return g->IsGroupe() && Same(g->group, account->number);
    });
    return w == Walk::kEnd ? 1 : 0;
}

int vedrin_compte_est_utilise(const Vizadu* core, const char* number, bool* entryBlocked)
{
    return IsUsed(core, number, entryBlocked, nullptr);
}

// Usage bits: 1 named as group, 2 closing target of a non-balance account, 32 closing target of a
// balance account, 4 debited or credited in an entry, 8 VAT account, 16 mirror partner, 128
// opening counterpart. Example: a group with members that is also debited once gives 1|4 = 5.
int vedrin_compte_usages(const Vizadu* core, const char* number)
{
    int bits = 0;
    if (number[0] == 0 || vedrin_compte_est_special(number))
        return 0;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        if (Same(c->group, number))
            bits |= 1;
        if (Same(c->closing, number))
            bits |= (c->category & kCatMaskBilan) ? 32 : 2;
        if (Same(c->vatAccount, number) || Same(c->vatAccount2, number))
            bits |= 8;
        if (c->IsMiroir() && Same(c->mirrorPartner, number))
            bits |= 16;
        return true;
    });
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        if (Same(e->debitAccount, number) || Same(e->creditAccount, number))
            bits |= 4;
        // The entry walk stops at the first entry, since bit 4 cannot be set twice.
        return !(bits & 4);
    });
    if (core->openingSwitch && Same(core->openingAccount, number))
        bits |= 128;
    return bits;
}

// One bit per differing field: 1 number, 4 category, 16 flags, 32 group, 64 VAT account, 128
// closing, 256 order, 512 currency, 1024 cost centre, 2048 cost-centre mode. Bits 2 and 8 are
// never set, and titles and the second VAT account are not compared.
int vedrin_compte_compare(const Compte* a, const Compte* b)
{
    int bits = 0;
    bits |= Same(a->number, b->number) ? 0 : 1;
    bits |= a->category == b->category ? 0 : 4;
    bits |= a->flags == b->flags ? 0 : 16;
    bits |= Same(a->group, b->group) ? 0 : 32;
    bits |= Same(a->vatAccount, b->vatAccount) ? 0 : 64;
    bits |= Same(a->closing, b->closing) ? 0 : 128;
    bits |= a->order == b->order ? 0 : 256;
    bits |= a->currency == b->currency ? 0 : 512;
    bits |= a->costCentre == b->costCentre ? 0 : 1024;
    bits |= a->costCentreMode == b->costCentreMode ? 0 : 2048;
    return bits;
}

int vedrin_compte_niveau(const Vizadu* core, const Compte* account) { return LevelOf(core, account); }

// Recomputes every level and maxLevel in chart order. Each level is taken from the group chain
// alone, so the order does not matter. A loop does not stop the pass: every level is still set,
// and only the return value reports ERR_GROUPE_CIRCULAIRE.
int vedrin_niveaux_calcule(Vizadu* core)
{
    core->maxLevel = 0;
    bool loops = false;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        // A title keeps no group or amounts, so its level always comes out 0.
        if (c->IsTitre()) {
            c->budgets[1] = c->budgets[2] = 0;
            c->previous[0] = 0;
            c->storedAmount = 0;
            c->group[0] = 0;
        }
        c->level = static_cast<std::uint16_t>(LevelOf(core, c));
        if (c->level > core->maxLevel)
            core->maxLevel = c->level;
        // A level of 9 is ambiguous, so only those accounts are walked again with a predicate that
        // never matches; only kLoop marks a real cycle.
        if (c->level >= 9)
            loops = loops || WalkGroups(core, c->group, [](const Compte*) { return false; }) == Walk::kLoop;
        return true;
    });
    return loops ? ERR_GROUPE_CIRCULAIRE : 0;
}

// Sets the level of the account and of every account below it. The seen set keeps a group loop
// from queuing the same account twice; each account taken from pending costs one walk over the
// whole chart.
void vedrin_niveau_calcule_recursif(Vizadu* core, Compte* account)
{
    // Breadth first over the members; each account is visited at most once.
    std::vector<Compte*> pending{account};
    std::set<const Compte*> seen{account};
    while (!pending.empty()) {
        Compte* a = pending.back();
        pending.pop_back();
        a->level = static_cast<std::uint16_t>(LevelOf(core, a));
        PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
            if (Same(c->group, a->number) && seen.insert(c).second)
                pending.push_back(c);
            return true;
        });
    }
}

// Runs a full recalculation on each call, so the result is current but costs a full pass over the
// chart.
int vedrin_niveau_max(Vizadu* core)
{
    vedrin_niveaux_calcule(core);
    return core->maxLevel;
}

// A group is terminal (1) when no other group names it as its parent; detail members do not count.
// For example, G1 holding only detail accounts gets 1, but it gets 0 once a subgroup G2 names it.
void vedrin_groupes_marque_terminaux(Vizadu* core)
{
    std::set<std::string_view> named;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        if (c->IsGroupe() && c->group[0] != 0)
            named.insert(std::string_view(c->group));
        return true;
    });
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        if (c->IsGroupe())
            c->terminalGroup = named.count(std::string_view(c->number)) ? 0 : 1;
        return true;
    });
}

// Groups with a currency start with sameCurrency 1 and groups without one get 0. The second pass
// clears the flag when a direct detail member has a different currency. Only direct members count,
// and titles, groups and intermediate-result accounts are skipped. The parent is looked up in the
// index, so it may lie outside the list.
void vedrin_monnaie_groupes(Vizadu* core, const PtrList* list)
{
    PtrListWalk<Compte>(list, 0, [&](Compte* c, int) {
        if (c->IsGroupe())
            c->sameCurrency = c->currency != 0 ? 1 : 0;
        return true;
    });
    PtrListWalk<Compte>(list, 0, [&](Compte* c, int) {
        if (c->IsTitre() || c->IsGroupe() || (c->flags & kCompteResultatInter))
            return true;
        Compte* g = CompteMapGet(core, c->group);
        if (g != nullptr && g->currency != 0 && g->currency != c->currency)
            g->sameCurrency = 0;
        return true;
    });
}

void vedrin_monnaie_groupes_tous(Vizadu* core) { vedrin_monnaie_groupes(core, &core->comptes); }

// The chain starts at the account's group, so an account is never counted as inside itself. An
// unknown number gives 0, and so does a loop unless the group was reached before the limit.
int vedrin_compte_dans_groupe(const Vizadu* core, const char* number, const char* groupNumber)
{
    const Compte* a = CompteMapGet(core, number);
    if (a == nullptr)
        return 0;
    return WalkGroups(core, a->group, [&](const Compte* g) { return Same(g->number, groupNumber); }) ==
                   Walk::kFound
               ? 1
               : 0;
}

int vedrin_compte_dans_groupe_compte(const Vizadu* core, const char* number, const Compte* group)
{
    const Compte* a = CompteMapGet(core, number);
    if (a == nullptr)
        return 0;
    return WalkGroups(core, a->group, [&](const Compte* g) { return g == group; }) == Walk::kFound ? 1 : 0;
}

int vedrin_compte_sous_groupe(const Vizadu* core, const char* number, const Compte* group)
{
    return vedrin_compte_dans_groupe_compte(core, number, group);
}

// out always receives the short number first, and it is replaced only on a match. Completion
// happens only in municipal files, and the return value is 1 when a full number was found.
int vedrin_compte_complete_numero(const Vizadu* core, const char* shortNumber, std::string* out)
{
    char copy[25];
    CopyField(copy, shortNumber, 24);
    *out = copy;
    if (!core->municipal)
        return 0;
    std::string prefix;
    // The prefix is taken from the first balance account whose number contains a dot, up to and
    // including the dot; for example, "12.345" gives "12.".
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        const char* dot = (c->category & kCatMaskBilan) ? std::strchr(c->number, '.') : nullptr;
        if (dot != nullptr)
            prefix.assign(static_cast<const char*>(c->number), dot + 1);
        return dot == nullptr;
    });
    if (prefix.empty())
        return 0;
    int found = 0;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        if (std::strncmp(c->number, prefix.c_str(), prefix.size()) != 0)
            return true;
        // The rest of each prefixed number is compared with the short number, and the walk stops
        // at the first equal or greater one. With prefix "12." and short number "345", the account
        // "12.345" fills out; a match placed after a greater number is not reached.
        const int cmp = CompareBytes(c->number + prefix.size(), shortNumber);
        if (cmp == 0) {
            *out = c->number;
            found = 1;
        }
        return cmp < 0;
    });
    return found;
}

// Follows closing targets until one is empty, a placeholder, or unknown, and stores the last
// account reached. For example, if A closes to B, B to C and C has no closing, *last is C. A
// closing cycle, including an account closing on itself, runs past the chart's size and returns
// ERR_BOUCLE_SUR_LUI_MEME without setting *last.
int vedrin_boucle_dernier(const Vizadu* core, const Compte* account, Compte** last)
{
    const Compte* at = account;
    const int limit = core->comptes.count;
    for (int steps = 0; at->closing[0] != 0 && !vedrin_compte_est_special(at->closing); ++steps) {
        const Compte* next = CompteMapGet(core, at->closing);
        if (next == nullptr)
            break;
        if (steps >= limit)
            return ERR_BOUCLE_SUR_LUI_MEME;
        at = next;
    }
    *last = const_cast<Compte*>(at);
    return 0;
}

// Stops at the first account whose group chain or closing chain loops. For the same account, a
// group loop is reported ahead of a closing loop.
int vedrin_chaines_verifie(const Vizadu* core)
{
    int result = 0;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        if (WalkGroups(core, c->group, [](const Compte*) { return false; }) == Walk::kLoop)
            result = ERR_GROUPE_CIRCULAIRE;
        Compte* last = nullptr;
        if (result == 0 && vedrin_boucle_dernier(core, c, &last) != 0)
            result = ERR_BOUCLE_SUR_LUI_MEME;
        return result == 0;
    });
    return result;
}

// ---- Lists, vectors and maps -----------------------------------------------------------------------

namespace {

// Drops the general bit when the more specific one is set, so filters compare against the narrower
// category. Example: kCatProduit|kCatFonctProduit folds to kCatFonctProduit.
std::uint16_t FoldCategory(std::uint16_t cat)
{
    if (cat & kCatFonctProduit)
        cat &= ~kCatProduit;
    if (cat & kCatInvestCharge)
        cat &= ~kCatCharge;
    if (cat & kCatInvestProduit)
        cat &= ~kCatProduit;
    return cat;
}

bool PassesFilter(const Vizadu* core, Compte* c, const Compte* f, bool withGroups, bool withDetails,
                  bool onlyUsed, bool withoutMirrors, bool withoutHidden)
{
    // A hook answer of 1 excludes the account before any other test runs.
    if (FiltreCompte hook = vedrin_filtre_comptes())
        if (hook(c) == 1)
            return false;
    if (f != nullptr) {
        if (f->number[0] != 0) {
            // A number filter that starts with '*' is a wildcard; any other number filter must
            // match exactly, byte for byte.
            if (f->number[0] != '*' ? !Same(f->number, c->number)
                                    : vedrin_joker_compare(c->number, f->number, false) != 0)
                return false;
        }
        const std::uint16_t cat = FoldCategory(c->category);
        // A zero category on either side lets the account through.
        if (f->category != 0 && cat != 0 && !(f->category & cat))
            return false;
        // The title filter always goes through the wildcard comparison, so even without a star it
        // matches after case and accent folding.
        if (f->titles[0][0] != 0 && vedrin_joker_compare(c->GetTitre(core), f->titles[0], false) != 0)
            return false;
        // The filter's flags are read as signed. A positive value requires at least one of its
        // bits, and a negative value excludes accounts having any bit of its negation; for
        // example, -4 drops accounts with bit 4.
        const std::int32_t fl = static_cast<std::int32_t>(f->flags);
        if (fl > 0 && !(c->flags & static_cast<std::uint32_t>(fl)))
            return false;
        if (fl < 0 && (c->flags & static_cast<std::uint32_t>(-fl)))
            return false;
        // A non-zero debit in the filter keeps only accounts that have some debit or credit.
        if (f->debit != 0 && c->debit == 0 && c->credit == 0)
            return false;
    }
    if ((!withGroups && c->IsGroupe()) || (!withDetails && !c->IsGroupe()))
        return false;
    // The used flag is refreshed by the list builders before this runs whenever onlyUsed is set.
    if (onlyUsed && !c->used)
        return false;
    if (withoutMirrors && c->IsMiroir())
        return false;
    return !(withoutHidden && c->IsCache());
}

}  // namespace

// *out stays null on any failure. The new list holds pointers to the chart's own records, in chart
// order.
int vedrin_comptes_liste(Vizadu* core, PtrList** out, const Compte* filter, bool withGroups,
                         bool withDetails, bool onlyUsed, bool withoutMirrors, bool withoutHidden)
{
    *out = nullptr;
    PtrList* list = new (std::nothrow) PtrList;
    if (list == nullptr || PtrListCreate(list, kListeComptes, false) != 0) {
        delete list;
        return ERR_MEMOIRE_PLEINE;
    }
    if (onlyUsed)
        vedrin_comptes_marque_utilises(core);
    bool failed = false;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        if (PassesFilter(core, c, filter, withGroups, withDetails, onlyUsed, withoutMirrors, withoutHidden))
            failed = PtrListAppend(list, c) != 0;
        return !failed;
    });
    if (failed) {
        FreeEcritureList(&list);
        return ERR_MEMOIRE_PLEINE;
    }
    *out = list;
    return 0;
}

// Besides filling out, it writes each kept account's index in the vector into its position field.
void vedrin_comptes_vecteur(std::vector<Compte*>* out, Vizadu* core, const Compte* filter,
                            bool withGroups, bool withDetails, bool onlyUsed, bool withoutMirrors,
                            bool withoutHidden)
{
    out->clear();
    if (onlyUsed)
        vedrin_comptes_marque_utilises(core);
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        if (PassesFilter(core, c, filter, withGroups, withDetails, onlyUsed, withoutMirrors, withoutHidden)) {
            c->position = static_cast<std::int32_t>(out->size());
            out->push_back(c);
        }
        return true;
    });
}

// Keeps accounts that can take postings: no titles, groups, mirrors or hidden accounts.
void vedrin_comptes_imputables(std::vector<Compte*>* out, const Vizadu* core)
{
    out->clear();
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        if (!c->IsTitre() && !c->IsGroupe() && !c->IsMiroir() && !c->IsCache())
            out->push_back(c);
        return true;
    });
}

// Only direct members are returned, in chart order.
void vedrin_groupe_membres(const Vizadu* core, const Compte* group, std::vector<Compte*>* out)
{
    out->clear();
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        if (Same(c->group, group->number))
            out->push_back(c);
        return true;
    });
}

namespace {

// Depth first: when withGroups is set, each subgroup is appended before its own members. Nesting
// deeper than the source's size is reported as ERR_GROUPE_CIRCULAIRE, and the first error stops
// the walk.
int MembersRec(PtrList* out, const PtrList* source, const char* groupNumber, bool onlyWithMovements,
               bool withGroups, int depth)
{
    if (depth > source->count)
        return ERR_GROUPE_CIRCULAIRE;
    int result = 0;
    PtrListWalk<Compte>(source, 0, [&](Compte* c, int) {
        if (!Same(c->group, groupNumber))
            return true;
        if (c->IsGroupe()) {
            if (withGroups && PtrListAppend(out, c) != 0)
                result = ERR_MEMOIRE_PLEINE;
            if (result == 0)
                result = MembersRec(out, source, c->number, onlyWithMovements, withGroups, depth + 1);
        } else if (!onlyWithMovements || !c->IsSansMouvement()) {
            if (PtrListAppend(out, c) != 0)
                result = ERR_MEMOIRE_PLEINE;
        }
        return result == 0;
    });
    return result;
}

// Unlike MembersRec, a group loop here simply ends the recursion without any error.
void MembersOf(const Vizadu* core, const Compte* group, bool all, std::vector<Compte*>* out, int depth)
{
    if (depth > core->comptes.count)
        return;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        if (!Same(c->group, group->number))
            return true;
        out->push_back(c);
        if (all && c->IsGroupe())
            MembersOf(core, c, all, out, depth + 1);
        return true;
    });
}

}  // namespace

int vedrin_groupe_membres_recursif(PtrList* out, const PtrList* source, const char* groupNumber,
                                   bool onlyWithMovements, bool withGroups)
{
    return MembersRec(out, source, groupNumber, onlyWithMovements, withGroups, 0);
}

// The group itself comes first when withGroups is set and its number is in the index. On any error
// the list is freed and *out stays null.
int BuildCompteSubList(Vizadu* core, PtrList** out, const char* groupNumber, bool onlyWithMovements,
                       bool withGroups)
{
    *out = nullptr;
    PtrList* list = new (std::nothrow) PtrList;
    if (list == nullptr || PtrListCreate(list, kListeComptes, false) != 0) {
        delete list;
        return ERR_MEMOIRE_PLEINE;
    }
    int r = 0;
    if (withGroups)
        if (Compte* g = CompteMapGet(core, groupNumber))
            r = PtrListAppend(list, g) != 0 ? ERR_MEMOIRE_PLEINE : 0;
    if (r == 0)
        r = vedrin_groupe_membres_recursif(list, &core->comptes, groupNumber, onlyWithMovements, withGroups);
    if (r != 0) {
        FreeEcritureList(&list);
        return r;
    }
    *out = list;
    return 0;
}

// Nothing is added without write access or an account at the position. Mode 2 gathers every level
// below, and any other mode only direct members. The account itself comes last, and out is
// appended to without being cleared.
void vedrin_compte_avec_membres(Vizadu* core, const PtrList* list, int position, int mode,
                                std::vector<Compte*>* out)
{
    Compte* account = CompteAt(list, position);
    if (core->accessMode != kAccesEcriture || account == nullptr)
        return;
    MembersOf(core, account, mode == 2, out, 0);
    out->push_back(account);
}

// Only entry sides and closing targets count here, not groups or VAT fields; each account appears
// once, in the order it was first seen.
void vedrin_comptes_utilises(const Vizadu* core, std::vector<Compte*>* out)
{
    out->clear();
    std::set<const Compte*> seen;
    auto add = [&](const char* number) {
        Compte* c = CompteMapGet(core, number);
        if (c != nullptr && seen.insert(c).second)
            out->push_back(c);
    };
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        add(e->debitAccount);
        add(e->creditAccount);
        return true;
    });
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        add(c->closing);
        return true;
    });
}

// Collects the accounts that some account closes to, keyed by number; out is added to, not
// cleared.
void vedrin_comptes_boucle(const Vizadu* core, std::map<std::string, Compte*>* out)
{
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        if (Compte* b = CompteMapGet(core, c->closing))
            (*out)[b->number] = b;
        return true;
    });
}

// Collects every account that appears on an entry side; unknown numbers are skipped and out is not
// cleared.
void vedrin_comptes_mouvementes(const Vizadu* core, std::map<std::string, Compte*>* out)
{
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        for (const char* number : {e->debitAccount, e->creditAccount})
            if (Compte* c = CompteMapGet(core, number))
                (*out)[c->number] = c;
        return true;
    });
}

// Only entries set the used flag; references from other accounts leave it at 0.
void vedrin_comptes_marque_utilises(Vizadu* core)
{
    PtrListWalk<Compte>(&core->comptes, 0, [](Compte* c, int) {
        c->used = 0;
        return true;
    });
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        for (const char* number : {e->debitAccount, e->creditAccount})
            if (Compte* c = CompteMapGet(core, number))
                c->used = 1;
        return true;
    });
}

// ---- Patterns --------------------------------------------------------------------------------------

void vedrin_liste_motifs_fixe(MatcherListeMotifs matcher) { g_matcher = matcher; }

// Returns 0 on a match and -1 otherwise. A star counts only at the very start or end of the
// pattern, and both strings are folded by MakeUpperNoAccentsNbsp before comparing. "AB*" tests a
// prefix, "*AB" a suffix, "*AB*" containment. A lone "*" leaves an empty suffix and matches any
// non-empty text, while an empty pattern matches only empty text.
int vedrin_joker_compare(const char* text, const char* pattern, bool usePatternList)
{
    if (usePatternList && g_matcher != nullptr)
        return g_matcher(pattern, text, 0x1) ? 0 : -1;
    if (pattern[0] == 0)
        return text[0] == 0 ? 0 : -1;
    if (text[0] == 0)
        return -1;
    std::string p = pattern;
    const bool leading = p.front() == '*';
    if (leading)
        p.erase(0, 1);
    const bool trailing = !p.empty() && p.back() == '*';
    if (trailing)
        p.pop_back();
    std::string t = text;
    vizui::MakeUpperNoAccentsNbsp(p);
    vizui::MakeUpperNoAccentsNbsp(t);
    if (!leading && !trailing)
        return t == p ? 0 : -1;
    if (!leading)
        return t.compare(0, p.size(), p) == 0 ? 0 : -1;
    if (!trailing)
        return t.size() >= p.size() && t.compare(t.size() - p.size(), p.size(), p) == 0 ? 0 : -1;
    return t.find(p) != std::string::npos ? 0 : -1;
}
