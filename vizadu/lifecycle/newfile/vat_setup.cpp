// The VAT set-up of a new accounting file.
#include "vizadu/lifecycle/newfile/vat_setup.h"

#include <map>
#include <memory>

#include "platform/base/cformat.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/lifecycle/newfile/model_definitions.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/language_blocks.h"

namespace newfile {

namespace {

// Option bits that the method choice clears before it sets its own. kRecues is among them, so each
// call sets the received basis anew from its argument.
constexpr std::uint32_t kBitsEffaces = 0x20 | 0x100 | OptionsFichier::kMethodeTauxNet | OptionsFichier::kTVACodes | 0x40000000;
constexpr std::uint32_t kRecues = 0x100;  // VAT on considerations received

// Records in the list that are not CTVACode are skipped.
template <class F>
void ForEachCode(CVedrinDoc& doc, F&& f)
{
    for (CIDObject* record : doc.Listes().codesTVA)
        if (auto* code = dynamic_cast<CTVACode*>(record)) f(*code);
}

// A name that is not found (id 0 or less), or a record that is not a CTVACode, gives null.
CTVACode* CodeParNom(CVedrinDoc& doc, const std::string& name)
{
    const int id = doc.Listes().codesTVA.FindIdByName(name.c_str());
    return id > 0 ? dynamic_cast<CTVACode*>(doc.Listes().codesTVA.GetById(static_cast<std::uint16_t>(id))) : nullptr;
}

// Does nothing for an empty account number or for a number the account map does not know.
void CacheCompte(CVedrinDoc& doc, const std::string& number, bool hidden)
{
    if (number.empty()) return;
    if (Compte* account = CompteMapGet(doc.GetVizadu(), number.c_str())) account->SetCache(hidden);
}

// Every entry takes the VAT code of its debit account, or else of its credit account, with that
// code's rate.
void RecodeEcrituresTVA(CVedrinDoc& doc)
{
    Vizadu* core = doc.GetVizadu();
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* entry, int) {
        std::uint16_t code = 0;
        // Side 0 is tried first and the loop stops at the first non-zero code. For example, a
        // debit account with code 0 and a credit account with code 5 give the entry code 5.
        for (int side = 0; side < 2 && code == 0; ++side)
            if (const Compte* account = vedrin_ecriture_compte(core, entry, side)) code = account->vatCode;
        entry->vatCode = code;
        const auto* record = dynamic_cast<const CTVACode*>(doc.Listes().codesTVA.GetById(code));
        // Code 0, or an id with no CTVACode behind it, gives rate 0. Otherwise the entry takes the
        // new rate of the code's pair.
        entry->vatRate = record != nullptr ? GetTVACodeTauxPair(doc.TauxTVA(), *record).nouveau : 0.0f;
        return true;
    });
}

// A copy of the code's settings under no identifier, ready to be placed in the list.
std::unique_ptr<CTVACode> CopieCode(const CTVACode& from)
{
    // The name is not copied; CreeCodesTDFNSupplementaires sets one before it inserts the copy.
    auto code = std::make_unique<CTVACode>();
    code->taux = from.taux;
    code->slot = from.slot;
    code->forfaitaire = from.forfaitaire;
    code->flags = from.flags;
    code->compte = from.compte;
    code->compte2 = from.compte2;
    code->textes = from.textes;
    code->taux2 = from.taux2;
    code->options = from.options;
    code->pctDeductible = from.pctDeductible;
    code->commentaire = from.commentaire;
    code->chiffreFormulaire = from.chiffreFormulaire;
    code->montantFictif = from.montantFictif;
    code->acquisition = from.acquisition;
    code->flags3 = from.flags3;
    code->reserves = from.reserves;
    return code;
}

}  // namespace

