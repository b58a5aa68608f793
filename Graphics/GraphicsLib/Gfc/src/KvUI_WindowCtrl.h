#pragma once
// The base of every game window: a kit window with a control handle, a stacking layer and a state (0 created,
// 1 normal, 2 minimised, 3 maximised, 4 closed). Minimised and closed windows are parked off the screen at
// (32000, 32000) while their real position is remembered; a closed window stays registered and is reopened.
// A window opened over an owner blocks and dims it until it closes; a modal window blocks all others. Moved
// or resized windows keep 37 pixels on the screen. Derived windows build their contents in BuildContents
// with the builders below and may replace any of the virtual operations.

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/WindowRestoreParam.h"

#include <gfc/GBitmap.h>
#include <gfc/GImageCtrl.h>
#include <gfc/GLayout.h>
#include <gfc/GWindowCtrl.h>

#include <cstdint>
#include <map>
#include <vector>

class KvUI_IconCtrl;
class KvUI_WindowCtrl;

// The minimise button of a window built into a row that a control of the window lays out (the party
// window's status control).
KvUI_IconCtrl* AddMinimizeButtonToLayoutFor(KvUI_WindowCtrl* pkWindow, GBoxLayout* pkRow, const GCD& kGCD,
                                            uint32_t uiItemFlags);

// The opening sounds a window can play when it opens (other kinds play none).
enum KvUI_OpenSoundKind : int32_t
{
    KVUI_OPEN_SOUND_NONE = 0,
    KVUI_OPEN_SOUND_NORMAL = 1,     // KVUI_SOUNDID_OPENNORMALWINDOW
    KVUI_OPEN_SOUND_CHECK = 2,      // KVUI_SOUNDID_OPENCHECKWINDOW
    KVUI_OPEN_SOUND_WARNING = 3,    // KVUI_SOUNDID_OPENWARNINGWINDOW
    KVUI_OPEN_SOUND_ACCEPTANCE = 4, // KVUI_SOUNDID_OPENACCEPTANCEWINDOW
    KVUI_OPEN_SOUND_RESPONSE = 5,   // KVUI_SOUNDID_OPENRESPONSEWINDOW
};

// The kit's two window flag words for a game window.
constexpr uint32_t KVUI_WINDOW_FLAGS1_GAME = 0x11;
constexpr uint32_t KVUI_WINDOW_FLAGS2_GAME = 0x1500;

// What a window is made with, by name; each field starts at the value a plain game window has.
// Written with designated fields: KvUI_WindowCtrl({.movable = 0, .titleBar = 1}).
struct KvUI_WindowOptions
{
    uint8_t movable = 1;
    uint8_t resizable = 0;
    uint8_t titleBar = 0; // draws the title bar picture and gives the drag area
    // 0: default window style, background type 2; 1: default style, background type 0; 2: tool window style,
    // background type 0; other values: neither
    int32_t frameKind = 0;
    uint8_t soundEnabled = 1; // the window's sound requests are honoured
    int32_t openSoundKind = KVUI_OPEN_SOUND_NORMAL;
    uint8_t activatable = 1; // takes the keyboard focus and can become the active window
    uint32_t windowFlags1 = KVUI_WINDOW_FLAGS1_GAME;
    uint32_t windowFlags2 = KVUI_WINDOW_FLAGS2_GAME;
};

class KvUI_WindowCtrl : public GWindowCtrl
{
public:
    KVUI_DECLARE_CLASS(KvUI_WindowCtrl)

    static constexpr int32_t STATE_CREATED = 0;
    static constexpr int32_t STATE_NORMAL = 1;
    static constexpr int32_t STATE_MINIMIZED = 2;
    static constexpr int32_t STATE_MAXIMIZED = 3;
    static constexpr int32_t STATE_CLOSED = 4;
    static constexpr int PARK_POSITION = 32000;
    static constexpr int KEEP_ON_SCREEN = 37;
    static constexpr uint32_t DIM_COLOR = 0x33000000u;
    static constexpr uint32_t NOT_MOVABLE_BITS = kGWindowMovableBits;
    static constexpr uint32_t RESIZABLE_BITS = kGWindowSizableBits;
    static constexpr int32_t IMAGE_DIVIDER = 62018;
    static constexpr int32_t IMAGE_TITLE_BAR = 62019;
    static constexpr int32_t IMAGE_MINIMIZE = 62020;
    static constexpr int32_t IMAGE_CLOSE = 62021;
    static constexpr int32_t IMAGE_MAXIMIZE = 62022;

