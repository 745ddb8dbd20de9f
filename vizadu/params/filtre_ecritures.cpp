/*
 * Implements the entry filter's behaviour: copying and comparing filters, deciding whether a
 * filter is active for a document, switching its date part off and back, and reading or writing it
 * through the dual archive. Copy keeps this object's mark switches, special-filter switches with
 * their saved values, the switch word and the reserved parts, and IsEqual is built on it, so
 * equality covers only what Copy transfers. Toggle uses IsActive and Reset, and keeps the date
 * part in m_Sauve, which lives only in memory. Serialize uses one fixed member order for both
 * directions.
 */
#include "vizadu/params/filtre_ecritures.h"

#include "vizadu/params/param_archive_internal.h"
#include "vizadu/text/date_text.h"

using params::detail::Ser;
using params::detail::SerAll;

namespace {

// A bound counts as absent both at 0 and at the engine's no-quantity value, so either one leaves
// HasNoValueCriteria at 1.
bool BorneAbsente(std::int64_t v) { return v == 0 || v == CFiltreEcritures::kMontantAbsent; }

// Members that Copy leaves as they are.
struct NonCopies {
    std::int32_t marquees, nonMarquees, special, specialSauve, cachesSauve;
    std::uint32_t switchWord;
    std::array<std::uint8_t, 901> reserve;
    std::array<std::string, 7> reserveTextes;

    explicit NonCopies(const CFiltreEcritures& f)
        : marquees(f.m_bMarquees), nonMarquees(f.m_bNonMarquees), special(f.m_bFiltreSpecial),
          specialSauve(f.m_bFiltreSpecialSauve), cachesSauve(f.m_bComptesCachesSauve),
          switchWord(f.m_nSwitch), reserve(f.m_Reserve), reserveTextes(f.m_strReserve)
    {
    }
    void Restore(CFiltreEcritures& f) const
    {
        f.m_bMarquees = marquees;
        f.m_bNonMarquees = nonMarquees;
        f.m_bFiltreSpecial = special;
        f.m_bFiltreSpecialSauve = specialSauve;
        f.m_bComptesCachesSauve = cachesSauve;
        f.m_nSwitch = switchWord;
        f.m_Reserve = reserve;
        f.m_strReserve = reserveTextes;
    }
};

}  // namespace

void CFiltreEcritures::Copy(const CFiltreEcritures& other)
{
    if (&other == this) return;
    // The kept members are captured before the whole assignment overwrites them, then put back
    // after it.
    const NonCopies kept(*this);
    *this = other;
    kept.Restore(*this);
}

int CFiltreEcritures::IsEqual(const CFiltreEcritures& other) const
{
    CFiltreEcritures a = *this;
    // For example, if the two filters differ only in m_bMarquees, a keeps this one's value and the
    // result is 1.
    a.Copy(other);           // other's compared members over this one's others
    // Restoring the origin means two filters that differ only in which dialog set them compare
    // equal.
    a.m_nOrigine = m_nOrigine;
    return a == *this ? 1 : 0;
}

void CFiltreEcritures::Reset()
{
    m_DateDebut = m_DateFin = 0;
    m_nCategories = kToutesCategories;
    m_nModeDates = 0;
    m_nModeControle = 0;
    m_bUnCritere = m_bTousCriteres = 0;
    m_bFiltreSpecial = 0;
    m_bComptesCaches = 1;
}

// Blocked wins when both switches are set: m_bBloquees 1 and m_bNonBloquees 1 give 1.
int CFiltreEcritures::GetModeBloquees() const { return m_bBloquees ? 1 : m_bNonBloquees ? 2 : 0; }
int CFiltreEcritures::GetModeMarquees() const { return m_bMarquees ? 1 : m_bNonMarquees ? 2 : 0; }

