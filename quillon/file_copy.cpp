/*
 * Wraps std::filesystem::copy_file so that a failed copy becomes an error box naming both paths
 * and the system's text for the error code, while the caller sees only true or false.
 */
#include "quillon/file_copy.h"

#include <cstring>
#include <filesystem>

#include "platform/base/cformat.h"
#include "platform/ui/services.h"

std::string GetSystemErrorText(int code, bool addCode) {
    std::string text = std::generic_category().message(code);
    if (addCode)
        text += plat::FormatC(" (%d)", code);
    return text;
}

bool CopyFileChecked(const std::string& source, const std::string& destination) {
    std::error_code ec;
    // Passing an error_code makes copy_file report failure through `ec` instead of throwing.
    std::filesystem::copy_file(source, destination, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec)
        return true;
    ui::AfxMessageBox(plat::FormatC("Erreur lors d'une copie de fichier.\n%s\nFichier source : %s, \nFichier de destinaton : %s",
                                    GetSystemErrorText(ec.value(), true).c_str(), source.c_str(), destination.c_str()),
                      ui::MB_OK | ui::MB_ICONERROR);
    return false;
}
