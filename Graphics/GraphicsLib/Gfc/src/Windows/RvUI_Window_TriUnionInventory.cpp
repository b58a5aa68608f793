/*
 * Adapts the trade inventory window to the three-way fusion: the base builds its contents first,
 * then controls are restyled, hidden and added on top of that result. BuildContents depends on
 * this order, because the title icon, grid backdrop, command button and footer it works on come
 * from the base. OnRestore likewise moves the window after the base has restored it, so the
 * position set here is the later one.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TriUnionInventory.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_ExpertParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_ButtonCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

KVUI_IMPLEMENT_CLASS(RvUI_Window_TriUnionInventory, RvUI_Window_TradeInventory)
RVUI_WINDOW_CLASS(RvUI_Window_TriUnionInventory);

RvUI_Window_TriUnionInventory::RvUI_Window_TriUnionInventory()
{
    SetName("TriUnionInventory");
}

RvUI_Window_TriUnionInventory::RvUI_Window_TriUnionInventory(const RvUI_Window_TriUnionInventory& kOther)
    : RvUI_Window_TradeInventory(kOther), bottomButton(kOther.bottomButton)
{
}

RvUI_Window_TriUnionInventory::~RvUI_Window_TriUnionInventory()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_TriUnionInventory::BuildContents(int iArgument)
{
    RvUI_Window_TradeInventory::BuildContents(iArgument);
    SetBackgroundType(5, false);
    SetBackgroundColor(0xF000253Cu);
    SetMovable(false);
    if (KvUI_IconCtrl* pkTitle = GetTitleIcon()) {
        KvUI_Held<GBitmap> pkImage = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_OWN_TITLE);
        pkTitle->SetLayerBitmap(1, pkImage);
    }
    if (gridBackdrop)
        gridBackdrop->Show(false);
    // The bar lays out this window's button alone: the base's own button gives its place up.
    if (commandButton)
        commandButton->Show(false);
    // The button sits inside the footer, so without a footer none is made and GetBottomButton can
    // return null.
    if (footerImage) {
        const char16_t* pcCaption = KvUI_GFCManager::GetGFCMessageText(TEXT_BUTTON);
        KvUI_ButtonCtrl* pkButton =
            rvui_expert::MakeCommonButton(KvUI_GFCManager::GetControlHandle(this), 0, pcCaption, 0);
        bottomButton =
            rvui_dialog::Place(footerImage, pkButton, "Bottom", 3, 1, rvui_expert::CommonButtonWidth(pcCaption), 17);
    }
}

bool RvUI_Window_TriUnionInventory::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    const bool bOpened = RvUI_Window_TradeInventory::OnRestore(pvOpenParam, pkRestoreParam);
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // On a 1024 x 768 screen this gives x = 173 + 308 = 481 and y = 441 / 2 = 220. The reward
    // window in mode 0 starts at x = 173 and is 268 wide, which leaves 40 pixels between the two;
    // change both formulas together.
    MoveTo((iScreenWidth - 678) / 2 + 308, (iScreenHeight - 327) / 2);
    return bOpened;
}
