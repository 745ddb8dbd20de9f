/*
 * Reads a text file of account natures and merges it into the document's nature list.
 * AppliqueNaturesCompte loads every line first and empties the list in mode kNaturesNouvelles. It
 * then hands the lines either to ImportNaturesStandard, when the first line starts with '#', or
 * one by one to AppliqueLigne. AppliqueLigne looks the code up and, depending on the mode, updates
 * the nature it finds or creates one through CreeNature. Each nature the list accepts is owned by
 * the list from then on.
 */
#include "vizadu/document/chart/natures_import.h"

#include <memory>

#include "platform/base/error.h"
#include "platform/base/textfile.h"
#include "platform/rc/module.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/split_list.h"
#include "vizadu/text/text_functions.h"

namespace {

// Strips spaces and tabs at both ends, so "  601\t" gives "601"; a field made only of blanks gives
// an empty string.
std::string Nettoie(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A new nature in the list; false when the list refuses the code.
bool CreeNature(CVedrinDoc& doc, const std::string& code, const std::string& title, const std::string& text,
                int language)
{
    auto nature = std::make_unique<CNatureCompte>();
    nature->SetName(code);
    nature->SetTitre(title, language);
    nature->SetTexte(text, language);
    if (nature->DoInsertInList(doc.Listes().natures, true) != CIDObject::kInserted)
        return false;
    nature.release();  // owned by the list
    return true;
}

void AppliqueLigne(CVedrinDoc& doc, const std::string& line, int mode, std::string& report, int language)
{
    std::string code;
    std::string title;
    std::string text;
    if (!vizui::SplitCodeTitleLine(line, title, code, text))
        return;
    // In kNaturesNouvelles the list was emptied first, so a code found here comes from an earlier
    // line of the same file, and that earlier line wins.
    if (CNatureCompte* nature = FindNature(doc, code)) {
        if (mode != kNaturesRemplace && mode != kNaturesTitres)
            return;
        if (nature->GetTitre(language) != title) {
            report += vizui::FormatResString(IDS_NATURE_CHANGED, {code, nature->GetTitre(language)});
            nature->SetTitre(title, language);
        }
        if (mode == kNaturesRemplace)
            nature->SetTexte(text, language);
        return;
    }
    // Only a nature the list accepted is reported; a refused one is dropped without a report line.
    if (mode != kNaturesTitres && CreeNature(doc, code, title, text, language))
        report += vizui::FormatResString(IDS_NATURE_CREATED, {code, title});
}

}  // namespace

int ImportNaturesStandard(CVedrinDoc& doc, const std::vector<std::string>& lines)
{
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.size() < 3 || line[0] == '#')
            continue;
        std::vector<std::string> columns;
        vizui::SplitFields(line, columns, "\t", false);
        const std::string code = Nettoie(columns[0]);
        // With four or more columns the fourth must repeat the code; otherwise the 1-based number
        // is returned (index 4 gives 5) and no further line is read.
        if (columns.size() > 3 && Nettoie(columns[3]) != code)
            return static_cast<int>(i) + 1;
        const std::string first = columns.size() > 1 ? Nettoie(columns[1]) : std::string();
        // The second title is the fifth column when there are more than three (empty if the line
        // stops at four), empty with exactly three, and the first title again with one or two, so
        // "601\tAchats" fills both slots with "Achats".
        const std::string second = columns.size() > 3 ? Nettoie(columns.size() > 4 ? columns[4] : std::string())
                                   : columns.size() == 3 ? std::string()
                                                         : first;
        auto nature = std::make_unique<CNatureCompte>();
        nature->SetName(code);
        nature->SetTitre(first, 0);
        nature->SetTitre(second, 1);
        if (nature->DoInsertInList(doc.Listes().natures, true) == CIDObject::kInserted)
            nature.release();  // owned by the list
    }
    return 0;
}

std::string AppliqueNaturesCompte(CVedrinDoc& doc, const std::filesystem::path& path, int mode, std::string& report,
                                  int language)
{
    // The whole file is read before the natures are touched, so that a file that cannot be read
    // leaves them all in place, also in the mode that replaces them.
    std::vector<std::string> lines;
    try {
        plat::TextFileReader reader(path);
        for (std::string line; reader.ReadLine(line);)
            lines.push_back(line);
    } catch (const plat::Error&) {
        return rc::LoadString(IDS_FILE_CANNOT_OPEN);
    }
    if (mode == kNaturesNouvelles)
        doc.Listes().natures.DeleteAll();
    // A standard list ignores the mode except for the clearing above, and it replaces whatever
    // report held with "A".
    if (!lines.empty() && !lines[0].empty() && lines[0][0] == '#') {
        const int faulty = ImportNaturesStandard(doc, lines);
        report = "A";
        return faulty != 0 ? vizui::FormatResString(IDS_FILE_LINE_FORMAT, {faulty, path.string()}) : std::string();
    }
    for (const std::string& line : lines)
        AppliqueLigne(doc, line, mode, report, language);
    return {};
}
