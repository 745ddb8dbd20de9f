#include "vizadu/document/chart/natures.h"

#include <algorithm>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

CNatureCompte* FindNature(CVedrinDoc& doc, const std::string& code)
{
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
    return point != std::string::npos && !code.empty() && number.compare(point + 1, code.size(), code) == 0;
}

bool IsNatureExistante(CVedrinDoc& doc, const std::string& code, bool keepLength)
{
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
    for (int i = 0, n = core != nullptr ? vedrin_ecritures_nombre(core) : 0; i < n; ++i) {
        Ecriture* entry = nullptr;
        if (GetEcritureAt(core, i, &entry) == 0 &&
            (NatureMatch(entry->debitAccount, code) || NatureMatch(entry->creditAccount, code)))
            return true;
    }
    return false;
}
