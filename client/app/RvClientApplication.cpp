#include "client/app/RvClientApplication.h"

#include "client/app/OptionFiles.h"
#include "client/app/RvClientLog.h"
#include "client/app/RvFirstTask.h"
#include "client/app/RvGameSystem.h"
#include "client/app/RvKeyConfig.h"
#include "client/app/RvKeyInputState.h"
#include "client/app/RvShaderLibrary.h"
#include "client/app/RvTaskManager.h"
#include "engine/system/NiLog.h"

#include <gfc/GApplication.h>

#include <cstdio>

namespace {

RvClientApplication::InputStateHooks g_kInputStateHooks;
RvClientApplication::UIHooks g_kUIHooks;

char* ClientWindowClassName()
{
    static char s_acName[NiAppFramework::WINDOW_CLASS_NAME_SIZE];
    RvClientApplication::FormatWindowClassName(RvClientApplication::CLIENT_VERSION, s_acName, sizeof(s_acName));
    return s_acName;
}

// The client starts without binary shaders (the default shader draws): the failure is logged.
void ShowShaderLibraryError(const char* pcText, const char* pcCaption)
{
    NiLogMessage(RvClientApplication::LOG_CHANNEL, "RvClientApplication::Initialize> %s: %s\n", pcCaption, pcText);
}

} // namespace

void RvClientApplication::FormatWindowClassName(float fVersion, char* pcBuffer, size_t uiSize)
{
    if (pcBuffer && uiSize)
        snprintf(pcBuffer, uiSize, "TALVERI Version %4.3fU", static_cast<double>(fVersion));
}

void RvClientApplication::SetInputStateHooks(const InputStateHooks& kHooks)
{
    g_kInputStateHooks = kHooks;
}

void RvClientApplication::SetUIHooks(const UIHooks& kHooks)
{
    g_kUIHooks = kHooks;
}

const RvClientApplication::UIHooks& RvClientApplication::GetUIHooks()
{
    return g_kUIHooks;
}

RvClientApplication* GetApplication()
{
    return dynamic_cast<RvClientApplication*>(NiAppFramework::GetInstance());
}

RvClientApplication::RvClientApplication() : NiAppFramework(ClientWindowClassName()), m_ucBonusFlag(0)
{
    RvTaskManager::GetInstance()->SetActive(true);

    // Defaults first, the settings program's file over them; neither replaces what the
    // command line and the start-up files gave.
    OptionStore kDisplay;
    AddOutsideOptionDefaults(kDisplay);
    kDisplay.Load(OUTSIDE_OPTION_FILE);
    OptionStore& kOptions = GetOutsideOptions();
    kOptions.MergeFrom(kDisplay, false);
    kOptions.SetBool("DialogOff", true);
    kOptions.SetBool("BackBufferLock", true);
    // The program loads the client message table right after this (the data tables sit
    // above this library).
}

RvClientApplication::~RvClientApplication()
{
    if (g_kInputStateHooks.pfnShutdown)
        g_kInputStateHooks.pfnShutdown();
}

void RvClientApplication::GetWindowSize(int& iWidth, int& iHeight)
{
    iWidth = 1024;
    iHeight = 768;
    int iValue;
    if (GetOutsideOptions().GetInt("ResolutionX", iValue) && iValue > 0)
        iWidth = iValue;
    if (GetOutsideOptions().GetInt("ResolutionY", iValue) && iValue > 0)
        iHeight = iValue;
}

