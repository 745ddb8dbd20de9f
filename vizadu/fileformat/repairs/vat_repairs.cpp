/*
 * Repairs the VAT data of a loaded document: code rates and flags, the codes of accounts and
 * entries, the rate kinds and rates of linked entries, statement form codes and titles, and saved
 * statements. It also checks the exchange file beside the books. Entry repairs walk a snapshot of
 * the master entry list and treat each stretch of consecutive entries with one link number as a
 * run. RegisterVatRepairSteps wraps each repair in a step that draws a fresh state and skips the
 * code-based repairs while the file's codes are not the document's. With both sets kept, the
 * reduced-rate and code steps leave codes at the old rate of their slot.
 */
#include "vizadu/fileformat/repairs/vat_repairs.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "libquessa/trace_file.h"
#include "vizadu/document/vat/upkeep.h"
#include "vizadu/document/vat/text_files.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/reader/after_load.h"
#include "vizadu/text/folding.h"

namespace {

// A snapshot of the code pointers, taken before a loop changes the codes.
std::vector<CTVACode*> Codes(CVedrinDoc& doc) {
    std::vector<CTVACode*> codes;
    for (CIDObject* record : doc.Listes().codesTVA) codes.push_back(static_cast<CTVACode*>(record));
    return codes;
}

// Exact, case-sensitive match on the two names of the reduced-rate option code.
bool IsOptionTauxReduit(const CTVACode& code) {
    return code.GetName() == "TVAOPTRED" || code.GetName() == "USTOPTRED";
}

// With both sets kept, a code holds the old rate of its slot: new normal rate k becomes old rate k.
float AncienTauxDe(const TauxTVASlots& rates, float rate) {
    // A zero rate comes back unchanged. Example with old 7.7, 2.5, 3.7 and new 8.1, 2.6, 3.8: 2.6
    // gives 2.5, while 2.4 matches no new rate and stays.
    if (rate == 0.0f) return rate;
    for (int k = 0; k < TauxTVASlots::kSlotsNormaux; ++k)
        if (TauxEgaux(rate, rates.GetTauxTVANouveau(k, 1))) return rates.GetTauxTVAAncien(k, 1);
    return rate;
}

}  // namespace

void RepairTauxTVAOptRed(CVedrinDoc& doc, const TauxTVASlots& rates, bool anciensEtNouveaux) {
    for (CTVACode* code : Codes(doc)) {
        if (!IsOptionTauxReduit(*code)) continue;
        // 7.6 becomes 2.4 and 8.0 becomes 2.5. Only a code at 2.4 after that looks for a nearby
        // rate, so a code moved to 2.5 keeps it.
        if (TauxEgaux(code->taux, 7.6f)) code->taux = 2.4f;
        else if (TauxEgaux(code->taux, 8.0f)) code->taux = 2.5f;
        if (!TauxEgaux(code->taux, 2.4f)) continue;
        // The reduced rate in force is the one the other codes carry. A code without a rate (exempt
        // turnover) is no candidate, nor a rate this step itself moves away from; with no candidate
        // the rate stays. Otherwise the next load of the saved file would change the rate again.
        float nearest = GetTauxCodeLePlusProche(doc, *code, [](float rate) {
            return rate != 0.0f && !TauxEgaux(rate, 7.6f) && !TauxEgaux(rate, 8.0f);
        });
        // A result of 100 or more is taken as no candidate found.
        if (nearest < 100.0f) code->taux = nearest;
    }
    if (!anciensEtNouveaux) return;
    // Every code, not only the option codes, goes to the old rate paired with its new one.
    for (CTVACode* code : Codes(doc)) code->taux = AncienTauxDe(rates, code->taux);
}

void RepairComptesTVACode(CVedrinDoc& doc) {
    constexpr std::uint32_t kMarquesConversion = 0x04000000 | 0x10000000 | 0x20000000;
    Vizadu* core = doc.GetVizadu();
    if (!core) return;
    for (int i = 0, n = PtrListGetCount(&core->comptes); i < n; ++i) {
        auto* account = static_cast<Compte*>(PtrListAt(&core->comptes, i));
        // An id the list no longer holds becomes 0; 0 means no code and is left alone.
        if (account->vatCode != 0 && !doc.Listes().codesTVA.GetById(account->vatCode)) account->vatCode = 0;
        // The three bits are cleared on every account, with or without a code.
        account->flags &= ~kMarquesConversion;
    }
}

