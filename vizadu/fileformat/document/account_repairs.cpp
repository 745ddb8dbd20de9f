// Repairs of the chart of accounts after load.
#include "vizadu/fileformat/document/account_repairs.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"

namespace fileformat {

namespace {

// TemplateFor never picks an account with any of these flags, so a created account cannot copy a
// title, group or mirror role, or this last flag, from its model.
constexpr std::uint32_t kTemplateExcluded = kCompteTitreFlag | kCompteGroupeFlag | kCompteMiroirFlag | kCompteResultatInter;
// FillMissingOuvBouclComptes leaves the chart alone when it has fewer balance-sheet accounts than
// this: with 29 it stops, and with 30 it counts closing accounts.
constexpr std::size_t kMinBalanceSheetAccounts = 30;
constexpr const char* kIndent = " > ";
constexpr std::size_t kFirstSharedText = 60;  // the indent and the two spacing texts
// Together with kFirstSharedText this makes CleanTitlesIndent copy positions 60, 61 and 62, and
// skip any language list shorter than 63.
constexpr std::size_t kSharedTexts = 3;
constexpr const char* kMissingTitle = "XXXX";

bool IsBilan(const Compte* a) { return (a->category & kCatMaskBilan) != 0; }
bool IsExploitation(const Compte* a) { return (a->category & kCatExploitation) != 0; }

// Copies the chart's account pointers into a vector, so callers can sort or filter them without
// touching the core list; the callback returns true for every account.
std::vector<Compte*> Chart(Vizadu* core)
{
    std::vector<Compte*> out;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
        out.push_back(a);
        return true;
    });
    return out;
}

template <class F>
void ForEachEntry(Vizadu* core, F&& f)
{
    // f cannot end the walk: its result is dropped and the callback returns true each time.
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        f(*e);
        return true;
    });
}

bool ByteLess(const std::string& a, const std::string& b)
{
    // Uses CompareBytes rather than std::string's operator<, so this order matches the byte order
    // of the other sorts here.
    return CompareBytes(a.c_str(), b.c_str()) < 0;
}

// The nearest account below the number that may serve as a template, else the nearest above it.
const Compte* TemplateFor(const std::vector<Compte*>& byNumber, const std::string& number)
{
    auto usable = [](const Compte* a) { return (a->flags & kTemplateExcluded) == 0; };
    // byNumber must be sorted by the same CompareBytes order. With 4000, 4100 (a group) and 4200,
    // the search for 4150 lands on 4200, steps back to 4100 and skips it, then returns 4000.
    auto at = std::lower_bound(byNumber.begin(), byNumber.end(), number, [](const Compte* a, const std::string& n) {
        return CompareBytes(a->GetNumero(), n.c_str()) < 0;
    });
    for (auto below = at; below != byNumber.begin();) {
        --below;
        if (usable(*below)) return *below;
    }
    // This runs only when no usable account lies below; it starts at at itself, then moves upward.
    for (auto above = at; above != byNumber.end(); ++above)
        if (usable(*above)) return *above;
    return nullptr;
}

// Which side of an opening entry is its operating side: 0 debit, 1 credit, -1 neither.
int OperatingSide(Vizadu* core, const Ecriture& e)
{
    // Only entries flagged as opening count. Both accounts must resolve in the map, so an entry
    // that names an unknown account gives -1.
    if (!(e.flags & kEcrOuverture)) return -1;
    const Compte* debit = CompteMapGet(core, e.debitAccount);
    const Compte* credit = CompteMapGet(core, e.creditAccount);
    if (debit == nullptr || credit == nullptr) return -1;
    // Debit is tested first, so if both sides carry both kinds of bits the result is 0.
    if (IsExploitation(debit) && IsBilan(credit)) return 0;
    if (IsExploitation(credit) && IsBilan(debit)) return 1;
    return -1;
}

