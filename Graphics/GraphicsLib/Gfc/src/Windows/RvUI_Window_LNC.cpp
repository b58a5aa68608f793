/*
 * Builds the alignment window and moves its marker along the scale. BuildContents makes the
 * controls and keeps references to the ones that change later; SetAlignment gets a position and
 * two colours from PlaceOf, which depends on nothing but its argument, and applies them. The value
 * itself is not stored, so a rebuild puts the marker back at x 0 in green until SetAlignment is
 * called again. Before BuildContents has run the references are null and SetAlignment changes no
 * control.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_LNC.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include <gfc/GProperty.h>

KVUI_IMPLEMENT_CLASS(RvUI_Window_LNC, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_LNC);

using rvui_dialog::Place;

namespace {

constexpr uint32_t LNC_GREEN = 0xFF00FF00u;

// The image in its bitmap's size at the place.
GImageCtrl* LncPlaceImage(GCtrl* pkParent, int32_t iImage, uint32_t uiFlags, const char* pcName, int iX, int iY)
{
    GImageCtrl* pkImage = rvui_dialog::MakePaletteImage(iImage, uiFlags);
    const GSize kSize = rvui_expert::BitmapSize(pkImage, GSize{32, 32});
    return Place(pkParent, pkImage, pcName, iX, iY, kSize.width, kSize.height);
}

} // namespace

RvUI_Window_LNC::RvUI_Window_LNC() : KvUI_WindowCtrl()
{
    SetName("LNC");
}

// The copy refers to the same controls as the source and builds none of its own.
RvUI_Window_LNC::RvUI_Window_LNC(const RvUI_Window_LNC& kOther)
    : KvUI_WindowCtrl(kOther), markerFrame(kOther.markerFrame), markerIcon(kOther.markerIcon),
      indicator(kOther.indicator)
{
    button[0] = kOther.button[0];
}

RvUI_Window_LNC::~RvUI_Window_LNC()
{
    // GetHandle still works here because the base part is destroyed after this body.
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_LNC::ReleaseControls()
{
    button[0].Reset();
    indicator.Reset();
    markerIcon.Reset();
    markerFrame.Reset();
}

void RvUI_Window_LNC::BuildContents(int iArgument)
{
    ReleaseControls();
    // Kept in a string of its own because the same text gives the button's width and then labels
    // it.
    const GString kCaption(KvUI_GFCManager::GetGFCMessageText(TEXT_BUTTON));
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(this);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, WIDTH, HEIGHT);
    rvui_expert::BuildTitleRow(this, IMAGE_MINIMIZED, KvUI_GFCManager::GetGFCMessageText(TEXT_TITLE));
    const int w = GetWidth();

    GImageCtrl* pkScale = LncPlaceImage(this, IMAGE_SCALE, 0, "Scale", 5, 40);
    GImageCtrl* pkIndicator = LncPlaceImage(pkScale, IMAGE_INDICATOR, 0, "Indicator", 0, 0);
    pkIndicator->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, LNC_GREEN);
    indicator = pkIndicator;

    GImageCtrl* pkFrame = rvui_dialog::MakePaletteImage(IMAGE_MARKER_FRAME, 0x300);
    pkFrame->Properties().SetCombine(GFC_Control_Image_Combine_Inner, GColorCombine{22, 0});
    pkFrame->Properties().SetColor(GFC_Control_Image_Color_Inner, 0x1A9EC0E3u);
    markerFrame = Place(pkScale, pkFrame, "MarkerFrame", 0, 203, 32, 32);
    GImageCtrl* pkMarker = rvui_dialog::MakePaletteImage(IMAGE_MARKER, 0);
    pkMarker->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, LNC_GREEN);
    // The icon is a child of the frame, so SetAlignment moves the frame and the icon goes along
    // with it.
    markerIcon = Place(pkFrame, pkMarker, "Marker", 0, 0, 32, 32);

    GImageCtrl* pkBar = Place(this, rvui_dialog::MakePaletteImage(IMAGE_BOTTOM_BAR, 16), "ButtonBar", 0, 460, w, 19);
    // The bar's row holds the button then a gap of 3: the button ends 3 pixels before the bar's right edge.
    const int iButtonWidth = rvui_expert::CommonButtonWidth(kCaption.GetBuffer());
    button[0] = Place(pkBar, rvui_expert::MakeCommonButton(iHandle, 0, kCaption.GetBuffer(), 2), "Button",
                      w - 3 - iButtonWidth, 1, iButtonWidth, 17);

    KvUI_WindowCtrl::BuildContents(iArgument);
}

// The zones start at x 0, 154 and 394. -7500 lies halfway through the first and gives 77; 0 gives
// 154 + 119 = 273, because the float step is slightly below 0.0001 and the product falls just
// short of 120. The result is not clamped to the scale: 15000 gives an x well past 547.
RvUI_Window_LNC::Placement RvUI_Window_LNC::PlaceOf(int32_t iValue)
{
    // Single-precision constants taken at extended precision, truncated toward zero: 10000 gives 547, not 548.
    const long double ldValue = iValue;
    const long double ld5000 = 5000.0f;
    const long double ldStep2 = 0.0002f;
    const long double ldStep1 = 0.0001f;
    const long double ldOne = 1.0f;
    const long double ldOuter = 154.0f;
    const long double ldMiddle = 240.0f;
    // -5000 belongs to the lower zone and 5000 to the upper one, and the zones join without a
    // jump: -5000 gives 154 and 5000 gives 394.
    if (iValue <= -5000)
        return {static_cast<int>((ldOne + (ldValue + ld5000) * ldStep2) * ldOuter), 0xFF0000FFu, 0xFF00A8FFu};
    if (iValue < 5000)
        return {154 + static_cast<int>((ldValue + ld5000) * ldStep1 * ldMiddle), LNC_GREEN, LNC_GREEN};
    return {394 + static_cast<int>((ldValue - ld5000) * ldStep2 * ldOuter), 0xFFFF0000u, 0xFFF80000u};
}

void RvUI_Window_LNC::SetAlignment(int32_t iValue)
{
    const Placement kPlace = PlaceOf(iValue);
    if (markerIcon)
        markerIcon->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, kPlace.markerColor);
    if (indicator)
        indicator->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, kPlace.indicatorColor);
    // The frame keeps its own top and moves in x alone; the keep-size flag makes the two trailing
    // zeros irrelevant.
    if (markerFrame)
        markerFrame->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, kPlace.x, markerFrame->GetRect().top, 0, 0);
    if (indicator)
        indicator->SetPlacement(kGPlaceKeepSize | kGPlaceKeepZOrder, kPlace.x, 0, 0, 0);
    Invalidate();
}
