#pragma once
// What the trade board's entry and own-entries windows share: the title band with its icon and label, the labels
// in the standard style, the bottom bar's push buttons, the texts of the message table formatted with UTF-8
// arguments, and amounts written with thousands separators.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_WindowCtrl.h"
#include "client/game/RvCoomon.h"

#include <gfc/GImageCtrl.h>
#include <gfc/GString.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace rvui_trade {

constexpr int32_t IMAGE_MINIMIZED = 61049;
constexpr int32_t IMAGE_TITLE_BAND = 62024;
constexpr int32_t IMAGE_ITEM_FRAME = 62030;
constexpr int32_t IMAGE_BOTTOM_BAR = 62031;
constexpr int32_t IMAGE_PRICE_FRAME = 62032;
constexpr int32_t IMAGE_CURRENCY = 62035;
constexpr size_t NAME_UNITS = 384;
constexpr uint32_t EMPTY_SLOT_COLOR = 0x1A9EC0E3u;

// "1,234,567": a comma every three digits from the right; negative amounts keep their sign.
std::string WithThousands(int64_t llValue);
// A text of the UI message table (empty for a missing id) as UTF-8.
std::string GfcUtf8(int32_t iTextId);
GString GfcText(int32_t iTextId);
// The text of the id formatted with the arguments, at most stUnits UTF-16 units.
GString FormatGfc(int32_t iTextId, std::initializer_list<RvCoomon::FormatArg> kArgs, size_t stUnits = NAME_UNITS);
// The bytes of a fixed text field up to its NUL (or its end).
std::string Field(const char* pcField, size_t stBytes);

// A label in the standard style and the given theme font (0: the style's own).
KvUI_LabelCtrl* MakeLabel(const char16_t* pcText, uint32_t uiFlags, uint16_t usFont = 0);
// Under the divider row: the title bar's row with only the close button, at the right end, then a one-pixel row.
void AddCloseTitleRow(KvUI_WindowCtrl* pkWindow, int32_t iHandle, int iSpaceBelow = 0);
// The frame pictures of style 0 and the title band (picture 62024, window width x iHeight at 0, 18), the close button at width - 15, 3, the title
// icon at 11, 30 and the title label at 56, 30 in the title font; the main layout holds a spacer of the band's
// height under the title bar, then a one-pixel row. Returns the title label.
KvUI_LabelCtrl* BuildTitleBand(KvUI_WindowCtrl* pkWindow, int32_t iHandle, int iBandHeight, int32_t iTitleText);
// A push button of the bottom bar, (7 x display columns + 14) x 17, addressed by the window's handle, the sub id
// and the index; the window holds it through its layout.
KvUI_ButtonCtrl* MakeBarButton(int32_t iHandle, int32_t iSubId, int32_t iIndex, const GString& kCaption,
                               const char* pcName);
// The bottom bar (picture 62031) along the window's bottom edge.
GImageCtrl* PlaceBottomBar(KvUI_WindowCtrl* pkWindow);
// The picture of a palette id into an image control (a missing picture leaves it empty).
void SetPicture(GImageCtrl* pkImage, int32_t iImageId);

} // namespace rvui_trade
