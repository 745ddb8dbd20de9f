// Blocks 17 to 28: the text blocks of the presentations (page set-up, dated balances, favourites,
// current parameter blocks), the pending text bodies of their owners and the company address.
//
// 17: STRING posting maps; text income-statement layout. 18: text page set-up records 20 to 49
// (extended form). 19: text DWORD, 3 STRINGs, BYTE merge-export settings. 20: text dated balances.
// 21: text column part of the page set-up records 0 to 49. 22: text quick-search options with the
// search bar's recent texts; STRING empty. 23: text column layouts. 24: text favourites. 25: STRING
// empty; text current parameter blocks. 26: text natures (empty when there is none). 27: text spreadsheet templates. 28: STRING spreadsheet tables; 6 STRINGs
// company address.
#include "vizadu/document/chart/natures.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/blocks/body_blocks_internal.h"
#include "vizadu/fileformat/archive/dual_archive.h"
#include "vizadu/fileformat/blocks/pending_bodies.h"

namespace fileformat::detail {
namespace {

constexpr int kPremiereMiseEnPageEx = 20;

void SerializeExportFusion(CDualArchive& d, DocExportFusion& e)
{
    if (d.IsStoring()) {
        d.WriteDword(e.mot);
        for (const auto& t : e.textes) d.WriteString(t);
        d.WriteByte(e.octet);
        return;
    }
    d.ReadLong(e.mot);
    for (auto& t : e.textes) d.ReadString(t);
    if (!d.AtEnd()) d.ReadByte(e.octet);
}

// The quick-search options with the search bar's recent texts as their history. A text that ends
// early leaves the rest of the options as they were.
void SerializeRecherche(CDualArchive& d, DocRecherche& r)
{
    auto& o = r.options;
    if (d.IsStoring()) {
        for (std::size_t i = 0; i < o.history.size(); ++i) o.history[i] = i < r.recentes.size() ? r.recentes[i] : std::string();
        o.Serialize(d);
        return;
    }
    d.ReadString(o.searchText);
    for (auto& s : o.switches) {
        if (d.AtEnd()) return;
        std::uint8_t b = 0;
        d.ReadByte(b);
        s = b;
    }
    for (std::size_t i = 0; i < 127 && !d.AtEnd(); ++i) {
        std::uint8_t b = 0;
        d.ReadByte(b);
        o.textBuffer[i] = static_cast<char>(b);
    }
    r.recentes.clear();
    for (auto& h : o.history) {
        if (d.AtEnd()) break;
        d.ReadString(h);
        if (!h.empty()) r.recentes.push_back(h);
    }
}

// The serializer of each text block of the presentations, given the version of the form.
void SerializeTextBlock(CVedrinDoc& doc, DocBlocsFichier& b, int block, CDualArchive& d, int version)
{
    auto& layouts = b.fichier.misesEnPage;
    switch (block) {
    case 17: doc.Params().compteResultat.SerializeLayout(d, version); break;
    case 18:
        for (std::size_t i = kPremiereMiseEnPageEx; i < layouts.size(); ++i) layouts[i].SerializeEx(d);
        break;
    case 19: SerializeExportFusion(d, b.exportFusion); break;
    case 20: doc.SoldesDates().Serialize(d); break;
    case 21:
        for (auto& layout : layouts) layout.SerializeColumns(d);
        break;
    case 22: SerializeRecherche(d, b.recherche); break;
    case 24: doc.Params().SerializeFavoris(d, version); break;
    case 25: doc.Params().SerializeCurrentParams(d); break;
    default: break;
    }
}

bool HasOwnTextBlock(int block)
{
    return block == 17 || block == 18 || block == 19 || block == 20 || block == 21 || block == 22 || block == 24 ||
           block == 25;
}

int PendingOf(int block)
{
    switch (block) {
    case 23: return kCorpsColonnes;
    case 27: return kCorpsModelesTableur;
    default: return -1;
    }
}

// A file without natures holds an empty block, as new files always did.
void WriteNatures(WriteCtx& c)
{
    if (c.doc.Listes().natures.GetCount() == 0)
        c.ar.WriteString("");
    else
        StoreTextBlock(c.ar, [&](CDualArchive& d) { SerializeNatures(d, c.doc); });
}

}  // namespace

void WriteTextBlocksGroup(WriteCtx& c, int block)
{
    auto& ar = c.ar;
    if (block == 17) WritePendingText(ar, c.b.corps, kCorpsMapsPosting);
    if (block == 25) ar.WriteString("");
    if (HasOwnTextBlock(block))
        StoreTextBlock(ar, [&](CDualArchive& d) { SerializeTextBlock(c.doc, c.b, block, d, c.version); });
    if (const int pending = PendingOf(block); pending >= 0) WritePendingText(ar, c.b.corps, pending);
    if (block == 22) ar.WriteString("");
    if (block == 26) WriteNatures(c);
    if (block == 28) {
        ar.WriteString(c.b.textes.texteTableurs);
        c.b.societe.SerializeAddress(ar, c.anonymise);
    }
}

void ReadTextBlocksGroup(ReadCtx& c, int block)
{
    if (c.v() <= 74) return;
    auto& ar = c.ar;
    if (block == 17) ReadPendingText(ar, c.b.corps, kCorpsMapsPosting);
    if (block == 25) ar.ReadString();
    if (HasOwnTextBlock(block))
        LoadTextBlock(ar, [&](CDualArchive& d) { SerializeTextBlock(c.doc, c.b, block, d, c.v()); });
    if (const int pending = PendingOf(block); pending >= 0) ReadPendingText(ar, c.b.corps, pending);
    if (block == 22) ar.ReadString();
    if (block == 26) LoadTextBlock(ar, [&](CDualArchive& d) { SerializeNatures(d, c.doc); });
    if (block == 28) {
        c.b.textes.texteTableurs = ar.ReadString();
        c.b.societe.SerializeAddress(ar, false);
    }
}

}  // namespace fileformat::detail
