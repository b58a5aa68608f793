#pragma once
// The machine each test of the device starts from, and what most tests need of it.

#include <d3d9.h>

#include "platform/testing/d3d9.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace talveri::test {

namespace sim = plat::testing::d3d9;

// A made-up window: the window system does not know it, so its client size is what
// SetClientSize gives it.
inline HWND FakeWindow(uintptr_t value = 0x5000)
{
    return reinterpret_cast<HWND>(value);
}

class D3D9Fixture : public ::testing::Test
{
public:
    // Windowed, 64x32 X8R8G8B8, one back buffer, D24S8 depth, on FakeWindow().
    static D3DPRESENT_PARAMETERS Windowed(UINT width = 64, UINT height = 32);

protected:
    void SetUp() override;
    void TearDown() override;

    // The machine SetUp resets to.
    virtual sim::MachineProfile Machine() { return sim::ShaderModel2(); }

    // The process's Direct3D object (made on first use, released at the end of the test).
    IDirect3D9* Direct3D();
    // A device kept until the end of the test; null (and a test failure) when it cannot be made.
    IDirect3DDevice9* MakeDevice(D3DPRESENT_PARAMETERS parameters = Windowed(),
                                 DWORD behaviour = D3DCREATE_HARDWARE_VERTEXPROCESSING);
    // Releases the device made by MakeDevice now (its objects must be gone first).
    void ReleaseDevice();
    // Releases the Direct3D object now; the next Direct3D() makes another.
    void ReleaseDirect3D();

    // A violation whose text holds the fragment was recorded; the list is emptied.
    void ExpectViolation(const std::string& fragment);
    // Violations are fine in this test (TearDown does not look at them).
    void AllowViolations() { m_allowViolations = true; }

    IDirect3DDevice9* m_device = nullptr;

private:
    IDirect3D9* m_direct3D = nullptr;
    bool m_allowViolations = false;
};

// The bytes of a locked rectangle, row by row.
std::vector<BYTE> ReadRows(const D3DLOCKED_RECT& locked, UINT rowBytes, UINT rows);

// A texture stage's result by the documented stage formulas, for tests that work out their expected pixels:
// `source` gives the register an argument selects (its D3DTA_SELECTMASK bits) as r, g, b, a from 0 to 1; the
// complement and the alpha replication are applied here, and each half is kept within 0 to 1. The operations
// known are SELECTARG1, SELECTARG2, MODULATE, ADD, MULTIPLYADD and LERP.
using StageValue = std::array<double, 4>;
struct StageSetUp
{
    DWORD colourOp, colourArg1, colourArg2, colourArg0;
    DWORD alphaOp, alphaArg1, alphaArg2, alphaArg0;
};
StageValue StageResult(const StageSetUp& stage, const std::function<StageValue(DWORD select)>& source);

} // namespace talveri::test
