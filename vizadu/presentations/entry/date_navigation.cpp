#include "vizadu/presentations/entry/date_navigation.h"

#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/presentations/entry/quick_search.h"

namespace entryline {

namespace {

constexpr int kBalanceJournal = 16, kTableCentres = 17;

}  // namespace

int LigneAllerADate(const CVedrinDoc& doc, std::int32_t day)
{
    const int kind = doc.GetPresentationKind();
    if (kind != presentation::kJournal && kind != presentation::kExtrait && kind != presentation::kResumeTVA &&
        kind != kBalanceJournal && kind != kTableCentres)
        return -1;
    int line = FindLigneDate(doc, 0, day);
    // The extract's first line is its opening balance: the entries start one line further.
    if (kind == presentation::kExtrait && const_cast<CVedrinDoc&>(doc).Params().compte.o.m_bEnteteSolde != 0) ++line;
    return line;
}

}  // namespace entryline
