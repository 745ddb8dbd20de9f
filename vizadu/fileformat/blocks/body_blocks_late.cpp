// Blocks 46 to 49: cost accounting, imputation periods with their budgets, filters and column tables,
// journal rights and merged files, VAT mode and net-tax-rate rates, attachment sets and plan languages.
//
// 46 (from 85): DWORD cost accounting; layouts 23 to 28, 20 WORDs each; cost centres; 7 DWORDs (the
//   first and the third one setting); DWORD 0.
// 47 (from 86): DWORD n; n x {imputation period; two budget maps: LONG count, then STRING account and
//   two amounts as DWORD low, LONG high}; DWORD kept; 8 filters; DWORD x3; DWORD x2 first and last
//   period of the budget columns; DWORD x15; DWORD layout count; DWORD x3; period sets; layouts 29 to
//   60, 20 WORDs each.
// 48: from 87 the current filter; from 89 the four journal-rights bit sets; from 90 DWORD x30, DWORD,
//   DWORD 0 (legacy change records), the list member, the merged files (WORD count; WORD id, STRING
//   name, GUID).
// 49: from 91 the cost-centre budgets of the accounts (DWORD account count; per account STRING number,
//   DWORD centre count, per centre WORD centre id and the amount as DWORD low, DWORD high); from 93
//   DWORD VAT mode and 9 x {FLOAT old, FLOAT new} net-tax-rate rates; from 94 the
//   attachment sets; from 95 the plan-language table (5 x {STRING, LONG, LONG}, LONG x3) and the
//   translatable texts of plan languages 2 to 5.
#include <algorithm>

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/budgets/budget_blocks.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/guid_value.h"
#include "vizadu/engine/records/periode.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/blocks/body_blocks_internal.h"
#include "vizadu/fileformat/blocks/body_copy.h"
#include "vizadu/fileformat/archive/dual_archive.h"
#include "vizadu/fileformat/blocks/pending_bodies.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/text/text_words.h"

namespace fileformat::detail {
namespace {

constexpr std::uint16_t kVersionAnalytique = 85;
constexpr std::uint16_t kVersionPeriodes = 86;
constexpr std::uint16_t kVersionFiltre = 87;
constexpr std::uint16_t kVersionDroits = 89;
constexpr std::uint16_t kVersionFusions = 90;
constexpr std::uint16_t kVersionBudgetsCentres = 91;
constexpr std::uint16_t kVersionModeTVA = 93;
constexpr std::uint16_t kVersionPiecesJointes = 94;
constexpr std::uint16_t kVersionLangues = 95;
constexpr std::uint16_t kVersionSousDossiers = 97;
constexpr int kFiltres47 = 8;
constexpr int kFiltreCourant = 8;
constexpr std::size_t kSlotsForfait = 9;  // the net-tax-rate slots the file keeps

CDualArchive Binary(plat::Archive& ar)
{
    CDualArchive d;
    d.Init(ar, CDualArchive::kBinary);
    return d;
}

void WriteBlock46(WriteCtx& c)
{
    auto& ar = c.ar;
    const auto& r = c.b.analytique.reglages;
    ar.WriteDword(static_cast<std::uint32_t>(c.doc.IsAnalytique()));
    for (int layout = 23; layout <= 28; ++layout) WriteColumnWords(ar, c.b.colonnes, layout, DocColonnes::kValeurs);
    SerializeCentresCharge(ar, c.doc.Listes().centres, nullptr, c.version);
    for (auto v : {r[0], r[1], r[0], r[2], r[3], r[4], r[5]}) ar.WriteDword(v);
    ar.WriteDword(0);
}

void ReadBlock46(ReadCtx& c)
{
    auto& ar = c.ar;
    auto& r = c.b.analytique.reglages;
    c.doc.SetAnalytique(ar.ReadDword() != 0);
    for (int layout = 23; layout <= 28; ++layout) {
        auto& table = c.b.colonnes.tables[static_cast<std::size_t>(layout)];
        for (auto& x : table) x = ar.ReadWord();
    }
    SerializeCentresCharge(ar, c.doc.Listes().centres, nullptr, c.v());
    std::array<std::uint32_t, 7> read{};
    for (auto& x : read) x = ar.ReadDword();
    r = {read[2], read[1], read[3], read[4], read[5], read[6]};  // the third reading of the first setting wins
    ar.ReadDword();
}

// One budget map of an imputation period: the budgets whose first or second amount is not 0, each as
// its key and those two amounts. Reading sets the two amounts of each key read.
void SerializeBudgetMap(CDualArchive& d, BudgetsComptes& map)
{
    auto stored = [](const vizui::CBudget& b) { return b.amounts[0] != 0 || b.amounts[1] != 0; };
    if (d.IsStoring()) {
        const auto n = std::count_if(map.begin(), map.end(), [&](const auto& entry) { return stored(entry.second); });
        d.WriteLong(static_cast<std::int32_t>(n));
        for (const auto& [account, budget] : map) {
            if (!stored(budget)) continue;
            d.WriteString(account);
            for (int k = 0; k < 2; ++k) {
                d.WriteDword(static_cast<std::uint32_t>(budget.amounts[k]));
                d.WriteLong(static_cast<std::int32_t>(budget.amounts[k] >> 32));
            }
        }
        return;
    }
    std::int32_t n = 0;
    d.ReadLong(n);
    for (std::int32_t i = 0; i < n; ++i) {
        std::string account;
        d.ReadString(account);
        vizui::CBudget& budget = map[account];
        for (int k = 0; k < 2; ++k) {
            std::uint32_t low = 0;
            std::int32_t high = 0;
            d.ReadLong(low);
            d.ReadLong(high);
            budget.amounts[k] =
                static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) | low);
        }
    }
}

