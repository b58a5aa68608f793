/*
 * Declares the abstract base of a game pad device, which keeps button and axis readings and offers
 * them as single values, stick pairs or bit masks. The input system drives a pad through
 * UpdateDevice or UpdateActionMap and passes itself to the latter as the receiver of action data.
 * The output methods are pure virtual, so a pad can be created only from a derived class that
 * supplies them.
 */
#pragma once
// A game pad: 16 buttons (D-pad, face, shoulder, A, B, START, SELECT) and eight axes (four
// sticks) scaled to the system's axis range with a dead zone.

#include "engine/collision/NiInputDevice.h"

NI_DECLARE_HANDLE(NiInputGamePad);

class NiInputGamePad : public NiInputDevice
{
    NI_DECLARE_CLASS(NiInputGamePad);

    enum Buttons : unsigned
    {
        NIGP_LUP = 0,
        NIGP_LDOWN = 1,
        NIGP_LLEFT = 2,
        NIGP_LRIGHT = 3,
        NIGP_L1 = 4,
        NIGP_L2 = 5,
        NIGP_R1 = 6,
        NIGP_R2 = 7,
        NIGP_RUP = 8,
        NIGP_RDOWN = 9,
        NIGP_RLEFT = 10,
        NIGP_RRIGHT = 11,
        NIGP_A = 12,
        NIGP_B = 13,
        NIGP_START = 14,
        NIGP_SELECT = 15,
        // A count, not a button: it sizes m_akButtons, so the codes above must stay contiguous
        // from 0.
        NIGP_NUMBUTTONS = 16,
    };
    // Stick codes: the stick bit with 1 (horizontal) or 2 (vertical).
    enum Sticks : unsigned
    {
        // The stick bits leave the low bits free for the direction: 0x20001 is the horizontal axis
        // of stick 2 and 0x20002 its vertical one.
        NIGP_STICK1 = 0x10000,
        NIGP_STICK2 = 0x20000,
        NIGP_STICK3 = 0x40000,
        NIGP_STICK4 = 0x80000,
    };
    static constexpr unsigned int BUTTON_THRESHOLD = 32;
    static constexpr float AXIS_DEAD_ZONE = 0.2f;
    // GetAxis masks its index with 7, which matches this count. Changing the count means changing
    // that mask too.
    static constexpr unsigned int AXIS_COUNT = 8;

    NiInputGamePad(NiInputDeviceDesc* pkDesc, int iAxisLow, int iAxisHigh);

    unsigned int UpdateDevice() override;
    unsigned int UpdateActionMap(NiInputSystem* pkSystem) override;
    void RollState() override;
    bool IsControlBound(int iControl, unsigned int uiSemantic, bool bUseModifiers, unsigned int uiModifiers) override;
    // Outputs (force feedback and the like).
    virtual unsigned int GetOutputCount() = 0;
    virtual unsigned int GetOutputLevelCount(unsigned int uiOutput) = 0;
    virtual void SetOutputLevel(unsigned int uiOutput, unsigned int uiLevel, unsigned int uiFlags) = 0;
    virtual void GetOutputLevel(unsigned int uiOutput, unsigned int& uiLevel) = 0;
    virtual void StopAllOutputs() = 0;
    virtual void StopOutput(unsigned int uiOutput) = 0;
    virtual unsigned int UpdateButtonActions(NiInputSystem* pkSystem);
    virtual unsigned int UpdateAxisActions(NiInputSystem* pkSystem);

    bool ButtonIsDown(unsigned int uiButton, unsigned int* puiModifiers = nullptr) const;
    bool ButtonWasPressed(unsigned int uiButton, unsigned int* puiModifiers = nullptr) const;
    bool ButtonWasReleased(unsigned int uiButton, unsigned int* puiModifiers = nullptr) const;
    unsigned int GetButtonValue(unsigned int uiButton, unsigned int* puiModifiers = nullptr) const;
    // An index past the last axis reads as 0, which a caller can't tell from an axis whose value
    // is 0.
    int GetAxisValue(unsigned int uiAxis) const { return uiAxis < AXIS_COUNT ? m_akAxes[uiAxis].m_iValue : 0; }
    int GetAxisValueByStick(unsigned int uiStickCode) const;
    void GetStickValues(unsigned int uiStick, int& iHorizontal, int& iVertical) const;
    void SetOutputStrength(unsigned int uiOutput, float fFraction, unsigned int uiFlags);
    void GetOutputStrength(unsigned int uiOutput, float& fFraction);

    void SetButton(unsigned int uiButton, unsigned int uiValue);
    void ReleaseButton(unsigned int uiButton);
    void SetAxis(unsigned int uiAxis, int iRaw);
    void SetInvertMask(unsigned int uiMask) { m_uiInvertMask = uiMask; }
    void SetSlot(unsigned int uiSlot) { m_uiSlot = uiSlot; }
    unsigned int GetSlot() const { return m_uiSlot; }
    unsigned int GetDownMask() const { return m_uiDownMask; }
    unsigned int GetPressedMask() const { return m_uiPressedMask; }
    // Wraps the index instead of rejecting it, since a reference must refer to some axis: 9 gives
    // axis 1, where GetAxisValue(9) gives 0.
    const NiInputAxis& GetAxis(unsigned int uiAxis) const { return m_akAxes[uiAxis & 7]; }

protected:
    unsigned int m_uiSlot = 0;
    // One bit per button is enough here, as the 16 button codes fit in 32 bits.
    unsigned int m_uiDownMask = 0;
    unsigned int m_uiPressedMask = 0;
    unsigned int m_uiButtonCount = NIGP_NUMBUTTONS;
    NiInputButton m_akButtons[NIGP_NUMBUTTONS];
    NiInputAxis m_akAxes[AXIS_COUNT];
    unsigned int m_uiInvertMask = 0;
};
