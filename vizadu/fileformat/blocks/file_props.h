// What the file-properties dialog shows of an accounting file: the properties that blocks 2 and 3 of
// the file carry, its path and the state of its fiduciary exchange. Nothing is copied back.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class CVedrinDoc;

namespace fileformat {

struct FilePropsData {
    std::array<std::uint16_t, 2> mots{};   // the two file-property words
    std::int64_t creation = 0;             // seconds since 1.1.1970
    std::int64_t modifEcritures = 0;       // last change of the entries, the same
    std::int64_t modifPlan = 0;            // last change of the chart, the same
    std::string chemin;                    // the file's path
    std::array<std::string, 3> textes;     // the three file-property texts
    std::string etatFiduciaire;            // the fiduciary-exchange lock state as text
    std::string dateFiduciaire;            // the fiduciary-exchange boundary day as text, empty for none
};

// The data of the file-properties dialog.
FilePropsData GetFileProps(CVedrinDoc& doc);

}  // namespace fileformat
