// Blocks 1 to 4: program and file settings, year and page set-up records, file properties, counters
// and currencies, list views and column positions.
//
// Block 1: WORD version; amount format (WORD, 8 BYTEs); WORD kept; DWORD multiple-entry counter;
//   DWORD file option flags; DWORD x2 legacy; STRING x3 legacy; QWORD legacy amount; WORD legacy flags;
//   STRING x2 legacy; DWORD x2 legacy accounts; WORD group flags; DWORD x2 legacy VAT accounts;
//   FLOAT x5 margins; DWORD print option word; binary: 4 fonts, WORD line spacing, fifth font;
//   STRING title.
// Block 2: DWORD x2 first and last day of the year; WORD x2 billing and payroll posting; in the
//   municipal mode the commune fields (8 STRINGs, 8 empty STRINGs, 6 WORDs, 8 STRINGs, 2 WORDs,
//   STRING, 4 BYTEs) and the commune's list (count form); WORD 20 and
//   the page set-up records 0 to 19 (binary); STRING x3 and WORD x2 file properties.
// Block 3: 3 time stamps (two changes, creation); DWORD x2 presentation option words; currencies;
//   STRING definitions; DWORD x2 piece counters; DWORD journal balance; RAW 640 exchange differences;
//   DWORD x2 kept; FLOAT kept; DWORD x2 legacy; DWORD transaction counter.
// Block 4: (below 86: the period sets); WORD x2 list views; WORD, STRING, STRING, WORD accounts to
//   print; 15 WORDs column positions; WORD entry-line layout.
#include <algorithm>
#include <memory>

#include "vizadu/engine/records/monnaie.h"
#include "vizadu/engine/records/periode.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/blocks/body_blocks_internal.h"
#include "vizadu/fileformat/archive/dual_archive.h"
#include "vizadu/fileformat/writer/format_version.h"
#include "vizadu/fileformat/blocks/pending_bodies.h"
#include "vizadu/fileformat/writer/print_transfer.h"
#include "vizadu/params/program_mode.h"

