// The journal filter mirrored in the file header, and the version stamp of a save.
#include "vizadu/document/support/file_information.h"

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/params/filtre_ecritures.h"
#include "vizadu/params/program_mode.h"

namespace {

// The filter keeps "no VAT code" as 0xFFFF, the header as 0; each side's 0 is the other's 0xFFFF.
std::uint16_t EchangeSelecteur(std::uint16_t value)
{
    // 0 becomes 0xFFFF, 0xFFFF becomes 0, and 12 stays 12. The function is its own inverse, so
    // both directions of the copy use it.
    return value == 0 ? 0xFFFF : value == 0xFFFF ? 0 : value;
}

// Only the given bit changes, so the header bits outside the filter's five keep their value.
void SetBit(std::uint16_t& word, std::uint16_t bit, bool on)
{
    word = static_cast<std::uint16_t>(on ? (word | bit) : (word & ~bit));
}

// The unsigned casts keep the two's-complement bits. For example, -5000000000 gives a low word of
// 0xD5FA0E00 and a high word of -2.
std::array<std::int32_t, 2> EnMots(std::int64_t amount)
{
    const auto bits = static_cast<std::uint64_t>(amount);
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32))};
}

// Puts the low word back under the high word, undoing EnMots exactly.
std::int64_t DeMots(const std::array<std::int32_t, 2>& words)
{
    const std::uint64_t bits = static_cast<std::uint64_t>(static_cast<std::uint32_t>(words[1])) << 32 |
                               static_cast<std::uint32_t>(words[0]);
    return static_cast<std::int64_t>(bits);
}

}  // namespace

// Every filter field is written, but the flags are changed bit by bit. The option word packs the
// chart categories in the high half and the journal options in the low half: categories 0x0018
// with options 0x1234 give 0x00181234.
void CopieFiltreVersEntete(const CFiltreEcritures& f, std::uint16_t optionsJournal, std::uint16_t categoriesPlan,
                           EnteteFiltreJournal& e)
{
    using E = EnteteFiltreJournal;
    e.dateDebut = f.m_DateDebut;
    e.dateFin = f.m_DateFin;
    SetBit(e.flags, E::kCentre1, f.m_bIndirect != 0);
    SetBit(e.flags, E::kCentre2, f.m_bSeulIndirect != 0);
    SetBit(e.flags, E::kTexteExact, f.m_bLibelleExact != 0);
    SetBit(e.flags, E::kPieceExacte, f.m_bPieceExacte != 0);
    SetBit(e.flags, E::kRestriction, f.m_bMontantReparti != 0);
    e.litteral = f.m_bJokers;
    e.texte1 = f.m_strLibelle;
    e.texte2 = f.m_strPiece;
    e.centre = f.m_strCentre;
    e.periodeDebut = f.m_nPeriodeDebut;
    e.periodeFin = f.m_nPeriodeFin;
    e.modePeriodes = f.m_nModeDates;
    e.journaux = {f.m_bSerie, f.m_nSerieDe, f.m_nSerieA};
    e.modeMarquees = f.GetModeMarquees();
    // The selector is stored as signed 16 bits, so the filter's code 0 becomes 0xFFFF and reads
    // back as -1.
    e.selecteur = static_cast<std::int16_t>(EchangeSelecteur(f.m_nCodeTVA));
    e.montantMin = EnMots(f.m_MontantMin);
    e.montantMax = EnMots(f.m_MontantMax);
    e.options = static_cast<std::uint32_t>(categoriesPlan) << 16 | optionsJournal;
}

void CopieEnteteVersFiltre(const EnteteFiltreJournal& e, CFiltreEcritures& f, std::uint16_t& optionsJournal,
                           std::uint16_t& categoriesPlan)
{
    using E = EnteteFiltreJournal;
    f.m_DateDebut = e.dateDebut;
    f.m_DateFin = e.dateFin;
    f.m_bIndirect = (e.flags & E::kCentre1) ? 1 : 0;
    f.m_bSeulIndirect = (e.flags & E::kCentre2) ? 1 : 0;
    f.m_bLibelleExact = (e.flags & E::kTexteExact) ? 1 : 0;
    f.m_bPieceExacte = (e.flags & E::kPieceExacte) ? 1 : 0;
    f.m_bMontantReparti = (e.flags & E::kRestriction) ? 1 : 0;
    f.m_bJokers = e.litteral;
    f.m_strLibelle = e.texte1;
    f.m_strPiece = e.texte2;
    f.m_strCentre = e.centre;
    f.m_nPeriodeDebut = e.periodeDebut;
    f.m_nPeriodeFin = e.periodeFin;
    f.m_nModeDates = e.modePeriodes;
    f.m_bSerie = e.journaux[0];
    f.m_nSerieDe = e.journaux[1];
    f.m_nSerieA = e.journaux[2];
    // A marked mode of 1 sets m_bMarquees and 2 sets m_bNonMarquees; any other value clears both.
    f.m_bMarquees = e.modeMarquees == 1 ? 1 : 0;
    f.m_bNonMarquees = e.modeMarquees == 2 ? 1 : 0;
    f.m_nCodeTVA = EchangeSelecteur(static_cast<std::uint16_t>(e.selecteur));
    f.m_MontantMin = DeMots(e.montantMin);
    f.m_MontantMax = DeMots(e.montantMax);
    optionsJournal = static_cast<std::uint16_t>(e.options & 0xFFFF);
    categoriesPlan = static_cast<std::uint16_t>(e.options >> 16);
}

void CVedrinDoc::CopieFiltreJournalVersEntete()
{
    // Only the low half of the presentation word goes into the header.
    const auto options = static_cast<std::uint16_t>(m_blocs.fichier.optionsPresentation[0]);
    CopieFiltreVersEntete(GetFiltre(kind::kJournal), options, m_support.plan.categories, m_entete.filtreJournal);
}

// The categories go straight into the chart settings. The journal options replace only the low
// half of the presentation word: 0xABCD0000 with options 0x1234 becomes 0xABCD1234.
void CVedrinDoc::CopieEnteteVersFiltreJournal()
{
    CFiltreEcritures* filtre = GetFiltreModifiable(kind::kJournal);
    std::uint16_t options = 0;
    CopieEnteteVersFiltre(m_entete.filtreJournal, *filtre, options, m_support.plan.categories);
    std::uint32_t& word = m_blocs.fichier.optionsPresentation[0];
    word = (word & 0xFFFF0000u) | options;
}

void CVedrinDoc::StampVersion()
{
    m_entete.info.version = InfoFichierProgramme::kVersionProgramme;
    // When both modes are on, the municipal mode takes precedence over the integrated-suite mode.
    m_entete.info.mode = vizadu::IsNMC() ? 2 : vizadu::IsQMMode() ? 1 : 0;
}
