#pragma once
// The window layer of the UI: every game window has a window id (3 to 457); windows are created, found,
// opened and closed by id, stacked by id, placed from the saved layout or at their default positions, and
// the game's own UI event types are handed to the windows they concern. Static operations over
// process-wide state.
//
// Window ids come from tasks, packets, data and the layout file as any int: every table keyed by window id
// answers "none" outside 3-457.

#include "Graphics/GraphicsLib/Gfc/src/KvUI_GFCManager.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/WindowRestoreParam.h"

#include <gfc/GApplication.h>
#include <gfc/GCtrl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <map>
#include <vector>

class KvUI_WindowCtrl;

// The alignment page's part of type 33 (the window of id 150 calls it on its page 1, then redraws the page):
// each value the event's record carries is stored in the page's field; false for another event type or an
// event without that record, with the fields unchanged.
bool ApplyLNCPageEvent(const KvUI_UIEvent* pkEvent, int32_t& iAlignment, int32_t& iLowerOffset, int32_t& iUpperOffset);

#pragma pack(push, 1)
struct WindowPlacementRecord
{
    uint32_t m_uiTag;
    int32_t m_iWindowId;
    int32_t m_iX;
    int32_t m_iY;
    float m_fCenterX;
    float m_fCenterY;
    int32_t m_iIconX;
    int32_t m_iIconY;
    float m_fIconRatioX;
    float m_fIconRatioY;
    int32_t m_iWidth;
    int32_t m_iHeight;
    int32_t m_iState;
    int32_t m_iStackingDepth;
};
#pragma pack(pop)
static_assert(sizeof(WindowPlacementRecord) == 56);

// The saved layout as read: the records in file order, the shortcut layout type and the shortcut bar's page
// (kept in a block after the trailer, which readers of the layout alone never reach; 0 without it).
struct WindowLayoutFile
{
    std::vector<WindowPlacementRecord> kRecords;
    int32_t iShortcutLayoutType = 0;
    int32_t iShortcutPage = 0;
};

// What windows of later features answer for the window layer, registered by window id. A window whose id
// has no registration counts as missing for these calls.
struct RvUI_WindowOperations
{
    // The game event types of the hook (24, 27, 28, 32, 33, 36-46) applied to the window; false on failure.
    bool (*pfnApplyEvent)(GCtrl* pkWindow, KvUI_UIEvent* pkEvent) = nullptr;
    // The chat window: docked, docking (along the bottom of the screen beside the web system strip), undocking
    // (back to its undocked placement, icon hidden), its input edit.
    bool (*pfnIsDocked)(GCtrl* pkWindow) = nullptr;
    void (*pfnDock)(GCtrl* pkWindow) = nullptr;
    void (*pfnUndock)(GCtrl* pkWindow) = nullptr;
    GCtrl* (*pfnGetInputEdit)(GCtrl* pkWindow) = nullptr;
    // The shortcut window's layout type.
    int32_t (*pfnGetLayoutType)(GCtrl* pkWindow) = nullptr;
    void (*pfnSetLayoutType)(GCtrl* pkWindow, int32_t iType) = nullptr;
    // The shortcut window's page shown.
    int32_t (*pfnGetPage)(GCtrl* pkWindow) = nullptr;
    void (*pfnSetPage)(GCtrl* pkWindow, int32_t iPage) = nullptr;
    // The bazaar inventory: whether its input field holds the keyboard focus.
    bool (*pfnIsInputFieldFocused)(GCtrl* pkWindow) = nullptr;
};

class RvUI_InterfaceManager
{
public:
    static constexpr int32_t MIN_WINDOW_ID = 3;
    static constexpr int32_t MAX_WINDOW_ID = 457;
    static constexpr const char* SOURCE_FILE = "RvUI_InterfaceManager";
    static constexpr const char* LAYOUT_FILE = "Interface/IFSaveData.bin";
    static constexpr uint32_t HEADER_TAG = 0x44534649u;  // "IFSD"
    static constexpr uint32_t RECORD_TAG = 0x43455257u;  // "WREC"
    static constexpr uint32_t TRAILER_TAG = 0x444E4549u; // "IEND"
    static constexpr uint32_t PAGE_TAG = 0x47504353u;    // "SCPG": the shortcut page block after the trailer

    // A window class's constructor by name: the table's argument (-1 for none) gives a new window with one
    // reference for the caller.
    using WindowConstructor = GCtrl* (*)(int32_t iArgument);
    using ControlSetUp = void (*)(GCtrl* pkControl);

