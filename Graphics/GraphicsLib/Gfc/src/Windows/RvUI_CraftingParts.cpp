/*
 * Draws the pulsing highlight of the crafting windows by turning a running value into the green
 * part of an image tint. A window sets up a pulse, makes the hidden cursor once and then calls
 * PulseCursor from its animation step. That step starts the pulse when needed, advances it, packs
 * the colour with Argb and hands it to TintImage.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_CraftingParts.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_AnnounceParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"

#include <gfc/GCtrl.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GProperty.h>

namespace rvui_crafting {

namespace {

uint32_t CraftingComponent(float fValue)
{
    // Written as a negated test so that NaN also ends up as 0; converting NaN to an integer would
    // be undefined.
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
    // Left inactive so that the first PulseCursor call starts the pulse at its own time.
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
    // Argb(255, 102, 0, 255) gives 0xFFFF6600, the same as CURSOR_COLOR, so a pulse at its lower
    // end matches the cursor's first tint.
    return CraftingComponent(fAlpha) << 24 | CraftingComponent(fRed) << 16 | CraftingComponent(fGreen) << 8 |
           CraftingComponent(fBlue);
}

void TintImage(GCtrl* pkImage, uint32_t uiArgb)
{
    if (pkImage)
        pkImage->Properties().SetColor(GFC_Control_Image_Color_Bitmap_Default, uiArgb);
}

GImageCtrl* MakeHighlightCursor(GCtrl* pkParent, const char* pcName)
{
    GImageCtrl* pkCursor = rvui_dialog::MakePaletteImage(IMAGE_CURSOR, 0);
    pkCursor->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Dest, GColorCombine{22, 0});
    pkCursor->Properties().SetCombine(GFC_Control_Image_Combine_Bitmap_Default_Factor, GColorCombine{8, 8});
    TintImage(pkCursor, CURSOR_COLOR);
    rvui_announce::PassPresses(pkCursor);
    const GBitmap* pkBitmap = pkCursor->GetBitmap();
    // Without a bitmap the cursor is still made and placed, at size 0 by 0.
    const int iWidth = pkBitmap ? pkBitmap->GetWidth() : 0;
    const int iHeight = pkBitmap ? pkBitmap->GetHeight() : 0;
    rvui_dialog::Place(pkParent, pkCursor, pcName, 0, 0, iWidth, iHeight);
    pkCursor->Show(false);
    return pkCursor;
}

} // namespace rvui_crafting
