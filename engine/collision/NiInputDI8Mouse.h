#pragma once
// The DirectInput 8 mouse: buffered relative movement and button events, read one at a time.

#include "engine/collision/NiInputMouse.h"

#include <dinput.h>

class NiInputDI8Mouse : public NiInputMouse
{
    NI_DECLARE_CLASS(NiInputDI8Mouse);

    static constexpr unsigned int BUFFER_SIZE = 64;

    NiInputDI8Mouse(NiInputDeviceDesc* pkDesc, IDirectInputDevice8A* pkDevice, unsigned int uiFlags);
    ~NiInputDI8Mouse() override;

    unsigned int UpdateDevice() override;
    unsigned int Unacquire() override;
    unsigned int Acquire() override;

private:
    IDirectInputDevice8A* m_pkDIDevice;
    unsigned int m_uiBufferSize = BUFFER_SIZE;
    unsigned int m_uiChangedButtons = 0;
};
