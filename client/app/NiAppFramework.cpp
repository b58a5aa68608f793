/*
 * Carries the application from window creation through start-up and the frame loop to teardown.
 * StartUp builds the renderer first, because the input parameters and the UI display both take
 * something from it, and stops at the first step that fails. MainLoop then alternates between
 * pumping messages and OnIdle, which measures time before it ticks the task manager with the new
 * clock. Window messages come back through a static procedure that finds the object by a
 * file-level pointer. What a failed start-up has already made stays in the members until Terminate
 * or the destructor releases it.
 */
#include "client/app/NiAppFramework.h"

#include "client/app/OptionFiles.h"
#include "client/app/RvTaskManager.h"
#include "client/app/TestDataPath.h"
#include "engine/collision/NiDI8InputSystem.h"
#include "engine/system/NiColor.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiRenderer.h"

#include <gfc/GApplication.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The way from the static window procedure to the object, since Windows passes no this pointer. A
// second application takes it over from the first.
NiAppFramework* g_pkApplication = nullptr;

// A cap wait that somehow never reaches its time still ends.
constexpr int MAX_CAP_SLEEPS = 1000;

// There is no WS_THICKFRAME and no WS_MAXIMIZEBOX, so the user can minimise the window but not
// drag its border to a new size.
constexpr DWORD MAIN_WINDOW_STYLE = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Holds its own copy of the path. A pointer from GetThemeFile lasts until the next SetThemeFile.
std::string g_kThemeFile;
// Null until the entry sets it; the error boxes then fall back to the bare message numbers.
const char* (*g_pfnMessageText)(unsigned int) = nullptr;

// These numbers are handed to the text source as message ids, and are themselves what the user
// sees when it has no text for them.
constexpr unsigned int MESSAGE_CAPTION = 40000;
constexpr unsigned int MESSAGE_NO_INPUT_SYSTEM = 40001;
constexpr unsigned int MESSAGE_NO_INPUT_DEVICES = 40002;
constexpr unsigned int MESSAGE_DISPLAY_FAILED = 40003;
constexpr unsigned int MESSAGE_VIDEO_MODE_FAILED = 40004;

// Enumeration status codes that end the start-up without a message.
constexpr unsigned int INPUT_ENUM_PENDING = 0x80000032;

// Cooperative-level flags of the input system's keyboard and mouse.
constexpr unsigned int INPUT_FLAGS_WINDOWED = 0x90000000;
constexpr unsigned int INPUT_FLAGS_FULLSCREEN_MOUSE = 0x50000000;
constexpr unsigned int INPUT_RESERVED_VALUE = 2;
constexpr unsigned int MESSAGE_UI_FAILED = 40005;

} // namespace

// The window manager is made here and not in StartUp, because CreateMainWindow needs it before the
// renderer exists. The kit application and its display stay null until CreateUserInterface.
NiAppFramework::NiAppFramework(const char* pcWindowClassName)
    : m_acWindowClassName{}, m_pkWindowManager(new GWindowManagerWin32), m_pkUIApplication(nullptr),
      m_pkUIDisplay(nullptr), m_hWnd(nullptr), m_bClassRegistered(false), m_fAppTime(0.0f), m_fFrameTime(0.0f),
      m_fMaxFrameRate(0.0f), m_dLastFrameSeconds(0.0), m_dNextFrameSeconds(0.0), m_bClockStarted(false),
      m_uiFrameCount(0)
{
    if (pcWindowClassName) {
        // The array starts zeroed and at most 63 bytes are copied, so the terminator is always
        // there: a 70-character name keeps its first 63. A null name leaves an empty string.
        size_t uiLength = strnlen(pcWindowClassName, WINDOW_CLASS_NAME_SIZE - 1);
        memcpy(m_acWindowClassName, pcWindowClassName, uiLength);
    }
    g_pkApplication = this;
}

NiAppFramework::~NiAppFramework()
{
    // Terminate normally releases the input system; it holds the renderer.
    m_spInputSystem = nullptr;
    // The toolkit draws on the device, and the device goes before the window it was made for.
    // The window manager forgets the kit application first: the window's last messages pass it.
    m_pkWindowManager->SetApplication(nullptr);
    // The application goes before the display driver it was given. Both are still null when
    // start-up ended early, and delete then does nothing.
    delete m_pkUIApplication;
    delete m_pkUIDisplay;
    // With the renderer pointer null, a size message that arrives while the window is being
    // destroyed is ignored by OnWindowResize.
    m_spRenderer = nullptr;
    DestroyMainWindow();
    // The window manager unregisters the main window's class.
    delete m_pkWindowManager;
    // An application made later may have taken the pointer; it must keep receiving its window's
    // messages.
    if (g_pkApplication == this)
        g_pkApplication = nullptr;
}

