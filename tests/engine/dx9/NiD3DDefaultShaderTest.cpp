// The default shader's pass planning: the pass shapes of common property sets, decals by the
// device's blend-texture-alpha capability, and the fog pass after several passes.

#include "tests/support/DX9RendererFixture.h"

#include "engine/dx9/NiD3DDefaultShader.h"
#include "engine/dx9/NiD3DRenderPass.h"
#include "engine/dx9/NiD3DStateGroup.h"
#include "engine/dx9/NiD3DTextureStage.h"
#include "engine/dx9/NiDX9GeometryBufferSet.h"
#include "engine/scene/NiDynamicEffectState.h"
#include "engine/scene/NiFogProperty.h"
#include "engine/scene/NiPropertyState.h"
#include "engine/scene/NiTextureEffect.h"
#include "engine/scene/NiTextureTransform.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiTriShape.h"
#include "engine/scene/NiTriShapeData.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiSourceTexture.h"

#include <functional>

namespace talveri::test {
namespace {

// Property sets are turned into render passes by the renderer's default shader, and the tests read
// those passes back through their state groups and stages. The fixture supplies a window, one
// small texture and a one-triangle shape; a helper builds properties and effects from a table row,
// refreshes the geometry and reduces each pass to its blend factors and colour operations. The
// passes stay in the shader after that call, so a test can go on to inspect them. Since one shader
// serves all rows, its capability flag and effect lists are set afresh before each plan.
constexpr unsigned int NONE = 0xFFFFFFFFu;

// The part of a pass that the table compares. colorOps has one entry for each stage in order, with
// 0 for a stage that is absent or has no colour operation.
struct PassShape
{
    unsigned int src; // NONE: no blend state in the pass
    unsigned int dst;
    std::vector<unsigned int> colorOps;
};

// Holds both the input for a plan and the passes expected from it. The rows are filled by
// position, so a field that is added or moved shifts the values in every row.
struct PlanCase
{
    const char* name;
    NiTexturingProperty::ApplyMode apply;
    bool dark, detail, glow;
    unsigned int decals;
    unsigned int clippedLights;
    // Forced onto the shader instead of being read from the device, so both decal paths can be
    // tested on the same device.
    bool capable;
    bool fog;
    std::vector<PassShape> passes;
};

class NiD3DDefaultShaderTest : public DX9RendererFixture
{
protected:
    void SetUp() override
    {
        DX9RendererFixture::SetUp();
        // A failure here skips the test body, but TearDown still runs, which is why TearDown
        // checks the renderer for null.
        ASSERT_NE(CreateWindowed(), nullptr);
        NiPixelDataPtr spImage = new NiPixelData(4, 4, NiPixelLayout::A8R8G8B8, 1, 1);
        m_spTexture = NiSourceTexture::CreateFromPixelData(spImage);
        auto* pkUV = NiAllocGeometryArray<NiPoint2>(3);
        auto* pkTris = NiAllocGeometryArray<uint16_t>(3);
        for (uint16_t i = 0; i < 3; ++i)
            pkTris[i] = i;
        m_spShape = new NiTriShape(new NiTriShapeData(3, NiAllocGeometryArray<NiPoint3>(3), nullptr, nullptr, pkUV, 1,
                                                      NiGeometryData::NBT_METHOD_NONE, 1, pkTris));
    }
    void TearDown() override
    {
        // The passes go first, while the renderer that owns the shader still exists; the texture
        // they were planned with and the renderer itself are released afterwards.
        if (m_spRenderer)
            m_spRenderer->GetDefaultShader()->RemoveAllPasses();
        m_spShape = nullptr;
        m_spTexture = nullptr;
        DX9RendererFixture::TearDown();
    }

    // Each call makes a new map on the same texture, so table rows differ in their operations and
    // not in the texture bound.
    NiTexturingProperty::Map* Map() const { return new NiTexturingProperty::Map(m_spTexture, 0); }

