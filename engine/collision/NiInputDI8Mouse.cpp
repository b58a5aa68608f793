/*
 * Turns buffered DirectInput events into one frame's mouse movement and button changes. The
 * constructor configures and acquires the device. UpdateDevice then drains the event buffer, sums
 * movement per axis, passes button events to ButtonDown and ButtonUp, and rolls the buttons that
 * had no event. The device pointer may be null, so each method tests it before use.
 */
#include "engine/collision/NiInputDI8Mouse.h"

#include "engine/collision/NiDI8InputSystem.h"
#include "engine/collision/NiInputDI8Keyboard.h"

NI_DEFINE_CLASS(NiInputDI8Mouse, NiInputMouse)

NiInputDI8Mouse::NiInputDI8Mouse(NiInputDeviceDesc* pkDesc, IDirectInputDevice8A* pkDevice, unsigned int uiFlags)
    : NiInputMouse(pkDesc), m_pkDIDevice(pkDevice)
{
    if (!m_pkDIDevice)
        return;
    DIPROPDWORD kProperty{};
    kProperty.diph.dwSize = sizeof(DIPROPDWORD);
    kProperty.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    kProperty.diph.dwObj = 0;
    // With DIPH_DEVICE the property applies to the whole device, and dwObj has to be 0.
    kProperty.diph.dwHow = DIPH_DEVICE;
    kProperty.dwData = m_uiBufferSize;
    // These calls must come before Acquire, because DirectInput refuses to change the format or
    // buffer size of an acquired device. The first failure skips the rest.
    if (FAILED(m_pkDIDevice->SetDataFormat(&c_dfDIMouse2)) ||
        FAILED(
            m_pkDIDevice->SetCooperativeLevel(NiDI8InputSystem::GetOwnerWindow(), NiInputCooperativeLevel(uiFlags))) ||
        FAILED(m_pkDIDevice->SetProperty(DIPROP_BUFFERSIZE, &kProperty.diph))) {
        m_uiLastError = NIIERR_DEVICEINIT;
        return;
    }
    // A failed Acquire is only recorded; the device stays configured and UpdateDevice tries again.
    if (FAILED(m_pkDIDevice->Acquire()))
        m_uiLastError = NIIERR_DEVICELOST;
}

NiInputDI8Mouse::~NiInputDI8Mouse()
{
    if (m_pkDIDevice) {
        m_pkDIDevice->Unacquire();
        m_pkDIDevice->Release();
    }
}

unsigned int NiInputDI8Mouse::Acquire()
{
    m_uiLastError = m_pkDIDevice ? NiInputMapAcquireResult(m_pkDIDevice->Acquire()) : NIIERR_INVALIDDEVICE;
    return m_uiLastError;
}

unsigned int NiInputDI8Mouse::Unacquire()
{
    if (m_pkDIDevice)
        m_pkDIDevice->Unacquire();
    return 0;
}

unsigned int NiInputDI8Mouse::UpdateDevice()
{
    if (!m_pkDIDevice) {
        m_uiLastError = NIIERR_INVALIDDEVICE;
        return m_uiLastError;
    }
    m_uiChangedButtons = 0;
    // Acquisition can be lost between frames, for instance with the focus. Acquiring a device that
    // is already acquired does no harm.
    m_pkDIDevice->Acquire();
    int aiSums[AXIS_COUNT] = {0, 0, 0};
    unsigned int uiResult;
    for (;;) {
        DIDEVICEOBJECTDATA kElement;
        // The count goes in as the room available and comes back as the number read, so DI_OK with
        // 0 means the buffer is empty and ends the loop.
        DWORD dwCount = 1;
        HRESULT hr = m_pkDIDevice->GetDeviceData(sizeof(kElement), &kElement, &dwCount, 0);
        if (hr == DI_OK && dwCount == 1) {
            if (kElement.dwOfs == DIMOFS_X || kElement.dwOfs == DIMOFS_Y || kElement.dwOfs == DIMOFS_Z) {
                // The X, Y and Z offsets are 0, 4 and 8, so dividing by 4 gives index 0, 1 or 2.
                // The cast restores the sign: X events of 5 and -2 sum to 3.
                aiSums[kElement.dwOfs / 4] += static_cast<int>(kElement.dwData);
            } else if (kElement.dwOfs >= DIMOFS_BUTTON0 && kElement.dwOfs <= DIMOFS_BUTTON7) {
                const unsigned int uiButton = kElement.dwOfs - DIMOFS_BUTTON0;
                m_uiChangedButtons |= 1u << uiButton;
                if (kElement.dwData & 0x80)
                    ButtonDown(uiButton);
                else
                    ButtonUp(uiButton);
            }
            m_pkDIDevice->Acquire();
            continue;
        }
        // DI_BUFFEROVERFLOW is a success code but not DI_OK, so it ends up as NIIERR_GENERIC.
        if (hr == DI_OK)
            uiResult = 0;
        else if (hr == DIERR_INPUTLOST || hr == DIERR_NOTACQUIRED || hr == DIERR_OTHERAPPHASPRIO)
            uiResult = NIIERR_DEVICELOST;
        else
            uiResult = NIIERR_GENERIC;
        break;
    }
    m_uiLastError = uiResult;
    if (uiResult == NIIERR_GENERIC) {
        // An overflowed or failed read applies nothing of the frame.
        aiSums[0] = aiSums[1] = aiSums[2] = 0;
    }
    for (unsigned int i = 0; i < AXIS_COUNT; ++i) {
        m_akAxes[i].m_iLastValue = m_akAxes[i].m_iValue;
        m_akAxes[i].m_iValue = aiSums[i];
    }
    // After Roll the last state equals the current one, so a button without an event reports no
    // press or release.
    for (unsigned int b = 0; b < BUTTON_COUNT; ++b)
        if (!(m_uiChangedButtons & (1u << b)))
            m_akButtons[b].Roll();
    // INFINITE with a null buffer empties the queue, so events left behind by a failed read do not
    // reach the next frame.
    DWORD dwAll = INFINITE;
    m_pkDIDevice->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), nullptr, &dwAll, 0);
    return m_uiLastError;
}