std::string TrimBlanks(const std::string& text)
{
    // Only spaces are trimmed, not tabs. An empty or all-space text gives "", and "  ab " gives
    // substr(2, 2) = "ab".
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string TrimTrailingBlanks(std::string text)
{
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

void StripIndent(std::string& title, const std::string& indent)
{
    // An empty indent would match without end, so it returns early. The size test keeps one copy
    // when a title is nothing but indents: " >  > " ends as " > ".
    if (indent.empty()) return;
    while (title.size() > indent.size() && title.compare(0, indent.size(), indent) == 0)
        title.erase(0, indent.size());
}

}  // namespace

std::vector<std::string> CreateMissingComptes(CVedrinDoc& doc)
{
    Vizadu* core = doc.GetVizadu();
    std::vector<std::string> missing;
    std::set<std::string> seen;
    ForEachEntry(core, [&](Ecriture& e) {
        for (int side = 0; side < 2; ++side) {
            const char* number = side == 0 ? e.debitAccount : e.creditAccount;
            // A side is skipped when its number is empty, when the number is special, or when the
            // core already resolves it to an account.
            if (number[0] == 0 || vedrin_compte_est_special(number) || vedrin_ecriture_compte(core, &e, side) != nullptr)
                continue;
            // seen keeps each number once, while missing keeps the order in which numbers first
            // appear.
            if (seen.insert(number).second) missing.emplace_back(number);
        }
    });
    // When every entry resolves, this returns before sorting the chart.
    if (missing.empty()) return missing;

    std::vector<Compte*> byNumber = Chart(core);
    // The chart is sorted once, before anything is created, so an account added in this loop never
    // serves as the template for a later number.
    std::sort(byNumber.begin(), byNumber.end(),
              [](const Compte* a, const Compte* b) { return CompareBytes(a->GetNumero(), b->GetNumero()) < 0; });
    for (const std::string& number : missing) {
        Compte record;
        // Clearing first means that, without a template, the record gets only the title and number
        // set below.
        record.Clear();
        if (const Compte* model = TemplateFor(byNumber, number)) {
            record.Assign(*model);
            record.ClearMontants();  // a copy owns neither the comment nor the attachment set
            // The model's mark and hidden flags are not carried over.
            record.flags &= ~(kCompteMarqueFlag | kCompteCacheFlag);
        }
        record.SetTitreLangue(core->language, kMissingTitle);
        record.SetNumero(number.c_str());
        int position = -1;
        // The add's result is not read, so a number stays in the returned list whether or not the
        // core accepts it.
        vedrin_compte_ajoute(core, nullptr, &position, &record, false, false);
    }
    return missing;
}

void FindCompteSoldesNouveau(CVedrinDoc& doc, SoldesNouveau& setting)
{
    Vizadu* core = doc.GetVizadu();
    // A setting that already names an existing account is kept as it is, its switch included.
    if (!setting.compte.empty() && CompteMapGet(core, setting.compte.c_str()) != nullptr) return;
    setting.compte.clear();
    std::map<std::string, int> tally;  // byte order of the numbers
    ForEachEntry(core, [&](const Ecriture& e) {
        const int side = OperatingSide(core, e);
        // Each opening entry adds one vote for the account on its operating side.
        if (side >= 0) ++tally[side == 0 ? e.debitAccount : e.creditAccount];
    });
    for (const Compte* a : Chart(core))
        if (IsBilan(a) && a->IsDetail()) ++tally[a->GetBoucle()];
    int best = 0;
    for (const auto& [number, count] : tally) {
        // The strict > keeps the byte-smallest number among equal counts: {"120":3,"890":3} picks
        // "120".
        if (!number.empty() && count > best) {
            best = count;
            setting.compte = number;
        }
    }
    // This line can only turn the switch off; finding an account does not turn it on.
    if (setting.compte.empty()) setting.actif = false;
}

int ReplaceCompteOuverture(CVedrinDoc& doc, bool countOnly, const std::string& number)
{
    Vizadu* core = doc.GetVizadu();
    int count = 0;
    ForEachEntry(core, [&](Ecriture& e) {
        const int side = OperatingSide(core, e);
        if (side < 0) return;
        const char* current = side == 0 ? e.debitAccount : e.creditAccount;
        // Entries already on number are not counted, so running again after a replacement returns
        // 0.
        if (number == current) return;
        ++count;
        // With countOnly the count is the same as a real run would give, but nothing changes.
        if (countOnly) return;
        side == 0 ? e.SetCompteDebit(number.c_str()) : e.SetCompteCredit(number.c_str());
        // The cached account of that side is refreshed as well.
        e.accounts[side] = CompteMapGet(core, number.c_str());
    });
    return count;
}

int ReplaceCompteSoldesNouveau(CVedrinDoc& doc, bool countOnly, const SoldesNouveau& setting)
{
    // The setting's actif switch is not consulted.
    return ReplaceCompteOuverture(doc, countOnly, setting.compte);
}

void RepairComptesGroupes(CVedrinDoc& doc)
{
    Vizadu* core = doc.GetVizadu();
    for (Compte* a : Chart(core)) {
        // Every non-detail account loses its closing account, even when it has no group field.
        if (!a->IsDetail()) a->SetBoucle("");
        if (a->GetGroupe()[0] == 0) continue;
        if (const Compte* named = CompteMapGet(core, a->GetGroupe())) {
            // A group field that names an existing account is kept only when that account is a
            // group.
            if (!named->IsGroupe()) a->SetGroupe("");
            continue;
        }
        // Only a field that names no account is retried without its trailing blanks. "60  " is
        // stored as the exact number of group "60"; if the trimmed text finds no group, the field
        // stays as it was.
        const std::string trimmed = TrimTrailingBlanks(a->GetGroupe());
        const Compte* group = CompteMapGet(core, trimmed.c_str());
        if (group != nullptr && group->IsGroupe()) a->SetGroupe(group->GetNumero());
    }
}

void RepairComptesMiroir(CVedrinDoc& doc)
{
    Vizadu* core = doc.GetVizadu();
    for (Compte* a : Chart(core)) {
        // A mirror whose partner resolves is left alone; the others lose both the flag and the
        // partner number.
        if (!a->IsMiroir() || CompteMapGet(core, a->GetCompteMiroir()) != nullptr) continue;
        a->flags &= ~kCompteMiroirFlag;
        a->SetCompteMiroir("");
    }
}

void FillMissingOuvBouclComptes(CVedrinDoc& doc, bool soldesNouveauActif)
{
    // With the opening-balance switch on, no closing account is filled.
    if (soldesNouveauActif) return;
    std::vector<Compte*> bilan;
    for (Compte* a : Chart(doc.GetVizadu()))
        if (IsBilan(a)) bilan.push_back(a);
    if (bilan.size() < kMinBalanceSheetAccounts) return;
    std::map<std::string, int> tally;
    for (const Compte* a : bilan)
        if (!a->IsTitre() && a->GetBoucle()[0] != 0) ++tally[a->GetBoucle()];
    if (tally.empty()) return;
    // Highest count wins; among equal counts the greatest number, as the map's last of them.
    auto chosen = tally.begin();
    // The >= moves chosen to each later equal count: {"120":4,"890":4,"891":2} ends on "890".
    for (auto it = tally.begin(); it != tally.end(); ++it)
        if (it->second >= chosen->second) chosen = it;
    const std::string& number = chosen->first;
    for (Compte* a : bilan)
        if (!a->IsTitre() && a->GetBoucle()[0] == 0 && number != a->GetNumero()) a->SetBoucle(number.c_str());
}

void CleanTitlesIndent(CVedrinDoc& doc, const std::string& translatedIndent)
{
    for (Compte* a : Chart(doc.GetVizadu())) {
        for (int slot = 0; slot < DocTextesLangues::kLangues; ++slot) {
            std::string title = a->GetTitreLangue(slot);
            const std::string before = title;
            StripIndent(title, kIndent);
            StripIndent(title, translatedIndent);
            // The standard indent is stripped before the translated one, and only titles that
            // changed are written back.
            if (title != before) a->SetTitreLangue(slot, title.c_str());
        }
    }
    auto& listes = doc.TextesLangues().listes;
    const TextesListe& first = listes[0];
    // If the first language's list is too short, no list is touched.
    if (first.size() < kFirstSharedText + kSharedTexts) return;
    for (std::size_t lang = 1; lang < listes.size(); ++lang) {
        // Target lists that are too short are skipped, not grown.
        if (listes[lang].size() < kFirstSharedText + kSharedTexts) continue;
        for (std::size_t i = kFirstSharedText; i < kFirstSharedText + kSharedTexts; ++i) listes[lang][i] = first[i];
    }
}

void RepairCentreNames(CVedrinDoc& doc)
{
    CIDObList& centres = doc.Listes().centres;
    std::vector<CIDObject*> sorted(centres.begin(), centres.end());
    // The byte-sorted order fixes which centre gets renamed first, whatever the list order.
    std::sort(sorted.begin(), sorted.end(),
              [](const CIDObject* a, const CIDObject* b) { return ByteLess(a->GetName(), b->GetName()); });
    auto taken = [&](const std::string& name) {
        // This checks the current names of all centres, so renames made earlier in this call
        // count.
        return std::any_of(sorted.begin(), sorted.end(), [&](const CIDObject* c) { return c->GetName() == name; });
    };
    // Pass 0 only trims, and only when the trimmed name is free. Later passes put "_" in front of
    // names still untrimmed or empty; after pass 1 every name is trimmed and non-empty.
    for (std::size_t pass = 0; pass < sorted.size(); ++pass) {
        for (CIDObject* c : sorted) {
            const std::string trimmed = TrimBlanks(c->GetName());
            // Names that are already trimmed and non-empty are skipped in every pass.
            if (!trimmed.empty() && trimmed == c->GetName()) continue;
            if (pass == 0) {
                if (!trimmed.empty() && !taken(trimmed)) c->SetName(trimmed);
                continue;
            }
            std::string name = trimmed;
            // Underscores are added until the name is free: if "A" and "_A" are taken, "A "
            // becomes "__A".
            do name = "_" + name;
            while (taken(name));
            c->SetName(name);
        }
    }
}

std::vector<std::pair<std::string, std::string>> RepareComptesAvecEspaces(CVedrinDoc& doc)
{
    std::vector<std::pair<std::string, std::string>> conflicts;
    Vizadu* core = doc.GetVizadu();
    // A document without a core gives no conflicts and no changes.
    if (core == nullptr) return conflicts;
    std::vector<std::pair<Compte*, std::string>> spaced;  // account and its trimmed number
    std::set<std::string> plain;
    for (Compte* a : Chart(core)) {
        // Only trailing spaces count; an account whose number has only leading spaces goes into
        // plain.
        std::string trimmed = TrimTrailingBlanks(a->GetNumero());
        if (trimmed != a->GetNumero())
            spaced.emplace_back(a, std::move(trimmed));
        else
            plain.insert(a->GetNumero());
    }
    for (const auto& [a, trimmed] : spaced)
        if (plain.count(trimmed) != 0) conflicts.emplace_back(a->GetNumero(), trimmed);
    // Any conflict leaves every account and every entry unchanged.
    if (!conflicts.empty()) return conflicts;
    std::map<std::string, std::string> renamed;  // old number -> trimmed number
    for (const auto& [a, trimmed] : spaced) {
        renamed.emplace(a->GetNumero(), trimmed);
        Compte record;
        record.Assign(*a);
        record.SetNumero(trimmed.c_str());
        // The account is rewritten through the core at its own list index, from a copy that
        // carries the trimmed number.
        vedrin_compte_ecrit(core, &core->comptes, vedrin_liste_index(&core->comptes, a), &record);
    }
    ForEachEntry(core, [&](Ecriture& e) {
        // Each side is matched on its exact old number and redirected separately.
        if (auto it = renamed.find(e.debitAccount); it != renamed.end()) e.SetCompteDebit(it->second.c_str());
        if (auto it = renamed.find(e.creditAccount); it != renamed.end()) e.SetCompteCredit(it->second.c_str());
    });
    return conflicts;
}

}  // namespace fileformat
