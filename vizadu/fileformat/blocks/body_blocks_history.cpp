// Blocks 29 to 36: the file's description and history, the posting maps, the external-document
// settings, the company identity with the new saved VAT statements, the named settings, the company
// reference and the column texts.
//
// 29: 10 STRINGs description; STRING programs that saved the file (text: DWORD count, then key and
//   three STRINGs each); STRING save statistics; STRING file-history id; STRING source files (same
//   form). 30, 31: text posting sources, text posting targets. 32: text external-document settings.
// 33: STRING x2; 3 STRINGs company identity; below 101 an empty STRING, from 101 the text of the new
//   saved VAT statements, the business-reference counters and DWORD statement counter.
// 34: STRING empty; STRING kept; STRING named settings. 35: STRING x4 (two company texts, kept, fifth
//   leading digit); STRING company reference; STRING VAT-code equivalences. 36: STRING VAT form;
//   STRING current column positions; STRING x2 integer lists.
#include "libquessa/key_value_file.h"
#include "platform/rc/module.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/blocks/body_blocks_internal.h"
#include "vizadu/fileformat/blocks/body_copy.h"
#include "vizadu/fileformat/blocks/doc_file_statistics.h"
#include "vizadu/fileformat/archive/dual_archive.h"
#include "vizadu/fileformat/writer/file_statistics.h"
#include "vizadu/fileformat/blocks/pending_bodies.h"
#include "vizadu/fileformat/blocks/saved_statements_body.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/language_blocks.h"
#include "vizadu/text/text_words.h"

