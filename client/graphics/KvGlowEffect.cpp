/*
 * Makes a glow picture from the scene texture in three small render targets and draws it over the
 * screen. Create builds the targets and one quad per step, and SetGlowBlur prepares the weight and
 * offset lists. Render runs the chain: scene into A, A into B, B blurred horizontally into C, C
 * blurred vertically back into A. Composite then draws A into the render target in use at that
 * moment, so it belongs after Render. The steps share one shader, ZEV_Glow, and differ in the
 * implementation number attached to their quad.
 */
#include "client/graphics/KvGlowEffect.h"

#include "client/graphics/KvTexBlendElement.h"
#include "engine/dx9/NiD3DShaderRegistry.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiRenderer.h"
#include "engine/system/NiShaderRegistry.h"

#include <cstdio>
#include <cstring>

namespace {

void SetFour(float* pfDest, float fR, float fG, float fB, float fA)
{
    pfDest[0] = fR;
    pfDest[1] = fG;
    pfDest[2] = fB;
    pfDest[3] = fA;
}

NiScreenElementsPtr GlowQuad(NiTexture* pkSource, unsigned int uiSets, unsigned int uiImplementation)
{
    NiScreenElementsPtr spQuad = KvMakeScreenQuad(uiSets, false);
    spQuad->AddProperty(
        KvMakeBaseTexturing(pkSource, NiTexturingProperty::FILTER_BILERP, NiTexturingProperty::APPLY_REPLACE));
    spQuad->AddProperty(KvMakeNoDepth());
    NiShaderRegistry::AttachShaderByName(spQuad, "ZEV_Glow", uiImplementation);
    KvRefreshQuad(spQuad);
    return spQuad;
}

// Brings both lists to an even length with a zero record, five entries becoming six. Weights and
// offsets are extended together because BlurPass pairs them by index.
void PadEven(std::vector<KvGlowRecord>& kWeights, std::vector<KvGlowRecord>& kOffsets)
{
    if (kWeights.size() % 2) {
        kWeights.push_back(KvGlowRecord{{0, 0, 0, 0}});
        kOffsets.push_back(KvGlowRecord{{0, 0, 0, 0}});
    }
}

} // namespace

KvGlowEffect::KvGlowEffect() : m_bEnabled(false), m_bVertexShader2(false), m_bPixelShader2(false)
{
    SetFour(m_afCoefficient, 0.33f, 0.33f, 0.33f, 0.0f);
    SetFour(m_afUnder, 0.0f, 0.0f, 0.0f, -0.7f);
    SetFour(m_afOver, 0.0f, 0.0f, 0.0f, 0.6f);
}

KvGlowEffect::~KvGlowEffect()
{
    Release();
}

// Needs a renderer and a full size other than zero. The quads are made only after all targets
// exist, and the glow quad last, so a non-null m_spGlowQuad tells Render and Composite that the
// setup was finished.
bool KvGlowEffect::Create(NiTexture* pkSceneTexture, unsigned int uiWidth, unsigned int uiHeight,
                          unsigned int uiHalfWidth, unsigned int uiHalfHeight)
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!pkRenderer || !uiWidth || !uiHeight)
        return false;
    if (NiDX9Renderer* pkDX9 = NiDX9Renderer::GetDX9Renderer()) {
        m_bVertexShader2 = pkDX9->GetVertexShaderVersion() <= 0xFFFE0200;
        m_bPixelShader2 = pkDX9->GetPixelShaderVersion() <= 0xFFFF0200;
    }
    NiTexture::FormatPrefs kPrefs(NiTexture::FormatPrefs::TRUE_COLOR_32, NiTexture::FormatPrefs::ALPHA_SMOOTH,
                                  NiTexture::FormatPrefs::MIP_NO);
    // Pointers to the members let one loop fill all three pairs; a failure at any of them releases
    // those already made.
    NiRenderedTexturePtr* apspTextures[3] = {&m_spTextureA, &m_spTextureB, &m_spTextureC};
    NiRenderTargetGroupPtr* apspTargets[3] = {&m_spTargetA, &m_spTargetB, &m_spTargetC};
    for (int i = 0; i < 3; ++i) {
        *apspTextures[i] = NiRenderedTexture::Create(uiHalfWidth, uiHalfHeight, pkRenderer, kPrefs);
        if (!*apspTextures[i]) {
            Release();
            return false;
        }
        *apspTargets[i] = NiRenderTargetGroup::Create((*apspTextures[i])->GetBuffer(), pkRenderer, false, true);
        if (!*apspTargets[i]) {
            Release();
            return false;
        }
    }
    // The number of texture sets per blur quad has to agree with the group size in BlurPass, which
    // asks UsesEightTaps as well: eight sets go with implementation 2, four with 3.
    const unsigned int uiBlurSets = UsesEightTaps() ? 8 : 4;
    const unsigned int uiBlurImplementation = UsesEightTaps() ? 2 : 3;
    m_spExtractQuad = GlowQuad(pkSceneTexture, 1, 0);
    m_spHorizontalQuad = GlowQuad(m_spTextureB, uiBlurSets, uiBlurImplementation);
    m_spVerticalQuad = GlowQuad(m_spTextureC, uiBlurSets, uiBlurImplementation);
    // Reads texture A, which serves twice: as the extracted picture during Render and as the
    // finished glow in Composite.
    m_spGlowQuad = GlowQuad(m_spTextureA, 1, 1);
    m_kKernel.m_fOriginU = 1.0f / static_cast<float>(uiWidth);
    m_kKernel.m_fOriginV = 1.0f / static_cast<float>(uiHeight);
    m_kKernel.m_fSizeU = m_kKernel.m_fSizeV = static_cast<float>(uiWidth) * 0.5f;
    m_kKernel.m_fMinWeight = 0.01f;
    // Comes after the kernel's fields are set, because the samples are built from m_kKernel.
    SetGlowBlur(24, 0.39f);
    m_bEnabled = true;
    return true;
}

