// Parameter classes of the chart, journal, trial balance, extract, statements and exchange
// differences, and of the income statement.
#include <algorithm>

#include "platform/base/archive.h"
#include "vizadu/params/param_classes.h"
#include "vizadu/params/param_copy_internal.h"
#include "vizadu/params/program_mode.h"

using params::detail::Meme;
using params::detail::Ser;
using params::detail::SerAll;

namespace {

// Version word written at the head of each versioned class part; a part that reads back below 2
// ends before the depth-from field and lacks the extract's account mode and text.
constexpr std::uint16_t kVersionClasse = 2;

// Reads or writes the class part's version word; loading answers the version read.
std::uint16_t SerVersion(CDualArchive& ar)
{
    // Seeding with the current version makes storing always write 2, while on load the archive's
    // value replaces it, so callers can gate later fields on the result.
    std::uint16_t version = kVersionClasse;
    Ser(ar, version);
    return version;
}

}  // namespace

// Trial balance ---------------------------------------------------------------------------------

void CParamBalance::Serialize(CDualArchive& ar, int)
{
    // Header, then version word, then the fields in a fixed order that loading must match; a
    // version-1 part holds these six fields and nothing more.
    WriteHeader(ar);
    const std::uint16_t version = SerVersion(ar);
    SerAll(ar, o.m_nFlags, o.m_nGras, o.m_nProfondeurA, o.m_nDerniereColonne, o.m_bMiroirs,
           o.m_bAvantBouclement);
    // Loading a version-1 part leaves m_nProfondeurDe as it was, so the block keeps its own
    // depth-from.
    if (version >= 2) Ser(ar, o.m_nProfondeurDe);
}

void CParamBalance::CopyFrom(const CDocFavori& other)
{
    // Meme yields null for a block of another class, and then neither the base part nor the
    // options change.
    if (const auto* p = Meme<CParamBalance>(&other)) {
        CopyBase(other);
        o = p->o;
    }
}

// Only the class options decide; name, title and filter of the base part are not compared here.
int CParamBalance::IsEqual(const CDocFavori* other) const
{
    const auto* p = Meme<CParamBalance>(other);
    return p && p->o == o ? 1 : 0;
}

// Account extract -------------------------------------------------------------------------------

void CParamCompte::CheckColonnes()
{
    // countOk is tested first so begin() + m_nColonnes is only formed for a count in
    // 1..kMaxColonnes; only the first m_nColonnes types are checked, later entries may hold
    // anything.
    const bool countOk = o.m_nColonnes >= 1 && o.m_nColonnes <= kMaxColonnes;
    const bool typesOk = countOk && std::all_of(o.m_Colonnes.begin(), o.m_Colonnes.begin() + o.m_nColonnes,
                                                [](std::uint8_t t) { return t <= kMaxTypeColonne; });
    if (typesOk) return;
    // Any bad count or type falls back to three columns of types 0, 1, 2 and clears the customised
    // flag; assigning three values to the array zeroes all its other entries.
    o.m_nColonnes = 3;
    o.m_Colonnes = {0, 1, 2};
    o.m_bPersonnalise = 0;
}

void CParamCompte::Serialize(CDualArchive& ar, int)
{
    WriteHeader(ar);
    const std::uint16_t version = SerVersion(ar);
    SerAll(ar, o.m_bSansBouclement, o.m_bBrutNet, o.m_bDetailMultiple, o.m_bDetailTVA, o.m_bEnteteBudget,
           o.m_bEnteteBudget1, o.m_bEntetePrecedent, o.m_bEnteteSolde, o.m_bPointage, o.m_nGroupes,
           o.m_bRassemble, o.m_bColGroupe, o.m_bColRef, o.m_bSoldeME, o.m_bTotalAuto,
           o.m_bMonnaieEtrangere, o.m_bNature, o.m_bQuantites, o.m_nPointageSur);
    // Account mode and text sit in the middle of the part, so a version-1 part goes straight from
    // m_nPointageSur to the column flags.
    if (version >= 2) SerAll(ar, o.m_nCompteMode, o.m_strCompte);
    SerAll(ar, o.m_bPersonnalise, o.m_nColonnes);
    // Every array entry is written, not only the first m_nColonnes, so the stored size does not
    // depend on the count.
    for (std::uint8_t& type : o.m_Colonnes) Ser(ar, type);
    // Validation runs only on load, after the whole table is in, so storing writes the table as it
    // stands.
    if (!ar.IsStoring()) CheckColonnes();
}

void CParamCompte::SerializeColonnes(plat::Archive& ar)
{
    // A second form of just the column settings: flag and count as longs, then the whole array as
    // raw bytes, with the same check after loading.
    if (ar.IsStoring()) {
        ar.WriteLong(o.m_bPersonnalise);
        ar.WriteLong(o.m_nColonnes);
        ar.Write(o.m_Colonnes.data(), o.m_Colonnes.size());
        return;
    }
    o.m_bPersonnalise = ar.ReadLong();
    o.m_nColonnes = ar.ReadLong();
    ar.Read(o.m_Colonnes.data(), o.m_Colonnes.size());
    CheckColonnes();
}