    // Runs one table row through the shader and reads the result back. It leaves the planned
    // passes in place and ignores the row's name and expected passes.
    std::vector<PassShape> Plan(const PlanCase& kCase)
    {
        auto* pkTexturing = new NiTexturingProperty;
        pkTexturing->SetApplyMode(kCase.apply);
        pkTexturing->SetBaseMap(Map());
        if (kCase.dark)
            pkTexturing->SetDarkMap(Map());
        if (kCase.detail)
            pkTexturing->SetDetailMap(Map());
        if (kCase.glow)
            pkTexturing->SetGlowMap(Map());
        for (unsigned int i = 0; i < kCase.decals; ++i)
            pkTexturing->SetDecalMap(i, Map());
        NiPropertyState kState;
        kState.SetProperty(pkTexturing);
        if (kCase.fog) {
            auto* pkFog = new NiFogProperty;
            pkFog->SetFog(true);
            kState.SetProperty(pkFog);
        }
        // Each light is a projected-light effect with its clipping plane switched on; this is the
        // kind that needs a pass of its own when there are several.
        NiDynamicEffectState kEffects;
        for (unsigned int i = 0; i < kCase.clippedLights; ++i) {
            auto* pkLight = new NiTextureEffect;
            pkLight->SetEffectTexture(m_spTexture);
            pkLight->SetTextureType(NiTextureEffect::PROJECTED_LIGHT);
            pkLight->SetClippingPlaneEnable(true);
            kEffects.AddEffect(pkLight);
        }
        NiD3DDefaultShader* pkShader = m_spRenderer->GetDefaultShader();
        // Has to be set before the refresh, because it decides whether decals become stages of the
        // first pass or passes of their own.
        pkShader->SetBlendTextureAlphaCapable(kCase.capable);
        pkShader->ClearEffectLists();
        NiDX9GeometryBufferSet kSet;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_EQ(pkShader->RefreshGeometry(m_spShape, nullptr, &kSet, &kState, &kEffects, NiTransform(),
                                            NiBoundSphere()),
                  0u);
        std::vector<PassShape> kPasses;
        for (unsigned int p = 0; p < pkShader->GetPassCount(); ++p) {
            NiD3DRenderPass* pkPass = pkShader->GetPass(p);
            // Starts as "no blend state", so a pass without a state group, or with a group that
            // does not set the factor, reports NONE.
            PassShape kShape{NONE, NONE, {}};
            unsigned int uiValue = 0;
            bool bSave = false;
            if (NiD3DStateGroup* pkGroup = pkPass->GetRenderStateGroup()) {
                if (pkGroup->GetState(D3DRS_SRCBLEND, uiValue, bSave))
                    kShape.src = uiValue;
                if (pkGroup->GetState(D3DRS_DESTBLEND, uiValue, bSave))
                    kShape.dst = uiValue;
            }
            for (unsigned int s = 0; s < pkPass->GetNextStageIndex(); ++s) {
                NiD3DStage* pkStage = pkPass->GetStage(s);
                // Cleared for each stage; otherwise a missing stage would repeat the operation of
                // the one before it.
                uiValue = 0;
                if (pkStage)
                    pkStage->GetStageStateGroup()->GetStageState(D3DTSS_COLOROP, uiValue, bSave);
                kShape.colorOps.push_back(uiValue);
            }
            kPasses.push_back(kShape);
        }
        return kPasses;
    }