void WriteBlock47(WriteCtx& c)
{
    auto& ar = c.ar;
    auto& a = c.b.analytique;
    auto d = Binary(ar);
    auto& periods = c.doc.PeriodesImputation();
    auto& budgets = c.doc.ChartState().budgets.periodes;
    // The count in use, then every record of the table, used or not.
    ar.WriteDword(static_cast<std::uint32_t>(std::clamp(c.doc.Fichier().nbPeriodes, 0, CVedrinDoc::kPeriodesImputation)));
    for (std::size_t i = 0; i < periods.size(); ++i) {
        periods[i].Serialize(d, c.version);
        BudgetsPeriode none;
        for (auto& map : (i < budgets.size() ? budgets[i] : none).comptes) SerializeBudgetMap(d, map);
    }
    ar.WriteDword(a.gardePeriodes);
    for (int slot = 0; slot < kFiltres47; ++slot) c.doc.GetFiltreSlot(slot).Serialize(d, c.version);
    for (auto x : a.reglages47) ar.WriteDword(x);
    for (auto x : a.periodesBudget) ar.WriteDword(x);
    for (auto x : a.colonnes47) ar.WriteDword(x);
    ar.WriteDword(a.nombreLayouts);
    for (auto x : a.colonnesPP) ar.WriteDword(x);
    SerializePeriodes(ar, c.doc.Listes().periodes, c.version, 8, 18, vizadu::IsNMC(), nullptr);
    for (int layout = 29; layout <= 60; ++layout) WriteColumnWords(ar, c.b.colonnes, layout, DocColonnes::kValeurs);
}

