// The colours the view paints with: the slots of the document's colour table it reads, and the fixed
// system colours of the desktop's classic scheme.
#pragma once

#include "platform/ui/geometry.h"

class CVedrinDoc;

namespace vview {

// Indexes of the document's colour table.
inline constexpr int kColourEditedLine = 0;          // text of the entry shown in the entry line
inline constexpr int kColourLastModified = 1;        // text of the multiple entry being entered
inline constexpr int kColourFound = 2;               // text of the selected (found) lines
inline constexpr int kColourPreEnteredMargin = 3;    // margin stripe of pre-entered entries
inline constexpr int kColourGreyMultiple = 4;        // lines outside the multiple entry being edited
inline constexpr int kColourDateSeparator = 5;
inline constexpr int kColourMultipleSeparator = 6;
inline constexpr int kColourHiddenAccount = 7;
inline constexpr int kColourMarked = 11;             // background of marked entries
inline constexpr int kColourEditMargin = 12;         // margin of the entry shown in the entry line

// The colour of an index of the document's table.
ui::Colour DocColour(const CVedrinDoc& doc, int index);

inline constexpr ui::Colour kWhite = 0xFFFFFF;
inline constexpr ui::Colour kWindowColour = 0xFFFFFF;
inline constexpr ui::Colour kWindowTextColour = 0x000000;
inline constexpr ui::Colour kHighlightColour = ui::Rgb(0, 120, 215);
inline constexpr ui::Colour kHighlightTextColour = 0xFFFFFF;
inline constexpr ui::Colour kDarkShadowColour = ui::Rgb(105, 105, 105);
inline constexpr ui::Colour kAppWorkspaceColour = ui::Rgb(171, 171, 171);
inline constexpr ui::Colour kLightGreyColour = 0xC0C0C0;
inline constexpr ui::Colour kDarkGreyColour = 0x808080;
inline constexpr ui::Colour kTruncationColour = 0x0000FF;
// Margin stripes of the journal and the chart.
inline constexpr ui::Colour kLockedStripeColour = 0xC8FFFF;
inline constexpr ui::Colour kFrozenStripeColour = 0xF1EDC5;
inline constexpr ui::Colour kNoInsertionMarginColour = 0xC1FFC1;
// Cell backgrounds of warnings and of the columns the last search hit.
inline constexpr ui::Colour kWarningColour = 0x00FFFF;
inline constexpr ui::Colour kWarningQuickColour = 0xC0FFFF;
inline constexpr ui::Colour kSecondWarningColour = 0xD6E6E2;
inline constexpr ui::Colour kSearchColumnColour = 0xFFF0DC;

}  // namespace vview