    NiSourceTexturePtr m_spTexture;
    NiRefHandle<NiTriShape> m_spShape;
};

TEST_F(NiD3DDefaultShaderTest, PassShapesOfCommonPropertySets)
{
    using NiTP = NiTexturingProperty;
    // After the name and apply mode the columns are dark, detail, glow, decals, clipped lights,
    // capable, fog. Blend factors tell how a pass joins the frame: ONE/ONE adds, ZERO/SRCCOLOR
    // multiplies what is there by the pass, and SRCALPHA/INVSRCALPHA mixes, so alpha 0.25 gives a
    // quarter of the pass and three quarters of the frame. Two decals without the capability thus
    // make 1 + 2 = 3 passes.
    const PlanCase akCases[] = {
        // Base × diffuse in one stage.
        {"base, modulate", NiTP::APPLY_MODULATE, false, false, false, 0, 0, true, false,
         {{NONE, NONE, {D3DTOP_MODULATE}}}},
        // Colour and alpha from the texture.
        {"base, replace", NiTP::APPLY_REPLACE, false, false, false, 0, 0, true, false,
         {{NONE, NONE, {D3DTOP_SELECTARG1}}}},
        // Dark × diffuse, × base, × detail (2×).
        {"dark + base + detail", NiTP::APPLY_MODULATE, true, true, false, 0, 0, true, false,
         {{NONE, NONE, {D3DTOP_MODULATE, D3DTOP_MODULATE, D3DTOP_MODULATE2X}}}},
        // Decals join the first pass on a capable device in replace mode.
        {"base + 2 decals, replace, capable", NiTP::APPLY_REPLACE, false, false, false, 2, 0, true, false,
         {{NONE, NONE, {D3DTOP_SELECTARG1, D3DTOP_BLENDTEXTUREALPHA, D3DTOP_BLENDTEXTUREALPHA}}}},
        // Without the capability each decal takes an alpha-blended pass.
        {"base + 2 decals, replace, not capable", NiTP::APPLY_REPLACE, false, false, false, 2, 0, false, false,
         {{NONE, NONE, {D3DTOP_SELECTARG1}},
          {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, {D3DTOP_SELECTARG1}},
          {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, {D3DTOP_SELECTARG1}}}},
        // Modulate mode: the decal pass is modulated by diffuse.
        {"base + decal, modulate", NiTP::APPLY_MODULATE, false, false, false, 1, 0, true, false,
         {{NONE, NONE, {D3DTOP_MODULATE}}, {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, {D3DTOP_MODULATE}}}},
        // The glow is added in the same pass.
        {"base + glow", NiTP::APPLY_MODULATE, false, false, true, 0, 0, true, false,
         {{NONE, NONE, {D3DTOP_MODULATE, D3DTOP_ADD}}}},
        // One clipped light per additive pass, the materials multiplied in a last pass.
        {"base + dark + 2 clipped lights", NiTP::APPLY_MODULATE, true, false, false, 0, 2, true, false,
         {{NONE, NONE, {D3DTOP_SELECTARG1, D3DTOP_MODULATE, D3DTOP_ADD}},
          {D3DBLEND_ONE, D3DBLEND_ONE, {D3DTOP_SELECTARG1, D3DTOP_MODULATE}},
          {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, {D3DTOP_MODULATE}}}},
        // Two passes with fog: one additive fog pass of the fog factor follows.
        {"base + decal, modulate, fog", NiTP::APPLY_MODULATE, false, false, false, 1, 0, true, true,
         {{NONE, NONE, {D3DTOP_MODULATE}},
          {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, {D3DTOP_MODULATE}},
          {D3DBLEND_ONE, D3DBLEND_ONE, {D3DTOP_SELECTARG1}}}},
        // One pass: no fog pass.
        {"base, modulate, fog", NiTP::APPLY_MODULATE, false, false, false, 0, 0, true, true,
         {{NONE, NONE, {D3DTOP_MODULATE}}}},
    };
    for (const PlanCase& kCase : akCases) {
        SCOPED_TRACE(kCase.name);
        std::vector<PassShape> kPasses = Plan(kCase);
        // Fatal because the loop below indexes both lists with the same p. A wrong count ends the
        // whole test, so later rows are not tried.
        ASSERT_EQ(kPasses.size(), kCase.passes.size());
        for (size_t p = 0; p < kPasses.size(); ++p) {
            EXPECT_EQ(kPasses[p].src, kCase.passes[p].src) << "pass " << p;
            EXPECT_EQ(kPasses[p].dst, kCase.passes[p].dst) << "pass " << p;
            EXPECT_EQ(kPasses[p].colorOps, kCase.passes[p].colorOps) << "pass " << p;
        }
    }
}

TEST_F(NiD3DDefaultShaderTest, FogPassStates)
{
    // The same input as the table's fogged decal row: base pass, decal pass, fog pass. The
    // expected list stays empty because Plan does not read it.
    PlanCase kCase{"", NiTexturingProperty::APPLY_MODULATE, false, false, false, 1, 0, true, true, {}};
    ASSERT_EQ(Plan(kCase).size(), 3u);
    NiD3DDefaultShader* pkShader = m_spRenderer->GetDefaultShader();
    unsigned int uiValue = 0;
    bool bSave = false;
    // The colour passes fog toward black.
    for (unsigned int p = 0; p < 2; ++p) {
        NiD3DStateGroup* pkGroup = pkShader->GetPass(p)->GetRenderStateGroup();
        ASSERT_NE(pkGroup, nullptr);
        ASSERT_TRUE(pkGroup->GetState(D3DRS_FOGENABLE, uiValue, bSave));
        EXPECT_EQ(uiValue, 1u);
        ASSERT_TRUE(pkGroup->GetState(D3DRS_FOGCOLOR, uiValue, bSave));
        // Direct3D fog yields f × colour + (1 − f) × fog colour. With black, a pass keeps just f ×
        // colour: at f = 0.75 it is dimmed to three quarters and adds no fog of its own, so the
        // fog colour is not counted once per pass.
        EXPECT_EQ(uiValue, 0xFF000000u);
    }
    // The fog pass adds the texture factor's black through the fog colour.
    NiD3DRenderPass* pkFogPass = pkShader->GetPass(2);
    ASSERT_TRUE(pkFogPass->GetRenderStateGroup()->GetState(D3DRS_TEXTUREFACTOR, uiValue, bSave));
    EXPECT_EQ(uiValue, 0xFF000000u);
    ASSERT_TRUE(pkFogPass->GetStage(0)->GetStageStateGroup()->GetStageState(D3DTSS_COLORARG1, uiValue, bSave));
    // The stage selects its first argument, so the pass's output before fog is the texture factor
    // alone, with no texture or diffuse colour in it.
    EXPECT_EQ(uiValue, static_cast<unsigned int>(D3DTA_TFACTOR));
    ASSERT_TRUE(pkFogPass->GetStage(0)->GetStageStateGroup()->GetStageState(D3DTSS_ALPHAOP, uiValue, bSave));
    EXPECT_EQ(uiValue, static_cast<unsigned int>(D3DTOP_SELECTARG1));
}

// A draw like the last one keeps its plan; any change to what the plan reads, made in place on
// the same properties, plans again.
TEST_F(NiD3DDefaultShaderTest, AKeptPlanFollowsEveryChangeMadeInPlace)
{
    NiD3DDefaultShader* pkShader = m_spRenderer->GetDefaultShader();
    pkShader->ClearEffectLists();
    NiPixelDataPtr spOther = new NiPixelData(4, 4, NiPixelLayout::A8R8G8B8, 1, 1);
    NiSourceTexturePtr spSecond = NiSourceTexture::CreateFromPixelData(spOther);
    auto* pkTexturing = new NiTexturingProperty;
    pkTexturing->SetApplyMode(NiTexturingProperty::APPLY_MODULATE);
    // The pointer is kept so that the map can be altered later while the property, and the
    // property state holding it, stay the same objects.
    NiTexturingProperty::Map* pkBase = Map();
    // Set explicitly so that the later switch to nearest filtering is certain to be a change.
    pkBase->SetFilterMode(NiTexturingProperty::FILTER_BILERP);
    pkTexturing->SetBaseMap(pkBase);
    NiPropertyState kState;
    kState.SetProperty(pkTexturing);
    NiDynamicEffectState kNoEffects;
    NiDynamicEffectState kEnvironment;
    auto* pkEnvironment = new NiTextureEffect;
    pkEnvironment->SetEffectTexture(m_spTexture);
    pkEnvironment->SetTextureType(NiTextureEffect::ENVIRONMENT_MAP);
    kEnvironment.AddEffect(pkEnvironment);
    // One set serves all draws, as do the shape and property state, so from one draw to the next
    // only the tested change can make the plan differ.
    NiDX9GeometryBufferSet kSet;

    // What one draw's plan looked like. Apart from passes and allStages, which cover the whole
    // plan, the values describe the first pass and its first stage.
    struct Seen
    {
        unsigned int passes = 0, stages = 0, allStages = 0, colorOp = 0, minFilter = 0;
        NiTexture* texture = nullptr;
        bool transform = false;
    };
    // Refreshes the geometry and samples the plan that results, whether it was kept or made anew.
    auto kDraw = [&](const NiDynamicEffectState* pkEffects) {
        EXPECT_EQ(
            pkShader->RefreshGeometry(m_spShape, nullptr, &kSet, &kState, pkEffects, NiTransform(), NiBoundSphere()),
            0u);
        Seen kSeen;
        kSeen.passes = pkShader->GetPassCount();
        for (unsigned int p = 0; p < kSeen.passes; ++p)
            kSeen.allStages += pkShader->GetPass(p)->GetNextStageIndex();
        NiD3DRenderPass* pkPass = kSeen.passes ? pkShader->GetPass(0) : nullptr;
        NiD3DStage* pkStage = pkPass ? pkPass->GetStage(0) : nullptr;
        // Without a first stage the remaining fields keep their zeros, so the checks fail cleanly
        // instead of following a null pointer.
        if (!pkStage)
            return kSeen;
        kSeen.stages = pkPass->GetNextStageIndex();
        bool bSave = false, bUseMap = false;
        pkStage->GetStageStateGroup()->GetStageState(D3DTSS_COLOROP, kSeen.colorOp, bSave);
        // Direct3D numbers its sampler states from 1, while the group is indexed from 0:
        // D3DSAMP_MINFILTER is 6, so index 5 is read.
        pkStage->GetStageStateGroup()->GetSamplerState(D3DSAMP_MINFILTER - 1, kSeen.minFilter, bSave, bUseMap);
        kSeen.texture = pkStage->GetTexture();
        kSeen.transform = pkStage->GetTransformEnabled();
        return kSeen;
    };
    // Also the reference for the filter check further down, which compares against this first
    // draw.
    const Seen kFirst = kDraw(&kNoEffects);
    ASSERT_EQ(kFirst.passes, 1u);
    ASSERT_EQ(kFirst.stages, 1u);
    EXPECT_EQ(kFirst.texture, m_spTexture);
    EXPECT_EQ(kFirst.colorOp, static_cast<unsigned int>(D3DTOP_MODULATE));
    EXPECT_FALSE(kFirst.transform);
    // The same draw again: the same plan.
    const Seen kAgain = kDraw(&kNoEffects);
    EXPECT_EQ(kAgain.texture, kFirst.texture);
    EXPECT_EQ(kAgain.stages, kFirst.stages);

    // One step of the sequence: make alters the shared objects, effects names the effect state to
    // draw with, and check judges the plan that follows.
    struct Change
    {
        const char* name;
        std::function<void()> make;
        std::function<void(const Seen&)> check;
        const NiDynamicEffectState* effects;
    };
    // The steps build on each other: nothing is undone, so the second texture, replace mode and
    // nearest filter are still in force when the dark map arrives. The environment map is the
    // exception, as it comes from its own effect state and is gone again in the next step. Its
    // check sums the stages of all passes, so it holds whether the map joins the first pass or
    // gets another.
    const Change akChanges[] = {
        {"another texture on the base map", [&] { pkBase->SetTexture(spSecond); },
         [&](const Seen& k) { EXPECT_EQ(k.texture, spSecond); }, &kNoEffects},
        {"another apply mode", [&] { pkTexturing->SetApplyMode(NiTexturingProperty::APPLY_REPLACE); },
         [&](const Seen& k) { EXPECT_EQ(k.colorOp, static_cast<unsigned int>(D3DTOP_SELECTARG1)); }, &kNoEffects},
        {"another filter", [&] { pkBase->SetFilterMode(NiTexturingProperty::FILTER_NEAREST); },
         [&](const Seen& k) { EXPECT_NE(k.minFilter, kFirst.minFilter); }, &kNoEffects},
        {"an environment map", [] {}, [&](const Seen& k) { EXPECT_EQ(k.allStages, 2u); }, &kEnvironment},
        {"a texture transform", [&] { pkBase->SetTextureTransform(new NiTextureTransform(NiPoint2(0.5f, 0.0f))); },
         [&](const Seen& k) { EXPECT_TRUE(k.transform); }, &kNoEffects},
        {"a dark map", [&] { pkTexturing->SetDarkMap(Map()); }, [&](const Seen& k) { EXPECT_EQ(k.stages, 2u); },
         &kNoEffects},
    };
    for (const Change& kChange : akChanges) {
        SCOPED_TRACE(kChange.name);
        // The shader is not told about the change; it has to notice it during the next refresh,
        // and a stale plan would fail the check.
        kChange.make();
        kChange.check(kDraw(kChange.effects));
    }
}

TEST_F(NiD3DDefaultShaderTest, ArgumentsAndCapabilities)
{
    NiD3DDefaultShader* pkShader = m_spRenderer->GetDefaultShader();
    NiPropertyState kState;
    // Without a geometry the set must be complete and a property state given.
    NiDX9GeometryBufferSet kEmpty;
    // Failure is reported as 0xFFFFFFFF, while the successful refreshes above return 0. Here the
    // geometry is missing and the set is empty; the next call has a geometry but no set.
    EXPECT_EQ(pkShader->BuildPasses(nullptr, nullptr, &kEmpty, &kState, nullptr, NiTransform(), NiBoundSphere()),
              0xFFFFFFFFu);
    EXPECT_EQ(pkShader->BuildPasses(m_spShape, nullptr, nullptr, &kState, nullptr, NiTransform(), NiBoundSphere()),
              0xFFFFFFFFu);
    // Rejected calls must leave no passes behind, and the questions that follow rely on the list
    // being empty.
    EXPECT_EQ(pkShader->GetPassCount(), 0u);
    // No passes: every "all" question is true, every "any" one false.
    EXPECT_TRUE(pkShader->AllPassesHaveVertexProgram());
    EXPECT_TRUE(pkShader->AllPassesHavePixelProgram());
    EXPECT_FALSE(pkShader->AnyPassHasVertexProgram());
    EXPECT_FALSE(pkShader->AnyPassHasPixelProgram());
    EXPECT_EQ(pkShader->BeginPassIteration(), 0u);
    // The stand-in's tier has every texture operation: luminance bump mapping, blend texture alpha.
    pkShader->ReadDeviceCaps();
    EXPECT_TRUE(pkShader->GetBlendTextureAlphaCapable());
    EXPECT_EQ(pkShader->GetBumpOperation(), static_cast<unsigned int>(D3DTOP_BUMPENVMAPLUMINANCE));
    // A second Initialize with the same renderer changes nothing.
    EXPECT_TRUE(pkShader->Initialize(m_spRenderer));
    EXPECT_TRUE(pkShader->IsInitialized());
}

} // namespace
} // namespace talveri::test
