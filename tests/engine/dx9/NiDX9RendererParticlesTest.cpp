// Particles and lines: camera-facing quads and flagged segments built in the streaming
// group's rings on every draw.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiD3DShaderConstantCache.h"
#include "engine/dx9/NiDX9BufferGroup.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/scene/NiLines.h"
#include "engine/scene/NiLinesData.h"
#include "engine/scene/NiParticles.h"
#include "engine/scene/NiParticlesData.h"
#include "engine/system/NiViewFrustum.h"

#include <cstring>

namespace talveri::test {
namespace {

// Draws particles and lines through the renderer on a simulated device and reads back what reached
// it: draw records, raw vertex bytes, back buffer pixels and shader constants. SetUp opens a frame
// on the default target with a known camera, so every expected corner and pixel can be worked out
// by hand, and TearDown closes that frame. MakeParticles builds the input, the renderer writes it
// into the streaming ring, and Floats finds a draw's own vertices there. Draw records pile up
// within a test, so the tests either count from the start or cut off the earlier ones.
class NiDX9RendererParticlesTest : public DX9RendererFixture
{
protected:
    // Order matters: the window and device come first, then the frame, then the render target, and
    // the camera is set inside that frame. A failed ASSERT here makes gtest skip the test body, so
    // the tests use m_spRenderer without checking it.
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        ASSERT_NE(CreateWindowed(), nullptr);
        ASSERT_TRUE(m_spRenderer->BeginFrame());
        ASSERT_TRUE(m_spRenderer->BeginUsingDefaultRenderTargetGroup(0));
        // Looking down -z: right is x, up is y.
        const NiViewFrustum kFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 100.0f, false);
        m_spRenderer->SetCameraData(NiPoint3(0, 0, 10), NiPoint3(0, 0, -1), NiPoint3(0, 1, 0), NiPoint3(1, 0, 0),
                                    kFrustum, NiRect<float>(0.0f, 1.0f, 1.0f, 0.0f));
        sim::ClearLog();
    }
    void TearDown() override
    {
        m_spRenderer->EndUsingRenderTargetGroup();
        m_spRenderer->EndFrame();
        DX9RendererFixture::TearDown();
    }
    // Reads stCount values of T, not vertices, from stream 0 of a draw: 36 floats are four
    // vertices of nine. With stride 36, stream offset 0 and base vertex 8 the copy starts at byte
    // 288. If the buffer is too short the result stays all zeros, so a wrong base vertex shows up
    // as failed comparisons and not as a read past the end.
    template <class T> static std::vector<T> Floats(const sim::DrawRecord& kDraw, size_t stCount)
    {
        // The draw's vertices start at its base vertex in the streaming ring.
        std::vector<BYTE> kBytes = sim::Bytes(kDraw.streams[0].buffer);
        const size_t stStart =
            kDraw.streams[0].offset + static_cast<size_t>(kDraw.baseVertexIndex) * kDraw.streams[0].stride;
        std::vector<T> kOut(stCount);
        if (kBytes.size() >= stStart + stCount * sizeof(T))
            memcpy(kOut.data(), kBytes.data() + stStart, stCount * sizeof(T));
        return kOut;
    }
    // Particle i sits at (i, 0, 0) with radius 1 and size 2, which the tests expect as a quad
    // reaching 2 units each way. Angles and colours are optional: a null array is passed on when
    // they are not wanted. The arrays are handed to the new NiParticlesData and are not freed
    // here.
    static NiParticlesData* MakeParticles(uint16_t usCount, bool bAngles, bool bColors)
    {
        NiPoint3* pkCentres = NiAllocGeometryArray<NiPoint3>(usCount);
        float* pfRadii = NiAllocGeometryArray<float>(usCount);
        float* pfSizes = NiAllocGeometryArray<float>(usCount);
        float* pfAngles = bAngles ? NiAllocGeometryArray<float>(usCount) : nullptr;
        NiColorA* pkColors = bColors ? NiAllocGeometryArray<NiColorA>(usCount) : nullptr;
        for (uint16_t i = 0; i < usCount; ++i) {
            pkCentres[i] = NiPoint3(float(i), 0, 0);
            pfRadii[i] = 1.0f;
            pfSizes[i] = 2.0f;
            if (pfAngles)
                pfAngles[i] = 0.0f;
            if (pkColors)
                pkColors[i] = NiColorA(1.0f, 0.0f, 0.0f, 1.0f);
        }
        return new NiParticlesData(usCount, pkCentres, nullptr, pkColors, pfRadii, pfSizes, pfAngles);
    }
};

