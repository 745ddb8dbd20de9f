// Parameter classes of the VAT summary and statement, the budgets, the journal balance and the
// cost-centre analysis.
#include "vizadu/params/param_classes.h"
#include "vizadu/params/param_copy_internal.h"
#include "vizadu/params/program_mode.h"

using params::detail::Meme;
using params::detail::Ser;
using params::detail::SerAll;
using params::detail::SerAsByte;

namespace {

// Copy and compare both leave this entry out, so each statement block keeps its own date.
constexpr int kDateDeclaration = 4;  // index of the statement date among the VAT statement's texts

}  // namespace

// VAT summary by code ---------------------------------------------------------------------------

void CParamResumeTVA::SerializeBase(CDualArchive& ar)
{
    // The four flags travel as bytes inside the base part, through the callback handed to
    // SerializeBaseWith.
    SerializeBaseWith(ar, 4, [&] {
        SerAsByte(ar, o.m_bSansCode);
        SerAsByte(ar, o.m_bAutresComptes);
        SerAsByte(ar, o.m_bIgnoreSansCode);
        SerAsByte(ar, o.m_bSansDetail);
    });
}

void CParamResumeTVA::Serialize(CDualArchive& ar, int)
{
    WriteHeader(ar);
    // No version word: the fields follow the header directly; options listed neither here nor in
    // the base part, such as m_bArrondi5, live only in memory yet still count in IsEqual.
    SerAll(ar, o.m_nParComptes, o.m_bEcritures, o.m_bAncienTaux, o.m_bNouveauTaux, o.m_bCodesVente,
           o.m_nUniteSeuil, o.m_fSeuil, o.m_bIgnoreDiff, o.m_bSeulDiff, o.m_bNetFictif, o.m_bBrut,
           o.m_bTauxSepares, o.m_DateDebut, o.m_DateFin);
}

void CParamResumeTVA::CopyFrom(const CDocFavori& other)
{
    if (const auto* p = Meme<CParamResumeTVA>(&other)) {
        CopyBase(other);
        o = p->o;
    }
}

int CParamResumeTVA::IsEqual(const CDocFavori* other) const
{
    const auto* p = Meme<CParamResumeTVA>(other);
    return p && p->o == o ? 1 : 0;
}

// VAT statement ---------------------------------------------------------------------------------

void CParamDecTVA::Serialize(CDualArchive& ar, int)
{
    WriteHeader(ar);
    SerAll(ar, o.m_DateDebut, o.m_DateFin, o.m_bControle, o.m_nControleMode, o.m_bSoustraire, o.m_bBrut,
           o.m_nDefinition, o.m_bAncienTaux, o.m_bNouveauTaux, o.m_bCodesVente);
    for (std::string& text : o.m_strTextes) Ser(ar, text);
}

void CParamDecTVA::CopyFrom(const CDocFavori& other)
{
    if (const auto* p = Meme<CParamDecTVA>(&other)) {
        // The date is saved before the assignment and put back after, so a copy never replaces
        // this block's statement date.
        const std::string date = o.m_strTextes[kDateDeclaration];
        o = p->o;
        o.m_strTextes[kDateDeclaration] = date;
    }
}

int CParamDecTVA::IsEqual(const CDocFavori* other) const
{
    const auto* p = Meme<CParamDecTVA>(other);
    if (!p) return 0;
    Options theirs = p->o;
    // Taking this block's date into theirs leaves the date out of the comparison.
    theirs.m_strTextes[kDateDeclaration] = o.m_strTextes[kDateDeclaration];
    return theirs == o ? 1 : 0;
}

// Budgets ---------------------------------------------------------------------------------------

CParamBudget::CParamBudget()
{
    // In municipal mode a new budget starts with this category mask instead of the Options
    // default.
    if (vizadu::IsNMC()) o.m_nCategories = 0x7008;
}

// The kind follows the mode, so one class serves both budget kinds.
int CParamBudget::GetKind() const { return vizadu::IsNMC() ? kind::kBudgetNMC : kind::kBudget; }

void CParamBudget::SerializeBase(CDualArchive& ar)
{
    SerializeBaseWith(ar, 13, [&] {
        // Totals are stored inverted, so a zero byte, as a plain base part leaves, reads as totals
        // on.
        std::int32_t sansTotaux = o.m_bTotaux ? 0 : 1;
        SerAsByte(ar, o.m_bAnnee);
        SerAsByte(ar, o.m_bRevise);
        SerAll(ar, o.m_nDepuis, o.m_nJusqua);
        SerAsByte(ar, o.m_bDepuis);
        SerAsByte(ar, o.m_bJusqua);
        SerAsByte(ar, sansTotaux);
        // Storing stops here; what follows only rebuilds values after a load.
        if (ar.IsStoring()) return;
        o.m_bTotaux = sansTotaux ? 0 : 1;
        // Bytes written by the plain base part are all zero: the columns then take their defaults.
        if (!o.m_bAnnee && !o.m_bDepuis && !o.m_bJusqua) o.m_bAnnee = o.m_bDepuis = o.m_bJusqua = o.m_nJusqua = 1;
    });
}

void CParamBudget::Serialize(CDualArchive& ar, int)
{
    WriteHeader(ar);
    // m_nCode is stored among the options although it is a member of the block itself; the centre
    // list follows the fixed fields.
    SerAll(ar, o.m_nFlags, o.m_nGras, o.m_nMode, o.m_nPeriodeDe, o.m_nPeriodeA, o.m_nBudget1, o.m_bCode, m_nCode,
           o.m_bCentresChoisis);
    m_Centres.Serialize(ar);
}