NiAppFramework* NiAppFramework::GetInstance()
{
    return g_pkApplication;
}

// Falls back to the default handling while there is no application. During the framework's
// destructor the virtual call reaches the framework's own WindowProc, since the derived part is
// already gone.
LRESULT CALLBACK NiAppFramework::MainWindowProc(HWND hWnd, UINT uiMessage, WPARAM wParam, LPARAM lParam)
{
    if (g_pkApplication)
        return g_pkApplication->WindowProc(hWnd, uiMessage, wParam, lParam);
    return DefWindowProcA(hWnd, uiMessage, wParam, lParam);
}

LRESULT NiAppFramework::WindowProc(HWND hWnd, UINT uiMessage, WPARAM wParam, LPARAM lParam)
{
    switch (uiMessage) {
    case WM_SIZE:
        // Minimising reports a 0 x 0 client area, which is no size for a back buffer. Other size
        // changes pass the new client width in the low word and the height in the high word.
        if (wParam != SIZE_MINIMIZED && LOWORD(lParam) > 0 && HIWORD(lParam) > 0)
            OnWindowResize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_DESTROY:
        // The handle test keeps other windows from ending the program. It also fails after
        // DestroyMainWindow, which clears m_hWnd first, so that route posts no quit message.
        if (hWnd == m_hWnd) {
            m_hWnd = nullptr;
            PostQuitMessage(0);
        }
        return 0;
    default:
        return DefWindowProcA(hWnd, uiMessage, wParam, lParam);
    }
}

// Has to run before StartUp, which hands m_hWnd to the renderer and to the input system.
bool NiAppFramework::CreateMainWindow(const char* pcCaption, int iClientWidth, int iClientHeight)
{
    // The toolkit's window manager makes the main window; its messages reach WindowProc after
    // the manager's hooks and input translation.
    m_hWnd = m_pkWindowManager->CreateMainWindow(m_acWindowClassName, pcCaption, MAIN_WINDOW_STYLE, iClientWidth,
                                                 iClientHeight, &NiAppFramework::MainWindowProc);
    if (!m_hWnd) {
        NiLogMessage(LOG_CHANNEL, "NiAppFramework::CreateMainWindow> the window manager made no main window (%lu)\n",
                     static_cast<unsigned long>(GetLastError()));
        return false;
    }
    m_bClassRegistered = true;
    // Showing the window can already send WM_SIZE. No renderer exists at this point of the
    // start-up, so OnWindowResize returns at once.
    ShowWindow(m_hWnd, SW_SHOW);
    UpdateWindow(m_hWnd);
    return true;
}

void NiAppFramework::DestroyMainWindow()
{
    // A local copy is needed because the member is cleared before the window is destroyed. A
    // second call finds null and returns.
    HWND hWnd = m_hWnd;
    if (!hWnd)
        return;
    // Gone before WM_DESTROY arrives, so that no WM_QUIT is left for a later loop.
    m_hWnd = nullptr;
    // The handle may belong to a window that has already gone.
    if (IsWindow(hWnd))
        DestroyWindow(hWnd);
}

// The order is fixed by what the steps pass on: the input parameters hold the renderer, and the UI
// display starts on its device. Initialize comes last, so an override finds all three in place.
bool NiAppFramework::StartUp()
{
    if (!CreateRenderer())
        return false;
    if (!CreateInputSystem())
        return false;
    if (!CreateUserInterface())
        return false;
    return Initialize();
}

// Must be called before CreateUserInterface, which reads the path once; a null path is stored as
// an empty one.
void NiAppFramework::SetThemeFile(const char* pcThemeFile)
{
    g_kThemeFile = pcThemeFile ? pcThemeFile : "";
}

const char* NiAppFramework::GetThemeFile()
{
    return g_kThemeFile.c_str();
}

void NiAppFramework::SetMessageTextSource(const char* (*pfnSource)(unsigned int uiMessageId))
{
    g_pfnMessageText = pfnSource;
}

const char* NiAppFramework::GetMessageText(unsigned int uiMessageId)
{
    return g_pfnMessageText ? g_pfnMessageText(uiMessageId) : nullptr;
}

IDirect3DDevice9* NiAppFramework::GetRendererDevice() const
{
    return m_spRenderer ? m_spRenderer->GetD3DDevice() : nullptr;
}

