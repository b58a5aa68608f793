#pragma once
// The DirectInput 8 keyboard: one 256-byte state read a frame, mapped to the engine's key codes.

#include "engine/collision/NiInputKeyboard.h"

#include <dinput.h>

class NiInputDI8Keyboard : public NiInputKeyboard
{
    NI_DECLARE_CLASS(NiInputDI8Keyboard);

    NiInputDI8Keyboard(NiInputDeviceDesc* pkDesc, IDirectInputDevice8A* pkDevice, unsigned int uiFlags);
    ~NiInputDI8Keyboard() override;

    unsigned int UpdateDevice() override;
    unsigned int Unacquire() override;
    unsigned int Acquire() override;

    // The key code of a DIK value (0 for values without one).
    unsigned int MapKey(unsigned int uiDik) const { return uiDik < 256 ? m_auiKeyMapping[uiDik] : 0; }

private:
    IDirectInputDevice8A* m_pkDIDevice;
    unsigned char m_aucState[256] = {};
    unsigned int m_auiKeyMapping[256] = {};
};

// The DIK value of each key code 1 to 144 (index 0 is 0).
extern const unsigned char g_aucNiInputKeyDik[145];
// The DirectInput constant name of a DIK value, "*** UNKNOWN ***" for any other value.
const char* GetKeyName(unsigned int uiDik);
// The DirectInput cooperative level of the top four bits of a keyboard or mouse flag word.
DWORD NiInputCooperativeLevel(unsigned int uiFlags);
// The keyboard's and mouse's mapping of an Acquire result.
unsigned int NiInputMapAcquireResult(HRESULT hr);