// Also the clean-up for a half-finished Create. Afterwards the glow quad is null, so Render and
// Composite do nothing even while the effect is enabled.
void KvGlowEffect::Release()
{
    m_spExtractQuad = m_spHorizontalQuad = m_spVerticalQuad = m_spGlowQuad = nullptr;
    m_spTargetA = m_spTargetB = m_spTargetC = nullptr;
    m_spTextureA = m_spTextureB = m_spTextureC = nullptr;
    m_kHorizontalWeights.clear();
    m_kHorizontalOffsets.clear();
    m_kVerticalWeights.clear();
    m_kVerticalOffsets.clear();
}

bool KvGlowEffect::Enable()
{
    m_bEnabled = true;
    return true;
}

// Only stops Render and Composite; targets, quads and samples are kept, so Enable needs no new
// Create.
bool KvGlowEffect::Disable()
{
    m_bEnabled = false;
    return true;
}

// Turns a tap count given as a float into an int from 0 to MAX_TABLE_TAPS. The range is tested
// before the cast because converting an out-of-range float to int is undefined. Fractions are cut
// off, so 24.9 gives 24.
int KvGlowEffect::TapCountOf(float fTaps, const char* pcSource)
{
    if (fTaps >= 0.0f && fTaps < static_cast<float>(MAX_TABLE_TAPS + 1))
        return static_cast<int>(fTaps);
    // Values too large become the maximum, negative ones 0. A NaN fails every comparison and so
    // ends up as 0 too.
    const int iTaps = fTaps > 0.0f ? MAX_TABLE_TAPS : 0;
    NiLogMessage(0, "%s> blur tap count %g is out of range: %d taps\n", pcSource ? pcSource : "glow",
                 static_cast<double>(fTaps), iTaps);
    return iTaps;
}

// Rebuilds both directions from empty lists, so no samples of the former setting remain. Can be
// called between frames without touching the targets.
bool KvGlowEffect::SetGlowBlur(int iTaps, float fScale)
{
    m_kHorizontalWeights.clear();
    m_kHorizontalOffsets.clear();
    m_kVerticalWeights.clear();
    m_kVerticalOffsets.clear();
    m_kKernel.m_iTaps = iTaps;
    m_kKernel.m_fScale = fScale;
    m_kKernel.BuildSamples(0, m_kHorizontalWeights, m_kHorizontalOffsets, KvGlowKernel::HORIZONTAL);
    PadEven(m_kHorizontalWeights, m_kHorizontalOffsets);
    m_kKernel.BuildSamples(0, m_kVerticalWeights, m_kVerticalOffsets, KvGlowKernel::VERTICAL);
    PadEven(m_kVerticalWeights, m_kVerticalOffsets);
    return true;
}

// This and the two setters below only store the values; Render sends them to the shader each time,
// so a change shows with the next Render.
bool KvGlowEffect::SetGrayScaleCoefficient(float fR, float fG, float fB, float fA)
{
    SetFour(m_afCoefficient, fR, fG, fB, fA);
    return true;
}

bool KvGlowEffect::SetGrayScaleUnder(float fR, float fG, float fB, float fA)
{
    SetFour(m_afUnder, fR, fG, fB, fA);
    return true;
}

