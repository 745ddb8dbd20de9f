// Attached files beside an accounting file: names in both layouts, conversions, GUIDs of old sets,
// names from a file that would leave the folder, missing and orphan files, the copy that follows a
// save under a new name, and the ZIP export.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/engine/core/tests/engine_fixture.h"
#include "vizadu/lifecycle/attachment_books.h"
#include "vizadu/lifecycle/attachment_copy.h"
#include "vizadu/lifecycle/attachment_folder.h"
#include "vizadu/lifecycle/attachment_scan.h"
#include "vizadu/lifecycle/tests/lifecycle_fixture.h"
#include "vizadu/text/date_text.h"

namespace fs = std::filesystem;

namespace {

// Default GUID of every set made by Set, and the GUID that Prefix and Flat build names with, so a
// name built by a helper matches the one the folder builds for such a set.
constexpr char kGuid[] = "0123ABCD-4567-89EF-0123-456789ABCDEF";

// Keeps its own set map and builds attachment folders for Client.vdqatt in the test folder. The
// tests expect each folder to follow later changes of the subfolders field, and the conversions to
// write that field back.
class Attachments : public LifecycleFolder {
protected:
    // A set with the fixed GUID and the given stored names.
    std::uint32_t Set(std::initializer_list<const char*> names, const char* guid = kGuid)
    {
        // Ids come from NewSet in sequence, so in a fresh fixture the first Set is set 1, which is
        // why Flat(1, ...) and Prefix(1) name its files.
        const std::uint32_t id = sets.NewSet();
        sets.Find(id)->guid = guid;
        // Names keep their order, so the index given to StoredPath is the position in this list.
        for (const char* name : names) sets.Find(id)->fichiers.push_back(name);
        return id;
    }
    lifecycle::AttachmentFolder Folder() { return lifecycle::AttachmentFolder(sets, subfolders, Path("Client.vdqatt")); }
    void PutIn(const std::string& relative, const std::string& text = "x")
    {
        // Parents are created first, so a relative name such as Prefix(1) + "/Devis.pdf" gets its
        // per-set folder.
        fs::create_directories((Path("Client.vdqatt") / relative).parent_path());
        Put(Path("Client.vdqatt") / relative, text);
    }
    bool There(const std::string& relative) { return fs::exists(Path("Client.vdqatt") / relative); }
    // For example Flat(1, "Devis.pdf") gives "A000001_", then kGuid, an underscore and
    // "Devis.pdf".
    static std::string Flat(int id, const std::string& name) { return Prefix(id) + "_" + name; }
    static std::string Prefix(int id)
    {
        char head[16];
        // %06d pads to six digits without cutting longer ids: 12 gives "A000012_" and 1234567
        // gives "A1234567_", which still fits the 16 bytes.
        std::snprintf(head, sizeof head, "A%06d_", id);
        return head + std::string(kGuid);
    }

