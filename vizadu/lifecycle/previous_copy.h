// The previous-version copy of an accounting file: the file's state before a save, kept under the
// file's name with its last character replaced by "~".
#pragma once

#include <filesystem>
#include <string>

namespace lifecycle {

// "firm.vdq" gives "firm.vd~"; a name that already ends in "~" gives the document extension's last
// letter instead (modeLetter: 'c' for the municipal mode, 'q' otherwise). Empty for a path of four
// characters or fewer.
std::string PreviousVersionName(const std::string& path, char modeLetter);

// Copies the file's current content onto its previous-version name, complete or not at all. True
// when there is nothing to copy (no such file yet) or the copy is in place.
bool MakePreviousCopy(const std::filesystem::path& path, const std::filesystem::path& copy);

inline constexpr int kNoPreviousVersion = 41234;

// Puts the previous-version copy in the place of an unreadable file, which becomes the new
// previous-version copy in its turn: the two swap places through the side name (the path ending in
// "_"), and nothing is deleted. 0 when swapped; kNoPreviousVersion when there is no copy or it could
// not be moved (the file is then back under its own name). The file must not be held meanwhile.
int SwapInPreviousVersion(const std::filesystem::path& path, char modeLetter);

}  // namespace lifecycle
