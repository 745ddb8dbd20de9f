/*
 * Looks up, checks, marks and stores account natures, which are matched by code against the part
 * of an account number after its first point. Lookups scan the document's nature list linearly.
 * Prefix helpers derive parents and headings from the codes. ComputeNatureDepth fills the file's
 * depth, which MarkNaturesUsage reads, so the depth should be computed before the marks.
 * CheckNaturesSansParent sets each nature's parent pointer as a side effect of its check.
 */
#include "vizadu/document/chart/natures.h"

#include <algorithm>
#include <map>
#include <memory>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/archive/dual_archive.h"
#include "vizadu/params/program_mode.h"

CNatureCompte* FindNature(CVedrinDoc& doc, const std::string& code)
{
    // The scan returns the first match in list order, so a later nature with the same code is
    // never found.
    for (CIDObject* record : doc.Listes().natures)
        if (auto* nature = dynamic_cast<CNatureCompte*>(record); nature != nullptr && nature->GetCode() == code)
            return nature;
    return nullptr;
}

int GetNatureLength(CVedrinDoc& doc)
{
    return doc.ChartState().naturesLongues ? 4 : 3;
}

bool NatureMatch(const std::string& number, const std::string& code)
{
    const std::size_t point = number.find('.');
    // compare takes at most code.size() characters after the point, so a shorter tail cannot
    // match. For example, "6000.301" matches "3", "30" and "301", but not "3012".
    return point != std::string::npos && !code.empty() && number.compare(point + 1, code.size(), code) == 0;
}

bool IsNatureExistante(CVedrinDoc& doc, const std::string& code, bool keepLength)
{
    // For example, with short natures "30101" becomes "301"; a code shorter than the length is
    // kept whole.
    const std::string key = keepLength ? code : code.substr(0, static_cast<std::size_t>(GetNatureLength(doc)));
    return FindNature(doc, key) != nullptr;
}

std::vector<CNatureCompte*> GetNaturesCompte(CVedrinDoc& doc, bool sorted)
{
    std::vector<CNatureCompte*> natures;
    for (CIDObject* record : doc.Listes().natures)
        if (auto* nature = dynamic_cast<CNatureCompte*>(record))
            natures.push_back(nature);
    if (sorted)
        std::stable_sort(natures.begin(), natures.end(), [](const CNatureCompte* a, const CNatureCompte* b) {
            return CompareBytes(a->GetCode().c_str(), b->GetCode().c_str()) < 0;
        });
    return natures;
}

bool NatureUtilisee(CVedrinDoc& doc, const std::string& code)
{
    const Vizadu* core = doc.GetVizadu();
    // Without an engine there are no entries to scan, and the answer is false.
    for (int i = 0, n = core != nullptr ? vedrin_ecritures_nombre(core) : 0; i < n; ++i) {
        Ecriture* entry = nullptr;
        if (GetEcritureAt(core, i, &entry) == 0 &&
            (NatureMatch(entry->debitAccount, code) || NatureMatch(entry->creditAccount, code)))
            return true;
    }
    return false;
}

void CNatureCompte::Serialize(CDualArchive& ar)
{
    // Writing and reading must follow the same order. No count of titles or texts is stored, so
    // the array size is part of the format.
    if (ar.IsStoring()) {
        ar.WriteWord(m_id);
        ar.WriteString(m_name);
        for (const auto& t : m_titres) ar.WriteString(t);
        for (const auto& t : m_textes) ar.WriteString(t);
        return;
    }
    ar.ReadWord(m_id);
    ar.ReadString(m_name);
    for (auto& t : m_titres) ar.ReadString(t);
    for (auto& t : m_textes) ar.ReadString(t);
}

std::size_t LongueurAvantPoint(const std::string& code)
{
    const std::size_t point = code.find('.');
    return point == std::string::npos ? code.size() : point;
}

void ComputeNatureDepth(CVedrinDoc& doc)
{
    std::int32_t& depth = doc.Reglages().fichier.profondeurNatures;
    if (!vizadu::IsNMC()) {
        depth = 0;
        return;
    }
    // A depth that is already set is kept; it is only computed while it is 0. For example, "3",
    // "30", "301", "3010" and "3010.01" give three=1 and four=2, so the depth is 4. A tie,
    // including an empty list, also gives 4.
    if (depth != 0) return;
    int trois = 0, quatre = 0;
    for (const CNatureCompte* nature : GetNaturesCompte(doc, false)) {
        const std::size_t length = LongueurAvantPoint(nature->GetCode());
        if (length >= 4) ++quatre;
        else if (length == 3) ++trois;
    }
    depth = quatre >= trois ? 4 : 3;
}

CNatureCompte* FindParentNature(CVedrinDoc& doc, const CNatureCompte& nature)
{
    const std::string& code = nature.GetCode();
    const std::size_t point = code.find('.');
    // A code without a point, or one starting with a point, is searched whole. For example,
    // "3010.01" becomes "3010", then "301" is tried first and becomes the parent if it exists;
    // shorter prefixes down to one character follow.
    std::string key = point == std::string::npos || point == 0 ? code : code.substr(0, point);
    while (!key.empty()) {
        key.pop_back();
        if (key.empty()) break;
        if (CNatureCompte* parent = FindNature(doc, key)) return parent;
    }
    return nullptr;
}

