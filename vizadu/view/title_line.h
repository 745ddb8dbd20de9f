// The one line of text the presentation title bar shows: the presentation's title and favourite, its
// subtitle, what the entry line edits, the active filter and the fiduciary state as links to their
// commands, and the period with the frozen date at the right; and the light red background of a
// filtered presentation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/geometry.h"

class CVedrinDoc;

namespace vview {

// Commands the title's links run.
inline constexpr int kLienFiltre = 32777;      // the filter dialog

// The background of a filtered presentation (unless the file went back to the fiduciary).
inline constexpr ui::Colour kFondFiltre = 0xD2D2FF;

struct TitleSegment {
    std::string text;       // cp1252
    int command = 0;        // 0 plain text, else the link's command
    bool bold = false;
    bool rightAligned = false;
    ui::Colour colour = 0;  // 0: the context's text colour
    bool link = false;
    bool operator==(const TitleSegment&) const = default;
};

struct TitleLine {
    std::vector<TitleSegment> segments;
    std::optional<ui::Colour> fond;   // the custom background, none for the bar's own
};

// The title line of the shown presentation. readOnly: the presentation was shown without editing
// right (the editing state is then left out); textColour: the plain text's colour.
TitleLine BuildTitleLine(CVedrinDoc& doc, bool readOnly, ui::Colour textColour);

// The texts of the line, for the bar's tests and its tool tips.
std::string FiltreTexte(CVedrinDoc& doc);
std::string FiduciaireTexte(CVedrinDoc& doc);
std::string PeriodeTexte(CVedrinDoc& doc);

}  // namespace vview