int CFiltreEcritures::GetProvenances() const
{
    int bits = 0;
    // For each source the include switch wins over the exclude one; m_bSalaires 1 with
    // m_bPasBanking 1 gives 0x2 | 0x20 = 0x22.
    bits |= m_bFacturation ? 0x1 : m_bPasFacturation ? 0x8 : 0;
    bits |= m_bSalaires ? 0x2 : m_bPasSalaires ? 0x10 : 0;
    bits |= m_bBanking ? 0x4 : m_bPasBanking ? 0x20 : 0;
    return bits;
}

void CFiltreEcritures::GetPeriodes(std::uint16_t& from, std::uint16_t& to) const
{
    // Periods count only in a nonzero date mode; in date mode both outputs are 0.
    from = m_nModeDates != 0 ? m_nPeriodeDebut : 0;
    to = m_nModeDates != 0 ? m_nPeriodeFin : 0;
}

int CFiltreEcritures::IsActive(const FiltreContexte& doc) const
{
    // For kind 13 only the criteria switches decide.
    if (doc.kind == 13) return (m_bUnCritere || m_bTousCriteres) ? 1 : 0;
    // Municipal mode adds 0x7000 to the categories that must all be set for the filter to be
    // inactive.
    const std::uint16_t mask = doc.municipal ? 0x703E : 0x3E;
    const bool statement = doc.kind == 4 || doc.kind == 5;
    const int neutralFrom = statement ? 1 : 0;
    // Statement kinds 4 and 5 treat the full period range as neutral: with 12 periods, 1 to 11
    // leaves the filter inactive; other kinds need 0 to 0.
    const int neutralTo = statement ? doc.periodes - 1 : 0;
    if (m_bUnCritere || m_bTousCriteres) return 1;
    // Dates in date mode make the filter active, except when its origin is 1.
    if ((m_DateDebut || m_DateFin) && m_nModeDates == 0 && m_nOrigine != 1) return 1;
    if (m_nModeDates != 0 && (m_nPeriodeDebut != neutralFrom || m_nPeriodeFin != neutralTo)) return 1;
    if ((m_nCategories & mask) != mask) return 1;
    return m_bComptesCaches == 0 ? 1 : 0;
}

int CFiltreEcritures::IsMultiplePartiel(const FiltreContexte& doc) const
{
    return (m_bMultiplesPartielles && (m_bUnCritere || m_bTousCriteres) && !doc.readOnly) ? 1 : 0;
}

int CFiltreEcritures::HasNoValueCriteria() const
{
    return (m_strLibelle.empty() && m_strPiece.empty() && m_strCompte.empty() && m_strCentre.empty() &&
            BorneAbsente(m_MontantMin) && BorneAbsente(m_MontantMax) && m_nCodeTVA == kAucunCodeTVA)
               ? 1
               : 0;
}

void CFiltreEcritures::ScaleMontants(std::int32_t factor, bool multiply)
{
    for (std::int64_t* bound : {&m_MontantMin, &m_MontantMax}) {
        // A factor of 0 skips the division and leaves the bounds unchanged, while multiplying by 0
        // clears them.
        if (multiply) *bound *= factor;
        else if (factor != 0) *bound /= factor;
    }
}

void CFiltreEcritures::ShiftDatesOneYear()
{
    // Open dates (0) stay open.
    if (m_DateDebut) vizui::AddToDate(m_DateDebut, 1, 0, 0);
    if (m_DateFin) vizui::AddToDate(m_DateFin, 1, 0, 0);
}

