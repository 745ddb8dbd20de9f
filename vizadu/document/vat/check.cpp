/*
 * Runs the VAT entry check only when kTVACodes is set and kMethodeTauxNet is clear. Four zero
 * counts are reported only when verbose; other counts go to the host's warning, which may change
 * sansBloquees and ask for the entries to be marked.
 */
#include "vizadu/document/vat/check.h"

#include <algorithm>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/resource.h"

bool CheckTVAEcritures(CVedrinDoc& doc, bool& sansBloquees, VerifTVAEcrituresHote& hote, bool verbose) {
    const std::uint32_t options = doc.Options().options;
    if (!(options & OptionsFichier::kTVACodes) || (options & OptionsFichier::kMethodeTauxNet)) return false;
    const std::array<int, 4> counts = hote.VerifieEcritures();
    if (std::all_of(counts.begin(), counts.end(), [](int n) { return n == 0; })) {
        if (verbose) hote.Information(IDS_NO_VAT_PROBLEM);
        return false;
    }
    const bool avant = sansBloquees;
    const bool marquer = hote.Avertissement(counts, sansBloquees);
    if (sansBloquees != avant) doc.SetModifiedFlag(true);
    if (marquer) hote.MarqueEcrituresEnErreur();
    return true;
}
