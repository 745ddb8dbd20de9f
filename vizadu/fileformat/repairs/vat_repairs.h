// Repairs of the VAT data of a file just loaded: old files carry codes, rates and flags from before
// the VAT rate changes and the later code kinds, entries whose rates no longer match their codes,
// and statement forms, titles and saved statements of earlier programs. Each step is idempotent:
// loading a repaired and saved file again leaves the rates as they are.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "vizadu/document/vat/vat_codes.h"

class CVedrinDoc;

// The codes of the option for the reduced rate (text "TVAOPTRED" or "USTOPTRED") move to the reduced
// rate: 7.6 to 2.4 and 8.0 to 2.5, and a reduced rate of 2.4 on to the rate of the other code nearest
// to it, when there is one. With old and new rates kept, a code holding new normal rate k goes back
// to old normal rate k.
void RepairTauxTVAOptRed(CVedrinDoc& doc, const TauxTVASlots& rates, bool anciensEtNouveaux);

// Accounts drop a VAT code that no longer exists and the marks the VAT conversions set while they run.
void RepairComptesTVACode(CVedrinDoc& doc);

// Marks the codes "MF1", "MF2", "MC1" and "MC2" as switched off once (codesMarques records it), gives
// a code without a rate the new rate of its slot when old and new rates are kept, and drops an
// account number that names no account. Without codes nothing is marked and the switch stays.
void RepairTVACodes(CVedrinDoc& doc, const TauxTVASlots& rates, bool anciensEtNouveaux, bool& codesMarques);

// In a net-tax-rate file with old and new rates kept, the rates of before 2018 (7.6, 2.4, 3.6) move
// to those of 2011 (8.0, 2.5, 3.8) in the codes and the old normal set, and the new normal set gets
// 7.7, 2.5 and 3.7 in the same slots.
void RepairTauxForfaitaires(CVedrinDoc& doc, TauxTVASlots& rates, bool anciensEtNouveaux);

// What of the statement form, the statement definitions and the saved statements the repairs touch.
// A line of the VAT statement form: its two identifiers, its codes with their signs and its sign text.
struct LigneFormulaireTVA {
    std::string id1, id2;
    std::vector<std::uint16_t> codes;  // code id, plus kCodeNegatif when the code counts negatively
    std::string signe;
};
inline constexpr std::uint16_t kCodeNegatif = 0x4000;
// A statement definition: its title and the texts of its formula lines.
struct DefinitionDecompte {
    std::string titre;
    std::vector<std::string> formules;
};
// A saved statement: the codes of its code lines and its period (day numbers).
struct DecompteEnregistre {
    std::vector<std::uint16_t> codes;
    std::int32_t debut = 0, fin = 0;
};

// Entries of the period (day numbers) linked to an account's VAT account whose rate is not the one
// nearest to that account's first VAT rate lose the rate kind 1 over their whole link run.
void RepairEcrituresTauxMode(CVedrinDoc& doc, std::int32_t from, std::int32_t to);

// In VAT-codes mode: entries drop a code that no longer exists, and the lines of each link run get
// the rate that their VAT amount over their base gives, else the code's rate at their date (the old
// rate before dateNouveaux). index is rebuilt from the codes first.
void RepairEcrituresTVACodes(CVedrinDoc& doc, TauxTVASlots& rates, std::int32_t dateNouveaux);

// Once (formCodes records it), and not for a model load: when the form has all its 23 known lines,
// the lines 200, 235, 300, 310, 415 and 420 get the codes of the later statement forms.
void RepairFormCodes(CVedrinDoc& doc, std::vector<LigneFormulaireTVA>& form, bool modelLoad, bool& formCodes);

// The titles of the statement definitions of older programs take their current names (case and
// accents ignored when searching).
void RenameObsoleteDecompte(std::string& title);
// Renames every definition's title; with more than one formula line naming "Prestations", the German
// text of the second rate's services becomes the French one.
void RepairDecompteNames(std::vector<DefinitionDecompte>& definitions);

// Deletes the saved statements without code lines, naming a code that no longer exists, with a
// period that ends before it starts or starts or ends before 1.1.1985. Answers how many were dropped.
int PurgeDecomptesEnreg(CVedrinDoc& doc, std::vector<DecompteEnregistre>& statements);

// With old and new rates kept: entries dated after dateNouveaux with a VAT code and old normal rate k
// take new normal rate k.
void MoveEcrituresToNewTaux(CVedrinDoc& doc, const TauxTVASlots& rates, bool anciensEtNouveaux,
                            std::int32_t dateNouveaux);

// Counts the records of kind 1 of a posting file that is open for reading; -1 when it cannot be read.
using CompteEcc = std::function<int(std::FILE* file)>;
// The exchange file of the invoicing program beside an opened file: its extension replaced by
// ".ecc", or ".ecc" appended.
std::string EccPathOf(const std::string& path);
// Positive when the invoicing program's exchange file beside the opened file was read and does not
// hold exactly four rate records while the document is in VAT-codes mode with codes, does not use
// the net-tax-rate method (option 0x80000) and its switch against the warning is off; negative
// otherwise. The posting-file reader that counts the records is the caller's.
int CheckEccTauxTVA(CVedrinDoc& doc, const std::string& path, const CompteEcc& compte);
// When the check is positive and the document's codes do not give four distinct rates, the warning is
// shown (avertit, given the path, answers its "do not show again" box, which becomes the document's
// switch against the warning).
void AvertitTauxTVAFacture(CVedrinDoc& doc, const std::string& path, const CompteEcc& compte,
                           const std::function<bool(const std::string& path)>& avertit);

namespace fileformat {
class AfterLoadPass;
struct AfterLoadContext;
}  // namespace fileformat

// Where the VAT settings of the loaded document live, for the steps of the after-load pass. Null
// members leave the steps that need them out.
struct EtatTVAChargement {
    TauxTVASlots* taux = nullptr;
    bool anciensEtNouveaux = false;            // old and new rates kept
    std::int32_t dateNouveaux = 0;             // first day of the new rates
    std::int32_t periodeDebut = 0, periodeFin = 0;  // the current presentation period, day numbers
    bool chargementModele = false;             // the file is read as the model of a new file
    // The document's VAT codes are those of the file. When they are not, the steps that judge codes,
    // and entries and accounts by their codes, stay out: an empty list would strip every code id.
    bool codesDuFichier = true;
    std::int32_t* codesMarques = nullptr;      // switches stored in the file, 0 or 1
    std::int32_t* codesFormulaire = nullptr;
    std::vector<LigneFormulaireTVA>* formulaire = nullptr;
    std::vector<DefinitionDecompte>* definitions = nullptr;
};
using EtatTVAFournisseur = std::function<EtatTVAChargement(fileformat::AfterLoadContext&)>;

// Registers the VAT repairs at their places of the after-load pass (14, 18, 20, 46, 47, 48, 49, 57);
// the context's document is the CVedrinDoc that was loaded.
void RegisterVatRepairSteps(fileformat::AfterLoadPass& pass, EtatTVAFournisseur etat);
