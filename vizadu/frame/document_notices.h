// Notices the document shows around a presentation: the periodic summary whose definition does not
// cover the accounting period, and the accounts that name a currency the file does not know.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CVedrinDoc;
struct Compte;

namespace frame {

// The text telling which dates a periodic summary from start to end leaves out of the accounting
// period; empty when the summary covers the period exactly.
std::string ResumePerNotice(const CVedrinDoc& doc, std::int32_t start, std::int32_t end);
// Shows that text, unless notAgain is set or it is empty; the box "N'affiche plus ce message pour ce
// résumé" decides notAgain.
void CheckResumePerPeriod(const CVedrinDoc& doc, std::int32_t start, std::int32_t end, int& notAgain);

// The accounts whose currency number names no currency of the file.
std::vector<const Compte*> ComptesMonnaieInconnue(CVedrinDoc& doc);

}  // namespace frame