int SetMethodeTVA(CVedrinDoc& doc, int& withoutVat, int method, int severalRates, int received,
                  const std::vector<float>& ratesBefore, const std::vector<float>& ratesAfter, int periodicity)
{
    // What a refused net-tax-rate set-up puts back.
    const std::uint32_t options = doc.Options().options;
    const TauxTVASlots rates = doc.TauxTVA();
    const ReglagesTVA settings = doc.Reglages().tva;
    const int withoutVatBefore = withoutVat;

    // Clearing the bits first means a second call with another method leaves none of the first
    // method's bits behind.
    doc.Options().options &= ~kBitsEffaces;
    doc.Reglages().tva.periodeDeclaration = periodicity;
    // A non-zero withoutVat overrides the method. For example, withoutVat 1 with kMethodeEffective
    // takes the kSansTVA branch.
    switch (withoutVat != 0 ? kSansTVA : method) {
    case kMethodeEffective:
        doc.Options().options |= OptionsFichier::kTVACodes;
        withoutVat = 0;
        break;
    case kMethodeForfaitaire:
    case kMethodeTauxNet: {
        // The net-tax-rate and flat-rate methods differ here only by methodeForfait; both set the
        // same option bits and withoutVat 1.
        doc.Reglages().tva.methodeForfait = method == kMethodeForfaitaire ? 1 : 0;
        doc.Options().options |= OptionsFichier::kMethodeTauxNet | OptionsFichier::kTVACodes;
        withoutVat = 1;
        doc.TauxTVA().forfaitaire = true;
        // The settings snapshot was taken before periodeDeclaration was written, so on error the
        // periodicity is put back too.
        if (const int error = InitCodesTDFN(doc, severalRates, ratesBefore, ratesAfter); error != 0) {
            doc.Options().options = options;
            doc.TauxTVA() = rates;
            doc.Reglages().tva = settings;
            withoutVat = withoutVatBefore;
            return error;
        }
        // This must follow InitCodesTDFN, so that the net-tax codes' accounts are shown again.
        // RecodeEcrituresTVA comes after the chart's re-coding, so the entries take the accounts'
        // new codes.
        CacheComptesTVA(doc);
        RecodeEcrituresTVA(doc);
        break;
    }
    // kMethodeTauxNet was cleared above, so CacheComptesTVA hides every code's account and shows
    // none again.
    case kSansTVA:
        withoutVat = 1;
        CacheComptesTVA(doc);
        break;
    // An unknown method keeps only the clearing and the periodicity; withoutVat stays as it was.
    default: break;
    }
    if (received != 0) doc.Options().options |= kRecues;
    return 0;
}

