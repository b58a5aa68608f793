#pragma once
// The base of every game window: a kit window with a control handle, a stacking layer, a state (0 created,
// 1 normal, 2 minimised, 3 maximised, 4 closed) and the bytes through which the UI bridge activates, blocks,
// hides and sounds it. A closed window stays registered and is reopened. Derived windows build their
// contents in BuildContents and may replace any of the virtual operations.

#include "Graphics/GraphicsLib/Gfc/src/GCD.h"
#include "Graphics/GraphicsLib/Gfc/src/KvUI_ClassRecord.h"
#include "Graphics/GraphicsLib/Gfc/src/WindowRestoreParam.h"

#include <gfc/GWindowCtrl.h>

#include <cstdint>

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

    KvUI_WindowCtrl(uint8_t ucMovable = 1, uint8_t ucResizable = 0, uint8_t ucReserved = 0, uint8_t ucTitleBar = 0,
                    int32_t iFrameKind = 0, uint8_t ucSoundEnabled = 1, int32_t iOpenSoundKind = 1,
                    uint8_t ucActivatable = 1, uint32_t uiWindowFlags1 = 0x11, uint32_t uiWindowFlags2 = 0x1500);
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
    virtual bool Maximize(const WindowMaximizeParam* pkParam);
    // Opens or restores the window: shown at its place, raised, activated, with its opening sound.
    virtual bool OnRestore(const void* pvCreationArg, const WindowRestoreParam* pkParam);
    // Closes the window: parked off the screen and hidden, still registered.
    virtual bool Close(const WindowStateParam* pkParam);
    virtual void NotifyTables(bool bActive);
    // The UI manager's input-disabled flag and the window's no-input control flag.
    virtual void SetInputDisabled(bool bDisabled);
    // Kind 2: the minimised icon; sub id 0x100000: the title icon; windows resolve their own children.
    virtual GCtrl* GetControlByGCD(const GCD& kGCD);
    virtual void RefreshBackgroundColor() { Invalidate(); }

    // ---- state and placement
    int32_t GetState(bool bRequested = false) const { return bRequested ? m_iRequestedState : m_iState; }
    bool IsMinimized(bool bRequested = false) const { return GetState(bRequested) == STATE_MINIMIZED; }
    bool IsMaximized(bool bRequested = false) const { return GetState(bRequested) == STATE_MAXIMIZED; }
    bool IsClosed(bool bRequested = false) const { return GetState(bRequested) == STATE_CLOSED; }
    bool IsParked() const { return m_iState == STATE_MINIMIZED || m_iState == STATE_CLOSED; }
    GPoint GetPosition(bool bKeep) const;
    bool SetPosition(const GPoint& kPoint, bool bKeep);
    GSize GetSize(bool bKeep) const;
    bool SetSize(int iWidth, int iHeight, bool bKeep);
    bool IsMovable(bool bUseSaved = true) const;
    bool IsResizable(bool bUseSaved = true) const;
    // With apply: carries the state out (through the title-row button operations when viaButton).
    void SetState(int32_t iState, bool bApply, bool bViaButton);
    void SetShown(bool bShown, bool bApply);
    void SetInputEnabled(bool bEnabled, bool bApply, uint32_t uiDimColor);
    bool RaiseInLayer();
    int32_t GetStackingDepth() const;
    // Centred over the owner window (or the screen), kept on the screen.
    bool CalcPositionOverOwner(GPoint* pkOut) const;

    // ---- what the UI bridge reads and writes
    int32_t GetHandle() const { return m_iHandle; }
    void SetHandle(int32_t iHandle) { m_iHandle = iHandle; }
    int32_t GetLayer() const { return m_iLayer; }
    void SetLayer(int32_t iLayer) { m_iLayer = iLayer; }
    GCtrl* GetMinimizedIcon() const { return m_pkMinimizedIcon; }
    // Unregisters, releases and forgets the minimised icon.
    void DropMinimizedIcon();
    void SetPendingIconPosition(int iX, int iY)
    {
        m_iPendingIconX = iX;
        m_iPendingIconY = iY;
    }
    GPoint GetPendingIconPosition() const { return {m_iPendingIconX, m_iPendingIconY}; }
    void SetParkedState(int32_t iState) { m_iParkedState = iState; }
    uint32_t GetBackgroundColor() const { return m_uiBackgroundColor; }
    bool IsHeldHidden(const WindowRestoreParam* pkParam = nullptr) const;

    uint8_t m_ucActivatable;
    uint8_t m_ucSoundEnabled;
    int32_t m_iOpenSoundKind;
    uint8_t m_ucReapplyingState = 0;
    uint8_t m_ucInputEnabled = 1;
    uint8_t m_ucHideGroup = 0;
    uint8_t m_ucExemptFromHideA = 0;
    uint8_t m_ucExemptFromHideB = 0;
    uint8_t m_ucShown = 1;
    uint8_t m_ucModal = 0;
    uint8_t m_ucOpensModal = 0;
    uint8_t m_ucExemptFromModal = 0;
    uint8_t m_ucDimWhenBlocked = 1;
    uint8_t m_ucStateEvents = 1;
    int32_t m_iOwnerHandle = 0;
    int32_t m_iChildHandle = 0;

protected:
    void OnPaint(GDrawContext& kContext, const GRect& kArea) override;
    bool HandleMessage(const GMessage& kMessage) override;
    void PostStateEvent(int32_t iNewState, int32_t iOldState);
    void SetMinimizedIcon(GCtrl* pkIcon);

    int32_t m_iHandle = 0;
    int32_t m_iLayer = -1;
    int32_t m_iState = STATE_CREATED;
    int32_t m_iRequestedState = STATE_CREATED;
    int32_t m_iParkedState = 0;
    int m_iRememberedX = 0;
    int m_iRememberedY = 0;
    int m_iPendingIconX = -1;
    int m_iPendingIconY = -1;
    uint32_t m_uiBackgroundColor = 0;
    GCtrl* m_pkMinimizedIcon = nullptr; // referenced
};
