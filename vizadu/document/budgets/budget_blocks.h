// The bodies of two budget blocks of the accounting file: the centre period block (a hexadecimal text,
// the budgets of each account per cost centre and imputation period) and the budget calculation
// settings text (the mode and distribution code of each account).
//
// Centre period block, hexadecimal text ("%08x" LONG, "%04x" WORD, STRING = "%08x" length + bytes):
//   LONG  n                  period records written (the document's count, at most 200)
//   n ×   LONG m             cost centres of the record's table
//         m × WORD id        the cost centre's id
//             budget map     LONG k, then k × {STRING account; DWORD low, LONG high of "Budget";
//                            DWORD low, LONG high of "Budget +1"}; values with both amounts 0 are left out
// Settings text: one line "%s\t%d\t%d" (account number, mode, centre id) per detail account whose mode
// is not 0, in chart order, joined by "\n".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "vizadu/document/chart/chart_state.h"

class CDualArchive;
class CVedrinDoc;

namespace budgets {

// The centre period block as the file holds it: one table per period record, keyed by cost-centre id.
using CentresPeriodesLus = std::vector<std::map<std::uint16_t, BudgetsComptes>>;

// Writes the centre period block of the document (codes naming no cost centre are left out).
void WriteBudgetsCentresPeriodes(CVedrinDoc& doc, CDualArchive& ar);
// Parses a centre period block text. Records beyond the 200 tables are parsed and dropped. A text that
// ends before its counts say is damaged: plat::ArchiveException (kGeneric).
CentresPeriodesLus ParseBudgetsCentresPeriodes(const std::string& text);
// Puts what a block held into the document's centre tables (replacing them); centres whose id names
// no cost centre are dropped.
void PlaceBudgetsCentresPeriodes(CVedrinDoc& doc, const CentresPeriodesLus& read);

// The settings text of the document's accounts.
std::string FormatBudgetCalcSettings(CVedrinDoc& doc);
// Gives the accounts named in the text their mode and centre; a centre id naming no cost centre sets
// mode and centre to 0, an unknown account or a line with fewer than two fields is skipped.
void ParseBudgetCalcSettings(CVedrinDoc& doc, const std::string& text);

}  // namespace budgets
