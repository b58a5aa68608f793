/*
 * Gives each test a freshly reset simulated machine and a device made on first request, and checks
 * at the end that nothing was left behind. SetUp resets the simulation to the profile Machine()
 * returns, Device() creates the device and then keeps handing out the same one, and TearDown
 * releases it, reports leaks and violations, and resets again. The byte helpers build image files
 * and read texture levels back.
 */
#include "tests/platform/d3dx9/D3DX9Fixture.h"

namespace talveri::test {

namespace {

HWND FixtureWindow()
{
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7100));
}

} // namespace

// Machine() is virtual, so a derived fixture can change the profile before any device exists.
void D3DX9Fixture::SetUp()
{
    sim::Reset(Machine());
    sim::SetClientSize(FixtureWindow(), 64, 32);
    dx::Reset();
}

void D3DX9Fixture::TearDown()
{
    // Both pointers stay null in a test that never asked for a device.
    if (m_device) {
        EXPECT_EQ(m_device->Release(), 0u) << "objects of the device are still referenced";
    }
    if (m_direct3D) {
        EXPECT_EQ(m_direct3D->Release(), 0u);
    }
    EXPECT_EQ(dx::LiveObjects(), 0u) << "D3DX buffers or constant tables were not released";
    for (const sim::Violation& violation : sim::Violations())
        ADD_FAILURE() << "unexpected violation: " << violation.text;
    dx::Reset();
    sim::Reset();
}

IDirect3DDevice9* D3DX9Fixture::Device()
{
    if (m_device)
        return m_device;
    m_direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!m_direct3D) {
        ADD_FAILURE() << "no Direct3D object";
        return nullptr;
    }
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 64;
    parameters.BackBufferHeight = 32;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = FixtureWindow();
    parameters.Windowed = TRUE;
    parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    HRESULT result = m_direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, FixtureWindow(),
                                              D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &m_device);
    EXPECT_EQ(result, D3D_OK);
    return m_device;
}

void Put8(std::string& out, unsigned value)
{
    out.push_back(static_cast<char>(value & 0xFF));
}

void Put16(std::string& out, unsigned value)
{
    Put8(out, value);
    // Put8 keeps only the low byte, so 0x1234 comes out as 34 12.
    Put8(out, value >> 8);
}

void Put32(std::string& out, unsigned value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::vector<BYTE> LevelBytes(IUnknown* texture, UINT level, UINT face, UINT rowBytes, UINT rows)
{
    std::vector<BYTE> kept = sim::Bytes(texture, level, face);
    UINT pitch = sim::Pitch(texture, level, face);
    std::vector<BYTE> packed;
    // Stops before a row that would run past the kept bytes; a level smaller than asked for gives
    // a short result, which then fails the caller's comparison.
    for (UINT row = 0; row < rows && static_cast<size_t>(row) * pitch + rowBytes <= kept.size(); ++row)
        packed.insert(packed.end(), kept.begin() + row * pitch, kept.begin() + row * pitch + rowBytes);
    return packed;
}

} // namespace talveri::test
