// The numbers the document view answers to: its private messages, the commands it handles, the tools
// of the frame as a click sees them, and the resource ids of its margin icons and cursors.
#pragma once

namespace vview {

// Private messages, sent to every descendant window of the document frame.
inline constexpr unsigned kMsgDragLine = 0x8064;            // wParam: x of the column border dragged
inline constexpr unsigned kMsgRedrawOn = 0x8065;
inline constexpr unsigned kMsgPresentationChanged = 0x8067;
inline constexpr unsigned kMsgRefresh = 0x8068;             // wParam: line to show, or -1
inline constexpr unsigned kMsgEditLineChanged = 0x8069;     // wParam, lParam: first and last edited line
inline constexpr unsigned kMsgFontChange = 0x806B;
// Directions of the frame's wheel message.
inline constexpr unsigned kWheelUp = 0x8065;
inline constexpr unsigned kWheelDown = 0x8066;
// lParam bit of kMsgEditLineChanged: the multiple-entry range goes too.
inline constexpr long kDropMultipleRange = 0x40000000;

// Commands
inline constexpr int kCmdPageDown = 32829;
inline constexpr int kCmdPageUp = 32830;
inline constexpr int kCmdTop = 32841;
inline constexpr int kCmdBottom = 32842;
inline constexpr int kCmdLineDown = 32965;
inline constexpr int kCmdLineUp = 32966;
inline constexpr int kCmdBackToMarker = 32967;
inline constexpr int kCmdZoomIn = 33111;
inline constexpr int kCmdZoomOut = 33112;
inline constexpr int kCmdZoomNormal = 33113;

// Tools of the frame; 100 is the right button's context menu, 101 the cursor over an attachment target.
inline constexpr int kToolNone = -1;
inline constexpr int kToolModification = 0;
inline constexpr int kToolPipette = 1;
inline constexpr int kToolEraser = 2;
inline constexpr int kToolTransfer = 3;
inline constexpr int kToolCopy = 4;
inline constexpr int kToolMarker = 5;
inline constexpr int kToolContextMenu = 100;
inline constexpr int kModeAttachment = 101;

// Cursors
inline constexpr int kCursorModification = 105;
inline constexpr int kCursorPipette = 106;
inline constexpr int kCursorEraser = 107;
inline constexpr int kCursorTransfer = 109;
inline constexpr int kCursorCopy = 111;
inline constexpr int kCursorMarker = 112;
inline constexpr int kCursorAttachment = 113;

// Margin and cell icons
inline constexpr int kIconEdited = 129;
inline constexpr int kIconSelected = 130;
inline constexpr int kIconMultiple = 140;
inline constexpr int kIconCurrent = 134;
inline constexpr int kIconCurrentState1 = 139;
inline constexpr int kIconCurrentState2 = 141;
inline constexpr int kIconCurrentState3 = 263;
inline constexpr int kIconStatusWord = 157;
inline constexpr int kIconStatusByte = 356;
inline constexpr int kIconFlag4000000 = 158;
inline constexpr int kIconFlag10000000 = 265;
inline constexpr int kIconFlag20000000 = 267;
inline constexpr int kIconMarkerTool = 433;
inline constexpr int kIconAttachment = 481;

}  // namespace vview
