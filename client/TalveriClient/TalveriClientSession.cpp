#include "client/TalveriClient/TalveriClientSession.h"

#include "Graphics/GraphicsLib/Gfc/src/UIManagerHooks.h"
#include "client/TalveriClient/TalveriClientTasks.h"
#include "client/app/OptionFiles.h"
#include "client/app/RvClientApplication.h"
#include "client/app/RvClientLog.h"
#include "client/app/RvFrameEndTask.h"
#include "client/data/RvClientMessageTable.h"
#include "client/graphics/KvInputState.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/tasks/RvCutSceneWindowsOfUi.h"
#include "client/theme/renderers/GBitmapCtrlThemeModule.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiRefObject.h"

#include <gfc/GApplication.h>
#include <gfc/GFont.h>

#include <d3d9calls.h>
#include <windows.h>

namespace {

constexpr const char* THEME_FILE = "Interface/Themes/Talveri.thm";

// Client message texts for the start-up's error boxes; null when the table is not there.
const char* ClientMessageText(unsigned int uiMessageId)
{
    const RvClientMessageTable* pkMessages = RvClientMessageTable::GetInstance();
    const RvStringDataTable* pkTable = pkMessages ? pkMessages->GetTable() : nullptr;
    return pkTable ? pkTable->FindText(static_cast<int32_t>(uiMessageId)) : nullptr;
}

// The client input state sits above the application's library: the application reaches it
// through these hooks, and the frame's end draws the software cursor last.
void InstallInputState()
{
    RvClientApplication::InputStateHooks kHooks;
    kHooks.pfnInit = &InitInputState;
    kHooks.pfnShowCursor = &ShowSoftwareCursor;
    kHooks.pfnUpdate = &UpdateInputState;
    kHooks.pfnShutdown = &ShutdownInputState;
    kHooks.pfnScreenSize = &UpdateInputScreenSize;
    RvClientApplication::SetInputStateHooks(kHooks);
    RvFrameEndTask::SetLastDrawing(&DrawSoftwareCursor);
}

} // namespace

void TalveriClientSession::StopEngine()
{
    RvClientMessageTable::DeleteInstance();
    NiEngineShutdown();
    unsigned int uiAlive = NiRefObject::GetTotalObjectCount();
    NiLogMessage(RvClientLog::CHANNEL, "TalveriClient> engine stopped: %u engine objects alive (%u at start)\n",
                 uiAlive, m_uiObjectsAtStart);
    NiLogMessage(RvClientLog::CHANNEL, "TalveriClient> %ld kit objects alive\n", GLiveObjectCount());
}

int TalveriClientSession::Start(const char* pcCommandLine)
{
    m_uiObjectsAtStart = NiRefObject::GetTotalObjectCount();
    // The graphics layer keeps a record of its calls only where a run's inspector asks for one: every call pays for
    // its copy.
    const size_t uiCallsKept = plat::d3d9::KeepCallsAsSet();
    NiEngineStartup();
    // No morph worker manager is made: every morph runs on the thread that updates its controller.
    RegisterClientTasks();

    FillStartupOptions(pcCommandLine);

    m_pkApp = new RvClientApplication;
    // The application object's set-up ends with the client message table.
    const bool bMessages = LoadClientMessageTable();

    int iWidth;
    int iHeight;
    RvClientApplication::GetWindowSize(iWidth, iHeight);
    if (!m_pkApp->CreateMainWindow(RvClientApplication::WINDOW_CAPTION, iWidth, iHeight)) {
        delete m_pkApp;
        m_pkApp = nullptr;
        StopEngine();
        return CLIENT_EXIT_FAILED;
    }

    NiAppFramework::SetThemeFile(THEME_FILE);
    NiAppFramework::SetMessageTextSource(&ClientMessageText);
    // The client's theme file through the bitmap theme's loader; the stub theme only when no theme file loads.
    // Fonts are the installed faces (fixed metrics when none is found).
    GSetFreeTypeFonts(true);
    GBitmapCtrlThemeModule::UseBitmapTheme();
    GRegisterThemeDriver(GThemeDriver{kGStubThemeDriverName, &GCreateStubTheme});
    InstallInputState();
    InstallUIManagerHooks();
    // The cut-scenes' and event directions' message lines and balloons go to the UI's windows.
    RvCutSceneWindowsOfUi::Install(true);

    if (!m_kInstanceLock.Acquire(RvClientApplication::CLIENT_VERSION, m_pkApp->GetMainWindow())) {
        delete m_pkApp;
        m_pkApp = nullptr;
        StopEngine();
        return CLIENT_EXIT_REFUSED;
    }

    if (!m_pkApp->StartUp()) {
        NiLogMessage(RvClientLog::CHANNEL, "TalveriClient> start-up failed\n");
        m_pkApp->Terminate();
        delete m_pkApp;
        m_pkApp = nullptr;
        m_kInstanceLock.Release();
        StopEngine();
        RvClientLog::Close();
        return CLIENT_EXIT_FAILED;
    }

    if (!StartLoadItemCache())
        NiLogMessage(RvClientLog::CHANNEL, "TalveriClient> resource cache task not registered\n");
    if (!bMessages)
        NiLogMessage(RvClientLog::CHANNEL, "TalveriClient> client message table not loaded\n");

    char acLoginId[64];
    if (GetOutsideOptions().GetString("id", acLoginId, sizeof(acLoginId)))
        NiLogMessage(RvClientLog::CHANNEL, "TalveriClient> login id [%s]\n", acLoginId);
    NiLogMessage(RvClientLog::CHANNEL, "TalveriClient> started, main window %dx%d, frame loop running\n",
                 m_pkApp->GetFrameBufferWidth(), m_pkApp->GetFrameBufferHeight());
    if (uiCallsKept)
        NiLogMessage(RvClientLog::CHANNEL, "TalveriClient> the graphics layer's log keeps its last %zu calls\n",
                     uiCallsKept);
    return 0;
}

void TalveriClientSession::Stop(int iExitCode)
{
    if (!m_pkApp)
        return;
    m_pkApp->Terminate();
    RvCutSceneWindowsOfUi::Install(false);
    // The cached models go while the renderer is there: their geometry's device buffers are the renderer's to free.
    DestroyLoadItemManager();
    delete m_pkApp;
    m_pkApp = nullptr;
    m_kInstanceLock.Release();
    StopEngine();
    NiLogMessage(RvClientLog::CHANNEL, "TalveriClient> end (%d)\n", iExitCode);
    RvClientLog::Close();
}