void RepairTVACodes(CVedrinDoc& doc, const TauxTVASlots& rates, bool anciensEtNouveaux, bool& codesMarques) {
    const std::vector<CTVACode*> codes = Codes(doc);
    // A file without codes has had none marked: the switch stays as the file holds it.
    if (codes.empty()) return;
    for (CTVACode* code : codes) {
        const std::string& name = code->GetName();
        // Only on the first marking: once codesMarques is set, a code the user switched on again
        // stays on.
        if (!codesMarques && (name == "MF1" || name == "MF2" || name == "MC1" || name == "MC2"))
            code->flags |= CTVACode::kDesactive;
        // The slot's new rate, held as the old one where the normal sets pair them, as the step for
        // the reduced-rate codes leaves every code; else the next load would move it.
        if (anciensEtNouveaux && code->taux == 0.0f && code->slot > 0)
            code->taux = AncienTauxDe(rates, rates.GetTauxTVANouveau(code->slot - 1, code->forfaitaire ? 2 : 1));
        // An account number missing from the books, or no core to look it up in, empties the
        // code's account.
        if (!code->compte.empty() && !(doc.GetVizadu() && CompteMapGet(doc.GetVizadu(), code->compte.c_str())))
            code->compte.clear();
    }
    // Set even when it was set already, so later loads skip the switch-off.
    codesMarques = true;
}

void RepairTauxForfaitaires(CVedrinDoc& doc, TauxTVASlots& rates, bool anciensEtNouveaux) {
    // Acts only with both sets kept and the net-tax method on.
    if (!anciensEtNouveaux || !rates.forfaitaire) return;
    struct Ligne {
        float trouve, remplace, nouveau;
    };
    // Each row holds the rate looked for, the rate a code or a slot's old rate takes instead, and
    // the slot's new rate. A rate in no row, such as 6.1, is left as it is.
    static constexpr std::array<Ligne, 3> kTable{{{7.6f, 8.0f, 7.7f}, {2.4f, 2.5f, 2.5f}, {3.6f, 3.8f, 3.7f}}};
    std::vector<CTVACode*> codes = Codes(doc);
    if (codes.empty()) return;  // a file without codes keeps its sets
    for (CTVACode* code : codes) {
        for (const Ligne& ligne : kTable) {
            if (TauxEgaux(code->taux, ligne.trouve)) {
                code->taux = ligne.remplace;
                break;
            }
        }
    }
    // Slots match on their old rate only; a matching slot takes both its old and its new rate from
    // the row.
    for (std::size_t slot = 0; slot < TauxTVASlots::kSlots; ++slot) {
        for (const Ligne& ligne : kTable) {
            if (TauxEgaux(rates.ancienNormal[slot], ligne.trouve)) {
                rates.ancienNormal[slot] = ligne.remplace;
                rates.nouveauNormal[slot] = ligne.nouveau;
                break;
            }
        }
    }
}

