#pragma once
// The one bridge between the game's UI code and the GFC kit: the desktop with its nine stacking layers, the
// registry that gives every top-level control a handle, the UI event queue, the image cache with the icon
// and message tables, the input method, the screen fade, the UI sound of the frame and the active, modal and
// hidden windows. All of its state exists once; the instance only marks its lifetime.

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_UIEvent.h"
#include "Graphics/GraphicsLib/Gfc/src/WindowRestoreParam.h"

#include <gfc/GApplication.h>
#include <gfc/GBitmap.h>
#include <gfc/GCtrl.h>
#include <gfc/GString.h>

#include <imm.h>

#include <cstdint>
#include <map>

class KvUI_IconCtrl;
class KvUI_IconEventData;
class KvUI_WindowCtrl;
class KvUI_ZPosCtrl;
class KvUI_ColorKeyTrack;
class RvCIconDataTable;
class RvStringDataTable;
struct IDirect3DTexture9;

class KvUI_GFCManager
{
public:
    static constexpr int LAYER_COUNT = 9;
    static constexpr int ICON_TABLE_COUNT = 5;
    static constexpr int MESSAGE_TABLE_COUNT = 3;
    static constexpr int STANDARD_IMAGE_COUNT = 4;
    static constexpr int FADE_LAYER = 7;
    static constexpr size_t MAX_IMAGE_PATH_UNITS = 260;
    static constexpr size_t MAX_IMAGE_PATH_BYTES = 512;
    static constexpr const char* SOURCE_FILE = "KvUI_GFCManager";

    using EventHook = bool (*)(KvUI_UIEvent* pkEvent);
    using ImageNameHook = const char16_t* (*)(int32_t iImageId);
    using SoundPlayer = int (*)(int32_t iSoundId, int iArg1, int iArg2);

    // Loads the icon and message tables.
    KvUI_GFCManager();
    virtual ~KvUI_GFCManager();
    KvUI_GFCManager(const KvUI_GFCManager&) = delete;
    KvUI_GFCManager& operator=(const KvUI_GFCManager&) = delete;

    static KvUI_GFCManager* GetInstance();
    static void SetInstance(KvUI_GFCManager* pkInstance);

    // ---- life cycle
    static void Initialize(GApplication* pkApplication, GDisplayDriverD3D9* pkDrawDevice,
                           GWindowManagerWin32* pkWindowManager);
    static void Shutdown();
    // Applies the queued events, steps the fade, plays the frame's UI sound; true when every event applied.
    static bool Update(float fNow);

    // ---- registry
    static int32_t RegisterControl(GCtrl* pkControl, int32_t iLayer);
    static bool AddControlToMainFormWithZPos(GCtrl* pkControl, int32_t iLayer);
    static bool UnregisterControl(int32_t iHandle);
    static bool UnregisterControlByObject(GCtrl* pkControl);
    static bool UnregisterAllControls();
    static bool DetachFromDesktop(GCtrl* pkControl);
    static GCtrl* GetCtrl(int32_t iHandle);
    static KvUI_WindowCtrl* GetWindowCtrl(int32_t iHandle);
    static int32_t GetControlHandle(GCtrl* pkControl);
    static GCtrl* GetControlByGCD(const GCD& kGCD);
    static bool CheckControlStatus(const GCD& kGCD, int iQuestion);
    static GCtrl* GetTopLevelControl(GCtrl* pkControl);
    static GCtrl* GetTopLevelCtrl(GCtrl* pkControl) { return GetTopLevelControl(pkControl); }
    static KvUI_WindowCtrl* GetOwnerWindow(GCtrl* pkControl);
    static KvUI_WindowCtrl* GetSelectionWindow(GCtrl* pkControl) { return GetOwnerWindow(pkControl); }
    // Restores the window that a minimised icon stands for; false for any other control. The second
    // argument is unused.
    static bool RestoreMinimizedWindow(GCtrl* pkIcon, int iReserved = 0);
    static bool ResolveOwnedWindow(GCtrl* pkControl, GCtrl** ppkOut);
    // The address carried by the client's control part of a control; null for a control without one.
    static const GCD* GetControlGCD(GCtrl* pkControl);
    static GFormCtrl* GetDesktop();
    static const std::map<int32_t, GCtrl*>& GetRegistry();

    // ---- stacking
    static KvUI_ZPosCtrl* GetZLayerMarker(int32_t iLayer);
    // Takes a reference to the new marker and releases the old one; a layer outside 0-8 is refused.
    static bool SetZLayerMarker(int32_t iLayer, KvUI_ZPosCtrl* pkMarker);
    static bool FindZLayer(GCtrl* pkControl, int32_t* piLayer, int32_t* piDepth);
    static bool BringToFront(GCtrl* pkControl, const WindowRestoreOption* pkOption);
    // The top (or the bottom) of the control's own stacking layer, for desktop children; the kit's front
    // (or back) of its siblings for any other control.
    static bool MoveToLayerFront(GCtrl* pkControl);
    static bool MoveToLayerBack(GCtrl* pkControl);

