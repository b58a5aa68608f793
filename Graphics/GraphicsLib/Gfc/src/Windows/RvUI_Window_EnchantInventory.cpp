/*
 * Reshapes the trade inventory into a fixed panel beside the enchant window. The base class builds
 * the controls and handles opening; this code then restyles, hides or moves what the base left in
 * its members. Each override therefore calls the base first, and the changes made here come after
 * it.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_EnchantInventory.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

KVUI_IMPLEMENT_CLASS(RvUI_Window_EnchantInventory, RvUI_Window_TradeInventory)
RVUI_WINDOW_CLASS(RvUI_Window_EnchantInventory);

RvUI_Window_EnchantInventory::RvUI_Window_EnchantInventory() : RvUI_Window_TradeInventory()
{
    SetName("EnchantInventory");
}

RvUI_Window_EnchantInventory::RvUI_Window_EnchantInventory(const RvUI_Window_EnchantInventory& kOther)
    : RvUI_Window_TradeInventory(kOther)
{
}

RvUI_Window_EnchantInventory::~RvUI_Window_EnchantInventory()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_EnchantInventory::BuildContents(int iArgument)
{
    RvUI_Window_TradeInventory::BuildContents(iArgument);
    SetBackgroundType(5, true);
    SetBackgroundColor(BACKGROUND_COLOR);
    SetMovable(false);
    if (KvUI_IconCtrl* pkTitleIcon = GetTitleIcon()) {
        KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_TITLE_ICON);
        pkTitleIcon->SetLayerBitmap(1, pkImage);
    }
    // The boxes are hidden, not released, so the inherited members still refer to them.
    for (GImageCtrl* pkBox : valueBoxes)
        if (pkBox)
            pkBox->Show(false);
    if (gridBackdrop)
        gridBackdrop->Show(false);
    // The bar keeps its row; its button is centred on the bar again.
    if (footerImage && commandButton)
        commandButton->SetPlacement(kGPlaceKeepZOrder, (footerImage->GetWidth() - commandButton->GetWidth()) / 2, 1,
                                    commandButton->GetWidth(), commandButton->GetHeight());
}

bool RvUI_Window_EnchantInventory::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    const bool bOpened = RvUI_Window_TradeInventory::OnRestore(pvOpenParam, pkRestoreParam);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // The whole band is centred, not this window alone: on a screen 1920 wide the band starts at
    // (1920 - 792) / 2 = 564 and the window at 564 + 422 = 986. The size is read again on each
    // restore, so a changed resolution is picked up at the next opening.
    MoveTo((iScreenWidth - BAND_WIDTH) / 2 + OFFSET_X, (iScreenHeight - HEIGHT) / 2);
    return bOpened;
}
