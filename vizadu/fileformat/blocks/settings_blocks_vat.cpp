// The settings blocks 41, 42, 43 and 45: the VAT statement period and its conversions, the budget
// carry-over of the municipal mode, the rates of the rate slots 9 to 24, the save counters, the digest
// of the books, the working date and the quantity format.
//
// Block 41:   DWORD × 2 (present when block 40 ended with a non-zero marker); BYTE × 2; WORD shown
//             presentation kind plus 200; BYTE × 2; DWORD × 2 VAT statement period; BYTE; BYTE 0;
//             BYTE × 6.
// Block 42:   BYTE marker 1; BYTE VAT statement switch; BYTE × 3; BYTE inverted; DWORD × 3; DWORD
//             inverted; DWORD × 8; BYTE × 3; WORD number of accounts; BYTE marker 1; BYTE, BYTE,
//             WORD, WORD, BYTE, BYTE budget carry-over settings.
// Block 43:   16 × {FLOAT old, FLOAT new} normal rates of the slots 9 to 24; the same for the
//             net-tax-rate method; DWORD × 2; BYTE 1 above version 96; ... (see RunBloc43); RAW 16
//             MD5 of the entries and accounts; RAW 647 kept table; ...; DWORD 0.
// Block 45:   50 values; the last five only from version 77 (see RunBloc45).
#include <algorithm>
#include <array>

#include "libquessa/trace_file.h"
#include "platform/base/archive.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/archive/dual_archive.h"
#include "vizadu/fileformat/writer/engine_block.h"
#include "vizadu/fileformat/blocks/settings_blocks_internal.h"

