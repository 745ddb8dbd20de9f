// The periodic summary: the balance of each selected account for each period of a summary (a set of up
// to 14 periods of the year, each from its boundary to the day before the next one, the last period
// including its final boundary day; every period from the first boundary when the summary is
// cumulative), the total of the periods and, for summaries of expenses and revenues, the total
// expenses, total revenues and the result per period. Built as a cell grid: number, title, one column
// per period, the total column.
#pragma once

#include <cstdint>

class CPeriode;
class CVedrinDoc;

namespace pres {

// Row styles of the summary grid.
inline constexpr int kStyleResumeNormal = 0;
inline constexpr int kStyleResumeVide = 7;      // the blank row before the total rows
inline constexpr int kStyleResumeGras = 8;      // titles, groups above the bold depth, total rows
inline constexpr int kStyleResumeResultat = 15; // the result row after the two total rows

// The first and last day of period v of the summary.
void GetBornesPeriode(const CPeriode& summary, int v, std::int32_t& first, std::int32_t& last);

// Builds the summary's grid; the options are the trial balance's option word (0x4 groups, 0x8 zero
// accounts, 0x10 empty lines) and the summary's bold depth. The accounts' totals are left as the last
// period computed them. The line count becomes the number of rows.
void BuildResumePeriodique(CVedrinDoc& doc, const CPeriode& summary);

}  // namespace pres
