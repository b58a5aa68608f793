// The game client's entry: start-up, the frame loop and shutdown.
//
//  1. the engine's live objects are counted and the engine starts;
//  2. the program's option store takes the command line, "./cmdline.txt" and
//     "./TalveriClient.dat";
//  3. the application object is made (options, task manager);
//  4. the main window is created;
//  5. a second client is refused through the named mutex;
//  6. the start-up proper (renderer, input, the UI toolkit on the renderer's device with the
//     theme file, then the application's initialisation with the UI manager, and its log);
// then the frame loop runs until the main window closes, and the client shuts down: the
// application terminates (task manager, options), is deleted, and the engine stops and
// reports the engine objects still alive.

#include "Graphics/GraphicsLib/Gfc/src/UIManagerHooks.h"
#include "client/TalveriClient/TalveriClientTasks.h"
#include "client/app/OptionFiles.h"
#include "client/app/RvClientApplication.h"
#include "client/data/RvClientMessageTable.h"
#include "client/app/RvClientInstanceLock.h"
#include "client/app/RvClientLog.h"
#include "client/app/RvFrameEndTask.h"
#include "client/graphics/KvInputState.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/theme/renderers/GBitmapCtrlThemeModule.h"
#include "engine/system/NiEngine.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiRefObject.h"
#include "platform/modules/CommandLine.h"

#include <gfc/GApplication.h>
#include <gfc/GFont.h>

#include <windows.h>

namespace {

constexpr int CLIENT_EXIT_REFUSED = 1;
constexpr int CLIENT_EXIT_FAILED = 2;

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

void StopEngine(unsigned int uiObjectsAtStart)
{
    RvClientMessageTable::DeleteInstance();
    NiEngineShutdown();
    unsigned int uiAlive = NiRefObject::GetTotalObjectCount();
    NiLogMessage(RvClientLog::CHANNEL, "TalveriClient> engine stopped: %u engine objects alive (%u at start)\n",
                 uiAlive, uiObjectsAtStart);
    NiLogMessage(RvClientLog::CHANNEL, "TalveriClient> %ld kit objects alive\n", GLiveObjectCount());
}

int ClientMain(const char* pcCommandLine)
{
    const unsigned int uiObjectsAtStart = NiRefObject::GetTotalObjectCount();
    NiEngineStartup();
    // No morph worker manager is made: every morph runs on the thread that updates its controller.
    RegisterClientTasks();

    FillStartupOptions(pcCommandLine);

    RvClientApplication* pkApp = new RvClientApplication;
    // The application object's set-up ends with the client message table.
    const bool bMessages = LoadClientMessageTable();

    int iWidth;
    int iHeight;
    RvClientApplication::GetWindowSize(iWidth, iHeight);
    if (!pkApp->CreateMainWindow(RvClientApplication::WINDOW_CAPTION, iWidth, iHeight)) {
        delete pkApp;
        StopEngine(uiObjectsAtStart);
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

    RvClientInstanceLock kInstanceLock;
    if (!kInstanceLock.Acquire(RvClientApplication::CLIENT_VERSION, pkApp->GetMainWindow())) {
        delete pkApp;
        StopEngine(uiObjectsAtStart);
        return CLIENT_EXIT_REFUSED;
    }

    if (!pkApp->StartUp()) {
        NiLogMessage(RvClientLog::CHANNEL, "TalveriClient> start-up failed\n");
        pkApp->Terminate();
        delete pkApp;
        StopEngine(uiObjectsAtStart);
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
                 pkApp->GetFrameBufferWidth(), pkApp->GetFrameBufferHeight());

    const int iExitCode = pkApp->MainLoop();
    NiLogMessage(RvClientLog::CHANNEL, "TalveriClient> main window closed, shutting down\n");

    pkApp->Terminate();
    delete pkApp;
    DestroyLoadItemManager();
    kInstanceLock.Release();
    StopEngine(uiObjectsAtStart);
    NiLogMessage(RvClientLog::CHANNEL, "TalveriClient> end (%d)\n", iExitCode);
    RvClientLog::Close();
    return iExitCode;
}

} // namespace

int main(int argc, char** argv)
{
    plat::SetCommandLine(argc, argv);
    return ClientMain(plat::CommandLineArguments());
}