// Blocks until the user closes the box. Without a text source, message 40003 appears as "40003"
// under the caption "40000". The log line is written first, so it is there while the box is still
// open.
void NiAppFramework::ShowStartupError(unsigned int uiMessageId)
{
    char acNumber[2][32];
    snprintf(acNumber[0], sizeof(acNumber[0]), "%u", uiMessageId);
    snprintf(acNumber[1], sizeof(acNumber[1]), "%u", MESSAGE_CAPTION);
    const char* pcText = g_pfnMessageText ? g_pfnMessageText(uiMessageId) : nullptr;
    const char* pcCaption = g_pfnMessageText ? g_pfnMessageText(MESSAGE_CAPTION) : nullptr;
    NiLogMessage(LOG_CHANNEL, "NiAppFramework::StartUp> start-up error, client message %u\n", uiMessageId);
    MessageBoxA(m_hWnd, pcText ? pcText : acNumber[0], pcCaption ? pcCaption : acNumber[1], MB_OK | MB_ICONERROR);
}

bool NiAppFramework::CreateUserInterface()
{
    delete m_pkUIApplication;
    delete m_pkUIDisplay;
    m_pkUIDisplay = new GDisplayDriverD3D9;
    m_pkUIApplication = new GApplication;
    // The display driver takes the renderer's device; without one (no renderer) it fails.
    if (!m_pkUIDisplay->Initialize(GetRendererDevice())) {
        NiLogMessage(LOG_CHANNEL, "NiAppFramework::CreateUserInterface> the display driver %s did not start\n",
                     GDisplayDriverD3D9::kName);
        ShowStartupError(MESSAGE_DISPLAY_FAILED);
        return false;
    }
    // The display driver is handed over only once it has started on the device.
    m_pkUIApplication->SetDisplayDriver(m_pkUIDisplay);
    m_pkUIApplication->SetWindowManager(m_pkWindowManager);
    // The kit's video mode is the frame buffer it draws into: one without an area is refused.
    const int iWidth = GetFrameBufferWidth();
    const int iHeight = GetFrameBufferHeight();
    if (iWidth <= 0 || iHeight <= 0) {
        NiLogMessage(LOG_CHANNEL, "NiAppFramework::CreateUserInterface> no video mode for a %dx%d frame buffer\n",
                     iWidth, iHeight);
        ShowStartupError(MESSAGE_VIDEO_MODE_FAILED);
        return false;
    }
    // The rectangle's right and bottom are the last pixels inside it: an 800 x 600 frame buffer
    // gives 0, 0, 799, 599.
    m_pkUIApplication->SetMainFormRect(GRect{0, 0, iWidth - 1, iHeight - 1});
    m_pkUIApplication->SetThemeFile(GetThemeFile());
    m_pkWindowManager->SetApplication(m_pkUIApplication);

    // The kit initialises with the data path as current directory, so that relative file names
    // resolve there. The current directory belongs to the whole process, so it is put back
    // afterwards whether or not the initialisation worked.
    char acSavedDirectory[MAX_PATH] = {};
    const DWORD uiSaved = GetCurrentDirectoryA(sizeof(acSavedDirectory), acSavedDirectory);
    const char* pcDataPath = GetEnvPath(6);
    if (pcDataPath && *pcDataPath)
        SetCurrentDirectoryA(pcDataPath);
    OutputDebugStringA("GFC\xE3\x82\xB9\xE3\x82\xAD\xE3\x83\xB3\xE8\xAA\xAD\xE3\x81\xBF\xE8\xBE\xBC\xE3\x81\xBF"
                       "\xE9\x96\x8B\xE5\xA7\x8B\n");
    const bool bOk = m_pkUIApplication->Initialize();
    if (bOk)
        OutputDebugStringA("GFC\xE3\x82\xB9\xE3\x82\xAD\xE3\x83\xB3\xE8\xAA\xAD\xE3\x81\xBF\xE8\xBE\xBC\xE3\x81\xBF"
                           "OK.\n");
    // GetCurrentDirectoryA returns 0 on failure and the size it needs when the buffer is too
    // small, for example 301 for a path of 300 characters. In both cases the buffer holds no path
    // to return to.
    if (uiSaved > 0 && uiSaved < sizeof(acSavedDirectory))
        SetCurrentDirectoryA(acSavedDirectory);
    if (!bOk) {
        ShowStartupError(MESSAGE_UI_FAILED);
        return false;
    }
    return true;
}

