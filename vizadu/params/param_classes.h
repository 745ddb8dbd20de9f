// The parameter classes of the presentation kinds, each derived from CDocFavori. A class holds what
// its kind's options page edits and its builder reads; "switch" members are 32-bit ints used as 0 or 1,
// depths are account-level indexes (0 is level 1, 6 every level). Each class documents its stored
// class part, which follows the favourite header.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vizadu/params/doc_favori.h"
#include "vizadu/text/small_collections.h"

// Kinds whose options live elsewhere: no settings of their own, an empty class part after the header,
// CopyFrom does nothing and any other block is equal.
template <int Kind>
class CParamSansOptions final : public CDocFavori {
public:
    int GetKind() const override { return Kind; }
    // Only the header: without it a stored favourite of these kinds could not be read back.
    void Serialize(CDualArchive& ar, int) override { WriteHeader(ar); }
    void CopyFrom(const CDocFavori&) override {}
    int IsEqual(const CDocFavori* other) const override { return other ? 1 : 0; }
};

using CParamJournal = CParamSansOptions<kind::kJournal>;
using CParamPlan = CParamSansOptions<kind::kPlan>;
using CParamBilanNMC = CParamSansOptions<kind::kBilanNMC>;
using CParamTachesNMC = CParamSansOptions<kind::kTachesNMC>;
using CParamApercuNMC = CParamSansOptions<kind::kApercuNMC>;
using CParamResumeTVAold = CParamSansOptions<kind::kResumeTVAold>;
using CParamQuant = CParamSansOptions<kind::kQuant>;

// Trial balance. Class part: 16-bit version 2; 32-bit m_nFlags; 16-bit m_nGras; 32-bit m_nProfondeurA,
// m_nDerniereColonne, m_bMiroirs, m_bAvantBouclement; from version 2 32-bit m_nProfondeurDe.
class CParamBalance final : public CDocFavori {
public:
    int GetKind() const override { return kind::kBalance; }
    void Serialize(CDualArchive& ar, int version) override;
    void CopyFrom(const CDocFavori& other) override;
    int IsEqual(const CDocFavori* other) const override;

    struct Options {
        std::int32_t m_nFlags = 0;            // 0x1 zero balances, 0x2 groups, 0x4/0x8/0x10 periodic
                                              // summary, 0x20 no empty lines, 0x40 last column values
        std::uint16_t m_nGras = 0;            // groups in bold up to this level
        std::int32_t m_nProfondeurA = 6;
        std::int32_t m_nProfondeurDe = 0;
        std::int32_t m_nDerniereColonne = 0;  // 0 budget, 1 budget +1, 2 previous year
        std::int32_t m_bMiroirs = 1;
        std::int32_t m_bAvantBouclement = 0;
        bool operator==(const Options&) const = default;
    } o;
};

// Account extract. Class part: 16-bit version 2; 32-bit m_bSansBouclement, m_bBrutNet,
// m_bDetailMultiple, m_bDetailTVA, m_bEnteteBudget, m_bEnteteBudget1, m_bEntetePrecedent,
// m_bEnteteSolde, m_bPointage, m_nGroupes, m_bRassemble, m_bColGroupe, m_bColRef, m_bSoldeME,
// m_bTotalAuto, m_bMonnaieEtrangere, m_bNature, m_bQuantites, m_nPointageSur; from version 2 32-bit
// m_nCompteMode and text m_strCompte; then 32-bit m_bPersonnalise, 32-bit m_nColonnes, 24 bytes
// m_Colonnes. A column table that no dialog could have written (count outside 1..10, a type above
// 18) reads back as the default table.
class CParamCompte final : public CDocFavori {
public:
    static constexpr int kMaxColonnes = 10;
    static constexpr int kMaxTypeColonne = 18;

