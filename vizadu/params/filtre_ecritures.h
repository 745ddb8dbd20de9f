// The filter of a presentation: period (dates or imputation periods), account categories and the
// criteria that entries must meet. The document keeps ten of them, shared by groups of presentation
// kinds, and every parameter block carries one more.
//
// Stored form (Serialize, every value through the dual archive):
//   32-bit  m_DateDebut, m_DateFin
//   16-bit  m_nPeriodeDebut, m_nPeriodeFin
//   32-bit  m_nModeDates, m_bUnCritere, m_bTousCriteres, m_bJokers
//   text m_strLibelle; 32-bit m_bLibelleExact; text m_strPiece; 32-bit m_bPieceExacte, m_bPieceVide;
//   text m_strCompte
//   amounts m_MontantMin, m_MontantMax (each two 32-bit words, low word first)
//   32-bit  m_bFacturation, m_bSalaires, m_bMultiplesPartielles; text m_strCentre;
//   32-bit  m_bCentreManuel, m_nModeControle
//   16-bit  m_nCategories (0 read back as 0xFFFF); 16-bit VAT code with 0 and 0xFFFF exchanged;
//   float   m_fTauxTVA
//   32-bit  m_bIndirect, m_bSeulIndirect, m_bMontantReparti
//   32-bit  extension flag (1 from version 90 on)
//   32-bit  m_bPasFacturation, m_bPasSalaires, m_bMarquees, m_bNonMarquees, m_bClotureTVA,
//           m_bRegularisation, m_bCommentaire, m_bPiecesJointes, m_bBloquees
//   amounts m_QuantiteMin, m_QuantiteMax
//   32-bit  inverse of m_bComptesCaches, m_bSerie, m_nSerieDe, m_nSerieA
//   bytes   m_bNonBloquees, m_bBanking, m_bPasBanking
//   901 bytes m_Reserve
//   with the extension flag: 32-bit m_nModePiece; texts m_strPieceDe, m_strPieceA, m_strGroupe,
//   m_strReference; reserved texts 1, 2, 2 again, 3 to 7.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class CDualArchive;

// What a filter needs to know of the document that shows it.
struct FiltreContexte {
    int kind = -1;              // presentation kind shown
    bool municipal = false;     // municipal mode of the program
    int periodes = 0;           // imputation periods in use
    bool readOnly = false;      // the file is open read-only
};

class CFiltreEcritures {
public:
    static constexpr std::uint16_t kToutesCategories = 0xFFFF;
    static constexpr std::uint16_t kAucunCodeTVA = 0xFFFF;
    static constexpr std::int64_t kMontantAbsent = -147258369;  // the engine's "no quantity" value
    static constexpr int kVersionFavoris = 94;                  // version of filters kept in favourites
    static constexpr int kVersionExtension = 90;                // first version with the extension part

    // Copies every member but the mark switches, the special-filter switch with the saved switches,
    // and the reserved parts.
    void Copy(const CFiltreEcritures& other);
    // 1 when every member Copy copies, the origin excepted, is equal.
    int IsEqual(const CFiltreEcritures& other) const;
    // Clears the date part: no dates, all categories, date and control modes 0, criteria off, special
    // filter off, hidden accounts listed. The other criteria stay.
    void Reset();
    void SetModeDates() { m_nModeDates = 0; }
    int GetModeBloquees() const;   // 1 blocked, 2 unblocked, 0 both
    int GetModeMarquees() const;   // 1 marked, 2 unmarked, 0 both
    int GetProvenances() const;    // origin bits 0x1/0x8 invoicing, 0x2/0x10 payroll, 0x4/0x20 banking
    void GetPeriodes(std::uint16_t& from, std::uint16_t& to) const;
    int IsActive(const FiltreContexte& doc) const;
    int IsMultiplePartiel(const FiltreContexte& doc) const;
    int HasNoValueCriteria() const;
    // Multiplies or divides (truncating toward zero) both amount bounds; the factor must not be 0.
    void ScaleMontants(std::int32_t factor, bool multiply);
    void ShiftDatesOneYear();
    // Switches the date part off (saving it) when the filter is active, else restores the saved part.
    // Returns 1 after switching off.
    int Toggle(const FiltreContexte& doc);
    void Serialize(CDualArchive& ar, int version);

