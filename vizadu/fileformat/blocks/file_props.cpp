/*
 * Collects what the file-properties dialog shows from the document: the property words and texts
 * of the file blocks, the creation and last-change times, the path, and the fiduciary lock state
 * and boundary day as text.
 */
#include "vizadu/fileformat/blocks/file_props.h"

#include "vizadu/document/chart/accounts.h"
#include "vizadu/document/core/vedrin_doc.h"

namespace fileformat {

FilePropsData GetFileProps(CVedrinDoc& doc)
{
    FilePropsData data;
    const auto& fichier = doc.Blocs().fichier;
    data.mots = fichier.proprietesMots;
    data.textes = fichier.proprietesTextes;
    data.creation = doc.Fichier().creation;
    data.modifEcritures = doc.Fichier().modifEcritures;
    data.modifPlan = doc.Fichier().modifPlan;
    data.chemin = doc.GetPathName();
    data.etatFiduciaire = GetFiduciaireStateText(doc);
    data.dateFiduciaire = doc.FormatDate(doc.Pellon().frontiere);
    return data;
}

}  // namespace fileformat
