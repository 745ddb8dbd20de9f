// The models of accounting files: ordinary accounting files in the program's models folder from
// which the new-file wizard makes new files. A model's file name starts with the code of its
// language ("FRA", "DEU", "ENG") or with "AA" for a model in several languages; the number after its
// first "_" orders the list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace newfile {

// What a model file tells about itself.
struct InfosModele {
    std::string titre;                 // the file's title, a multilingual text
    std::string definitions;           // the model's definitions text
    int sansTVA = 0;                   // 1 when the file has no VAT codes
    int avecExemples = 0;              // 1 when it holds example entries
    int multilingue = 0;               // 1 when the chart has more than one language
    std::vector<std::uint16_t> langues;  // indices of the chart languages it defines
    int nombreComptes = 0;
};

// Loads the file silently into a scratch document; false when it cannot be read.
bool LitInfosModele(const std::string& path, InfosModele& out, bool municipal = false, bool qm = false);

class CVizaduModele {
public:
    CVizaduModele(std::string fileName, std::string title, std::string definitions, int withoutVat,
                  int withExamples, int multilingual, std::vector<std::uint16_t> languages, int accounts);

    // Fills the six key fields from the definitions; a missing key leaves its field as it was.
    void LitJournauxModele();
    bool HasLangue(int index) const;
    // The code is one of the three interface-language codes.
    static bool IsCodeLangueStandard(const std::string& code);

    std::vector<std::uint16_t> m_langues;
    std::string m_nomFichier;          // with extension, without folder
    std::string m_titre;
    std::string m_definitions;         // "%NBCOMPTES%" replaced by the number of accounts
    int m_sansTVA = 0;
    int m_avecExemples = 0;
    std::string m_journalAvecTVA;
    std::string m_journalAvecTVANew;
    std::string m_journalSansTVA;
    std::string m_journalSAN;
    std::string m_useAltTVACode;
    std::string m_journalNom;
    int m_multilingue = 0;
    int m_nombreComptes = 0;
};

using ListeModelesType = std::vector<std::shared_ptr<CVizaduModele>>;

// Extension of a mode's accounting files: ".nmc" municipal, ".vdq-qm" QM, ".vdq" otherwise.
std::string ExtensionMode(bool municipal, bool qm);

// The models of the folder (files with the mode's extension), unreadable ones left out, sorted by the
// number after the first "_" of the file name (9999 without "_"); equal numbers keep the file-name order.
ListeModelesType ListeModeles(const std::string& folder, bool municipal = false, bool qm = false);

// The sort number of a file name.
int NumeroTriModele(const std::string& fileName);

// A language of the wizard's language list: its name, its code and its index (0 French, 1 German...).
struct LangueModele {
    std::string nom;
    std::string code;
    int index = 0;
};

// The title reduced to a language index; empty when the title holds nothing for it.
std::string TitreModelePourLangue(const CVizaduModele& model, int languageIndex);
// The model is offered for the language of index L and code C.
bool ModeleOffert(const CVizaduModele& model, int languageIndex, const std::string& code);
// The language is offered: a model starts with its code, or models exist and it is a standard code,
// or the code begins with "AA". "ENG" never in the municipal mode.
bool LangueOfferte(const ListeModelesType& models, const std::string& code, bool municipal);
// The text shown for an offered model: the reduced title, with " " and the multilingual label when
// the model is multilingual and its title holds texts for several languages.
std::string TexteModeleOffert(const CVizaduModele& model, int languageIndex, const std::string& multilingualLabel);

}  // namespace newfile
