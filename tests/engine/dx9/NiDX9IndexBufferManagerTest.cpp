// The index buffer manager: packing, the temporary point and line buffers, the rings, and
// what goes before a device reset.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiDX9IndexBufferManager.h"

#include <cstring>

namespace talveri::test {
namespace {

class NiDX9IndexBufferManagerTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        ASSERT_NE(CreateWindowed(), nullptr);
        m_pkManager = m_spRenderer->GetIndexBufferManager();
        ASSERT_NE(m_pkManager, nullptr);
        sim::ClearLog();
    }

    static std::vector<unsigned short> Indices(IDirect3DIndexBuffer9* pkBuffer, size_t stCount)
    {
        std::vector<BYTE> kBytes = sim::Bytes(pkBuffer);
        std::vector<unsigned short> kIndices(stCount);
        if (kBytes.size() >= stCount * 2)
            memcpy(kIndices.data(), kBytes.data(), stCount * 2);
        return kIndices;
    }

    NiDX9IndexBufferManager* m_pkManager = nullptr;
};

TEST_F(NiDX9IndexBufferManagerTest, PackBufferReusesWhatFits)
{
    const unsigned short ausTriangles[6] = {0, 1, 2, 2, 1, 3};
    unsigned int uiSize = 0;
    IDirect3DIndexBuffer9* pkFirst =
        m_pkManager->PackBuffer(ausTriangles, 6, 6, nullptr, &uiSize, D3DPOOL_MANAGED, D3DUSAGE_WRITEONLY);
    ASSERT_NE(pkFirst, nullptr);
    EXPECT_EQ(uiSize, 12u);
    EXPECT_EQ(Indices(pkFirst, 6), (std::vector<unsigned short>(ausTriangles, ausTriangles + 6)));
    // A buffer that fits is filled again in place.
    const unsigned short ausOther[3] = {5, 6, 7};
    EXPECT_EQ(m_pkManager->PackBuffer(ausOther, 3, 6, pkFirst, &uiSize, D3DPOOL_MANAGED, D3DUSAGE_WRITEONLY), pkFirst);
    EXPECT_EQ(Indices(pkFirst, 3), (std::vector<unsigned short>{5, 6, 7}));
    // Another pool: a new buffer; the old one stays the caller's.
    IDirect3DIndexBuffer9* pkSecond =
        m_pkManager->PackBuffer(ausOther, 3, 3, pkFirst, &uiSize, D3DPOOL_DEFAULT, D3DUSAGE_WRITEONLY);
    ASSERT_NE(pkSecond, nullptr);
    EXPECT_NE(pkSecond, pkFirst);
    EXPECT_EQ(uiSize, 6u);
    // A failed lock gives null and releases only the buffer made in the call.
    sim::InjectFault({sim::Method::Lock, 0, 1, D3DERR_INVALIDCALL, nullptr});
    EXPECT_EQ(m_pkManager->PackBuffer(ausOther, 3, 30, pkFirst, &uiSize, D3DPOOL_MANAGED, D3DUSAGE_WRITEONLY), nullptr);
    pkFirst->Release();
    pkSecond->Release();
    // More indices than room for them is refused.
    EXPECT_EQ(m_pkManager->PackBuffer(ausTriangles, 6, 3, nullptr, &uiSize, D3DPOOL_MANAGED, 0), nullptr);
}

TEST_F(NiDX9IndexBufferManagerTest, TemporaryPointsAndLines)
{
    IDirect3DIndexBuffer9* pkPoints = m_pkManager->ResizeTempPointConnectivity(3, false, 0, D3DPOOL_MANAGED);
    ASSERT_NE(pkPoints, nullptr);
    EXPECT_EQ(Indices(pkPoints, 18),
              (std::vector<unsigned short>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11}));
    EXPECT_EQ(sim::Bytes(pkPoints).size(), 36u);
    const size_t stLocks = sim::CallCount(sim::Method::Lock);
    EXPECT_EQ(m_pkManager->ResizeTempPointConnectivity(3, false, 0, D3DPOOL_MANAGED), pkPoints);
    EXPECT_EQ(sim::CallCount(sim::Method::Lock), stLocks);

    const bool abFlags[4] = {true, false, true, true};
    unsigned int uiCount = 0;
    IDirect3DIndexBuffer9* pkLines = m_pkManager->ResizeTempLineConnectivity(4, abFlags, &uiCount, 0, D3DPOOL_MANAGED);
    ASSERT_NE(pkLines, nullptr);
    EXPECT_EQ(uiCount, 6u);
    EXPECT_EQ(Indices(pkLines, 6), (std::vector<unsigned short>{0, 1, 2, 3, 3, 0}));
    EXPECT_EQ(m_pkManager->ResizeTempLineConnectivity(4, nullptr, &uiCount, 0, D3DPOOL_MANAGED), nullptr);
    EXPECT_EQ(m_pkManager->ResizeTempPointConnectivity(0, true, 0, D3DPOOL_MANAGED), nullptr);
}

TEST_F(NiDX9IndexBufferManagerTest, RingsAndDeviceReset)
{
    IDirect3DIndexBuffer9* apkBuffers[6] = {};
    for (IDirect3DIndexBuffer9*& pkBuffer : apkBuffers)
        pkBuffer = m_pkManager->AcquireIndexBuffer(64, D3DUSAGE_DYNAMIC, D3DFMT_INDEX16, D3DPOOL_DEFAULT);
    // Five slots, then the first one again; a longer request grows the slot's buffer.
    EXPECT_EQ(apkBuffers[5], apkBuffers[0]);
    EXPECT_NE(apkBuffers[1], apkBuffers[0]);
    EXPECT_EQ(sim::CallCount(sim::Method::CreateIndexBuffer), 5u);
    IDirect3DIndexBuffer9* pkGrown =
        m_pkManager->AcquireIndexBuffer(128, D3DUSAGE_DYNAMIC, D3DFMT_INDEX16, D3DPOOL_DEFAULT);
    EXPECT_EQ(sim::CallCount(sim::Method::CreateIndexBuffer), 6u);
    D3DINDEXBUFFER_DESC kDesc{};
    ASSERT_EQ(pkGrown->GetDesc(&kDesc), D3D_OK);
    EXPECT_EQ(kDesc.Size, 128u);
    ASSERT_NE(m_pkManager->ResizeTempPointConnectivity(2, false, D3DUSAGE_WRITEONLY, D3DPOOL_DEFAULT), nullptr);

    // A reset needs every default-pool object gone: the manager lets its own go.
    sim::LoseDevice(Device());
    sim::AllowReset(Device());
    ASSERT_TRUE(m_spRenderer->BeginFrame());
    EXPECT_EQ(sim::State(Device()).resets, 1u);
    ASSERT_TRUE(m_spRenderer->EndFrame());
    ASSERT_TRUE(m_spRenderer->PresentFrame());
}

} // namespace
} // namespace talveri::test
