// Blocks 9 to 16: kept texts, the file's unique id and account-usage texts, the period-set account
// lists and the pending budget and VAT texts, then the VAT, budget and entry-text blocks.
//
// Block 9: 15 STRINGs. Block 10: STRING unique id; 6 STRINGs account usages; 4 STRINGs leading
//   digits of the municipal chart; 5 STRINGs personal import.
// Block 11: 3 STRINGs; STRING period-set account lists; STRING budget text; STRING second text of the
//   first VAT statement definition; municipal statistics record (3 STRINGs); STRING VAT text.
//   The budget text is the budget calculation settings of the accounts.
// Block 12: text VAT statement definitions 1 to 4; STRING name of the first definition.
// Block 13: text saved VAT statements. Block 14: text centre period budgets. Block 15: nothing of its own.
// Block 16: text: the entry texts kept from the previous year (an empty STRING in an anonymised copy
// and when there is none).
#include "platform/rc/module.h"
#include "vizadu/engine/records/guid_value.h"
#include "vizadu/engine/records/periode.h"
#include "vizadu/document/budgets/budget_blocks.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/fileformat/blocks/body_blocks_internal.h"
#include "vizadu/fileformat/blocks/body_copy.h"
#include "vizadu/fileformat/blocks/pending_bodies.h"
#include "vizadu/fileformat/archive/dual_archive.h"
#include "vizadu/res/resource.h"

