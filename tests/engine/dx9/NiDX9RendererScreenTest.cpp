// Screen textures: rectangles turned into pre-transformed quads, their buffers kept between
// frames, the property state they are drawn with, and draws in chunks of 16-bit-addressable quads.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiDX9BufferGroup.h"
#include "engine/dx9/NiDX9GeometryBufferSet.h"
#include "engine/dx9/NiDX9ScreenTextureState.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/scene/NiScreenTexture.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiSourceTexture.h"

#include <cstring>

namespace talveri::test {
namespace {

// Draws screen textures on a simulated device and checks the quads they turn into, from vertex and
// index bytes to finished pixels, render states and buffer lifetime. ScreenVertex mirrors the
// 28-byte vertex the renderer writes, so that raw buffer bytes can be copied straight into it. The
// fixture opens a frame and supplies a 64 x 32 texture, whose size sets the divisors of the
// expected texture coordinates. A screen texture has no renderer data until its first successful
// draw, so buffers are inspected only after DrawScreenTexture.
struct ScreenVertex
{
    float x, y, z, rhw;
    DWORD color;
    float u, v;
};
// Vertices copies raw bytes into this struct, so padding or an added field would shift every value
// it reads. The same 28 is expected as the stream's stride.
static_assert(sizeof(ScreenVertex) == 28);

// Holds the texture that most tests share, besides the renderer of the base fixture. Each test
// starts inside an open frame and may end that frame or drop the renderer itself; TearDown copes
// with both.
class NiDX9RendererScreenTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        ASSERT_NE(CreateWindowed(), nullptr);
        NiPixelDataPtr spPixels = new NiPixelData(64, 32, NiPixelLayout::A8R8G8B8, 1, 1);
        memset(spPixels->GetPixels(0, 0), 0x40, spPixels->GetSizeInBytes(0));
        m_spTexture = NiSourceTexture::CreateFromPixelData(spPixels);
        ASSERT_TRUE(m_spRenderer->BeginFrame());
        ASSERT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(0));
        sim::ClearLog();
    }
    void TearDown() override
    {
        // One test releases the renderer and has ended its frame by then, so the pointer is tested
        // before the frame state. Only a frame that is still open gets closed here.
        if (m_spRenderer && m_spRenderer->GetFrameState() != NiRenderer::FRAME_OUTSIDE) {
            m_spRenderer->EndUsingRenderTargetGroup();
            m_spRenderer->EndFrame();
        }
        // The texture reference is let go before the base fixture takes the renderer down.
        m_spTexture = nullptr;
        DX9RendererFixture::TearDown();
    }

    // Reads the whole vertex buffer from byte 0, so the result has as many entries as the buffer
    // has room for, which can be more than the rectangles use. Call it only after a draw has
    // created the renderer data, and only for a set that starts at the beginning of its buffer.
    std::vector<ScreenVertex> Vertices(NiScreenTexture* pkScreen) const
    {
        NiDX9GeometryBufferSet* pkSet = pkScreen->GetRendererData();
        std::vector<BYTE> kBytes = sim::Bytes(pkSet->GetStream(0)->m_pkVB);
        std::vector<ScreenVertex> kOut(kBytes.size() / sizeof(ScreenVertex));
        memcpy(kOut.data(), kBytes.data(), kOut.size() * sizeof(ScreenVertex));
        return kOut;
    }

    NiSourceTexturePtr m_spTexture;
};

