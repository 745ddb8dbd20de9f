/*
 * Checks system error texts against the installed program resources: a known errno gives the C
 * library text followed by its number in parentheses, and an unknown code gives the program's
 * numbered-error text. Folder and copy errors put the formatted names above that text, and
 * ErrorName answers the constant's name, or null for an unknown code.
 */
#include "vizadu/text/system_messages.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "vizadu/res/res.h"
#include "vizadu/text/ui_errors.h"

namespace vizui {
namespace {

TEST(SystemMessages, ErrorTexts) {
    vizadu::res::InstallProgramResources();
    EXPECT_EQ(GetSystemErrorText(EACCES), "Permission denied\r\n(13)");
    EXPECT_EQ(GetSystemErrorText(987654), "Erreur num\xE9ro 987654.");
    EXPECT_EQ(FormatFolderError(ENOENT, "/d/x"), "Dossier /d/x\r\nNo such file or directory\r\n(2)");
    EXPECT_EQ(FormatCopyError(ENOSPC, "/a", "/b"),
              "Fichier source: /a\nFichier de destination: /b\r\nNo space left on device\r\n(28)");
    // A folder name holding a conversion is shown as it stands.
    EXPECT_EQ(FormatFolderError(ENOENT, "/d/%s%n"), "Dossier /d/%s%n\r\nNo such file or directory\r\n(2)");
}

TEST(SystemMessages, ErrorNames) {
    EXPECT_STREQ(ErrorName(0), "OK");
    EXPECT_STREQ(ErrorName(ERR_DATE_OUTSIDE_PERIOD), "ERR_DATE_OUTSIDE_PERIOD");
    EXPECT_STREQ(ErrorName(ERR_FOLDER_READ_FILE), "ERR_FOLDER_READ_FILE");
    EXPECT_EQ(ErrorName(41999), nullptr);
}

}  // namespace
}  // namespace vizui
