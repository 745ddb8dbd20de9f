/*
 * Writes the clamped mode back into the document's budget parameters, where later reads find it.
 */
#include "vizadu/presentations/presentation_options.h"

#include <algorithm>

#include "vizadu/document/core/vedrin_doc.h"

namespace pres {
namespace {

constexpr int kModeBudgetMax = 4;

}  // namespace

void ClampPresentationOptions(CVedrinDoc& doc)
{
    auto& mode = doc.Params().budget.o.m_nMode;
    mode = std::clamp(mode, 0, kModeBudgetMax);
}

}  // namespace pres