bool NiAppFramework::CreateRenderer()
{
    const OptionStore& kOptions = GetOutsideOptions();

    // The configured adapter by its description; adapter 0 when none is named or none matches.
    unsigned int uiAdapter = 0;
    unsigned int uiDeviceType = NiDX9Renderer::DEVDESC_PURE;
    if (const NiDX9AdapterCatalog* pkCatalog = NiDX9Renderer::GetAdapterCatalog()) {
        const char* pcAdapter = kOptions.GetValue("Adapter");
        // The name must equal the description exactly, including case; of several identical
        // adapters the first is taken. A missing or empty option skips the loop and leaves adapter
        // 0.
        for (unsigned int i = 0; pcAdapter && *pcAdapter && i < pkCatalog->GetAdapterCount(); ++i) {
            const NiDX9AdapterInfo* pkAdapter = pkCatalog->GetAdapter(i);
            if (pkAdapter && strcmp(pkAdapter->GetIdentifier().Description, pcAdapter) == 0) {
                uiAdapter = i;
                break;
            }
        }
        // Too few vertex constants for the shaders: software vertex processing.
        const NiDX9AdapterInfo* pkFirst = pkCatalog->GetAdapter(0);
        if (pkFirst && pkFirst->GetHAL() && pkFirst->GetHAL()->GetCaps().MaxVertexShaderConst < 192)
            uiDeviceType = NiDX9Renderer::DEVDESC_HAL_SWVERTEX;
    }

    // These values stand when an option is missing: windowed and 32-bit colour.
    bool bFullScreen = false;
    int iColor = 32;
    int iWidth = 0;
    int iHeight = 0;
    bool bLock = false;
    kOptions.GetBool("FullScreen", bFullScreen);
    kOptions.GetInt("Color", iColor);
    unsigned int uiWidth = 0;
    unsigned int uiHeight = 0;
    unsigned int uiFlags = NiDX9Renderer::USE_NOFLAGS;
    unsigned int uiFrameBufferMode = NiDX9Renderer::FBMODE_DEFAULT;
    // Full screen needs the option, a colour depth of 16 or 32 and two positive sizes. If one of
    // them fails, for example with a depth of 24, the renderer is created windowed, with 0 x 0 and
    // no flags.
    if (bFullScreen && (iColor == 16 || iColor == 32) && kOptions.GetInt("ResolutionX", iWidth) &&
        kOptions.GetInt("ResolutionY", iHeight) && iWidth > 0 && iHeight > 0) {
        uiWidth = static_cast<unsigned int>(iWidth);
        uiHeight = static_cast<unsigned int>(iHeight);
        uiFlags = NiDX9Renderer::USE_FULLSCREEN | (iColor == 16 ? NiDX9Renderer::USE_16BITBUFFERS : 0);
        // A lockable back buffer is asked for in full screen only.
        if (kOptions.GetBool("BackBufferLock", bLock) && bLock)
            uiFrameBufferMode = NiDX9Renderer::FBMODE_LOCKABLE;
    }

    m_spRenderer = NiDX9Renderer::Create(uiWidth, uiHeight, uiFlags, m_hWnd, m_hWnd, uiAdapter, uiDeviceType, 0,
                                         D3DFMT_UNKNOWN, 0, 0, uiFrameBufferMode, 1, 0);
    if (!m_spRenderer) {
        NiLogMessage(LOG_CHANNEL, "NiAppFramework::CreateRenderer> %s\n", NiRenderer::GetLastErrorString());
        MessageBoxA(m_hWnd, RENDERER_FAILED_TEXT, m_acWindowClassName, MB_OK | MB_ICONERROR);
        return false;
    }
    m_spRenderer->SetBackgroundColor(NiColor(0.5f, 0.5f, 0.5f));
    return true;
}

// Returns a new object that the caller must take into a smart pointer, as CreateInputSystem does.
NiInputSystem::CreateParams* NiAppFramework::GetInputSystemCreateParams()
{
    bool bFullScreen = false;
    GetOutsideOptions().GetBool("FullScreen", bFullScreen);
    auto* pkParams = new NiDI8InputSystem::DI8CreateParams;
    pkParams->m_spRenderer = m_spRenderer.Get();
    pkParams->m_uiKeyboardFlags = INPUT_FLAGS_WINDOWED;
    pkParams->m_uiMouseFlags = bFullScreen ? INPUT_FLAGS_FULLSCREEN_MOUSE : INPUT_FLAGS_WINDOWED;
    pkParams->m_uiReserved = INPUT_RESERVED_VALUE;
    pkParams->m_iAxisLow = -100;
    pkParams->m_iAxisHigh = 100;
    pkParams->m_hOwnerInstance = GetModuleHandleA(nullptr);
    pkParams->m_hOwnerWindow = m_hWnd;
    return pkParams;
}

