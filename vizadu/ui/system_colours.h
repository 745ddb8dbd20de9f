// The system colours the self-drawn controls and rows paint with (the desktop's classic scheme).
#pragma once

#include "platform/ui/geometry.h"

namespace vizui {

inline constexpr ui::Colour kButtonFaceColour = ui::Rgb(240, 240, 240);
inline constexpr ui::Colour kButtonShadowColour = ui::Rgb(160, 160, 160);
inline constexpr ui::Colour kGrayTextColour = ui::Rgb(109, 109, 109);
inline constexpr ui::Colour kWindowColour = ui::Rgb(255, 255, 255);
inline constexpr ui::Colour kWindowTextColour = ui::Rgb(0, 0, 0);
inline constexpr ui::Colour kHighlightColour = ui::Rgb(0, 120, 215);
inline constexpr ui::Colour kHighlightTextColour = ui::Rgb(255, 255, 255);
inline constexpr ui::Colour kHotLightColour = ui::Rgb(0, 102, 204);
inline constexpr ui::Colour kInactiveCaptionColour = ui::Rgb(191, 205, 219);

}  // namespace vizui