    // The normal placement kept while the window is maximised (or blocked, for the resizable byte).
    class SavedPlacement
    {
    public:
        virtual ~SavedPlacement() = default;
        int32_t m_iX = -1;
        int32_t m_iY = -1;
        int32_t m_iWidth = -1;
        int32_t m_iHeight = -1;
        uint8_t m_ucMovable = 0;
        uint8_t m_ucResizable = 0;
        uint8_t m_ucPositionSaved = 0;
        uint8_t m_ucSizeSaved = 0;
        uint8_t m_ucMovableSaved = 0;
        uint8_t m_ucResizableSaved = 0;
    };

    KvUI_WindowCtrl() : KvUI_WindowCtrl(KvUI_WindowOptions{}) {}
    explicit KvUI_WindowCtrl(const KvUI_WindowOptions& kOptions);
    KvUI_WindowCtrl(const KvUI_WindowCtrl& kOther);
    ~KvUI_WindowCtrl() override;

    // ---- the window's operations
    virtual bool MoveToPoint(const GPoint& kPoint) { return MoveTo(kPoint.x, kPoint.y); }
    // Parked windows (states 2 and 4) only remember the position.
    virtual bool MoveTo(int iX, int iY);
    virtual void SetBackgroundColor(uint32_t uiArgb);
    virtual void GetBackgroundColor(uint32_t& uiArgb) const { uiArgb = m_uiBackgroundColor; }
    virtual void BuildContents(int iArgument);
    virtual bool Minimize(const WindowStateParam* pkParam);
    virtual bool OnMinimizeButton(const WindowStateParam* pkParam);
    virtual bool Maximize(const WindowMaximizeParam* pkParam);
    virtual bool OnMaximizeButton(const WindowMaximizeParam* pkParam);
    // Opens or restores the window: shown at its place, raised, activated, with its opening sound.
    virtual bool OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam);
    virtual bool OnRestoreButton(const void* pvCreationArg, const WindowRestoreParam* pkParam);
    // Closes the window: parked off the screen and hidden, still registered.
    virtual bool Close(const WindowStateParam* pkParam);
    virtual bool OnCloseButton(const WindowStateParam* pkParam);
    virtual void NotifyTables(bool bActive);
    // The UI manager's input-disabled flag and the window's no-input control flag.
    virtual void SetInputDisabled(bool bDisabled);
    // Kind 2: the minimised icon; sub id 0x100000: the title icon; windows resolve their own children.
    virtual GCtrl* GetControlByGCD(const GCD& kGCD);
    // The dim overlay's placement; windows that size themselves replace these three (the Background names
    // below call them).
    virtual void UpdateDimOverlayPlacement();
    virtual void GetDimOverlayOrigin(GPoint& kOut) const { kOut = {0, 0}; }
    virtual void GetDimOverlaySize(GSize& kOut) const { kOut = {GetWidth(), GetHeight()}; }
    void UpdateBackgroundPlacement() { UpdateDimOverlayPlacement(); }
    void GetBackgroundOrigin(GPoint& kOut) const { GetDimOverlayOrigin(kOut); }
    void GetBackgroundSize(GSize& kOut) const { GetDimOverlaySize(kOut); }
    // With a title bar only its top 19 rows start a drag.
    virtual bool IsDragPoint(int iX, int iY) const;
    virtual void PaintBackground(GDrawContext& kContext);

    // ---- state and placement
    int32_t GetState(bool bRequested = false) const { return bRequested ? m_iRequestedState : m_iState; }
    bool IsMinimized(bool bRequested = false) const { return GetState(bRequested) == STATE_MINIMIZED; }
    bool IsMaximized(bool bRequested = false) const { return GetState(bRequested) == STATE_MAXIMIZED; }
    bool IsClosed(bool bRequested = false) const { return GetState(bRequested) == STATE_CLOSED; }
    bool IsHidden() const { return m_iState == STATE_MINIMIZED || m_iState == STATE_CLOSED; }
    bool IsHiddenState() const { return IsHidden(); }
    bool IsOpen() const { return !IsHidden(); }
    bool IsParked() const { return IsHidden(); }
    GPoint GetPosition(bool bKeep) const;
    bool SetPosition(const GPoint& kPoint, bool bKeep);
    GSize GetSize(bool bKeep) const;
    bool SetSize(int iWidth, int iHeight, bool bKeep);
    bool IsMovable(bool bUseSaved = false) const;
    bool IsResizable(bool bUseSaved = false) const;
    void SetMovable(bool bMovable);
    void SetResizable(bool bResizable);
    void SetSizable(bool bSizable) { SetResizable(bSizable); }
    // With apply: carries the state out (through the title-row button operations when viaButton); without,
    // only writes it.
    void SetState(int32_t iState, bool bApply, bool bViaButton);
    // Re-applies the requested state silently (the hide switches).
    void SetShown(bool bShown, bool bApply);
    bool IsDisplayEnabled() const { return m_ucShown != 0; }
    void SetDisplayEnabled(bool bEnabled, bool bApply) { SetShown(bEnabled, bApply); }
    void SetInputEnabled(bool bEnabled, bool bApply, uint32_t uiDimColor);
    void SetEnabledState(bool bEnabled, bool bApply, uint32_t uiDimColor)
    {
        SetInputEnabled(bEnabled, bApply, uiDimColor);
    }
    // On: every opening makes the window modal, and closing ends it. Switched off while the window is modal,
    // it stops being modal at once (no close would end it any more).
    void SetModal(bool bModal);
    bool IsModalOnOpen() const { return m_ucOpensModal != 0; }
    bool IsInputEnabled() const { return m_ucInputEnabled != 0; }
    void UpdateYesNoWindow(const WindowRestoreParam* pkParam);
    bool RaiseInLayer();
    int32_t GetStackingDepth() const;
    // Centred over the owner window (or the screen), kept on the screen.
    bool CalcPositionOverOwner(GPoint* pkOut) const;
    bool IsHeldHidden(const WindowRestoreParam* pkParam = nullptr) const;

    // ---- appearance
    void SetBackgroundType(int32_t iType, bool bApply);
    int32_t GetBackgroundType() const { return m_iBackgroundType; }
    void GetBackgroundTypeColor(uint32_t& uiArgb) const;
    void RefreshBackgroundColor();
    void ApplyBackgroundTypeColor() { RefreshBackgroundColor(); }
    uint32_t GetBackgroundColor() const { return m_uiBackgroundColor; }
    void SetMinimizeIcon(GBitmap* pkBitmap);
    GBitmap* GetMinimizeIcon() const { return m_pkMinimizeImage; }
    void SetFillColor(uint32_t uiArgb);
    void ShowDimOverlay(bool bShow, uint32_t uiArgb);
    GImageCtrl* GetDimOverlay() const { return m_pkDimOverlay; }
    bool SetFrameImages(int32_t iStyle);
    GImageCtrl* GetFramePiece(int iIndex) const { return iIndex >= 0 && iIndex < 3 ? m_apkFrame[iIndex] : nullptr; }
    bool AddOwnedObject(GCtrl* pkControl);
    const std::vector<GCtrl*>& GetOwnedObjects() const { return m_kOwned; }
    GBoxLayout* GetMainLayout() const { return m_pkMainLayout; }
    GFormCtrl* GetContentForm() const { return m_pkForm; }

    // ---- builders
    void BuildTitleRow(GBoxLayout* pkLayout, int32_t iHandle, bool bClose, bool bMinimize, bool bMaximize);
    void AddDividerRow(GBoxLayout* pkLayout);
    void AddImageCtrlToLayout(GBoxLayout* pkLayout, uint32_t uiArgb, int iHeight, uint32_t uiItemFlags);
    static void AddVerticalDividerToLayout(GBoxLayout* pkLayout, uint32_t uiArgb, int iLength, int iMargin, int iIndex);
    void AddHeaderBar(int iX, int iY, int iWidth, int iTabWidth);
    KvUI_IconCtrl* AddMinimizeButton(int iX, int iY, int32_t iHandle);
    KvUI_IconCtrl* AddMaximizeButton(int iX, int iY, int32_t iHandle);
    KvUI_IconCtrl* AddCloseButton(int iX, int iY, int32_t iHandle);
    KvUI_IconCtrl* AddMinimizeButtonToLayout(GBoxLayout* pkRow, const GCD& kGCD, uint32_t uiItemFlags);
    KvUI_IconCtrl* AddMaximizeButtonToLayout(GBoxLayout* pkRow, const GCD& kGCD, uint32_t uiItemFlags);
    KvUI_IconCtrl* AddCloseButtonToLayout(GBoxLayout* pkRow, const GCD& kGCD);
    KvUI_IconCtrl* AddTitleIcon(int iX, int iY, int32_t iHandle, bool bInteractive);
    KvUI_IconCtrl* AddTitleIconToLayout(GBoxLayout* pkLayout, int32_t iHandle, bool bInteractive);
    void UpdateMaximizeButtonImage();
    void SetMinimizeButton(KvUI_IconCtrl* pkIcon);
    KvUI_IconCtrl* GetMinimizeButton() const { return m_pkMinimizeButton; }
    KvUI_IconCtrl* GetMaximizeButton() const { return m_pkMaximizeButton; }
    KvUI_IconCtrl* GetCloseButton() const { return m_pkCloseButton; }
    KvUI_IconCtrl* GetTitleIcon() const { return m_pkTitleIcon; }

    // ---- selection registry: selected controls by selection group
    bool IsSelectionRegistered(GCtrl* pkControl) const;
    void Select(GCtrl* pkControl, bool bSelect, int32_t iGroup, bool bExclusive);
    void SelectControl(GCtrl* pkControl, bool bSelect, int32_t iGroup, bool bExclusive)
    {
        Select(pkControl, bSelect, iGroup, bExclusive);
    }
    void ClearSelectionGroup(int32_t iGroup);
    void ClearAllSelections();
    size_t GetSelectionCount() const { return m_kSelection.size(); }

    // ---- what the UI bridge reads and writes
    int32_t GetHandle() const { return m_iHandle; }
    void SetHandle(int32_t iHandle) { m_iHandle = iHandle; }
    int32_t GetLayer() const { return m_iLayer; }
    void SetLayer(int32_t iLayer) { m_iLayer = iLayer; }
    GCtrl* GetMinimizedIcon() const;
    // Unregisters, releases and forgets the minimised icon.
    void DropMinimizedIcon();
    void SetPendingIconPosition(int iX, int iY)
    {
        m_iPendingIconX = iX;
        m_iPendingIconY = iY;
    }
    GPoint GetPendingIconPosition() const { return {m_iPendingIconX, m_iPendingIconY}; }
    void SetParkedState(int32_t iState) { m_iParkedState = iState; }
    int32_t GetParkedState() const { return m_iParkedState; }
    const SavedPlacement& GetSavedPlacement() const { return m_kSaved; }

    uint8_t m_ucActivatable;
    uint8_t m_ucSoundEnabled;
    int32_t m_iOpenSoundKind;
    uint8_t m_ucReapplyingState = 0;
    uint8_t m_ucInputEnabled = 1;
    uint8_t m_ucHideGroup = 0;
    uint8_t m_ucExemptFromHideA = 0;
    uint8_t m_ucExemptFromHideB = 0;
    uint8_t m_ucMouseInside = 0;
    uint8_t m_ucShown = 1;
    uint8_t m_ucModal = 0;
    uint8_t m_ucOpensModal = 0;
    uint8_t m_ucExemptFromModal = 0;
    uint8_t m_ucDimWhenBlocked = 1;
    uint8_t m_ucStateEvents = 1;
    uint8_t m_ucKeepOnScreen = 1;
    // The switches by the names the windows set them with after construction (secondHideRule on: the window
    // belongs to hide set B).
    uint8_t& modalExempt = m_ucExemptFromModal;
    uint8_t& dimUnderModal = m_ucDimWhenBlocked;
    uint8_t& keepOnScreen = m_ucKeepOnScreen;
    uint8_t& secondHideRule = m_ucHideGroup;
    int32_t m_iOwnerHandle = 0;
    int32_t m_iChildHandle = 0;

    bool HandleMessage(const GMessage& kMessage) override;
    bool HandleInput(GInputMessage& kInput) override;

