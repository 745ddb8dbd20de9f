/*
 * Serialises the saved VAT statements. StoreDecomptesNew and LoadDecomptesNew write and read the
 * statement list through a CDualArchive, with each statement's state flags packed into one
 * key/value text. WriteDeclarationTVA and ReadDeclarationTVA handle the business-reference
 * counters and the current index straight in the plain archive. Each load function must follow its
 * store function field for field. Every code line puts its first two amounts, then the code id,
 * then the remaining amounts.
 */
#include "vizadu/fileformat/blocks/saved_statements_body.h"

#include "libquessa/key_value_file.h"
#include "platform/base/archive.h"
#include "vizadu/document/vat/saved_statements.h"
#include "vizadu/fileformat/archive/dual_archive.h"
#include "vizadu/text/text_words.h"

namespace fileformat {
namespace {

// Written at the head of the text block; the reader reads it into a local and does not compare it.
constexpr char kEnteteDecomptes[] = "DecomptesTVANew";
// From this format version on, concordance statements are saved too; older versions leave them
// out.
constexpr std::uint16_t kVersionConcordance = 102;

// A 64-bit amount: the low half as a DWORD, then the high half as a LONG.
void StoreMontant(CDualArchive& ar, Montant value)
{
    // Example: -1 gives the bits 0xFFFFFFFFFFFFFFFF, written as DWORD 0xFFFFFFFF and then LONG -1.
    const auto bits = static_cast<std::uint64_t>(value);
    ar.WriteDword(static_cast<std::uint32_t>(bits));
    ar.WriteLong(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

Montant LoadMontant(CDualArchive& ar)
{
    // Reads the two halves in the order StoreMontant wrote them; the high half is shifted into the
    // top 32 bits and ORed with the low half.
    std::uint32_t low = 0;
    std::int32_t high = 0;
    ar.ReadLong(low);
    ar.ReadLong(high);
    return static_cast<Montant>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) | low);
}

// Set 0 first, then the code id, then sets 2 and 1.
constexpr std::size_t kPremiers = 2;

// Packs the statement's state into one key/value text so the block holds it as a single STRING;
// LitClesEtat reads the same keys back.
std::string ClesEtat(const CDecEnreg& s)
{
    CKeyValueFile keys;
    keys.SetInt("finalized", s.finalise);
    keys.SetString("businessReference", s.referenceAffaire.c_str());
    keys.SetString("finalizeddate", s.dateFinalisation.c_str());
    keys.SetInt("lastMode", s.modeAffichage);
    keys.SetInt("HasBeenPrinted", s.imprime);
    keys.SetInt("HasBeenSent", s.envoye);
    keys.SetString("DatePrinted", s.dateImpression.c_str());
    keys.SetString("DateSent", s.dateEnvoi.c_str());
    return keys.ToText();
}

void LitClesEtat(const std::string& text, CDecEnreg& s)
{
    const CKeyValueFile keys(text);
    int value = 0;
    // A key that GetInt does not deliver gives 0 to the integer field; the string fields get an
    // empty default from GetString.
    s.finalise = keys.GetInt("finalized", value, 0) ? value : 0;
    keys.GetString("businessReference", s.referenceAffaire, "");
    keys.GetString("finalizeddate", s.dateFinalisation, "");
    s.modeAffichage = keys.GetInt("lastMode", value, 0) ? value : 0;
    s.imprime = keys.GetInt("HasBeenPrinted", value, 0) ? value : 0;
    s.envoye = keys.GetInt("HasBeenSent", value, 0) ? value : 0;
    keys.GetString("DatePrinted", s.dateImpression, "");
    keys.GetString("DateSent", s.dateEnvoi, "");
}

}  // namespace

void StoreDecomptesNew(CDualArchive& ar, const DocDecomptesEnreg& decomptes, std::uint16_t version, bool anonymise)
{
    // Below version 102 concordance statements are left out of both the count and the loop; the
    // two must agree, or the WORD count would not match the statements that follow it.
    const bool concordances = version >= kVersionConcordance;
    std::uint16_t count = 0;
    // Counted before anything is written, because the WORD count comes before the statements.
    for (const CDecEnreg& s : decomptes.nouveaux) count += concordances || !s.IsConcordance() ? 1 : 0;
    ar.WriteString(kEnteteDecomptes);
    ar.WriteWord(count);
    for (const CDecEnreg& s : decomptes.nouveaux) {
        if (!concordances && s.IsConcordance()) continue;
        // The code-line count is written first, so the reader knows how many code lines to read.
        ar.WriteDword(static_cast<std::uint32_t>(s.codes.size()));
        for (const CDecEnregCode& code : s.codes) {
            for (std::size_t i = 0; i < kPremiers; ++i) StoreMontant(ar, code.montants[i]);
            ar.WriteWord(code.codeId);
            for (std::size_t i = kPremiers; i < code.montants.size(); ++i) StoreMontant(ar, code.montants[i]);
        }
        ar.WriteDword(static_cast<std::uint32_t>(s.debut));
        ar.WriteDword(static_cast<std::uint32_t>(s.fin));
        ar.WriteString(s.nom);
        for (const std::string* text : {&s.contact, &s.prefixeDate, &s.telephone})
            ar.WriteString(vizui::AnonymizeText(*text, anonymise));
        ar.WriteString(s.dateEnregistre);
        ar.WriteString(ClesEtat(s));
        ar.WriteString(s.texteSupp);
    }
}

void LoadDecomptesNew(CDualArchive& ar, DocDecomptesEnreg& decomptes)
{
    std::string entete;
    std::uint16_t count = 0;
    ar.ReadString(entete);
    ar.ReadWord(count);
    // Both loops also stop at the archive's end, so a short block yields only what could be read;
    // the head STRING is read but not checked.
    for (std::uint16_t n = 0; n < count && !ar.AtEnd(); ++n) {
        CDecEnreg s;
        std::uint32_t lines = 0;
        ar.ReadLong(lines);
        for (std::uint32_t l = 0; l < lines && !ar.AtEnd(); ++l) {
            CDecEnregCode code;
            for (std::size_t i = 0; i < kPremiers; ++i) code.montants[i] = LoadMontant(ar);
            ar.ReadWord(code.codeId);
            for (std::size_t i = kPremiers; i < code.montants.size(); ++i) code.montants[i] = LoadMontant(ar);
            s.codes.push_back(code);
        }
        ar.ReadLong(s.debut);
        ar.ReadLong(s.fin);
        ar.ReadString(s.nom);
        for (std::string* text : {&s.contact, &s.prefixeDate, &s.telephone}) ar.ReadString(*text);
        ar.ReadString(s.dateEnregistre);
        std::string keys;
        ar.ReadString(keys);
        // A state text missing any key leaves that field at 0 or empty rather than failing.
        LitClesEtat(keys, s);
        ar.ReadString(s.texteSupp);
        // Statements are appended, so anything already in the sequence stays in front of them.
        decomptes.nouveaux.push_back(std::move(s));
    }
}

void WriteDeclarationTVA(plat::Archive& ar, const DocDecomptesEnreg& decomptes)
{
    // Counter count, then each key with its DWORD value in the map's iteration order, then the
    // current index.
    ar.WriteDword(static_cast<std::uint32_t>(decomptes.referencesAffaires.size()));
    for (const auto& [key, counter] : decomptes.referencesAffaires) {
        ar.WriteString(key);
        ar.WriteDword(counter);
    }
    ar.WriteDword(decomptes.indexCourant);
}

void ReadDeclarationTVA(plat::Archive& ar, DocDecomptesEnreg& decomptes)
{
    const std::uint32_t count = ar.ReadDword();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string key = ar.ReadString();
        // Each counter is assigned by key, so a repeated key keeps the last value read.
        decomptes.referencesAffaires[key] = ar.ReadDword();
    }
    decomptes.indexCourant = ar.ReadDword();
}

}  // namespace fileformat
