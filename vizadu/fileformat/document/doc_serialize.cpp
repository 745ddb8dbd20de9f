// The document's open and save.
#include "vizadu/fileformat/document/doc_serialize.h"

#include <exception>

#include "libquessa/trace_file.h"
#include "platform/base/archive.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "platform/rc/module.h"
#include "vizadu/fileformat/document/currency_amounts.h"
#include "vizadu/fileformat/document/format_features.h"
#include "vizadu/fileformat/document/old_archive_reader.h"
#include "vizadu/fileformat/repairs/vat_document_repairs.h"
#include "vizadu/res/resource.h"

namespace fileformat {

namespace {

// The program mode that HeaderFromDocument turns into the header's municipal flag.
constexpr std::uint16_t kModeMunicipal = 2;
constexpr std::int32_t kKindJournal = 0;
constexpr std::int32_t kFirstHiddenKind = 21;  // 21, 22 and every kind above 24 are not shown at open
constexpr std::int32_t kLastShownKind = 24;
constexpr std::int32_t kHiddenKind22 = 22;

// Settles the kind the document opens on: always the journal under the merge switch; otherwise
// kinds 21, 22 and above 24 fall back to the journal. For example, 23 stays 23 and 25 becomes 0.
std::int32_t SettlePresentationKind(std::int32_t kind, bool mergeSwitch)
{
    if (mergeSwitch) return kKindJournal;
    if (kind == kFirstHiddenKind || kind == kHiddenKind22 || kind > kLastShownKind) return kKindJournal;
    return kind;
}

// Copies the engine's read and refusal counts into the document and clears refusVus, so the
// refusals of this load must be accepted again before a save.
void KeepCounts(CVedrinDoc& doc, const EngineReadCounts& counts)
{
    DocLecture& l = doc.Lecture();
    l.comptesAnnonces = counts.accountsAnnounced;
    l.comptesLus = counts.accountsRead;
    l.ecrituresAnnoncees = counts.entriesAnnounced;
    l.ecrituresLues = counts.entriesRead;
    l.comptesRefuses = counts.accountsRefused;
    l.ecrituresRefusees = counts.entriesRefused;
    l.refusVus = false;
}

bool HoldsUnseenRefusals(const DocLecture& l)
{
    // True while any account or entry was refused and AcceptRefusedRecordsLoss has not yet set
    // refusVus.
    return (l.comptesRefuses != 0 || l.ecrituresRefusees != 0) && !l.refusVus;
}

// What the reading leaves in the document once it went through.
void FinishLoad(CVedrinDoc& doc, ReadResult& result, DocRoad& road, SerializeResult& out)
{
    const ReadState& s = result.state;
    // The version words are recorded even for a settings-only look, which returns right after
    // them.
    doc.Fichier().formatRead = s.version;
    doc.Fichier().version2 = s.major;
    doc.Fichier().version1 = s.minor;
    if (road.settingsOnly) return;

    doc.SetPresentationKind(SettlePresentationKind(doc.GetPresentationKind(), road.mergeSwitch));
    // The document takes the core out of the result; when no core was read, the document's own
    // core stays in place.
    if (result.core) doc.SetVizadu(result.core.release());
    // A merge member leaves the document's tail as it was.
    if (!road.mergeMember) doc.Lecture().queue = std::move(result.keptTail);
    // The after-load pass runs only for files read by the current reader; old archives went
    // through their own sequence and get only the VAT repair here.
    if (!s.oldArchive) {
        DocAfterLoadRoad pass;
        pass.fileVersion = s.version;
        pass.mergeMember = road.mergeMember;
        pass.batchRun = road.batchRun;
        pass.modelLoad = road.modelLoad;
        pass.moreSteps = road.moreAfterLoadSteps;
        if (road.languages) pass.languages = road.languages;
        out.notes = RunAfterLoad(doc, pass);
    }
    if (s.oldArchive) RepairOldFileVat(doc);  // the old reader's own sequence has run
    // The erroneous-entries warning needs erroneous multiples found by the pass and a set handler;
    // for current files it is skipped under the merge switch.
    if (out.notes.erroneousMultiples && (s.oldArchive || !road.mergeSwitch) && road.warnErroneousEntries) {
        road.warnErroneousEntries(doc);
        AfterErroneousEntriesWarning(doc);
    }
    const OldFileRateCheck& rates = road.oldFileRates;
    // The external rate check runs only for old archives, and only when the road gives a rate
    // table.
    if (s.oldArchive && rates.cours != nullptr)
        CheckExternalRateTables(doc, *rates.cours, doc.TablesTaux(), rates.chargement, false, rates.coursMensuels,
                                rates.avertit);
    // Refusals give both a report text for the caller and a trace line.
    if (result.counts.HasRefusals()) {
        out.refusedReport = RefusedRecordsReport(result.counts);
        TraceMessage("Refused at load: %u accounts, %u entries", result.counts.accountsRefused,
                     result.counts.entriesRefused);
    }
}

SerializeResult Load(CVedrinDoc& doc, plat::Archive& ar, DocRoad& road)
{
    SerializeResult out;
    ReadResult result;
    ReadInput input;
    input.municipal = road.municipal;
    input.oldFormatBypass = road.oldFormatBypass;
    input.settingsOnly = road.settingsOnly;
    input.qmMode = road.qmMode;

    PasswordRoad password;
    // No password question is asked for a settings-only look or for any merge read.
    password.noQuestion = road.settingsOnly || road.mergeMember || road.mergeSwitch;
    password.comparison = road.comparison;
    password.ask = road.askPassword;
    // Runs when the reader reaches the password: a refusal sets refusal to -1 and stops the
    // reading by throwing an archive exception, which the catch below turns into a failure
    // decision.
    BodyBlockReader blocks = MakeDocBlockReader(doc, road.blocks, [&doc, &password, &result] {
        if (AskOpeningPassword(doc, password) == PasswordVerdict::kRefused) {
            result.refusal = -1;
            throw plat::ArchiveException(plat::ArchiveException::kNewerFile, "password refused");
        }
    });
    bool headerTaken = false;
    // Without a block reader, input.bodyBlocks stays unset and the header is applied after the
    // reading instead.
    if (blocks) {
        // The header goes to the document before the blocks, which may refine what it set.
        input.bodyBlocks = [&doc, &result, &headerTaken, blocks](plat::Archive& a, int block, ReadState& state) {
            // The flag is captured by reference, so the success path below can tell that the
            // header was already applied.
            if (!headerTaken) {
                HeaderToDocument(result.header, doc);
                headerTaken = true;
            }
            blocks(a, block, state);
        };
    }
    OldArchiveRoad old;
    // The old reader gets a copy of the password road with the shared-password test off; its other
    // settings follow the main road.
    old.password = password;
    old.password.sharedPasswordTest = false;
    old.settingsOnly = road.settingsOnly;
    old.mergeSwitch = road.mergeSwitch;
    old.blocks = road.blocks;
    old.notes = &out.notes;
    // Old archives are read through ReadOldArchive, which fills the same result and the same notes
    // as the current reader.
    input.oldArchive = [&doc, &result, &old](plat::Archive& a, ReadState& state) {
        ReadOldArchive(a, doc, state, result, old);
    };

    // cause stays 0 only when the reading returned normally.
    int cause = 0;
    try {
        ReadFromArchive(ar, input, result);
        TraceMessage(" SerializeSpec OK");
    } catch (const plat::ArchiveException& e) {
        cause = e.Cause();
    } catch (const std::exception&) {
        cause = plat::ArchiveException::kGeneric;  // memory and string failures end like damage
    }
    // The counts, the currency check and the refusal and newer flags are kept whether or not the
    // reading failed.
    KeepCounts(doc, result.counts);
    std::string bad;
    // The bad-currency message is the resource text followed by the list that the check filled.
    if (CountBadCurrencies(doc, bad) > 0) out.badCurrencies = rc::LoadString(IDS_CURRENCY_ERRORS) + bad;
    out.refusal = result.refusal;
    out.newer = result.newer;
    if (cause == 0) {
        // A current file read without a block reader gets its header here; an old archive never
        // gets it here.
        if (!headerTaken && !result.state.oldArchive) HeaderToDocument(result.header, doc);
        FinishLoad(doc, result, road, out);
        return out;
    }
    LoadRoad failed;
    failed.settingsOnly = road.settingsOnly;
    failed.secondChance = road.secondChanceOpen;
    failed.endReached = result.endReached;
    // On failure the decision comes from the cause, the road and how far the reading came, and
    // FinishLoad does not run.
    out.decision = DecideArchiveFailure(cause, failed, result.counts);
    // An immediate fallback uses up the second-chance open, so a road allows that retry at most
    // once.
    if (!road.settingsOnly && road.secondChanceOpen && out.decision.outcome == LoadOutcome::kFallbackNow)
        road.secondChanceOpen = false;
    return out;
}

LoadRoad StoringRoad()
{
    LoadRoad road;
    road.storing = true;
    return road;
}

SerializeResult Store(CVedrinDoc& doc, plat::Archive& ar, const DocRoad& road)
{
    SerializeResult out;
    const DocLecture& lecture = doc.Lecture();
    // No save goes through without books or while refusals are unseen. The caller gets a give-up
    // decision with the save-failed message, and for refusals the report again.
    if (doc.GetVizadu() == nullptr || HoldsUnseenRefusals(lecture)) {
        // Writing now would replace a file that holds records these books lack.
        if (HoldsUnseenRefusals(lecture)) {
            EngineReadCounts counts;
            counts.accountsRefused = lecture.comptesRefuses;
            counts.entriesRefused = lecture.ecrituresRefusees;
            out.refusedReport = RefusedRecordsReport(counts);
        }
        out.decision = {LoadOutcome::kGiveUp, {IDS_SAVE_FAILED, {}, {}, false}};
        return out;
    }
    VersionState versions;
    // The version numbers go to the writer in a separate state; only a write that completes stores
    // the new version number back, so a failed write leaves the document's number as it was.
    versions.versionNumber = doc.Fichier().versionNumber;
    versions.saveAsVersionNumber = doc.Fichier().saveAsVersionNumber;
    const SaveInput input = BuildSaveInput(doc, road.blocks, road.anonymise);
    try {
        WriteToArchive(ar, doc.GetVizadu(), versions, input);
        doc.Fichier().versionNumber = versions.versionNumber;
    } catch (const plat::ArchiveException& e) {
        // Write failures are decided with a road that only marks storing, and with empty counts.
        out.decision = DecideArchiveFailure(e.Cause(), StoringRoad(), {});
    } catch (const std::exception&) {
        out.decision = DecideArchiveFailure(plat::ArchiveException::kGeneric, StoringRoad(), {});
    }
    return out;
}

}  // namespace

SerializeResult Serialize(CVedrinDoc& doc, plat::Archive& ar, DocRoad& road)
{
    TraceMessage(" Serialize");
    // The archive's direction picks the path; both paths get the same road.
    return ar.IsStoring() ? Store(doc, ar, road) : Load(doc, ar, road);
}

void AcceptRefusedRecordsLoss(CVedrinDoc& doc)
{
    doc.Lecture().refusVus = true;
}

FileHeaderData HeaderFromDocument(CVedrinDoc& doc)
{
    FileHeaderData h;
    // municipal is true only for program mode 2.
    h.municipal = doc.Fichier().modeProgramme == kModeMunicipal;
    h.merge = doc.Fusion();
    h.presentationKind = doc.GetPresentationKind();
    h.compteExtrait = doc.GetCompteExtrait();
    h.extraitCle = doc.GetExtraitCle();
    // The current journal number is narrowed to 16 bits for the header.
    h.lastJournal = static_cast<std::uint16_t>(doc.Journaux().GetCurJournal());
    doc.Journaux().Set().WriteToArchive(h.journalLines);
    h.modelTexts = doc.Blocs().libellesModeles.libelles;
    const TextesListe& texts = doc.TextesLangues().listes[0];
    // Only the first language's texts are written, each paired by its index with a
    // translatable-text id; for example, text 3 goes out with GetTranslatableTextId(3).
    for (std::size_t i = 0; i < texts.size(); ++i)
        h.texts.emplace_back(static_cast<std::uint16_t>(GetTranslatableTextId(static_cast<int>(i))), texts[i]);
    return h;
}

void HeaderToDocument(const FileHeaderData& header, CVedrinDoc& doc)
{
    doc.Fusion() = header.merge;
    doc.SetPresentationKind(header.presentationKind);
    doc.SetCompteExtrait(header.compteExtrait);
    doc.Blocs().libellesModeles.libelles = header.modelTexts;
    // An empty journal-lines block leaves the journals as they are.
    if (!header.journalLines.empty())
        doc.Journaux().ReadHeader(static_cast<std::int16_t>(header.lastJournal), header.journalLines);
    TextesListe& texts = doc.TextesLangues().listes[0];
    // The list is reset first, so texts the header lacks fall back to their reset values; ids that
    // FindTranslatableText does not find, or whose index falls outside the list, are skipped.
    ResetTextList(texts);
    for (const auto& [id, text] : header.texts) {
        const int at = FindTranslatableText(id);
        if (at >= 0 && static_cast<std::size_t>(at) < texts.size()) texts[static_cast<std::size_t>(at)] = text;
    }
    // stockes counts every text the header carried, skipped ones included.
    doc.TextesLangues().stockes[0] = static_cast<int>(header.texts.size());
}

SaveInput BuildSaveInput(CVedrinDoc& doc, const DocBlockSerializers& serializers, bool anonymise)
{
    SaveInput in;
    in.header = HeaderFromDocument(doc);
    in.features = FeaturesOfDocument(doc);
    in.features.municipal = in.header.municipal;
    // The multiple entry under edit is saved, with its number and its lines from before the
    // editing, only when one is in progress.
    if (doc.EntryRoad().GetStateMulti() != 0) {
        in.edited.number = doc.EntryRoad().GetNumeroMultiEnCours();
        in.edited.preEditLines = doc.EntryRoad().GetSavedMultipleLines();
    }
    in.anonymise = anonymise;
    // The tail bytes kept at load go out again with the save input.
    in.keptTail = doc.Lecture().queue;
    in.bodyBlocks = MakeDocBlockWriter(doc, serializers, anonymise);
    return in;
}

}  // namespace fileformat
