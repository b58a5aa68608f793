// The light cache: eight lights at most, ambient lights summed, lights sent only when they
// change, the lighting switch from the texturing and vertex-colour properties.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiDX9LightCache.h"
#include "engine/dx9/NiDX9RenderStateCache.h"
#include "engine/scene/NiAmbientLight.h"
#include "engine/scene/NiDirectionalLight.h"
#include "engine/scene/NiDynamicEffectState.h"
#include "engine/scene/NiSpotLight.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/system/NiSourceTexture.h"

#include <cfloat>
#include <cmath>

namespace talveri::test {
namespace {

class NiDX9LightCacheTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        ASSERT_NE(CreateWindowed(), nullptr);
        m_pkLights = m_spRenderer->GetLightCache();
        ASSERT_NE(m_pkLights, nullptr);
        m_spVertexColor = new NiVertexColorProperty;
    }
    void TearDown() override
    {
        m_kEffects.Reset();
        DX9RendererFixture::TearDown();
    }

    size_t EnabledLights() const
    {
        size_t stCount = 0;
        for (const auto& kEntry : sim::State(Device()).lights)
            stCount += kEntry.second.enabled ? 1 : 0;
        return stCount;
    }

    NiDX9LightCache* m_pkLights = nullptr;
    NiDynamicEffectState m_kEffects;
    NiRefHandle<NiVertexColorProperty> m_spVertexColor;
};

TEST_F(NiDX9LightCacheTest, EightLightsAndTheAmbientSum)
{
    NiRefHandle<NiAmbientLight> spGrey = new NiAmbientLight;
    spGrey->SetAmbientColor(NiColor(0.5f, 0.5f, 0.5f));
    NiRefHandle<NiAmbientLight> spRed = new NiAmbientLight;
    spRed->SetAmbientColor(NiColor(0.75f, 0.0f, 0.0f));
    m_kEffects.AddEffect(spGrey);
    m_kEffects.AddEffect(spRed);
    NiLight* pkFirst = nullptr;
    for (int i = 0; i < 10; ++i) {
        NiRefHandle<NiDirectionalLight> spLight = new NiDirectionalLight;
        spLight->SetDiffuseColor(NiColor(1.0f, 1.0f, 1.0f));
        m_kEffects.AddEffect(spLight);
        pkFirst = pkFirst ? pkFirst : spLight.Get();
    }

    sim::ClearLog();
    m_pkLights->SetLightingState(&m_kEffects, nullptr, m_spVertexColor);
    EXPECT_EQ(EnabledLights(), 8u);
    EXPECT_EQ(sim::CallCount(sim::Method::SetLight), 8u);
    EXPECT_EQ(sim::State(Device()).renderStates[D3DRS_LIGHTING], static_cast<DWORD>(TRUE));
    // Ambient: 1.25 x 255 clamps to 255, 0.5 x 255 truncates to 127.
    EXPECT_EQ(sim::State(Device()).renderStates[D3DRS_AMBIENT], 0xFFFF7F7Fu);

    // The same effect set again: no light call at all.
    sim::ClearLog();
    m_pkLights->SetLightingState(&m_kEffects, nullptr, m_spVertexColor);
    EXPECT_EQ(sim::CallCount(sim::Method::SetLight), 0u);
    EXPECT_EQ(sim::CallCount(sim::Method::LightEnable), 0u);

    // A new frame switches them off; the next draw sends only the enables.
    m_pkLights->DisableAllLights();
    EXPECT_EQ(EnabledLights(), 0u);
    sim::ClearLog();
    m_pkLights->SetLightingState(&m_kEffects, nullptr, m_spVertexColor);
    EXPECT_EQ(sim::CallCount(sim::Method::SetLight), 0u);
    EXPECT_EQ(sim::CallCount(sim::Method::LightEnable), 8u);

    // A light that dies is forgotten and switched off.
    m_spRenderer->PurgeEffect(pkFirst);
    EXPECT_EQ(pkFirst->GetRendererData(), nullptr);
    EXPECT_EQ(EnabledLights(), 7u);
}

TEST_F(NiDX9LightCacheTest, DimmersSpotsAndTheLightingSwitch)
{
    NiRefHandle<NiSpotLight> spSpot = new NiSpotLight;
    spSpot->SetSpotAngle(45.0f);
    spSpot->SetDimmer(0.01f);
    NiRefHandle<NiDirectionalLight> spDim = new NiDirectionalLight;
    spDim->SetDimmer(0.005f);
    m_kEffects.AddEffect(spSpot);
    m_kEffects.AddEffect(spDim);
    m_pkLights->SetLightingState(&m_kEffects, nullptr, m_spVertexColor);
    EXPECT_EQ(EnabledLights(), 1u);
    const auto& kLights = sim::State(Device()).lights;
    ASSERT_FALSE(kLights.empty());
    const D3DLIGHT9& kSpot = kLights.begin()->second.light;
    EXPECT_EQ(kSpot.Type, D3DLIGHT_SPOT);
    EXPECT_FLOAT_EQ(kSpot.Phi, static_cast<float>(M_PI / 2.0));
    EXPECT_FLOAT_EQ(kSpot.Range, std::sqrt(FLT_MAX));

    // A base texture in replace mode turns lighting off.
    NiRefHandle<NiTexturingProperty> spTexturing = new NiTexturingProperty;
    spTexturing->SetApplyMode(NiTexturingProperty::APPLY_REPLACE);
    NiSourceTexturePtr spTexture = new NiSourceTexture;
    spTexturing->SetBaseMap(new NiTexturingProperty::Map(spTexture));
    m_pkLights->SetLightingState(&m_kEffects, spTexturing, m_spVertexColor);
    EXPECT_EQ(sim::State(Device()).renderStates[D3DRS_LIGHTING], static_cast<DWORD>(FALSE));
    // Emissive-only lighting with the vertex colours as emissive: lighting off.
    m_spVertexColor->SetFlags(static_cast<uint16_t>(1 << 4));
    m_pkLights->SetLightingState(&m_kEffects, nullptr, m_spVertexColor);
    EXPECT_EQ(sim::State(Device()).renderStates[D3DRS_LIGHTING], static_cast<DWORD>(FALSE));
    // Full lighting with ambient and diffuse from the vertex colours.
    m_spVertexColor->SetFlags(static_cast<uint16_t>(0x0008 | (2 << 4)));
    m_pkLights->SetLightingState(&m_kEffects, nullptr, m_spVertexColor);
    EXPECT_EQ(sim::State(Device()).renderStates[D3DRS_LIGHTING], static_cast<DWORD>(TRUE));
    EXPECT_EQ(sim::State(Device()).renderStates[D3DRS_DIFFUSEMATERIALSOURCE], static_cast<DWORD>(D3DMCS_COLOR1));
    EXPECT_EQ(sim::State(Device()).renderStates[D3DRS_EMISSIVEMATERIALSOURCE], static_cast<DWORD>(D3DMCS_MATERIAL));

    // Before a reset every light is forgotten.
    m_pkLights->RemoveAllLights();
    EXPECT_EQ(spSpot->GetRendererData(), nullptr);
    EXPECT_EQ(EnabledLights(), 0u);
}

} // namespace
} // namespace talveri::test
