/*
 * Builds the parameter block for a DirectInput 8 input system, creates the system from it and
 * keeps it alive for the length of a test. Params fills the block, Start passes it on and stores
 * the result, and TearDown lets go of it.
 */
#pragma once
// An input system created over the DirectInput stand-in with the client's flags.

#include "engine/collision/NiDI8InputSystem.h"
#include "tests/platform/dinput/DInputFixture.h"

namespace talveri::test {

class InputSystemTest : public DInputTest
{
protected:
    void TearDown() override
    {
        // Dropped first so that the fixture's own reference is gone before DInputTest cleans up.
        spSystem = nullptr;
        DInputTest::TearDown();
    }

    NiRefHandle<NiDI8InputSystem::DI8CreateParams> Params(unsigned int uiMouseFlags = 0x90000000)
    {
        NiRefHandle<NiDI8InputSystem::DI8CreateParams> spParams = new NiDI8InputSystem::DI8CreateParams;
        spParams->m_uiKeyboardFlags = 0x90000000;
        spParams->m_uiMouseFlags = uiMouseFlags;
        spParams->m_uiReserved = 2;
        spParams->m_hOwnerInstance = instance;
        spParams->m_hOwnerWindow = window;
        return spParams;
    }

    // Creates the system and opens the devices as the client does.
    NiDI8InputSystem* Start(unsigned int uiMouseFlags = 0x90000000)
    {
        auto spParams = Params(uiMouseFlags);
        spSystem = NiInputSystem::Create(spParams);
        // The pointer is borrowed from spSystem; a second Start or TearDown drops the fixture's
        // reference.
        return static_cast<NiDI8InputSystem*>(spSystem.Get());
    }

    static plat::testing::dinput::DeviceSpec Pad(const char* pcName, bool bRefuses = false)
    {
        return {DI8DEVTYPE_GAMEPAD,
                pcName,
                pcName,
                {{GUID_XAxis, "X", 1}, {GUID_YAxis, "Y", 2}, {GUID_Button, "B0", 3}, {GUID_POV, "Hat", 4}},
                bRefuses};
    }

    NiInputSystemPtr spSystem;
};

} // namespace talveri::test