int CFiltreEcritures::Toggle(const FiltreContexte& doc)
{
    // Two calls in a row switch the date part off, then restore it, since Reset leaves the filter
    // inactive unless other criteria keep it active.
    if (IsActive(doc)) {
        m_Sauve = {m_nCategories, m_DateDebut, m_DateFin, m_nModeDates, m_nModeControle, m_bUnCritere,
                   m_bTousCriteres};
        m_bFiltreSpecialSauve = m_bFiltreSpecial;
        m_bComptesCachesSauve = m_bComptesCaches;
        Reset();
        return 1;
    }
    m_nCategories = m_Sauve.categories;
    m_DateDebut = m_Sauve.dateDebut;
    m_DateFin = m_Sauve.dateFin;
    m_nModeDates = m_Sauve.modeDates;
    m_nModeControle = m_Sauve.modeControle;
    m_bUnCritere = m_Sauve.unCritere;
    m_bTousCriteres = m_Sauve.tousCriteres;
    m_bFiltreSpecial = m_bFiltreSpecialSauve;
    m_bComptesCaches = m_bComptesCachesSauve;
    return 0;
}

void CFiltreEcritures::Serialize(CDualArchive& ar, int version)
{
    const bool storing = ar.IsStoring();
    SerAll(ar, m_DateDebut, m_DateFin, m_nPeriodeDebut, m_nPeriodeFin, m_nModeDates, m_bUnCritere,
           m_bTousCriteres, m_bJokers);
    SerAll(ar, m_strLibelle, m_bLibelleExact, m_strPiece, m_bPieceExacte, m_bPieceVide, m_strCompte);
    SerAll(ar, m_MontantMin, m_MontantMax);
    SerAll(ar, m_bFacturation, m_bSalaires, m_bMultiplesPartielles, m_strCentre, m_bCentreManuel,
           m_nModeControle);

    // "No VAT code" is stored as 0 and code 0 as 0xFFFF.
    auto exchange = [](std::uint16_t code) -> std::uint16_t {
        // The exchange is its own inverse, so the same lambda serves both writing and reading.
        return code == 0 ? 0xFFFF : code == 0xFFFF ? 0 : code;
    };
    std::uint16_t code = exchange(m_nCodeTVA);
    SerAll(ar, m_nCategories, code, m_fTauxTVA);
    if (!storing) {
        // A stored category word of 0 reads back as all categories.
        if (m_nCategories == 0) m_nCategories = kToutesCategories;
        m_nCodeTVA = exchange(code);
    }
    SerAll(ar, m_bIndirect, m_bSeulIndirect, m_bMontantReparti);

    std::int32_t extension = version >= kVersionExtension ? 1 : 0;
    // On reading, the stored flag replaces the version-based value and decides whether the
    // extension part follows.
    Ser(ar, extension);
    SerAll(ar, m_bPasFacturation, m_bPasSalaires, m_bMarquees, m_bNonMarquees, m_bClotureTVA,
           m_bRegularisation, m_bCommentaire, m_bPiecesJointes, m_bBloquees);
    SerAll(ar, m_QuantiteMin, m_QuantiteMax);
    // The stored value is the inverse of the member: 1 means hidden accounts are left out.
    std::int32_t sansCaches = m_bComptesCaches ? 0 : 1;
    SerAll(ar, sansCaches, m_bSerie, m_nSerieDe, m_nSerieA);
    if (!storing) m_bComptesCaches = sansCaches ? 0 : 1;
    params::detail::SerAsByte(ar, m_bNonBloquees);
    params::detail::SerAsByte(ar, m_bBanking);
    params::detail::SerAsByte(ar, m_bPasBanking);
    // A read filter with both blocked switches set drops the unblocked one, matching
    // GetModeBloquees.
    if (!storing && m_bNonBloquees && m_bBloquees) m_bNonBloquees = 0;
    for (std::uint8_t& b : m_Reserve) Ser(ar, b);

    if (extension == 0) return;
    SerAll(ar, m_nModePiece, m_strPieceDe, m_strPieceA, m_strGroupe, m_strReference);
    // The second reserved text is stored twice; reading lets the second copy win.
    SerAll(ar, m_strReserve[0], m_strReserve[1], m_strReserve[1]);
    // Reserved texts 3 to 7 follow, once each.
    for (std::size_t i = 2; i < m_strReserve.size(); ++i) Ser(ar, m_strReserve[i]);
}
