/*
 * Turns buffered DirectInput events into the axis and button state of the base game pad.
 * UpdateDevice acquires and polls the device, reads a batch of events and passes each to
 * ApplyElement, which uses the event's action number to pick an axis, the direction pad or a
 * button. Two bit masks record what the batch touched, so that the remaining controls can be
 * rolled afterwards.
 */
#include "engine/collision/NiInputDI8GamePad.h"

#include "engine/collision/NiDI8InputSystem.h"
#include "engine/collision/NiInputDI8Keyboard.h"

NI_DEFINE_CLASS(NiInputDI8GamePad, NiInputGamePad)

namespace {
// The buttons of actions 9 to 20 of the default action format.
const unsigned int g_auiPadActionButtons[12] = {8, 9, 10, 11, 4, 6, 14, 15, 5, 7, 12, 13};
} // namespace

NiInputDI8GamePad::NiInputDI8GamePad(NiInputDeviceDesc* pkDesc, IDirectInputDevice8A* pkDevice, int iAxisLow,
                                     int iAxisHigh)
    : NiInputGamePad(pkDesc, iAxisLow, iAxisHigh), m_pkDIDevice(pkDevice)
{
    for (NiInputAxis& kAxis : m_akAxes) {
        kAxis.m_iRawMin = iAxisLow;
        kAxis.m_iRawMax = iAxisHigh;
    }
    if (!m_pkDIDevice)
        return;
    // The pad holds its own reference, which the destructor releases.
    m_pkDIDevice->AddRef();
    DIPROPDWORD kProperty{};
    kProperty.diph.dwSize = sizeof(DIPROPDWORD);
    kProperty.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    kProperty.diph.dwHow = DIPH_DEVICE;
    // DirectInput measures the dead zone in ten-thousandths of the axis range, so this is 25
    // percent around the centre. It is set before Acquire because a device's properties are set
    // while it is not acquired.
    kProperty.dwData = 2500;
    if (SUCCEEDED(m_pkDIDevice->SetProperty(DIPROP_DEADZONE, &kProperty.diph)) && FAILED(m_pkDIDevice->Acquire()))
        m_uiLastError = NIIERR_DEVICELOST;
}

NiInputDI8GamePad::~NiInputDI8GamePad()
{
    if (m_pkDIDevice) {
        // The device is given up before the reference goes.
        m_pkDIDevice->Unacquire();
        m_pkDIDevice->Release();
    }
}

unsigned int NiInputDI8GamePad::Acquire()
{
    m_uiLastError = m_pkDIDevice ? NiInputMapAcquireResult(m_pkDIDevice->Acquire()) : NIIERR_INVALIDDEVICE;
    return m_uiLastError;
}

unsigned int NiInputDI8GamePad::Unacquire()
{
    if (m_pkDIDevice)
        m_pkDIDevice->Unacquire();
    return 0;
}

unsigned int NiInputDI8GamePad::UpdateDevice()
{
    m_uiLastError = 0;
    m_uiPressedMask = 0;
    if (!m_pkDIDevice)
        return NIIERR_INVALIDDEVICE;
    HRESULT hr = m_pkDIDevice->Acquire();
    // DI_NOEFFECT means the device was already acquired, the normal case from the second update
    // on. As a result of Poll it means the device needs no polling.
    if (hr == DI_OK || hr == DI_NOEFFECT) {
        m_iStatus = 0;
        hr = m_pkDIDevice->Poll();
        if (hr != DI_OK && hr != DI_NOEFFECT) {
            m_uiLastError = NIIERR_INVALIDDEVICE;
            return m_uiLastError;
        }
    } else if (hr == DIERR_UNPLUGGED || hr == DIERR_NOTACQUIRED || hr == DIERR_INPUTLOST) {
        m_uiLastError = NIIERR_GAMEPAD_LOST;
        m_iStatus = 2;
        return m_uiLastError;
    } else {
        m_uiLastError = NIIERR_INVALIDDEVICE;
        return m_uiLastError;
    }

    DIDEVICEOBJECTDATA akElements[READ_COUNT];
    // The count goes in as the array's capacity and comes back as the number of events read.
    // Events beyond 17 stay in the device's buffer for the next update.
    DWORD dwCount = READ_COUNT;
    hr = m_pkDIDevice->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), akElements, &dwCount, 0);
    if (hr != DI_OK)
        return m_uiLastError;
    if (dwCount == 0) {
        // With no events, all controls are rolled together.
        RollState();
        return m_uiLastError;
    }
    m_uiChangedButtons = 0;
    m_uiChangedAxes = 0;
    for (DWORD i = 0; i < dwCount && i < READ_COUNT; ++i)
        ApplyElement(akElements[i]);
    // Only buttons without an event are rolled here; those with one were already updated by
    // ApplyElement. The mask has one bit per button.
    for (unsigned int b = 0; b < m_uiButtonCount; ++b)
        if (!(m_uiChangedButtons & (1u << b)))
            m_akButtons[b].Roll();
    for (unsigned int a = 0; a < AXIS_COUNT; ++a)
        if (!(m_uiChangedAxes & (1u << a)))
            m_akAxes[a].Roll();
    return m_uiLastError;
}

void NiInputDI8GamePad::ApplyElement(const DIDEVICEOBJECTDATA& kElement)
{
    const UINT_PTR uiAction = kElement.uAppData;
    if (uiAction < 8) {
        SetAxis(static_cast<unsigned int>(uiAction), static_cast<int>(kElement.dwData));
        m_uiChangedAxes |= 1u << uiAction;
        return;
    }
    if (uiAction == 8) {
        // Up, down, left, right bits of each direction, in hundredths of a degree.
        static const struct
        {
            DWORD m_dwAngle;
            unsigned int m_uiButtons;
        } s_akDirections[] = {{0, 0x1},     {4500, 0x9},  {9000, 0x8},  {13500, 0xA},     {18000, 0x2},
                              {22500, 0x6}, {27000, 0x4}, {31500, 0x5}, {0xFFFFFFFF, 0x0}};
        // One event describes the whole direction pad, so all four buttons count as changed.
        m_uiChangedButtons |= 0xF;
        for (const auto& kDirection : s_akDirections) {
            // The angle must match exactly. 4500 gives 0x9, so buttons 0 and 3 are pressed and 1
            // and 2 released; 0xFFFFFFFF is the centred pad and releases all four.
            if (kDirection.m_dwAngle != kElement.dwData)
                continue;
            for (unsigned int b = 0; b < 4; ++b) {
                if (kDirection.m_uiButtons & (1u << b)) {
                    SetButton(b, 255);
                } else {
                    ReleaseButton(b);
                }
            }
        }
        return;
    }
    if (uiAction <= 20) {
        // Action 9 is the first entry, so action 13 reads entry 4 and gives button 4. Actions
        // above 20 are ignored.
        const unsigned int uiButton = g_auiPadActionButtons[uiAction - 9];
        m_uiChangedButtons |= 1u << uiButton;
        if (kElement.dwData)
            SetButton(uiButton, 255);
        else
            ReleaseButton(uiButton);
    }
}
