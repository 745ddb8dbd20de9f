// Blocks 5 to 8: the VAT bodies and entry templates, the entry options and general definitions, the
// frozen period and the passwords, the graph settings and the first column tables.
//
// Block 5 (from 72; 74 in a municipal file): VAT codes; binary formula lines of the first VAT
//   statement definition; WORD x2 VAT summary by code; binary saved VAT statements; entry templates.
//   VAT codes: WORD count; per code WORD id; STRING code; FLOAT rate; WORD options (written with the
//   flags shifted right by 4 merged in); STRING VAT account; DWORD flags; FLOAT deductible percentage;
//   7 STRINGs line texts 0 to 6; STRING comment; from 75: DWORD x3 (two kept, the form figure); FLOAT
//   layout amount; WORD rate slot; BYTE net-tax-rate code; BYTE acquisition code; DWORD kept; STRING
//   line text 7; STRING closing account; DWORD further flags.
// Block 6: (same condition) DWORD entry options; RAW zeros (1,387 in version 70, else 1,345); BYTE
//   new-settings byte; above 70: WORD 1, STRING LIST second text list, FLOAT x2, DWORD x4, RAW 16 base
//   currency.
// Block 7: DWORD frozen-period end day or 0; WORD 4; 4 x {WORD 3; STRING password; LONG rights; LONG
//   first word of the journal-rights bit set, -1 when empty}.
// Block 8: WORD 10; 10 x {WORD 1; DWORD; DWORD}; WORD 25; WORD 10; 25 x 10 WORDs column tables.
#include <cstring>
#include <memory>

#include "platform/rc/module.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/templates/entry_template.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/fileformat/blocks/body_blocks_internal.h"
#include "vizadu/fileformat/blocks/body_copy.h"
#include "vizadu/fileformat/blocks/pending_bodies.h"
#include "vizadu/params/program_mode.h"