bool NiAppFramework::CreateInputSystem()
{
    NiInputSystem::CreateParamsPtr spParams = GetInputSystemCreateParams();
    m_spInputSystem = NiInputSystem::Create(spParams);
    // Drops the parameter object now, and with it its hold on the renderer, instead of keeping it
    // until the function returns.
    spParams = nullptr;
    if (!m_spInputSystem) {
        NiLogMessage(LOG_CHANNEL, "NiAppFramework::CreateInputSystem> no input system could be created\n");
        ShowStartupError(MESSAGE_NO_INPUT_SYSTEM);
        return false;
    }
    // Tested before the devices are opened, as opening relies on the finished device list. Other
    // status values go on, and a missing mouse or keyboard is then reported below.
    const unsigned int uiStatus = m_spInputSystem->CheckEnumerationStatus();
    if (uiStatus == NIIERR_ENUM_NOTCOMPLETE || uiStatus == INPUT_ENUM_PENDING) {
        NiLogMessage(LOG_CHANNEL, "NiAppFramework::CreateInputSystem> device enumeration did not complete (0x%08x)\n",
                     uiStatus);
        return false;
    }
    NiInputMouse* pkMouse = m_spInputSystem->OpenMouse();
    NiInputKeyboard* pkKeyboard = m_spInputSystem->OpenKeyboard();
    if (!pkMouse || !pkKeyboard) {
        NiLogMessage(LOG_CHANNEL, "NiAppFramework::CreateInputSystem> no %s\n",
                     !pkMouse && !pkKeyboard ? "mouse and no keyboard" : (!pkMouse ? "mouse" : "keyboard"));
        ShowStartupError(MESSAGE_NO_INPUT_DEVICES);
        return false;
    }
    // The first game pad is optional.
    m_spInputSystem->OpenGamePad(0, 0);
    return true;
}

// The last step of StartUp; an override that returns false makes the start-up fail.
bool NiAppFramework::Initialize()
{
    return true;
}

// May run before the destructor or more than once, since clearing an empty pointer does nothing.
// UpdateInput and ConfigureInput do nothing afterwards.
void NiAppFramework::Terminate()
{
    m_spInputSystem = nullptr;
}

void NiAppFramework::UpdateInput()
{
    if (!m_spInputSystem)
        return;
    // With an active action map the devices are read through the maps, otherwise directly.
    const unsigned int uiResult = m_spInputSystem->GetActionMapActive() ? m_spInputSystem->UpdateActionMaps()
                                                                         : m_spInputSystem->UpdateAllDevices();
    // Devices are lost, for instance, when another window takes the focus. The read is not
    // repeated here; the next call reads them again.
    if (uiResult == NIIERR_DEVICELOST)
        m_spInputSystem->AcquireAllDevices();
}

void NiAppFramework::ConfigureInput()
{
    if (m_spInputSystem)
        m_spInputSystem->ConfigureDevices();
}

void NiAppFramework::OnWindowResize(int iWidth, int iHeight)
{
    // Messages can arrive before the renderer is made and after it is released.
    if (!m_spRenderer || iWidth <= 0 || iHeight <= 0)
        return;
    m_spRenderer->Recreate(static_cast<unsigned int>(iWidth), static_cast<unsigned int>(iHeight));
    // The size is read back from the renderer, so the log shows what it really uses, which need
    // not be the size asked for.
    NiLogMessage(LOG_CHANNEL, "BackBuffer W = %d\n", GetFrameBufferWidth());
    NiLogMessage(LOG_CHANNEL, "BackBuffer H = %d\n", GetFrameBufferHeight());
    OnRendererRecreated();
}

void NiAppFramework::OnRendererRecreated()
{
}

// Runs after MeasureTime, so an override already sees this frame's time.
void NiAppFramework::UpdateFrameInput()
{
}

void NiAppFramework::EndOfFrame()
{
}