namespace fileformat::detail {
namespace {

constexpr std::uint16_t kVersionDecomptesNew = 101;
constexpr std::size_t kPrefixeCloture = 4;  // the closing group's prefix

using Historique = std::vector<std::array<std::string, 3>>;

void SerializeHistorique(CDualArchive& d, Historique& map)
{
    if (d.IsStoring()) {
        d.WriteDword(static_cast<std::uint32_t>(map.size()));
        for (const auto& e : map) {
            d.WriteString(e[0] + e[1] + e[2]);
            for (const auto& t : e) d.WriteString(t);
        }
        return;
    }
    std::uint32_t n = 0;
    d.ReadLong(n);
    map.clear();
    for (std::uint32_t i = 0; i < n && !d.AtEnd(); ++i) {
        std::string key;
        std::array<std::string, 3> e;
        d.ReadString(key);
        for (auto& t : e) d.ReadString(t);
        map.push_back(std::move(e));
    }
}

// The running program joins the programs that saved the file, under the element the document was
// given for it, else its own identification, version and interface language.
void AddProgramme(DocHistorique& h)
{
    if (h.programme[0].empty())
        h.programme = {rc::LoadString(IDS_APP_TITLE), vizui::GetVersionString(), rc::LoadString(IDS_LANGUAGE_TAG)};
    StoreHistoryMap map;
    for (const auto& e : h.programmes) map.push_back({e[0], e[1], e[2]});
    AddStoreHistoryElement(map, {h.programme[0], h.programme[1], h.programme[2]});
    h.programmes.clear();
    for (const auto& e : map) h.programmes.push_back({e.first, e.second, e.third});
}

void WriteBlock29(WriteCtx& c)
{
    auto& ar = c.ar;
    auto& t = c.b.textes;
    auto& h = c.b.historique;
    for (const auto& s : t.description) ar.WriteString(vizui::AnonymizeText(s, c.anonymise));
    // The statistics name the saving program too, so a second save by it writes the same text.
    AddProgramme(h);
    t.statistiques = BuildFileStatistics(c.doc, c.version);
    StoreTextBlock(ar, [&](CDualArchive& d) { SerializeHistorique(d, h.programmes); });
    ar.WriteString(t.statistiques);
    ar.WriteString(t.historiqueId);
    StoreTextBlock(ar, [&](CDualArchive& d) { SerializeHistorique(d, h.sources); });
}

void ReadBlock29(ReadCtx& c)
{
    auto& ar = c.ar;
    auto& t = c.b.textes;
    auto& h = c.b.historique;
    for (auto& s : t.description) s = ar.ReadString();
    h.programmes.clear();
    LoadTextBlock(ar, [&](CDualArchive& d) { SerializeHistorique(d, h.programmes); });
    t.statistiques = ar.ReadString();
    t.historiqueId = ar.ReadString();
    h.sources.clear();
    LoadTextBlock(ar, [&](CDualArchive& d) { SerializeHistorique(d, h.sources); });
}

// The document-link settings; an anonymised copy replaces every text of them.
void WriteBlock32(WriteCtx& c)
{
    GedSettings ged = c.doc.Ged();
    if (c.anonymise) {
        for (std::string* t : {&ged.nomMenu, &ged.texte2, &ged.shellOperation, &ged.shellCible, &ged.shellParametres,
                               &ged.shellDossier, &ged.programme, &ged.programmeParametres, &ged.programmeDossier})
            *t = vizui::AnonymizeText(*t, true);
        for (auto& t : ged.reserveTextes) t = vizui::AnonymizeText(t, true);
    }
    StoreTextBlock(c.ar, [&](CDualArchive& d) { ged.Serialize(d, c.version); });
}

void WriteBlock33(WriteCtx& c)
{
    auto& ar = c.ar;
    for (const auto& s : c.b.textes.textes33) ar.WriteString(s);
    c.b.societe.SerializeIdentity(ar, c.anonymise);
    if (c.version < kVersionDecomptesNew) {
        ar.WriteString("");
        return;
    }
    StoreTextBlock(ar, [&](CDualArchive& d) { StoreDecomptesNew(d, c.doc.DecomptesEnreg(), c.version, c.anonymise); });
    WriteDeclarationTVA(ar, c.doc.DecomptesEnreg());
}

void ReadBlock33(ReadCtx& c)
{
    auto& ar = c.ar;
    for (auto& s : c.b.textes.textes33) s = ar.ReadString();
    c.b.societe.SerializeIdentity(ar, false);
    if (c.v() < kVersionDecomptesNew) {
        ar.ReadString();  // the place of the new statements in older files
        return;
    }
    // A file with statements keeps them as a sequence from now on.
    DocDecomptesEnreg& decomptes = c.doc.DecomptesEnreg();
    decomptes.nouveaux.clear();
    if (LoadTextBlock(ar, [&](CDualArchive& d) { LoadDecomptesNew(d, decomptes); })) decomptes.modeNouveau = true;
    ReadDeclarationTVA(ar, decomptes);
}

void WriteBlock34(WriteCtx& c)
{
    auto& ar = c.ar;
    c.doc.Journaux().Set().SerializeLocalSet(true);
    ar.WriteString("");
    ar.WriteString(c.b.textes.garde34);
    CKeyValueFile named;
    c.doc.StoreNamedSettings(named);
    ar.WriteString(named.ToText());
}

void ReadBlock34(ReadCtx& c)
{
    auto& ar = c.ar;
    ar.ReadString();
    c.b.textes.garde34 = ar.ReadString();
    // The writer never puts a comment there: a "//" inside a value is the user's text.
    CKeyValueFile named;
    named.SetCommentPrefix("");
    named.Parse(ar.ReadString());
    c.doc.LoadNamedSettings(named);
    c.doc.Journaux().Set().SerializeLocalSet(false);
}

// The company reference travels only as a braced id or a one-character mark.
bool ReferenceEcrite(const std::string& reference)
{
    return reference.size() < 2 || reference.front() == '{';
}

void WriteBlock35(WriteCtx& c)
{
    auto& ar = c.ar;
    auto& t = c.b.textes;
    for (const auto& s : t.textesSociete) ar.WriteString(vizui::AnonymizeText(s, c.anonymise));
    ar.WriteString(t.garde35);
    ar.WriteString(c.doc.Etat().prefixesClasses[kPrefixeCloture]);
    ar.WriteString(!c.anonymise && ReferenceEcrite(t.reference) ? t.reference : std::string());
    ar.WriteString(c.doc.EquivalencesTVA().GetEquivalentsTVATexte());
}

void ReadBlock35(ReadCtx& c)
{
    auto& ar = c.ar;
    auto& t = c.b.textes;
    for (auto& s : t.textesSociete) s = ar.ReadString();
    t.garde35 = ar.ReadString();
    auto& prefixes = c.doc.Etat().prefixesClasses;
    prefixes[kPrefixeCloture] = ar.ReadString();
    if (prefixes[kPrefixeCloture].empty()) prefixes[kPrefixeCloture] = "9";
    if (prefixes[2] == "5" && prefixes[3] == "5") prefixes[3] = "6";
    c.doc.Etat().chiffresClasses[kPrefixeCloture] = '\0';
    t.reference = ar.ReadString();
    if (t.reference.empty()) t.reference = c.doc.Options().titre;
    // A file without equivalences takes the standard ones, unless it is only read for a merge.
    const std::string equivalences = ar.ReadString();
    if (!equivalences.empty() || c.doc.Etat().lectureFusion)
        c.doc.EquivalencesTVA().ParseEquivalentsTVA(equivalences);
    else
        ChargeEquivalentsTVAStandard(c.doc);
}

}  // namespace

void WriteHistoryGroup(WriteCtx& c, int block)
{
    switch (block) {
    case 29: WriteBlock29(c); break;
    case 30: WritePendingText(c.ar, c.b.corps, kCorpsSources); break;
    case 31: WritePendingText(c.ar, c.b.corps, kCorpsCibles); break;
    case 32: WriteBlock32(c); break;
    case 33: WriteBlock33(c); break;
    case 34: WriteBlock34(c); break;
    case 35: WriteBlock35(c); break;
    case 36:
        c.ar.WriteString(c.b.textes.formulaireTVA);
        WritePendingText(c.ar, c.b.corps, kCorpsColonnesCourantes);
        WritePendingBytes(c.ar, c.b.corps, kCorpsListes36);
        break;
    default: break;
    }
}

void ReadHistoryGroup(ReadCtx& c, int block)
{
    if (c.v() <= 74) return;
    switch (block) {
    case 29: ReadBlock29(c); break;
    case 30: ReadPendingText(c.ar, c.b.corps, kCorpsSources); break;
    case 31: ReadPendingText(c.ar, c.b.corps, kCorpsCibles); break;
    case 32: LoadTextBlock(c.ar, [&](CDualArchive& d) { c.doc.Ged().Serialize(d, c.v()); }); break;
    case 33: ReadBlock33(c); break;
    case 34: ReadBlock34(c); break;
    case 35: ReadBlock35(c); break;
    case 36: {
        c.b.textes.formulaireTVA = c.ar.ReadString();
        ReadPendingText(c.ar, c.b.corps, kCorpsColonnesCourantes);
        Tee tee(c.ar);
        tee.String();
        tee.String();
        KeepPendingBytes(c.b.corps, kCorpsListes36, tee.Take());
        break;
    }
    default: break;
    }
}

}  // namespace fileformat::detail