namespace {

constexpr std::int32_t kPremierJourDecompte = 31047;  // 1.1.1985
constexpr std::uint16_t kGenreTauxPremier = 1;        // the entry's rate is its account's first VAT rate

PtrListCopy<Ecriture> Ecritures(CVedrinDoc& doc) {
    PtrListCopy<Ecriture> entries;
    Vizadu* core = doc.GetVizadu();
    // Without a core the snapshot is empty, so every entry repair walks nothing.
    if (!core) return entries;
    // Run by run, as the master list stores them: an indexed read per entry costs a tree descent each.
    entries.reserve(static_cast<std::size_t>(vedrin_liste_nombre(&core->ecritures)));
    PtrListWalkRuns(&core->ecritures, [&entries](void* const* items, int n) {
        for (int k = 0; k < n; ++k) entries.push_back(static_cast<Ecriture*>(items[k]));
        return true;
    });
    return entries;
}

// The consecutive entries around i that share its link number.
std::pair<std::size_t, std::size_t> LinkRun(const PtrListCopy<Ecriture>& entries, std::size_t i) {
    // Example: with links 0, 3, 3, 3, 0 and i at index 2, the run is indexes 1 to 3. A link of 0
    // would form runs too, but both callers skip such entries first.
    const std::int32_t link = entries[i]->vatLink;
    std::size_t first = i, last = i;
    while (first > 0 && entries[first - 1]->vatLink == link) --first;
    while (last + 1 < entries.size() && entries[last + 1]->vatLink == link) ++last;
    return {first, last};
}

// The debit account, or the credit account when the debit side holds the multiple-entry placeholder.
const char* ComptePrincipal(const Ecriture& e) {
    return static_cast<unsigned char>(e.debitAccount[0]) == kCompteMultiple ? e.creditAccount : e.debitAccount;
}

CTVACode* CodeDe(CVedrinDoc& doc, std::uint16_t id) {
    return static_cast<CTVACode*>(doc.Listes().codesTVA.GetById(id));
}

// An entry whose code no longer exists loses it, and its rate with it: the books keep no rate on an
// entry without a code, so the rate would be gone at the next load anyway.
void DropUnknownCode(CVedrinDoc& doc, Ecriture& e) {
    if (e.vatCode == 0 || CodeDe(doc, e.vatCode)) return;
    e.vatCode = 0;
    e.vatRate = 0.0f;
}

}  // namespace

void RepairEcrituresTauxMode(CVedrinDoc& doc, std::int32_t from, std::int32_t to) {
    Vizadu* core = doc.GetVizadu();
    if (!core) return;
    std::vector<TVACompteTaux> records;
    // Records each account's first and second VAT account with their rates; the distinct rates
    // form the list that the nearest-rate test uses.
    for (int i = 0, n = vedrin_liste_nombre(&core->comptes); i < n; ++i) {
        const Compte* account = GetCompteAtOrNull(core, i);
        AddTVACompteTaux(records, account->GetCompteTVA(), account->vatRate, 1, core);
        AddTVACompteTaux(records, account->GetCompteTVA2(), account->vatRate2, 0, core);
    }
    std::vector<float> rates;
    CollectDistinctTaux(records, rates);
    const PtrListCopy<Ecriture> entries = Ecritures(doc);
    // Starts at 1: a VAT line is judged against the entry right before it, taken as its base line.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        Ecriture& e = *entries[i];
        // Only linked entries inside the period are judged, and only when booked on an account
        // that appears as a VAT account.
        if (e.vatLink == 0 || e.date < from || e.date > to) continue;
        const std::string number = ComptePrincipal(e);
        const bool vatAccount = std::any_of(records.begin(), records.end(),
                                            [&](const TVACompteTaux& r) { return r.numero == number; });
        if (!vatAccount) continue;
        const Ecriture& previous = *entries[i - 1];
        // A zero base amount gives no rate, and only lines of kind 1 have a kind to lose.
        if (previous.amount == 0 || e.vatWords[0] != kGenreTauxPremier) continue;
        const Compte* base = CompteMapGet(core, ComptePrincipal(previous));
        const float rate = ComputeTauxFromMontants(e.amount, previous.amount);
        // The kind stays when IsNearestTaux accepts the base account's first rate for the rate the
        // amounts give. Example: a base of 10000 on an account with first rate 8.1 and VAT 810
        // keeps it; VAT 260 gives another account's 2.6, so the kind goes. A base account missing
        // from the books also loses it.
        if (base != nullptr && IsNearestTaux(base->vatRate, rate, rates)) continue;
        const auto [first, last] = LinkRun(entries, i);
        // The whole run loses the kind, base line included.
        for (std::size_t j = first; j <= last; ++j) entries[j]->vatWords[0] = 0;
    }
}

