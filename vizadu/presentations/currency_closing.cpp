/*
 * Books one automatic closing entry for each foreign-currency account whose exchange difference is
 * not zero, against the currency's gain or loss account. ClotComptes picks the accounts in chart
 * order, and GetMonnaiesACloturer lists the currencies of the accounts that need closing.
 * CheckComptesChange reports the currencies whose two exchange accounts cannot be found.
 * CloturerMonnaies first checks every entry against a scratch entry list and only afterwards adds
 * the kept entries to the document.
 */
#include "vizadu/presentations/currency_closing.h"

#include <algorithm>
#include <cstring>

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/periphery/closing_helpers.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/engine/core/selection.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/presentations/currency_conversions.h"
#include "vizadu/presentations/rate_texts.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/text_functions.h"

namespace pres {
namespace {

// Once the running width passes this many characters, the next name starts a new indented line.
constexpr std::size_t kLargeurListe = 38;
constexpr std::uint32_t kOptionTitre = 0x1;
constexpr std::uint32_t kOptionCours = 0x2;
constexpr std::uint32_t kSimplesBloquees = 0x1000;   // the file blocks new simple entries

// Currency id 0 yields null without a lookup, and so does a record that is not a CMonnaie.
const CMonnaie* ClotMonnaie(const CVedrinDoc& doc, std::uint16_t id)
{
    return id == 0 ? nullptr : dynamic_cast<const CMonnaie*>(doc.Listes().monnaies.GetById(id));
}

// These result codes from the check do not stop the closing; the entry is kept anyway.
bool ClotCodeAnalytique(int result)
{
    return result >= 41335 && result <= 41338;
}

// The accounts the closing looks at, in chart order.
std::vector<Compte*> ClotComptes(CVedrinDoc& doc, const std::string& premier, const std::string& dernier,
                                 std::uint16_t categories)
{
    std::vector<Compte*> out;
    PtrList* chart = &doc.GetVizadu()->comptes;
    const int count = vedrin_liste_nombre(chart);
    // With categories 0, the range runs from the account numbered premier to the one numbered
    // dernier, and is the whole chart where either is empty or not found; when premier comes after
    // dernier, nothing is returned. With categories set, the range is ignored and the whole chart
    // is filtered by category bits.
    int from = 0, to = count - 1;
    if (categories == 0) {
        for (int i = 0; i < count; ++i) {
            const char* number = static_cast<const Compte*>(PtrListAt(chart, i))->number;
            if (!premier.empty() && premier == number) from = i;
            if (!dernier.empty() && dernier == number) to = i;
        }
    }
    for (int i = from; i <= to; ++i) {
        auto* account = static_cast<Compte*>(PtrListAt(chart, i));
        if (account->currency == 0) continue;
        if (categories != 0 && (account->category & categories) == 0) continue;
        out.push_back(account);
    }
    return out;
}

}  // namespace

// The loss account number is the currency's first label and the gain account its second. An
// unknown currency gives an empty string, which CloturerMonnaies counts as having no counter
// account.
std::string GetComptePerte(const CVedrinDoc& doc, std::uint16_t currency)
{
    const CMonnaie* m = ClotMonnaie(doc, currency);
    return m ? m->libelles[0] : std::string();
}

std::string GetCompteGain(const CVedrinDoc& doc, std::uint16_t currency)
{
    const CMonnaie* m = ClotMonnaie(doc, currency);
    return m ? m->libelles[1] : std::string();
}

// True when every currency finds both of its accounts. Otherwise message names the failing
// currencies, separated by commas and wrapped by kLargeurListe.
bool CheckComptesChange(CVedrinDoc& doc, std::string& message)
{
    std::string list = "  ";
    std::size_t running = 0;
    bool first = true;
    bool missing = false;
    for (const CIDObject* record : doc.Listes().monnaies) {
        const auto* m = dynamic_cast<const CMonnaie*>(record);
        if (m == nullptr) continue;
        Compte* found = nullptr;
        // The gain lookup runs only when the loss lookup succeeds; found is only a scratch output.
        const bool ok = FindCompte(doc, m->libelles[0].c_str(), &found, false) == 0 &&
                        FindCompte(doc, m->libelles[1].c_str(), &found, false) == 0;
        if (ok) continue;
        missing = true;
        if (!first) {
            list += ", ";
            if (running > kLargeurListe) {
                list += "\n  ";
                running = 0;
            }
        }
        first = false;
        list += m->GetName();
        running += m->GetName().size() + 2;
    }
    if (!missing) return true;
    message = plat::FormatText(rc::LoadString(IDS_EXCHANGE_ACCOUNTS_MISSING), {list});
    return false;
}

// Each currency appears once, in the chart order of its first account with a non-zero difference.
// Without a core the list is empty.
std::vector<std::uint16_t> GetMonnaiesACloturer(CVedrinDoc& doc, const std::string& premier,
                                                const std::string& dernier, std::uint16_t categories)
{
    std::vector<std::uint16_t> out;
    if (doc.GetVizadu() == nullptr) return out;
    for (const Compte* account : ClotComptes(doc, premier, dernier, categories)) {
        if (GetDifferenceChange(doc, *account).difference == 0) continue;
        if (std::find(out.begin(), out.end(), account->currency) == out.end()) out.push_back(account->currency);
    }
    return out;
}

// The first pass checks each entry in check-only mode against a scratch list built for the journal
// and records it with SetEcritureCloture. The second pass adds the kept entries to the document
// and stops at the first failure. ecritures counts the entries added, and nonCloturees counts the
// accounts that have no counter account.
ResultatCloture CloturerMonnaies(CVedrinDoc& doc, const ClotureMonnaies& p)
{
    ResultatCloture r;
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return r;
    ClearEcritureCloture(doc);
    PtrList* scratch = nullptr;
    r.resultat = BuildEcritureList(core, &scratch, 0, 0, nullptr, nullptr, p.journal, false, false);
    if (r.resultat != 0) return r;

    struct Generee {
        Ecriture entry;
        Compte* account;
    };
    std::vector<Generee> kept;
    for (Compte* account : ClotComptes(doc, p.premier, p.dernier, p.categories)) {
        const Montant d = GetDifferenceChange(doc, *account).difference;
        if (d == 0) continue;
        // A positive difference debits the account and credits the gain account. A negative one
        // credits the account and debits the loss account for the absolute amount, so -120 books
        // 120 from the loss account to the account.
        const std::string counter = d > 0 ? GetCompteGain(doc, account->currency) : GetComptePerte(doc, account->currency);
        if (counter.empty()) {
            ++r.nonCloturees;
            continue;
        }
        Ecriture e;
        e.Clear();
        e.date = p.date;
        std::string text = d > 0 ? p.texteGain : p.textePerte;
        if (p.options & kOptionTitre) vizui::AppendWord(text, doc.GetCompteTitre(*account));
        if (p.options & kOptionCours)
            vizui::AppendWord(text, FormatMontantSansZeros(doc, ClotMonnaie(doc, account->currency)->cours, true));
        e.SetLibelle(text.c_str());
        e.SetCompteDebit(d > 0 ? account->number : counter.c_str());
        e.SetCompteCredit(d > 0 ? counter.c_str() : account->number);
        e.amount = d > 0 ? d : -d;
        e.journal = p.journal;
        e.quantity = kQuantiteAucune;
        e.flags |= kEcrAutomatique;
        if ((doc.Options().options & kSimplesBloquees) != 0) e.flags |= kEcrBloquee;
        OptionsEnregistre check;
        check.checkOnly = true;
        int position = -1;
        // The check works on a copy, so the kept entry e is the one built here, whatever the check
        // does to tried.
        Ecriture tried = e;
        const int result = doc.EntryRoad().AddEcriture(scratch, &position, tried, check);
        // Any other failing code stops the loop, but the entries kept before it are still added in
        // the second pass.
        if (result != 0 && !ClotCodeAnalytique(result)) {
            r.resultat = result;
            break;
        }
        kept.push_back({e, account});
        SetEcritureCloture(doc, e);
    }
    FreeEcritureList(&scratch);

    for (Generee& g : kept) {
        // The period is set only now, from the entry's date, just before the entry is added.
        g.entry.period = doc.GetPeriodeOfDate(g.entry.date);
        const int result = AddClotureEcriture(doc, &core->ecritures, g.account, g.entry, &r.sansCode);
        if (result != 0) {
            r.resultat = result;
            break;
        }
        ++r.ecritures;
    }
    return r;
}

}  // namespace pres