TEST_F(NiDX9RendererParticlesTest, ParticlesBecomeCameraFacingQuads)
{
    struct Case
    {
        const char* pcName;
        bool bAngles, bColors;
        uint32_t uiColor;
    };
    const Case akCases[] = {
        // Angle 0 gives the quad of a particle without angles; no colours draw white.
        {"no angles, no colours", false, false, 0xFFFFFFFF},
        {"angle 0, red", true, true, 0xFFFF0000},
    };
    for (const Case& c : akCases) {
        SCOPED_TRACE(c.pcName);
        // The device keeps the records of the earlier case, so the count taken here lets the erase
        // below leave only this case's draw.
        const size_t stBefore = sim::Draws(Device()).size();
        NiRefHandle<NiParticles> spParticles = new NiParticles(MakeParticles(1, c.bAngles, c.bColors));
        spParticles->UpdateProperties();
        m_spRenderer->RenderParticles(spParticles);
        std::vector<sim::DrawRecord> kDraws = sim::Draws(Device());
        kDraws.erase(kDraws.begin(), kDraws.begin() + static_cast<std::ptrdiff_t>(stBefore));
        ASSERT_EQ(kDraws.size(), 1u);
        // Position 0x002, normal 0x010, diffuse 0x040 and one texture set 0x100 add up to 0x152;
        // their 12 + 12 + 4 + 8 bytes are the stride of 36.
        EXPECT_EQ(kDraws[0].fvf, static_cast<DWORD>(0x152));
        EXPECT_EQ(kDraws[0].streams[0].stride, 36u);
        EXPECT_EQ(kDraws[0].primitiveCount, 2u);
        std::vector<float> kVertices = Floats<float>(kDraws[0], 36);
        // Half-size 2 facing the camera (right x, up y): corners, normal +z, uv per corner.
        const float aafExpected[4][8] = {
            {-2, -2, 0, 0, 0, 1, 0, 1}, {2, -2, 0, 0, 0, 1, 1, 1}, {2, 2, 0, 0, 0, 1, 1, 0}, {-2, 2, 0, 0, 0, 1, 0, 0}};
        for (int v = 0; v < 4; ++v) {
            // Floats 0 to 2 of a vertex are the position and 3 to 5 the normal. Float 6 is the
            // packed colour, which the expected table leaves out, so its columns 6 and 7 are
            // compared with floats 7 and 8.
            for (int k = 0; k < 6; ++k)
                EXPECT_FLOAT_EQ(kVertices[9 * v + k], aafExpected[v][k]) << v << " " << k;
            uint32_t uiColor = 0;
            // The colour has to be compared as bits: both expected values, read as floats, are NaN
            // and would not even equal themselves.
            memcpy(&uiColor, &kVertices[9 * v + 6], 4);
            EXPECT_EQ(uiColor, c.uiColor);
            EXPECT_FLOAT_EQ(kVertices[9 * v + 7], aafExpected[v][6]);
            EXPECT_FLOAT_EQ(kVertices[9 * v + 8], aafExpected[v][7]);
        }
    }
}

