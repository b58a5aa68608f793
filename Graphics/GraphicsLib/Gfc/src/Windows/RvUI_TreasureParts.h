#pragma once
// What the treasure and contract windows share: the accept-style image button with its strip of four 28-pixel
// states, the timer bar with its "mm:ss" text, and the bar of two text buttons pushed to either end.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <cstdint>

class GCtrl;
class GImageCtrl;
class KvUI_BitmapFontCtrl;
class KvUI_ImgButtonCtrl;

namespace rvui_treasure {

constexpr int32_t IMAGE_BAR = 62031;
constexpr int32_t IMAGE_STRIP = 62075;
constexpr int STRIP_CELL = 28;

// The 88 x 28 image button of the window, placed at (x, y), posting the button number.
KvUI_ImgButtonCtrl* PlaceStripButton(GCtrl* pkWindow, const char* pcName, int iX, int iY, int32_t iButton,
                                     int32_t iTextId);
// The strip's state cell 0-3 (normal, over, pressed, disabled).
void MoveStrip(KvUI_ImgButtonCtrl* pkButton, int iCell);
// The strip cell a window message of the image button asks for, -1 for another message.
int StripCellOf(uint16_t usMessageId);
// The timer bar at y across the window, its text at x in it.
KvUI_BitmapFontCtrl* PlaceTimer(GCtrl* pkWindow, int iY, int iTextX);
void ShowTime(KvUI_BitmapFontCtrl* pkTimer, int32_t iMinutes, int32_t iSeconds);
// The button bar at y across the window with buttons 0 and 1 (held in apkButtons); a width of 0 sizes a button to
// its caption: 7 pixels a display column and 14.
GImageCtrl* PlaceButtonBar(GCtrl* pkWindow, int iY, const int32_t (&aiTextIds)[2], const int (&aiWidths)[2],
                           GRef<KvUI_ButtonCtrl> (&apkButtons)[2]);
int CaptionWidth(int32_t iTextId);
// A button of the bar at its new width, the bar laid out again.
void ResizeInBar(GImageCtrl* pkBar, GCtrl* pkButton, int iWidth);

} // namespace rvui_treasure
