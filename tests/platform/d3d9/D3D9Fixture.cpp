/*
 * Prepares a simulated Direct3D 9 machine for a test, hands out a device and its Direct3D object,
 * and checks at the end that both were fully released and that no unexpected violation is left.
 * The two pointers are kept in the fixture, so a test may release them early and TearDown skips
 * what is already null. Two free helpers turn locked memory into packed bytes and compute expected
 * texture stage colours.
 */
#include "tests/platform/d3d9/D3D9Fixture.h"

#include <algorithm>
#include <cstring>

namespace talveri::test {

void D3D9Fixture::SetUp()
{
    sim::Reset(Machine());
    sim::SetClientSize(FakeWindow(), 64, 32);
}

void D3D9Fixture::TearDown()
{
    // The device goes first because it holds a reference to its Direct3D object, whose count could
    // not reach 0 before.
    if (m_device)
        ReleaseDevice();
    if (m_direct3D)
        ReleaseDirect3D();
    // Read after the releases, so that anything they record is reported too.
    if (!m_allowViolations) {
        for (const sim::Violation& violation : sim::Violations())
            ADD_FAILURE() << "unexpected violation: " << violation.text;
    }
    sim::Reset();
}

IDirect3D9* D3D9Fixture::Direct3D()
{
    if (!m_direct3D)
        m_direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    return m_direct3D;
}

D3DPRESENT_PARAMETERS D3D9Fixture::Windowed(UINT width, UINT height)
{
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = FakeWindow();
    parameters.Windowed = TRUE;
    parameters.EnableAutoDepthStencil = TRUE;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    return parameters;
}

IDirect3DDevice9* D3D9Fixture::MakeDevice(D3DPRESENT_PARAMETERS parameters, DWORD behaviour)
{
    IDirect3DDevice9* device = nullptr;
    HRESULT result =
        Direct3D()->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, FakeWindow(), behaviour, &parameters, &device);
    EXPECT_EQ(result, D3D_OK);
    // An earlier device must be released before this line, as its pointer is overwritten here.
    m_device = device;
    return device;
}

void D3D9Fixture::ReleaseDevice()
{
    EXPECT_EQ(m_device->Release(), 0u) << "objects of the device are still referenced";
    m_device = nullptr;
}

void D3D9Fixture::ReleaseDirect3D()
{
    EXPECT_EQ(m_direct3D->Release(), 0u);
    m_direct3D = nullptr;
}

void D3D9Fixture::ExpectViolation(const std::string& fragment)
{
    std::vector<sim::Violation> violations = sim::Violations();
    bool found = false;
    std::string all;
    for (const sim::Violation& violation : violations) {
        all += "\n  " + violation.text;
        if (violation.text.find(fragment) != std::string::npos)
            found = true;
    }
    EXPECT_TRUE(found) << "no violation with \"" << fragment << "\"; recorded:" << all;
    // Empties the whole list, entries that did not match included, so TearDown reports none of
    // them.
    sim::ClearViolations();
}

std::vector<BYTE> ReadRows(const D3DLOCKED_RECT& locked, UINT rowBytes, UINT rows)
{
    std::vector<BYTE> bytes;
    const BYTE* row = static_cast<const BYTE*>(locked.pBits);
    // Steps by Pitch but copies rowBytes, so padding is left out: with rowBytes 16 and Pitch 64,
    // row 1 starts at byte 64 and lands at byte 16 of the result.
    for (UINT i = 0; i < rows; ++i, row += locked.Pitch)
        bytes.insert(bytes.end(), row, row + rowBytes);
    return bytes;
}

StageValue StageResult(const StageSetUp& stage, const std::function<StageValue(DWORD select)>& source)
{
    auto argument = [&](DWORD arg, int channel) {
        // Replication picks the channel before the complement is taken: an alpha of 0.25 with both
        // flags gives 0.75 in r, g and b alike.
        const double v = source(arg & D3DTA_SELECTMASK)[(arg & D3DTA_ALPHAREPLICATE) ? 3 : channel];
        return (arg & D3DTA_COMPLEMENT) ? 1 - v : v;
    };
    auto operation = [&](DWORD op, DWORD a1, DWORD a2, DWORD a0, int channel) {
        // All three arguments are fetched whatever the op, so source must answer even for those
        // the op ignores.
        const double x = argument(a1, channel), y = argument(a2, channel), z = argument(a0, channel);
        switch (op) {
        case D3DTOP_SELECTARG1:
            return x;
        case D3DTOP_SELECTARG2:
            return y;
        case D3DTOP_MODULATE:
            return x * y;
        case D3DTOP_ADD:
            return x + y;
        case D3DTOP_MULTIPLYADD: // arg0 + arg1 arg2
            return z + x * y;
        case D3DTOP_LERP: // arg0 arg1 + (1 - arg0) arg2
            return z * x + (1 - z) * y;
        default:
            ADD_FAILURE() << "no formula for op " << op;
            return 0.0;
        }
    };
    StageValue out{};
    for (int channel = 0; channel < 3; ++channel)
        out[channel] = std::clamp(
            operation(stage.colourOp, stage.colourArg1, stage.colourArg2, stage.colourArg0, channel), 0.0, 1.0);
    out[3] = std::clamp(operation(stage.alphaOp, stage.alphaArg1, stage.alphaArg2, stage.alphaArg0, 3), 0.0, 1.0);
    return out;
}

} // namespace talveri::test
