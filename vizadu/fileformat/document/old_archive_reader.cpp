// The reader of old municipal accounting files.
#include "vizadu/fileformat/document/old_archive_reader.h"

#include "libquessa/trace_file.h"
#include "platform/base/archive.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/records/journal_set.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/document/account_repairs.h"
#include "vizadu/fileformat/reader/engine_block_reader.h"
#include "vizadu/fileformat/document/entry_repairs.h"

namespace fileformat {

namespace {

using plat::ArchiveException;

// Subtracted from the stored major number before every check below: a stored major of 5 is tested
// as 3.
constexpr int kMunicipalMajorOffset = 2;
constexpr std::uint16_t kVersionZeroArea70 = 70;
// Lengths of the block-6 area that is read and thrown away; ReadOldBlock6 picks one by the file's
// version.
constexpr std::size_t kZeroAreaAndByte = 1345 + 1;
constexpr std::size_t kZeroAreaAndByte70 = 1387 + 1;  // version 70 wrote a longer zero area
constexpr std::size_t kBaseCurrencyBytes = 16;
constexpr int kPasswordRecords = 4;
constexpr std::uint32_t kRightsOldExtracts = 0x100;
// This value includes the bit of kRightsOldExtracts.
constexpr std::uint32_t kRightsOldViews = 0x300;
constexpr std::uint32_t kFileFlagZeroAmounts = 0x4000;
constexpr int kFirstBlock = 1;
constexpr int kLastBlock = 8;
constexpr int kBlockOld6 = 6;
// With kYearLimit and kYearBeyond: a stored year of 0 becomes 2000, and one above 2200 becomes
// 2001.
constexpr std::uint32_t kYearNone = 2000;
constexpr std::uint32_t kYearLimit = 2200;
constexpr std::uint32_t kYearBeyond = 2001;
constexpr int kDefaultColour5 = 5;
constexpr int kDefaultColour6 = 6;
// Position counts of the three column tables that ReadOldSettingsSection reads, in order.
constexpr std::array<int, 3> kSectionColumnCounts{4, 6, 4};
constexpr int kSectionTexts = 93;
constexpr std::size_t kSectionSkipped = 1868;

[[noreturn]] void Refuse(ReadResult& result, int cause, int refusal)
{
    // The refusal is set before the throw so the caller finds it in result when it catches the
    // exception.
    result.refusal = refusal;
    throw ArchiveException(cause);
}

void ReadHeaderItems(plat::Archive& ar, CVedrinDoc& doc, int major, int minor, ReadState& state)
{
    // Major 2 reads the generation word only from minor 1 on; major 2 minor 0 and all of major 1
    // skip it.
    if ((major >= 2 && minor >= 1) || major >= 3) {
        state.generation = ar.ReadWord();
        ar.ReadWord();  // program mode
    }
    // The layout word decides which of the optional items below are present; they must be read in
    // this order.
    const std::uint16_t layout = ar.ReadWord();
    doc.SetPresentationKind(ar.ReadWord());
    ar.ReadString();  // two header texts nothing reads
    ar.ReadString();
    ar.ReadStringList();  // model-entry texts of a file format before the model entries
    if (layout == 5) ar.ReadStringList();
    if (layout >= 7) {
        ar.ReadWord();
        ar.ReadWord();
        ar.ReadString();
    }
    if (layout >= 9) {
        const auto current = static_cast<std::int16_t>(ar.ReadWord());
        CDocJournals& journaux = doc.Journaux();
        journaux.Set().ReadFromArchive(ar.ReadStringList());
        journaux.InitJournalLangNames();
        // The stored journal is taken as it is; only a negative one in a file of one journal moves.
        journaux.SetCurJournal(current < 0 && journaux.GetJournalCount() == 1 ? journaux.GetFirstJournal() : current);
    }
    if (layout == 4 || layout >= 7) {
        TextesListe& texts = doc.TextesLangues().listes[0];
        // A text whose id is unknown, or whose index lies beyond the first language list, is
        // dropped.
        for (const auto& [id, text] : ReadTextList(ar)) {
            const int at = FindTranslatableText(id);
            if (at >= 0 && static_cast<std::size_t>(at) < texts.size()) texts[static_cast<std::size_t>(at)] = text;
        }
    }
    if (layout >= 10) ar.ReadStringList();  // account natures of the old municipal chart
    if (layout >= 11) {
        ar.ReadDword();
        ar.ReadDword();
    }
}

void ReadOldBlock6(plat::Archive& ar, CVedrinDoc& doc, std::uint16_t v)
{
    if (v > 73) doc.Etat().optionsSaisie = ar.ReadDword();
    // The length follows the file's own version: a document being read still holds the version of a
    // new document, which would misread every version-70 file.
    std::vector<std::uint8_t> skipped(v == kVersionZeroArea70 ? kZeroAreaAndByte70 : kZeroAreaAndByte);
    ar.Read(skipped.data(), skipped.size());
    // Files up to version 70 hold nothing after the skipped area, so their base currency stays as
    // it was.
    if (v <= 70) return;
    if (ar.ReadWord() != 0) ar.ReadStringList();
    ar.ReadFloat();
    ar.ReadFloat();
    for (int i = 0; i < 4; ++i) ar.ReadDword();
    // One byte longer than the field and zero-filled, so a 16-byte name without terminator still
    // ends. An empty name keeps the current base currency.
    char currency[kBaseCurrencyBytes + 1] = {};
    ar.Read(currency, kBaseCurrencyBytes);
    if (currency[0] != 0) doc.MonnaieBase() = currency;
}

void ReadOldBlock7(plat::Archive& ar, CVedrinDoc& doc, int major, int minor, std::uint16_t v)
{
    const std::int32_t frozen = static_cast<std::int32_t>(ar.ReadDword());
    doc.SetDateGel(frozen);
    // Any non-zero frozen date also switches the frozen period on.
    doc.SetPeriodeGelee(frozen != 0 ? 1 : 0);
    ar.ReadWord();  // the count: old files always hold four records
    MotsDePasseFichier& mots = doc.MotsDePasse();
    for (int i = 0; i < kPasswordRecords; ++i) {
        const std::uint16_t recordVersion = ar.ReadWord();
        std::string text = ar.ReadString();
        std::uint32_t rights = static_cast<std::uint32_t>(ar.ReadLong());
        if (major == 1 && minor <= 5) rights |= kRightsOldExtracts;
        // Applies to the result of the step before: a major-1 file with minor 5 or less also gets
        // kRightsOldViews when its version is below 60.
        if (v < 60 && (rights & kRightsOldExtracts)) rights |= kRightsOldViews;
        // A record without password text gets full rights, whatever was read for it.
        if (text.empty()) rights = droits::kComplets;
        if (recordVersion >= 3) ar.ReadLong();  // journal-rights word, not carried into the journal set
        mots.textes[static_cast<std::size_t>(i)] = std::move(text);
        mots.droits[static_cast<std::size_t>(i)] = rights;
    }
}

void ReadEngineBlock(plat::Archive& ar, ReadState& state, ReadResult& result)
{
    TraceMessage("Calling vedrin_fichier_ouvre\n");
    // The engine reader is given the file's version and creator numbers before it reads.
    state.engine.version = state.version;
    state.engine.creatorMajor = state.major;
    state.engine.creatorMinor = state.minor;
    Vizadu* core = nullptr;
    try {
        const int r = vedrin_fichier_ouvre(ar, &core, state.engine, result.counts);
        // The books are given to result.core with their destroyer before r is checked, so a failed
        // open still frees them.
        result.core = {core, vedrin_vizadu_detruit};
        if (r != 0) throw ArchiveException(ArchiveException::kGeneric, "no memory for the books");
    } catch (...) {
        // Covers an exception thrown by vedrin_fichier_ouvre itself, before ownership was taken.
        if (!result.core) result.core = {core, vedrin_vizadu_detruit};
        throw;
    }
    TraceMessage("Calling vedrin_fichier_ouvre done\n");
}

// The shorter repair sequence of old files.
void RepairOldBooks(CVedrinDoc& doc, AfterLoadNotes& notes)
{
    Vizadu* core = doc.GetVizadu();
    // The zero-amount option comes from the file flags.
    vedrin_option_fixe(core, kOptionMontantNul, (doc.Options().options & kFileFlagZeroAmounts) != 0);
    vedrin_niveaux_calcule(core);
    RecalcSoldesPresentation(doc);
    RepairEcrituresFlags(doc);
    RepairComptesMiroir(doc);
    AfterLoadContext context;
    context.core = core;
    context.fileFlags = doc.Options().options;
    // UpdateBoucleFlag works on a copy of the file flags, which is written back to the document.
    UpdateBoucleFlag(context);
    doc.Options().options = context.fileFlags;
    RepairLiens(doc);
    notes.postedOutsideYear = ClampPresaisiesDates(doc);
    // Journal numbers are compacted after the flag, link and date repairs. Entries are renumbered
    // only when a journal moved.
    const auto moves = doc.Journaux().CompactJournalNumbers();
    if (!moves.empty())
        PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
            e->journal = RemapJournal(e->journal, moves);
            return true;
        });
    ApplyMonthlyRates(doc);
    // The multiple-entry counter that RenumberMultiples leaves in the context becomes the next
    // number in the entry road.
    RenumberMultiples(context);
    doc.EntryRoad().SetNumeroMulti(context.multipleCounter);
    notes.erroneousMultiples = context.unbalancedMultiples;
}

}  // namespace

