#pragma once
// The keyboard: one bit per key code (1 to 144) now and in the previous frame, the modifier
// keys held and the caps-lock flag.

#include "engine/collision/NiInputDevice.h"

#include <bitset>

NI_DECLARE_HANDLE(NiInputKeyboard);

class NiInputKeyboard : public NiInputDevice
{
    NI_DECLARE_CLASS(NiInputKeyboard);

    // Modifier bits by key.
    enum Modifiers : unsigned
    {
        KMOD_LCONTROL = 0x1,
        KMOD_RCONTROL = 0x2,
        KMOD_LMENU = 0x4,
        KMOD_RMENU = 0x8,
        KMOD_LWIN = 0x10,
        KMOD_RWIN = 0x20,
        KMOD_LSHIFT = 0x40,
        KMOD_RSHIFT = 0x80,
        KMOD_CAPS_LOCK = 0x100,
    };
    static constexpr unsigned int KEY_CAPSLOCK = 58;

    explicit NiInputKeyboard(NiInputDeviceDesc* pkDesc);

    unsigned int UpdateDevice() override;
    unsigned int UpdateActionMap(NiInputSystem* pkSystem) override;
    void RollState() override;
    bool IsControlBound(int iControl, unsigned int uiSemantic, bool bUseModifiers, unsigned int uiModifiers) override;

    bool KeyIsDown(unsigned int uiCode) const { return uiCode != 0 && uiCode < 256 && m_kCurrent[uiCode]; }
    bool KeyWasPressed(unsigned int uiCode) const { return KeyIsDown(uiCode) && !m_kPrevious[uiCode]; }
    bool KeyWasReleased(unsigned int uiCode) const
    {
        return uiCode != 0 && uiCode < 256 && !m_kCurrent[uiCode] && m_kPrevious[uiCode];
    }
    bool GetCapsLock() const { return m_bCapsLock; }
    void SetCapsLock(bool bOn) { m_bCapsLock = bOn; }

    void KeyDown(unsigned int uiCode);
    void KeyUp(unsigned int uiCode);
    // The modifier bit of a key code, 0 for other keys.
    static unsigned int ModifierOf(unsigned int uiCode);

protected:
    bool m_bCapsLock = false;
    std::bitset<256> m_kCurrent;
    std::bitset<256> m_kPrevious;
};