    // ---- screen geometry, hit test, focus
    static void GetScreenSize(int& iWidth, int& iHeight);
    static void CalcCenteredPosition(int iWidth, int iHeight, int iAreaWidth, int iAreaHeight, int& iX, int& iY);
    static int GetScreenSizeType();
    static GRect GetDesktopRect();
    static GPoint GetControlPositionOnDesktop(GCtrl* pkControl);
    static GPoint GetCtrlScreenPos(GCtrl* pkControl) { return GetControlPositionOnDesktop(pkControl); }
    static int32_t GetWindowHandleAtPoint(int iX, int iY);
    static bool IsMouseOverControl(GCtrl* pkControl);
    static bool HasFocusedControl();
    static bool IsTextInputFocused();
    static HWND GetMainWindowHandle();

    // ---- accessors and flags
    static float GetFrameTime();
    static void SetFrameTime(float fTime);
    static GApplication* GetApplication();
    static void SetApplication(GApplication* pkApplication);
    static GDisplayDriverD3D9* GetDrawDevice();
    static void SetDrawDevice(GDisplayDriverD3D9* pkDevice);
    static GWindowManagerWin32* GetWindowManager();
    static void SetWindowManager(GWindowManagerWin32* pkManager);
    static void SetInputDisabledFlag(bool bDisabled);
    static bool GetInputDisabledFlag();

    // ---- events
    static bool PostEventMessage(KvUI_UIEvent* pkEvent, bool bImmediate);
    static bool ProcessEventMessage(KvUI_UIEvent* pkEvent, bool bUseHook);
    static bool ProcessAllEvents();
    // Applies the queued events no pass has applied yet: those posted after the last update, by tasks that run
    // before the queue's consumer empties it.
    static bool ProcessUnappliedEvents();
    static void ClearEventQueue();
    static KvUI_UIEvent* FindQueuedEvent(int32_t iType, int32_t iStartKey, int32_t* piKey);
    static const std::map<int32_t, KvUI_UIEvent*>& GetEventQueue();
    // The control event of the GCD's kind (a table cell's: cellKind's) with its empty payload, queued; the
    // caller fills the payload before the next update. Null, and nothing queued, for a kind without one.
    static KvUI_ControlEvent* PostCtrlEventByGCD(const GCD& kGCD, int32_t iCellKind);
    // A table item operation, applied at once; its result.
    static bool PostTableEvent(const GCD& kGCD, int32_t iOperation, int32_t iItemMode, int32_t iCount,
                               uint8_t ucRefresh);
    // -1 for a null GCD and anything that is not a table.
    static int32_t GetTableItemCountByGCD(const GCD* pkGCD, int32_t iItemMode);
    // The icon update payload (event type 2) on an icon; false without either.
    static bool ApplyIconEventData(KvUI_IconCtrl* pkIcon, const KvUI_IconEventData* pkData);
    static void SetEventHook(EventHook pfnHook);
    static EventHook GetEventHook();

    // ---- images and tables
    // The image of the file, cached; a file found missing stays missing until the cache is emptied or the path
    // is removed from it.
    static GBitmap* GetImageFromPalette(const char16_t* pcPath);
    static GBitmap* GetImageFromPaletteById(int32_t iImageId);
    static GBitmap* GetBitmapFromDDS(const char16_t* pcPath);
    static IDirect3DTexture9* GetShopImage(int32_t iItemId);
    // Forgets the path's image or its miss; false when the cache held neither.
    static bool RemoveCachedImage(const char16_t* pcPath);
    static bool PreloadIconImages();
    static size_t GetCachedImageCount();
    static void SetImageNameHook(ImageNameHook pfnHook);
    static ImageNameHook GetImageNameHook();
    static const char16_t* CallImageNameHook(int32_t iImageId);
    static void LoadStandardImages();
    static GBitmap* GetStandardImage(int iIndex);
    static RvCIconDataTable* GetIconTable(int iIndex);
    static RvStringDataTable* GetMessageTable(int iIndex);
    static const char16_t* GetGFCMessageText(int32_t iId);
    static const char* GetGFCMessageTextUtf8(int32_t iId);
    static const char16_t* GetGFCMessageTextByParts(int a, int b, int c, int d);
    static const char* GetGFCMessageTextByPartsUtf8(int a, int b, int c, int d);
    static const char16_t* GetHelpMessageText(int32_t iId, int iTable);

