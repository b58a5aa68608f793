/*
 * Declares a game pad that reads its state from a DirectInput device it shares ownership of. It
 * has no outputs: their count is 0 and the output calls do nothing or report level 0.
 */
#pragma once
// The DirectInput 8 game pad: buffered action events of the default action format.

#include "engine/collision/NiInputGamePad.h"

#include <dinput.h>

class NiInputDI8GamePad : public NiInputGamePad
{
    NI_DECLARE_CLASS(NiInputDI8GamePad);

    // The most events one update reads, and the size of its local buffer.
    static constexpr unsigned int READ_COUNT = 17;

    // Takes a reference to the device.
    NiInputDI8GamePad(NiInputDeviceDesc* pkDesc, IDirectInputDevice8A* pkDevice, int iAxisLow, int iAxisHigh);
    ~NiInputDI8GamePad() override;

    unsigned int UpdateDevice() override;
    unsigned int Unacquire() override;
    unsigned int Acquire() override;
    unsigned int GetOutputCount() override { return 0; }
    unsigned int GetOutputLevelCount(unsigned int) override { return 0; }
    void SetOutputLevel(unsigned int, unsigned int, unsigned int) override {}
    void GetOutputLevel(unsigned int, unsigned int& uiLevel) override { uiLevel = 0; }
    void StopAllOutputs() override {}
    void StopOutput(unsigned int) override {}

    IDirectInputDevice8A* GetDIDevice() const { return m_pkDIDevice; }
    void SetDIMapped(bool bMapped) { m_bDIMapped = bMapped; }

private:
    void ApplyElement(const DIDEVICEOBJECTDATA& kElement);

    IDirectInputDevice8A* m_pkDIDevice;
    // One bit per button or axis touched by the current batch of events; UpdateDevice clears both
    // masks before it applies a batch.
    unsigned int m_uiChangedButtons = 0;
    unsigned int m_uiChangedAxes = 0;
};
