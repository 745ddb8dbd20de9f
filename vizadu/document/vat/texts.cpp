/*
 * Decides which of two accounts carries a posting's VAT, writes the texts of a VAT group's lines
 * and checks the accounts of a VAT posting. CompleteLibelleTVA picks between the VAT code's
 * templates, which FormatLibelleTVA fills through numbered placeholders, and a fixed resource
 * template, which FormatTauxTVA fills. Both write into the group array, which must hold
 * kLignesGroupeTVA lines because the amounts of positions 0, 1 and 3 are read.
 */
#include "vizadu/document/vat/texts.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/cformat.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/amount_text.h"
#include "vizadu/text/language_blocks.h"
#include "vizadu/text/text_functions.h"

namespace {

struct CoteCompte {
    std::uint16_t category = 0;
    bool codeTVA = false;
};

// A null core, a failed find or a null account all give the empty value, so an unknown account
// counts as one without category or VAT code.
CoteCompte Lit(const Vizadu* core, const char* number) {
    Compte* account = nullptr;
    if (!core || CompteMapFind(core, number, &account, false) != 0 || !account) return {};
    return {account->category, account->vatCode != 0};
}

bool IsTypeAchatVente(std::uint16_t type) { return type == 2 || type == 5; }

bool AvecCompteTVA(CVedrinDoc& doc, const char* number) {
    const Compte* account = LookupCompte(doc, number);
    return account != nullptr && account->GetCompteTVA()[0] != 0;
}

// Position of the group whose text a VAT line kind writes.
int PositionDuGenre(int kind) {
    // Example: kind 5 gives position 2 and kind 6 gives position 3, the group's last line.
    if (kind == 7) return 0;
    return kind >= 3 ? kind - 3 : kind;
}

std::string Montant2Texte(CVedrinDoc& doc, Montant value) {
    std::string text;
    FormatMontant(doc, value, text, -1, false);
    return text;
}

}  // namespace

int GetCoteTVAComptes(const Vizadu* core, const char* first, const char* second) {
    if (vedrin_compte_est_special(first)) return 1;
    if (vedrin_compte_est_special(second)) return 0;
    const CoteCompte a = Lit(core, first);
    const CoteCompte b = Lit(core, second);
    // Example: a balance account without code against an expense account gives 1; an expense
    // account against a coded balance account gives 0, as the first side's result category blocks
    // the second test.
    constexpr std::uint16_t kResultat = kCatCharge | kCatProduit;
    if (b.category & kResultat) return 1;
    if (!(a.category & kResultat) && !a.codeTVA && b.codeTVA) return 1;
    return 0;
}

std::string FormatTauxTVA(const std::string& templateText, const std::string& text, double rate,
                          const std::string& texteTVA) {
    // Example: template "# $", text "Sales" and rate 7.7 give "Sales 7.7 %".
    const std::string taux = plat::FormatC("%2.1f %%", rate);
    std::string out;
    for (char c : templateText) {
        if (c == '#') out += text;
        else if (c == '$') out += taux;
        else if (c == '@') out += texteTVA;
        else out += c;
    }
    return out;
}

void CompleteLibelleTVA(CVedrinDoc& doc, Ecriture* group, int templateId, double rate, int kind, bool shortText,
                        const ContexteLibelleTVA& context) {
    if (kind < 0 || kind > 2) return;
    const bool codesMode = (doc.Options().options & OptionsFichier::kTVACodes) != 0;
    const auto* code = static_cast<const CTVACode*>(doc.Listes().codesTVA.GetById(context.codeTVA));
    if (codesMode && code != nullptr && !code->textes[static_cast<std::size_t>(kind)].empty()) {
        // Purchase and sale runs select the code's templates 3 to 5, which PositionDuGenre maps
        // back to the same line.
        const int genre = IsTypeAchatVente(group[0].GetTypeTVA()) ? kind + 3 : kind;
        FormatLibelleTVA(doc, group, *code, genre, static_cast<float>(rate), shortText, context);
        return;
    }
    Ecriture& line = group[kind];
    // The line's current text is what '#' inserts, so the text is extended, not rebuilt.
    const std::string modele = LoadStringLangue(doc, doc.TextesLangues().listes[0], templateId);
    line.SetLibelle(FormatTauxTVA(modele, line.text.c_str(), rate, context.texteTVA).c_str());
}

void FormatLibelleTVA(CVedrinDoc& doc, Ecriture* group, const CTVACode& code, int kind, float rate, bool shortText,
                      const ContexteLibelleTVA& context) {
    if (kind < 0 || kind > 7) return;
    Ecriture& line = group[PositionDuGenre(kind)];
    std::string taux, tauxCode;
    vizui::FormatFloat(taux, rate, false, -1);
    tauxCode = plat::FormatC("%3.2f", static_cast<double>(code.taux));
    const std::vector<std::string> values = {
        line.text.c_str(),
        taux,
        Montant2Texte(doc, group[0].amount),
        code.taux2 != 0.0f ? Montant2Texte(doc, group[1].amount) : std::string(),
        Montant2Texte(doc, group[3].amount),
        context.nomEquivalent.empty() ? code.GetName() : context.nomEquivalent,
        tauxCode,
        context.texteTVA,
    };
    // The language block is chosen before the placeholders are filled, so substituted values never
    // pass through the language selection.
    std::string text = shortText ? std::string("%1 (%6)") : code.textes[static_cast<std::size_t>(kind)];
    if (context.langueStandard != -1) vizui::ApplyTextLanguage(text, context.langueStandard, -1);
    vizui::ReplacePlaceholders(text, values);
    line.SetLibelle(text.c_str());
}

int VerifieComptesTVA(CVedrinDoc& doc, const Ecriture& entry, LigneTVA& line, const VerifieCategorieCode& categorie) {
    const std::uint32_t options = doc.Options().options;
    if ((options & OptionsFichier::kTVAComptes) == 0 && line.typeTVA == 0 && line.codeTVA == 0) return 0;
    // The run fields are cleared before any check, so they are cleared even when an error is
    // returned afterwards.
    if (!IsTypeAchatVente(line.typeTVA)) {
        line.compteSuite.clear();
        line.totalSuite = 0;
        line.totalSuiteDevise = 0;
    }
    const bool debitTVA = AvecCompteTVA(doc, entry.debitAccount);
    const bool creditTVA = AvecCompteTVA(doc, entry.creditAccount);
    // In VAT-codes mode the check is only the callback's; without a callback it passes.
    if ((options & OptionsFichier::kTVACodes) != 0) return categorie ? categorie(entry) : 0;
    if (IsTypeAchatVente(line.typeTVA)) {
        if (!line.compteSuite.empty() && line.totalSuite != 0) return IDS_SECOND_ACCOUNT_UNKNOWN;
        if (line.compteSuite == entry.debitAccount || line.compteSuite == entry.creditAccount)
            return engine::ERR_MEMES_COMPTES;
        return 0;
    }
    // Outside purchase and sale runs, two accounts that both have a VAT account are refused.
    return debitTVA && creditTVA ? IDS_TWO_ACCOUNTS_WITH_VAT : 0;
}