void ReadBlock47(ReadCtx& c)
{
    auto& ar = c.ar;
    auto& a = c.b.analytique;
    auto d = Binary(ar);
    auto& periods = c.doc.PeriodesImputation();
    const std::uint32_t inUse = ar.ReadDword();
    c.doc.Fichier().nbPeriodes = static_cast<std::int32_t>(std::min<std::uint32_t>(inUse, CVedrinDoc::kPeriodesImputation));
    auto& budgets = c.doc.ChartState().budgets.periodes;
    for (auto& period : budgets)
        for (auto& map : period.comptes) map.clear();
    // The file holds the whole table whatever the count in use.
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(CVedrinDoc::kPeriodesImputation); ++i) {
        // Periods beyond the document's, and their budgets, are read past.
        PeriodeImputation extra;
        BudgetsPeriode extraBudgets;
        const bool kept = i < periods.size() && i < budgets.size();
        (kept ? periods[i] : extra).Serialize(d, c.v());
        for (auto& map : (kept ? budgets[i] : extraBudgets).comptes) SerializeBudgetMap(d, map);
    }
    a.gardePeriodes = ar.ReadDword();
    for (int slot = 0; slot < kFiltres47; ++slot) c.doc.GetFiltreSlot(slot).Serialize(d, c.v());
    for (auto& x : a.reglages47) x = ar.ReadDword();
    for (auto& x : a.periodesBudget) x = ar.ReadDword();
    const int nb = c.doc.Fichier().nbPeriodes;
    if (nb > 0 && (a.periodesBudget[0] == 0 || a.periodesBudget[1] == 0))
        a.periodesBudget = {1, static_cast<std::uint32_t>(nb - 1)};
    for (auto& x : a.colonnes47) x = ar.ReadDword();
    a.nombreLayouts = ar.ReadDword();
    for (auto& x : a.colonnesPP) x = ar.ReadDword();
    SerializePeriodes(ar, c.doc.Listes().periodes, c.v(), c.state.major, c.state.minor, c.state.municipal, nullptr);
    ReadPeriodeAccountLists(c.doc.Listes().periodes, c.b.textes.comptesPeriodes);
    for (int layout = 29; layout <= 60; ++layout) {
        std::array<std::int32_t, DocColonnes::kValeurs> read{};
        for (auto& x : read) x = ar.ReadWord();
        const int edge = c.b.colonnes.nombres[static_cast<std::size_t>(layout)];
        const bool edgeOk = edge > 0 ? edge < DocColonnes::kValeurs && read[static_cast<std::size_t>(edge)] == 1000
                                     : std::any_of(read.begin(), read.end(), [](std::int32_t x) { return x != 0; });
        if (read[0] == 0 && edgeOk) c.b.colonnes.tables[static_cast<std::size_t>(layout)] = read;
    }
}

void SerializeFusions(plat::Archive& ar, CIDObList& list, bool anonymise)
{
    if (ar.IsStoring()) {
        ar.WriteWord(static_cast<std::uint16_t>(list.GetCount()));
        for (CIDObject* record : list) {
            auto* f = static_cast<CFichierFusion*>(record);
            ar.WriteWord(f->GetId());
            ar.WriteString(vizui::AnonymizeText(f->GetName(), anonymise));
            GuidValue guid;
            guid.words = f->guid;
            guid.Serialize(ar);
        }
        return;
    }
    const std::uint16_t n = ar.ReadWord();
    for (std::uint16_t i = 0; i < n; ++i) {
        auto f = std::make_unique<CFichierFusion>();
        const std::uint16_t id = ar.ReadWord();
        f->SetName(ar.ReadString());
        GuidValue guid;
        guid.Serialize(ar);
        f->guid = guid.words;
        if (f->InsertInListWithId(id, list) == CIDObject::kInserted) f.release();
    }
}

// Old change records are read past: the change log of this program keeps its own.
void SkipAnciensChangements(plat::Archive& ar)
{
    const std::uint32_t n = ar.ReadDword();
    for (std::uint32_t i = 0; i < n; ++i) {
        ar.ReadWord();
        ar.ReadDword();
        for (int s = 0; s < 4; ++s) ar.ReadString();
        for (int q = 0; q < 3; ++q) ar.ReadQword();
        ar.ReadString();
        ar.ReadDword();
        ar.ReadDword();
        ar.ReadWord();
        ar.ReadQword();
        ar.ReadDword();
        ar.ReadDword();
        ar.ReadWord();
    }
}