    int GetKind() const override { return kind::kCompte; }
    void Serialize(CDualArchive& ar, int version) override;
    void CopyFrom(const CDocFavori& other) override;
    int IsEqual(const CDocFavori* other) const override;
    void OnCompteChanged(int action, const std::string& oldText, const std::string& newText) override;
    std::string GetCompte() const override { return o.m_strCompte; }
    void SetCompte(const std::string& number) override { o.m_strCompte = number; }
    int GetCompteMode() const override { return o.m_nCompteMode; }
    void SetCompteMode(int mode) override { o.m_nCompteMode = mode; }
    const std::string& GetFiltreComptes() const { return m_strFiltreComptes; }
    void SetFiltreComptes(const std::string& pattern) { m_strFiltreComptes = pattern; }
    // The personalised extract alone, straight through the file archive (document's block).
    void SerializeColonnes(plat::Archive& ar);

    struct Options {
        std::int32_t m_bSansBouclement = 0;
        std::int32_t m_nColonnes = 3;
        std::array<std::uint8_t, 24> m_Colonnes{0, 1, 2};
        std::int32_t m_bPersonnalise = 0;
        std::int32_t m_bBrutNet = 0, m_bDetailMultiple = 0, m_bDetailTVA = 0;
        std::int32_t m_bEnteteBudget = 0, m_bEnteteBudget1 = 0, m_bEntetePrecedent = 0;
        std::int32_t m_bEnteteSolde = 0;
        std::int32_t m_bPointage = 0;
        std::int32_t m_nGroupes = 0;       // 0 all .. 5 all but balanced groups
        std::int32_t m_bRassemble = 0;
        std::int32_t m_bColGroupe = 1, m_bColRef = 0;
        std::int32_t m_nPointageSur = 0;   // 0 groups, 1 references
        std::int32_t m_bSoldeME = 0, m_bTotalAuto = 0, m_bMonnaieEtrangere = 0;
        std::int32_t m_bNature = 0, m_bQuantites = 0;
        std::int32_t m_nCompteMode = 0;    // 1 the favourite always uses m_strCompte
        std::string m_strCompte;           // account number of the extract
        bool operator==(const Options&) const = default;
    } o;

private:
    void CheckColonnes();
    std::string m_strFiltreComptes;        // account pattern; neither stored, copied nor compared
};

// Balance sheet. Class part: 16-bit version 2; 32-bit m_nFlags; 16-bit m_nGras, m_nMonnaie; 32-bit
// m_bSansLignesVides, m_bUneColonne; text m_strBouclement; 32-bit m_bBouclement, m_bEntetes,
// m_bMiroirs, m_nComparaison, m_bTotaux, m_bAvantBouclement, m_bCentres; from version 2 32-bit
// m_nProfondeurDe.
class CParamBilan final : public CDocFavori {
public:
    int GetKind() const override { return kind::kBilan; }
    void Serialize(CDualArchive& ar, int version) override;
    void CopyFrom(const CDocFavori& other) override;
    int IsEqual(const CDocFavori* other) const override;

    struct Options {
        std::int32_t m_nFlags = 4;         // low 6 bits depth to, then display bits
        std::uint16_t m_nGras = 1;
        std::uint16_t m_nMonnaie = 0;      // currency id, 0 base currency
        std::int32_t m_bSansLignesVides = 0, m_bUneColonne = 0;
        std::string m_strBouclement;
        std::int32_t m_bBouclement = 0, m_bEntetes = 1, m_bMiroirs = 1;
        std::int32_t m_nComparaison = 0;   // 0 budget, 1 previous year per filter, 2 at year end
        std::int32_t m_bTotaux = 0, m_bAvantBouclement = 0, m_bCentres = 0;
        std::int32_t m_nProfondeurDe = 0;
        bool operator==(const Options&) const = default;
    } o;
};

// Profit and loss. Class part: 16-bit version 2; 32-bit m_nFlags and m_bSansLignesVides ..
// m_bBudgetsAnalytiquesProrata; 32-bit m_bExploitation, m_bUneColonne; text m_strBouclement; 32-bit
// m_bBouclement; 16-bit m_nMonnaie, m_nGras; 32-bit m_bEntetes, m_bProduitsAvant, m_bMiroirs,
// m_bAvantBouclement, the reserved int, m_bFinAnnee; from version 2 32-bit m_nProfondeurDe.
// m_bBudgetRevise is kept in memory only.
class CParamPP final : public CDocFavori {
public:
    int GetKind() const override { return kind::kPP; }
    void Serialize(CDualArchive& ar, int version) override;
    void CopyFrom(const CDocFavori& other) override;
    int IsEqual(const CDocFavori* other) const override;

