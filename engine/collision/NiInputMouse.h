#pragma once
// The mouse: X, Y and wheel movement of this frame and the last, and eight buttons. The
// modifier mask holds the buttons in bits 0 to 7 and the keyboard's modifiers from bit 8.

#include "engine/collision/NiInputDevice.h"

NI_DECLARE_HANDLE(NiInputMouse);

class NiInputMouse : public NiInputDevice
{
    NI_DECLARE_CLASS(NiInputMouse);

    static constexpr unsigned int BUTTON_COUNT = 8;
    static constexpr unsigned int AXIS_COUNT = 3;

    explicit NiInputMouse(NiInputDeviceDesc* pkDesc);

    unsigned int UpdateActionMap(NiInputSystem* pkSystem) override;
    void RollState() override;
    bool IsControlBound(int iControl, unsigned int uiSemantic, bool bUseModifiers, unsigned int uiModifiers) override;
    virtual unsigned int UpdateButtonActions(NiInputSystem* pkSystem);
    virtual unsigned int UpdateAxisActions(NiInputSystem* pkSystem);

    bool ButtonIsDown(unsigned int uiButton, unsigned int* puiModifiers = nullptr) const;
    bool ButtonWasPressed(unsigned int uiButton, unsigned int* puiModifiers = nullptr) const;
    bool ButtonWasReleased(unsigned int uiButton, unsigned int* puiModifiers = nullptr) const;
    int GetAxisValue(unsigned int uiAxis) const { return uiAxis < AXIS_COUNT ? m_akAxes[uiAxis].m_iValue : 0; }
    void GetPositionDelta(int& iX, int& iY, int& iWheel) const;
    const NiInputButton& GetButton(unsigned int uiButton) const { return m_akButtons[uiButton & 7]; }

    void ButtonDown(unsigned int uiButton);
    void ButtonUp(unsigned int uiButton);
    // Bits 8 and up of the modifier mask (the keyboard's modifiers).
    void SetKeyboardModifierBit(unsigned int uiBit, bool bSet);

protected:
    NiInputAxis m_akAxes[AXIS_COUNT];
    NiInputButton m_akButtons[BUTTON_COUNT];
};
