/*
 * Builds the radar view from a picture with frame images and a moon icon over it, and paints a
 * backdrop beneath them while the pointer is inside the radar window. HandleInput only asks for a
 * repaint on enter and leave; OnPaint reads the window's own pointer flag to decide on the
 * backdrop.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_RadarCtrl.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Radar.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"

#include <gfc/GDraw.h>
#include <gfc/GInputNames.h>

namespace {

void SetRadarImageFlags(GCtrl* pkControl)
{
    // Swaps the desktop hit-test flag for the no-hit one, then clears bits 0x20, 0x40 and 0x80 and
    // sets 0x10. The other bits and the second flag word are kept.
    uint32_t uiFlags = (pkControl->GetFlagWord1() & ~GFC_CF_HITTEST_DESKTOP) | GFC_CF_HITTEST_NOHIT;
    uiFlags = (uiFlags & ~0xE0u) | 0x10u;
    pkControl->SetCtrlFlags(uiFlags, pkControl->GetFlagWord2());
}

GImageCtrl* AddRadarImage(GCtrl* pkParent, int32_t iImageId, const char* pcName, int iX, int iY, int iSize)
{
    GImageCtrl* pkImage = rvui_dialog::MakePaletteImage(iImageId, 0);
    SetRadarImageFlags(pkImage);
    return rvui_dialog::Place(pkParent, pkImage, pcName, iX, iY, iSize, iSize);
}

} // namespace

RvUI_RadarCtrl::RvUI_RadarCtrl(int32_t iWindowHandle) : GCtrl(0x1100, GRect(), 0, 0, 0)
{
    SetName("RadarView");
    KvUI_ImageCtrl* pkPicture = new KvUI_ImageCtrl(nullptr, 0);
    pkPicture->SetGCD(GCD(iWindowHandle, GCD_KIND_PICTURE, 0));
    SetRadarImageFlags(pkPicture);
    radarPicture = rvui_dialog::Place(static_cast<GCtrl*>(this), pkPicture, "Picture", 0, 0, SIZE, SIZE);
    AddRadarImage(this, IMAGE_FRAME_BACK, "FrameBack", 107, 7, 36);
    AddRadarImage(this, IMAGE_FRAME_FRONT, "FrameFront", 107, 7, 36);
    moonIcon = AddRadarImage(this, IMAGE_MOON, "Moon", 113, 14, MOON_CELL);
}

RvUI_RadarCtrl::RvUI_RadarCtrl(const RvUI_RadarCtrl& kOther) = default;

RvUI_RadarCtrl::~RvUI_RadarCtrl() = default;

bool RvUI_RadarCtrl::HandleInput(GInputMessage& kInput)
{
    if (kInput.id == GFC_Input_Mouse_Message_OnEnter || kInput.id == GFC_Input_Mouse_Message_OnLeave)
        Invalidate();
    return GCtrl::HandleInput(kInput);
}

bool RvUI_RadarCtrl::CalcPreferredSize(GSize& kOut, int)
{
    kOut = GSize{preferredWidth, preferredHeight};
    return true;
}

void RvUI_RadarCtrl::OnPaint(GDrawContext& kContext, const GRect& kArea)
{
    RvUI_Window_Radar* pkWindow = KvUI_Cast<RvUI_Window_Radar>(GetWindowCtrl());
    // Without a radar window around the control the cast gives null and only the children are
    // painted.
    if (pkWindow && pkWindow->m_ucMouseInside) {
        kContext.PushEffect(GFx_Fill);
        kContext.GetFillFx().color = pkWindow->GetBackgroundColor();
        // The fill has to come before GCtrl::OnPaint, or it would cover what that paints; it runs
        // from 0 to 155 both ways.
        kContext.FillRect(GRect{0, 0, SIZE - 1, SIZE - 1});
        kContext.PopEffect(GFx_Fill);
    }
    GCtrl::OnPaint(kContext, kArea);
}