TEST_F(NiDX9RendererScreenTest, RectanglesBecomeWrappedQuads)
{
    NiScreenTexturePtr spScreen = new NiScreenTexture(m_spTexture);
    // Left -10 on a 320-pixel target lands at 310; left 320 at 0; top -5 at 235.
    spScreen->AddRect(-5, -10, 16, 8, 4, 8, NiColorA(1.0f, 0.5f, 0.0f, 1.0f));
    // The arguments run top, left, width, height, then texel top and texel left. Left 320 is one
    // full target width, so it wraps to 0, while the top of 20 is already inside and stays.
    spScreen->AddRect(20, 320, 32, 16, 0, 0, NiColorA(0.0f, 0.0f, 1.0f, 0.5f));
    m_spRenderer->DrawScreenTexture(spScreen);

    std::vector<sim::DrawRecord> kDraws = sim::Draws(Device());
    ASSERT_EQ(kDraws.size(), 1u);
    EXPECT_TRUE(kDraws[0].indexed);
    EXPECT_EQ(kDraws[0].type, D3DPT_TRIANGLELIST);
    EXPECT_EQ(kDraws[0].numVertices, 8u);
    EXPECT_EQ(kDraws[0].primitiveCount, 4u);
    EXPECT_EQ(kDraws[0].fvf, static_cast<DWORD>(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1));
    EXPECT_EQ(kDraws[0].streams[0].stride, 28u);
    EXPECT_NE(kDraws[0].textures[0], nullptr);

    std::vector<ScreenVertex> kVertices = Vertices(spScreen);
    ASSERT_GE(kVertices.size(), 8u);
    struct Expected
    {
        float x, y, u, v;
        DWORD color;
    };
    // Corners come in the order top left, bottom left, top right, bottom right. Each position is
    // moved by -0.5 because Direct3D 9 has pixel centres on whole coordinates: left is 310 - 0.5 =
    // 309.5 and right is 310 + 16 - 0.5 = 325.5. Texture coordinates are plain texel edges over
    // the texture size, such as (4 + 8) / 32 for the bottom. Green 0.5 becomes 127.5, rounded to
    // 0x80.
    const Expected akExpected[8] = {
        // First rectangle: 16 x 8 at (310, 235), texels from (8, 4) of a 64 x 32 texture.
        {309.5f, 234.5f, 8 / 64.0f, 4 / 32.0f, 0xFFFF8000},
        {309.5f, 242.5f, 8 / 64.0f, 12 / 32.0f, 0xFFFF8000},
        {325.5f, 234.5f, 24 / 64.0f, 4 / 32.0f, 0xFFFF8000},
        {325.5f, 242.5f, 24 / 64.0f, 12 / 32.0f, 0xFFFF8000},
        // Second: 32 x 16 at (0, 20), alpha 0.5 rounds to 128.
        {-0.5f, 19.5f, 0.0f, 0.0f, 0x800000FF},
        {-0.5f, 35.5f, 0.0f, 0.5f, 0x800000FF},
        {31.5f, 19.5f, 0.5f, 0.0f, 0x800000FF},
        {31.5f, 35.5f, 0.5f, 0.5f, 0x800000FF},
    };
    for (unsigned int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(kVertices[i].x, akExpected[i].x);
        EXPECT_FLOAT_EQ(kVertices[i].y, akExpected[i].y);
        EXPECT_FLOAT_EQ(kVertices[i].z, 0.0f);
        EXPECT_FLOAT_EQ(kVertices[i].rhw, 1.0f);
        EXPECT_FLOAT_EQ(kVertices[i].u, akExpected[i].u);
        EXPECT_FLOAT_EQ(kVertices[i].v, akExpected[i].v);
        EXPECT_EQ(kVertices[i].color, akExpected[i].color);
    }
    std::vector<BYTE> kIndexBytes = sim::Bytes(spScreen->GetRendererData()->GetIndexBuffer());
    // Twelve 16-bit indices take 24 bytes; the buffer may be larger, so only the first two quads
    // are compared.
    ASSERT_GE(kIndexBytes.size(), 24u);
    unsigned short ausIndices[12];
    memcpy(ausIndices, kIndexBytes.data(), sizeof(ausIndices));
    // Both triangles of a quad share the edge between corners 1 and 2, and the second quad repeats
    // the pattern with 4 added.
    const unsigned short ausExpected[12] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
    EXPECT_EQ(0, memcmp(ausIndices, ausExpected, sizeof(ausIndices)));
}

