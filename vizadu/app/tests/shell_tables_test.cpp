// Plan languages, installation and backup folders, and the QM hand-over's payload.
#include <gtest/gtest.h>

#include "app_test_sandbox.h"
#include "platform/base/dynlib.h"
#include "platform/base/registry.h"
#include "platform/base/single_instance.h"
#include "platform/ui/lists.h"
#include "platform/ui/static_button.h"
#include "vizadu/app/app_settings.h"
#include "vizadu/app/backup_folder.h"
#include "vizadu/app/install_folders.h"
#include "vizadu/app/plan_languages.h"
#include "vizadu/app/qm_hand_over.h"
#include "vizadu/res/res.h"

namespace {

// Each test of plan languages starts with the program's resources installed.
class PlanLanguages : public ::testing::Test {
protected:
    void SetUp() override { vizadu::res::InstallProgramResources(); }
};

TEST_F(PlanLanguages, CountCurrentAndNames)
{
    DocLangues table;
    vapp::CLangueTable languages(table);
    languages.SetCount(5);
    languages.SetCurrent(4);
    // Shrinking the count to 2 pulls the current language from 4 down to 1, the last one left.
    languages.SetCount(2);
    EXPECT_EQ(languages.GetCurrent(), 1);
    languages.SetCount(3);
    languages.SetCurrent(2);
    // From the last of three languages, the next one wraps around to the first.
    languages.NextLangue();
    EXPECT_EQ(languages.GetCurrent(), 0);
    // With only three languages, a current of 4 is brought back by ClampCurrent to 2, the last
    // index.
    languages.SetCurrent(4);
    languages.ClampCurrent();
    EXPECT_EQ(languages.GetCurrent(), 2);

    // Language 1, marked standard with 1, shows its built-in name over the one set; language 2,
    // with 9 as that value, shows the name set.
    languages.SetStandard(1, 1);
    languages.SetName(1, "Mein Deutsch");
    languages.SetStandard(2, 9);
    languages.SetName(2, "Rumantsch");
    EXPECT_EQ(languages.GetName(1), "Deutsch");  // a standard language shows its own name
    EXPECT_EQ(languages.GetName(2), "Rumantsch");
    EXPECT_EQ(languages.GetName(3), "");         // beyond the count
    EXPECT_EQ(vapp::GetLangueIsoCode(1), "de");
    // Codes outside the known languages, here -1 and 3, come back as question marks.
    EXPECT_EQ(vapp::GetLangueIsoCode(-1), "??");
    EXPECT_EQ(vapp::GetLangueIsoCode(3), "??");
}

TEST_F(PlanLanguages, ComboOfOneLanguageIsDisabledWithItsItems)
{
    // With an empty table the combo gets one entry and no selection, and both the combo and every
    // control listed in ids are disabled.
    DocLangues table;
    ui::Window dialog{ui::WindowKind::Dialog};
    auto combo = std::make_unique<ui::ComboBox>();
    combo->SetDlgCtrlID(5);
    ui::ComboBox* box = static_cast<ui::ComboBox*>(dialog.AddChild(std::move(combo)));
    auto label = std::make_unique<ui::Static>();
    label->SetDlgCtrlID(6);
    ui::Window* item = dialog.AddChild(std::move(label));
    // Ids of the controls that go with the combo, ended by 0.
    const int ids[] = {6, 0};
    EXPECT_EQ(vapp::FillLangueCombo(table, *box, dialog, ids), 0);
    EXPECT_EQ(box->GetCount(), 1);
    EXPECT_EQ(box->GetCurSel(), ui::CB_ERR);
    EXPECT_FALSE(box->IsWindowEnabled());
    EXPECT_FALSE(item->IsWindowEnabled());

    ui::ComboBox two;
    // With two languages and the second current, the combo lists the name at index 1 and selects
    // it; in both cases the return equals the current index.
    table.nombre = 2;
    table.courante = 1;
    table.entrees[1] = {"Rumantsch", 1, 7};
    EXPECT_EQ(vapp::FillLangueCombo(table, two, dialog, ids), 1);
    EXPECT_EQ(two.GetLBText(1), "Rumantsch");
    EXPECT_EQ(two.GetCurSel(), 1);
}

TEST(InstallFolders, PathsBelowTheProgramFolder)
{
    // Folder paths end with a slash; the templates sit beside the program folder through "..", the
    // other files below it.
    const vapp::InstallFolders folders("/opt/vedrin/bin");
    EXPECT_EQ(folders.GetProgramDir(), "/opt/vedrin/bin/");
    EXPECT_EQ(folders.GetEuroFilePath(), "/opt/vedrin/bin/Currencies/Euro.txt");
    EXPECT_EQ(folders.GetTemplatesDir(), "/opt/vedrin/bin/../Templates/");
    // The VAT form picture depends on the year and the flag: 2000 without it gives DecTVA.bmp,
    // 2010 with it MwstAb10.bmp.
    EXPECT_EQ(folders.GetVatFormBitmapPath(2000, false), "/opt/vedrin/bin/VAT/DecTVA.bmp");
    EXPECT_EQ(folders.GetVatFormBitmapPath(2010, true), "/opt/vedrin/bin/VAT/MwstAb10.bmp");
    EXPECT_EQ(folders.GetTvaPlanPath("2024", true), "/opt/vedrin/bin/VAT/MWST2024.vdq");
    EXPECT_EQ(folders.GetTvaModelPath("std"), "/opt/vedrin/bin/VAT/std.vdqstva");
    EXPECT_EQ(vapp::GetChangeIniPath("/data"), "/data/Change.INI");
    // Each mode reads its setup values under its own machine key.
    EXPECT_EQ(vapp::InstallSetupKeyText({true, false}), "HKLM,Software\\Corvant\\VedrinNMC\\Setup");
    EXPECT_EQ(vapp::InstallSetupKeyText({true, true}), "HKLM,Software\\Corvant\\Vedrin Gestion QM\\Setup");
}

// The working folder: kept when set, else the mode's installation value (made current), else the
// program folder; the spreadsheet models from the installation value.
TEST(InstallFolders, WorkingFolderFromSettingsSetupOrProgram)
{
    apptest::Sandbox sandbox;
    const vapp::InstallFolders folders(sandbox.Str("bin"));
    vapp::CAppSettings settings;
    // In the default mode with no setup value, the working folder is the program folder with a
    // slash added, and there is no spreadsheet model folder.
    vapp::InitInstallFolders(settings, {}, folders);
    EXPECT_EQ(settings.workingDir, sandbox.Str("bin") + "/");
    EXPECT_EQ(settings.excelModelDir, "");

    std::filesystem::create_directories(sandbox.Path() / "work");
    // The key written here is the one InstallSetupKeyText names for mode {true, false}, so the
    // municipal settings below read its two values.
    const plat::RegKey setup = plat::Registry::Create(plat::Hive::LocalMachine, "Software\\Corvant\\VedrinNMC\\Setup");
    setup.SetString("WorkingDir", sandbox.Str("work"));
    setup.SetString("ExcelModelDir", "/srv/models");
    const std::filesystem::path current = std::filesystem::current_path();
    vapp::CAppSettings municipal;
    vapp::InitInstallFolders(municipal, {true, false}, folders);
    EXPECT_EQ(municipal.workingDir, sandbox.Str("work") + "/");
    EXPECT_EQ(municipal.excelModelDir, "/srv/models/");
    EXPECT_EQ(std::filesystem::current_path(), sandbox.Path() / "work");
    // InitInstallFolders made the working folder current, so the earlier current folder is
    // restored for the tests that follow.
    std::filesystem::current_path(current);

    // A working folder already set is kept, only completed with a slash, whatever the setup key
    // says.
    vapp::CAppSettings kept;
    kept.workingDir = "/srv/books";
    vapp::InitInstallFolders(kept, {true, false}, folders);
    EXPECT_EQ(kept.workingDir, "/srv/books/");

    // A setup folder that does not exist leaves the working folder empty rather than falling back
    // to the program folder.
    setup.SetString("WorkingDir", sandbox.Str("gone"));
    vapp::CAppSettings unreachable;
    vapp::InitInstallFolders(unreachable, {true, false}, folders);
    EXPECT_EQ(unreachable.workingDir, "");
}

TEST(BackupFolder, BesideTheFileOrMirroredUnderTheAutosaveFolder)
{
    // Each row gives the books file, the autosave folder or null, and the backup folder and root
    // expected.
    struct Row {
        const char* name;
        const char* file;
        const char* autosave;  // null: the option is off
        const char* folder;
        const char* root;
    };
    // Mirroring puts the file's path under the autosave folder: drive C: becomes $C, a share's two
    // leading backslashes become $$, a Linux path goes under it as is; a trailing separator on the
    // autosave folder changes nothing.
    const Row rows[] = {
        {"beside", "C:\\Data\\Firma.vdq", nullptr, "C:\\Data\\Firma.vdqbk", "C:"},
        {"drive_mirrored", "C:\\Data\\Firma.vdq", "D:\\Save", "D:\\Save\\$C\\Data\\Firma.vdqbk", "C:"},
        {"share_mirrored", "\\\\srv\\acc\\Firma.vdq", "D:\\Save\\", "D:\\Save\\$$srv\\acc\\Firma.vdqbk", "\\\\srv\\acc"},
        {"linux_beside", "/home/u/Firma 2026.vdq", nullptr, "/home/u/Firma 2026.vdqbk", "/"},
        {"linux_mirrored", "/home/u/Firma.vdq", "/srv/save/", "/srv/save/home/u/Firma.vdqbk", "/"},
    };
    for (const Row& row : rows) {
        vapp::CAppSettings settings;
        // The option is on exactly when the row names an autosave folder.
        settings.useAutosaveDir = row.autosave != nullptr;
        settings.autosaveDir = row.autosave != nullptr ? row.autosave : "";
        const vapp::BackupFolder backup = vapp::GetBackupFolder(row.file, settings);
        EXPECT_EQ(backup.folder, row.folder) << row.name;
        EXPECT_EQ(backup.root, row.root) << row.name;
    }
}

// The temporary folder is the user's alone; the graph add-in is not installed and stays so.
TEST(BackupFolder, PrivateTemporaryFolderAndAbsentGraphAddIn)
{
    apptest::Sandbox sandbox;
    const std::string temp = vapp::GetAppTempFolder();
    EXPECT_EQ(temp.back(), '/');
    // symlink_status is used so that a symbolic link in the folder's place does not pass as a
    // directory.
    const auto status = std::filesystem::symlink_status(temp);
    EXPECT_TRUE(std::filesystem::is_directory(status));
    // Only the owner may read, write or enter the folder; no group or other bits are set.
    EXPECT_EQ(status.permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    // With no installation, the graph add-in does not load.
    EXPECT_EQ(vapp::LoadPlotbridge(), nullptr);
    plat::Registry::Create(plat::Hive::LocalMachine, "Software\\Corvant\\Plotbridge\\Setup").SetString("InstallDir", sandbox.Str());
    EXPECT_EQ(vapp::LoadPlotbridge(), nullptr);  // the earlier failure is remembered
}

TEST(QmHandOver, PayloadEndsWithItsZeroByte)
{
    // The length 9 keeps the zero byte in the string; built from the literal alone, the string
    // would stop before it.
    EXPECT_EQ(vapp::HandOverPayload("a.vdq-qm"), std::string("a.vdq-qm\0", 9));
    EXPECT_EQ(vapp::FileFromHandOver(std::string("a.vdq-qm\0", 9)), "a.vdq-qm");
    // Anything after the first zero byte is dropped; a payload with no zero byte is refused.
    EXPECT_EQ(vapp::FileFromHandOver(std::string("a\0rest", 6)), "a");
    EXPECT_EQ(vapp::FileFromHandOver("no end inside"), std::nullopt);
}

// The listening QM instance takes a file handed over and drops a payload without its zero byte.
TEST(QmHandOver, ListenerTakesFilesAndDropsBadPayloads)
{
    apptest::Sandbox sandbox;
    vapp::QmHandOver listener;
    // The first listener on a name takes it; a second listener on the same name is refused.
    ASSERT_TRUE(listener.Listen("RadovuZadoviQMMainKo"));
    vapp::QmHandOver second;
    EXPECT_FALSE(second.Listen("RadovuZadoviQMMainKo"));
    // The transport accepts a payload without its zero byte, but the listener drops it, so Poll
    // returns nothing.
    ASSERT_TRUE(plat::SendToRunningInstance("RadovuZadoviQMMainKo", "no zero byte"));
    EXPECT_EQ(listener.Poll(), std::nullopt);
    ASSERT_TRUE(vapp::HandFileToRunningInstance("RadovuZadoviQMMainKo", "/home/u/b.vdq-qm"));
    // Each handed file comes out of Poll once; the next Poll finds nothing.
    EXPECT_EQ(listener.Poll(), "/home/u/b.vdq-qm");
    EXPECT_EQ(listener.Poll(), std::nullopt);
    // After Stop no one listens, so handing over a file fails.
    listener.Stop();
    EXPECT_FALSE(vapp::HandFileToRunningInstance("RadovuZadoviQMMainKo", "x"));
}

}  // namespace