namespace fileformat::detail {

namespace {

// Old and new rate of each slot in [from, from + count) of a pair of rate sets.
void Taux(ReglagesIo& io, std::array<float, TauxTVASlots::kSlots>& anciens,
          std::array<float, TauxTVASlots::kSlots>& nouveaux, std::size_t from, std::size_t count)
{
    for (std::size_t slot = from; slot < from + count; ++slot) {
        io.Float(anciens.at(slot));
        io.Float(nouveaux.at(slot));
    }
}

// A day outside the accounting year is no day.
std::int32_t DansExercice(const CVedrinDoc& doc, std::int32_t day)
{
    return day >= doc.Options().dateMin && day <= doc.Options().dateMax ? day : 0;
}

}  // namespace

void RunBloc41(ReglagesIo& io, CVedrinDoc& doc)
{
    DocReglagesFichier& r = doc.Reglages();
    for (std::size_t i = 12; i < 14; ++i) {               // 1, 2
        std::int32_t value = r.defGen.v[i];
        io.Dword(value);
        if (r.fichier.marqueurGeneral != 0) r.defGen.v[i] = value;
    }
    io.Byte(r.tva.v[11]);                                 // 3
    io.Byte(r.defGen.v[14]);                              // 4
    // 5: the header keeps only the kinds below 20; this word keeps the shown kind whole.
    std::int32_t kind = doc.GetPresentationKind() + 200;
    io.Word(kind);
    if (io.Loading() && kind != 0) {
        kind -= 200;
        const bool nouveaux = io.Version() >= 101 && r.tva.decomptesNouveaux != 0;
        if (kind == 13 && !nouveaux) kind = 0;
        doc.SetPresentationKind(kind);
    }
    io.Byte(r.nouvelleAnnee.v[0]);                        // 6
    io.Byte(r.pres.v[27]);                                // 7
    io.Dword(r.tva.periodeDebut);                         // 8, 9
    io.Dword(r.tva.periodeFin);
    if (io.Loading()) {
        r.tva.periodeDebut = DansExercice(doc, r.tva.periodeDebut);
        r.tva.periodeFin = DansExercice(doc, r.tva.periodeFin);
    }
    io.Byte(r.pres.v[28]);                                // 10
    io.Fixe8(0);                                          // 11
    io.Byte(r.pres.v[29]);                                // 12 to 17
    io.Byte(r.imports.v[3]);
    io.Byte(r.pres.v[30]);
    io.Bytes(r.analytique.v, 11, 3);
}

void RunBloc42(ReglagesIo& io, CVedrinDoc& doc)
{
    DocReglagesFichier& r = doc.Reglages();
    std::int32_t marqueur = 1;                            // 1, 2
    io.Byte(marqueur);
    std::int32_t decompte = r.tva.decompteActif;
    io.Byte(decompte);
    if (marqueur == 1) r.tva.decompteActif = decompte;
    io.Byte(r.nouvelleAnnee.v[1]);                        // 3
    io.Bytes(r.defGen.v, 15, 2);                          // 4, 5
    io.ByteInv(r.tva.v[12]);                              // 6
    io.Dwords(r.fichier.v, 7, 2);                         // 7, 8
    io.Dword(r.tva.v[13]);                                // 9
    io.DwordInv(r.tva.v[14]);                             // 10
    io.Dwords(r.defGen.v, 17, 8);                         // 11 to 18
    io.Bytes(r.pres.v, 31, 3);                            // 19 to 21
    Vizadu* core = doc.GetVizadu();                       // 22
    if (!io.Loading()) r.compteurs.nombreComptes = core ? vedrin_liste_nombre(&core->comptes) : 0;
    io.Word(r.compteurs.nombreComptes);
    std::int32_t marqueurReport = 1;                      // 23 to 29
    io.Byte(marqueurReport);
    std::array<std::int32_t, 6> report = r.nmc.reportBudget;
    io.Byte(report[0]);
    io.Byte(report[1]);
    io.Word(report[2]);
    io.Word(report[3]);
    io.Byte(report[4]);
    io.Byte(report[5]);
    if (marqueurReport != 0 && io.Municipal()) r.nmc.reportBudget = report;
}

void RunBloc43(ReglagesIo& io, CVedrinDoc& doc)
{
    DocReglagesFichier& r = doc.Reglages();
    TauxTVASlots& taux = doc.TauxTVA();
    Taux(io, taux.ancienNormal, taux.nouveauNormal, 9, 16);     // 1
    Taux(io, taux.ancienForfait, taux.nouveauForfait, 9, 16);   // 2
    if (io.Loading()) {
        for (std::size_t slot = 9; slot < TauxTVASlots::kSlots; ++slot) {
            for (float* rate : {&taux.ancienForfait[slot], &taux.nouveauForfait[slot]})
                if (!(*rate >= TauxTVASlots::kTauxMinimum)) *rate = 0.0f;
        }
    }
    io.Dwords(r.nouvelleAnnee.v, 2, 2);                   // 3, 4
    std::int32_t recent = io.Version() > 96 ? 1 : 0;      // 5
    io.Byte(recent);
    r.fichier.ecritApres96 = recent;
    for (std::size_t i = 4; i < 8; ++i) io.ByteInv(r.commandes.v[i]);  // 6 to 9
    io.Byte(r.commandes.v[8]);                            // 10
    io.Bytes(r.conserves.v, 8, 2);                        // 11, 12
    io.Byte(r.pres.v[34]);                                // 13
    io.Byte(r.conserves.v[10]);                           // 14
    io.Bytes(r.imports.v, 4, 3);                          // 15 to 17
    io.Byte(r.fichier.v[9]);                              // 18
    io.Byte(r.imports.v[7]);                              // 19
    io.Dword(r.imports.v[8]);                             // 20
    io.Byte(r.defGen.v[25]);                              // 21
    io.Byte(r.fichier.profondeurNatures);                 // 22
    io.Byte(r.tva.v[15]);                                 // 23
    std::int32_t depart = 0;                              // 24
    io.Byte(depart);
    if (io.Loading()) r.tva.conversionDepart = depart;
    io.Byte(r.tva.v[16]);                                 // 25
    // 26: the block-7 day (already read) says whether the frozen period is on; this day, written also
    // while it is off, keeps the freeze day then.
    DocEtat& etat = doc.Etat();
    std::int32_t gel = etat.dateGel;
    io.Dword(gel);
    if (io.Loading()) {
        etat.periodeGelee = etat.dateGel != 0 ? 1 : 0;
        if (etat.dateGel == 0) etat.dateGel = gel;
    }
    io.Byte(r.pres.v[35]);                                // 27
    io.ByteInv(r.defGen.v[26]);                           // 28
    io.Byte(r.tva.methodeForfait);                        // 29
    SerializeCodedByte(io.Archive(), r.tva.periodeDeclaration);  // 30
    io.Byte(r.tva.v[17]);                                 // 31
    io.Word(r.compteurs.declarationsTVA);                 // 32
    io.ByteInv(r.pres.v[36]);                             // 33
    io.Byte(r.tva.marqueTVACodes);                        // 34
    io.Dword(r.compteurs.enregistrements);                // 35, 36
    io.Dword(r.compteurs.enregistrementsSous);
    io.Byte(r.tva.v[18]);                                 // 37
    io.Dword(r.compteurs.enregistrementsJournal);         // 38
    TraceMessage("Savecounter = %d\nSaveascounter = %d\nLoggedSavecounter = %d\n", r.compteurs.enregistrements,
                 r.compteurs.enregistrementsSous, r.compteurs.enregistrementsJournal);
    if (!io.Loading()) {                                  // 39: the digest of the books written
        Vizadu* core = doc.GetVizadu();
        r.compteurs.digest = core ? ComputeVizaduDigest(core) : std::array<unsigned char, 16>{};
    }
    io.Raw(r.compteurs.digest.data(), r.compteurs.digest.size());
    io.Raw(r.conserves.table.data(), r.conserves.table.size());  // 40
    // 41: the attachment sets exist from version 94 on.
    std::int32_t pieces = io.Loading() || io.Version() >= 94 ? r.fichier.compteurPiecesJointes : 0;
    io.Dword(pieces);
    if (io.Loading()) r.fichier.compteurPiecesJointes = pieces;
    io.Dword(r.pres.v[37]);                               // 42
    io.DwordInv(r.pres.v[38]);                            // 43
    io.Dwords(r.pres.v, 39, 2);                           // 44, 45
    io.DwordInv(r.imports.v[9]);                          // 46
    io.Dword(r.conserves.v[11]);                          // 47
    io.Dwords(r.tva.v, 19, 2);                            // 48, 49
    io.Dword(r.pres.v[41]);                               // 50
    io.DwordInv(r.imports.v[10]);                         // 51
    io.Dword(r.commandes.v[9]);                           // 52
    io.Dword(r.tva.avertitTauxFacture);                   // 53
    SerializeMisesEnPageOptions(io, doc);                 // 54
    io.Dword(r.defGen.v[27]);                             // 55
    CDualArchive dual;                                    // 56: the journal balance's own block
    dual.Init(io.Archive(), CDualArchive::kBinary);
    doc.Params().balanceJournal.SerializeColonnes(dual);
    io.DwordInv(r.pres.v[42]);                            // 57
    io.Dword(r.defGen.garderDateTravail);                 // 58
    std::int32_t travail = doc.Options().dateSaisie;      // 59
    io.Dword(travail);
    if (io.Loading() && travail != 0 && r.defGen.garderDateTravail != 0) doc.Options().dateSaisie = travail;
    io.Fixe32(0);                                         // 60
}

void RunBloc45(ReglagesIo& io, CVedrinDoc& doc)
{
    DocReglagesFichier& r = doc.Reglages();
    // 1: the merge of new entries exists from version 90 on.
    std::int32_t fusion = io.Loading() || io.Version() >= 90 ? r.fichier.idFusionNouvelles : 0;
    io.Dword(fusion);
    if (io.Loading()) r.fichier.idFusionNouvelles = fusion;
    io.Dword(r.pres.v[43]);                               // 2
    io.Dword(r.analytique.v[14]);                         // 3
    io.Dword(r.fichier.v[11]);                            // 4
    io.Dword(r.defGen.v[28]);                             // 5
    io.Dword(r.analytique.v[15]);                         // 6
    io.Dwords(r.pres.v, 44, 2);                           // 7, 8
    io.Dwords(r.nmc.taches, 5, 3);                        // 9 to 11
    io.Dwords(r.nmc.bilan, 1, 3);                         // 12 to 14
    io.Dwords(r.pres.sousTitres, 0, 4);                   // 15 to 18
    if (!io.Loading()) {                                  // 19
        Vizadu* core = doc.GetVizadu();
        r.compteurs.nombreEcritures = core ? vedrin_ecritures_nombre(core) : 0;
    }
    io.Dword(r.compteurs.nombreEcritures);
    io.WordMoins1(r.defGen.niveaux);                      // 20
    if (io.Loading()) r.defGen.niveaux = std::min(r.defGen.niveaux, ReglagesNMC::kNiveauxMax);
    io.Dwords(r.imports.perso, 0, 11);                    // 21 to 31
    io.Dword(r.defGen.interrupteur);                      // 32, 33
    std::int32_t valeur = r.defGen.valeurInterrupteur;
    io.Dword(valeur);
    if (r.defGen.interrupteur != 0) r.defGen.valeurInterrupteur = valeur;
    io.Dword(r.analytique.v[16]);                         // 34
    io.Dword(r.nouvelleAnnee.v[4]);                       // 35
    io.Dword(r.pres.v[46]);                               // 36
    io.Dwords(r.pres.v, 47, 2);                           // 37, 38
    io.Dword(r.nmc.taches[8]);                            // 39
    io.Dwords(r.pres.v, 49, 3);                           // 40 to 42
    MontantFormat& quantite = doc.Formats().quantite;     // 43
    std::int32_t decimales = quantite.decimals;
    io.Word(decimales);
    quantite.decimals = static_cast<short>(decimales);
    for (char* c : {&quantite.decimalChar, &quantite.thousandsChar, &quantite.zeroIntegerChar,
                    &quantite.zeroDecimalsChar, &quantite.positivePrefix, &quantite.positiveSuffix,
                    &quantite.negativePrefix, &quantite.negativeSuffix}) {
        std::int32_t octet = static_cast<std::uint8_t>(*c);
        io.Byte(octet);
        *c = static_cast<char>(octet);
    }
    if (io.Loading() && quantite.decimalChar == 0) doc.ResetFormatQuantite();
    io.Dword(r.defGen.v[29]);                             // 44
    io.Dword(r.fichier.v[12]);                            // 45
    if (io.Version() < 77) return;                        // 46 to 50 only from version 77
    io.Dword(r.tva.v[21]);
    io.Dword(r.tva.interrupteurTaux2011);
    Taux(io, doc.TauxTVA().ancienNormal, doc.TauxTVA().nouveauNormal, 0, 9);
    io.Dword(r.tva.dateChangement);
    io.Dword(r.conserves.v[12]);
}

}  // namespace fileformat::detail