OldSettingsSection ReadOldSettingsSection(plat::Archive& ar, std::uint16_t version)
{
    OldSettingsSection s;
    for (std::string& text : s.vatTexts) text = ar.ReadString();
    for (int i = 0; i < kSectionTexts; ++i) ar.ReadString();
    ar.ReadString();
    for (std::uint32_t& value : s.block37) value = ar.ReadDword();
    for (std::size_t t = 0; t < s.columns.size(); ++t)
        s.columnsRead[t] = ReadColumnPositions(ar, kSectionColumnCounts[t], s.columns[t]);

    // The forms of the 29 values: W a WORD kept as 32 bits, D a DWORD.
    static constexpr char kForms[] = "DDDDDWWWWDDDDDDWWDWWDDDDDDDDD";
    static_assert(sizeof kForms - 1 == kOldBlock38Values);
    for (int i = 0; i < kOldBlock38Values; ++i)
        s.block38[static_cast<std::size_t>(i)] = kForms[i] == 'W' ? ar.ReadWord() : ar.ReadDword();
    auto& b = s.block38;
    // Inverted: 0 becomes 1 and any other value 0.
    for (int i : {kOld38FirstSwitch, kOld38SecondSwitch, kOld38ThirdSwitch}) b[i] = b[i] == 0 ? 1 : 0;
    if (b[kOld38Year] == 0)
        b[kOld38Year] = kYearNone;
    else if (b[kOld38Year] > kYearLimit)
        b[kOld38Year] = kYearBeyond;
    // Each of the four values goes up by one, e.g. 0 becomes 1.
    for (int i : {kOld38FirstPair, kOld38FirstPair + 1, kOld38SecondPair, kOld38SecondPair + 1}) b[i] += 1;
    // Only a zero colour 5 brings defaults, and then both colours take them; otherwise both stay
    // as read.
    if (b[kOld38Colour5] == 0) {
        b[kOld38Colour6] = CVedrinDoc::GetCouleurDefaut(kDefaultColour5);
        b[kOld38Colour5] = CVedrinDoc::GetCouleurDefaut(kDefaultColour6);
    }

    std::vector<std::uint8_t> skipped(kSectionSkipped);
    ar.Read(skipped.data(), skipped.size());
    // Only versions above 76 hold the rate tail.
    s.hasRateTail = version > 76;
    if (s.hasRateTail)
        for (std::uint32_t& value : s.rateTail) value = ar.ReadDword();
    return s;
}