bool RvClientApplication::Initialize()
{
    if (!NiAppFramework::Initialize())
        return false;
    // The icon, the shader folder and the screenshot folder come with the renderer and the
    // screenshots.
    RvGameSystem::InstallTimerClock();
    // The shader folder chosen by the pixel-shader version; the client goes on without it.
    InitShaderLibrary(GetRenderer(), &ShowShaderLibraryError);

    RvTaskManager* pkManager = RvTaskManager::GetInstance();
    RvFirstTask* pkFirst = new RvFirstTask;
    if (pkManager->RegisterTask(pkFirst, RvFirstTask::TASK_NAME, RvFirstTask::RUN_ORDER, 0.0f, true, true) == 0) {
        delete pkFirst;
        return false;
    }

    const bool bInside = GetInsideOptions().Load(INSIDE_OPTION_FILE);
    const bool bKeys = RvKeyConfig::GetInstance()->Load(KEY_CONFIG_OPTION_FILE);

    RvClientLog::Open();
    NiLogMessage(LOG_CHANNEL, "RvClientApplication::Initialize> window class \"%s\"\n", GetWindowClassName());
    NiLogMessage(LOG_CHANNEL, "RvClientApplication::Initialize> options: %u outside, %u inside (%s), keys (%s)\n",
                 static_cast<unsigned>(GetOutsideOptions().GetCount()),
                 static_cast<unsigned>(GetInsideOptions().GetCount()), bInside ? INSIDE_OPTION_FILE : "defaults",
                 bKeys ? KEY_CONFIG_OPTION_FILE : "defaults");
    if (GApplication* pkUI = GetUIApplication())
        NiLogMessage(LOG_CHANNEL, "RvClientApplication::Initialize> theme \"%s\" through %s\n",
                     pkUI->GetLoadedThemeFile().c_str(), pkUI->GetThemeDriverName().c_str());

    SetMaxFrameRate(DEFAULT_MAX_FRAME_RATE);

    // No cursor image: the engine's default one. The result is not needed: without a
    // software cursor the input state uses the clamped cursor position.
    if (g_kInputStateHooks.pfnInit)
        g_kInputStateHooks.pfnInit(GetRenderer(), GetMainWindow(), nullptr);
    if (g_kInputStateHooks.pfnShowCursor)
        g_kInputStateHooks.pfnShowCursor(false);
    // The UI manager on the toolkit, with its windows made in advance; it goes on without images.
    if (g_kUIHooks.pfnInitialize)
        g_kUIHooks.pfnInitialize(GetUIApplication(), GetUIDisplay(), GetWindowManager(), true);
    return true;
}

void RvClientApplication::UpdateFrameInput()
{
    NiInputSystem* pkSystem = GetInputSystem();
    if (g_kInputStateHooks.pfnUpdate)
        g_kInputStateHooks.pfnUpdate(pkSystem, GetAppTime());
    // The key configuration reads the same keyboard bits at the same moment, so that an
    // action's "pressed" and the input state's agree on every frame.
    NiInputKeyboard* pkKeyboard = pkSystem ? pkSystem->GetKeyboard() : nullptr;
    if (!pkKeyboard)
        return;
    RvKeyInputState* pkKeys = RvKeyInputState::GetInstance();
    for (int iKey = 1; iKey < RvKeyInputState::KEY_COUNT; ++iKey) {
        const unsigned int uiKey = static_cast<unsigned int>(iKey);
        const bool bDown = pkKeyboard->KeyIsDown(uiKey);
        const bool bWasDown = bDown ? !pkKeyboard->KeyWasPressed(uiKey) : pkKeyboard->KeyWasReleased(uiKey);
        pkKeys->SetKeyState(iKey, bDown, bWasDown);
    }
}

void RvClientApplication::OnRendererRecreated()
{
    if (g_kInputStateHooks.pfnScreenSize)
        g_kInputStateHooks.pfnScreenSize();
}

void RvClientApplication::EndOfFrame()
{
    // The next frame's key state starts from this frame's.
    RvKeyInputState::GetInstance()->BeginFrame();
}

void RvClientApplication::Terminate()
{
    NiLogMessage(LOG_CHANNEL, "RvClientApplication::Terminate> %u frames, %.3f s\n", GetFrameCount(),
                 static_cast<double>(GetAppTime()));
    RvTaskManager::GetInstance()->Shutdown();
    // The game state is torn down here once it exists; the UI manager before the toolkit goes.
    if (g_kUIHooks.pfnShutdown)
        g_kUIHooks.pfnShutdown();
    if (GetInsideOptions().Save(INSIDE_OPTION_FILE))
        NiLogMessage(LOG_CHANNEL, "RvClientApplication::Terminate> saved %s\n", INSIDE_OPTION_FILE);
    else
        NiLogMessage(LOG_CHANNEL, "RvClientApplication::Terminate> could not save %s\n", INSIDE_OPTION_FILE);
    RvKeyConfig* pkKeys = RvKeyConfig::GetInstance();
    if (pkKeys->IsModified() && pkKeys->Save(KEY_CONFIG_OPTION_FILE))
        NiLogMessage(LOG_CHANNEL, "RvClientApplication::Terminate> saved %s\n", KEY_CONFIG_OPTION_FILE);
    RvKeyConfig::DestroyInstance();
    NiAppFramework::Terminate();
}