TEST_F(NiDX9RendererParticlesTest, AParticleCoversItsSquareOnTheScreen)
{
    // Half-size 2 at the origin, seen from 10 away through a frustum of half-width 0.5 at distance 1: the
    // square spans 0.4 of the half screen each way, pixels 96 to 224 across and 72 to 168 down of 320 x 240.
    NiRefHandle<NiParticles> spParticles = new NiParticles(MakeParticles(1, false, true));
    spParticles->UpdateProperties();
    m_spRenderer->RenderParticles(spParticles);
    IDirect3DSurface9* pkBack = nullptr;
    ASSERT_EQ(Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pkBack), D3D_OK);
    D3DSURFACE_DESC kDesc{};
    pkBack->GetDesc(&kDesc);
    // The pixels are copied into a vector and the pitch is read while the surface is still held,
    // so both stay usable after Release. GetBackBuffer added a reference that has to be given
    // back.
    std::vector<BYTE> kBytes = sim::Bytes(pkBack);
    const UINT uiPitch = sim::Pitch(pkBack);
    pkBack->Release();
    ASSERT_EQ(kDesc.Width, 320u);
    ASSERT_EQ(kDesc.Height, 240u);
    // Rows are uiPitch bytes apart, which may be more than width times 4. The mask drops the top
    // byte, so only the colour channels are compared.
    auto pixel = [&](int x, int y) {
        uint32_t uiValue;
        memcpy(&uiValue, kBytes.data() + static_cast<size_t>(y) * uiPitch + static_cast<size_t>(x) * 4, 4);
        return uiValue & 0xFFFFFFu;
    };
    // Nothing cleared the frame: what the particle leaves is what differs from the untouched corner.
    const uint32_t uiUntouched = pixel(0, 0);
    struct Probe
    {
        int x, y;
        bool covered;
    };
    // Direct3D 9 puts pixel centres on whole coordinates, so the edges at 96 and 224 run exactly
    // through centres. The top-left fill rule then gives the square its left and top edges but not
    // its right and bottom ones: 223 is covered, 224 is not.
    const Probe akProbes[] = {
        {160, 120, true},  // the centre
        {96, 72, true},    // the top left corner pixel
        {223, 167, true},  // the bottom right corner pixel
        {95, 120, false},  // just left of the square
        {224, 120, false}, // just right
        {160, 71, false},  // just above
        {160, 168, false}, // just below
    };
    for (const Probe& kProbe : akProbes)
        EXPECT_EQ(pixel(kProbe.x, kProbe.y) != uiUntouched, kProbe.covered) << kProbe.x << "," << kProbe.y;
}

// A 16-bit index reaches 65536 vertices, which is 16384 quads of four. The other 3616 particles
// need a second draw, whose base vertex moves on by 65536 so that the indices can start from 0
// again.
TEST_F(NiDX9RendererParticlesTest, TwentyThousandParticlesInTwoChunks)
{
    NiRefHandle<NiParticles> spParticles = new NiParticles(MakeParticles(20000, false, true));
    spParticles->UpdateProperties();
    m_spRenderer->RenderParticles(spParticles);
    std::vector<sim::DrawRecord> kDraws = sim::Draws(Device());
    ASSERT_EQ(kDraws.size(), 2u);
    EXPECT_EQ(kDraws[0].baseVertexIndex, 0);
    EXPECT_EQ(kDraws[0].primitiveCount, 2u * 16384u);
    EXPECT_EQ(kDraws[1].baseVertexIndex, 65536);
    EXPECT_EQ(kDraws[1].primitiveCount, 2u * (20000u - 16384u));
    EXPECT_EQ(kDraws[1].numVertices, 4u * (20000u - 16384u));
}