// Messages are pumped before the minimised test on each turn, so a restore or a quit is noticed
// after at most about one 50 ms sleep.
int NiAppFramework::MainLoop()
{
    for (;;) {
        int iExitCode = 0;
        // The toolkit's window manager handles every waiting message of the main window.
        if (!m_pkWindowManager->Pump(&iExitCode))
            return iExitCode;
        if (m_hWnd && IsIconic(m_hWnd)) {
            Sleep(MINIMISED_SLEEP_MS);
            // No frame runs and the clock is not read while minimised. The first frame after the
            // restore therefore has the whole pause in its frame time.
            continue;
        }
        OnIdle();
    }
}

// The task manager must exist before the first turn. Time is measured first, so that the tick gets
// the clock of this frame and not of the one before.
void NiAppFramework::OnIdle()
{
    MeasureTime();
    UpdateFrameInput();
    RvTaskManager::GetInstance()->Tick(m_fAppTime);
    EndOfFrame();
}

double NiAppFramework::ReadSeconds()
{
    LARGE_INTEGER kCounter;
    LARGE_INTEGER kFrequency;
    QueryPerformanceCounter(&kCounter);
    QueryPerformanceFrequency(&kFrequency);
    // The division is done in double: a count of 25,000,000 at 10,000,000 counts a second gives
    // 2.5 seconds. The origin has no meaning; differences between two readings are what count.
    return static_cast<double>(kCounter.QuadPart) / static_cast<double>(kFrequency.QuadPart);
}

void NiAppFramework::MeasureTime()
{
    double dNow = ReadSeconds();
    // Starting the clock at the first frame keeps the loading time out of it. Without a cap the
    // first frame time is exactly 0; with one it is about the first wait.
    if (!m_bClockStarted) {
        m_bClockStarted = true;
        m_dLastFrameSeconds = dNow;
        // The first frame is due one period after the clock starts.
        m_dNextFrameSeconds = dNow + (m_fMaxFrameRate > 0.0f ? 1.0 / m_fMaxFrameRate : 0.0);
    }
    if (m_fMaxFrameRate > 0.0f) {
        // Frames are due on a fixed schedule, so that rounding the sleeps up to whole
        // milliseconds does not slow the rate down; a frame that came later than one period
        // after its due time is due now (it waits for nothing, and the frames after it are
        // not hurried to catch up).
        const double dPeriod = 1.0 / m_fMaxFrameRate;
        // At a cap of 50 the period is 20 ms. A frame due at 1.000 s that comes at 1.050 s is more
        // than a period late, so the schedule restarts at 1.050. One that comes at 1.010 keeps the
        // schedule, and the next is due at 1.020.
        if (dNow - m_dNextFrameSeconds > dPeriod)
            m_dNextFrameSeconds = dNow;
        for (int i = 0; dNow < m_dNextFrameSeconds && i < MAX_CAP_SLEEPS; ++i) {
            // Sleep takes whole milliseconds, so 6.7 ms left becomes 7. The clock is read again
            // because Sleep may wake early or late, and the loop waits again if time is still
            // left.
            Sleep(static_cast<DWORD>(std::ceil((m_dNextFrameSeconds - dNow) * 1000.0)));
            dNow = ReadSeconds();
        }
        // Steps on from the due time and not from the present time, so a late wake-up does not
        // push back the frames that follow.
        m_dNextFrameSeconds += dPeriod;
    }
    // Measured after the wait, so the frame time includes the sleep.
    const double dElapsed = dNow - m_dLastFrameSeconds;
    m_dLastFrameSeconds = dNow;
    m_fFrameTime = static_cast<float>(dElapsed);
    m_fAppTime += m_fFrameTime;
    ++m_uiFrameCount;
}

// Asks the current renderer first and uses the client area only if there is no renderer or no back
// buffer. The result is 0 when there is no window either, which CreateUserInterface refuses as a
// video mode.
int NiAppFramework::GetFrameBufferWidth() const
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (pkRenderer && pkRenderer->GetDefaultBackBuffer())
        return static_cast<int>(pkRenderer->GetDefaultBackBuffer()->GetWidth());
    RECT kRect;
    // The rectangle is read only if GetClientRect succeeded; otherwise it is uninitialised.
    return m_hWnd && GetClientRect(m_hWnd, &kRect) ? kRect.right - kRect.left : 0;
}

// Follows the same sources in the same order as the width, so that the two belong to the same
// surface.
int NiAppFramework::GetFrameBufferHeight() const
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (pkRenderer && pkRenderer->GetDefaultBackBuffer())
        return static_cast<int>(pkRenderer->GetDefaultBackBuffer()->GetHeight());
    RECT kRect;
    return m_hWnd && GetClientRect(m_hWnd, &kRect) ? kRect.bottom - kRect.top : 0;
}
