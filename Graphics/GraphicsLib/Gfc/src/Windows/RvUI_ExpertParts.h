#pragma once
// What the expert, rank-down and alignment windows build alike: the bottom bar's common button sized to its
// caption, and bitmap-font texts set from a format.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_BitmapFontCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GLabelCtrl.h>

#include <cstdint>

namespace rvui_expert {

// A push button (display columns of the caption + 2) x 7 by 17 with the common look and the 14-point font,
// addressed by the window's handle and the item index.
KvUI_ButtonCtrl* MakeCommonButton(int32_t iHandle, int32_t iItemIndex, const char16_t* pcCaption, int32_t iSoundType);
int CommonButtonWidth(const char16_t* pcCaption);
// A bitmap-font text in that font and colour (0 keeps the font's own).
KvUI_BitmapFontCtrl* MakeFontText(int32_t iFontId, uint32_t uiColor, const char* pcText);
// The text of a format with one integer or one floating-point value.
void SetFontTextInt(KvUI_BitmapFontCtrl* pkText, const char* pcFormat, int32_t iValue);
void SetFontTextFloat(KvUI_BitmapFontCtrl* pkText, const char* pcFormat, double dValue);
// A label of the standard style (control flags 16) with the label flags.
GLabelCtrl* MakeLabel(const char16_t* pcText, uint32_t uiLabelFlags);
// The size of the image control's bitmap; the fallback without one.
GSize BitmapSize(const GImageCtrl* pkImage, GSize kFallback);
// The title row of the expert and alignment windows: the minimised icon, frame style 1, the minimise and close
// buttons, the title icon and the title text (16-point shadowed, up to the window's right edge).
void BuildTitleRow(KvUI_WindowCtrl* pkWindow, int32_t iMinimizedImage, const char16_t* pcTitle);
// The bottom band (image 62031 over the last 19 rows) with the close button at its right end (item index 0,
// sub-id -1); the button, held by the band.
KvUI_ButtonCtrl* BuildCloseBand(KvUI_WindowCtrl* pkWindow, int32_t iCaptionTextId);
// The hidden shade over the whole window, held by the window.
GImageCtrl* BuildCover(KvUI_WindowCtrl* pkWindow);
// The heading of the modal expert windows in the main layout: the divider row, a 17-pixel gap, a black line,
// then picture 62024 of the height holding the label after an 11-pixel gap.
void BuildHeading(KvUI_WindowCtrl* pkWindow, int iHeight, GLabelCtrl* pkLabel, int iLabelHeight);
// The control takes no pointer (flags 0x3000 set, 0x4000 cleared).
void NoHits(GCtrl* pkControl);
// Common buttons of GFC texts centred along a bottom strip with the spacing between them, addressed by the window's
// handle, the sub id and their index; the buttons go into apkButtons (the window holds a reference to each).
void PlaceButtonStrip(GCtrl* pkStrip, int32_t iHandle, const int32_t* aiTexts, const char* const* apcNames, int iCount,
                      int iSpacing, int32_t iSubId, GRef<KvUI_ButtonCtrl>* apkButtons);

} // namespace rvui_expert
