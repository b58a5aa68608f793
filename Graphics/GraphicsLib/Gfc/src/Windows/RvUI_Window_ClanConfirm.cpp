/*
 * Opens the clan's yes/no question over the clan window and gives that window back on closing.
 * OnRestore covers the clan window and Close uncovers it, so the two calls must stay paired. Both
 * look the clan window up afresh and skip the step when Find returns null.
 */
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_ClanConfirm.h"

#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_Window_Clan.h"
#include "Graphics/GraphicsLib/Gfc/src/Windows/RvUI_WindowClassList.h"

KVUI_IMPLEMENT_CLASS(RvUI_Window_ClanConfirm, RvUI_Window_YesNo_WideVer)
RVUI_WINDOW_CLASS(RvUI_Window_ClanConfirm);

RvUI_Window_ClanConfirm::RvUI_Window_ClanConfirm() : RvUI_Window_YesNo_WideVer(0)
{
    SetName("ClanConfirm");
}

RvUI_Window_ClanConfirm::~RvUI_Window_ClanConfirm()
{
    RvUI_InterfaceManager::RemoveWindowHandle(GetHandle());
}

bool RvUI_Window_ClanConfirm::OnRestore(const void* pvOpenParam, const WindowRestoreParam* pkRestoreParam)
{
    const bool bRestored = OpenCentered(1, pvOpenParam, pkRestoreParam);
    SetInputDisabled(true);
    // The open result is not consulted: the clan window is covered even when bRestored is false.
    if (RvUI_Window_Clan* pkClan = RvUI_Window_Clan::Find())
        pkClan->SetCovered(true);
    return bRestored;
}

bool RvUI_Window_ClanConfirm::Close(const WindowStateParam* pkParam)
{
    const bool bClosed = RvUI_Window_YesNo_WideVer::Close(pkParam);
    if (RvUI_Window_Clan* pkClan = RvUI_Window_Clan::Find())
        pkClan->SetCovered(false);
    return bClosed;
}