namespace fileformat::detail {
namespace {

constexpr std::size_t kPrefixesBloc10 = 4;

void WriteBlock10(WriteCtx& c)
{
    auto& ar = c.ar;
    auto& t = c.b.textes;
    if (t.guid.empty()) {
        GuidValue value;
        NewGuidValue(t.guid, value);
    }
    ar.WriteString(t.guid);
    for (const auto& u : t.usages) ar.WriteString(u);
    const auto& prefixes = c.doc.Etat().prefixesClasses;
    for (std::size_t i = 0; i < kPrefixesBloc10; ++i) ar.WriteString(prefixes[i]);
    for (const auto& s : t.importPerso) ar.WriteString(s);
}

void ReadBlock10(ReadCtx& c)
{
    auto& ar = c.ar;
    auto& t = c.b.textes;
    t.guid = ar.ReadString();
    for (auto& u : t.usages) u = ar.ReadString();
    if (t.usages.back().empty()) t.usages.back() = rc::LoadString(IDS_CARRY_FORWARD_TEXT);
    auto& prefixes = c.doc.Etat().prefixesClasses;
    // The texts stand for the characters older files kept; the after-load pass derives these again.
    for (std::size_t i = 0; i < kPrefixesBloc10; ++i) {
        prefixes[i] = ar.ReadString();
        c.doc.Etat().chiffresClasses[i] = '\0';
    }
    for (auto& s : t.importPerso) s = ar.ReadString();
}

void WriteBlock11(WriteCtx& c)
{
    auto& ar = c.ar;
    auto& t = c.b.textes;
    for (const auto& s : t.textes11) ar.WriteString(s);
    std::string lists;
    WritePeriodeAccountLists(c.doc.Listes().periodes, lists);
    ar.WriteString(lists);
    ar.WriteString(budgets::FormatBudgetCalcSettings(c.doc));
    WritePendingText(ar, c.b.corps, kCorpsTexteDefTVA);
    WritePendingBytes(ar, c.b.corps, kCorpsStatistiqueNMC);
    ar.WriteString(t.texteTVA11);
}

void ReadBlock11(ReadCtx& c)
{
    auto& ar = c.ar;
    auto& t = c.b.textes;
    for (auto& s : t.textes11) s = ar.ReadString();
    t.comptesPeriodes = ar.ReadString();
    // Files below 86 carry the period sets in block 4, before this text; later files in block 47.
    if (c.v() < 86) ReadPeriodeAccountLists(c.doc.Listes().periodes, t.comptesPeriodes);
    c.doc.ChartState().budgets.reglagesCalculLus = ar.ReadString();  // parsed once the accounts are read
    ReadPendingText(ar, c.b.corps, kCorpsTexteDefTVA);
    Tee tee(ar);
    for (int i = 0; i < 3; ++i) tee.String();
    KeepPendingBytes(c.b.corps, kCorpsStatistiqueNMC, tee.Take());
    t.texteTVA11 = ar.ReadString();
}

void WriteBlock12(WriteCtx& c)
{
    WritePendingText(c.ar, c.b.corps, kCorpsDefinitionsTVA);
    WritePendingText(c.ar, c.b.corps, kCorpsNomDefTVA);
}

void ReadBlock12(ReadCtx& c)
{
    ReadPendingText(c.ar, c.b.corps, kCorpsDefinitionsTVA);
    ReadPendingText(c.ar, c.b.corps, kCorpsNomDefTVA);
    // An unnamed first definition takes the default name.
    const auto it = c.b.corps.textes.find(kCorpsNomDefTVA);
    if (it != c.b.corps.textes.end() && it->second.empty()) c.b.corps.textes.erase(it);
}

void WriteBlock13(WriteCtx& c)
{
    const auto kept = c.b.corps.textes.find(kCorpsDecomptesTexte);
    if (c.anonymise && kept != c.b.corps.textes.end())
        c.ar.WriteString(RewriteText(kept->second, [](BodyCopier& b) { CopyDecomptes(b, true, true); }));
    else
        WritePendingText(c.ar, c.b.corps, kCorpsDecomptesTexte);
}

// The entry texts kept from the previous year, which the entry line's completion offers with this
// year's: their count, then each text. No text, as in a new file, and an anonymised copy write an empty
// block.
void WriteBlock16(WriteCtx& c)
{
    const std::set<std::string>& labels = c.doc.EntryRoad().Completion().TextesGardes();
    if (c.anonymise || labels.empty()) {
        c.ar.WriteString("");
        return;
    }
    StoreTextBlock(c.ar, [&](CDualArchive& d) {
        d.WriteLong(static_cast<std::int32_t>(labels.size()));
        for (const std::string& label : labels) d.WriteString(label);
    });
}

// A count beyond the labels the block holds reads only those.
void ReadBlock16(ReadCtx& c)
{
    std::set<std::string>& labels = c.doc.EntryRoad().Completion().TextesGardes();
    labels.clear();
    LoadTextBlock(c.ar, [&](CDualArchive& d) {
        std::int32_t count = 0;
        d.ReadLong(count);
        for (std::int32_t i = 0; i < count && !d.AtEnd(); ++i) {
            std::string label;
            d.ReadString(label);
            labels.insert(std::move(label));
        }
    });
}

}  // namespace

void WriteTextsGroup(WriteCtx& c, int block)
{
    switch (block) {
    case 9:
        for (const auto& s : c.b.textes.textes9) c.ar.WriteString(s);
        break;
    case 10: WriteBlock10(c); break;
    case 11: WriteBlock11(c); break;
    case 12: WriteBlock12(c); break;
    case 13: WriteBlock13(c); break;
    case 14:
        StoreTextBlock(c.ar, [&](CDualArchive& d) { budgets::WriteBudgetsCentresPeriodes(c.doc, d); });
        break;
    case 16: WriteBlock16(c); break;
    default: break;
    }
}

void ReadTextsGroup(ReadCtx& c, int block)
{
    if (c.v() <= 74) return;  // files this old end their settings with block 8
    switch (block) {
    case 9:
        for (auto& s : c.b.textes.textes9) s = c.ar.ReadString();
        break;
    case 10: ReadBlock10(c); break;
    case 11: ReadBlock11(c); break;
    case 12: ReadBlock12(c); break;
    case 13: ReadPendingText(c.ar, c.b.corps, kCorpsDecomptesTexte); break;
    case 14:
        // Kept by centre id until the cost centres are read (block 46).
        c.doc.ChartState().budgets.centresPeriodesLus = budgets::ParseBudgetsCentresPeriodes(c.ar.ReadString());
        break;
    case 16: ReadBlock16(c); break;
    default: break;
    }
}

}  // namespace fileformat::detail