void WriteBlock48(WriteCtx& c)
{
    auto& ar = c.ar;
    if (c.version >= kVersionFiltre) {
        auto d = Binary(ar);
        c.doc.GetFiltreSlot(kFiltreCourant).Serialize(d, c.version);
    }
    if (c.version >= kVersionDroits)
        for (int i = 0; i < kMotsDePasse; ++i) c.doc.Journaux().PasswordJournals(i).Serialize(ar);
    if (c.version < kVersionFusions) return;
    for (auto x : c.b.analytique.reglages48) ar.WriteDword(x);
    ar.WriteDword(c.b.analytique.reglage48);
    ar.WriteDword(0);
    WritePendingBytes(ar, c.b.corps, kCorpsListeMembre);
    SerializeFusions(ar, c.doc.Listes().fusions, c.anonymise);
}

void ReadBlock48(ReadCtx& c)
{
    auto& ar = c.ar;
    const auto v = c.v();
    if (v >= kVersionFiltre) {
        auto d = Binary(ar);
        c.doc.GetFiltreSlot(kFiltreCourant).Serialize(d, v);
    }
    if (v >= kVersionDroits)
        for (int i = 0; i < kMotsDePasse; ++i) c.doc.Journaux().PasswordJournals(i).Serialize(ar);
    if (v < kVersionFusions) return;
    for (auto& x : c.b.analytique.reglages48) x = ar.ReadDword();
    c.b.analytique.reglage48 = ar.ReadDword();
    SkipAnciensChangements(ar);
    Tee tee(ar);
    if (tee.Count() != 0) Unreadable("the records of the document's list member");
    KeepPendingBytes(c.b.corps, kCorpsListeMembre, tee.Take());
    SerializeFusions(ar, c.doc.Listes().fusions, false);
}

void SerializeLangues(plat::Archive& ar, DocLangues& l)
{
    if (ar.IsStoring()) {
        for (const auto& e : l.entrees) {
            ar.WriteString(e.nom);
            ar.WriteLong(e.active);
            ar.WriteLong(e.standard);
        }
        for (auto x : {l.nombre, l.courante, l.typeTexte}) ar.WriteLong(x);
        return;
    }
    for (auto& e : l.entrees) {
        e.nom = ar.ReadString();
        e.active = ar.ReadLong();
        e.standard = ar.ReadLong();
    }
    for (auto* x : {&l.nombre, &l.courante, &l.typeTexte}) *x = ar.ReadLong();
}

void CopyPiecesJointesAnonymes(BodyCopier& b)
{
    b.Dword();
    const std::uint32_t n = b.Dword();
    for (std::uint32_t i = 0; i < n; ++i) {
        b.Dword();
        const std::uint32_t flags = b.Dword();
        b.PersonalString(true);
        if (flags & 1) {
            for (int t = 0; t < 11; ++t) b.String();
            for (int k = 0; k < 64; ++k) b.Byte();
        }
        const std::uint32_t names = b.Dword();
        for (std::uint32_t k = 0; k < names; ++k) b.PersonalString(true);
    }
}

// The attachment sets: LONG next id, LONG count, per set LONG id, LONG flags, STRING comment, with
// flags bit 0 STRING GUID, 10 reserved STRINGs and 64 reserved bytes, then LONG name count and the
// names. Sets are written in identifier order.
void WritePiecesJointes(plat::Archive& ar, const CAttachmentSetMap& map)
{
    ar.WriteLong(static_cast<std::int32_t>(map.GetNextId()));
    ar.WriteLong(map.GetCount());
    for (const auto& [id, set] : map.Sets()) {
        ar.WriteLong(static_cast<std::int32_t>(id));
        ar.WriteLong(static_cast<std::int32_t>(set.flags));
        ar.WriteString(set.commentaire);
        if (set.flags & CAttachmentSet::kFlagExtended) {
            ar.WriteString(set.guid);
            for (const std::string& text : set.reserves) ar.WriteString(text);
            ar.Write(set.octets.data(), set.octets.size());
        }
        ar.WriteLong(static_cast<std::int32_t>(set.fichiers.size()));
        for (const std::string& name : set.fichiers) ar.WriteString(name);
    }
}

