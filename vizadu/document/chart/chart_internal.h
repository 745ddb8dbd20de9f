// Shared pieces of the chart operations; no other folder includes this header.
#pragma once

#include <vector>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/vizadu.h"

namespace chart::detail {

// The document's accounts in chart order, with or without the group accounts; none without books.
inline std::vector<Compte*> Comptes(CVedrinDoc& doc, bool withGroups = true)
{
    std::vector<Compte*> accounts;
    if (doc.GetVizadu() != nullptr)
        vedrin_comptes_vecteur(&accounts, doc.GetVizadu(), nullptr, withGroups, true, false, false, false);
    return accounts;
}

}  // namespace chart::detail
