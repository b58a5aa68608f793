/*
 * Gives party windows a common frame and a panel background. BuildFrame reads the window's width
 * and handle first, so both must be set beforehand; then it adds the title row, the top picture,
 * the icon and the title, in that order because the last two go inside the picture.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_PartyBoardParts.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_Held.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_IconCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_LabelCtrl.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_MessageIds.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_DialogParts.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_TradeBoardParts.h"

namespace rvui_party {

KvUI_LabelCtrl* BuildFrame(KvUI_WindowCtrl* pkWindow, int32_t iTitleTextId, bool bMinimize)
{
    const int32_t iHandle = KvUI_GFCManager::GetControlHandle(pkWindow);
    const int w = pkWindow->GetWidth();
    if (KvUI_Held<GBitmap> pkIcon = KvUI_GFCManager::GetImageFromPaletteById(IMAGE_MINIMIZED)) {
        pkWindow->SetMinimizeIcon(pkIcon);
    }
    pkWindow->BuildTitleRow(pkWindow->GetMainLayout(), iHandle, true, bMinimize, false);
    GImageCtrl* pkTop =
        rvui_dialog::Place(pkWindow, rvui_dialog::MakePaletteImage(IMAGE_TOP, 0), "Top", 0, TOP_Y, w, TOP_HEIGHT);
    pkWindow->AddTitleIcon(8, 8, iHandle, true);
    // The icon starts as a child of the window and is moved into the picture; one with another
    // parent stays where it is.
    if (KvUI_IconCtrl* pkIcon = pkWindow->GetTitleIcon(); pkIcon && pkIcon->GetParentCtrl() == pkWindow) {
        pkWindow->RemoveChild(pkIcon);
        pkTop->AddChild(pkIcon);
    }
    KvUI_LabelCtrl* pkTitle = rvui_trade::MakeLabel(rvui_trade::Text(iTitleTextId).GetBuffer(), 7);
    rvui_dialog::SetThemeFont(pkTitle, GFC_Control_Label_Font_Text_Default,
                              GFC_Control_Theme_KvUI_Theme_Font_16ptShadow);
    // The label leaves 12 free on the right: a window 300 wide gives it 240, from 48 to 288.
    return rvui_dialog::Place(pkTop, pkTitle, "Title", 48, 18, w - 60, 20);
}

GImageCtrl* AddPanel(GCtrl* pkParent, const char* pcName, int iX, int iY, int iWidth, int iHeight)
{
    return rvui_dialog::Place(pkParent, rvui_dialog::MakeFilledBox(PANEL_COLOR, 0x310), pcName, iX, iY, iWidth,
                              iHeight);
}

} // namespace rvui_party