TEST_F(NiDX9RendererScreenTest, RectanglesDrawTheirTexelsOnePixelEach)
{
    // Opaque texels that say where they are: red the column, green the row.
    NiPixelDataPtr spPixels = new NiPixelData(64, 32, NiPixelLayout::A8R8G8B8, 1, 1);
    // The pointer is read again after the draw to get the expected values, which works because
    // spPixels holds the pixel data until the test ends.
    auto* puiTexels = reinterpret_cast<uint32_t*>(spPixels->GetPixels(0, 0));
    // Column times 4 is at most 252 and row times 8 at most 248, so neither spills into the next
    // channel and no two texels are alike. The constant 0x55 in blue keeps every texel different
    // from the black background.
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 64; ++x)
            puiTexels[y * 64 + x] = 0xFF000000u | (x * 4) << 16 | (y * 8) << 8 | 0x55;
    NiSourceTexturePtr spTexture = NiSourceTexture::CreateFromPixelData(spPixels);
    // The clear gives the pixels outside the rectangles a known value of 0, which the edge checks
    // below rely on.
    ASSERT_EQ(Device()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
    NiScreenTexturePtr spScreen = new NiScreenTexture(spTexture);
    // 16 x 8 pixels at (30, 20) from the texels at (8, 4); a second rectangle at (100, 50) from (0, 0).
    spScreen->AddRect(20, 30, 16, 8, 4, 8, NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    spScreen->AddRect(50, 100, 4, 4, 0, 0, NiColorA(0.5f, 0.5f, 0.5f, 1.0f));
    m_spRenderer->DrawScreenTexture(spScreen);

    IDirect3DSurface9* pkBack = nullptr;
    ASSERT_EQ(Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pkBack), D3D_OK);
    std::vector<BYTE> kBytes = sim::Bytes(pkBack);
    const UINT uiPitch = sim::Pitch(pkBack);
    pkBack->Release();
    auto pixel = [&](int x, int y) {
        uint32_t uiValue;
        memcpy(&uiValue, kBytes.data() + static_cast<size_t>(y) * uiPitch + static_cast<size_t>(x) * 4, 4);
        return uiValue & 0xFFFFFFu;
    };
    // Pixel (30 + x, 20 + y) must show texel (8 + x, 4 + y) exactly. Without the half-pixel shift
    // of the corners the samples would fall on texel borders, and neighbours could be picked or
    // mixed.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(pixel(30 + x, 20 + y), puiTexels[(4 + y) * 64 + 8 + x] & 0xFFFFFFu) << x << "," << y;
    // The rectangle covers columns 30 to 45 and rows 20 to 27, so these three pixels lie just left
    // of it, just right of it and just below it.
    EXPECT_EQ(pixel(29, 20), 0u);
    EXPECT_EQ(pixel(46, 27), 0u);
    EXPECT_EQ(pixel(30, 28), 0u);
    // The screen state selects the texture alone (the vertex colour is an emissive that pre-transformed
    // vertices are not lit with): the second rectangle shows texel (1, 2) at (101, 52) as it is.
    EXPECT_EQ(pixel(101, 52), puiTexels[2 * 64 + 1] & 0xFFFFFFu);
}