void CParamCompte::CopyFrom(const CDocFavori& other)
{
    if (const auto* p = Meme<CParamCompte>(&other)) {
        // The account mode survives the copy; only the options are taken and the base part stays
        // as it was.
        const int mode = o.m_nCompteMode;
        o = p->o;
        o.m_nCompteMode = mode;
    }
}

int CParamCompte::IsEqual(const CDocFavori* other) const
{
    const auto* p = Meme<CParamCompte>(other);
    if (!p) return 0;
    // Fields copied from this block into theirs cannot make the two differ: quantities and account
    // mode always, the nature flag outside municipal mode.
    Options theirs = p->o;
    theirs.m_bQuantites = o.m_bQuantites;
    theirs.m_nCompteMode = o.m_nCompteMode;
    if (!vizadu::IsNMC()) theirs.m_bNature = o.m_bNature;
    return theirs == o ? 1 : 0;
}

void CParamCompte::OnCompteChanged(int action, const std::string& oldText, const std::string& newText)
{
    // Only a change to exactly the stored account text applies: deleting "100" leaves "1001"
    // alone.
    if (oldText != o.m_strCompte) return;
    if (action == kCompteSupprime) {
        o.m_strCompte.clear();
        // A deleted account also resets the account mode to 0.
        o.m_nCompteMode = 0;
    } else if (action == kCompteRenumerote) {
        o.m_strCompte = newText;
    }
}

// Balance sheet ---------------------------------------------------------------------------------

void CParamBilan::Serialize(CDualArchive& ar, int)
{
    WriteHeader(ar);
    const std::uint16_t version = SerVersion(ar);
    SerAll(ar, o.m_nFlags, o.m_nGras, o.m_nMonnaie, o.m_bSansLignesVides, o.m_bUneColonne,
           o.m_strBouclement, o.m_bBouclement, o.m_bEntetes, o.m_bMiroirs, o.m_nComparaison, o.m_bTotaux,
           o.m_bAvantBouclement, o.m_bCentres);
    // Same version gate as the trial balance: a version-1 part leaves depth-from untouched.
    if (version >= 2) Ser(ar, o.m_nProfondeurDe);
}

void CParamBilan::CopyFrom(const CDocFavori& other)
{
    if (const auto* p = Meme<CParamBilan>(&other)) {
        CopyBase(other);
        o = p->o;
    }
}

int CParamBilan::IsEqual(const CDocFavori* other) const
{
    const auto* p = Meme<CParamBilan>(other);
    return p && p->o == o ? 1 : 0;
}

// Profit and loss -------------------------------------------------------------------------------

void CParamPP::Serialize(CDualArchive& ar, int)
{
    WriteHeader(ar);
    const std::uint16_t version = SerVersion(ar);
    SerAll(ar, o.m_nFlags, o.m_bSansLignesVides, o.m_bBudgetsCentres, o.m_bArrondiPeriodes,
           o.m_bArrondiBudgets, o.m_bArrondiProrata, o.m_bCentres, o.m_bBudgetPeriodique,
           o.m_bBudgetPeriodique1, o.m_nComparaison, o.m_bBudgetsAnalytiques, o.m_bBudgetsAnalytiquesProrata);
    SerAll(ar, o.m_bExploitation, o.m_bUneColonne, o.m_strBouclement, o.m_bBouclement, o.m_nMonnaie,
           o.m_nGras, o.m_bEntetes, o.m_bProduitsAvant, o.m_bMiroirs, o.m_bAvantBouclement, o.m_nReserve,
           o.m_bFinAnnee);
    if (version >= 2) Ser(ar, o.m_nProfondeurDe);
}

void CParamPP::CopyFrom(const CDocFavori& other)
{
    if (const auto* p = Meme<CParamPP>(&other)) {
        CopyBase(other);
        o = p->o;
    }
}

int CParamPP::IsEqual(const CDocFavori* other) const
{
    const auto* p = Meme<CParamPP>(other);
    if (!p) return 0;
    Options theirs = p->o;
    // m_nReserve never makes two profit-and-loss blocks differ.
    theirs.m_nReserve = o.m_nReserve;
    return theirs == o ? 1 : 0;
}

// Exchange differences --------------------------------------------------------------------------

void CParamCompChange::Serialize(CDualArchive& ar, int)
{
    WriteHeader(ar);
    // No version word here: eight bytes, each flag in its slot with zero padding between; on load
    // the padding is read into zero and discarded.
    std::int32_t zero = 0;
    params::detail::SerAsByte(ar, m_bTotaux);
    params::detail::SerAsByte(ar, m_bSansSoldeNul);
    for (int i = 0; i < 2; ++i) params::detail::SerAsByte(ar, zero);
    params::detail::SerAsByte(ar, m_bSansCloture);
    for (int i = 0; i < 3; ++i) params::detail::SerAsByte(ar, zero);
}

