/*
 * Connects the application shell and the fade task to the UI managers through function pointers.
 * InstallUIManagerHooks fills one table for RvClientApplication and gives RvFadeInOutTask a fade
 * starter and a query. Most entries point straight at static manager functions; the small
 * functions above it adapt arguments or add a log line. Nothing here keeps state, so calls take
 * effect in the managers themselves.
 */
#include "Graphics/GraphicsLib/Gfc/src/UIManagerHooks.h"

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/RvUI_InterfaceManager.h"
#include "client/app/RvClientApplication.h"
#include "client/app/RvFadeInOutTask.h"
#include "engine/system/NiLog.h"

namespace {

void PostByteEvent(uint8_t ucValue)
{
    KvUI_GFCManager::PostEventMessage(new KvUI_ByteEvent(35, ucValue), false);
}

// The colour is the fade kind: 0 black, 1 white, 2 (fade in) the last fade-out colour; the
// interface manager starts no fade for any other.
void Fade(bool bFadeOut, uint32_t uiColour, float fSeconds)
{
    // The unsigned value is tested before the cast, so anything above 2 becomes -1: 5 gives -1,
    // and so does 0xFFFFFFFF.
    const int iKind = uiColour <= 2u ? static_cast<int>(uiColour) : -1;
    if (bFadeOut)
        KvUI_GFCManager::StartScreenFadeOut(iKind, fSeconds);
    else
        KvUI_GFCManager::StartScreenFadeIn(iKind, fSeconds);
}

bool StartUIManager(GApplication* pkApplication, GDisplayDriverD3D9* pkDrawDevice, GWindowManagerWin32* pkWindowManager,
                    bool bPreCreate)
{
    // The result only tells whether the images loaded; the log reports a started manager either
    // way, and the caller gets the same flag.
    const bool bImages = RvUI_InterfaceManager::Initialize(pkApplication, pkDrawDevice, pkWindowManager, bPreCreate);
    NiLogMessage(0, "RvUI_InterfaceManager::Initialize> UI manager started, %s\n",
                 bImages ? "every image loaded" : "some images missing");
    return bImages;
}

void StopUIManager()
{
    RvUI_InterfaceManager::Shutdown();
    NiLogMessage(0, "RvUI_InterfaceManager::Shutdown> UI manager stopped\n");
}

} // namespace

void InstallUIManagerHooks()
{
    RvClientApplication::UIHooks kHooks;
    kHooks.pfnInitialize = &StartUIManager;
    kHooks.pfnShutdown = &StopUIManager;
    kHooks.pfnUpdate = &RvUI_InterfaceManager::Update;
    kHooks.pfnIsTextInputFocused = &KvUI_GFCManager::IsTextInputFocused;
    kHooks.pfnSetSoundEnabled = &KvUI_GFCManager::SetSoundEnabled;
    kHooks.pfnPostByteEvent = &PostByteEvent;
    kHooks.pfnLoadWindowLayout = &RvUI_InterfaceManager::LoadWindowInfo;
    kHooks.pfnSaveWindowLayout = &RvUI_InterfaceManager::SaveWindowInfo;
    RvClientApplication::SetUIHooks(kHooks);
    RvFadeInOutTask::SetFadeHandler(&Fade);
    RvFadeInOutTask::SetFadingQuery(&KvUI_GFCManager::IsScreenFading);
}