bool KvGlowEffect::SetGrayScaleOver(float fR, float fG, float fB, float fA)
{
    SetFour(m_afOver, fR, fG, fB, fA);
    return true;
}

// Clears the target, so it holds nothing but this one quad afterwards. Begin and End must stay
// paired. The renderer is not checked here, since Render has done so.
void KvGlowEffect::DrawInto(NiRenderTargetGroup* pkTarget, NiScreenElements* pkQuad)
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    pkRenderer->BeginUsingRenderTargetGroup(pkTarget, NiRenderer::CLEAR_ALL);
    KvUseScreenSpace();
    pkQuad->RenderImmediate(pkRenderer);
    pkRenderer->EndUsingRenderTargetGroup();
}

// Draws the quad once per group of four or eight samples, all into the same target, which is
// cleared only at the start. Ten samples in groups of four take three draws, the last with two
// real samples and two zero ones. Empty lists leave just the cleared target.
void KvGlowEffect::BlurPass(NiRenderTargetGroup* pkTarget, NiScreenElements* pkQuad,
                            const std::vector<KvGlowRecord>& kWeights, const std::vector<KvGlowRecord>& kOffsets)
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    pkRenderer->BeginUsingRenderTargetGroup(pkTarget, NiRenderer::CLEAR_ALL);
    KvUseScreenSpace();
    const size_t stGroup = UsesEightTaps() ? 8 : 4;
    const KvGlowRecord kZero{{0, 0, 0, 0}};
    for (size_t stFirst = 0; stFirst < kWeights.size(); stFirst += stGroup) {
        for (size_t i = 0; i < stGroup; ++i) {
            const size_t stAt = stFirst + i;
            char acTex[32], acWeight[32];
            // The shader's constants are numbered from 1, the loop from 0.
            snprintf(acTex, sizeof(acTex), "ZEV_Glow_Tex%u", static_cast<unsigned>(i + 1));
            snprintf(acWeight, sizeof(acWeight), "ZEV_Glow_Weight%u", static_cast<unsigned>(i + 1));
            // Slots past the end are set to zero and not skipped: the constants are global and
            // would otherwise still hold the previous group's values.
            const KvGlowRecord& kOffset = stAt < kOffsets.size() ? kOffsets[stAt] : kZero;
            const KvGlowRecord& kWeight = stAt < kWeights.size() ? kWeights[stAt] : kZero;
            SetGlobalShaderConstant(acTex, sizeof(kOffset.m_afValue), kOffset.m_afValue);
            SetGlobalShaderConstant(acWeight, sizeof(kWeight.m_afValue), kWeight.m_afValue);
        }
        pkQuad->RenderImmediate(pkRenderer);
    }
    pkRenderer->EndUsingRenderTargetGroup();
}

// Returns false and draws nothing when the effect is disabled, not created or without a renderer.
// The order of the passes matters, as each reads the texture the one before it wrote.
bool KvGlowEffect::Render()
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!m_bEnabled || !pkRenderer || !m_spGlowQuad)
        return false;
    SetGlobalShaderConstant("ZEV_GlayScale_Coefficient", sizeof(m_afCoefficient), m_afCoefficient);
    SetGlobalShaderConstant("ZEV_GlayScale_Coefficient_Under", sizeof(m_afUnder), m_afUnder);
    SetGlobalShaderConstant("ZEV_GlayScale_Coefficient_Over", sizeof(m_afOver), m_afOver);
    DrawInto(m_spTargetA, m_spExtractQuad);
    // The previous Render left this quad on implementation 4, so it is set back for the step from
    // A to B.
    NiShaderRegistry::AttachShaderByName(m_spGlowQuad, "ZEV_Glow", 1);
    DrawInto(m_spTargetB, m_spGlowQuad);
    BlurPass(m_spTargetC, m_spHorizontalQuad, m_kHorizontalWeights, m_kHorizontalOffsets);
    // From here on the quad is ready for Composite; it is not drawn again in this method.
    NiShaderRegistry::AttachShaderByName(m_spGlowQuad, "ZEV_Glow", 4);
    // A may be overwritten now, because its extracted picture has already been carried on into B.
    BlurPass(m_spTargetA, m_spVerticalQuad, m_kVerticalWeights, m_kVerticalOffsets);
    return true;
}

// Opens no render target and clears nothing, so the glow lands on the picture already there.
// Before the first Render the quad still carries implementation 1 from Create.
void KvGlowEffect::Composite()
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (!m_bEnabled || !m_spGlowQuad || !pkRenderer)
        return;
    KvUseScreenSpace();
    m_spGlowQuad->RenderImmediate(pkRenderer);
}
