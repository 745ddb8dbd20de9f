/*
 * Keeps bodies that have no owner in the document passing through a read and a save unchanged. A
 * registry names each body, its block and what a new file holds there, and two builders make that
 * new-file content as a STRING or as archive bytes. Writing uses the entry kept in DocCorpsGardes
 * when there is one, else the new-file content. Reading keeps an entry only when it differs from
 * the new-file content, so a file that still holds the defaults keeps nothing. The read and write
 * of a body must use the same id, because the id picks both the map entry and the default.
 */
#include "vizadu/fileformat/blocks/pending_bodies.h"

#include <cstdio>
#include <functional>

#include "platform/base/archive.h"
#include "platform/rc/module.h"
#include "vizadu/document/core/blocks.h"
#include "vizadu/fileformat/archive/dual_archive.h"
#include "vizadu/res/resource.h"

namespace fileformat {
namespace {

// Runs the writer into a storing archive over an in-memory file; the archive is closed before the
// memory file's bytes are taken and returned.
std::vector<std::uint8_t> ArchiveBytes(const std::function<void(plat::Archive&)>& write)
{
    plat::MemFile file;
    plat::Archive ar(file, plat::Archive::Mode::kStore);
    write(ar);
    ar.Close();
    return file.Bytes();
}

// Builds text through a CDualArchive in text mode over a throwaway memory archive and returns the
// text it collected; the memory file's bytes are not returned.
std::string DualText(const std::function<void(CDualArchive&)>& write)
{
    plat::MemFile file;
    plat::Archive ar(file, plat::Archive::Mode::kStore);
    CDualArchive dual;
    dual.Init(ar, CDualArchive::kText);
    write(dual);
    return dual.GetText();
}

// The name/value text of the municipal statistics export record of a new file.
std::string StatistiqueNMCTexte()
{
    // Each text field is its name, a tab and an empty value, then a newline, e.g. "m_noofs\t\n".
    std::string text;
    for (const char* name : {"m_noofs", "m_nomcommune", "m_nom", "m_prenom", "m_nomadmin", "m_fonction", "m_rue",
                             "m_npa", "m_lieu", "m_telephone", "m_email", "m_remarques", "m_sendtomail"})
        text += std::string(name) + "\t\n";
    // Numeric defaults: all 0 except m_langue at -1 and m_modelecomptable at 10, which give lines
    // such as "m_langue\t-1\n".
    const std::pair<const char*, int> numbers[] = {
        {"m_annee", 0}, {"m_titre", 0}, {"m_langue", -1}, {"m_anneecourante", 0}, {"m_anneeprecedente", 0},
        {"m_budget", 0}, {"m_modelecomptable", 10}, {"m_canton", 0}, {"m_typecompta", 0}, {"m_seqxmlnumber", 0}};
    for (const auto& [name, value] : numbers) text += std::string(name) + "\t" + std::to_string(value) + "\n";
    return text;
}

}  // namespace

const std::vector<CorpsInfo>& PendingBodies()
{
    // Built once, on the first call. The entries follow the order of CorpsEnAttente, so the entry
    // at index id has corps equal to id, and texte tells which of the two write/read pairs a body
    // goes through.
    static const std::vector<CorpsInfo> registry = {
        {kCorpsFormulesTVA, 5, "VAT statement definitions", false, "WORD 0: no formula line"},
        {kCorpsDecomptesTVA, 5, "saved VAT statements", false, "WORD 0: no statement"},
        {kCorpsTexteDefTVA, 11, "VAT statement definitions", true, "empty STRING"},
        {kCorpsStatistiqueNMC, 11, "municipal statistics export", false,
         "three STRINGs: the name/value text of the defaults, two empty account lists"},
        {kCorpsDefinitionsTVA, 12, "VAT statement definitions", true,
         "text: four empty definitions (name, kind 0, text, no line)"},
        {kCorpsNomDefTVA, 12, "VAT statement definitions", true, "STRING: text 40640"},
        {kCorpsDecomptesTexte, 13, "saved VAT statements", true, "text: WORD 0"},
        {kCorpsMapsPosting, 17, "posting maps", true, "empty STRING"},
        {kCorpsColonnes, 23, "column layouts of the presentations", true, "empty STRING (empty block)"},
        {kCorpsModelesTableur, 27, "spreadsheet templates", true, "empty STRING (empty block)"},
        {kCorpsSources, 30, "posting maps", true, "empty STRING (empty block)"},
        {kCorpsCibles, 31, "posting maps", true, "empty STRING (empty block)"},
        {kCorpsColonnesCourantes, 36, "presentations", true, "empty STRING"},
        {kCorpsListes36, 36, "presentations", false, "two empty STRINGs"},
        {kCorpsListeMembre, 48, "document core", false, "WORD 0: empty list"},
        {kCorpsListeCommune, 2, "municipal exports", false, "WORD 0: empty list"},
    };
    return registry;
}

std::string NewDocumentText(int corps)
{
    // Only these three text bodies have a non-empty new-file STRING; every other id gives the
    // empty string.
    switch (corps) {
    case kCorpsDefinitionsTVA:
        return DualText([](CDualArchive& ar) {
            // Four definitions, each an empty name, LONG kind 0, an empty text and WORD 0.
            for (int i = 0; i < 4; ++i) ar.WriteString("").WriteLong(0).WriteString("").WriteWord(0);
        });
    case kCorpsNomDefTVA: return rc::LoadString(IDS_DEFAULT_VAT_STATEMENT);
    case kCorpsDecomptesTexte: return DualText([](CDualArchive& ar) { ar.WriteWord(0); });
    default: return {};
    }
}

std::vector<std::uint8_t> NewDocumentBytes(int corps)
{
    // The id picks what is written; an id without a case writes nothing into the archive.
    return ArchiveBytes([corps](plat::Archive& ar) {
        switch (corps) {
        case kCorpsFormulesTVA:
        case kCorpsDecomptesTVA: ar.WriteWord(0); break;
        case kCorpsStatistiqueNMC:
            ar.WriteString(StatistiqueNMCTexte());
            ar.WriteString("");
            ar.WriteString("");
            break;
        case kCorpsListes36:
            ar.WriteString("");
            ar.WriteString("");
            break;
        case kCorpsListeMembre:
        // An empty list is stored as a count of 0.
        case kCorpsListeCommune: ar.WriteCount(0); break;
        default: break;
        }
    });
}

void WritePendingText(plat::Archive& ar, const DocCorpsGardes& corps, int id)
{
    const auto it = corps.textes.find(id);
    // A body not kept in the map is written as the new file's STRING; since reading drops exactly
    // that STRING, a read followed by a save gives the same STRING back either way.
    ar.WriteString(it != corps.textes.end() ? it->second : NewDocumentText(id));
}

void ReadPendingText(plat::Archive& ar, DocCorpsGardes& corps, int id)
{
    std::string text = ar.ReadString();
    // A STRING equal to the default is not kept, because the write brings the same STRING back.
    if (text == NewDocumentText(id))
        corps.textes.erase(id);
    else
        corps.textes[id] = std::move(text);
}

void WritePendingBytes(plat::Archive& ar, const DocCorpsGardes& corps, int id)
{
    const auto it = corps.binaires.find(id);
    // Takes a copy of the kept bytes or builds the default; when the result is empty, Write is
    // skipped and nothing goes into the archive.
    const std::vector<std::uint8_t> bytes = it != corps.binaires.end() ? it->second : NewDocumentBytes(id);
    if (!bytes.empty()) ar.Write(bytes.data(), bytes.size());
}

void KeepPendingBytes(DocCorpsGardes& corps, int id, std::vector<std::uint8_t> bytes)
{
    // The default bytes are built again for the comparison on every call; the bytes, taken by
    // value, are moved into the map only when they differ.
    if (bytes == NewDocumentBytes(id))
        corps.binaires.erase(id);
    else
        corps.binaires[id] = std::move(bytes);
}

}  // namespace fileformat