    // Shared by every folder made by Folder().
    CAttachmentSetMap sets;
    bool subfolders = false;
};

TEST_F(Attachments, NamesInBothLayoutsAndNamesThatWouldLeaveTheFolder)
{
    // Eleven sets come first so the tested set is number 12, and the names show the zero padding.
    for (int i = 0; i < 11; ++i) sets.NewSet();
    // Only the first name is a plain file name; the other five hold a parent step, an absolute
    // path, a separator, a bare parent step and a drive-like prefix.
    const std::uint32_t id = Set({"Quittance mai.pdf", "../x", "/etc/x", "a/b", "..", "c:x"});
    ASSERT_EQ(id, 12u);
    auto folder = Folder();
    EXPECT_EQ(folder.RelativePath(id, "Quittance mai.pdf")->string(), "A000012_" + std::string(kGuid) + "_Quittance mai.pdf");
    subfolders = true;
    // This is the same folder object: once the flag changes, the prefix becomes a folder and the
    // name sits inside it.
    EXPECT_EQ(folder.RelativePath(id, "Quittance mai.pdf")->string(), "A000012_" + std::string(kGuid) + "/Quittance mai.pdf");
    // A seven-digit id still counts as an attachment name.
    EXPECT_TRUE(lifecycle::IsAttachmentFileName(Flat(1234567, "x")));
    EXPECT_FALSE(lifecycle::IsAttachmentFileName("A000003__Contrat.pdf"));  // no GUID yet
    EXPECT_FALSE(lifecycle::IsAttachmentFileName("notes.txt"));

    // Names read from a file that are no plain file name get no path, show missing and cannot be added.
    for (std::size_t i = 1; i < 6; ++i) EXPECT_FALSE(folder.StoredPath(id, i)) << sets.Find(id)->fichiers[i];
    // Only the plain name gets a file, so index 0 is present and the others are not.
    PutIn(*folder.RelativePath(id, "Quittance mai.pdf"));
    folder.MarkMissing(id);
    // The five names that get no path count as missing even though no file could be looked up for
    // them.
    EXPECT_EQ(sets.Find(id)->manquants, (std::set<std::size_t>{1, 2, 3, 4, 5}));
    std::string error;
    // The source exists, so the failure below comes from the name "../x" alone.
    Put(Path("x"), "x");
    EXPECT_FALSE(folder.AddFile(id, Path("x"), "../x", &error));
    EXPECT_FALSE(fs::exists(Path("Client.vdqatt") / ".." / "x.copy"));

    // A GUID that is not in its plain form never builds a path either.
    const std::uint32_t bad = Set({"a.pdf"}, "../../../../../../../../tmp/zz-0000-000000000000");
    EXPECT_FALSE(folder.StoredPath(bad, 0));
}

TEST_F(Attachments, AddingCopiesWritableFilesAndAFailedCopyIsNotListed)
{
    subfolders = true;
    const std::uint32_t id = Set({});
    Put(Path("Devis.pdf"), "devis");
    ::chmod(Path("Devis.pdf").c_str(), 0444);
    auto folder = Folder();
    std::string error;
    ASSERT_TRUE(folder.AddFile(id, Path("Devis.pdf"), "", &error)) << error;
    ASSERT_TRUE(folder.AddFile(id, Path("Devis.pdf"), "", &error)) << error;  // same name: replaced, listed twice
    const fs::path stored = *folder.StoredPath(id, 0);
    EXPECT_EQ(Get(stored), "devis");
    EXPECT_NE(fs::status(stored).permissions() & fs::perms::owner_write, fs::perms::none);
    // A missing source fails, fills the error text and adds nothing to the list.
    EXPECT_FALSE(folder.AddFile(id, Path("absent.pdf"), "", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(sets.Find(id)->fichiers, (std::vector<std::string>{"Devis.pdf", "Devis.pdf"}));
}

TEST_F(Attachments, ConversionsMoveOnlyAttachmentFilesAndOldSetsGetTheirGuid)
{
    const std::uint32_t id = Set({"Devis.pdf", "Bail.pdf"});
    PutIn(Flat(1, "Devis.pdf"), "d");
    PutIn(Flat(1, "Bail.pdf"), "b");
    // notes.txt has no attachment name, so neither conversion may move it.
    PutIn("notes.txt");
    auto folder = Folder();
    folder.ConvertToSubfolders();
    EXPECT_TRUE(subfolders);
    EXPECT_EQ(Get(*folder.StoredPath(id, 0)), "d");
    EXPECT_EQ(Get(*folder.StoredPath(id, 1)), "b");
    EXPECT_TRUE(There(Prefix(1) + "/Bail.pdf"));
    EXPECT_TRUE(There("notes.txt"));
    folder.ConvertToFlat();
    EXPECT_FALSE(subfolders);
    EXPECT_TRUE(There(Flat(1, "Devis.pdf")));
    EXPECT_TRUE(There(Flat(1, "Bail.pdf")));
    // Converting back removes the per-set folder once its files are out.
    EXPECT_FALSE(There(Prefix(1)));
    EXPECT_TRUE(There("notes.txt"));

    // A set read without GUID: its flat file "A000002__Contrat.pdf" takes the new GUID.
    const std::uint32_t old = Set({"Contrat.pdf"}, "");
    // Clears bit 1, which the GUID assignment is expected to set.
    sets.Find(old)->flags = 0;
    // The empty GUID leaves two underscores between "A000002" and the name; the folder is flat
    // again at this point.
    PutIn("A000002__Contrat.pdf", "c");
    EXPECT_TRUE(folder.AssignMissingGuids());
    const CAttachmentSet& set = *sets.Find(old);
    EXPECT_TRUE(IsAttachmentGuidText(set.guid));
    EXPECT_EQ(set.flags & 1u, 1u);
    // The old flat file now carries the name built from the new GUID.
    EXPECT_EQ(Get(*folder.StoredPath(old, 0)), "c");
    EXPECT_FALSE(There("A000002__Contrat.pdf"));
    EXPECT_FALSE(folder.AssignMissingGuids());
}

TEST_F(Attachments, MissingAndOrphanFiles)
{
    // Flat: one listed file, a removed one of the same set, an unrelated file.
    const std::uint32_t id = Set({"Devis.pdf", "Perdu.pdf"});
    PutIn(Flat(1, "DEVIS.PDF"), "12345");  // differs only in letter case: still known
    // Set 1 does not list Ancien.pdf, so this 3-byte file is an orphan.
    PutIn(Flat(1, "Ancien.pdf"), "123");
    // This is not an attachment name, so it counts as neither known nor orphan and is never
    // purged.
    PutIn("Lisezmoi.txt");
    auto folder = Folder();
    // Sizes are in bytes: known 5 from "12345" and orphan 3 from "123".
    const auto stats = lifecycle::ScanFolder(folder, false);
    EXPECT_EQ(stats.knownCount, 1u);
    EXPECT_EQ(stats.knownSize, 5u);
    EXPECT_EQ(stats.orphanCount, 1u);
    EXPECT_EQ(stats.orphanSize, 3u);
    EXPECT_EQ(lifecycle::CountMissingFiles(folder, false), 1);  // Perdu.pdf; DEVIS.PDF is Devis.pdf
    lifecycle::PurgeOrphanFiles(folder);
    EXPECT_FALSE(There(Flat(1, "Ancien.pdf")));
    EXPECT_TRUE(There(Flat(1, "DEVIS.PDF")));
    EXPECT_TRUE(There("Lisezmoi.txt"));
    // StoredPath of "Devis.pdf" reaches the file stored as "DEVIS.PDF".
    EXPECT_EQ(Get(*folder.StoredPath(id, 0)), "12345");
    // With true, the missing name Perdu.pdf is also dropped from the set's list, as the next check
    // shows; the count is still 1.
    EXPECT_EQ(lifecycle::CountMissingFiles(folder, true), 1);
    EXPECT_EQ(sets.Find(id)->fichiers, std::vector<std::string>{"Devis.pdf"});

    // A file of the same base name in another mode shares the folder: what it lists is kept.
    PutIn(Flat(1, "Autre.pdf"), "a");
    Put(Path("Client.vdq-qm"), "");
    // Only the other file is returned, not the books path passed in.
    EXPECT_EQ(lifecycle::BooksSharingTheFolder(Path("Client.vdq")), std::vector<fs::path>{Path("Client.vdq-qm")});
    std::string upper = Flat(1, "AUTRE.PDF");
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The kept names are passed upper-cased and still protect Autre.pdf, so this match ignores
    // letter case as well.
    lifecycle::PurgeOrphanFiles(folder, {upper});
    EXPECT_TRUE(There(Flat(1, "Autre.pdf")));

    // Sub-folders: every file of a deleted set's folder is an orphan; the purge takes them, the folder
    // and the attachments folder once nothing else is left.
    fs::remove_all(Path("Client.vdqatt"));
    subfolders = true;
    PutIn(Prefix(1) + "/Devis.pdf");
    PutIn(Prefix(1) + "/Autre.pdf");
    // Removing the only set leaves both files of its folder unlisted.
    sets.Remove(id);
    lifecycle::PurgeOrphanFiles(folder);
    EXPECT_FALSE(fs::exists(Path("Client.vdqatt")));
}

TEST_F(Attachments, SaveAsCopiesExactlyTheListedFiles)
{
    subfolders = true;
    // Absent.pdf is listed without a file; Orphelin.pdf has a file but is not listed.
    const std::uint32_t id = Set({"Devis.pdf", "Absent.pdf"});
    PutIn(Prefix(1) + "/Devis.pdf", "d");
    PutIn(Prefix(1) + "/Orphelin.pdf", "o");
    PutIn("notes.txt");
    auto folder = Folder();
    std::string error;
    const fs::path target = Path("Neuf.vdqatt");
    EXPECT_EQ(lifecycle::CopyAttachmentFolder(folder, target, 93, &error), lifecycle::CopyResult::kCopied);
    EXPECT_FALSE(fs::exists(target));  // a format without attachments copies nothing
    // A target equal to the attachment folder itself is also reported as copied.
    EXPECT_EQ(lifecycle::CopyAttachmentFolder(folder, folder.Folder(), 0, &error), lifecycle::CopyResult::kCopied);
    ASSERT_EQ(lifecycle::CopyAttachmentFolder(folder, target, 0, &error), lifecycle::CopyResult::kCopied) << error;
    // Collects every regular file under the target, relative to it. Only Devis.pdf may appear, so
    // the listed but missing file, the orphan and notes.txt are all left out.
    std::vector<std::string> copied;
    for (const auto& entry : fs::recursive_directory_iterator(target))
        if (entry.is_regular_file()) copied.push_back(entry.path().lexically_relative(target).string());
    EXPECT_EQ(copied, std::vector<std::string>{Prefix(id) + "/Devis.pdf"});

    // A target that cannot take the files is reported, never taken for done.
    ::chmod(target.c_str(), 0555);
    fs::remove(target / Prefix(id) / "Devis.pdf");
    const auto result = lifecycle::CopyAttachmentFolder(folder, target, 0, &error);
    ::chmod(target.c_str(), 0755);
    // Root ignores the folder's rights, so the failure is checked only for other users.
    if (::geteuid() != 0) {
        EXPECT_NE(result, lifecycle::CopyResult::kCopied);
        EXPECT_NE(error.find("Fichier source: "), std::string::npos);
    }

    // With a first value of 600, a second value of 850 is refused and 900 is accepted.
    EXPECT_FALSE(lifecycle::HasRoomForAttachments(600, 850));
    EXPECT_TRUE(lifecycle::HasRoomForAttachments(600, 900));
}

// Holds a real document with accounts 1020 and 3000, between which entries are posted, and a fresh
// temporary folder for every test.
class AttachmentBooks : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        // mkdtemp rewrites the six X characters in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/vedrin-zip-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        Add(enginetest::MakeAccount("1020", "Banque", kCatActif));
        Add(enginetest::MakeAccount("3000", "Ventes", kCatProduit));
    }
    void TearDown() override { fs::remove_all(dir); }
    void AddEntry(std::int32_t date, const char* piece, std::uint32_t set)
    {
        Ecriture e = enginetest::MakeEntry(date, "1020", "3000", 100);
        // snprintf cuts the piece to the size of the field and always ends it with a NUL.
        std::snprintf(e.piece, sizeof e.piece, "%s", piece);
        e.attachmentSet = set;
        int position = -1;
        ASSERT_EQ(doc.EntryRoad().AddEcriture(&doc.GetVizadu()->ecritures, &position, e, {}), 0);
    }
    std::uint32_t SetWith(const char* name, const char* text)
    {
        // Folder for books named Client.vdq in the temporary folder, holding the document's sets.
        auto folder = lifecycle::AttachmentsOf(doc, dir / "Client.vdq");
        const std::uint32_t id = doc.TVAPieces().piecesJointes.NewSet();
        // The stream is a temporary, so the text is written and the file closed before AddFile
        // reads it.
        std::ofstream(dir / name) << text;
        std::string error;
        EXPECT_TRUE(folder.AddFile(id, dir / name, "", &error)) << error;
        return id;
    }
    std::string Run(const std::string& command)
    {
        std::string out;
        // 2>&1 folds the command's errors into the returned text; pclose, as the deleter, closes
        // the pipe on return.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>&1").c_str(), "r"), ::pclose);
        std::array<char, 256> buffer{};
        while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
        return out;
    }
    fs::path dir;
};

TEST_F(AttachmentBooks, ZipNamesAndAnArchiveThatTestsClean)
{
    vizui::DayNumber day = 0;
    ASSERT_EQ(vizui::DateToDay(2024, 3, 5, day), 0);
    // The piece is trimmed, and its slash and inner space become underscores; it sits between the
    // day, written as year.month.day, and the file name.
    EXPECT_EQ(lifecycle::MakeEntryZipName(day, " A/12 b ", "Devis.pdf"), "2024.03.05 - A_12_b - Devis.pdf");
    // An empty piece drops its part together with one separator.
    EXPECT_EQ(lifecycle::MakeEntryZipName(day, "", "Devis.pdf"), "2024.03.05 - Devis.pdf");
    EXPECT_EQ(lifecycle::MakeAccountZipName("1020", "Contrat.pdf"), "Compte 1020 - Contrat.pdf");

    doc.TVAPieces().piecesModifiables = true;
    // Sets are filled for an entry, an account and the general set, so all three naming kinds
    // reach the archive.
    AddEntry(day, "A/12 b", SetWith("Devis.pdf", "devis"));
    Account("1020")->attachmentSet = SetWith("Contrat.pdf", "contrat");
    doc.TVAPieces().jeuGeneral = SetWith("Statuts.pdf", "statuts");
    EXPECT_TRUE(lifecycle::HaveAttachments(doc));

    auto folder = lifecycle::AttachmentsOf(doc, dir / "Client.vdq");
    std::vector<int> steps;
    std::string error;
    ASSERT_EQ(lifecycle::ExportAttachmentsToZip(doc, folder, dir / "all.zip", [&](int p) { steps.push_back(p); }, &error),
              lifecycle::ZipResult::kDone)
        << error;
    EXPECT_EQ(steps.back(), 100);
    // unzip -t tests every entry; the path is single-quoted for the shell.
    const std::string test = Run("unzip -t '" + (dir / "all.zip").string() + "'");
    EXPECT_NE(test.find("No errors detected"), std::string::npos) << test;
    EXPECT_EQ(test.find("warning"), std::string::npos) << test;
    // -Z1 lists one name per line, so the trailing newline anchors the end of each name.
    const std::string list = Run("unzip -Z1 '" + (dir / "all.zip").string() + "'");
    EXPECT_NE(list.find("2024.03.05 - A_12_b - Devis.pdf\n"), std::string::npos) << list;
    EXPECT_NE(list.find("Compte 1020 - Contrat.pdf\n"), std::string::npos) << list;
    EXPECT_NE(list.find(" - Statuts.pdf\n"), std::string::npos) << list;
    // -p writes the entry to standard output, so the text must equal the stored content exactly.
    EXPECT_EQ(Run("unzip -p '" + (dir / "all.zip").string() + "' 'Compte 1020 - Contrat.pdf'"), "contrat");

    // The folder "none" does not exist, so the archive cannot be created; a null progress callback
    // is accepted.
    EXPECT_EQ(lifecycle::ExportAttachmentsToZip(doc, folder, dir / "none" / "x.zip", nullptr, &error),
              lifecycle::ZipResult::kCannotCreate);
}

TEST_F(AttachmentBooks, PurgeDropsEmptiedSetsButNeverTheFilesOwn)
{
    CAttachmentSetMap& sets = doc.TVAPieces().piecesJointes;
    // A set that holds only a comment survives the purge below.
    const std::uint32_t commentOnly = sets.NewSet();
    sets.Find(commentOnly)->commentaire = "note";
    const std::uint32_t empty = sets.NewSet();
    AddEntry(100, "", commentOnly);
    AddEntry(101, "", empty);
    AddEntry(102, "", 99);  // names no set: left as it is
    doc.TVAPieces().jeuGeneral = sets.NewSet();
    EXPECT_TRUE(lifecycle::HaveAttachments(doc));
    lifecycle::PurgeAttachments(doc, false);
    const auto entry = [&](int i) { return PtrListItemAt<Ecriture>(&doc.GetVizadu()->ecritures, i); };
    EXPECT_EQ(entry(0)->attachmentSet, commentOnly);
    // The empty set is deleted, and the entry no longer names it.
    EXPECT_EQ(entry(1)->attachmentSet, 0u);
    EXPECT_EQ(entry(2)->attachmentSet, 99u);
    EXPECT_EQ(sets.Find(empty), nullptr);
    // The general set stays even though it is empty.
    EXPECT_NE(sets.Find(doc.TVAPieces().jeuGeneral), nullptr);
    EXPECT_EQ(sets.NewSet(), 4u);  // the purged set's 2 is never given again
    // With true, every set goes, the general one included.
    lifecycle::PurgeAttachments(doc, true);
    EXPECT_EQ(sets.GetCount(), 0);
}

}  // namespace