namespace fileformat::detail {
namespace {

constexpr std::size_t kZonesNulles = 1345;
constexpr std::size_t kZonesNulles70 = 1387;
constexpr std::size_t kMonnaieBase = 16;
constexpr std::uint16_t kVersionMotDePasse = 3;
constexpr std::int32_t kDroitsSansMotDePasse = -1025;  // every right but 0x400
constexpr int kGraphes = 10;
constexpr int kLayoutsBloc8 = 25;
constexpr int kValeursBloc8 = 10;
// Below this version the kept VAT bodies have another form that this program does not convert, and
// a VAT code ends after its comment.
constexpr std::uint16_t kVersionCorpsTVA = 75;
constexpr int kTexteTVANulle = 39500;  // "%1 (%6), TVA = 0"
constexpr int kTextesCodeAvantCommentaire = 7;

void WriteCodesTVA(plat::Archive& ar, const CIDObList& list, std::uint16_t v)
{
    const CTVACode blank;
    ar.WriteWord(static_cast<std::uint16_t>(list.GetCount()));
    for (const CIDObject* record : list) {
        const auto* own = dynamic_cast<const CTVACode*>(record);
        const CTVACode& code = own != nullptr ? *own : blank;
        ar.WriteWord(record->GetId());
        ar.WriteString(record->GetName());
        ar.WriteFloat(code.taux);
        ar.WriteWord(static_cast<std::uint16_t>(code.options | ((code.flags >> 4) & 0xFFFFu)));
        ar.WriteString(code.compte);
        ar.WriteDword(code.flags);
        ar.WriteFloat(code.pctDeductible);
        for (int i = 0; i < kTextesCodeAvantCommentaire; ++i) ar.WriteString(code.textes[static_cast<std::size_t>(i)]);
        ar.WriteString(code.commentaire);
        if (v < kVersionCorpsTVA) continue;
        ar.WriteDword(code.reserves[0]);
        ar.WriteDword(code.reserves[1]);
        ar.WriteDword(code.chiffreFormulaire);
        ar.WriteFloat(code.montantFictif);
        ar.WriteWord(static_cast<std::uint16_t>(code.slot));
        ar.WriteByte(code.forfaitaire ? 1 : 0);
        ar.WriteByte(code.acquisition ? 1 : 0);
        ar.WriteDword(code.reserves[2]);
        ar.WriteString(code.textes[kTextesCodeAvantCommentaire]);
        ar.WriteString(code.compte2);
        ar.WriteDword(code.flags3);
    }
}

// Reads the codes into the document's list; a code whose text is already there is dropped.
void ReadCodesTVA(plat::Archive& ar, CIDObList& list, std::uint16_t v)
{
    const std::uint16_t n = ar.ReadWord();
    list.DeleteAll();
    for (std::uint16_t i = 0; i < n; ++i) {
        auto code = std::make_unique<CTVACode>();
        code->slot = -1;  // no rate slot unless the file gives one
        const std::uint16_t id = ar.ReadWord();
        code->SetName(ar.ReadString());
        code->taux = ar.ReadFloat();
        code->options = ar.ReadWord();
        code->compte = ar.ReadString();
        code->flags = ar.ReadDword();
        code->pctDeductible = ar.ReadFloat();
        for (int t = 0; t < kTextesCodeAvantCommentaire; ++t) code->textes[static_cast<std::size_t>(t)] = ar.ReadString();
        code->commentaire = ar.ReadString();
        if (v >= kVersionCorpsTVA) {
            code->reserves[0] = ar.ReadDword();
            code->reserves[1] = ar.ReadDword();
            code->chiffreFormulaire = ar.ReadDword();
            code->montantFictif = ar.ReadFloat();
            code->slot = static_cast<std::int16_t>(ar.ReadWord());
            code->forfaitaire = ar.ReadByte() != 0;
            code->acquisition = ar.ReadByte() != 0;
            code->reserves[2] = ar.ReadDword();
            std::string& zero = code->textes[kTextesCodeAvantCommentaire];
            zero = ar.ReadString();
            if (zero.empty()) zero = rc::LoadString(kTexteTVANulle);
            code->compte2 = ar.ReadString();
            code->flags3 = ar.ReadDword();
        }
        const bool taken = list.FindIdByName(code->GetName().c_str()) > 0;
        if (!taken && code->InsertInListWithId(id, list) == CIDObject::kInserted) code.release();
    }
}

void WriteBlock5(WriteCtx& c)
{
    if (!HasVatBlock(c.version, vizadu::IsNMC())) return;
    auto& ar = c.ar;
    const auto& corps = c.b.corps;
    WriteCodesTVA(ar, c.doc.Listes().codesTVA, c.version);
    WritePendingBytes(ar, corps, kCorpsFormulesTVA);
    for (auto w : c.b.reglages.resumeTVA) ar.WriteWord(w);
    const auto kept = corps.binaires.find(kCorpsDecomptesTVA);
    if (c.anonymise && kept != corps.binaires.end())
        RewriteBinary(ar, kept->second, [](BodyCopier& b) { CopyDecomptes(b, false, true); });
    else
        WritePendingBytes(ar, corps, kCorpsDecomptesTVA);
    WriteTemplates(ar, c.doc.Listes().modeles, c.version);
}

void ReadBlock5(ReadCtx& c)
{
    if (!HasVatBlock(c.v(), c.state.municipal)) return;
    auto& ar = c.ar;
    auto& corps = c.b.corps;
    // Older files keep the saved statements in a shorter form that is not converted here: only an
    // empty list of them is read.
    const bool older = c.v() < kVersionCorpsTVA;
    const auto emptyList = [&](const char* what) {
        if (ar.ReadWord() != 0) Unreadable(what);
    };
    ReadCodesTVA(ar, c.doc.Listes().codesTVA, c.v());
    KeepPendingBytes(corps, kCorpsFormulesTVA, CaptureBinary(ar, [](BodyCopier& b) { CopyFormulesTVA(b); }));
    for (auto& w : c.b.reglages.resumeTVA) w = ar.ReadWord();
    if (older)
        emptyList("the saved VAT statements of a file below version 75");
    else
        KeepPendingBytes(corps, kCorpsDecomptesTVA,
                         CaptureBinary(ar, [](BodyCopier& b) { CopyDecomptes(b, false, false); }));
    ReadTemplates(ar, c.doc.Listes().modeles);
}

void WriteBlock6(WriteCtx& c)
{
    auto& ar = c.ar;
    auto& r = c.b.reglages;
    if (HasVatBlock(c.version, vizadu::IsNMC())) ar.WriteDword(c.doc.Etat().optionsSaisie);
    ar.WriteZeros(c.version == 70 ? kZonesNulles70 : kZonesNulles);
    ar.WriteByte(r.nouveauxReglages);
    if (c.version <= 70) return;
    ar.WriteWord(1);
    ar.WriteStringList(r.textes2);
    for (float f : r.flottants) ar.WriteFloat(f);
    for (auto d : r.defGen) ar.WriteDword(d);
    std::array<char, kMonnaieBase> code{};
    const std::string& base = c.doc.MonnaieBase();
    std::memcpy(code.data(), base.data(), std::min(base.size(), kMonnaieBase - 1));
    ar.Write(code.data(), code.size());
}

void ReadBlock6(ReadCtx& c)
{
    auto& ar = c.ar;
    auto& r = c.b.reglages;
    const auto v = c.v();
    if (HasVatBlock(v, c.state.municipal)) c.doc.Etat().optionsSaisie = ar.ReadDword();
    // The length of the zero area goes by the file's own version.
    std::vector<std::uint8_t> zeros(v == 70 ? kZonesNulles70 : kZonesNulles);
    ar.Read(zeros.data(), zeros.size());
    r.nouveauxReglages = ar.ReadByte();
    if (v > 70) {
        if (ar.ReadWord() != 0) r.textes2 = ar.ReadStringList();
        std::array<float, 2> flottants{};
        std::array<std::uint32_t, 4> defGen{};
        for (float& f : flottants) f = ar.ReadFloat();
        for (auto& d : defGen) d = ar.ReadDword();
        if (v > 71) {
            r.flottants = flottants;
            r.defGen = defGen;
        }
        std::array<char, kMonnaieBase> code{};
        ar.Read(code.data(), code.size());
        const std::string base(code.data(), strnlen(code.data(), code.size()));
        if (!base.empty()) c.doc.MonnaieBase() = base;
    }
    if (c.doc.MonnaieBase().empty()) c.doc.MonnaieBase() = "CHF";
    if (v < 68) c.doc.Options().options |= 0x500000;
}

void WriteBlock7(WriteCtx& c)
{
    auto& ar = c.ar;
    const auto& etat = c.doc.Etat();
    ar.WriteDword(static_cast<std::uint32_t>(etat.periodeGelee ? etat.dateGel : 0));
    ar.WriteWord(kMotsDePasse);
    const auto& mots = c.doc.MotsDePasse();
    for (int i = 0; i < kMotsDePasse; ++i) {
        const auto k = static_cast<std::size_t>(i);
        ar.WriteWord(kVersionMotDePasse);
        ar.WriteString(mots.textes[k]);
        ar.WriteLong(static_cast<std::int32_t>(GetDroitsMotDePasse(mots, i)));
        const auto& words = c.doc.Journaux().PasswordJournals(i).Words();
        ar.WriteLong(words.empty() ? -1 : static_cast<std::int32_t>(words.front()));
    }
}

void ReadBlock7(ReadCtx& c)
{
    auto& ar = c.ar;
    const auto v = c.v();
    const std::uint32_t day = ar.ReadDword();
    if (day != 0) c.doc.Etat().dateGel = static_cast<std::int32_t>(day);
    auto& mots = c.doc.MotsDePasse();
    const std::uint16_t n = ar.ReadWord();
    for (std::uint16_t i = 0; i < n; ++i) {
        const std::uint16_t recordVersion = ar.ReadWord();
        std::string text = ar.ReadString();
        std::int32_t rights = ar.ReadLong();
        if (c.state.major == 1 && c.state.minor <= 5) rights |= 0x100;
        if (v < 60 && (rights & 0x100)) rights |= 0x300;
        if (text.empty()) rights = kDroitsSansMotDePasse;
        std::int32_t first = -1;
        if (recordVersion >= 3) first = ar.ReadLong();
        if (text.empty()) first = -1;
        if (i >= kMotsDePasse) continue;  // more than four: the others are read past
        const auto k = static_cast<std::size_t>(i);
        mots.textes[k] = std::move(text);
        mots.droits[k] = static_cast<std::uint32_t>(rights);
        // Files that keep the whole bit sets give them again in block 48; -1 stands for an empty set.
        if (recordVersion >= 3 && v <= 88 && first != -1)
            c.doc.Journaux().PasswordJournals(i).Words() = {static_cast<std::uint32_t>(first)};
    }
}

void WriteBlock8(WriteCtx& c)
{
    auto& ar = c.ar;
    ar.WriteWord(kGraphes);
    for (int i = 0; i < kGraphes; ++i) {
        ar.WriteWord(1);
        ar.WriteDword(c.b.reglages.graphes[static_cast<std::size_t>(2 * i)]);
        ar.WriteDword(c.b.reglages.graphes[static_cast<std::size_t>(2 * i + 1)]);
    }
    ar.WriteWord(kLayoutsBloc8);
    ar.WriteWord(kValeursBloc8);
    for (int layout = 0; layout < kLayoutsBloc8; ++layout) WriteColumnWords(ar, c.b.colonnes, layout, kValeursBloc8);
}

void ReadBlock8(ReadCtx& c)
{
    auto& ar = c.ar;
    const std::uint16_t n = ar.ReadWord();
    for (std::uint16_t i = 0; i < n; ++i) {
        ar.ReadWord();
        const std::uint32_t a = ar.ReadDword();
        const std::uint32_t b = ar.ReadDword();
        if (i >= kGraphes) continue;
        c.b.reglages.graphes[static_cast<std::size_t>(2 * i)] = a;
        c.b.reglages.graphes[static_cast<std::size_t>(2 * i + 1)] = b;
    }
    const std::uint16_t layouts = ar.ReadWord();
    const std::uint16_t values = ar.ReadWord();
    for (std::uint16_t layout = 0; layout < layouts; ++layout) {
        if (layout < DocColonnes::kLayouts && values <= DocColonnes::kValeurs)
            ReadColumnWords(ar, c.b.colonnes, layout, values);
        else
            for (std::uint16_t k = 0; k < values; ++k) ar.ReadWord();
    }
}

}  // namespace

void WriteVatGroup(WriteCtx& c, int block)
{
    switch (block) {
    case 5: WriteBlock5(c); break;
    case 6: WriteBlock6(c); break;
    case 7: WriteBlock7(c); break;
    case 8: WriteBlock8(c); break;
    default: break;
    }
}

void ReadVatGroup(ReadCtx& c, int block)
{
    switch (block) {
    case 5: ReadBlock5(c); break;
    case 6: ReadBlock6(c); break;
    case 7: ReadBlock7(c); break;
    case 8: ReadBlock8(c); break;
    default: break;
    }
}

}  // namespace fileformat::detail
