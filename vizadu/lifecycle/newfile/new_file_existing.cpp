// A new accounting file based on an existing one.
#include "vizadu/lifecycle/newfile/new_file_existing.h"

#include <ctime>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/engine/records/guid_value.h"
#include "vizadu/lifecycle/newfile/books_io.h"
#include "vizadu/lifecycle/newfile/model_content.h"

namespace newfile {

namespace {

// Keeps the chart, its settings, the VAT codes and the journals; drops the entries, the amounts of
// the accounts and cost centres, the templates, the saved VAT statements and the company data.
void KeepOnlyTheChart(CVedrinDoc& doc)
{
    doc.SetPeriodeGelee(0);
    doc.SetDateGel(0);
    SupprimeToutesEcritures(doc);
    Vizadu* core = doc.GetVizadu();
    for (int i = 0; i < vedrin_liste_nombre(&core->comptes); ++i) {
        Compte* account = GetCompteAtOrNull(core, i);
        if (account == nullptr) continue;
        for (Montant& budget : account->budgets) budget = 0;
        for (Montant& amount : account->previous) amount = 0;
        account->storedAmount = 0;
    }
    for (CIDObject* record : doc.Listes().centres)
        if (auto* centre = dynamic_cast<CCentreCharge*>(record)) centre->ResetAmounts();
    doc.Listes().modeles.DeleteAll();
    doc.TVAPieces().decomptes.DeleteAll();
    doc.Blocs().societe = CompanyInfo{};
}

}  // namespace

bool NewFileFromExisting(CVedrinDoc& doc, const std::string& basePath, bool keepEverything)
{
    doc.SetModifiedFlag(true);
    if (!ChargeModele(doc, basePath)) return false;
    doc.Fichier().creation = static_cast<std::int64_t>(std::time(nullptr));
    if (!keepEverything) KeepOnlyTheChart(doc);
    // The attachments stay with the base file.
    doc.TVAPieces().jeuGeneral = 0;
    Vizadu* core = doc.GetVizadu();
    for (int i = 0; i < vedrin_liste_nombre(&core->comptes); ++i)
        if (Compte* account = GetCompteAtOrNull(core, i)) account->attachmentSet = 0;
    std::string text;
    GuidValue value;
    NewGuidValue(text, value);
    doc.Reglages().fichier.guid = value.words;
    NewGuidText(doc.Blocs().textes.guid);
    doc.SetPathName({});
    doc.SetModifiedFlag(true);
    return true;
}

}  // namespace newfile