void ReadOldArchive(plat::Archive& ar, CVedrinDoc& doc, ReadState& state, ReadResult& result,
                    const OldArchiveRoad& road)
{
    result.refusal = 0;
    result.counts = EngineReadCounts{};
    state.oldArchive = true;
    const int major = state.major - kMunicipalMajorOffset;
    const int minor = state.minor;
    const std::uint16_t w3 = ar.ReadWord();
    const std::uint16_t w4 = ar.ReadWord();
    // Any failed header test refuses with refusal 1 before anything of the document is read.
    if (w3 != 0 || w4 > 1 || major < 1 || major > 8 || minor > 20) Refuse(result, ArchiveException::kBadHeader, 1);
    if (!road.blocks.Complete()) Refuse(result, ArchiveException::kBadHeader, 1);
    ReadHeaderItems(ar, doc, major, minor, state);

    for (int block = kFirstBlock; block <= kLastBlock; ++block) {
        if (block == kBlockOld6) {
            ReadOldBlock6(ar, doc, state.version);
        } else if (block == kPasswordBlock) {
            ReadOldBlock7(ar, doc, major, minor, state.version);
            // A refused password ends the read with refusal -1.
            if (AskOpeningPassword(doc, road.password) == PasswordVerdict::kRefused)
                Refuse(result, ArchiveException::kNewerFile, -1);
        } else {
            road.blocks.readBody(ar, block, doc, state);
        }
        // A file whose version is still 0 after the first block is refused.
        if (block == kFirstBlock && state.version == 0) Refuse(result, ArchiveException::kBadHeader, 1);
    }
    // The settings section exists only above version 74. It is handed to applySection, and ignored
    // when that is empty.
    if (state.version > 74) {
        const OldSettingsSection section = ReadOldSettingsSection(ar, state.version);
        if (road.applySection) road.applySection(section, doc);
    }
    // A settings-only read stops before the books, so no engine block, repairs or tail are read.
    if (road.settingsOnly) return;

    ReadEngineBlock(ar, state, result);
    // The books move to the document before the repairs, which reach them through doc.GetVizadu().
    doc.SetVizadu(result.core.release());
    AfterLoadNotes local;
    // Without caller notes, the repair notes go to a local object and are discarded.
    RepairOldBooks(doc, road.notes != nullptr ? *road.notes : local);
    result.refusal = 0;
    result.endReached = true;
    // Whatever follows the books is read last into keptTail.
    ReadKeptTail(ar, result.keptTail);
}

}  // namespace fileformat
