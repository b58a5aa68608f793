#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CraftingParts.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GProperty.h>

namespace rvui_crafting {

namespace {

uint32_t CraftingComponent(float fValue)
{
    if (!(fValue > 0.0f))
        return 0;
    if (fValue >= 255.0f)
        return 255;
    return static_cast<uint32_t>(static_cast<int>(fValue));
}

} // namespace

void SetupPulse(AnimatedValue& kPulse, float fFrom, float fTo, float fPeriod)
{
    kPulse.Setup(AnimatedValue::KIND_LINEAR, fFrom, fTo, fPeriod);
    kPulse.active = 0;
}

void RestartPulse(AnimatedValue& kPulse, float fNow)
{
    kPulse.Start(fNow, AnimatedValue::MODE_REPEAT, 1);
}

void PulseCursor(AnimatedValue& kPulse, GCtrl* pkCursor, float fNow)
{
    if (!kPulse.IsActive())
        RestartPulse(kPulse, fNow);
    kPulse.Update(fNow);
    if (pkCursor && pkCursor->IsVisible())
        TintImage(pkCursor, Argb(255.0f, kPulse.GetValue(), 0.0f, 255.0f));
}

uint32_t Argb(float fRed, float fGreen, float fBlue, float fAlpha)
{
    return CraftingComponent(fAlpha) << 24 | CraftingComponent(fRed) << 16 | CraftingComponent(fGreen) << 8 |
           CraftingComponent(fBlue);
}

void TintImage(GCtrl* pkImage, uint32_t uiArgb)
{
    if (pkImage)
        pkImage->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, uiArgb);
}

GImageCtrl* PlaceImage(GCtrl* pkParent, int32_t iImageId, const char* pcName, int iX, int iY)
{
    GImageCtrl* pkImage = rvui_dialog::MakePaletteImage(iImageId, 0);
    const GBitmap* pkBitmap = pkImage->GetBitmap();
    return rvui_dialog::Place(pkParent, pkImage, pcName, iX, iY, pkBitmap ? pkBitmap->GetWidth() : 0,
                              pkBitmap ? pkBitmap->GetHeight() : 0);
}

GImageCtrl* MakeHighlightCursor(GCtrl* pkParent, const char* pcName)
{
    GImageCtrl* pkCursor = PlaceImage(pkParent, IMAGE_CURSOR, pcName, 0, 0);
    pkCursor->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest, GColorCombine{22, 0});
    pkCursor->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor, GColorCombine{8, 8});
    TintImage(pkCursor, CURSOR_COLOR);
    rvui_announce::PassPresses(pkCursor);
    pkCursor->Show(false);
    return pkCursor;
}

} // namespace rvui_crafting
