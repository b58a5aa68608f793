/*
 * Restyles the inherited trade inventory window for use next to the reconstruction window. The
 * base class builds the controls, and BuildContents then recolours, hides or moves some of them.
 * OnRestore pins the window to its part of a shared area that is centred on the screen.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ProductInventory.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

KVUI_IMPLEMENT_CLASS(RvUI_Window_ProductInventory, RvUI_Window_TradeInventory)
RVUI_WINDOW_CLASS(RvUI_Window_ProductInventory);

RvUI_Window_ProductInventory::RvUI_Window_ProductInventory()
{
    SetName("ProductInventory");
}

RvUI_Window_ProductInventory::RvUI_Window_ProductInventory(const RvUI_Window_ProductInventory& kOther)
    : RvUI_Window_TradeInventory(kOther), spare(kOther.spare)
{
}

RvUI_Window_ProductInventory::~RvUI_Window_ProductInventory()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_ProductInventory::BuildContents(int iArgument)
{
    // Must come first: the title icon, value boxes, backdrop, footer and button adjusted below are
    // the base class's controls.
    RvUI_Window_TradeInventory::BuildContents(iArgument);
    SetBackgroundType(5, true);
    SetBackgroundColor(BACKGROUND_COLOR);
    SetMovable(false);
    if (KvUI_IconCtrl* pkTitleIcon = GetTitleIcon())
        if (KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_TITLE_ICON)) {
            pkTitleIcon->SetLayerBitmap(1, pkImage);
        }
    // The controls are hidden, not removed, so base class code that still refers to them finds
    // them in place.
    for (GImageCtrl* pkHidden : {valueBoxes[0], valueBoxes[1], gridBackdrop})
        if (pkHidden)
            pkHidden->Show(false);
    // The bottom bar again: its one button centred on the window's width.
    if (footerImage && commandButton) {
        footerImage->SetPlacement(kGPlaceKeepZOrder, 0, 288, GetWidth(), 18);
        commandButton->SetPlacement(kGPlaceKeepZOrder, (GetWidth() - commandButton->GetWidth()) / 2, 1,
                                    commandButton->GetWidth(), commandButton->GetHeight());
    }
}

// The base class restores first and the window is moved afterwards, so this position wins over one
// set there. On a 1920 x 1080 screen x is (1920 - 746) / 2 + 376 = 963 and y is (1080 - 572) / 2 +
// 245 = 499. The other windows of the area must use the same width and height to stay lined up.
bool RvUI_Window_ProductInventory::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    const bool bOpened = RvUI_Window_TradeInventory::OnRestore(pvOpenParam, pkRestoreParam);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    MoveTo((iScreenWidth - AREA_WIDTH) / 2 + AREA_X, (iScreenHeight - AREA_HEIGHT) / 2 + AREA_Y);
    return bOpened;
}