    struct Options {
        std::int32_t m_nFlags = 0;
        std::int32_t m_bSansLignesVides = 0, m_bBudgetsCentres = 0, m_bArrondiPeriodes = 0;
        std::int32_t m_bArrondiBudgets = 0, m_bArrondiProrata = 0, m_bCentres = 0;
        std::int32_t m_bBudgetPeriodique = 0, m_bBudgetPeriodique1 = 0;
        std::int32_t m_nComparaison = 0;   // 0..9
        std::int32_t m_bBudgetsAnalytiques = 0, m_bBudgetsAnalytiquesProrata = 0;
        std::int32_t m_bBudgetRevise = 0;
        std::int32_t m_bExploitation = 0, m_bUneColonne = 0;
        std::string m_strBouclement;
        std::int32_t m_bBouclement = 0;
        std::uint16_t m_nMonnaie = 0, m_nGras = 0;
        std::int32_t m_bEntetes = 1, m_bProduitsAvant = 0, m_bMiroirs = 1, m_bAvantBouclement = 0;
        std::int32_t m_nReserve = 0;       // stored and copied, not compared
        std::int32_t m_bFinAnnee = 0;
        std::int32_t m_nProfondeurDe = 0;
        bool operator==(const Options&) const = default;
    } o;
    std::int32_t m_nProfondeurMatieres = 2;  // municipal accounts; neither stored, copied nor compared
    std::int32_t m_nGenreCompte = 0;         // municipal accounts; neither stored, copied nor compared
};

// Exchange differences. Class part (no version): eight bytes m_bTotaux, m_bSansSoldeNul, 0, 0,
// m_bSansCloture, 0, 0, 0.
class CParamCompChange final : public CDocFavori {
public:
    int GetKind() const override { return kind::kCompChange; }
    void Serialize(CDualArchive& ar, int version) override;
    void CopyFrom(const CDocFavori& other) override;
    int IsEqual(const CDocFavori* other) const override;

    std::int32_t m_bTotaux = 0, m_bSansCloture = 0, m_bSansSoldeNul = 0;
};

// Periodic summary: no class part, nothing copied, any other block equal; the factory makes none.
class CParamResumePer final : public CDocFavori {
public:
    int GetKind() const override { return kind::kResumePer; }
    void Serialize(CDualArchive& ar, int version) override;
    void CopyFrom(const CDocFavori&) override {}
    int IsEqual(const CDocFavori* other) const override { return other ? 1 : 0; }

    std::int32_t m_bColonneTotaux = 0;
    std::uint16_t m_nGras = 4;
    std::int32_t m_bAnalytique = 0;
};

// VAT summary by code. Class part (no version): 32-bit m_nParComptes, m_bEcritures, m_bAncienTaux,
// m_bNouveauTaux, m_bCodesVente, m_nUniteSeuil; float m_fSeuil; 32-bit m_bIgnoreDiff, m_bSeulDiff,
// m_bNetFictif, m_bBrut, m_bTauxSepares, m_DateDebut, m_DateFin. Its base part keeps four switches in
// the first reserved bytes. m_bArrondi5 is kept in memory only.
class CParamResumeTVA final : public CDocFavori {
public:
    int GetKind() const override { return kind::kResumeTVA; }
    void SerializeBase(CDualArchive& ar) override;
    void Serialize(CDualArchive& ar, int version) override;
    void CopyFrom(const CDocFavori& other) override;
    int IsEqual(const CDocFavori* other) const override;

    struct Options {
        std::int32_t m_nParComptes = 0, m_bEcritures = 0, m_bAncienTaux = 0, m_bNouveauTaux = 0;
        std::int32_t m_bCodesVente = 1, m_nUniteSeuil = 0;
        float m_fSeuil = 0;
        std::int32_t m_bIgnoreDiff = 0, m_bSeulDiff = 0, m_bNetFictif = 1, m_bBrut = 0;
        std::int32_t m_bTauxSepares = 1;
        std::int32_t m_DateDebut = 0, m_DateFin = 0;  // day numbers
        std::int32_t m_bArrondi5 = 0;
        std::int32_t m_bSansCode = 0, m_bAutresComptes = 0, m_bIgnoreSansCode = 0, m_bSansDetail = 0;
        bool operator==(const Options&) const = default;
    } o;
};