protected:
    void OnPaint(GDrawContext& kContext, const GRect& kArea) override;
    // The move hook: the 37-pixel rule.
    void LimitMove(int& iX, int& iY) override;
    // The resize hook: frame pieces, the 37-pixel rule, the content form.
    void HandleResize(int iWidth, int iHeight) override;
    void KeepOnScreen(int& iX, int& iY);
    void LayoutFrameParts(int iWidth, int iHeight);

    void PostStateEvent(int32_t iNewState, int32_t iOldState);
    void ApplyBlockedState(uint32_t uiDimColor);
    void SetParked(bool bPark);
    GPoint StatePosition() const;
    void SavePlacement();
    void RestorePlacement();
    void ReleaseFocus();
    // Writes the current state, and the requested one unless a hide switch holds the window.
    void WriteState(int32_t iState);
    void SetIcon(KvUI_IconCtrl*& pkSlot, KvUI_IconCtrl* pkIcon);
    KvUI_IconCtrl* MakeWindowButton(int32_t iImageId, const GCD& kGCD);
    // A title-row button into the slot: appended to the row, or without a row a 12 x 12 child at the point.
    KvUI_IconCtrl* AddWindowButton(KvUI_IconCtrl*& pkSlot, int32_t iImageId, const GCD& kGCD, GBoxLayout* pkRow,
                                   uint32_t uiItemFlags, GPoint kAt);
    void AddSelection(GCtrl* pkControl, int32_t iGroup);
    void RemoveSelection(GCtrl* pkControl);

    uint8_t m_ucTitleBar;
    int32_t m_iBackgroundType = 0;
    int32_t m_iFrameKind;
    int32_t m_iHandle = 0;
    int32_t m_iLayer = -1;
    GBoxLayout* m_pkMainLayout = nullptr;    // referenced
    GFormCtrl* m_pkForm = nullptr;           // a child of the window
    // Referenced, so that a control a table or window drops while it is selected stays valid until deselected.
    std::multimap<int32_t, GCtrl*> m_kSelection;
    GBitmap* m_pkMinimizeImage = nullptr;    // referenced
    KvUI_IconCtrl* m_pkMinimizedIcon = nullptr; // referenced
    GBitmap* m_pkTitleBarImage = nullptr;    // referenced
    int32_t m_iState = STATE_CREATED;
    int m_iRememberedX = 0;
    int m_iRememberedY = 0;
    GImageCtrl* m_pkDimOverlay = nullptr;    // referenced
    KvUI_IconCtrl* m_pkTitleIcon = nullptr;  // referenced
    KvUI_IconCtrl* m_pkCloseButton = nullptr;    // referenced
    KvUI_IconCtrl* m_pkMinimizeButton = nullptr; // referenced
    KvUI_IconCtrl* m_pkMaximizeButton = nullptr; // referenced
    std::vector<GCtrl*> m_kOwned;            // referenced
    uint32_t m_uiBackgroundColor = 0;
    int m_iPendingIconX = -1;
    int m_iPendingIconY = -1;
    SavedPlacement m_kSaved;
    int32_t m_iParkedState = 0;
    int32_t m_iRequestedState = STATE_CREATED;
    GImageCtrl* m_apkFrame[3] = {};          // referenced
    uint8_t m_ucFillInstalled = 0;
    uint32_t m_uiFillColor = 0;
};
