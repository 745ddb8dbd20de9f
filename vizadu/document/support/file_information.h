// The file-information block of the document: the program version and mode stamped before a save,
// and the copy of the journal filter that the file header carries for readers of older format
// versions. The file writer writes these fields and the reader fills them; the document copies
// between them and the journal filter.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class CFiltreEcritures;

// The journal filter as the file header holds it.
struct EnteteFiltreJournal {
    // Bits of the flag word that the copy rebuilds; the other bits stay as they were.
    static constexpr std::uint16_t kCentre1 = 0x1;        // cost centres also indirectly
    static constexpr std::uint16_t kCentre2 = 0x2;        // cost centres only indirectly
    static constexpr std::uint16_t kTexteExact = 0x4;     // the entry text must match exactly
    static constexpr std::uint16_t kPieceExacte = 0x8;    // the piece must match exactly
    static constexpr std::uint16_t kRestriction = 0x10;   // distributed amounts shown
    static constexpr std::uint16_t kBitsFiltre = 0x1F;

    std::int32_t dateDebut = 0;          // day number, 0 open
    std::int32_t dateFin = 0;
    std::uint16_t flags = 0;
    std::int32_t litteral = 0;           // texts taken as patterns
    std::string texte1;                  // entry text sought
    std::string texte2;                  // piece sought
    std::string centre;                  // cost centre sought
    std::uint16_t periodeDebut = 0;      // imputation periods, from 1
    std::uint16_t periodeFin = 0;
    std::int32_t modePeriodes = 0;       // 0 dates, 1 periods, 2 special filter
    std::array<std::int32_t, 3> journaux{};  // posting-batch switch, first and last batch
    std::int32_t modeMarquees = 0;       // 0 all, 1 marked, 2 unmarked
    std::int16_t selecteur = 0;          // VAT code id; 0 none, -1 the code with id 0
    std::array<std::int32_t, 2> montantMin{};  // hundredths, low word then high word
    std::array<std::int32_t, 2> montantMax{};
    std::uint32_t options = 0;           // journal option word (low half), chart categories (high half)

    bool operator==(const EnteteFiltreJournal&) const = default;
};

// The program that writes the file.
struct InfoFichierProgramme {
    static constexpr std::uint32_t kVersionProgramme = 0x80012;
    std::uint32_t version = 0;           // version code of the program that saved last
    std::uint16_t mode = 0;              // 2 municipal, 1 integrated suite, 0 otherwise
};

struct DocEnteteFichier {
    InfoFichierProgramme info;
    EnteteFiltreJournal filtreJournal;
};

// The copies both ways. The VAT-code selector exchanges "none" (0xFFFF in the filter) and 0 in
// both directions, so that a filter comes back from the header as it went in.
void CopieFiltreVersEntete(const CFiltreEcritures& filtre, std::uint16_t optionsJournal,
                           std::uint16_t categoriesPlan, EnteteFiltreJournal& entete);
void CopieEnteteVersFiltre(const EnteteFiltreJournal& entete, CFiltreEcritures& filtre,
                           std::uint16_t& optionsJournal, std::uint16_t& categoriesPlan);
