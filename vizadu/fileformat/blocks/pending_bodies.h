// Bodies of the accounting file whose owners are not part of the document yet. Each is written as the
// document holds it: what the file held when it was read (a text block as its STRING, a binary body as
// its bytes), else what a new file holds there. The owner replaces its entry when it takes its data
// over; until then its data pass through a reading and a save unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DocCorpsGardes;

namespace plat {
class Archive;
}

namespace fileformat {

// The pending bodies, by their number in the registry.
enum CorpsEnAttente : int {
    kCorpsFormulesTVA,       // block 5: formula lines of the first VAT statement definition
    kCorpsDecomptesTVA,      // block 5: the saved VAT statements, binary
    kCorpsTexteDefTVA,       // block 11: second text of the first VAT statement definition
    kCorpsStatistiqueNMC,    // block 11: the municipal statistics export record
    kCorpsDefinitionsTVA,    // block 12: VAT statement definitions 1 to 4
    kCorpsNomDefTVA,         // block 12: name of the first VAT statement definition
    kCorpsDecomptesTexte,    // block 13: the saved VAT statements, text
    kCorpsMapsPosting,       // block 17: the posting-map text
    kCorpsColonnes,          // block 23: the column-layout object of the presentations
    kCorpsModelesTableur,    // block 27: the spreadsheet templates
    kCorpsSources,           // block 30: the posting sources
    kCorpsCibles,            // block 31: the posting targets
    kCorpsColonnesCourantes, // block 36: the current column positions as hexadecimal text
    kCorpsListes36,          // block 36: two more integer lists as hexadecimal texts (two STRINGs)
    kCorpsListeMembre,       // block 48: the list member of the document
    kCorpsListeCommune,      // block 2: the commune's list object (municipal mode)
    kCorpsCount
};

// One entry of the registry.
struct CorpsInfo {
    int corps;               // CorpsEnAttente
    int block;               // body block that carries it
    const char* owner;       // what will own it
    bool texte;              // STRINGs (true) or archive bytes (false)
    const char* written;     // what a new file holds there
};

// The registry, in the order of CorpsEnAttente.
const std::vector<CorpsInfo>& PendingBodies();

// The STRING a new file holds for a text body.
std::string NewDocumentText(int corps);
// The bytes a new file holds for a binary body.
std::vector<std::uint8_t> NewDocumentBytes(int corps);

// Writes a text body as the document holds it (or the new file's STRING).
void WritePendingText(plat::Archive& ar, const DocCorpsGardes& corps, int id);
// Reads a text body's STRING; one equal to the new file's is not kept.
void ReadPendingText(plat::Archive& ar, DocCorpsGardes& corps, int id);
// Writes a binary body's bytes as the document holds them (or the new file's).
void WritePendingBytes(plat::Archive& ar, const DocCorpsGardes& corps, int id);
// Keeps the bytes of a binary body that the reader went through; the new file's bytes are not kept.
void KeepPendingBytes(DocCorpsGardes& corps, int id, std::vector<std::uint8_t> bytes);

}  // namespace fileformat
