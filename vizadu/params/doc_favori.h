// Parameter blocks of the presentations. The document holds one current block per tunable kind,
// which the presentation builders read; a favourite is a named copy of a block kept in the favourites
// of its kind and stored in the accounting file. CDocFavori is the root of every block class: identity,
// name, filter, custom title, export switches and reserved parts, and the operations through which
// blocks are copied, compared, stored and told of account changes without knowing their kind.
//
// Stored favourite (dual archive): header, then the class part of the block's class.
//   header  32-bit kind; text name; 32-bit last-choice flag; filter (version 94); 32-bit filter flag;
//           32-bit title flag; base part; text title
//   base    60 bytes reserved; text identifier; eight reserved texts (a class may keep settings of its
//           own in the first reserved bytes)
// A header may start with the marker 0xC7E505, followed by the real kind; such a favourite ends with
// a 32-bit value and a text after the title, which are read and dropped.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "vizadu/params/filtre_ecritures.h"

class CDualArchive;

// Presentation kinds with a parameter block.
namespace kind {
inline constexpr int kJournal = 0, kPlan = 1, kBalance = 2, kCompte = 3, kBilan = 4, kPP = 5,
                     kBilanNMC = 6, kTachesNMC = 7, kApercuNMC = 8, kCompChange = 9, kResumePer = 10,
                     kResumeTVAold = 11, kResumeTVA = 12, kDecTVA = 13, kBudget = 14, kBudgetPeriodes = 18,
                     kBalanceJournal = 16, kAnalyt = 17, kQuant = 19, kTableur = 21, kCompteResultat = 23,
                     kBudgetNMC = 24;
}

// Switches of the text export of a presentation; the last two are not stored.
struct ExportOptions {
    std::int32_t nomsColonnes = 0;      // column names exported
    std::int32_t nomPresentation = 0;   // presentation name exported
    std::int32_t indentation = 0;       // indentation of account titles
    std::int32_t texteEtendu = 0;       // extended text format (chart: numbers of title accounts)
    std::int32_t nombresTableur = 1;    // zeros as "0", no thousands separators
    std::int32_t reserve = 0;
    std::int32_t commentaires = 0;      // comments exported
    std::int32_t suiviModifications = 0;
    bool operator==(const ExportOptions&) const = default;
};

class CDocFavori {
public:
    static constexpr std::int32_t kFavoriKindMarker = 0xC7E505;
    static constexpr std::size_t kReserveBytes = 60;

    // Actions of OnCompteChanged.
    static constexpr int kCompteSupprime = 0, kCompteRenumerote = 1, kCentreSupprime = 2,
                         kCentreRecode = 3;

    CDocFavori();
    virtual ~CDocFavori() = default;

    // Stores or loads the base part (see the file comment).
    virtual void SerializeBase(CDualArchive& ar);
    virtual int GetKind() const = 0;
    // Storing: header then class part. Loading: the class part only (ReadFavoriHeader read the rest).
    virtual void Serialize(CDualArchive& ar, int version);
    // Copies the settings of another block of the same kind (base: source, filter, title).
    virtual void CopyFrom(const CDocFavori& other);
    // 1 when the class settings are equal; none is never equal.
    virtual int IsEqual(const CDocFavori* other) const = 0;
    virtual void OnCompteChanged(int action, const std::string& oldText, const std::string& newText) {}
    virtual std::string GetCompte() const { return {}; }
    virtual void SetCompte(const std::string&) {}
    virtual int GetCompteMode() const { return 0; }
    virtual void SetCompteMode(int) {}

    const std::string& GetId() const { return m_strId; }
    const std::string& GetNom() const { return m_strNom; }
    void SetNom(const std::string& name) { m_strNom = name; }
    CFiltreEcritures& GetFiltre() { return m_Filtre; }
    const CFiltreEcritures& GetFiltre() const { return m_Filtre; }
    void SetFiltre(const CFiltreEcritures& filter) { m_Filtre.Copy(filter); }
    int IsFiltreActif() const { return m_bFiltreActif; }
    void SetFiltreActif(int on) { m_bFiltreActif = on; }
    int IsTitreActif() const { return m_bTitreActif; }
    void SetTitreActif(int on) { m_bTitreActif = on; }
    const std::string& GetTitre() const { return m_strTitre; }
    void SetTitre(const std::string& title) { m_strTitre = title; }
    const std::string& GetSourceId() const { return m_strSourceId; }
    void SetSourceId(const std::string& id) { m_strSourceId = id; }
    int GetDernierChoix() const { return m_bDernierChoix; }
    void SetDernierChoix(int on) { m_bDernierChoix = on; }
    ExportOptions& GetExport() { return m_Export; }
    const ExportOptions& GetExport() const { return m_Export; }
    // " (name)" from string 44594.
    std::string GetTitleSuffix() const;

    // Writes the favourite header; does nothing on a loading archive.
    void WriteHeader(CDualArchive& ar);

protected:
    // The base part with `own` bytes of class settings in front of the reserved bytes: the class's
    // bytes are handled by `ownBytes`, then the first 60 - own reserved bytes, the identifier (replaced
    // on loading only by a non-empty text) and the eight reserved texts.
    template <typename F>
    void SerializeBaseWith(CDualArchive& ar, std::size_t own, F&& ownBytes);
    // The base part of CopyFrom, for classes that copy it.
    void CopyBase(const CDocFavori& other);

    std::string m_strId;               // GUID text, 8-4-4-4-12 upper-case digits
    std::string m_strNom;              // favourite name; empty for a current block
    std::int32_t m_bDernierChoix = 0;
    CFiltreEcritures m_Filtre;
    std::int32_t m_bFiltreActif = 0;
    std::string m_strTitre;
    std::int32_t m_bTitreActif = 0;
    std::string m_strSourceId;         // current block: favourite it last received, or empty
    std::array<std::uint8_t, kReserveBytes> m_Reserve{};
    std::array<std::string, 8> m_strReserve;
    ExportOptions m_Export;
};

// A default block of the kind's class; none for kinds without a block class that can be read
// (10, 11, 15, 18 to 22 and anything else). Kind 24 gives a budgets block as 14 does.
std::unique_ptr<CDocFavori> CreateParamByKind(int kind);

// Reads one stored favourite: header, then class part. None (and nothing read past the kind) when the
// kind has no block class; the stored form gives no length to skip it.
std::unique_ptr<CDocFavori> ReadFavoriHeader(CDualArchive& ar);

// A new GUID text without braces, upper case; empty when the generator gives the null GUID.
std::string NewParamId();

#include "vizadu/params/doc_favori_impl.h"
