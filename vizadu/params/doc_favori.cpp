/*
 * Gives each new block a random identifier, copies shared settings, builds the title suffix,
 * writes the favourite header and reads a stored favourite back. Storing runs Serialize, then
 * WriteHeader, then SerializeBase. Loading runs ReadFavoriHeader: it reads the header fields into
 * locals, creates the block class from the kind, sets the fields and lets the block's Serialize
 * read the class part.
 */
#include "vizadu/params/doc_favori.h"

#include <cstdio>
#include <random>

#include "platform/rc/module.h"
#include "vizadu/params/param_classes.h"
#include "vizadu/res/resource.h"

using params::detail::Ser;

namespace {
}

std::string NewParamId()
{
    // One generator per thread, seeded once from the random device, so callers on different
    // threads never share generator state.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    const std::uint64_t high = generator();
    const std::uint64_t low = generator();
    // Two zero draws would print the null identifier, so an empty text is answered instead;
    // SerializeBaseWith keeps the old identifier when an empty one is loaded.
    if (high == 0 && low == 0) return {};
    char text[40];
    // Splits the 128 bits into 8-4-4-4-12 hex groups: the 32, 16 and 16 bits of high, then the top
    // 16 and low 48 bits of low; the 36 characters and the terminator fit in 40.
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

CDocFavori::CDocFavori() : m_strId(NewParamId()) {}

void CDocFavori::SerializeBase(CDualArchive& ar)
{
    SerializeBaseWith(ar, 0, [] {});
}

void CDocFavori::Serialize(CDualArchive& ar, int)
{
    // On a loading archive this does nothing, since ReadFavoriHeader has already read the header
    // and the base part.
    WriteHeader(ar);
}

void CDocFavori::CopyBase(const CDocFavori& other)
{
    m_strSourceId = other.m_strSourceId;
    m_Filtre.Copy(other.m_Filtre);
    m_bFiltreActif = other.m_bFiltreActif;
    m_strTitre = other.m_strTitre;
    m_bTitreActif = other.m_bTitreActif;
}

void CDocFavori::CopyFrom(const CDocFavori& other)
{
    CopyBase(other);
}

std::string CDocFavori::GetTitleSuffix() const
{
    const std::string format = rc::LoadString(IDS_TITLE_SUFFIX);
    std::string text = " ";
    const std::size_t at = format.find("%s");
    // Without %s the format follows the space unchanged; with "(%s)" and the name "Caisse" the
    // answer is " (Caisse)".
    if (at == std::string::npos) return text + format;
    return text + format.substr(0, at) + m_strNom + format.substr(at + 2);
}

void CDocFavori::WriteHeader(CDualArchive& ar)
{
    if (!ar.IsStoring()) return;
    // The field order must match ReadFavoriHeader exactly, because the stored form has no lengths
    // to resynchronise on.
    ar.WriteLong(GetKind());
    ar.WriteString(m_strNom);
    ar.WriteLong(m_bDernierChoix);
    m_Filtre.Serialize(ar, CFiltreEcritures::kVersionFavoris);
    ar.WriteLong(m_bFiltreActif);
    ar.WriteLong(m_bTitreActif);
    SerializeBase(ar);
    ar.WriteString(m_strTitre);
}

std::unique_ptr<CDocFavori> CreateParamByKind(int k)
{
    switch (k) {
    case kind::kJournal: return std::make_unique<CParamJournal>();
    case kind::kPlan: return std::make_unique<CParamPlan>();
    case kind::kBalance: return std::make_unique<CParamBalance>();
    case kind::kCompte: return std::make_unique<CParamCompte>();
    case kind::kBilan: return std::make_unique<CParamBilan>();
    case kind::kPP: return std::make_unique<CParamPP>();
    case kind::kBilanNMC: return std::make_unique<CParamBilanNMC>();
    case kind::kTachesNMC: return std::make_unique<CParamTachesNMC>();
    case kind::kApercuNMC: return std::make_unique<CParamApercuNMC>();
    case kind::kCompChange: return std::make_unique<CParamCompChange>();
    case kind::kResumeTVA: return std::make_unique<CParamResumeTVA>();
    case kind::kDecTVA: return std::make_unique<CParamDecTVA>();
    case kind::kBudget:
    case kind::kBudgetNMC: return std::make_unique<CParamBudget>();
    case kind::kBalanceJournal: return std::make_unique<CParamBalanceJournal>();
    case kind::kAnalyt: return std::make_unique<CParamAnalyt>();
    case kind::kCompteResultat: return std::make_unique<CParamCompteResultat>();
    default: return nullptr;
    }
}

std::unique_ptr<CDocFavori> ReadFavoriHeader(CDualArchive& ar)
{
    std::int32_t value = 0;
    ar.ReadLong(value);
    // The marker in the kind slot means the real kind comes next and two extra fields follow the
    // title.
    const bool trailer = value == CDocFavori::kFavoriKindMarker;
    if (trailer) ar.ReadLong(value);
    std::unique_ptr<CDocFavori> block = CreateParamByKind(value);
    if (!block) return nullptr;

    std::string name, title;
    std::int32_t lastChoice = 0, filterOn = 0, titleOn = 0;
    ar.ReadString(name);
    ar.ReadLong(lastChoice);
    block->GetFiltre().Serialize(ar, CFiltreEcritures::kVersionFavoris);
    ar.ReadLong(filterOn);
    ar.ReadLong(titleOn);
    // The base part loads straight into the new block, so the stored identifier replaces the
    // generated one unless it is empty.
    block->SerializeBase(ar);
    ar.ReadString(title);
    if (trailer) {
        std::int32_t dropped = 0;
        std::string droppedText;
        ar.ReadLong(dropped);
        ar.ReadString(droppedText);
    }
    block->SetNom(name);
    block->SetDernierChoix(lastChoice);
    block->SetFiltreActif(filterOn);
    block->SetTitreActif(titleOn);
    block->SetTitre(title);
    // The header setters run first; the class part then loads through the block's own Serialize.
    block->Serialize(ar, CFiltreEcritures::kVersionFavoris);
    return block;
}