// Reads the sets over the document's map. A GUID text in any other form than 8-4-4-4-12 is dropped,
// so that the open gives the set a new one as it does for old sets; stored names stay listed as
// read, and those that are no plain file name are never joined into a path (they show as missing).
void ReadPiecesJointes(plat::Archive& ar, CAttachmentSetMap& map)
{
    map.RemoveAll();
    const std::int32_t next = ar.ReadLong();
    const std::int32_t count = ar.ReadLong();
    if (count < 0) throw plat::ArchiveException(plat::ArchiveException::kBadHeader, "attachment sets");
    for (std::int32_t i = 0; i < count; ++i) {
        const auto id = static_cast<std::uint32_t>(ar.ReadLong());
        CAttachmentSet set;
        set.flags = static_cast<std::uint32_t>(ar.ReadLong());
        set.commentaire = ar.ReadString();
        if (set.flags & CAttachmentSet::kFlagExtended) {
            set.guid = ar.ReadString();
            for (std::string& text : set.reserves) text = ar.ReadString();
            ar.Read(set.octets.data(), set.octets.size());
            if (!IsAttachmentGuidText(set.guid)) set.guid.clear();
        }
        const std::int32_t names = ar.ReadLong();
        if (names < 0) throw plat::ArchiveException(plat::ArchiveException::kBadHeader, "attachment sets");
        for (std::int32_t k = 0; k < names; ++k) set.fichiers.push_back(ar.ReadString());
        map.Insert(id) = std::move(set);
    }
    map.SetNextId(static_cast<std::uint32_t>(next));
}

// The cost-centre budgets kept under the accounts; a budget's amount is its first amount. Accounts the
// books no longer hold are left out, and so are codes that name no cost centre.
void WriteBudgetsCentresComptes(plat::Archive& ar, CVedrinDoc& doc)
{
    struct BudgetCentre {
        std::uint16_t id;
        std::int64_t amount;
    };
    std::vector<std::pair<std::string, std::vector<BudgetCentre>>> accounts;
    const Vizadu* core = doc.GetVizadu();
    for (const auto& [number, centres] : doc.ChartState().budgets.centresParCompte) {
        if (core != nullptr && CompteMapGet(core, number.c_str()) == nullptr) continue;
        std::vector<BudgetCentre> kept;
        for (const auto& [code, budget] : centres) {
            const std::int16_t id = doc.Listes().centres.FindIdByName(code.c_str());
            if (id > 0) kept.push_back({static_cast<std::uint16_t>(id), budget.amounts[0]});
        }
        accounts.emplace_back(number, std::move(kept));
    }
    ar.WriteDword(static_cast<std::uint32_t>(accounts.size()));
    for (const auto& [number, centres] : accounts) {
        ar.WriteString(number);
        ar.WriteDword(static_cast<std::uint32_t>(centres.size()));
        for (const BudgetCentre& centre : centres) {
            ar.WriteWord(centre.id);
            ar.WriteQword(static_cast<std::uint64_t>(centre.amount));
        }
    }
}

// Reads the cost-centre budgets of the accounts into the document's budget store; the budget of a
// centre id that names no cost centre is dropped.
void ReadBudgetsCentresComptes(plat::Archive& ar, CVedrinDoc& doc)
{
    auto& store = doc.ChartState().budgets.centresParCompte;
    store.clear();
    const std::uint32_t accounts = ar.ReadDword();
    for (std::uint32_t a = 0; a < accounts; ++a) {
        const std::string number = ar.ReadString();
        const std::uint32_t centres = ar.ReadDword();
        for (std::uint32_t k = 0; k < centres; ++k) {
            const std::uint16_t id = ar.ReadWord();
            const auto amount = static_cast<std::int64_t>(ar.ReadQword());
            if (const CIDObject* centre = doc.Listes().centres.GetById(id))
                store[number][centre->GetName()].amounts[0] = amount;
        }
    }
}

