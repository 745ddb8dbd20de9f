/*
 * In the QM mode, reads the company data file that sits in the same folder as the accounting file
 * and copies the company's identity and base currency into the document, one key at a time.
 */
#include "vizadu/fileformat/blocks/company_data_file.h"

#include "libquessa/key_value_file.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/params/program_mode.h"

namespace fileformat {

void ReadQMIniFile(CVedrinDoc& doc, const std::string& accountingPath)
{
    if (!vizadu::IsQMMode()) return;
    // Either slash counts as a separator, and the folder keeps its trailing one, so "dir/book.ext"
    // gives "dir/qm.ini".
    const std::size_t slash = accountingPath.find_last_of("/\\");
    if (slash == std::string::npos) return;
    CKeyValueFile file;
    if (!file.Load(accountingPath.substr(0, slash + 1) + kCompanyDataFile)) return;

    auto& blocs = doc.Blocs();
    std::string value;
    if (file.Lookup("Entreprise.Nom", value)) {
        doc.Options().titre = value;
        blocs.textes.reference = value;
        blocs.societe.name = value;
    }
    if (file.Lookup("Entreprise.Adresse", value)) blocs.societe.street = value;
    if (file.Lookup("Entreprise.NPA", value)) blocs.societe.postcode = value;
    if (file.Lookup("Entreprise.Localit\xE9", value)) blocs.societe.town = value;
    if (file.Lookup("Finance.MonnaieBase", value)) doc.MonnaieBase() = value;
}

}  // namespace fileformat
