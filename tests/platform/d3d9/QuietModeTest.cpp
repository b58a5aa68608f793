// Quiet mode: calls are counted and change the device, but keep no record; an injected fault
// still applies. Recorded calls carry the words of the matrices, materials and lights given.

#include "tests/platform/d3d9/D3D9Fixture.h"

#include <cstring>

namespace talveri::test {
namespace {

using QuietModeTest = D3D9Fixture;

TEST_F(QuietModeTest, CountsWithoutRecords)
{
    IDirect3DDevice9* pkDevice = MakeDevice();
    ASSERT_NE(pkDevice, nullptr);
    D3DMATRIX kMatrix{};
    kMatrix._11 = 2.0f;
    kMatrix._44 = 1.0f;

    // Recorded: the matrix's sixteen words follow the state and the pointer.
    sim::ClearLog();
    ASSERT_EQ(pkDevice->SetTransform(D3DTS_WORLD, &kMatrix), D3D_OK);
    std::vector<sim::Call> kCalls = sim::Calls(sim::Method::SetTransform);
    ASSERT_EQ(kCalls.size(), 1u);
    ASSERT_EQ(kCalls[0].args.size(), 18u);
    float fFirst = 0.0f;
    const uint32_t uiWord = static_cast<uint32_t>(kCalls[0].args[2]);
    std::memcpy(&fFirst, &uiWord, 4);
    EXPECT_EQ(fFirst, 2.0f);

    sim::SetQuietMode(true);
    sim::ClearLog();
    ASSERT_EQ(pkDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE), D3D_OK);
    ASSERT_EQ(pkDevice->SetTransform(D3DTS_VIEW, &kMatrix), D3D_OK);
    EXPECT_EQ(sim::CallCount(sim::Method::SetRenderState), 1u);
    EXPECT_TRUE(sim::Calls().empty());
    EXPECT_EQ(sim::State(pkDevice).renderStates[D3DRS_ZENABLE], static_cast<DWORD>(D3DZB_FALSE));
    EXPECT_EQ(sim::State(pkDevice).transforms[D3DTS_VIEW]._11, 2.0f);
    // A fault still fails its call.
    sim::InjectFault({sim::Method::SetRenderState, 0, 1, D3DERR_INVALIDCALL, nullptr});
    EXPECT_EQ(pkDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE), D3DERR_INVALIDCALL);
    sim::ClearFaults();
    sim::SetQuietMode(false);
}

} // namespace
} // namespace talveri::test