void RepairEcrituresTVACodes(CVedrinDoc& doc, TauxTVASlots& rates, std::int32_t dateNouveaux) {
    // Outside the codes mode, entries keep their codes and rates.
    if ((doc.Options().options & OptionsFichier::kTVACodes) == 0) return;
    TauxTVAIndex index;
    index.BuildTauxTVAIndex(doc, rates, false, false);
    const PtrListCopy<Ecriture> entries = Ecritures(doc);
    std::size_t i = 0;
    while (i < entries.size()) {
        Ecriture& e = *entries[i];
        // Every entry, linked or not, loses a code the list no longer holds.
        DropUnknownCode(doc, e);
        if (e.vatLink == 0) {
            ++i;
            continue;
        }
        const auto [first, last] = LinkRun(entries, i);
        // i is always a run's first line here. Types 2 and 5 carry one extra leading line, so
        // their base is the run's second line, and a run of fewer than four lines is skipped.
        // Other runs take the first line as base and the next one as the VAT line.
        const bool purchaseOrSale = e.vatType == 2 || e.vatType == 5;
        if (purchaseOrSale && last - first < 3) {
            i = last + 1;
            continue;
        }
        const std::size_t baseLine = purchaseOrSale ? i + 1 : i;
        const std::size_t vatLine = baseLine + 1;
        // A run that ends before its VAT line (a damaged file) is left as it is.
        if (vatLine > last) {
            i = last + 1;
            continue;
        }
        // The run's other lines drop unknown codes before the base line's code is read.
        for (std::size_t j = first; j <= last; ++j) DropUnknownCode(doc, *entries[j]);
        const CTVACode* code = CodeDe(doc, entries[baseLine]->vatCode);
        // A base line without a known code leaves the run's rates as they are.
        if (code != nullptr) {
            const float r = code->taux;
            const TauxPaire pair = GetTVACodeTauxPair(rates, *code);
            // c is the rate the amounts give, and p is c as a percentage of the code's own rate;
            // both are snapped to known rates, and a code without own rate divides by 0.01 instead
            // of zero. Example: a code at 7.7 with base 10000 and VAT 770 gives c near 7.7 and p
            // near 100.
            float c = ComputeTauxFromMontants(entries[vatLine]->amount, entries[baseLine]->amount);
            index.SnapTauxTVA(c);
            float p = c * 100.0f / (r == 0.0f ? 0.01f : r);
            index.SnapTauxTVA(p);
            for (std::size_t j = first; j <= last; ++j) {
                Ecriture& line = *entries[j];
                // A line holding c takes p unless the code's rate is 100, and a line without a
                // rate takes p. A rate that is then neither of the code's two is set by the date;
                // an entry on the change day itself takes the new rate.
                if (!TauxEgaux(r, 100.0f) && TauxEgaux(line.vatRate, c)) line.vatRate = p;
                if (line.vatRate == 0.0f) line.vatRate = p;
                if (!TauxEgaux(line.vatRate, pair.ancien) && !TauxEgaux(line.vatRate, pair.nouveau))
                    // A slot without a new rate keeps its old one after the change too.
                    line.vatRate = line.date < dateNouveaux || pair.nouveau == 0.0f ? pair.ancien : pair.nouveau;
            }
        }
        i = last + 1;
    }
}