    bool operator==(const CFiltreEcritures&) const = default;

    std::int32_t m_nOrigine = 0;          // dialog that set the filter last; 1 = account list
    std::uint16_t m_nCategories = kToutesCategories;
    std::int32_t m_DateDebut = 0;         // day number, 0 = open
    std::int32_t m_DateFin = 0;           // day number, 0 = open
    std::uint16_t m_nPeriodeDebut = 0;    // 1-based imputation period, 0 = none
    std::uint16_t m_nPeriodeFin = 0;
    std::int32_t m_nModeDates = 0;        // 0 dates, 1 periods, 2 special filter
    std::int32_t m_nModeControle = 0;
    std::int32_t m_bUnCritere = 0;
    std::int32_t m_bTousCriteres = 0;
    struct PartieDates {                   // kept by Toggle, in memory only
        std::uint16_t categories = kToutesCategories;
        std::int32_t dateDebut = 0, dateFin = 0;
        std::int32_t modeDates = 0, modeControle = 0, unCritere = 0, tousCriteres = 0;
        bool operator==(const PartieDates&) const = default;
    } m_Sauve;
    std::int32_t m_bJokers = 0;
    std::string m_strLibelle;
    std::int32_t m_bLibelleExact = 0;
    std::string m_strPiece;
    std::int32_t m_bPieceExacte = 1;
    std::int32_t m_bPieceVide = 0;
    std::string m_strCompte;
    std::int64_t m_MontantMin = 0, m_MontantMax = 0;    // hundredths; 0 or kMontantAbsent = no bound
    std::int64_t m_QuantiteMin = 0, m_QuantiteMax = 0;  // thousandths
    std::int32_t m_bFacturation = 0, m_bPasFacturation = 0;
    std::int32_t m_bSalaires = 0, m_bPasSalaires = 0;
    std::int32_t m_bBanking = 0, m_bPasBanking = 0;
    std::int32_t m_bMarquees = 0, m_bNonMarquees = 0;
    std::int32_t m_bMultiplesPartielles = 0;
    std::int32_t m_bClotureTVA = 0;
    std::int32_t m_bRegularisation = 0;
    std::string m_strCentre;
    std::int32_t m_bCentreManuel = 0;
    std::int32_t m_bPiecesJointes = 0;
    std::int32_t m_bCommentaire = 0;
    std::int32_t m_bBloquees = 0, m_bNonBloquees = 0;
    float m_fTauxTVA = 0;                 // percent, 0 = any
    std::uint16_t m_nCodeTVA = kAucunCodeTVA;
    std::int32_t m_bIndirect = 0;
    std::int32_t m_bSeulIndirect = 0;
    std::int32_t m_bMontantReparti = 0;
    std::int32_t m_nModePiece = 0;        // 0 one piece, 1 a range
    std::string m_strPieceDe, m_strPieceA;
    std::string m_strGroupe;
    std::string m_strReference;
    std::int32_t m_bFiltreSpecial = 0;
    std::int32_t m_bFiltreSpecialSauve = 0;
    std::int32_t m_bComptesCaches = 1;
    std::int32_t m_bComptesCachesSauve = 1;
    std::int32_t m_bSerie = 0;
    std::int32_t m_nSerieDe = 0, m_nSerieA = 0;
    std::array<std::uint8_t, 901> m_Reserve{};
    std::array<std::string, 7> m_strReserve;

    // The 32-bit switch word that the document reads in its trial-balance and quantities filters to
    // choose their second filter; not part of the stored filter above.
    std::uint32_t m_nSwitch = 0;
};