    // ---- input method
    static bool GetIMEOpenStatus();
    static bool SwitchIME();
    static void SetIMEDetached(bool bDetach);
    static void DetachIME(bool bDetach) { SetIMEDetached(bDetach); }
    static bool OnImeWindowMessage(UINT uiMessage, WPARAM wParam);
    static bool IsIMECandidateOpen();
    static bool IsIMEComposing();
    static void SetIMECandidateWindowAllowed(bool bAllowed);
    static void SetImeCandidateAllowed(bool bAllowed) { SetIMECandidateWindowAllowed(bAllowed); }

    // ---- screen fade
    static void StartScreenFadeOut(int iKind, float fDuration);
    static void StartScreenFadeIn(int iKind, float fDuration);
    static bool IsFading();
    static bool IsScreenFading() { return IsFading(); }
    static void StartScreenFade(uint32_t uiFrom, uint32_t uiTo, float fDuration);
    static void StepScreenFade(float fNow);
    static void EndScreenFade();
    static void CreateFadeWindow();
    static void DestroyFadeWindow();
    static KvUI_WindowCtrl* GetFadeWindow();
    static KvUI_ColorKeyTrack* GetFadeTrack();

    // ---- balloon help
    static void CreateBalloonWindow();
    static KvUI_WindowCtrl* GetBalloonWindow();
    static void SetBalloonWindow(KvUI_WindowCtrl* pkWindow);
    static GCtrl* GetPopupOwner();
    static void SetPopupOwner(GCtrl* pkControl);
    // Shows the balloon with the control's help text; a control without one closes the popup.
    static bool RegisterBalloonHelp(GCtrl* pkControl);
    static bool ClosePopupOf(GCtrl* pkControl);
    static void ShowBalloonHelp(int iMode, GCtrl* pkControl);
    static void UpdateBalloonHelp(int iState, GCtrl* pkControl) { ShowBalloonHelp(iState, pkControl); }
    static void PlaceBalloonHelp();

    // ---- UI sounds
    struct SoundRow
    {
        int32_t iId;
        const char* pcName;
        int32_t iPriority;
    };
    static const SoundRow* FindSoundTableRow(int32_t iSoundId);
    static int RequestSound(int32_t iSoundId, GCtrl* pkControl);
    static void PlayPendingSoundNow();
    static int32_t GetPendingSound();
    static void SetPendingSound(int32_t iSoundId);
    static void SetSoundEnabled(bool bEnabled);
    static bool GetSoundEnabled();
    // The sound player installs the function that plays a sound by id.
    static void SetSoundPlayer(SoundPlayer pfnPlayer);

    // ---- active, modal and hidden windows
    static void SetActiveWindow(GCtrl* pkControl, bool bPlaySound);
    static GCtrl* GetActiveWindow();
    static void SetModalWindow(bool bOn, KvUI_WindowCtrl* pkWindow);
    static bool IsModalWindowActive();
    static int GetModalWindowCount();
    static bool AddModalWindow(KvUI_WindowCtrl* pkWindow);
    static bool RemoveModalWindow(KvUI_WindowCtrl* pkWindow);
    enum HideSet
    {
        HIDE_SET_A = 0,
        HIDE_SET_B = 1
    };
    struct HideRecord
    {
        virtual ~HideRecord() = default;
        int32_t iHandle = 0;
        uint8_t ucWasVisible = 0;
    };
    static void SetAllWindowsHidden(bool bHide);
    static void SetGroupWindowsHidden(bool bHide);
    static bool IsAllWindowsHidden();
    static bool IsGroupWindowsHidden();
    static bool HideControl(int iSet, int32_t iHandle, bool bForce);
    static bool HideControlA(int32_t iHandle) { return HideControl(HIDE_SET_A, iHandle, false); }
    static bool HideControlB(int32_t iHandle) { return HideControl(HIDE_SET_B, iHandle, false); }
    static bool RestoreHiddenControl(int iSet, int32_t iHandle, bool bShow);
    static void RestoreAllHidden(int iSet);
    static const HideRecord* FindHiddenRecord(int iSet, int32_t iHandle);
    static void SetControlVisible(GCtrl* pkControl, bool bVisible);

private:
    static void ApplyControlEvent(GCtrl* pkControl, const KvUI_ControlEventData& kData);
    static bool ApplyIconNotification(const KvUI_IconNotifyEvent& kEvent);
    static void SetWindowsHidden(int iSet, bool bHide);
};

class GLayout;
class GLayoutItem;
// Wraps a control in a new layout item of the item flags; a width or height above 0 fixes that side. The
// item is inserted at the index (-1 appends); the layout owns it.
GLayoutItem* AddCtrlToLayout(GLayout* pkLayout, GCtrl* pkControl, int iWidth, int iHeight, uint32_t uiItemFlags,
                             int iIndex);

// The UI's failure log, "GFCInterfaceErrorLog.txt" beside the program; off until switched on.
void WriteInterfaceErrorLog(const char* pcMessage, const char* pcSourceFile, int iLine);
void SetInterfaceErrorLogEnabled(bool bEnabled);
bool IsInterfaceErrorLogEnabled();