void RepairFormCodes(CVedrinDoc& doc, std::vector<LigneFormulaireTVA>& form, bool modelLoad, bool& formCodes) {
    static const char* const kLignes[] = {"200", "205", "220", "221", "225", "230", "235", "280",
                                          "289", "299", "300", "310", "340", "380", "399_I", "400",
                                          "405", "410", "415", "500_I", "510", "900", "910"};
    auto find = [&](const std::string& id) -> LigneFormulaireTVA* {
        for (LigneFormulaireTVA& line : form)
            if (line.id1 == id || line.id2 == id) return &line;
        return nullptr;
    };
    // A form already repaired or a model being loaded is left alone, and the form must hold every
    // required line under either id before anything changes.
    if (formCodes || modelLoad) return;
    for (const char* id : kLignes)
        if (!find(id)) return;
    // Each item starts with + or - and runs to the next sign: -DIMCP-DIMCPRED gives DIMCP and
    // DIMCPRED, both negative. Names with no code are skipped. A code already on the line gets the
    // item's sign in place; others are appended.
    auto adjust = [&](const char* id, const std::string& items) {
        LigneFormulaireTVA* line = find(id);
        if (!line) return;
        std::size_t at = 0;
        while (at < items.size()) {
            const bool negative = items[at] == '-';
            const std::size_t next = items.find_first_of("+-", at + 1);
            const std::string text = items.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
            at = next == std::string::npos ? items.size() : next;
            const CTVACode* code = FindTVACode(doc, text);
            if (!code) continue;
            const std::uint16_t value = static_cast<std::uint16_t>(code->GetId() | (negative ? kCodeNegatif : 0));
            auto same = std::find_if(line->codes.begin(), line->codes.end(), [&](std::uint16_t c) {
                return (c & ~kCodeNegatif) == code->GetId();
            });
            if (same != line->codes.end())
                *same = value;
            else
                line->codes.push_back(value);
        }
    };
    // Form id 235 is emptied first, so it ends with just the codes from its item string that
    // exist.
    if (LigneFormulaireTVA* line = find("235")) line->codes.clear();
    adjust("235", "-DIMCP-DIMCPRED");
    adjust("200", "+EXPORT+EXONERE");
    adjust("415", "-COR-CORRED");
    if (LigneFormulaireTVA* line = find("415")) line->signe = "-";
    // Form id 420 is not among the required lines; when it is absent, both this adjust and the
    // sign change do nothing.
    adjust("420", "-REDDED");
    if (LigneFormulaireTVA* line = find("420")) line->signe = "-";
    // Both the plain id and the _I id are tried, each matched against either id of a line.
    for (const char* id : {"300", "300_I"}) adjust(id, "+DIMCP");
    for (const char* id : {"310", "310_I"}) adjust(id, "+TVAOPTRED+DIMCPRED");
    // Set only after every change, so a return on a missing line leaves it off and a later load
    // tries again.
    formCodes = true;
}

void RenameObsoleteDecompte(std::string& title) {
    static const char* const kObsolete = "Ancien d\xE9" "compte obsol\xE8te";
    static const std::pair<const char*, const char*> kPaires[] = {
        {"Avec anciens et nouveaux  taux", "D\xE9" "compte effectif"},
        {"Avec anciens et nouveaux taux", "D\xE9" "compte effectif"},
        {"TDFN avec anciens et nouveaux taux", "D\xE9" "compte TDFN et forfait"},
        {"Avec un seul taux", kObsolete},
        {"MWST-Abrechnung mit zwei Steuers\xE4tzen", "MWST-Abrechnung f\xFCr die effektive Abrechnungsmethode"},
        {"MWST-Abrechnung f\xFCr Saldobesteuerung", "MWST-Abrechnung f\xFCr Saldo- und Pauschalsteuersatz"},
        {"MWST-Abrechnung mit einem Steuersatz", "Veraltete MWST-Abrechnung (nur ein Steuersatz)"},
    };
    // The obsolete title followed by a bracket holding it again; it is compared folded, so an
    // unaccented copy inside the brackets matches too.
    const std::string doubled = std::string(kObsolete) + " (" + kObsolete;
    // Each pair is looked for in the title folded to upper case without accents. The match
    // position and the old text's length then select what to replace in the unfolded title, so the
    // text around it stays. A doubled obsolete title is reset whole instead.
    for (const auto& [oldText, newText] : kPaires) {
        const std::string folded = vizui::CopyUpperNoAccents(title);
        if (folded.find(vizui::CopyUpperNoAccents(doubled)) != std::string::npos) {
            title = kObsolete;
            continue;
        }
        const std::size_t at = folded.find(vizui::CopyUpperNoAccents(oldText));
        if (at != std::string::npos) title.replace(at, std::string(oldText).size(), newText);
    }
}

