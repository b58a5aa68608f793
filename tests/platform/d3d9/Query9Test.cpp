/*
 * Checks when an occlusion query becomes ready, where its pixel count comes from, and what a
 * machine without such queries answers. The count is either a fixed number or worked out by a
 * callback from the draws issued between BEGIN and END. Latency, result, callback and machine are
 * simulator settings, so they are made before the calls that depend on them.
 */
#include "tests/platform/d3d9/D3D9Fixture.h"

namespace talveri::test {
namespace {

using Query9Test = D3D9Fixture;

TEST_F(Query9Test, AnOcclusionQueryAnswersAfterItsLatency)
{
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    IDirect3DQuery9* query = nullptr;
    ASSERT_EQ(device->CreateQuery(D3DQUERYTYPE_OCCLUSION, &query), D3D_OK);
    EXPECT_EQ(query->GetDataSize(), sizeof(DWORD));
    // A latency of 2 makes two polls answer S_FALSE; the third returns S_OK and the count.
    sim::SetQueryLatency(2);
    sim::SetOcclusionResult(612);
    ASSERT_EQ(query->Issue(D3DISSUE_BEGIN), D3D_OK);
    ASSERT_EQ(query->Issue(D3DISSUE_END), D3D_OK);
    DWORD pixels = 0;
    // S_FALSE is a success code: a loop must test for it, not for FAILED.
    EXPECT_EQ(query->GetData(&pixels, sizeof(pixels), D3DGETDATA_FLUSH), S_FALSE);
    EXPECT_EQ(query->GetData(&pixels, sizeof(pixels), D3DGETDATA_FLUSH), S_FALSE);
    EXPECT_EQ(query->GetData(&pixels, sizeof(pixels), D3DGETDATA_FLUSH), S_OK);
    EXPECT_EQ(pixels, 612u);
    // The answer is a four-byte DWORD, so a size of 2 is refused even though the query is
    // finished.
    EXPECT_EQ(query->GetData(&pixels, 2, 0), D3DERR_INVALIDCALL);
    ExpectViolation("size");
    query->Release();
}

TEST_F(Query9Test, TheCallbackCountsFromTheDrawsBetweenBeginAndEnd)
{
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    IDirect3DVertexBuffer9* vertices = nullptr;
    // An XYZRHW vertex is four floats, 16 bytes, so 48 bytes hold the three vertices that the
    // largest draws below read.
    ASSERT_EQ(device->CreateVertexBuffer(48, 0, D3DFVF_XYZRHW, D3DPOOL_MANAGED, &vertices, nullptr), D3D_OK);
    ASSERT_EQ(device->SetFVF(D3DFVF_XYZRHW), D3D_OK);
    ASSERT_EQ(device->SetStreamSource(0, vertices, 0, 16), D3D_OK);
    sim::SetOcclusionCallback([](const std::vector<sim::DrawRecord>& draws) {
        DWORD pixels = 0;
        // Counts 100 pixels per primitive. One triangle and two points between BEGIN and END make
        // 3 * 100 = 300; the three points drawn before BEGIN would raise it to 600.
        for (const sim::DrawRecord& draw : draws)
            pixels += 100 * draw.primitiveCount;
        return pixels;
    });
    IDirect3DQuery9* query = nullptr;
    ASSERT_EQ(device->CreateQuery(D3DQUERYTYPE_OCCLUSION, &query), D3D_OK);
    // Also with a log that keeps no calls: the callback still sees the draws.
    for (size_t capacity : {size_t(4096), size_t(0)}) {
        SCOPED_TRACE(capacity);
        sim::SetLogCapacity(capacity);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        ASSERT_EQ(device->DrawPrimitive(D3DPT_POINTLIST, 0, 3), D3D_OK); // before BEGIN: not counted
        ASSERT_EQ(query->Issue(D3DISSUE_BEGIN), D3D_OK);
        ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
        ASSERT_EQ(device->DrawPrimitive(D3DPT_POINTLIST, 0, 2), D3D_OK);
        ASSERT_EQ(query->Issue(D3DISSUE_END), D3D_OK);
        ASSERT_EQ(device->EndScene(), D3D_OK);
        DWORD pixels = 0;
        // No latency is set in this test, and the first poll is expected to have the answer.
        ASSERT_EQ(query->GetData(&pixels, sizeof(pixels), D3DGETDATA_FLUSH), S_OK);
        EXPECT_EQ(pixels, 300u);
    }
    query->Release();
    // Unbinds the buffer from the stream before the test gives up its own reference.
    device->SetStreamSource(0, nullptr, 0, 0);
    vertices->Release();
}

TEST_F(Query9Test, AMachineWithoutOcclusionQueriesSaysNotAvailable)
{
    sim::MachineProfile machine = sim::ShaderModel2();
    machine.queryTypes = {D3DQUERYTYPE_EVENT};
    // The machine has to be in place before MakeDevice, because the device is created on it.
    sim::Reset(machine);
    sim::SetClientSize(FakeWindow(), 64, 32);
    IDirect3DDevice9* device = MakeDevice();
    ASSERT_NE(device, nullptr);
    // A non-null marker, so the null check below shows that the refused call cleared the
    // out-pointer.
    IDirect3DQuery9* query = reinterpret_cast<IDirect3DQuery9*>(1);
    EXPECT_EQ(device->CreateQuery(D3DQUERYTYPE_OCCLUSION, &query), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(query, nullptr);
    EXPECT_EQ(device->CreateQuery(D3DQUERYTYPE_EVENT, nullptr), D3D_OK); // a support test
}

} // namespace
} // namespace talveri::test
