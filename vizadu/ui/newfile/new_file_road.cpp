// The road of File-New.
#include "vizadu/ui/newfile/new_file_road.h"

#include "libquessa/trace_file.h"
#include "platform/base/text.h"
#include "platform/rc/module.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/lifecycle/newfile/new_file.h"
#include "vizadu/lifecycle/newfile/new_file_existing.h"
#include "vizadu/res/resource.h"
#include "vizadu/ui/newfile/new_vizadu_wiz.h"

namespace vizui {

namespace {

// The file whose books the new file starts from; empty when the user chose none.
std::string ChooseBaseFile(bool municipal)
{
    ui::FileDialogRequest request;
    // The title and the file filter come from string resources, and the municipal variant uses its
    // own filter and default extension.
    request.title = rc::LoadString(IDS_CHOOSE_MODEL);
    std::string filter = rc::LoadString(municipal ? IDS_FILTER_BOOKS_MUNICIPAL : IDS_FILTER_BOOKS);
    while (!filter.empty() && filter.back() == '|') filter.pop_back();
    request.filter = filter;
    request.defaultExtension = municipal ? "nmc" : "vdq";
    request.mustExist = true;
    const std::optional<ui::FileDialogResult> chosen = ui::CurrentServices().ChooseFile(nullptr, request);
    // A dismissed dialog or an empty selection yields an empty string, which the caller treats as
    // cancelling. Otherwise the first path is converted from UTF-8 to ANSI.
    if (!chosen || chosen->paths.empty()) return {};
    return plat::Utf8ToAnsi(chosen->paths.front());
}

}  // namespace

NouveauFichierResultat RunNewFileWizard(const NouveauFichierDemande& request, CVedrinDoc& doc)
{
    CNewVizaduWizMain wizard(newfile::ListeModeles(request.modelsFolder, request.municipal), request.currentYear,
                             request.workingDir, request.municipal);
    NouveauFichierResultat out;
    // Any result other than Finish, Cancel included, returns kAucun with an empty path.
    if (wizard.DoModal() != kWizFinish) return out;
    if (wizard.m_bBasedOnFile != 0) {
        const std::string base = ChooseBaseFile(request.municipal);
        // Picking the base file comes after the wizard has finished. Cancelling that picker still
        // ends in kAucun.
        if (base.empty()) return out;
        // The third argument is whether the based-on page's choice is 1. If the file cannot be
        // read, the result is kAucun and only a trace line records it.
        if (!newfile::NewFileFromExisting(doc, base, wizard.page12.m_choix == 1)) {
            TraceMessage("RunNewFileWizard: %s could not be read\n", base.c_str());
            return out;
        }
        TraceMessage("RunNewFileWizard: new books based on %s\n", base.c_str());
        out.issue = NouveauFichierResultat::kBaseChargee;
        return out;
    }
    const newfile::ResultatCreation result = newfile::CreeDepuisModele(
        doc, request.modelsFolder, wizard.Reponses(), [](const std::string& text) { ui::AfxMessageBox(text, ui::MB_OK); });
    if (!result.cree) {
        TraceMessage("RunNewFileWizard: %s not made (message %d)\n", result.chemin.c_str(), result.erreur);
        // A non-zero erreur is shown as a message by its identifier; a zero one means failure with
        // nothing more to show.
        if (result.erreur != 0) ui::AfxMessageBox(static_cast<unsigned>(result.erreur));
        return out;
    }
    TraceMessage("RunNewFileWizard: %s made from %s\n", result.chemin.c_str(), wizard.m_modeleFichier.c_str());
    out.issue = NouveauFichierResultat::kFichierCree;
    out.chemin = result.chemin;
    return out;
}

}  // namespace vizui
