// A push button showing an icon or a bitmap, drawn in the desktop's visual style: the styled button
// face of its state, the image placed by the button's alignment style, greyed when the button is
// disabled, and the focus frame. Without an image style or without the visual style it draws as a
// plain button.
#pragma once

#include <cstdint>

#include "platform/rc/styles.h"
#include "platform/ui/common_controls.h"
#include "platform/ui/dc.h"

namespace quessa {

// Custom-draw stages and answers
constexpr unsigned CDDS_PREPAINT = 0x0001;
constexpr unsigned CDDS_PREERASE = 0x0003;
constexpr ui::LRESULT CDRF_DODEFAULT = 0x0;
constexpr ui::LRESULT CDRF_SKIPDEFAULT = 0x4;
// Item states of a custom-draw request
constexpr unsigned CDIS_SELECTED = 0x0001;
constexpr unsigned CDIS_FOCUS = 0x0010;
constexpr unsigned CDIS_HOT = 0x0040;

// An icon: its colour picture and its mask; a monochrome icon has no colour picture and a mask of
// twice its height (the mask above, the picture below).
struct ButtonIcon {
    ui::Image colour;
    ui::Image mask;
};

enum class ButtonFace { Normal, Hot, Pressed, Disabled };

// Disabled before pressed (selected or checked) before hot.
ButtonFace FaceOf(bool disabled, bool selected, bool checked, bool hot);
// The icon's size: its colour picture's, or its mask's with half the height.
ui::Size IconSize(const ButtonIcon& icon);
// The icon as one picture: the colour picture (mask pixels set = transparent), or the monochrome
// picture made from the mask's two halves.
ui::Image IconPicture(const ButtonIcon& icon);
// Top-left corner of an image of this size in the content rectangle, by the BS_ alignment bits
// (rc::BS_LEFT ... rc::BS_VCENTER).
ui::Point PlaceButtonImage(std::uint32_t style, const ui::Rect& content, ui::Size image);
// The picture greyed as disabled buttons show it.
ui::Image DisabledPicture(const ui::Image& picture);
// The styled face of a button in a state; answers the content rectangle inside it.
ui::Rect DrawStyledButtonFace(ui::DC& dc, const ui::Rect& rect, ButtonFace face);

}  // namespace quessa

class CImageButtonWithStyle : public ui::CustomControl {
public:
    CImageButtonWithStyle() = default;
    ~CImageButtonWithStyle() override = default;

    // The image: a bitmap for BS_BITMAP, an icon for BS_ICON.
    void SetBitmap(ui::Image bitmap);
    void SetIcon(quessa::ButtonIcon icon);
    int GetCheck() const { return check_; }
    void SetCheck(int state);
    // The mouse enters or leaves the button.
    void UserHover(bool over);

    // One custom-draw stage on the DC (client pixels): answers CDRF_SKIPDEFAULT when it drew the
    // button, CDRF_DODEFAULT to leave it to the plain drawing.
    ui::LRESULT OnCustomDraw(unsigned stage, unsigned itemState, ui::DC& dc);
    // The plain button: raised face (sunken when pressed), the image and the focus frame.
    void DrawPlain(ui::DC& dc, unsigned itemState);

    void OnPaint(ui::DC& dc) override;
    void OnLButtonDown(ui::Point at) override;
    void OnLButtonUp(ui::Point at) override;

private:
    unsigned ItemState() const;
    // Draws the image at its place in the content rectangle and the focus frame around it.
    void DrawContent(ui::DC& dc, const ui::Rect& content, unsigned itemState);

    ui::Image bitmap_;
    quessa::ButtonIcon icon_;
    int check_ = ui::BST_UNCHECKED;
    bool pressed_ = false;
    bool hot_ = false;
};
