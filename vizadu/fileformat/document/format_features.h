// The feature tests that choose the format version of a save: each answers from the document's own
// data whether it uses something that only a newer format holds.
#pragma once

#include "vizadu/fileformat/writer/format_version.h"

class CVedrinDoc;

namespace fileformat {

// The standard VAT change day is 1.1.2018.
bool HasVatChangeDate2018(CVedrinDoc& doc);
// VAT accounts are kept on the VAT codes (bit 0x20000000 of the file options).
bool HasVatCodeOption(CVedrinDoc& doc);
// The net-tax-rate method (bit 0x80000 of the file options) together with the VAT-code mode.
bool HasNetTaxRateWithVatCodes(CVedrinDoc& doc);
// An account holds amounts of the years before last year.
bool HasOuterYearAmounts(CVedrinDoc& doc);
// An account holds budgets of the years beyond next year.
bool HasOuterYearBudgets(CVedrinDoc& doc);
// A VAT rate sits in a slot beyond the five that older formats keep, in any of the four rate sets.
bool HasMoreThanFiveVatRates(CVedrinDoc& doc);
// Budgets by cost centre exist.
bool HasCostCentreBudgets(CVedrinDoc& doc);
// The document is a merge member, remembers merge data or lists the member files of a merge.
bool HasMergeInformation(CVedrinDoc& doc);
// A cost centre holds accumulated balances.
bool HasCostCentreBalances(CVedrinDoc& doc);
// Cost-centre accounting is switched on.
bool HasCostAccounting(CVedrinDoc& doc);
// A special filter of the trial balance, the balance sheet or the profit and loss is set.
bool HasSpecialFilters(CVedrinDoc& doc);
// An entry or account refers to an attachment set.
bool HoldsAttachmentSets(CVedrinDoc& doc);

// Every feature of the tests above, the journal count and the plan languages. The save adds the
// municipal mode, which the file header answers for.
FormatFeatures FeaturesOfDocument(CVedrinDoc& doc);

}  // namespace fileformat