TEST_F(NiDX9RendererScreenTest, PropertyStateIsSharedAndRestored)
{
    NiScreenTexturePtr spFirst = new NiScreenTexture(m_spTexture);
    spFirst->AddRect(0, 0, 8, 8, 0, 0, NiColorA(1, 1, 1, 1));
    NiScreenTexturePtr spSecond = new NiScreenTexture(m_spTexture);
    spSecond->AddRect(10, 10, 8, 8, 0, 0, NiColorA(1, 1, 1, 1));
    // A state of the test's own is set first, so that the check after the draws can tell a
    // restored state from one that was never replaced.
    NiRefHandle<NiPropertyState> spOwn = new NiPropertyState;
    m_spRenderer->SetPropertyState(spOwn);

    m_spRenderer->DrawScreenTexture(spFirst);
    // Taken after the first draw and compared after the second, which shows that both screen
    // textures went through one state object.
    NiPropertyState* pkShared = m_spRenderer->GetScreenTextureState()->GetPropertyState();
    m_spRenderer->DrawScreenTexture(spSecond);
    EXPECT_EQ(m_spRenderer->GetScreenTextureState()->GetPropertyState(), pkShared);
    EXPECT_EQ(sim::Draws(Device()).size(), 2u);

    // After the draws: the caller's state is back and the shared one holds the default map.
    EXPECT_EQ(m_spRenderer->GetPropertyStateObject(), spOwn.Get());
    // With the default map back in place, the shared state does not go on pointing at the texture
    // that was drawn last.
    EXPECT_EQ(pkShared->GetTexturing(), NiTexturingProperty::GetDefault());
    EXPECT_EQ(pkShared->GetVertexColor()->GetFlags(), 0x0018);
    EXPECT_EQ(pkShared->GetAlpha()->GetFlags(), 0x00ED);
    EXPECT_EQ(pkShared->GetZBuffer()->GetFlags(), 0x000C);
    // Drawn with blending from source alpha and without depth.
    sim::DeviceState kState = sim::State(Device());
    // These values are what the last draw left on the device. The renderer's current property
    // state is already the caller's again, so the two need not agree at this point.
    EXPECT_EQ(kState.renderStates[D3DRS_ALPHABLENDENABLE], static_cast<DWORD>(TRUE));
    EXPECT_EQ(kState.renderStates[D3DRS_SRCBLEND], static_cast<DWORD>(D3DBLEND_SRCALPHA));
    EXPECT_EQ(kState.renderStates[D3DRS_DESTBLEND], static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(kState.renderStates[D3DRS_ZENABLE], static_cast<DWORD>(D3DZB_FALSE));
    EXPECT_EQ(kState.renderStates[D3DRS_ZWRITEENABLE], static_cast<DWORD>(FALSE));
}

TEST_F(NiDX9RendererScreenTest, BuffersAreRebuiltOnlyWhenChanged)
{
    NiScreenTexturePtr spScreen = new NiScreenTexture(m_spTexture);
    spScreen->AddRect(0, 0, 8, 8, 0, 0, NiColorA(1, 1, 1, 1));
    m_spRenderer->DrawScreenTexture(spScreen);
    IDirect3DVertexBuffer9* pkFirstVB = spScreen->GetRendererData()->GetStream(0)->m_pkVB;
    // The number of locks so far is the baseline: an equal count later means that no buffer was
    // written, a higher one that some buffer was.
    const size_t stLocks = sim::CallCount(sim::Method::Lock);

    // Nothing changed: drawn again from the same bytes.
    m_spRenderer->DrawScreenTexture(spScreen);
    EXPECT_EQ(sim::CallCount(sim::Method::Lock), stLocks);

    // A new colour is written into the same buffer.
    spScreen->GetScreenRect(0)->m_kColor = NiColorA(0, 0, 0, 1);
    // The colour was changed through a pointer to the rectangle, so the change has to be announced
    // by hand; the next draw then rewrites the vertices.
    spScreen->MarkAsChanged(NiScreenTexture::COLOR_MASK);
    m_spRenderer->DrawScreenTexture(spScreen);
    EXPECT_GT(sim::CallCount(sim::Method::Lock), stLocks);
    // The number of rectangles is the same, so the vertices still fit and the buffer must not be
    // replaced.
    EXPECT_EQ(spScreen->GetRendererData()->GetStream(0)->m_pkVB, pkFirstVB);
    EXPECT_EQ(Vertices(spScreen)[0].color, 0xFF000000u);

    // More rectangles than the buffer holds: a larger buffer, every vertex written.
    for (int i = 0; i < 5; ++i)
        spScreen->AddRect(static_cast<int16_t>(10 * i), 0, 8, 8, 0, 0, NiColorA(1, 1, 1, 1));
    // No MarkAsChanged is needed after AddRect: this draw picks up the added rectangles by itself.
    m_spRenderer->DrawScreenTexture(spScreen);
    EXPECT_GE(Vertices(spScreen).size(), 24u);
    // Six rectangles make 24 vertices, and number 23 is the bottom right corner of the last one.
    // Its top is 40 and its height 8, so y is 48 - 0.5 = 47.5.
    EXPECT_FLOAT_EQ(Vertices(spScreen)[23].y, 47.5f);
    EXPECT_EQ(sim::Draws(Device()).back().primitiveCount, 12u);
    // The draw clears the change flags once the buffers are up to date; otherwise every later draw
    // would write them again.
    EXPECT_EQ(spScreen->GetRefreshFlags(), 0);
}

TEST_F(NiDX9RendererScreenTest, StreamingScreenTexturesAreWrittenEveryDraw)
{
    NiScreenTexturePtr spScreen = new NiScreenTexture(m_spTexture);
    spScreen->AddRect(0, 0, 8, 8, 0, 0, NiColorA(1, 1, 1, 1));
    // The screen texture has to join the streaming group before its first draw, since a draw
    // without a group puts it into the private one, where unchanged bytes are kept.
    ASSERT_TRUE(m_spRenderer->GetBufferGroupManager()->AddScreenTexture(m_spRenderer->GetStreamingGroup(), spScreen));
    m_spRenderer->DrawScreenTexture(spScreen);
    const size_t stLocks = sim::CallCount(sim::Method::Lock);
    // Unchanged rectangles are written again: the ring's bytes are not kept.
    m_spRenderer->DrawScreenTexture(spScreen);
    EXPECT_GT(sim::CallCount(sim::Method::Lock), stLocks);
    EXPECT_EQ(sim::Draws(Device()).size(), 2u);
    EXPECT_EQ(sim::Draws(Device()).back().primitiveCount, 2u);
}

TEST_F(NiDX9RendererScreenTest, ManyRectanglesAreDrawnInChunks)
{
    NiScreenTexturePtr spScreen = new NiScreenTexture(m_spTexture);
    // The remainders keep every rectangle inside the 320 x 240 target and well within int16_t,
    // whatever i is.
    for (int i = 0; i < 20000; ++i)
        spScreen->AddRect(static_cast<int16_t>(i % 200), static_cast<int16_t>(i % 300), 1, 1, 0, 0,
                          NiColorA(1, 1, 1, 1));
    m_spRenderer->DrawScreenTexture(spScreen);
    std::vector<sim::DrawRecord> kDraws = sim::Draws(Device());
    ASSERT_EQ(kDraws.size(), 2u);
    EXPECT_EQ(kDraws[0].baseVertexIndex, 0);
    EXPECT_EQ(kDraws[0].numVertices, 65536u);
    EXPECT_EQ(kDraws[0].primitiveCount, 32768u);
    EXPECT_EQ(kDraws[1].baseVertexIndex, 65536);
    EXPECT_EQ(kDraws[1].numVertices, 4u * 3616u);
    EXPECT_EQ(kDraws[1].primitiveCount, 2u * 3616u);
    // The index buffer holds a single chunk of 16384 quads. Both draws use it from the start, and
    // the second reaches its own vertices through the base vertex of 65536.
    EXPECT_EQ(spScreen->GetRendererData()->GetIndexCount(), 6u * 16384u);
}

TEST_F(NiDX9RendererScreenTest, NothingIsDrawnWithoutRectanglesOrDevice)
{
    NiScreenTexturePtr spEmpty = new NiScreenTexture(m_spTexture);
    m_spRenderer->DrawScreenTexture(spEmpty);
    m_spRenderer->DrawScreenTexture(nullptr);
    // An empty screen texture is turned away before any buffers are made for it.
    EXPECT_EQ(spEmpty->GetRendererData(), nullptr);

    NiScreenTexturePtr spScreen = new NiScreenTexture(m_spTexture);
    spScreen->AddRect(0, 0, 8, 8, 0, 0, NiColorA(1, 1, 1, 1));
    // After the loss the old frame is ended and presented and a new one begun, so the draw is
    // tried in a frame that started with the device already lost. The results of these calls are
    // not checked; what counts is that no draw is recorded.
    sim::LoseDevice(Device());
    m_spRenderer->EndUsingRenderTargetGroup();
    m_spRenderer->EndFrame();
    m_spRenderer->PresentFrame();
    m_spRenderer->BeginFrame();
    m_spRenderer->BeginUsingDefaultRenderTargetGroup(0);
    m_spRenderer->DrawScreenTexture(spScreen);
    EXPECT_TRUE(sim::Draws(Device()).empty());
}

TEST_F(NiDX9RendererScreenTest, RendererDataGoesWithEitherSide)
{
    NiScreenTexturePtr spScreen = new NiScreenTexture(m_spTexture);
    spScreen->AddRect(0, 0, 8, 8, 0, 0, NiColorA(1, 1, 1, 1));
    m_spRenderer->DrawScreenTexture(spScreen);
    ASSERT_NE(spScreen->GetRendererData(), nullptr);
    auto* pkGroup = static_cast<NiDX9BufferGroup*>(m_spRenderer->GetPrivateGroup());
    // Drawing without choosing a group has placed the screen texture in the private group, whose
    // count is used to see it leave again.
    EXPECT_EQ(pkGroup->GetScreenTextureCount(), 1u);
    // The screen texture goes first: its set goes with it.
    spScreen = nullptr;
    EXPECT_EQ(pkGroup->GetScreenTextureCount(), 0u);

    // The renderer goes first: the screen texture is left without data.
    NiScreenTexturePtr spOther = new NiScreenTexture(m_spTexture);
    spOther->AddRect(0, 0, 8, 8, 0, 0, NiColorA(1, 1, 1, 1));
    m_spRenderer->DrawScreenTexture(spOther);
    // The frame is closed by hand because TearDown can no longer do it once m_spRenderer is null.
    m_spRenderer->EndUsingRenderTargetGroup();
    m_spRenderer->EndFrame();
    m_spTexture = nullptr;
    m_spRenderer = nullptr;
    // The handle keeps spOther alive beyond the renderer, so its data pointer must have been reset
    // to null and not left pointing at a destroyed set.
    EXPECT_EQ(spOther->GetRendererData(), nullptr);
}

} // namespace
} // namespace talveri::test
