// The attachments dialog on a set in a private folder: missing and refused names, attaching with a
// duplicate, deleting with the question, a file being edited refused, the comment stored trimmed, and
// the read-only form.
#include "vizadu/ui/lifecycle/attachments_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/ui/listview.h"
#include "platform/ui/services.h"

namespace {

using namespace vizui;
namespace fs = std::filesystem;

class AttachmentsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vedrin-attdlg-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        ui::SetServices(&services);
        subfolders = true;
        set = sets.NewSet();
        std::ofstream(dir / "Devis.pdf") << "devis";
        std::string error;
        ASSERT_TRUE(Folder().AddFile(set, dir / "Devis.pdf", "", &error)) << error;
        sets.Find(set)->fichiers.push_back("Perdu.pdf");
        sets.Find(set)->fichiers.push_back("../x");
        sets.Find(set)->commentaire = "Devis accept\xE9";
    }
    void TearDown() override
    {
        ui::SetServices(nullptr);
        fs::remove_all(dir);
    }
    lifecycle::AttachmentFolder Folder() { return lifecycle::AttachmentFolder(sets, subfolders, dir / "Firme.vdqatt"); }
    void Click(CAttachmentsDlg& d, int id)
    {
        d.SendMessage(ui::WM_COMMAND, static_cast<ui::WPARAM>(id | (ui::BN_CLICKED << 16)), 0);
    }
    bool Enabled(CAttachmentsDlg& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }

    fs::path dir;
    CAttachmentSetMap sets;
    bool subfolders = false;
    std::uint32_t set = 0;
    ui::ScriptedServices services;
    lifecycle::CExternalEditWatcher watcher{[](const fs::path&) { return false; }};
};

TEST_F(AttachmentsDialog, MissingNamesAttachDeleteAndComment)
{
    CAttachmentsDlg dialog(kEntryAttachmentsTemplate, Folder(), set, watcher);
    ASSERT_TRUE(dialog.Create());
    ui::ListView& list = dialog.List();
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(0, 2), "5 octets");
    EXPECT_EQ(list.GetItemText(1, 2), kMissingFileText);
    EXPECT_EQ(list.GetItemText(2, 2), kMissingFileText);  // a name that would leave the folder
    EXPECT_TRUE(Enabled(dialog, kAttOpen));               // the first line is selected
    list.UserClick(2);
    EXPECT_FALSE(Enabled(dialog, kAttOpen));
    EXPECT_FALSE(Enabled(dialog, kAttSave));
    EXPECT_TRUE(Enabled(dialog, kAttDelete));

    // Attaching: a name already listed is refused with its message; a new one is copied and listed.
    std::ofstream(dir / "Plan.txt") << "plan";
    services.AnswerMessageBox(ui::IDOK);
    ui::FileDialogResult chosen;
    chosen.paths = {(dir / "Devis.pdf").string(), (dir / "Plan.txt").string()};
    services.AnswerFile(chosen);
    Click(dialog, kAttAttach);
    EXPECT_NE(services.Calls().back().messageBox.text.find("\"Devis.pdf\""), std::string::npos);
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetItemText(3, 0), "Plan.txt");
    EXPECT_TRUE(dialog.IsModified());

    // Deleting the two missing names after the question; the files on disk stay.
    list.UserClick(1);
    list.UserClick(2, true);
    services.AnswerMessageBox(ui::IDYES);
    Click(dialog, kAttDelete);
    EXPECT_NE(services.Calls().back().messageBox.text.find("ces 2 pi\xE8" "ces jointes"), std::string::npos);
    EXPECT_EQ(sets.Find(set)->fichiers, (std::vector<std::string>{"Devis.pdf", "Plan.txt"}));

    // Saving a copy that cannot be written is told.
    list.UserClick(0);
    ui::FileDialogResult target;
    target.paths = {(dir / "absent" / "Devis.pdf").string()};
    services.AnswerFile(target);
    services.AnswerMessageBox(ui::IDOK);
    Click(dialog, kAttSave);
    EXPECT_NE(services.Calls().back().messageBox.text.find("Fichier de destination: "), std::string::npos);

    // The comment: its undo button follows the edits; closing stores it trimmed.
    dialog.SetDlgItemText(kAttComment, "  Devis sign\xE9  \r\n");
    dialog.SendMessage(ui::WM_COMMAND, static_cast<ui::WPARAM>(kAttComment | (ui::EN_CHANGE << 16)), 0);
    EXPECT_TRUE(Enabled(dialog, kAttCommentUndo));
    Click(dialog, ui::IDOK);
    EXPECT_EQ(sets.Find(set)->commentaire, "Devis sign\xE9");
    EXPECT_EQ(services.PendingAnswers(), 0u);
    dialog.DestroyWindow();
}

TEST_F(AttachmentsDialog, AFileBeingEditedAndTheReadOnlyForm)
{
    // Another program holds the stored file: open, save and delete answer that it is already open.
    const fs::path stored = *Folder().StoredPath(set, 0);
    int fd[2];
    ASSERT_EQ(::pipe(fd), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        std::ifstream held(stored);
        char c;
        ::close(fd[1]);
        while (::read(fd[0], &c, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(fd[0]);
    bool open = false;
    for (int i = 0; i < 100 && !open; ++i) {
        open = lifecycle::IsOpenByAnotherProcess(stored);
        if (!open) ::usleep(20000);
    }
    ASSERT_TRUE(open);
    {
        CAttachmentsDlg dialog(kEntryAttachmentsTemplate, Folder(), set, watcher);
        ASSERT_TRUE(dialog.Create());
        dialog.List().UserClick(0);
        services.AnswerMessageBox(ui::IDOK);
        Click(dialog, kAttDelete);
        EXPECT_EQ(services.Calls().back().messageBox.text, "La pi\xE8" "ces jointe Devis.pdf est d\xE9j\xE0 ouverte.");
        EXPECT_EQ(sets.Find(set)->fichiers.size(), 3u);
        dialog.DestroyWindow();
    }
    ::close(fd[1]);
    int status = 0;
    ::waitpid(holder, &status, 0);

    CAttachmentsDlg readOnly(kAccountAttachmentsTemplate, Folder(), set, watcher);
    readOnly.SetReadOnly(true);
    readOnly.SetAccountLine("Compte 1020 Banque");
    ASSERT_TRUE(readOnly.Create());
    EXPECT_FALSE(Enabled(readOnly, kAttAttach));
    EXPECT_FALSE(Enabled(readOnly, kAttDelete));
    EXPECT_TRUE(Enabled(readOnly, kAttOpen));
    EXPECT_EQ(readOnly.GetDlgItemText(kAttAccount), "Compte 1020 Banque");
    EXPECT_EQ(readOnly.AttachFiles({dir / "Devis.pdf"}), 0);
    readOnly.DestroyWindow();
}

}  // namespace