void MarkNaturesUsage(CVedrinDoc& doc)
{
    const auto natures = GetNaturesCompte(doc, false);
    for (CNatureCompte* nature : natures) nature->SetUtilisable(true);
    // A negative depth counts as 0, so no nature becomes a heading. At depth 4, the parent "301"
    // of "3010.01" is marked unusable, while a parent of length 4 stays usable.
    const std::size_t depth = static_cast<std::size_t>(std::max(0, doc.Reglages().fichier.profondeurNatures));
    for (const CNatureCompte* nature : natures)
        if (CNatureCompte* parent = FindParentNature(doc, *nature); parent != nullptr && parent->GetCode().size() < depth)
            parent->SetUtilisable(false);
}

namespace {

bool Couverte(const CNatureCompte& nature, const std::vector<std::string>& prefixes)
{
    const std::string& code = nature.GetCode();
    // Only the first character is compared, as a one-character string.
    return !code.empty() && std::find(prefixes.begin(), prefixes.end(), code.substr(0, 1)) != prefixes.end();
}

}  // namespace

void CheckNaturesSansParent(CVedrinDoc& doc, const std::vector<std::string>& prefixes, std::vector<std::string>& out)
{
    std::map<std::string, CNatureCompte*> byCode;
    const auto natures = GetNaturesCompte(doc, false);
    // With duplicate codes, emplace keeps the first one in list order.
    for (CNatureCompte* nature : natures) byCode.emplace(nature->GetCode(), nature);
    for (CNatureCompte* nature : natures) {
        std::string code = nature->GetCode();
        if (code.size() <= 1) continue;
        // Unlike FindParentNature, only one key is tried: the code cut at its last point, less one
        // character. For example, "3010.01" gives "301", and "301" gives "30". Parents are set for
        // every nature, but a missing one is reported only for covered codes.
        if (const std::size_t point = code.rfind('.'); point != std::string::npos) code.resize(point);
        if (!code.empty()) code.pop_back();
        if (auto found = byCode.find(code); found != byCode.end())
            nature->SetParent(found->second);
        else if (Couverte(*nature, prefixes))
            out.push_back(nature->GetCode());
    }
}

void CheckNaturesFormat(CVedrinDoc& doc, const std::vector<std::string>& prefixes, std::vector<std::string>& out)
{
    if (!doc.ChartState().naturesLongues) return;
    for (const CNatureCompte* nature : GetNaturesCompte(doc, false)) {
        if (!Couverte(*nature, prefixes)) continue;
        const std::string& code = nature->GetCode();
        const auto points = std::count(code.begin(), code.end(), '.');
        // For example, "3010.01" (one point, length 7) passes, "30.1" (one point, length 4) is
        // reported, and "30101" (no point, length 5) is reported.
        const bool faux = points > 1 || (points == 1 && code.size() != 6 && code.size() != 7) ||
                          (points == 0 && (code.empty() || code.size() > 4));
        if (faux) out.push_back(code);
    }
}

void CheckNaturesCaracteres(CVedrinDoc& doc, const std::vector<std::string>& prefixes, std::vector<std::string>& out)
{
    if (!doc.ChartState().naturesLongues) return;
    for (const CNatureCompte* nature : GetNaturesCompte(doc, false)) {
        const std::string& code = nature->GetCode();
        if (Couverte(*nature, prefixes) &&
            std::any_of(code.begin(), code.end(), [](char c) { return c != '.' && (c < '0' || c > '9'); }))
            out.push_back(code);
    }
}

void SerializeNatures(CDualArchive& ar, CVedrinDoc& doc)
{
    CIDObList& list = doc.Listes().natures;
    if (ar.IsStoring()) {
        const auto natures = GetNaturesCompte(doc, false);
        // The count is written as a 16-bit word ahead of the natures.
        ar.WriteWord(static_cast<std::uint16_t>(natures.size() & 0xFFFF));
        for (CNatureCompte* nature : natures) nature->Serialize(ar);
        return;
    }
    std::uint16_t count = 0;
    ar.ReadWord(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        auto nature = std::make_unique<CNatureCompte>();
        nature->Serialize(ar);
        const std::uint16_t id = nature->GetId();
        // The list owns the nature only when it was inserted; for any other result, the unique_ptr
        // frees it.
        if (nature->InsertInListWithId(id, list) == CIDObject::kInserted) nature.release();
    }
}

void SyncPrefixesNMC(CVedrinDoc& doc)
{
    DocEtat& etat = doc.Etat();
    for (std::size_t i = 0; i < etat.prefixesClasses.size(); ++i) {
        std::string& text = etat.prefixesClasses[i];
        char& c = etat.chiffresClasses[i];
        // A non-empty text always wins and sets the character to its first character. An empty
        // text is rebuilt from the character, or stays empty when the character is '\0'.
        if (text.empty())
            text = c != '\0' ? std::string(1, c) : std::string();
        else
            c = text.front();
    }
}
