// Importing account natures from a text file into the document's nature list: the plain form (one
// nature a line: code, title and, after a tab, a text) applied in one of four modes, and the shipped
// standard lists, whose first line begins with "#".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class CVedrinDoc;

// How the plain form meets the natures already in the file.
enum ModeImportNatures : int {
    kNaturesRemplace = 0,      // existing natures take the title and the text, missing ones are created
    kNaturesComplete = 1,      // existing natures stay, missing ones are created
    kNaturesNouvelles = 2,     // every nature of the file is replaced by those of the text file
    kNaturesTitres = 3,        // only the titles of existing natures change
};

// Imports the natures of the text file; titles and texts go to the language slot. report receives a
// line for each change ("A" when the file was a standard list). Answers the message the caller shows
// the user, empty when there is none: a file that cannot be read changes nothing, in mode 2 too; a
// standard list read up to a faulty line names that line.
std::string AppliqueNaturesCompte(CVedrinDoc& doc, const std::filesystem::path& path, int mode, std::string& report,
                                  int language);

// Reads the lines of a standard list after its title line: tab-separated code, first title, two
// unused columns (the fourth repeating the code) and second title. 0 when read to the end; otherwise
// the 1-based number of the faulty line, after which nothing more is read. A code already present is
// left as it is.
int ImportNaturesStandard(CVedrinDoc& doc, const std::vector<std::string>& lines);