void RepairDecompteNames(std::vector<DefinitionDecompte>& definitions) {
    int prestations = 0;
    for (DefinitionDecompte& d : definitions) {
        RenameObsoleteDecompte(d.titre);
        // Counts lines, not occurrences, across all definitions.
        for (const std::string& line : d.formules) prestations += line.find("Prestations") != std::string::npos;
    }
    // With one such line or none the German phrase stays; with more, it is replaced in every
    // formula. 32 is the length of the phrase looked for.
    if (prestations <= 1) return;
    for (DefinitionDecompte& d : definitions)
        for (std::string& line : d.formules) {
            const std::size_t at = line.find("Leistungen zum zweiten MWST-Satz");
            if (at != std::string::npos) line.replace(at, 32, "Prestations soumises au 2\xE8me taux");
        }
}

int PurgeDecomptesEnreg(CVedrinDoc& doc, std::vector<DecompteEnregistre>& statements) {
    // A statement is damaged when it has no code, ends before it starts, has either day before the
    // first statement day, or names a code missing from the list. Example: a start of 31046 is one
    // day short, so that statement goes.
    const auto damaged = [&](const DecompteEnregistre& s) {
        if (s.codes.empty() || s.debut > s.fin || s.debut < kPremierJourDecompte || s.fin < kPremierJourDecompte)
            return true;
        return std::any_of(s.codes.begin(), s.codes.end(), [&](std::uint16_t id) { return !CodeDe(doc, id); });
    };
    const std::size_t before = statements.size();
    statements.erase(std::remove_if(statements.begin(), statements.end(), damaged), statements.end());
    const int dropped = static_cast<int>(before - statements.size());
    if (dropped > 0) TraceMessage("PurgeDecomptesEnreg: %d saved statements dropped\n", dropped);
    return dropped;
}

void MoveEcrituresToNewTaux(CVedrinDoc& doc, const TauxTVASlots& rates, bool anciensEtNouveaux,
                            std::int32_t dateNouveaux) {
    if (!anciensEtNouveaux) return;
    for (Ecriture* e : Ecritures(doc)) {
        // Entries on or before the change day, and entries without a code, keep their rates; the
        // code itself is not looked up.
        if (e->date <= dateNouveaux || e->vatCode == 0) continue;
        // The first normal slot whose old rate matches gives its new rate: with old 7.7, 2.5, 3.7
        // and new 8.1, 2.6, 3.8, 7.7 becomes 8.1.
        for (int k = 0; k < TauxTVASlots::kSlotsNormaux; ++k) {
            if (TauxEgaux(e->vatRate, rates.GetTauxTVAAncien(k, 1))) {
                e->vatRate = rates.GetTauxTVANouveau(k, 1);
                break;
            }
        }
    }
}

std::string EccPathOf(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last separator belongs to a folder, so the suffix is appended: /a/b.c/d
    // gives /a/b.c/d.ecc. Otherwise the last extension is replaced.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".ecc";
    return path.substr(0, dot) + ".ecc";
}

int CheckEccTauxTVA(CVedrinDoc& doc, const std::string& path, const CompteEcc& compte) {
    const std::uint32_t options = doc.Options().options;
    const bool codesMode = (options & OptionsFichier::kTVACodes) != 0;
    const bool netTaxRateMethod = (options & OptionsFichier::kMethodeTauxNet) != 0;
    const bool sansAvertissement = doc.Reglages().tva.avertitTauxFacture != 0;
    const bool codes = doc.Listes().codesTVA.GetCount() > 0;
    // -1 means no warning: no core, the warning switched off, no codes, codes mode off, or the net
    // tax rate method.
    if (!doc.GetVizadu() || sansAvertissement || !codes || !codesMode || netTaxRateMethod) return -1;
    const std::string ecc = EccPathOf(path);
    // Opened in binary; the deleter closes the file on every return.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(ecc.c_str(), "rb"), std::fclose);
    if (!file) return -1;
    TraceMessage("eccfile \"%s\" opened\n", ecc.c_str());
    const int count = compte ? compte(file.get()) : -1;
    // A warning needs a count of 0 or more other than 4: three records give 3 and so 1, while a
    // missing counter gives -1.
    return count >= 0 && count != 4 ? 1 : -1;
}

