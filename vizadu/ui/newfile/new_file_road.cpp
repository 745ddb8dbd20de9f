// The road of File-New.
#include "vizadu/ui/newfile/new_file_road.h"

#include "libquessa/trace_file.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/lifecycle/newfile/new_file.h"
#include "vizadu/ui/newfile/new_vizadu_wiz.h"

namespace vizui {

std::string RunNewFileWizard(const NouveauFichierDemande& request)
{
    CNewVizaduWizMain wizard(newfile::ListeModeles(request.modelsFolder, request.municipal), request.currentYear,
                             request.workingDir, request.municipal);
    if (wizard.DoModal() != kWizFinish) return {};
    if (wizard.m_bBasedOnFile != 0) {
        TraceMessage("RunNewFileWizard: a file based on an existing one is not made by this build\n");
        return {};
    }
    CVedrinDoc doc;
    const newfile::ResultatCreation result = newfile::CreeDepuisModele(
        doc, request.modelsFolder, wizard.Reponses(), [](const std::string& text) { ui::AfxMessageBox(text, ui::MB_OK); });
    if (!result.cree) {
        TraceMessage("RunNewFileWizard: %s not made (message %d)\n", result.chemin.c_str(), result.erreur);
        if (result.erreur != 0) ui::AfxMessageBox(static_cast<unsigned>(result.erreur));
        return {};
    }
    TraceMessage("RunNewFileWizard: %s made from %s\n", result.chemin.c_str(), wizard.m_modeleFichier.c_str());
    return result.chemin;
}

}  // namespace vizui
