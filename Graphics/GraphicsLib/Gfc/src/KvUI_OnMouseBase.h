#pragma once
// The mouse behaviour part of every client control: turns the kit's raw mouse input into hover state, press,
// release, click, double-click, wheel, drag of a drag image and drop, and drives the balloon help. A control
// hands its HandleInput to OnMyMouseProc first and lets the kit handle what that leaves.

#include <gfc/GCtrl.h>
#include <gfc/GString.h>

#include <cstdint>

class KvUI_OnMouseBase
{
public:
    static constexpr int BUTTON_COUNT = 3;
    static constexpr const char* SOURCE_FILE = "Graphics/GraphicsLib/Gfc/src/KvUI_OnMouseBase";
    static constexpr int ERROR_LINE = 64;
    // Half the side of the square around the press point inside which a release still clicks.
    static constexpr int NEAR_DISTANCE = 5;

    KvUI_OnMouseBase() = default;
    KvUI_OnMouseBase(const KvUI_OnMouseBase& kOther);
    KvUI_OnMouseBase& operator=(const KvUI_OnMouseBase& kOther);
    virtual ~KvUI_OnMouseBase();

    // True when the message was handled here; false sends it on to the kit control.
    virtual bool OnMyMouseProc(GCtrl* pkCtrl, uint16_t uiMessageId, int iButton, uint32_t uiKeys, int iX, int iY);
    virtual void OnMouseWheel(GPoint kPoint, int iAmount);
    virtual void OnMouseEnter(GPoint kPoint);
    virtual void OnMouseLeave(GPoint kPoint);
    virtual void OnMouseMove(GPoint kPoint);
    virtual void OnClick(int iButton, GPoint kPoint);
    virtual void OnDoubleClick(int iButton, GPoint kPoint);
    virtual void OnDrag(int iButton, GPoint kPoint);
    virtual void OnDrop(int iButton, GPoint kPoint);
    virtual void OnMouseDown(int iButton, GPoint kPoint);
    virtual void OnMouseUp(int iButton, GPoint kPoint);
    virtual void OnMouseStateChange(int iState);
    virtual void OnDragObjectCreated(GCtrl* pkDragObject);
    // A new counted drag image in ppkOut, or null when nothing can be dragged.
    virtual void CreateDragObject(GCtrl** ppkOut);

    // The kit's input record through OnMyMouseProc.
    bool DispatchInput(GCtrl* pkCtrl, const GInputMessage& kInput)
    {
        return OnMyMouseProc(pkCtrl, kInput.id, kInput.button, kInput.keys, kInput.x, kInput.y);
    }

    // ---- switches
    void SetMouseEnable(bool bOn) { m_ucMouseEnable = bOn ? 1 : 0; }
    bool IsMouseEnable() const { return m_ucMouseEnable != 0; }
    void SetClickEnable(bool bOn) { m_ucClickEnable = bOn ? 1 : 0; }
    bool IsClickEnable() const { return m_ucClickEnable != 0; }
    void SetDoubleClickEnable(bool bOn) { m_ucDoubleClickEnable = bOn ? 1 : 0; }
    bool IsDoubleClickEnable() const { return m_ucDoubleClickEnable != 0; }
    void SetDownEnable(bool bOn) { m_ucDownEnable = bOn ? 1 : 0; }
    bool IsDownEnable() const { return m_ucDownEnable != 0; }
    void SetDragEnable(bool bOn) { m_ucDragEnable = bOn ? 1 : 0; }
    bool IsDragEnable() const { return m_ucDragEnable != 0; }
    void SetInputHandling(bool bOn) { m_ucInputHandling = bOn ? 1 : 0; }
    bool IsInputHandling() const { return m_ucInputHandling != 0; }

    // ---- state
    int32_t GetMouseState() const { return m_iMouseState; }
    // A paint that reads the state asks for its line early.
    const void* GetMouseStateAddress() const { return &m_iMouseState; }
    // Calls OnMouseStateChange only when the state changes.
    void SetMouseState(int32_t iState);
    GCtrl* GetOwner() const { return m_pkOwner; }
    void SetOwner(GCtrl* pkOwner) { m_pkOwner = pkOwner; }
    bool IsPressed(int iButton) const { return ValidButton(iButton) && m_aucPressed[iButton] != 0; }
    void SetPressed(int iButton, bool bOn)
    {
        if (ValidButton(iButton))
            m_aucPressed[iButton] = bOn ? 1 : 0;
    }
    bool IsDragging(int iButton) const { return ValidButton(iButton) && m_aucDragging[iButton] != 0; }
    void SetDragging(int iButton, bool bOn)
    {
        if (ValidButton(iButton))
            m_aucDragging[iButton] = bOn ? 1 : 0;
    }
    bool IsDoubleClicked(int iButton) const { return ValidButton(iButton) && m_aucDoubleClicked[iButton] != 0; }
    void SetDoubleClicked(int iButton, bool bOn)
    {
        if (ValidButton(iButton))
            m_aucDoubleClicked[iButton] = bOn ? 1 : 0;
    }
    const GPoint* GetPressPoint() const { return &m_kPressPoint; }
    void SetPressPoint(GPoint kPoint) { m_kPressPoint = kPoint; }
    const GPoint* GetPressLocal() const { return &m_kPressLocal; }
    void SetPressLocal(GPoint kPoint) { m_kPressLocal = kPoint; }

    // ---- drag image
    GCtrl* GetDragObject() const { return m_pkDragObject; }
    void SetDragObject(GCtrl* pkCtrl);
    // Ends a drag: the drag image leaves the UI manager and is released.
    void ReleaseDragObject();
    GCtrl* GetDropTarget() const { return m_pkDropTarget; }

    // ---- balloon help; an empty text counts as none
    GFormattedString* GetBalloonHelp() const { return m_pkBalloonText; }
    void SetBalloonHelp(GFormattedString* pkText);
    // Closes the balloon shown for the part's control; false when none was shown for it.
    bool ReleaseBalloon();

    void UpdateMouseState(GCtrl* pkCtrl, int iX, int iY);
    void CancelPress(GCtrl* pkCtrl);
    // Strictly inside the 9 x 9 square centred on the press point.
    bool IsNearPressPoint(int iX, int iY) const;
    void ClearDropTarget();

private:
    static bool ValidButton(int iButton) { return iButton >= 0 && iButton < BUTTON_COUNT; }
    static void TakeCapture(GCtrl* pkCtrl);
    static void ReleaseCapture(GCtrl* pkCtrl);
    static bool IsCaptureHeld(GCtrl* pkCtrl);
    void ClearButtonFlags(int iButton);

    uint8_t m_aucPressed[BUTTON_COUNT] = {};
    GPoint m_kPressPoint;
    GPoint m_kPressLocal;
    // Read by every paint of an icon, together.
    int32_t m_iMouseState = 0;
    uint8_t m_ucClickEnable = 0;
    uint8_t m_ucDoubleClickEnable = 0;
    uint8_t m_ucDownEnable = 1;
    uint8_t m_ucDragEnable = 0;
    uint8_t m_aucDragging[BUTTON_COUNT] = {};
    uint8_t m_aucDoubleClicked[BUTTON_COUNT] = {};
    uint8_t m_ucMouseEnable = 0;
    uint8_t m_ucInputHandling = 1;
    GCtrl* m_pkDragObject = nullptr;        // referenced
    GCtrl* m_pkDropTarget = nullptr;        // not referenced
    GFormattedString* m_pkBalloonText = nullptr; // referenced
    GCtrl* m_pkOwner = nullptr;
};
