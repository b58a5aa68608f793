// The render-state cache: redundant sets skipped, saved values, properties to render states
// (with indices past the tables), shaders and vertex formats, the shader-constant cache.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiFogProperty.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiStencilProperty.h"
#include "engine/scene/NiZBufferProperty.h"
#include "engine/system/NiTransform.h"

#include <cstring>

namespace talveri::test {
namespace {

class NiDX9RenderStateCacheTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        ASSERT_NE(CreateWindowed(), nullptr);
        m_pkCache = m_spRenderer->GetRenderState();
        ASSERT_NE(m_pkCache, nullptr);
        sim::ClearLog();
    }

    DWORD DeviceState(D3DRENDERSTATETYPE eState) const { return sim::State(Device()).renderStates[eState]; }

    NiDX9RenderStateCache* m_pkCache = nullptr;
};

TEST_F(NiDX9RenderStateCacheTest, DefaultsReachTheDevice)
{
    // After creation every state the renderer fixed is on the device and in the mirror.
    const struct
    {
        D3DRENDERSTATETYPE state;
        DWORD value;
    } cases[] = {
        {D3DRS_CULLMODE, D3DCULL_CW},
        {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
        {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
        {D3DRS_ZFUNC, D3DCMP_ALWAYS},
        {D3DRS_ZWRITEENABLE, FALSE},
        {D3DRS_NORMALIZENORMALS, TRUE},
        {D3DRS_FOGTABLEMODE, D3DFOG_LINEAR},
        {D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR},
        {D3DRS_LIGHTING, FALSE}, // the light cache's starting state
        {D3DRS_STENCILMASK, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceState(c.state), c.value) << c.state;
        EXPECT_EQ(m_pkCache->GetRenderState(c.state), c.value) << c.state;
    }
    // Stage 0 modulates, the others are off and read their own coordinate set.
    sim::DeviceState kState = sim::State(Device());
    EXPECT_EQ(kState.stageStates[0][D3DTSS_COLOROP], static_cast<DWORD>(D3DTOP_MODULATE));
    EXPECT_EQ(kState.stageStates[3][D3DTSS_COLOROP], static_cast<DWORD>(D3DTOP_DISABLE));
    EXPECT_EQ(kState.stageStates[3][D3DTSS_TEXCOORDINDEX], 3u);
    EXPECT_EQ(m_pkCache->GetSamplerState(2, D3DSAMP_DMAPOFFSET - 1), 256u);
    // The default material is made ready and goes to the device with the first material.
    EXPECT_EQ(sim::CallCount(sim::Method::SetMaterial), 0u);
    m_pkCache->ApplyMaterial(nullptr);
    EXPECT_EQ(sim::CallCount(sim::Method::SetMaterial), 1u);
    EXPECT_EQ(sim::State(Device()).material.Diffuse.a, NiMaterialProperty::GetDefaultMaterial()->GetAlpha());
}

TEST_F(NiDX9RenderStateCacheTest, RedundantSetsAndSavedValues)
{
    // The same value again: no device call, but save still copies the current value.
    m_pkCache->SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678);
    EXPECT_EQ(sim::CallCount(sim::Method::SetRenderState), 1u);
    m_pkCache->SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678, true);
    EXPECT_EQ(sim::CallCount(sim::Method::SetRenderState), 1u);
    m_pkCache->SetRenderState(D3DRS_TEXTUREFACTOR, 0x0000FFFF, true);
    m_pkCache->RestoreRenderState(D3DRS_TEXTUREFACTOR);
    EXPECT_EQ(DeviceState(D3DRS_TEXTUREFACTOR), 0x12345678u);
    EXPECT_EQ(sim::CallCount(sim::Method::SetRenderState), 3u);

    // Samplers skip the save when nothing changes.
    m_pkCache->SetSamplerState(0, D3DSAMP_MAGFILTER - 1, D3DTEXF_LINEAR, true);
    m_pkCache->SetSamplerState(0, D3DSAMP_MAGFILTER - 1, D3DTEXF_LINEAR, true);
    m_pkCache->RestoreSamplerState(0, D3DSAMP_MAGFILTER - 1);
    EXPECT_EQ(sim::State(Device()).samplerStates[0][D3DSAMP_MAGFILTER], static_cast<DWORD>(D3DTEXF_POINT));
    EXPECT_EQ(sim::CallCount(sim::Method::SetSamplerState), 2u);

    // FVF 0 and a null declaration do nothing; an FVF after a declaration always reaches
    // the device; clearing the current FVF leaves XYZ bound.
    m_pkCache->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
    m_pkCache->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
    m_pkCache->SetFVF(0);
    m_pkCache->SetDeclaration(nullptr);
    EXPECT_EQ(sim::CallCount(sim::Method::SetFVF), 1u);
    EXPECT_EQ(sim::CallCount(sim::Method::SetVertexDeclaration), 0u);
    m_pkCache->ClearFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
    EXPECT_EQ(sim::State(Device()).fvf, static_cast<DWORD>(D3DFVF_XYZ));
    EXPECT_EQ(m_pkCache->GetFVF(), static_cast<unsigned int>(D3DFVF_XYZ));
    // Restoring what InitShaderState left sends nothing invalid to the device.
    m_pkCache->InitShaderState();
    m_pkCache->RestoreShaderState();
    m_pkCache->RestoreVertexShader();
    m_pkCache->RestorePixelShader();
    EXPECT_EQ(sim::CallCount(sim::Method::SetVertexShader), 0u);
    EXPECT_EQ(sim::CallCount(sim::Method::SetPixelShader), 0u);
    EXPECT_EQ(sim::CallCount(sim::Method::SetFVF), 2u);

    // Textures: bound once, cleared from every stage that holds them.
    IDirect3DTexture9* pkTexture = nullptr;
    ASSERT_EQ(Device()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pkTexture, nullptr), D3D_OK);
    m_pkCache->SetTexture(0, pkTexture);
    m_pkCache->SetTexture(0, pkTexture);
    m_pkCache->SetTexture(2, pkTexture);
    EXPECT_EQ(sim::CallCount(sim::Method::SetTexture), 2u);
    m_pkCache->ClearTexture(pkTexture);
    EXPECT_EQ(m_pkCache->GetTexture(2), nullptr);
    EXPECT_EQ(sim::State(Device()).textures[0], nullptr);
    pkTexture->Release();
}