// VAT statement. Class part (no version): 32-bit m_DateDebut, m_DateFin, the eight ints, the seven
// texts.
class CParamDecTVA final : public CDocFavori {
public:
    int GetKind() const override { return kind::kDecTVA; }
    void Serialize(CDualArchive& ar, int version) override;
    void CopyFrom(const CDocFavori& other) override;
    int IsEqual(const CDocFavori* other) const override;
    void Reset() { o = Options{}; }

    struct Options {
        std::int32_t m_DateDebut = 0, m_DateFin = 0;
        std::int32_t m_bControle = 0, m_nControleMode = 0, m_bSoustraire = 0, m_bBrut = 0;
        std::int32_t m_nDefinition = 0, m_bAncienTaux = 0, m_bNouveauTaux = 0, m_bCodesVente = 0;
        std::array<std::string, 7> m_strTextes;  // 5th: statement date, neither copied nor compared
        bool operator==(const Options&) const = default;
    } o;
};

// Budgets. Class part (no version): 32-bit m_nFlags; 16-bit m_nGras; 32-bit m_nMode, m_nPeriodeDe,
// m_nPeriodeA, m_nBudget1, m_bCode; 16-bit m_nCode; 32-bit m_bCentresChoisis; the set m_Centres. Its
// base part keeps seven settings in the first 13 reserved bytes.
class CParamBudget final : public CDocFavori {
public:
    CParamBudget();
    int GetKind() const override;
    void SerializeBase(CDualArchive& ar) override;
    void Serialize(CDualArchive& ar, int version) override;
    void CopyFrom(const CDocFavori& other) override;
    int IsEqual(const CDocFavori* other) const override;
    void OnCompteChanged(int action, const std::string& oldText, const std::string& newText) override;

    struct Options {
        std::int32_t m_nFlags = 2;
        std::uint16_t m_nGras = 0;
        std::int32_t m_nMode = 0;            // 0..4
        std::int32_t m_nPeriodeDe = 0, m_nPeriodeA = 0;
        std::int32_t m_nBudget1 = 0;
        std::int32_t m_bCode = 0;
        std::int32_t m_bCentresChoisis = 0;
        std::int32_t m_bAnnee = 1, m_bRevise = 1;
        std::int32_t m_nDepuis = 1, m_nJusqua = 2;
        std::int32_t m_bDepuis = 0, m_bJusqua = 1, m_bTotaux = 1;
        std::int32_t m_nCategories = 0x18;  // not stored; 0x7008 in the municipal mode
        std::int32_t m_bCaches = 1;         // not stored
        bool operator==(const Options&) const = default;
    } o;
    std::uint16_t m_nCode = 0;             // compared only when m_bCode is set
    vizui::CStringSet m_Centres;           // compared only in mode 4
    // Working area of the budget presentation: neither stored, copied nor compared.
    std::array<std::uint8_t, 200> m_Travail{};
    std::array<std::string, 50> m_strTravail;
};

// Journal balance: its class part is written only for the document's block, without header: each
// column list as a 32-bit count and its 16-bit codes, ten texts, 200 bytes.
class CParamBalanceJournal final : public CDocFavori {
public:
    CParamBalanceJournal();
    int GetKind() const override { return kind::kBalanceJournal; }
    void Serialize(CDualArchive& ar, int version) override;
    void CopyFrom(const CDocFavori&) override {}
    int IsEqual(const CDocFavori* other) const override { return other ? 1 : 0; }
    void SerializeColonnes(CDualArchive& ar);

    vizui::CUniqueWordArray m_Colonnes;
    vizui::CUniqueWordArray m_Colonnes2;
    std::array<std::string, 10> m_strTextes;
    std::array<std::uint8_t, 200> m_Octets{};
};

