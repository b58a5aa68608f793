#pragma once
// The machine and device each D3DX test starts from, and byte helpers the tests share.

#include <d3dx9.h>

#include "platform/testing/d3d9.h"
#include "platform/testing/d3dx9.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talveri::test {

namespace sim = plat::testing::d3d9;
namespace dx = plat::testing::d3dx9;

class D3DX9Fixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The machine SetUp resets to.
    virtual sim::MachineProfile Machine() { return sim::ShaderModel2(); }

    // A windowed 64x32 device with a lockable back buffer, kept until the end of the test.
    IDirect3DDevice9* Device();

private:
    IDirect3D9* m_direct3D = nullptr;
    IDirect3DDevice9* m_device = nullptr;
};

// Little-endian writing for the image fixtures.
void Put8(std::string& out, unsigned value);
void Put16(std::string& out, unsigned value);
void Put32(std::string& out, unsigned value);

// The bytes of level (and face) of a texture as it keeps them, rows packed (the pitch dropped).
std::vector<BYTE> LevelBytes(IUnknown* texture, UINT level, UINT face, UINT rowBytes, UINT rows);

} // namespace talveri::test