void AvertitTauxTVAFacture(CVedrinDoc& doc, const std::string& path, const CompteEcc& compte,
                           const std::function<bool(const std::string& path)>& avertit) {
    if (CheckEccTauxTVA(doc, path, compte) <= 0) return;
    TauxTVAIndex index;
    index.BuildTauxTVAIndex(doc, doc.TauxTVA(), false, false);
    // The callback is asked only when the index does not hold exactly four rates. A true answer
    // stores 1, which switches later warnings off; false stores 0.
    if (index.GetCount() != 4 && avertit) doc.Reglages().tva.avertitTauxFacture = avertit(path) ? 1 : 0;
}

void RegisterVatRepairSteps(fileformat::AfterLoadPass& pass, EtatTVAFournisseur etat) {
    using fileformat::AfterLoadContext;
    // Each step reads the settings afresh: an earlier step may have changed them.
    auto step = [etat](bool parCodes, auto body) {
        return [etat, parCodes, body](AfterLoadContext& context) {
            // A context without a document runs no step body.
            if (context.document == nullptr) return;
            const EtatTVAChargement s = etat(context);
            // Code-based steps return while the file's codes are not the document's; the others
            // still run.
            if (parCodes && !s.codesDuFichier) return;
            body(*static_cast<CVedrinDoc*>(context.document), s);
        };
    };
    // A switch the file stores as a number, handed to a step as a flag; a value the step leaves as it
    // was stays as the file held it.
    auto interrupteur = [](std::int32_t& stored, auto body) {
        const bool before = stored != 0;
        bool on = before;
        body(on);
        // Example: a stored 2 that the step leaves on stays 2; if the step turns it off, it
        // becomes 0.
        if (on != before) stored = on ? 1 : 0;
    };
    // Rate kinds need no codes, so this step runs even while the file's codes are its own.
    pass.Register(14, "entry VAT rate kinds", step(false, [](CVedrinDoc& doc, const EtatTVAChargement& s) {
        RepairEcrituresTauxMode(doc, s.periodeDebut, s.periodeFin);
    }));
    pass.Register(18, "entry VAT codes", step(true, [](CVedrinDoc& doc, const EtatTVAChargement& s) {
        if (s.taux) RepairEcrituresTVACodes(doc, *s.taux, s.dateNouveaux);
    }));
    pass.Register(20, "account VAT codes",
                  step(true, [](CVedrinDoc& doc, const EtatTVAChargement&) { RepairComptesTVACode(doc); }));
    pass.Register(46, "statement form codes", step(true, [interrupteur](CVedrinDoc& doc, const EtatTVAChargement& s) {
        // Skipped when the state holds no form or no marker to record the form repair in.
        if (!s.formulaire || !s.codesFormulaire) return;
        interrupteur(*s.codesFormulaire,
                     [&](bool& done) { RepairFormCodes(doc, *s.formulaire, s.chargementModele, done); });
    }));
    pass.Register(47, "statement titles", step(false, [](CVedrinDoc&, const EtatTVAChargement& s) {
        // Titles are repaired whether or not the codes are the document's, once definitions are
        // given.
        if (s.definitions) RepairDecompteNames(*s.definitions);
    }));
    // Comes before the VAT codes step, which fills slot rates the way this step leaves the other
    // codes: at the old rate of their slot.
    pass.Register(48, "reduced-rate option codes", step(true, [](CVedrinDoc& doc, const EtatTVAChargement& s) {
        if (s.taux) RepairTauxTVAOptRed(doc, *s.taux, s.anciensEtNouveaux);
    }));
    pass.Register(49, "VAT codes", step(true, [interrupteur](CVedrinDoc& doc, const EtatTVAChargement& s) {
        if (!s.taux || !s.codesMarques) return;
        // The marker is written back only when RepairTVACodes changes it, so a stored nonzero
        // value other than 1 survives.
        interrupteur(*s.codesMarques,
                     [&](bool& marked) { RepairTVACodes(doc, *s.taux, s.anciensEtNouveaux, marked); });
    }));
    pass.Register(57, "net tax rates", step(true, [](CVedrinDoc& doc, const EtatTVAChargement& s) {
        if (s.taux) RepairTauxForfaitaires(doc, *s.taux, s.anciensEtNouveaux);
    }));
}