    static bool IsWindowId(int32_t iWindowId) { return iWindowId >= MIN_WINDOW_ID && iWindowId <= MAX_WINDOW_ID; }

    // ---- life cycle
    static bool Initialize(GApplication* pkApplication, GDisplayDriverD3D9* pkDrawDevice,
                           GWindowManagerWin32* pkWindowManager, bool bPreCreate);
    static bool Update(float fNow);
    static void Shutdown();
    // "<id> <class>" of each window shown now, in id order, separated by ", " ("none" when there is none).
    static std::string DescribeShownWindows();
    static void PreCreateWindows();

    // ---- creating and finding windows
    static int32_t CreateWindow(int32_t iWindowId, const void* pvCreationArg, const WindowRestoreParam* pkParam,
                                bool bSingleInstance);
    static int32_t RegisterWindow(KvUI_WindowCtrl* pkWindow, int32_t iWindowId, const void* pvCreationArg,
                                  const WindowRestoreParam* pkParam, bool bSingleInstance);
    static int32_t OpenWindow(int32_t iWindowId, const void* pvCreationArg, const WindowRestoreParam* pkParam,
                              bool bSingleInstance);
    static int32_t ToggleWindow(int32_t iWindowId, const void* pvCreationArg, const WindowRestoreParam* pkParam,
                                bool bSingleInstance);
    static int32_t GetWindow(int32_t iWindowId);
    static int32_t GetWindowIdOfHandle(int32_t iHandle);
    static int32_t GetWindowId(int32_t iHandle) { return GetWindowIdOfHandle(iHandle); }
    static bool CloseWindow(int32_t iWindowId, const WindowStateParam* pkParam);
    static bool AddWindowId(int32_t iWindowId, int32_t iHandle);
    static bool RemoveWindowHandle(int32_t iHandle);
    static bool RestoreMinimizedWindow(GCtrl* pkIcon) { return KvUI_GFCManager::RestoreMinimizedWindow(pkIcon, 0); }
    static bool IsChatInputFocused();
    static void SetKeyInputFlag(uint8_t ucFlag);
    static uint8_t GetKeyInputFlag();
    static int32_t GetWindowLayer(int32_t iWindowId, const WindowRestoreParam* pkParam);

    // ---- the window id table and the classes that can be built
    // The class name of a window id and its constructor argument (-1 for none); null for an id without class.
    static const char* GetWindowClassName(int32_t iWindowId, int32_t* piArgument);
    static bool RegisterWindowClass(const char* pcClassName, WindowConstructor pfnConstruct,
                                    ControlSetUp pfnSetUp = nullptr);
    static void UnregisterWindowClass(const char* pcClassName);
    static bool RegisterWindowOperations(int32_t iWindowId, const RvUI_WindowOperations& kOperations);
    static void UnregisterWindowOperations(int32_t iWindowId);
    static const RvUI_WindowOperations* FindWindowOperations(int32_t iWindowId);

    // ---- placement
    static void ApplyWindowPlacement(KvUI_WindowCtrl* pkWindow, int32_t iWindowId, bool bUseSaved);
    static bool GetDefaultWindowPosition(int32_t iWindowId, GPoint* pkPosition, KvUI_WindowCtrl* pkWindow);
    static void RelocateWindows();
    static bool LoadWindowInfo();
    static bool SaveWindowInfo();
    static bool RemoveSavedPlacement(int32_t iWindowId);
    static bool IsWindowSaved(int32_t iWindowId);
    static bool IsWindowStateSaved(int32_t iWindowId);
    static const std::map<int32_t, WindowPlacementRecord>& GetSavedPlacements();
    static bool GetUseSavedFlag();
    static int32_t GetShortcutLayoutType();
    // The shortcut bar's page of the layout read (0 when it held none).
    static int32_t GetShortcutPage();
    // The layout file's path under the test-data prefix.
    static std::string GetLayoutFilePath();
    // Reads a layout file image; false when it is unreadable (under 8 bytes). Bounded: a negative count
    // gives no records and only the whole records present are taken.
    static bool ParseWindowLayout(const uint8_t* pucData, size_t uiSize, WindowLayoutFile& kOut);
    // A position or size read from the layout file, kept within half the int range so that a window's
    // edges stay representable.
    static int ClampLayoutValue(int64_t iValue);
    // Applies parsed records to the windows that exist, with the screen's size.
    static void ApplyWindowLayout(const WindowLayoutFile& kLayout);

    // ---- events
    static bool ProcessEventMessage(KvUI_UIEvent* pkEvent);
};