void CParamCompChange::CopyFrom(const CDocFavori& other)
{
    // Only the three flags are copied; the base part stays unchanged.
    if (const auto* p = Meme<CParamCompChange>(&other)) {
        m_bTotaux = p->m_bTotaux;
        m_bSansCloture = p->m_bSansCloture;
        m_bSansSoldeNul = p->m_bSansSoldeNul;
    }
}

int CParamCompChange::IsEqual(const CDocFavori* other) const
{
    const auto* p = Meme<CParamCompChange>(other);
    return p && p->m_bTotaux == m_bTotaux && p->m_bSansCloture == m_bSansCloture &&
                   p->m_bSansSoldeNul == m_bSansSoldeNul
               ? 1
               : 0;
}

void CParamResumePer::Serialize(CDualArchive& ar, int)
{
    // This block has no class part after the header.
    WriteHeader(ar);
}

// Income statement ------------------------------------------------------------------------------

void CParamCompteResultat::CheckLayout()
{
    // Valid contents are -1 through 4, 10 and 11; display modes 0 through 3; the column count 1
    // through 4.
    auto contenuOk = [](std::int32_t c) { return (c >= -1 && c <= 4) || c == 10 || c == 11; };
    auto affichageOk = [](std::int32_t a) { return a >= 0 && a <= 3; };
    if (o.m_nColonnes >= 1 && o.m_nColonnes <= 4 && std::all_of(o.m_Contenu.begin(), o.m_Contenu.end(), contenuOk) &&
        std::all_of(o.m_Affichage.begin(), o.m_Affichage.end(), affichageOk))
        return;
    // Only the three layout fields fall back together to the Options defaults while the other
    // options stay as read, so a count of 5 becomes the default 1.
    const Options defaults;
    o.m_nColonnes = defaults.m_nColonnes;
    o.m_Contenu = defaults.m_Contenu;
    o.m_Affichage = defaults.m_Affichage;
}

void CParamCompteResultat::SerializeLayout(CDualArchive& ar, int version)
{
    const bool storing = ar.IsStoring();
    const std::uint16_t classVersion = SerVersion(ar);
    SerAll(ar, o.m_bDetailIntermediaires, o.m_bDetailComptes, o.m_strCompteFin, o.m_bArret, o.m_bNonNuls,
           o.m_bComptesCP, o.m_bIntermediaires, o.m_bLignesVides, o.m_nColonnes, o.m_bBouclement,
           o.m_strBouclement);
    // Contents are stored twice: here as 32-bit values, and again as low bytes after the display
    // modes and the centres flag.
    for (std::int32_t& contenu : o.m_Contenu) {
        // Formats before 102 know only the content kinds up to 4.
        std::int32_t stored = storing && version < kVersionContenus && contenu > 4 ? 0 : contenu;
        Ser(ar, stored);
        // On load the value read goes into the block; for class version 2 the byte copy below
        // replaces it.
        if (!storing) contenu = stored;
    }
    for (std::int32_t& affichage : o.m_Affichage) Ser(ar, affichage);
    params::detail::SerAsByte(ar, o.m_bCentres);
    for (std::int32_t& contenu : o.m_Contenu) {
        // Example: content 10 written for format 101 goes out as 0 above and as byte 10 here; -1
        // goes out as byte 0xFF.
        std::uint8_t low = static_cast<std::uint8_t>(contenu);
        Ser(ar, low);
        // Casting through int8_t sign-extends, so 0xFF reads back as -1 and 10 as 10;
        // class-version-1 parts keep the 32-bit value.
        if (!storing && classVersion >= 2) contenu = static_cast<std::int8_t>(low);
    }
    // Disposition bytes and titles sit outside the options: CopyFrom takes them, IsEqual does not
    // compare them.
    for (std::uint8_t& b : m_Disposition) Ser(ar, b);
    for (std::string& text : m_strTitres) Ser(ar, text);
    // The check runs after the whole part is read, so a bad layout still leaves the archive past
    // all its fields.
    if (!storing) CheckLayout();
}

void CParamCompteResultat::Serialize(CDualArchive& ar, int version)
{
    WriteHeader(ar);
    // The archive format version goes on to the layout, where it decides how contents above 4 are
    // stored.
    SerializeLayout(ar, version);
}

void CParamCompteResultat::CopyFrom(const CDocFavori& other)
{
    if (const auto* p = Meme<CParamCompteResultat>(&other)) {
        o = p->o;
        m_Disposition = p->m_Disposition;
        m_strTitres = p->m_strTitres;
    }
}

int CParamCompteResultat::IsEqual(const CDocFavori* other) const
{
    const auto* p = Meme<CParamCompteResultat>(other);
    return p && p->o == o ? 1 : 0;
}
