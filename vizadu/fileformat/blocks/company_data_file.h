// The company data file that the integrated business suite leaves beside an accounting file in the QM
// mode ("qm.ini", lines of "key : value"): the company's identity and the base currency come from it
// after every open.
#pragma once

#include <string>

class CVedrinDoc;

namespace fileformat {

inline constexpr char kCompanyDataFile[] = "qm.ini";

// Only in the QM mode and for a path with a folder: reads "qm.ini" of that folder and copies the values
// it has into the document (a missing file or key changes nothing):
//   "Entreprise.Nom"         the title, the company reference text and the company name
//   "Entreprise.Adresse"     the company's street
//   "Entreprise.NPA"         its postal code
//   "Entreprise.Localit\xE9" its town (the key in the 8-bit Windows code page)
//   "Finance.MonnaieBase"    the base currency code
void ReadQMIniFile(CVedrinDoc& doc, const std::string& accountingPath);

}  // namespace fileformat
