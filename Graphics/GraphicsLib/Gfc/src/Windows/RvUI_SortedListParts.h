#pragma once
// The pieces the sorted member lists share (the clan window, the friend window): the five column headers with
// their sort icons over the list, and the captioned buttons along the bottom strip (the party window's strip lines
// its buttons up the same way).

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <gfc/GCtrl.h>

#include <cstdint>

namespace rvui_sorted_list {

constexpr int COLUMNS = 5;

// A caption's button width: its display columns x 7, and 14.
int CaptionWidth(int32_t iTextId);
// The column labels ("Header0".., text id 0: none) at y 58 and the clickable sort icons ("Sort0"..; sub id = the
// column) beside them; the window holds a reference to each icon in apkIcons.
void PlaceSortHeaders(GCtrl* pkWindow, int32_t iHandle, const int32_t aiTexts[COLUMNS],
                      GRef<KvUI_IconCtrl> apkIcons[COLUMNS]);
// Check-mode buttons from x 3 with 4 pixels between them, each as wide as its caption, addressed by the window's
// handle and its index; the window holds a reference to each in apkButtons.
void PlaceStripButtons(GCtrl* pkStrip, int32_t iHandle, const int32_t* aiTexts, const char* const* apcNames, int iCount,
                       GRef<KvUI_ButtonCtrl>* apkButtons);
// Lines the strip's buttons up again from x 3, 4 pixels apart, each at its present width: after a button's caption,
// and with it its width, changed, the ones after it move along.
void LineUpStripButtons(GRef<KvUI_ButtonCtrl>* apkButtons, int iCount);
// The list window's frame: its minimise picture, the frame images, the title icon, the minimise and close buttons
// at (iMinimizeX, iButtonY) and (iCloseX, iButtonY), and the title (16-point shadow) from (47, 3), 32 high, ending
// before the minimise button, which would lose its clicks under it.
void PlaceListFrame(KvUI_WindowCtrl* pkWindow, int32_t iHandle, int32_t iMinimizeImage, int32_t iTitleText,
                    int iMinimizeX, int iCloseX, int iButtonY);
// The band over the button strip at y 420, 34 high, with its text from x 12 in two lines.
void PlaceFooterBand(GCtrl* pkWindow, int32_t iTextId);
// Control flag 0x2: disabled.
void SetDisabled(GCtrl* pkControl, bool bDisabled);

} // namespace rvui_sorted_list
