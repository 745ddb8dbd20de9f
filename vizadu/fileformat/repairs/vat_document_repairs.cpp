/*
 * Builds the state the VAT repairs read from an open document, then hands it either to the
 * after-load steps or to the short repair sequence of old files.
 */
#include "vizadu/fileformat/repairs/vat_document_repairs.h"

#include <limits>

#include "vizadu/document/vat/entries.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/fileformat/reader/after_load.h"

EtatTVAChargement EtatTVADuDocument(CVedrinDoc& doc) {
    ReglagesTVA& tva = doc.Reglages().tva;
    TauxTVASlots& taux = doc.TauxTVA();
    // Written onto the document's own sets, so every state read keeps their method in line with
    // the file's option.
    taux.forfaitaire = (doc.Options().options & OptionsFichier::kMethodeTauxNet) != 0;
    EtatTVAChargement s;
    s.taux = &taux;
    s.anciensEtNouveaux = GestionAnciensNouveaux(doc);
    s.dateNouveaux = tva.dateChangement;
    const CFiltreEcritures& filtre = doc.GetFiltreCourant();
    s.periodeDebut = filtre.m_DateDebut != 0 ? filtre.m_DateDebut : doc.Options().dateMin;
    s.periodeFin = filtre.m_DateFin != 0 ? filtre.m_DateFin : doc.Options().dateMax;
    if (s.periodeFin == 0) s.periodeFin = std::numeric_limits<std::int32_t>::max();  // a year without an end
    s.codesMarques = &tva.marqueTVACodes;
    s.codesFormulaire = &tva.marqueFormCodes;
    return s;
}

void RegisterDocumentVatRepairs(fileformat::AfterLoadPass& pass) {
    RegisterVatRepairSteps(pass, [](fileformat::AfterLoadContext& context) {
        // The provider runs again for each step, so each step sees the document as the steps
        // before it left it.
        return EtatTVADuDocument(*static_cast<CVedrinDoc*>(context.document));
    });
}

void RepairOldFileVat(CVedrinDoc& doc) {
    const EtatTVAChargement s = EtatTVADuDocument(doc);
    RepairEcrituresTauxMode(doc, s.periodeDebut, s.periodeFin);
    // The code repair runs only when the state says the codes are the document's.
    if (s.codesDuFichier) RepairEcrituresTVACodes(doc, *s.taux, s.dateNouveaux);
}
