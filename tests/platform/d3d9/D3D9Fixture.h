#pragma once
// The machine each test of the device starts from, and what most tests need of it.

#include <d3d9.h>

#include "platform/testing/d3d9.h"

#include <gtest/gtest.h>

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

} // namespace talveri::test