void CParamBudget::CopyFrom(const CDocFavori& other)
{
    if (const auto* p = Meme<CParamBudget>(&other)) {
        // Options, code and centres are copied; the base part stays.
        o = p->o;
        m_nCode = p->m_nCode;
        m_Centres.Copy(p->m_Centres);
    }
}

int CParamBudget::IsEqual(const CDocFavori* other) const
{
    const auto* p = Meme<CParamBudget>(other);
    // The code counts only while m_bCode is on and the centre list only in mode 4; o being equal
    // means both blocks share those switches.
    return p && p->o == o && (!o.m_bCode || m_nCode == p->m_nCode) &&
                   (o.m_nMode != 4 || m_Centres.IsEqual(p->m_Centres))
               ? 1
               : 0;
}

void CParamBudget::OnCompteChanged(int action, const std::string& oldText, const std::string& newText)
{
    // A recoded centre is added under its new code only when the old one was present, so recoding
    // an absent centre adds nothing.
    if (action == kCentreSupprime) m_Centres.Remove(oldText);
    else if (action == kCentreRecode && m_Centres.Remove(oldText)) m_Centres.Add(newText);
}

// Journal balance -------------------------------------------------------------------------------

CParamBalanceJournal::CParamBalanceJournal()
{
    // Default column lists of a new block; they travel through SerializeColonnes, not through
    // Serialize.
    m_Colonnes.AddUnique(0);
    m_Colonnes.AddUnique(1);
    for (std::uint16_t code : {0, 1, 3, 4, 13, 6, 7, 8, 9, 14, 10, 11, 17, 18, 26}) m_Colonnes2.AddUnique(code);
}

void CParamBalanceJournal::Serialize(CDualArchive& ar, int)
{
    // Only the header; the column lists are written separately through SerializeColonnes.
    WriteHeader(ar);
}

void CParamBalanceJournal::SerializeColonnes(CDualArchive& ar)
{
    // Both lists first, then every entry of the fixed text and byte arrays; loading must follow
    // the same order.
    m_Colonnes.Serialize(ar);
    m_Colonnes2.Serialize(ar);
    for (std::string& text : m_strTextes) Ser(ar, text);
    for (std::uint8_t& b : m_Octets) Ser(ar, b);
}

// Cost-centre analysis --------------------------------------------------------------------------

void CParamAnalyt::SerializeBase(CDualArchive& ar)
{
    SerializeBaseWith(ar, 10, [&] {
        SerAsByte(ar, o.m_bSansCode);
        SerAsByte(ar, o.m_bLigneSansCode);
        std::int32_t present = 1;  // the plain base part leaves 0 here: the list settings then stay
        SerAsByte(ar, present);
        // Reading into a copy consumes all seven bytes either way, so the archive position is the
        // same whether the values are kept or dropped.
        Options read = o;
        for (std::int32_t* v : {&read.m_bFiltreCharges, &read.m_bFiltreProduits, &read.m_bFiltreNeutres,
                                &read.m_nCodes, &read.m_bComptesInutilises, &read.m_bTitresCentres,
                                &read.m_bColonneTitres})
            SerAsByte(ar, *v);
        // Kept only when the flag read back is nonzero; storing writes 1 followed by this block's
        // own values.
        if (!ar.IsStoring() && present) o = read;
    });
}

void CParamAnalyt::Serialize(CDualArchive& ar, int)
{
    WriteHeader(ar);
    SerAll(ar, o.m_nTri, o.m_bCodesInutilises, o.m_bCodesRepartition, o.m_bCentres, o.m_bManuelles,
           o.m_bRepartit, o.m_bEcritures, o.m_bCumul, o.m_bDetailCP, o.m_nGroupement);
    SerAll(ar, o.m_bComposition, o.m_bSepares, o.m_bCharges, o.m_bProduits, o.m_bNeutres, o.m_bPourcentage,
           o.m_bBudget, o.m_nBudget, o.m_bBudgetInutilises, o.m_nAffichage, o.m_bTotaux, o.m_nReserve1,
           o.m_nReserve2, o.m_bSeulement);
    m_Choix.Serialize(ar);
}

void CParamAnalyt::CopyFrom(const CDocFavori& other)
{
    if (const auto* p = Meme<CParamAnalyt>(&other)) {
        o = p->o;
        // Options and choice list are copied; the base part stays.
        m_Choix.Copy(p->m_Choix);
    }
}

int CParamAnalyt::IsEqual(const CDocFavori* other) const
{
    const auto* p = Meme<CParamAnalyt>(other);
    if (!p) return 0;
    Options theirs = p->o;
    // The two reserve fields never make two analysis blocks differ, but the choice list must match
    // as well.
    theirs.m_nReserve1 = o.m_nReserve1;
    theirs.m_nReserve2 = o.m_nReserve2;
    return theirs == o && m_Choix.IsEqual(p->m_Choix) ? 1 : 0;
}

void CParamAnalyt::OnCompteChanged(int action, const std::string& oldText, const std::string& newText)
{
    // Same centre rules as the budget, applied to the choice list.
    if (action == kCentreSupprime) m_Choix.Remove(oldText);
    else if (action == kCentreRecode && m_Choix.Remove(oldText)) m_Choix.Add(newText);
}