// Cost-centre analysis. Class part (no version): 32-bit m_nTri .. m_bDetailCP; 16-bit m_nGroupement;
// 32-bit m_bComposition .. m_bTotaux, the two reserved ints, m_bSeulement; the set m_Choix. Its base
// part keeps nine settings in the first 10 reserved bytes.
class CParamAnalyt final : public CDocFavori {
public:
    int GetKind() const override { return kind::kAnalyt; }
    void SerializeBase(CDualArchive& ar) override;
    void Serialize(CDualArchive& ar, int version) override;
    void CopyFrom(const CDocFavori& other) override;
    int IsEqual(const CDocFavori* other) const override;
    void OnCompteChanged(int action, const std::string& oldText, const std::string& newText) override;

    struct Options {
        std::int32_t m_nTri = 0;
        std::int32_t m_bCodesInutilises = 1, m_bCodesRepartition = 1, m_bCentres = 1;
        std::int32_t m_bManuelles = 1, m_bRepartit = 1, m_bEcritures = 1, m_bCumul = 0;
        std::int32_t m_bDetailCP = 1;
        std::uint16_t m_nGroupement = 0;
        std::int32_t m_bComposition = 0, m_bSepares = 0;
        std::int32_t m_bCharges = 1, m_bProduits = 1, m_bNeutres = 1;
        std::int32_t m_bPourcentage = 0, m_bBudget = 0, m_nBudget = 0, m_bBudgetInutilises = 0;
        std::int32_t m_nAffichage = 0, m_bTotaux = 0;
        std::int32_t m_nReserve1 = 0, m_nReserve2 = 0;  // stored, not compared
        std::int32_t m_bSeulement = 0, m_bSansCode = 0, m_bLigneSansCode = 0;
        std::int32_t m_bFiltreCharges = 1, m_bFiltreProduits = 1, m_bFiltreNeutres = 1;
        std::int32_t m_nCodes = 0, m_bComptesInutilises = 0, m_bTitresCentres = 0;
        std::int32_t m_bColonneTitres = 0;
        bool operator==(const Options&) const = default;
    } o;
    vizui::CStringSet m_Choix;
};

// Income statement. Class part (also SerializeLayout without header): 16-bit version 2; 32-bit
// m_bDetailIntermediaires, m_bDetailComptes; text m_strCompteFin; 32-bit m_bArret, m_bNonNuls,
// m_bComptesCP, m_bIntermediaires, m_bLignesVides, m_nColonnes, m_bBouclement; text m_strBouclement;
// eight 32-bit m_Contenu (0 for a kind above 4 written for a format below 102); eight 32-bit
// m_Affichage; byte m_bCentres; eight bytes m_Contenu; 71 bytes m_Disposition; ten texts. A layout no
// dialog could have written (columns outside 1..4, unknown column kinds) reads back as the default.
class CParamCompteResultat final : public CDocFavori {
public:
    static constexpr int kVersionContenus = 102;

    int GetKind() const override { return kind::kCompteResultat; }
    void Serialize(CDualArchive& ar, int version) override;
    void CopyFrom(const CDocFavori& other) override;
    int IsEqual(const CDocFavori* other) const override;
    void SerializeLayout(CDualArchive& ar, int version);

    struct Options {
        std::int32_t m_bDetailIntermediaires = 0, m_bDetailComptes = 1;
        std::string m_strCompteFin;
        std::int32_t m_bArret = 0, m_bNonNuls = 1, m_bComptesCP = 1, m_bIntermediaires = 1;
        std::int32_t m_bLignesVides = 0, m_bCentres = 0, m_nChoixCentres = 0;
        std::string m_strBouclement;
        std::int32_t m_bBouclement = 0;
        std::int32_t m_nColonnes = 1;
        std::array<std::int32_t, 8> m_Contenu{-1, 4, 1, -1, -1, -1, -1, -1};
        std::array<std::int32_t, 8> m_Affichage{};
        bool operator==(const Options&) const = default;
    } o;
    std::array<std::uint8_t, 71> m_Disposition{};
    std::array<std::string, 10> m_strTitres;

private:
    void CheckLayout();
};
