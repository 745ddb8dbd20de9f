// The attachments dialog of an account rendered offscreen to a PNG in $VEDRIN_TEST_OUTPUT: two files,
// one of them missing, and the set's comment.
#include "vizadu/ui/lifecycle/attachments_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "platform/ui/listview.h"

// Qt's headers last: their keywords are macros.
#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"

namespace {

using namespace vizui;
namespace fs = std::filesystem;

TEST(AttachmentsDialogPng, AnAccountsFilesAndComment)
{
    qttest::StartQt();
    qtpeer::QtFontMetrics metrics;
    ui::SetFontMetrics(&metrics);
    // mkdtemp creates the folder and writes its real name into pattern in place, replacing the six
    // X characters.
    char pattern[] = "/tmp/vedrin-attpng-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    CAttachmentSetMap sets;
    bool subfolders = true;
    lifecycle::AttachmentFolder folder(sets, subfolders, dir / "Firme.vdqatt");
    const std::uint32_t set = sets.NewSet();
    std::ofstream(dir / "Contrat.pdf") << std::string(48'000, 'x');
    std::string error;
    ASSERT_TRUE(folder.AddFile(set, dir / "Contrat.pdf", "", &error));
    sets.Find(set)->fichiers.push_back("Avenant 2023.docx");
    sets.Find(set)->commentaire = "Contrat de bail sign\xE9 le 5 mars 2024.\r\nR\xE9siliable au 31 d\xE9" "cembre.";
    // The watcher's callback answers false for every path.
    lifecycle::CExternalEditWatcher watcher([](const fs::path&) { return false; });
    CAttachmentsDlg dialog(kAccountAttachmentsTemplate, folder, set, watcher);
    dialog.SetAccountLine("Compte 1020  Banque cantonale");
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.List().GetItemText(1, 2), kMissingFileText);
    const fs::path png = qttest::OutputDir() / "attachments_dialog.png";
    ASSERT_TRUE(qtpeer::SaveDialogPng(dialog, png.string()));
    std::cout << "attachments_dialog.png: " << png.string() << "\n";
    dialog.DestroyWindow();
    // The metrics object is a local of this test, so the global pointer is cleared before the
    // object goes out of scope; the temporary folder and its copies are then deleted.
    ui::SetFontMetrics(nullptr);
    fs::remove_all(dir);
}

}  // namespace