namespace fileformat::detail {
namespace {

constexpr std::uint32_t kOptionCommentaires = 0x20;
constexpr std::uint32_t kOptionsAnciennes = 0x500000;
constexpr int kPageSetups = 20;

// The document's four print fonts, the line spacing and its display font, as far as the file's version
// holds them; they go straight from and into the document's own fonts.
void SerializeBlock1Fonts(plat::Archive& ar, CVedrinDoc& doc, DocBlocProgramme& p, bool fourth, bool spacing,
                          bool fifth)
{
    CDualArchive dual;
    dual.Init(ar, CDualArchive::kBinary);
    const auto font = [&dual](DocFont& f) {
        FontRecord record = FontRecordOf(f);
        SerializeFont(dual, record, false);
        if (!dual.IsStoring()) f = DocFontOf(record);
    };
    auto& polices = doc.Options().policesImpression;
    for (int i = 0; i < 3; ++i) font(polices[static_cast<std::size_t>(i)]);
    if (fourth) font(polices[3]);
    if (spacing) {
        if (dual.IsStoring())
            dual.WriteWord(p.interligne);
        else
            dual.ReadWord(p.interligne);
    }
    if (fifth) font(doc.PoliceAffichage());
}

void WriteFormat(plat::Archive& ar, const MontantFormat& f)
{
    ar.WriteWord(static_cast<std::uint16_t>(f.decimals));
    for (char c : {f.decimalChar, f.thousandsChar, f.zeroIntegerChar, f.zeroDecimalsChar, f.positivePrefix,
                   f.positiveSuffix, f.negativePrefix, f.negativeSuffix})
        ar.WriteByte(static_cast<std::uint8_t>(c));
}

void ReadFormat(plat::Archive& ar, MontantFormat& f)
{
    f.decimals = static_cast<short>(ar.ReadWord());
    for (char* c : {&f.decimalChar, &f.thousandsChar, &f.zeroIntegerChar, &f.zeroDecimalsChar, &f.positivePrefix,
                    &f.positiveSuffix, &f.negativePrefix, &f.negativeSuffix})
        *c = static_cast<char>(ar.ReadByte());
    // An old form kept the minus as the seventh byte and no zero before the decimal point.
    if (f.negativePrefix == '-') f.zeroIntegerChar = '0';
}

void WriteBlock1(WriteCtx& c)
{
    auto& ar = c.ar;
    auto& p = c.b.programme;
    auto& o = c.doc.Options();
    ar.WriteWord(c.version);
    WriteFormat(ar, c.doc.Formats().montant);
    ar.WriteWord(p.motGarde);
    ar.WriteDword(static_cast<std::uint32_t>(c.doc.EntryRoad().GetNumeroMulti()));
    std::uint32_t options = o.options;
    // Older programs take the VAT-codes mode and the net-tax-rate method together as a mode they lack.
    if (c.version < 93 && (options & OptionsFichier::kMethodeTauxNet) && c.b.modeTVA != 0) options &= ~OptionsFichier::kTVACodes;
    ar.WriteDword(options);
    for (auto v : p.anciensReglages) ar.WriteDword(v);
    for (const auto& t : p.anciensTextes) ar.WriteString(t);
    ar.WriteQword(static_cast<std::uint64_t>(p.ancienMontant));
    ar.WriteWord(p.anciensFlags);
    for (const auto& t : p.anciensTextes2) ar.WriteString(t);
    for (auto v : p.anciensComptes) ar.WriteDword(v);
    ar.WriteWord(p.flagsGroupes);
    for (auto v : p.anciensComptesTVA) ar.WriteDword(v);
    for (float m : p.marges) ar.WriteFloat(m);
    ar.WriteDword(o.optionsImpression);
    SerializeBlock1Fonts(ar, c.doc, p, true, true, true);
    ar.WriteString(c.anonymise ? std::string() : o.titre);
}

void ReadBlock1(ReadCtx& c)
{
    auto& ar = c.ar;
    auto& p = c.b.programme;
    auto& o = c.doc.Options();
    const std::uint16_t v = ar.ReadWord();
    c.state.version = v;
    if (v > kVersionNewest) return;  // a newer program's file, refused by the reader as it stands
    c.doc.Fichier().formatRead = v;
    ReadFormat(ar, c.doc.Formats().montant);
    p.motGarde = ar.ReadWord();
    c.doc.EntryRoad().SetNumeroMulti(static_cast<std::int32_t>(ar.ReadDword()));
    o.options = ar.ReadDword();
    for (auto& x : p.anciensReglages) x = ar.ReadDword();
    for (auto& t : p.anciensTextes) t = ar.ReadString();
    p.ancienMontant = static_cast<std::int64_t>(ar.ReadQword());
    p.anciensFlags = ar.ReadWord();
    for (auto& t : p.anciensTextes2) t = ar.ReadString();
    for (auto& x : p.anciensComptes) x = ar.ReadDword();
    p.flagsGroupes = ar.ReadWord();
    for (auto& x : p.anciensComptesTVA) x = ar.ReadDword();
    if (v > 33) {
        for (float& m : p.marges) m = ar.ReadFloat();
        o.optionsImpression = ar.ReadDword();
    }
    if (v > 33 && v >= 38) {
        SerializeBlock1Fonts(ar, c.doc, p, true, v > 39, v >= 39);
        o.titre = ar.ReadString();
    } else if (v > 33) {
        SerializeBlock1Fonts(ar, c.doc, p, false, false, false);
    }
    if (c.state.major < 3) o.options &= ~OptionsFichier::kTVACodes;
    if (vizadu::IsQMMode()) o.options |= OptionsFichier::kComptabiliser;
    const bool textsEmpty = std::all_of(p.anciensTextes.begin(), p.anciensTextes.end(),
                                        [](const std::string& t) { return t.empty(); });
    if (textsEmpty && (p.ancienMontant == 0 || p.ancienMontant == kQuantiteAucune)) p.anciensFlags &= ~0x3u;
    c.state.engine.version = v;
    c.state.engine.creatorMajor = c.state.major;
    c.state.engine.creatorMinor = c.state.minor;
    c.state.engine.zeroAmounts = (o.options & OptionsFichier::kZeroMontants) != 0;
    c.state.engine.keepComments = (o.options & (OptionsFichier::kTVACodes | kOptionCommentaires)) != 0;
}

void SerializeLayouts(plat::Archive& ar, DocBlocFichier& f, int count)
{
    CDualArchive dual;
    dual.Init(ar, CDualArchive::kBinary);
    for (int i = 0; i < count; ++i) {
        if (i < DocBlocFichier::kMisesEnPage) {
            f.misesEnPage[static_cast<std::size_t>(i)].Serialize(dual);
        } else {
            PresentationLayout extra;  // a record beyond the document's blocks is read past
            extra.Serialize(dual);
        }
    }
}

void WriteCommune(WriteCtx& c)
{
    auto& ar = c.ar;
    const auto& m = c.b.commune;
    for (const auto& t : m.textes) ar.WriteString(t);
    for (int i = 0; i < 8; ++i) ar.WriteString("");
    for (auto w : m.mots) ar.WriteWord(w);
    for (const auto& t : m.groupes) ar.WriteString(t);
    for (auto w : m.mots2) ar.WriteWord(w);
    ar.WriteString(m.texte);
    for (auto o : m.octets) ar.WriteByte(o);
    WritePendingBytes(ar, c.b.corps, kCorpsListeCommune);
}

void ReadCommune(ReadCtx& c)
{
    auto& ar = c.ar;
    auto& m = c.b.commune;
    for (auto& t : m.textes) t = ar.ReadString();
    for (int i = 0; i < 8; ++i) ar.ReadString();
    for (auto& w : m.mots) w = ar.ReadWord();
    for (auto& t : m.groupes) t = ar.ReadString();
    for (auto& w : m.mots2) w = ar.ReadWord();
    m.texte = ar.ReadString();
    for (auto& o : m.octets) o = ar.ReadByte();
    Tee tee(ar);
    if (tee.Count() != 0) Unreadable("the records of the commune's list");
    KeepPendingBytes(c.b.corps, kCorpsListeCommune, tee.Take());
}

void WriteBlock2(WriteCtx& c)
{
    auto& ar = c.ar;
    auto& f = c.b.fichier;
    ar.WriteDword(static_cast<std::uint32_t>(c.doc.Options().dateMin));
    ar.WriteDword(static_cast<std::uint32_t>(c.doc.Options().dateMax));
    for (auto w : f.postingFacturation) ar.WriteWord(w);
    if (vizadu::IsNMC()) WriteCommune(c);
    ar.WriteWord(kPageSetups);
    SerializeLayouts(ar, f, kPageSetups);
    for (const auto& t : f.proprietesTextes) ar.WriteString(t);
    for (auto w : f.proprietesMots) ar.WriteWord(w);
}

void ReadBlock2(ReadCtx& c)
{
    auto& ar = c.ar;
    auto& f = c.b.fichier;
    const auto v = c.v();
    if (v < 38) return;  // files this old keep no year, page set-up or properties
    c.doc.Options().dateMin = static_cast<std::int32_t>(ar.ReadDword());
    c.doc.Options().dateMax = static_cast<std::int32_t>(ar.ReadDword());
    if (v > 41)
        for (auto& w : f.postingFacturation) w = ar.ReadWord();
    if (c.state.municipal) ReadCommune(c);
    if (v < 52) {
        // Files of this age keep one set of print options: every presentation takes them.
        auto& o = c.doc.Options();
        o.optionsImpression |= 0x800;
        CurrentPrintSettings current;
        current.margins = c.b.programme.marges;
        current.optionWord = o.optionsImpression;
        current.lineSpacing = c.b.programme.interligne;
        for (std::size_t i = 0; i < current.fonts.size(); ++i)
            current.fonts[i] = FontRecordOf(o.policesImpression[i]);
        for (int i = 0; i < kPageSetups; ++i)
            TransferPresentationParams(false, f.misesEnPage[static_cast<std::size_t>(i)], current);
        f.proprietesTextes = {};
        f.proprietesMots = {};
        return;
    }
    SerializeLayouts(ar, f, ar.ReadWord());
    for (auto& t : f.proprietesTextes) t = ar.ReadString();
    for (auto& w : f.proprietesMots) w = ar.ReadWord();
}

// A record of the currency list that is no currency of its own (a copy without its fields) is
// written with a new currency's fields under its identifier and code, so that the count stays true.
void WriteMonnaies(plat::Archive& ar, const CIDObList& list, std::uint16_t v)
{
    const CMonnaie blank;
    ar.WriteWord(static_cast<std::uint16_t>(list.GetCount()));
    for (const CIDObject* record : list) {
        const auto* own = dynamic_cast<const CMonnaie*>(record);
        const CMonnaie& m = own != nullptr ? *own : blank;
        if (v > 71) ar.WriteWord(record->GetId());
        if (v > 83) ar.WriteDword(m.reglage);
        if (v > 98) {
            for (auto x : m.reglages2) ar.WriteDword(x);
            ar.Write(m.table.data(), m.table.size());
            for (const auto& t : m.textes) ar.WriteString(t);
        }
        ar.WriteDword(m.unite);
        ar.WriteQword(static_cast<std::uint64_t>(m.cours));
        for (const auto& t : m.libelles) ar.WriteString(t);
        ar.WriteString(record->GetName());
    }
}

void ReadMonnaies(plat::Archive& ar, CIDObList& list, std::uint16_t v)
{
    const std::uint16_t n = ar.ReadWord();
    list.DeleteAll();
    for (std::uint16_t i = 0; i < n; ++i) {
        auto m = std::make_unique<CMonnaie>();
        // Files before identifiers were kept give each currency the lowest free one.
        const std::uint16_t id = v > 71 ? ar.ReadWord() : 0;
        if (v > 83) m->reglage = ar.ReadDword();
        if (v > 98) {
            for (auto& x : m->reglages2) x = ar.ReadDword();
            ar.Read(m->table.data(), m->table.size());
            for (auto& t : m->textes) t = ar.ReadString();
        }
        m->unite = ar.ReadDword();
        m->cours = static_cast<std::int64_t>(ar.ReadQword());
        for (auto& t : m->libelles) t = ar.ReadString();
        m->SetName(ar.ReadString());
        // Rates of these files were kept with four decimals instead of six.
        if (v <= 60) m->cours *= 100;
        // A second currency of the same code is refused, as the currency list refuses it.
        const bool taken = std::any_of(list.begin(), list.end(),
                                       [&](const CIDObject* o) { return o->GetName() == m->GetName(); });
        if (!taken && m->InsertInListWithId(id, list) == CIDObject::kInserted) m.release();
    }
}

void WriteBlock3(WriteCtx& c)
{
    auto& ar = c.ar;
    auto& f = c.b.fichier;
    ar.WriteTime(c.doc.Fichier().modifEcritures);
    ar.WriteTime(c.doc.Fichier().modifPlan);
    ar.WriteTime(c.doc.Fichier().creation);
    for (auto w : f.optionsPresentation) ar.WriteDword(w);
    WriteMonnaies(ar, c.doc.Listes().monnaies, c.version);
    ar.WriteString(c.anonymise ? std::string() : f.definitions);
    const CEntryRoad& road = c.doc.EntryRoad();
    ar.WriteDword(road.GetPieceAutoValeur());
    ar.WriteDword(road.GetPieceAutoPas());
    ar.WriteDword(f.soldeJournal);
    ar.Write(f.change.data(), f.change.size());
    for (auto x : f.gardes) ar.WriteDword(x);
    ar.WriteFloat(f.gardeFloat);
    for (auto x : f.anciens) ar.WriteDword(x);
    ar.WriteDword(static_cast<std::uint32_t>(road.GetNumeroTransaction()));
}

void ReadBlock3(ReadCtx& c)
{
    auto& ar = c.ar;
    auto& f = c.b.fichier;
    const auto v = c.v();
    if (v < 38) return;
    if (v >= 52) {
        c.doc.Fichier().modifEcritures = ar.ReadTime();
        c.doc.Fichier().modifPlan = ar.ReadTime();
        c.doc.Fichier().creation = ar.ReadTime();
    }
    if (v > 53)
        for (auto& w : f.optionsPresentation) w = ar.ReadDword();
    if (v > 55) ReadMonnaies(ar, c.doc.Listes().monnaies, v);
    if (v > 57) f.definitions = ar.ReadString();
    CEntryRoad& road = c.doc.EntryRoad();
    if (v < 60) {
        road.SetPieceAutoValeur(c.b.programme.motGarde, 1);
        f.soldeJournal = 2;
        road.SetNumeroTransaction(1);
        c.doc.Options().options |= kOptionsAnciennes;
        return;
    }
    const std::uint32_t next = ar.ReadDword();
    road.SetPieceAutoValeur(next, ar.ReadDword());
    f.soldeJournal = ar.ReadDword();
    ar.Read(f.change.data(), f.change.size());
    for (auto& x : f.gardes) x = ar.ReadDword();
    f.gardeFloat = ar.ReadFloat();
    if (v > 63) {
        for (auto& x : f.anciens) x = ar.ReadDword();
        road.SetNumeroTransaction(static_cast<std::int32_t>(ar.ReadDword()));
    }
}

void WriteBlock4(WriteCtx& c)
{
    auto& ar = c.ar;
    auto& vues = c.b.vues;
    if (c.version < 86)
        SerializePeriodes(ar, c.doc.Listes().periodes, c.version, 8, 18, vizadu::IsNMC(), nullptr);
    for (auto w : vues.listes) ar.WriteWord(w);
    ar.WriteWord(vues.imprimerMode);
    ar.WriteString(vues.imprimerPremier);
    ar.WriteString(vues.imprimerDernier);
    ar.WriteWord(vues.imprimerOption);
    for (auto x : vues.colonnes) ar.WriteWord(static_cast<std::uint16_t>(x));
    ar.WriteWord(vues.layoutLigne);
}

void ReadBlock4(ReadCtx& c)
{
    auto& ar = c.ar;
    auto& vues = c.b.vues;
    const auto v = c.v();
    if (v <= 65) return;
    if (v < 86)
        SerializePeriodes(ar, c.doc.Listes().periodes, v, c.state.major, c.state.minor, c.state.municipal, nullptr);
    for (auto& w : vues.listes) w = ar.ReadWord();
    vues.imprimerMode = ar.ReadWord();
    vues.imprimerPremier = ar.ReadString();
    vues.imprimerDernier = ar.ReadString();
    vues.imprimerOption = ar.ReadWord();
    if (v > 67)
        for (auto& x : vues.colonnes) x = ar.ReadWord();
    if (v > 69) vues.layoutLigne = ar.ReadWord();
}

}  // namespace

void WriteSettingsGroup(WriteCtx& c, int block)
{
    switch (block) {
    case 1: WriteBlock1(c); break;
    case 2: WriteBlock2(c); break;
    case 3: WriteBlock3(c); break;
    case 4: WriteBlock4(c); break;
    default: break;
    }
}

void ReadSettingsGroup(ReadCtx& c, int block)
{
    switch (block) {
    case 1: ReadBlock1(c); break;
    case 2: ReadBlock2(c); break;
    case 3: ReadBlock3(c); break;
    case 4: ReadBlock4(c); break;
    default: break;
    }
}

}  // namespace fileformat::detail