TEST_F(NiDX9RenderStateCacheTest, PropertiesBecomeRenderStates)
{
    // Alpha: blend SRCALPHA (6) / INVSRCALPHA (7), test GREATER (4) with threshold 0x80.
    NiAlphaPropertyPtr spAlpha = new NiAlphaProperty;
    spAlpha->SetFlags(static_cast<uint16_t>(1 | (6 << 1) | (7 << 5) | 0x200 | (4 << 10)));
    spAlpha->SetTestRef(0x80);
    m_pkCache->ApplyAlpha(spAlpha);
    EXPECT_EQ(DeviceState(D3DRS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(DeviceState(D3DRS_SRCBLEND), static_cast<DWORD>(D3DBLEND_SRCALPHA));
    EXPECT_EQ(DeviceState(D3DRS_DESTBLEND), static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(DeviceState(D3DRS_ALPHAFUNC), static_cast<DWORD>(D3DCMP_GREATER));
    EXPECT_EQ(DeviceState(D3DRS_ALPHAREF), 0x80u);

    // Z-buffer: test LESSEQUAL (3), no write.
    NiZBufferPropertyPtr spZ = new NiZBufferProperty;
    spZ->SetFlags(static_cast<uint16_t>(1 | (3 << 2)));
    m_pkCache->ApplyZBuffer(spZ);
    EXPECT_EQ(DeviceState(D3DRS_ZENABLE), static_cast<DWORD>(D3DZB_TRUE));
    EXPECT_EQ(DeviceState(D3DRS_ZFUNC), static_cast<DWORD>(D3DCMP_LESSEQUAL));
    EXPECT_EQ(DeviceState(D3DRS_ZWRITEENABLE), 0u);

    // Stencil draw mode 3 disables culling, inverted or not.
    NiStencilPropertyPtr spStencil = new NiStencilProperty;
    spStencil->SetFlags(static_cast<uint16_t>(3 << 10));
    m_pkCache->ApplyStencil(spStencil);
    EXPECT_EQ(DeviceState(D3DRS_CULLMODE), static_cast<DWORD>(D3DCULL_NONE));
    m_pkCache->SetCullInvert(true);
    m_pkCache->ApplyStencil(spStencil);
    EXPECT_EQ(DeviceState(D3DRS_CULLMODE), static_cast<DWORD>(D3DCULL_NONE));
    spStencil->SetFlags(0);
    m_pkCache->ApplyStencil(spStencil);
    EXPECT_EQ(DeviceState(D3DRS_CULLMODE), static_cast<DWORD>(D3DCULL_CCW));
    m_pkCache->SetCullInvert(false);

    // Fog: linear Z fog over a camera of near 1 and far 101 and depth 0.5.
    m_pkCache->SetCameraNearAndFar(1.0f, 101.0f);
    NiFogPropertyPtr spFog = new NiFogProperty;
    spFog->SetFlags(1);
    spFog->SetDepth(0.5f);
    spFog->SetFogColor(NiColor(1.0f, 0.5f, 0.0f));
    m_pkCache->ApplyFog(spFog);
    float fStart = 0.0f;
    DWORD uiStart = DeviceState(D3DRS_FOGSTART);
    memcpy(&fStart, &uiStart, sizeof(fStart));
    EXPECT_FLOAT_EQ(fStart, 51.0f);
    EXPECT_EQ(DeviceState(D3DRS_FOGCOLOR), 0xFFFF7F00u);
    EXPECT_EQ(DeviceState(D3DRS_RANGEFOGENABLE), 0u);

    // Model scale: 0.99 and 1.01 keep normalising off; 0.98 turns it on.
    const struct
    {
        float scale;
        DWORD normalize;
    } scales[] = {{1.0f, 0}, {0.99f, 0}, {1.01f, 0}, {0.98f, 1}};
    for (const auto& c : scales) {
        NiTransform kTransform;
        kTransform.m_fScale = c.scale;
        m_pkCache->SetModelTransform(kTransform);
        EXPECT_EQ(DeviceState(D3DRS_NORMALIZENORMALS), c.normalize) << c.scale;
    }
    m_pkCache->SetMaxFogValue(0.0f);
    EXPECT_FLOAT_EQ(m_pkCache->GetMaxFogValue(), 0.00001f);

    // A material is set once, and again only after it changes.
    NiMaterialPropertyPtr spMaterial = new NiMaterialProperty;
    spMaterial->SetDiffuseColor(NiColor(0.25f, 0.5f, 0.75f));
    sim::ClearLog();
    m_pkCache->ApplyMaterial(spMaterial);
    m_pkCache->ApplyMaterial(spMaterial);
    EXPECT_EQ(sim::CallCount(sim::Method::SetMaterial), 1u);
    EXPECT_FLOAT_EQ(sim::State(Device()).material.Diffuse.g, 0.5f);
    spMaterial->SetDiffuseColor(NiColor(1.0f, 1.0f, 1.0f));
    m_pkCache->ApplyMaterial(spMaterial);
    EXPECT_EQ(sim::CallCount(sim::Method::SetMaterial), 2u);
    m_spRenderer->PurgeMaterial(spMaterial);
    EXPECT_EQ(spMaterial->GetRendererData(), nullptr);
}

// A material that outlives the renderer keeps nothing of it: its device material goes with the
// renderer (the leak checker sees any record left), and the material is freed later without one.
TEST_F(NiDX9RenderStateCacheTest, MaterialsOutlivingTheRendererLoseTheirRecords)
{
    NiMaterialPropertyPtr spFirst = new NiMaterialProperty;
    NiMaterialPropertyPtr spSecond = new NiMaterialProperty;
    NiMaterialPropertyPtr spPurged = new NiMaterialProperty;
    for (NiMaterialProperty* pkMaterial : {spFirst.Get(), spSecond.Get(), spPurged.Get()}) {
        m_pkCache->ApplyMaterial(pkMaterial);
        EXPECT_NE(pkMaterial->GetRendererData(), nullptr);
    }
    // One taken off in between: the others stay linked.
    m_spRenderer->PurgeMaterial(spPurged);
    m_pkCache = nullptr;
    m_spRenderer = nullptr;
    EXPECT_EQ(spFirst->GetRendererData(), nullptr);
    EXPECT_EQ(spSecond->GetRendererData(), nullptr);
    spFirst = nullptr;
    spSecond = nullptr;
    spPurged = nullptr;
}

TEST_F(NiDX9RenderStateCacheTest, IndicesPastTheTablesTakeTheDefaults)
{
    const struct
    {
        const char* name;
        std::function<void(NiDX9RenderStateCache*)> apply;
        D3DRENDERSTATETYPE state;
        DWORD expected;
    } cases[] = {
        // Blend indices 11 to 15: source ONE, destination ZERO.
        {"source blend 11",
         [](NiDX9RenderStateCache* pkCache) {
             NiAlphaPropertyPtr spAlpha = new NiAlphaProperty;
             spAlpha->SetFlags(static_cast<uint16_t>(1 | (11 << 1) | (6 << 5)));
             pkCache->ApplyAlpha(spAlpha);
         },
         D3DRS_SRCBLEND, D3DBLEND_ONE},
        {"destination blend 15",
         [](NiDX9RenderStateCache* pkCache) {
             NiAlphaPropertyPtr spAlpha = new NiAlphaProperty;
             spAlpha->SetFlags(static_cast<uint16_t>(1 | (6 << 1) | (15 << 5)));
             pkCache->ApplyAlpha(spAlpha);
         },
         D3DRS_DESTBLEND, D3DBLEND_ZERO},
        // Stencil tests 8 to 15: ALWAYS; actions 6 and 7: KEEP.
        {"stencil test 9",
         [](NiDX9RenderStateCache* pkCache) {
             NiStencilPropertyPtr spStencil = new NiStencilProperty;
             spStencil->SetFlags(static_cast<uint16_t>(1 | (9 << 12)));
             pkCache->ApplyStencil(spStencil);
         },
         D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
        {"stencil fail action 7",
         [](NiDX9RenderStateCache* pkCache) {
             NiStencilPropertyPtr spStencil = new NiStencilProperty;
             spStencil->SetFlags(static_cast<uint16_t>(1 | (7 << 1)));
             pkCache->ApplyStencil(spStencil);
         },
         D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
        {"stencil pass action 6",
         [](NiDX9RenderStateCache* pkCache) {
             NiStencilPropertyPtr spStencil = new NiStencilProperty;
             spStencil->SetFlags(static_cast<uint16_t>(1 | (6 << 7)));
             pkCache->ApplyStencil(spStencil);
         },
         D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
        // Z tests 8 to 15: ALWAYS.
        {"z test 12",
         [](NiDX9RenderStateCache* pkCache) {
             NiZBufferPropertyPtr spZ = new NiZBufferProperty;
             spZ->SetFlags(static_cast<uint16_t>(1 | (12 << 2)));
             pkCache->ApplyZBuffer(spZ);
         },
         D3DRS_ZFUNC, D3DCMP_ALWAYS},
    };
    for (const auto& c : cases) {
        // Something else first, so that the default has to be written.
        m_pkCache->SetRenderState(c.state, 5);
        c.apply(m_pkCache);
        EXPECT_EQ(DeviceState(c.state), c.expected) << c.name;
    }
}

TEST_F(NiDX9RenderStateCacheTest, ConstantCacheUploadsDirtyRanges)
{
    NiD3DShaderConstantCache* pkConstants = m_pkCache->GetConstantCache();
    ASSERT_NE(pkConstants, nullptr);
    // Shader model 2: 256 vertex floats, 32 pixel floats, 16 integers, booleans only with
    // dynamic flow control (the vertex side has it here, the pixel side not).
    EXPECT_EQ(pkConstants->GetRegisterCount(NiD3DShaderConstantCache::VERTEX_FLOAT), 256u);
    EXPECT_EQ(pkConstants->GetRegisterCount(NiD3DShaderConstantCache::PIXEL_FLOAT), 32u);
    EXPECT_EQ(pkConstants->GetRegisterCount(NiD3DShaderConstantCache::VERTEX_INT), 16u);
    EXPECT_EQ(pkConstants->GetRegisterCount(NiD3DShaderConstantCache::VERTEX_BOOL), 16u);
    EXPECT_EQ(pkConstants->GetRegisterCount(NiD3DShaderConstantCache::PIXEL_BOOL), 0u);

    const float afValues[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Registers 10 and 40 go up in one call covering 10 to 40.
    EXPECT_TRUE(m_pkCache->SetVertexShaderConstantF(10, afValues, 1));
    EXPECT_TRUE(m_pkCache->SetVertexShaderConstantF(40, afValues + 4, 1));
    pkConstants->Commit();
    std::vector<sim::Call> kCalls = sim::Calls(sim::Method::SetVertexShaderConstantF);
    ASSERT_EQ(kCalls.size(), 1u);
    EXPECT_EQ(kCalls[0].args[0], 10u);
    EXPECT_EQ(kCalls[0].args[2], 31u);
    EXPECT_FLOAT_EQ(sim::State(Device()).vertexFloats[40 * 4], 5.0f);
    // Nothing written: nothing uploaded.
    pkConstants->Commit();
    EXPECT_EQ(sim::CallCount(sim::Method::SetVertexShaderConstantF), 1u);

    // Writes past a file are refused and change nothing, also where first + count wraps.
    const BOOL abBools[4] = {TRUE, TRUE, TRUE, TRUE};
    const int aiInts[4] = {1, 2, 3, 4};
    EXPECT_FALSE(m_pkCache->SetPixelShaderConstantF(30, afValues, 4));
    EXPECT_FALSE(m_pkCache->SetVertexShaderConstantF(0xFFFFFFF0u, afValues, 0x20));
    EXPECT_FALSE(m_pkCache->SetVertexShaderConstantI(0xFFFFFFF0u, aiInts, 0x11));
    EXPECT_FALSE(m_pkCache->SetPixelShaderConstantB(0, abBools, 1));
    EXPECT_TRUE(m_pkCache->SetPixelShaderConstantI(15, aiInts, 1));
    pkConstants->Commit();
    EXPECT_EQ(sim::CallCount(sim::Method::SetPixelShaderConstantF), 0u);
    EXPECT_EQ(sim::CallCount(sim::Method::SetVertexShaderConstantF), 1u);
    EXPECT_EQ(sim::CallCount(sim::Method::SetPixelShaderConstantI), 1u);
}

TEST_F(NiDX9RenderStateCacheTest, ConstantFilesByTier)
{
    const struct
    {
        const char* name;
        sim::MachineProfile (*machine)();
        unsigned int vertexFloats, pixelFloats, vertexInts, pixelBools;
        bool software;
    } cases[] = {
        {"ShaderModel1", sim::ShaderModel1, 96, 8, 0, 0, false},
        {"ShaderModel3", sim::ShaderModel3, 256, 224, 16, 16, false},
        // No vertex constants but software vertex processing: the software file.
        {"FixedFunction", sim::FixedFunction, 8192, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartMachine(c.machine());
        ASSERT_NE(CreateWindowed(), nullptr);
        NiD3DShaderConstantCache* pkConstants = m_spRenderer->GetRenderState()->GetConstantCache();
        EXPECT_EQ(pkConstants->GetRegisterCount(NiD3DShaderConstantCache::VERTEX_FLOAT), c.vertexFloats);
        EXPECT_EQ(pkConstants->GetRegisterCount(NiD3DShaderConstantCache::PIXEL_FLOAT), c.pixelFloats);
        EXPECT_EQ(pkConstants->GetRegisterCount(NiD3DShaderConstantCache::VERTEX_INT), c.vertexInts);
        EXPECT_EQ(pkConstants->GetRegisterCount(NiD3DShaderConstantCache::PIXEL_BOOL), c.pixelBools);
        EXPECT_EQ(pkConstants->HasSoftwareConstants(), c.software);
    }
}

} // namespace
} // namespace talveri::test