void WriteBlock49(WriteCtx& c)
{
    auto& ar = c.ar;
    if (c.version >= kVersionBudgetsCentres) WriteBudgetsCentresComptes(ar, c.doc);
    if (c.version >= kVersionModeTVA) {
        ar.WriteDword(c.b.modeTVA);
        const auto& taux = c.doc.TauxTVA();
        for (std::size_t slot = 0; slot < kSlotsForfait; ++slot) {
            ar.WriteFloat(taux.ancienForfait[slot]);
            ar.WriteFloat(taux.nouveauForfait[slot]);
        }
    }
    if (c.version >= kVersionPiecesJointes) {
        const auto& map = c.doc.TVAPieces().piecesJointes;
        if (c.anonymise) {
            plat::MemFile file;
            plat::Archive bytes(file, plat::Archive::Mode::kStore);
            WritePiecesJointes(bytes, map);
            bytes.Close();
            RewriteBinary(ar, file.Bytes(), CopyPiecesJointesAnonymes);
        } else {
            WritePiecesJointes(ar, map);
        }
    }
    if (c.version >= kVersionLangues) {
        SerializeLangues(ar, c.b.langues);
        auto d = Binary(ar);
        auto& langues = c.doc.TextesLangues();
        for (std::size_t i = 1; i < langues.listes.size(); ++i) TextListSerialize(d, langues.listes[i], langues.stockes[i]);
    }
}

void ReadBlock49(ReadCtx& c)
{
    auto& ar = c.ar;
    const auto v = c.v();
    if (v >= kVersionBudgetsCentres) ReadBudgetsCentresComptes(ar, c.doc);
    if (v >= kVersionModeTVA) {
        c.b.modeTVA = ar.ReadDword();
        auto& taux = c.doc.TauxTVA();
        for (std::size_t slot = 0; slot < kSlotsForfait; ++slot)
            for (float* f : {&taux.ancienForfait[slot], &taux.nouveauForfait[slot]}) {
                *f = ar.ReadFloat();
                if (*f < TauxTVASlots::kTauxMinimum) *f = 0.0f;
            }
    }
    if (v >= kVersionPiecesJointes) ReadPiecesJointes(ar, c.doc.TVAPieces().piecesJointes);
    // Files written from version 97 on keep their attachments in one sub-folder per set.
    c.doc.TVAPieces().piecesModifiables = v >= kVersionSousDossiers;
    if (v >= kVersionLangues) {
        SerializeLangues(ar, c.b.langues);
        auto d = Binary(ar);
        auto& langues = c.doc.TextesLangues();
        for (std::size_t i = 1; i < langues.listes.size(); ++i) TextListSerialize(d, langues.listes[i], langues.stockes[i]);
    } else {
        c.b.langues = DocLangues{};  // one active standard language, French
    }
    auto& r = c.b.reglages;
    if (v < kVersionPeriodes && r.nouveauxReglages == 0) {
        // Settings of programs before the new settings: carried-forward totals were not printed.
        c.doc.Etat().optionsSaisie |= 0x8000000;
        for (int kind : {4, 5}) {
            c.b.fichier.misesEnPage[static_cast<std::size_t>(kind)].carriedForward = 0;
            if (c.doc.GetPresentationKind() == kind) c.doc.Options().optionsImpression &= ~0x40u;
        }
    }
    r.nouveauxReglages = 1;
}

}  // namespace

void WriteLateGroup(WriteCtx& c, int block)
{
    switch (block) {
    case 46:
        if (c.version >= kVersionAnalytique) WriteBlock46(c);
        break;
    case 47:
        if (c.version >= kVersionPeriodes) WriteBlock47(c);
        break;
    case 48: WriteBlock48(c); break;
    case 49: WriteBlock49(c); break;
    default: break;
    }
}

void ReadLateGroup(ReadCtx& c, int block)
{
    switch (block) {
    case 46: {
        if (c.v() >= kVersionAnalytique) ReadBlock46(c);
        auto& budgets = c.doc.ChartState().budgets;
        budgets::PlaceBudgetsCentresPeriodes(c.doc, budgets.centresPeriodesLus);
        budgets.centresPeriodesLus.clear();
        break;
    }
    case 47:
        if (c.v() >= kVersionPeriodes) ReadBlock47(c);
        break;
    case 48: ReadBlock48(c); break;
    case 49: ReadBlock49(c); break;
    default: break;
    }
}

}  // namespace fileformat::detail