int InitCodesTDFN(CVedrinDoc& doc, int severalRates, const std::vector<float>& ratesBefore,
                  const std::vector<float>& ratesAfter)
{
    TauxTVASlots& rates = doc.TauxTVA();
    // Only the overlap of the given list and the slots is copied; slots beyond the list keep their
    // earlier values.
    for (std::size_t i = 0; i < ratesBefore.size() && i < rates.ancienForfait.size(); ++i) rates.ancienForfait[i] = ratesBefore[i];
    for (std::size_t i = 0; i < ratesAfter.size() && i < rates.nouveauForfait.size(); ++i) rates.nouveauForfait[i] = ratesAfter[i];

    const DefinitionsModele keys = LitDefinitionsModele(doc.Blocs().fichier.definitions);
    const std::string usual = CleModele(keys, kCleTVACode);
    const std::string first = CleModele(keys, kCleTDFNCode);
    const std::string second = CleModele(keys, kCleTDFNCode2);
    // The rates are already written when this returns; the caller restores them.
    if (usual.empty() || first.empty() || second.empty()) return IDS_MODEL_WRONG;

    CTVACode* usualCode = CodeParNom(doc, usual);
    CTVACode* firstCode = CodeParNom(doc, first);
    CTVACode* secondCode = CodeParNom(doc, second);
    if (usualCode != nullptr) CacheCompte(doc, usualCode->compte, false);
    const std::uint16_t usualId = usualCode != nullptr ? usualCode->GetId() : CIDObject::kNoId;
    const std::uint16_t firstId = firstCode != nullptr ? firstCode->GetId() : CIDObject::kNoId;
    Vizadu* core = doc.GetVizadu();
    for (int i = 0; i < vedrin_liste_nombre(&core->comptes); ++i) {
        Compte* account = GetCompteAtOrNull(core, i);
        if (account == nullptr) continue;
        // Accounts on the usual code move to the first net-tax code; every other account loses its
        // code. For example, with usualId 4 and firstId 9, an account on 4 gets 9 and an account
        // on 7 gets 0. Without a usual code, every account gets 0.
        account->vatCode = account->vatCode == usualId && usualId != CIDObject::kNoId ? firstId : 0;
    }
    if (firstCode != nullptr) firstCode->slot = 1;
    if (secondCode != nullptr) secondCode->slot = 2;
    // With a single rate, the second net-tax code stays in the list but is switched off.
    if (severalRates == 0 && secondCode != nullptr) secondCode->flags |= CTVACode::kDesactive;
    const std::string inactive = CleModele(keys, kCleTDFNDesactives);
    // Walks a comma-separated list of names. "X,Y" gives "X", then start 2 and "Y". The "<=" lets
    // an empty list still make one pass with an empty name. Unknown names are ignored.
    for (std::string::size_type start = 0; start <= inactive.size();) {
        const auto comma = inactive.find(',', start);
        const std::string name = inactive.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (CTVACode* code = CodeParNom(doc, name)) code->flags |= CTVACode::kDesactive;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Only the length of the new rates list counts here; the rates themselves are read back from
    // the slots.
    CreeCodesTDFNSupplementaires(doc, static_cast<int>(ratesAfter.size()));
    return 0;
}

void CreeCodesTDFNSupplementaires(CVedrinDoc& doc, int count)
{
    // The first two rates use the model's two net-tax codes set up in InitCodesTDFN.
    if (count <= 2) return;
    const CTVACode* model = CodeParNom(doc, "TAUX1");
    if (model == nullptr) model = CodeParNom(doc, "SATZ1");
    if (model == nullptr) return;
    // The stem drops the last character: "TAUX1" gives "TAUX".
    const std::string stem = model->GetName().substr(0, model->GetName().size() - 1);
    const TauxTVASlots& rates = doc.TauxTVA();
    for (int r = 3; r <= TauxTVASlots::kSlots; ++r) {
        // Creation stops at the first zero new rate, so a gap ends the series even if later slots
        // hold rates.
        if (rates.nouveauForfait[static_cast<std::size_t>(r - 1)] == 0.0f) break;
        std::unique_ptr<CTVACode> code = CopieCode(*model);
        // For example, slot 3 with stem "TAUX" gives "TAUX3".
        code->SetName(stem + plat::FormatC("%d", r));
        code->slot = static_cast<std::int16_t>(r);
        code->commentaire.clear();
        code->textes = {};
        const std::string name = code->GetName();
        // When insertion fails, the unique_ptr destroys the copy, no equivalence is recorded, and
        // the next slot is still tried.
        if (code->DoInsertInList(doc.Listes().codesTVA, true) != CIDObject::kInserted) continue;
        code.release();  // the list owns it now
        // The equivalent is always "SATZn", whichever stem the model code had.
        doc.EquivalencesTVA().SetEquivalentTVA(name, plat::FormatC("SATZ%d", r));
    }
}

void CacheComptesTVA(CVedrinDoc& doc)
{
    ForEachCode(doc, [&](CTVACode& code) { CacheCompte(doc, code.compte, true); });
    // First every code's account is hidden. Under the net-tax-rate method the flat-rate codes'
    // accounts are shown again, so an account shared by both kinds ends up shown.
    const bool netTax = (doc.Options().options & OptionsFichier::kMethodeTauxNet) != 0 && doc.TauxTVA().forfaitaire;
    if (!netTax) return;
    ForEachCode(doc, [&](CTVACode& code) {
        if (code.forfaitaire) CacheCompte(doc, code.compte, false);
    });
}

void SetTVACodeActif(CVedrinDoc& doc, const std::string& name, int active)
{
    ForEachCode(doc, [&](CTVACode& code) {
        // A code matches by its own name or by its equivalent's name, so "SATZ3" also switches the
        // code named "TAUX3" when that pair is recorded.
        if (code.GetName() != name && doc.EquivalencesTVA().GetEquivalentTVA(code.GetName()) != name) return;
        if (active != 0)
            code.flags &= ~CTVACode::kDesactive;
        else
            code.flags |= CTVACode::kDesactive;
    });
}

void TraduitCodesTVA(CVedrinDoc& doc, int language)
{
    ForEachCode(doc, [&](CTVACode& code) {
        vizui::ApplyTextLanguage(code.commentaire, language, -1);
        for (std::string& text : code.textes) vizui::ApplyTextLanguage(text, language, -1);
    });
}

void UtiliseCodesTVAAlternatifs(CVedrinDoc& doc)
{
    // The pairs are copied first because the loop below rewrites the equivalences it reads.
    const std::map<std::string, std::string> before = doc.EquivalencesTVA().Paires();
    // Each existing pair is set to empty before the reversed pairs are written.
    for (const auto& [code, equivalent] : before) doc.EquivalencesTVA().SetEquivalentTVA(code, {});
    ForEachCode(doc, [&](CTVACode& code) {
        const auto found = before.find(code.GetName());
        if (found == before.end()) return;
        const std::string former = code.GetName();
        // For example, the pair TAUX1→SATZ1 renames code TAUX1 to SATZ1 and records SATZ1→TAUX1; a
        // second call renames it back.
        code.SetName(found->second);
        doc.EquivalencesTVA().SetEquivalentTVA(found->second, former);
    });
}

}  // namespace newfile