TEST_F(NiDX9RendererParticlesTest, ParticlesAreRewrittenInTheStreamingGroupEachDraw)
{
    NiRefHandle<NiParticles> spParticles = new NiParticles(MakeParticles(2, false, false));
    spParticles->UpdateProperties();
    m_spRenderer->RenderParticles(spParticles);
    m_spRenderer->RenderParticles(spParticles);
    NiDX9GeometryBufferSet* pkSet = spParticles->GetModelData()->GetRendererData();
    ASSERT_NE(pkSet, nullptr);
    // The owner is cast down to the DX9 group and then up to NiBufferGroup, so that both sides of
    // the comparison are pointers of the same base type.
    EXPECT_EQ(static_cast<NiBufferGroup*>(static_cast<NiDX9BufferGroup*>(pkSet->GetOwner())),
              m_spRenderer->GetStreamingGroup());
    // Colours, normals and one texture set; two quads of one list.
    EXPECT_EQ(pkSet->GetFormatKey(), 0x1C00000u);
    EXPECT_EQ(pkSet->GetVertexCount(), 8u);
    EXPECT_EQ(pkSet->GetPrimitiveCount(), 4u);
    // The second draw takes the next part of the ring instead of waiting for the first.
    std::vector<sim::DrawRecord> kDraws = sim::Draws(Device());
    ASSERT_EQ(kDraws.size(), 2u);
    EXPECT_EQ(kDraws[0].type, D3DPT_TRIANGLELIST);
    EXPECT_EQ(kDraws[0].streams[0].buffer, kDraws[1].streams[0].buffer);
    // Two particles take 2 * 4 = 8 vertices, so the next draw begins 8 further on in the same
    // buffer and leaves the first draw's bytes alone.
    EXPECT_EQ(kDraws[1].baseVertexIndex, kDraws[0].baseVertexIndex + 8);
    // The first corner of particle 0 lies at x = 0 - 2. Finding it at the new base vertex shows
    // that the vertices were really written again there.
    EXPECT_FLOAT_EQ(Floats<float>(kDraws[1], 9)[0], -2.0f);

    // Shader constants written before a draw reach the device with it.
    const float afConstant[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    // The device is inspected only after the next RenderParticles, because the cache is required
    // to have delivered the constant by then, not at once.
    ASSERT_TRUE(m_spRenderer->GetRenderState()->GetConstantCache()->SetVertexShaderConstantF(5, afConstant, 1));
    m_spRenderer->RenderParticles(spParticles);
    const std::vector<float> kFloats = sim::State(Device()).vertexFloats;
    ASSERT_GE(kFloats.size(), 24u);
    // Each register holds four floats, so register 5 covers floats 20 to 23; that is why at least
    // 24 must be present.
    EXPECT_EQ(std::vector<float>(kFloats.begin() + 20, kFloats.begin() + 24), (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(NiDX9RendererParticlesTest, LinesFollowTheirConnectFlags)
{
    // Flag i joins vertex i to the next one, and the last flag joins the last vertex back to the
    // first. The parameter is a reference to an array of exactly three, so a braced list of
    // another length cannot slip through with missing flags. The caller must put the returned raw
    // pointer into a handle.
    auto MakeLines = [](const uint8_t (&aucFlags)[3]) {
        NiPoint3* pkVertex = NiAllocGeometryArray<NiPoint3>(3);
        NiColorA* pkColor = NiAllocGeometryArray<NiColorA>(3);
        NiPoint2* pkUV = NiAllocGeometryArray<NiPoint2>(3);
        uint8_t* pucFlags = NiAllocGeometryArray<uint8_t>(3);
        for (int i = 0; i < 3; ++i) {
            pkVertex[i] = NiPoint3(float(i), 1, 2);
            pkColor[i] = NiColorA(0, 0, 1, 1);
            pkUV[i] = NiPoint2(0.5f, 0.25f);
            pucFlags[i] = aucFlags[i];
        }
        NiLines* pkLines = new NiLines(new NiLinesData(3, pkVertex, pkColor, pkUV, 1, pucFlags));
        pkLines->UpdateProperties();
        return pkLines;
    };
    // Nothing joined: nothing drawn.
    NiRefHandle<NiLines> spNone = MakeLines({0, 0, 0});
    // This case has to run before the one that draws, since the check for an empty list looks at
    // all draws of the test so far.
    m_spRenderer->RenderLines(spNone);
    EXPECT_TRUE(sim::Draws(Device()).empty());

    NiRefHandle<NiLines> spLines = MakeLines({1, 0, 1});
    m_spRenderer->RenderLines(spLines);
    std::vector<sim::DrawRecord> kDraws = sim::Draws(Device());
    ASSERT_EQ(kDraws.size(), 1u);
    EXPECT_EQ(kDraws[0].type, D3DPT_LINELIST);
    EXPECT_EQ(kDraws[0].primitiveCount, 2u); // 0-1 and the closing 2-0
    // Like the particle format but without a normal: 0x002 + 0x040 + 0x100, or 12 + 4 + 8 = 24
    // bytes per vertex. Six floats are therefore exactly one vertex, with the colour bits in float
    // 3.
    EXPECT_EQ(kDraws[0].fvf, static_cast<DWORD>(0x142));
    EXPECT_EQ(kDraws[0].streams[0].stride, 24u);
    std::vector<float> kVertex = Floats<float>(kDraws[0], 6);
    EXPECT_EQ(kVertex[0], 0.0f);
    uint32_t uiColor = 0;
    memcpy(&uiColor, &kVertex[3], 4);
    EXPECT_EQ(uiColor, 0xFF0000FFu); // colour before the texture coordinates
    EXPECT_EQ(kVertex[4], 0.5f);
    EXPECT_EQ(kVertex[5], 0.25f);
}

} // namespace
} // namespace talveri::test
