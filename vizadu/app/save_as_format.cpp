/*
 * Asks the two Save As questions that come before the file name. ChooseSaveAsFormat answers the
 * format version to write, 0 standing for the file's own. ConfirmAttachmentsDuplicated takes that
 * version and asks whether the attachments found beside the books are to be copied. The first
 * call's answer is the second call's version argument.
 */
#include "vizadu/app/save_as_format.h"

#include "libquessa/trace_file.h"
#include "platform/base/paths.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/document/attachment_helpers.h"
#include "vizadu/lifecycle/attachment_books.h"
#include "vizadu/lifecycle/attachment_copy.h"
#include "vizadu/lifecycle/attachment_scan.h"
#include "vizadu/ui/newfile/format_save_dialog.h"

namespace vapp {

namespace {

// The format that first holds saved VAT statements, and the one before it.
constexpr std::uint16_t kFormatDecomptesEnregistres = 101;
constexpr std::uint16_t kFormatAvantDecomptes = 100;

}  // namespace

std::optional<std::uint16_t> ChooseSaveAsFormat(CVedrinDoc& doc, bool municipal)
{
    // The municipal mode shows no dialog and always answers 0, the file's own format.
    if (municipal) return std::uint16_t{0};
    vizui::CFormatSaveDlg dialog;
    dialog.m_pDoc = &doc;
    if (dialog.DoModal() != ui::IDOK) return std::nullopt;
    // The dialog's m_chosenVersion is taken as it stands, e.g. 101, which the test below lowers to
    // 100 when no VAT statements are counted.
    std::uint16_t chosen = dialog.m_chosenVersion;
    TraceMessage("OnFileSaveAs: explicitely chosen version number: %d\n", static_cast<int>(chosen));
    // Without saved VAT statements the format before them holds the same books.
    if (chosen == kFormatDecomptesEnregistres && doc.TVAPieces().decomptes.GetCount() == 0) chosen = kFormatAvantDecomptes;
    return chosen;
}

bool ConfirmAttachmentsDuplicated(CVedrinDoc& doc, const std::string& path, std::uint16_t version)
{
    // Version 0 stands for the document's own versionNumber.
    const std::uint16_t written = version != 0 ? version : doc.Fichier().versionNumber;
    // A format older than the first with attachments, or an empty path, answers true without
    // scanning or asking.
    if (written < lifecycle::kFirstFormatWithAttachments || path.empty()) return true;
    const lifecycle::AttachmentStatistics found =
        lifecycle::ScanFolder(lifecycle::AttachmentsOf(doc, plat::PathFromAnsi(path)), false);
    // The count and total size of the known attachments go to ConfirmSaveAsAttachments, with a
    // yes/no message box as its question; any non-zero answer means go on.
    return fileformat::ConfirmSaveAsAttachments(static_cast<int>(found.knownCount), found.knownSize, [](const std::string& text) {
               return ui::AfxMessageBox(text, ui::MB_YESNO | ui::MB_ICONINFORMATION) == ui::IDYES;
           }) != 0;
}

}  // namespace vapp
