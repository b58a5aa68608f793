/*
 * Shows one picture in a window of the same size and moves it into the bottom-right corner of the
 * screen on each restore. BuildContents has to run first, since the corner position is computed
 * from the size it takes from the bitmap.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_TitleLogo.h"

#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"

KVUI_IMPLEMENT_CLASS(RvUI_Window_TitleLogo, KvUI_WindowCtrl)
RVUI_WINDOW_CLASS(RvUI_Window_TitleLogo);

RvUI_Window_TitleLogo::RvUI_Window_TitleLogo() : KvUI_WindowCtrl({.movable = 0, .soundEnabled = 0, .activatable = 0})
{
    SetName("TitleLogo");
}

RvUI_Window_TitleLogo::~RvUI_Window_TitleLogo()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

void RvUI_Window_TitleLogo::BuildContents(int iArgument)
{
    GImageCtrl* pkLogo = rvui_dialog::MakePaletteImage(IMAGE_LOGO, 0);
    int iWidth = 0;
    int iHeight = 0;
    // Without a bitmap both the picture and the window stay 0 x 0.
    if (GBitmap* pkBitmap = pkLogo->GetBitmap()) {
        iWidth = pkBitmap->GetWidth();
        iHeight = pkBitmap->GetHeight();
    }
    rvui_dialog::Place(this, pkLogo, "Logo", 0, 0, iWidth, iHeight);
    SetPlacement(kGPlaceKeepPosition | kGPlaceKeepZOrder, 0, 0, iWidth, iHeight);
    SetBackgroundType(5, true);
    SetBackgroundColor(0x00000000u);
    KvUI_WindowCtrl::BuildContents(iArgument);
}

bool RvUI_Window_TitleLogo::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    int iScreenWidth = 0;
    int iScreenHeight = 0;
    KvUI_GFCManager::GetScreenSize(iScreenWidth, iScreenHeight);
    // A 200 x 100 logo on a 1024 x 768 screen goes to (824, 668), before the base restores the
    // window.
    MoveTo(iScreenWidth - GetWidth(), iScreenHeight - GetHeight());
    return KvUI_WindowCtrl::OnRestore(pvOpenParam, pkRestoreParam);
}
