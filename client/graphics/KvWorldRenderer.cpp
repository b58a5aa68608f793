/*
 * Runs a scene made of one field, a set of models and effects, sky, fog and shadows, and draws it
 * into a texture of its own. After Initialize, the owner loads a field and adds models, then calls
 * Update and Render for each frame, and DrawScreenBright to put the texture on the screen as a
 * quad. Update also attaches a field whose background load has finished. Both Update and Render
 * change the camera's frustum for their own use and put it back at the end. Terminate empties the
 * scene, after which Initialize may be called again.
 */
#include "client/graphics/KvWorldRenderer.h"

#include "client/graphics/KvCharacter.h"
#include "client/graphics/KvCharacterManager.h"
#include "client/graphics/KvEffectList.h"
#include "client/graphics/KvFieldData.h"
#include "client/graphics/KvFieldParts.h"
#include "client/graphics/KvFieldQuadTree.h"
#include "client/graphics/KvLoadItemManager.h"
#include "client/graphics/KvOptionFlags.h"
#include "client/graphics/KvTexBlendElement.h"
#include "engine/dx9/NiDX9Renderer.h"
#include "engine/scene/NiAlphaProperty.h"
#include "engine/scene/NiCamera.h"
#include "engine/scene/NiCullAndDraw.h"
#include "engine/scene/NiMaterialProperty.h"
#include "engine/scene/NiScreenElementsData.h"
#include "engine/scene/NiTexturingProperty.h"
#include "engine/scene/NiVertexColorProperty.h"
#include "engine/system/Ni2DBuffer.h"
#include "engine/system/NiDrawVisibleArray.h"
#include "engine/system/NiLog.h"
#include "engine/system/NiPixelData.h"
#include "engine/system/NiRenderer.h"
#include "engine/system/NiShaderRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <windows.h>

namespace {

// Guards calls that need an open render target group, such as ending the group or setting screen
// space camera data.
bool InsideFrameWithGroup(NiRenderer* pkRenderer)
{
    NiRenderer::FrameState eState = pkRenderer->GetFrameState();
    return (eState == NiRenderer::FRAME_INSIDE || eState == NiRenderer::FRAME_INSIDE_OTHER) &&
           pkRenderer->IsRenderTargetGroupActive();
}

// The new property has no reference yet; the caller must hand it to an object or a handle that
// holds it. MakeVertexColor works the same way.
NiAlphaProperty* MakeAlpha(bool bBlend, NiAlphaProperty::AlphaFunction eSource,
                           NiAlphaProperty::AlphaFunction eDest)
{
    auto* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetAlphaBlending(bBlend);
    pkAlpha->SetSrcBlendMode(eSource);
    pkAlpha->SetDestBlendMode(eDest);
    pkAlpha->SetAlphaTesting(false);
    return pkAlpha;
}

NiVertexColorProperty* MakeVertexColor(NiVertexColorProperty::LightingMode eLighting,
                                       NiVertexColorProperty::SourceVertexMode eSource)
{
    auto* pkVertexColor = new NiVertexColorProperty;
    pkVertexColor->SetLightingMode(eLighting);
    pkVertexColor->SetSourceMode(eSource);
    return pkVertexColor;
}

NiMaterialProperty* QuadMaterial(NiAVObject* pkQuad)
{
    return static_cast<NiMaterialProperty*>(pkQuad->GetPropertyOfType(NiProperty::MATERIAL));
}

// The same bits (a value set again would leave the vertices as they are).
bool SameBits(float fA, float fB)
{
    // Unlike ==, this takes a NaN as equal to itself and 0.0 as different from -0.0.
    return std::memcmp(&fA, &fB, sizeof(float)) == 0;
}

// Whether every vertex of the first polygon has this colour.
bool QuadColorIs(const NiScreenElementsData* pkData, const NiColorA& kColor)
{
    const unsigned int uiVertices = pkData->GetNumVertices(0);
    for (unsigned int i = 0; i < uiVertices; ++i) {
        NiColorA kHeld;
        if (!pkData->GetColor(0, i, kHeld) || !SameBits(kHeld.r, kColor.r) || !SameBits(kHeld.g, kColor.g) ||
            !SameBits(kHeld.b, kColor.b) || !SameBits(kHeld.a, kColor.a))
            return false;
    }
    // A polygon without vertices counts as different, so the caller goes on to set the colour.
    return uiVertices > 0;
}

// Whether the first quad's corners are those SetRectangle gives this rectangle.
bool QuadRectangleIs(const NiScreenElementsData* pkData, float fLeft, float fTop, float fWidth, float fHeight)
{
    if (pkData->GetNumVertices(0) != 4)
        return false;
    // The order is top left, bottom left, bottom right, top right. Order and arithmetic must match
    // SetRectangle to the bit, or the comparison fails on each draw and the quad is packed again
    // each time.
    const NiPoint2 akCorners[4] = {NiPoint2(fLeft, fTop), NiPoint2(fLeft, fTop + fHeight),
                                   NiPoint2(fLeft + fWidth, fTop + fHeight), NiPoint2(fLeft + fWidth, fTop)};
    for (unsigned int i = 0; i < 4; ++i) {
        NiPoint2 kHeld;
        if (!pkData->GetVertex(0, i, kHeld) || !SameBits(kHeld.x, akCorners[i].x) ||
            !SameBits(kHeld.y, akCorners[i].y))
            return false;
    }
    return true;
}

} // namespace

KvRenderStepFailure::KvRenderStepFailure(int iStep) : m_iStep(iStep)
{
    // The text goes into a buffer inside the exception, so nothing is allocated while memory is
    // short. Step 28 gives "Drt[28]".
    snprintf(m_acText, sizeof(m_acText), "Drt[%d]", iStep);
}

KvWorldRenderer::KvWorldRenderer()
    : m_uiDrawnCount(0), m_fCurrentTime(0.0f), m_bUpdateWholeField(false), m_bShadows(false), m_bInitialized(false),
      m_bShaderModel2(false), m_pkField(nullptr), m_spAccumulator(new KvAccumulator), m_bGlow(false),
      m_bLensFlare(false), m_fFadeAlpha(1.0f), m_uiTargetWidth(0), m_uiTargetHeight(0), m_pkBackground(nullptr),
      m_kVisible(1024, 1024), m_kCuller(&m_kVisible), m_fDrawDistanceScale(1.0f),
      m_afLodDistances{5000.0f, 10000.0f, 15000.0f}, m_bFieldPartsOption(false), m_fGammaScale(1.0f)
{
}

KvWorldRenderer::~KvWorldRenderer()
{
    Terminate();
    // The accumulator is made in the constructor and kept through Terminate, which still uses it,
    // so it is let go only after that call.
    m_spAccumulator = nullptr;
}

// Creates the targets first, then the optional glow, lens flare and shadows. It fails on a
// renderer that is already initialized; Terminate has to come first. Glow and lens flare are
// switched off without an error when the device cannot do them.
bool KvWorldRenderer::Initialize(InitParams kParams)
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    if (m_bInitialized || !pkRenderer)
        return false;
    NiDX9Renderer* pkDX9 = NiDX9Renderer::GetDX9Renderer();
    // Direct3D 9 keeps the shader version in the low word, major number first, so a plain
    // comparison works: vertex shader 3.0 is 0xFFFE0300 and passes the test for 2.0.
    m_bShaderModel2 = pkDX9 && pkDX9->GetVertexShaderVersion() >= 0xFFFE0200 &&
                      pkDX9->GetPixelShaderVersion() >= 0xFFFF0200;
    m_bGlow = kParams.bGlow;
    m_bLensFlare = kParams.bLensFlare;
    IDirect3DQuery9* pkQuery = nullptr;
    IDirect3DDevice9* pkDevice = pkDX9 ? pkDX9->GetD3DDevice() : nullptr;
    // The lens flare needs occlusion queries. A query is created just to learn whether the device
    // has them, and released straight away.
    if (!pkDevice || pkDevice->CreateQuery(D3DQUERYTYPE_OCCLUSION, &pkQuery) == D3DERR_NOTAVAILABLE ||
        !m_bShaderModel2)
        m_bLensFlare = false;
    if (pkQuery)
        pkQuery->Release();
    if (!m_bShaderModel2)
        m_bGlow = false;
    m_bUpdateWholeField = kParams.bUpdateWholeField;
    Ni2DBuffer* pkBack = pkRenderer->GetDefaultBackBuffer();
    if (!pkBack)
        return false;
    // A width or height of 0 takes that of the back buffer. CreateTargets follows the same rule,
    // so both sides agree on the size.
    m_uiTargetWidth = kParams.uiWidth ? kParams.uiWidth : pkBack->GetWidth();
    m_uiTargetHeight = kParams.uiHeight ? kParams.uiHeight : pkBack->GetHeight();
    if (!CreateTargets(kParams.uiWidth, kParams.uiHeight, kParams.bExplicitFormat, kParams.bAlphaComposite))
        return false;
    if (m_bGlow) {
        // The glow reads the scene texture, so the targets must exist by now. It also gets half
        // the target size: 1280 by 720 gives 640 by 360.
        if (!m_kGlow.Create(m_spSceneTexture, m_uiTargetWidth, m_uiTargetHeight, m_uiTargetWidth / 2,
                            m_uiTargetHeight / 2))
            return false;
        // Glow starts disabled even when it was asked for; the owner turns it on through GetGlow.
        m_kGlow.Disable();
        m_kGlow.SetGlowBlur(16, 0.5f);
        m_kGlow.SetGrayScaleCoefficient(1, 1, 1, 0);
        m_kGlow.SetGrayScaleUnder(0, 0, 0, 0);
        m_kGlow.SetGrayScaleOver(0, 0, 0, 0);
    }
    if (m_bLensFlare && !m_kLensFlare.Create())
        return false;
    if (kParams.uiShadowSize)
        EnableShadows(kParams.uiShadowSize, 3.5f);
    if (kParams.bRootAreaOnly)
        m_kRenderContext.GetAreaManager().SetRootAreaOnly(true);
    // The scene and the sky draw with the same two light objects, both owned by the sky. A field's
    // lights are passed to the sky later, so these links do not change with the field.
    m_spAccumulator->SetGlobalLights(m_kSky.GetDirectionalLight(), m_kSky.GetAmbientLight());
    m_kSky.GetAccumulator()->SetGlobalLights(m_kSky.GetDirectionalLight(), m_kSky.GetAmbientLight());
    m_bInitialized = true;
    return true;
}

// Builds the scene texture with its target, the quad that shows it on the screen, and the black
// quad that dims it. What was there before is dropped first.
bool KvWorldRenderer::CreateTargets(uint32_t uiWidth, uint32_t uiHeight, bool bExplicitFormat, bool bAlphaComposite)
{
    m_spFadeTexture = nullptr;
    m_spFadeQuad = nullptr;
    m_spSceneQuad = nullptr;
    m_spSceneTarget = nullptr;
    m_spSceneTexture = nullptr;
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    Ni2DBuffer* pkBack = pkRenderer ? pkRenderer->GetDefaultBackBuffer() : nullptr;
    if (!pkBack)
        return false;
    uiWidth = uiWidth ? uiWidth : pkBack->GetWidth();
    uiHeight = uiHeight ? uiHeight : pkBack->GetHeight();
    NiTexture::FormatPrefs kPrefs;
    if (bExplicitFormat)
        kPrefs = NiTexture::FormatPrefs(NiTexture::FormatPrefs::TRUE_COLOR_32, NiTexture::FormatPrefs::ALPHA_SMOOTH,
                                        NiTexture::FormatPrefs::MIP_NO);
    m_spSceneTexture = NiRenderedTexture::Create(uiWidth, uiHeight, pkRenderer, kPrefs);
    if (!m_spSceneTexture)
        return false;
    m_spSceneTarget = NiRenderTargetGroup::Create(m_spSceneTexture->GetBuffer(), pkRenderer, false, true);
    if (!m_spSceneTarget) {
        m_spSceneTexture = nullptr;
        return false;
    }

    m_spSceneQuad = KvMakeScreenQuad(1, true);
    // Each property held until the quad holds it: the steps between may run out of memory.
    NiRefHandle<NiMaterialProperty> pkMaterial = new NiMaterialProperty;
    pkMaterial->SetAlpha(1.0f);
    // The alpha composite blends the scene over what is already on the screen by the texture's
    // alpha. The other form replaces the screen and uses the brightness shader.
    if (bAlphaComposite) {
        m_spSceneQuad->AddProperty(MakeAlpha(true, NiAlphaProperty::ALPHA_SRCALPHA, NiAlphaProperty::ALPHA_INVSRCALPHA));
        m_spSceneQuad->AddProperty(
            MakeVertexColor(NiVertexColorProperty::LIGHTING_E_A_D, NiVertexColorProperty::SOURCE_EMISSIVE));
        pkMaterial->SetDiffuseColor(NiColor(1.0f, 1.0f, 1.0f));
    } else {
        NiRefHandle<NiAlphaProperty> pkAlpha = new NiAlphaProperty;
        pkAlpha->SetAlphaBlending(false);
        m_spSceneQuad->AddProperty(pkAlpha);
        // The brightness shader reads the grey diffuse; where no shader is attached, the fixed pipeline draws the
        // quad, and the vertex colours (the brightness level) are its emissive colour, as in the composite above.
        // Taken as ignored, they would leave an unlit quad that draws the scene black.
        m_spSceneQuad->AddProperty(
            MakeVertexColor(NiVertexColorProperty::LIGHTING_E_A_D, NiVertexColorProperty::SOURCE_EMISSIVE));
        // Half grey stands for normal brightness: DrawScreenBright sets this colour to half the
        // gamma scale.
        pkMaterial->SetDiffuseColor(NiColor(0.5f, 0.5f, 0.5f));
    }
    m_spSceneQuad->AddProperty(KvMakeBaseTexturing(m_spSceneTexture, NiTexturingProperty::FILTER_BILERP,
                                                   NiTexturingProperty::APPLY_MODULATE));
    m_spSceneQuad->AddProperty(pkMaterial);
    m_spSceneQuad->AddProperty(KvMakeNoDepth());
    if (!bAlphaComposite)
        NiShaderRegistry::AttachShaderByName(m_spSceneQuad, "ZEV_ScreenBright", 0);
    KvRefreshQuad(m_spSceneQuad);

    m_spFadeQuad = KvMakeScreenQuad(1, true, NiColorA(0.0f, 0.0f, 0.0f, 1.0f));
    // A single white texel. Modulating with it changes nothing, so the quad's colour and alpha
    // come from its vertices and material alone.
    NiPixelDataPtr spWhite = new NiPixelData(1, 1, NiPixelLayout::A8R8G8B8, 1, 1);
    if (!spWhite->GetPixels()) {
        NiLogMessage(0, "KvWorldRenderer> no room for the fade texture\n");
        return false;
    }
    memset(spWhite->GetPixels(), 0xFF, 4);
    m_spFadeTexture = NiSourceTexture::CreateFromPixelData(spWhite);
    // The two factors are swapped against usual blending: the screen is multiplied by the alpha
    // and the black quad by the rest. Alpha 1 leaves the picture as it is, 0.8 keeps 80 percent of
    // it and 0 gives black.
    m_spFadeQuad->AddProperty(MakeAlpha(true, NiAlphaProperty::ALPHA_INVSRCALPHA, NiAlphaProperty::ALPHA_SRCALPHA));
    m_spFadeQuad->AddProperty(KvMakeBaseTexturing(m_spFadeTexture, NiTexturingProperty::FILTER_BILERP,
                                                  NiTexturingProperty::APPLY_MODULATE));
    m_spFadeQuad->AddProperty(
        MakeVertexColor(NiVertexColorProperty::LIGHTING_E_A_D, NiVertexColorProperty::SOURCE_EMISSIVE));
    NiRefHandle<NiMaterialProperty> pkFadeMaterial = new NiMaterialProperty;
    const NiColor kBlack(0.0f, 0.0f, 0.0f);
    pkFadeMaterial->SetAmbientColor(kBlack);
    pkFadeMaterial->SetDiffuseColor(kBlack);
    pkFadeMaterial->SetSpecularColor(kBlack);
    pkFadeMaterial->SetEmittance(kBlack);
    // A start value only; RenderSteps sets the real fade alpha before it draws the quad.
    pkFadeMaterial->SetAlpha(0.5f);
    m_spFadeQuad->AddProperty(pkFadeMaterial);
    m_spFadeQuad->AddProperty(KvMakeNoDepth());
    KvRefreshQuad(m_spFadeQuad);
    return true;
}

// Releases everything Initialize and the scene calls have set up. It may also run on a renderer
// that never started, as the destructor does. Gamma scale, draw distance scale and LOD distances
// are kept for the next Initialize.
bool KvWorldRenderer::Terminate()
{
    if (m_bLensFlare)
        m_kLensFlare.Release();
    if (m_bGlow)
        m_kGlow.Release();
    m_kSky.ClearLayers();
    ReleaseField();
    RemoveAllModels();
    m_kRenderContext.GetEffectList().Clear();
    m_kShadowMap.Release();
    if (m_bShadows)
        m_spAccumulator->SetShadowTexture(nullptr);
    // Cleared only now, because the flags decide above which parts have to be released.
    m_bGlow = m_bLensFlare = m_bShadows = m_bUpdateWholeField = m_bInitialized = false;
    m_spFadeTexture = nullptr;
    m_spFadeQuad = nullptr;
    m_spSceneQuad = nullptr;
    m_spSceneTarget = nullptr;
    m_spSceneTexture = nullptr;
    m_uiTargetWidth = m_uiTargetHeight = 0;
    m_pkBackground = nullptr;
    m_uiDrawnCount = 0;
    m_fCurrentTime = 0.0f;
    m_fFadeAlpha = 1.0f;
    return true;
}

void KvWorldRenderer::SetLodDistances(float fNear, float fMiddle, float fFar, bool bFieldPartsOption)
{
    m_afLodDistances[0] = fNear;
    m_afLodDistances[1] = fMiddle;
    m_afLodDistances[2] = fFar;
    // LoadField replaces this option with its own argument, so a value set here before loading
    // does not last.
    m_bFieldPartsOption = bFieldPartsOption;
}

// The floor of 0.1 keeps the far plane from collapsing onto the camera. The fog gets the same
// limited scale, so it stays in step with the view distance.
void KvWorldRenderer::SetDrawDistanceScale(float fScale)
{
    m_fDrawDistanceScale = std::max(fScale, 0.1f);
    m_kFog.SetScale(m_fDrawDistanceScale);
}

// Scales the far plane and shifts the frustum by the quake offset, then returns the original. The
// caller must set that back: without it a far plane of 5000 at scale 0.5 would become 2500, then
// 1250 in the next pass.
NiViewFrustum KvWorldRenderer::ApplyFrameFrustum(NiCamera* pkCamera) const
{
    const NiViewFrustum kSaved = pkCamera->GetViewFrustum();
    float fX = 0.0f, fY = 0.0f;
    m_kQuake.GetOffset(fX, fY);
    NiViewFrustum kFrame = kSaved;
    kFrame.SetFar(kSaved.GetFar() * m_fDrawDistanceScale);
    // With no quake both offsets are 0 and the sides stay as they are. With fY = 0.1, a top of 1
    // becomes 1.1 and a bottom of -1 becomes -0.89, so the whole window moves up and the picture
    // shakes.
    const float fTop = (fY + 1.0f) * kSaved.GetTop();
    kFrame.SetTop(fTop);
    kFrame.SetBottom(fY * fTop + kSaved.GetBottom());
    const float fLeft = (fX + 1.0f) * kSaved.GetLeft();
    kFrame.SetLeft(fLeft);
    kFrame.SetRight(fX * fLeft + kSaved.GetRight());
    pkCamera->SetViewFrustum(kFrame);
    return kSaved;
}

// Advances the scene by one frame without drawing it. The camera may be null: the field then still
// loads and attaches, but its nodes are not updated.
bool KvWorldRenderer::Update(NiCamera* pkCamera, float fTime)
{
    NiViewFrustum kSaved;
    if (pkCamera)
        kSaved = ApplyFrameFrustum(pkCamera);
    m_fCurrentTime = fTime;
    m_kQuake.Update(fTime, pkCamera);
    m_kFog.Update(fTime);
    m_kSky.Update(pkCamera, fTime);
    if (m_bLensFlare)
        m_kLensFlare.Update(&m_kSky.GetSunPosition(), m_uiTargetWidth, m_uiTargetHeight, pkCamera);
    if (m_pkField) {
        // A background load ends without attaching anything. The field joins the scene here, in
        // the owner's own call, once it reports that it is loaded.
        if (!m_pkField->GetRootNode() && m_pkField->IsLoaded())
            AttachField(m_pkField);
        m_pkField->Update(fTime);
    }
    if (IsFieldReady() && pkCamera) {
        // Updating the whole field costs more but reaches parts outside the view; the other way
        // lets the render context choose by camera.
        if (m_bUpdateWholeField)
            m_pkField->GetRootNode()->Update(fTime);
        else
            m_kRenderContext.UpdateField(fTime, pkCamera, m_pkField->GetRootNode());
    }
    // The lights are passed on after the field's update, so the sky and both accumulators use this
    // frame's values.
    if (m_pkField) {
        m_kSky.CopyFieldDirectionalLight(m_pkField->GetDirectionalLight());
        m_kSky.CopyFieldAmbientLight(m_pkField->GetAmbientLight());
    }
    // The models' per-frame pass also runs here, so that a scene updated without being drawn
    // (a viewer still loading) keeps its models loading and moving; Render runs it again for
    // the frame it draws.
    m_kRenderContext.Cull(pkCamera, fTime, 0.0f);
    if (pkCamera)
        pkCamera->SetViewFrustum(kSaved);
    return true;
}

// Draws one frame into the scene texture. iStep is set before each stage, and as it is a
// reference, Render can still read it after an exception. A new stage needs its number set before
// its first call, or a failure there is reported as the stage before.
void KvWorldRenderer::RenderSteps(const RenderParams& kParams, int& iStep)
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    NiCamera* pkCamera = kParams.pkCamera;
    iStep = 4;
    m_uiDrawnCount = 0;
    // Without a camera or a target nothing is drawn, and Render still returns true.
    if (!pkRenderer || !pkCamera || !m_spSceneTarget)
        return;
    iStep = 5;
    const NiViewFrustum kSaved = ApplyFrameFrustum(pkCamera);
    iStep = 7;
    // Makes the render list that the shadow map and the OnDraw loop below read, so it has to run
    // before them.
    m_kRenderContext.Cull(pkCamera, kParams.fTime, kParams.fPlayerDistance, kParams.bCameraAreaOnly,
                          m_bShadows ? 2.0f : 1.0f);
    iStep = 8;
    // Drawn before the scene target is opened, because the models sample the finished shadow
    // texture while the scene is drawn.
    if (m_bShadows)
        m_kShadowMap.Render(pkCamera, m_kRenderContext.GetRenderList());
    iStep = 9;
    m_kFog.Apply();
    iStep = 10;
    NiColorA kSavedBackground;
    pkRenderer->GetBackgroundColor(kSavedBackground);
    // Set before the target is opened, since clearing the target uses the renderer's background
    // colour.
    if (kParams.pkClearColor)
        pkRenderer->SetBackgroundColor(*kParams.pkClearColor);
    iStep = 13;
    if (kParams.bSky)
        m_kSky.UpdateFogMaps(m_fCurrentTime);
    iStep = 14;
    pkRenderer->BeginUsingRenderTargetGroup(m_spSceneTarget, NiRenderer::CLEAR_ALL);
    iStep = 16;
    // The background element goes in first, in screen space, so that everything after it is drawn
    // over it. The camera data set next brings the renderer back to world space.
    if (m_pkBackground) {
        KvUseScreenSpace();
        iStep = 17;
        m_pkBackground->RenderImmediate(pkRenderer);
    }
    iStep = 18;
    NiSetCameraData(pkRenderer, pkCamera);
    iStep = 21;
    if (kParams.bSky) {
        for (int i = 0; i < 8; ++i) {
            iStep = 22;
            if (!m_kSky.HasModel(static_cast<unsigned int>(i)))
                continue;
            iStep = 23;
            m_uiDrawnCount += m_kSky.DrawLayer(pkCamera, i);
            iStep = 24;
            // Closing the target and opening it again with only the depth cleared keeps the
            // colours but forgets the layer's depth. The next layer and the field then cover the
            // sky whatever their distance.
            pkRenderer->EndUsingRenderTargetGroup();
            pkRenderer->BeginUsingRenderTargetGroup(m_spSceneTarget, NiRenderer::CLEAR_ZBUFFER);
        }
    }
    iStep = 26;
    // While the accumulator is the sorter, geometry passes through it and can be held back for
    // sorting. What it holds is drawn in EndAccumulating, so the drawn count is read after that.
    pkRenderer->SetSorter(m_spAccumulator);
    iStep = 27;
    m_spAccumulator->StartAccumulating(pkCamera);
    iStep = 28;
    m_kRenderContext.Draw(pkCamera);
    iStep = 29;
    m_spAccumulator->EndAccumulating();
    iStep = 30;
    // Taken off again so that the quads drawn later go straight to the device.
    pkRenderer->SetSorter(nullptr);
    iStep = 31;
    m_uiDrawnCount += m_spAccumulator->GetDrawnCount();
    iStep = 33;
    float fTime = kParams.fTime;
    for (KvCharacterBase* pkModel : m_kRenderContext.GetRenderList())
        pkModel->OnDraw(&fTime, pkCamera);
    iStep = 35;
    // Drawn while the target is still open, so that the depth of the finished scene is there to
    // hide the flare.
    if (m_bLensFlare && kParams.bSky)
        m_kLensFlare.Draw(pkCamera, m_kCuller, m_kVisible);
    iStep = 36;
    if (InsideFrameWithGroup(pkRenderer))
        pkRenderer->EndUsingRenderTargetGroup();
    iStep = 37;
    // Black for the glow passes, whatever clear colour the scene had. The caller's own colour
    // comes back at step 51.
    pkRenderer->SetBackgroundColor(NiColor(0.0f, 0.0f, 0.0f));
    // Glow needs three things: it was set up in Initialize, the owner has enabled it, and the
    // "Glow" option is on. The fade alpha is applied only in this branch.
    const bool bGlow = m_bGlow && m_kGlow.IsEnabled() && KvIsOptionOn("Glow");
    iStep = 39;
    if (bGlow)
        m_kGlow.Render();
    iStep = 41;
    if (bGlow) {
        // Opened without clearing, so the glow is added on top of the scene. The dimming comes
        // before the composite and so darkens only the scene, not the glow.
        pkRenderer->BeginUsingRenderTargetGroup(m_spSceneTarget, 0);
        iStep = 43;
        if (m_fFadeAlpha != 1.0f) {
            KvUseScreenSpace();
            iStep = 45;
            if (NiMaterialProperty* pkMaterial = QuadMaterial(m_spFadeQuad))
                pkMaterial->SetAlpha(m_fFadeAlpha);
            iStep = 46;
            KvRefreshQuad(m_spFadeQuad);
            iStep = 47;
            m_spFadeQuad->RenderImmediate(pkRenderer);
        }
        iStep = 49;
        m_kGlow.Composite();
        iStep = 50;
        pkRenderer->EndUsingRenderTargetGroup();
    }
    iStep = 51;
    pkRenderer->SetBackgroundColor(kSavedBackground);
    iStep = 52;
    pkCamera->SetViewFrustum(kSaved);
}

// Runs the steps and turns a failed allocation into an exception that names the step reached;
// other exceptions pass through unchanged. With drawing disabled it returns true and the texture
// keeps its last picture.
bool KvWorldRenderer::Render(RenderParams kParams)
{
    if (!m_bDrawEnabled)
        return true;
    int iStep = 0;
    try {
        RenderSteps(kParams, iStep);
    } catch (const std::bad_alloc&) {
        throw KvRenderStepFailure(iStep);
    }
    return true;
}

// Draws the scene texture as a quad on the current target, with position and size as fractions of
// the screen. Returns 1 when the quad was drawn, 0 without a quad or a renderer. It shows whatever
// the last Render left in the texture.
int KvWorldRenderer::DrawScreenBright(float fLevel, float fX, float fY, float fWidth, float fHeight)
{
    if (!m_spSceneQuad)
        return 0;
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    fLevel = std::clamp(fLevel, 0.0f, 1.0f);
    NiScreenElementsData* pkData = m_spSceneQuad->GetScreenElementsData();
    // The colour and the rectangle are set only when they change: a change has the renderer pack the
    // quad's vertices and the device take them again.
    if (!QuadColorIs(pkData, NiColorA(fLevel, fLevel, fLevel, 1.0f)))
        pkData->SetColors(0, NiColorA(fLevel, fLevel, fLevel, 1.0f));
    // A gamma scale of 1 gives grey 0.5, the normal picture, 0.3 gives 0.15, and from 2 upwards it
    // stays at 1. An owner can fade the picture in by raising the scale from 0 to 1.
    const float fGrey = std::clamp(m_fGammaScale * 0.5f, 0.0f, 1.0f);
    if (NiMaterialProperty* pkMaterial = QuadMaterial(m_spSceneQuad))
        pkMaterial->SetDiffuseColor(NiColor(fGrey, fGrey, fGrey));
    if (!QuadRectangleIs(pkData, fX, fY, fWidth, fHeight)) {
        pkData->SetRectangle(0, fX, fY, fWidth, fHeight);
        pkData->UpdateBound();
    }
    KvRefreshQuad(m_spSceneQuad);
    if (!pkRenderer)
        return 0;
    if (InsideFrameWithGroup(pkRenderer))
        pkRenderer->SetScreenSpaceCameraData(nullptr);
    m_spSceneQuad->RenderImmediate(pkRenderer);
    return 1;
}

int KvWorldRenderer::DrawScreenBrightPixels(float fLevel, uint32_t uiX, uint32_t uiY, uint32_t uiWidth,
                                            uint32_t uiHeight)
{
    NiRenderer* pkRenderer = NiRenderer::GetRenderer();
    Ni2DBuffer* pkBack = pkRenderer ? pkRenderer->GetDefaultBackBuffer() : nullptr;
    if (!m_spSceneQuad || !pkBack || !pkBack->GetWidth() || !pkBack->GetHeight())
        return 0;
    // Pixels become fractions of the back buffer: x = 320 on a width of 1280 is 0.25. A width or
    // height of 0 means the full screen size.
    const float fW = static_cast<float>(pkBack->GetWidth());
    const float fH = static_cast<float>(pkBack->GetHeight());
    return DrawScreenBright(fLevel, static_cast<float>(uiX) / fW, static_cast<float>(uiY) / fH,
                            uiWidth ? static_cast<float>(uiWidth) / fW : 1.0f,
                            uiHeight ? static_cast<float>(uiHeight) / fH : 1.0f);
}

// Enters the model in the scene and asks the character manager to load it. Models that are not a
// KvCharacter, such as effects, have no load here and their path is ignored.
bool KvWorldRenderer::AddModel(KvCharacterBase* pkModel, const char* pcPath, bool bAsync, int iPriority)
{
    if (!pkModel)
        return false;
    pkModel->SetOwner(this);
    m_kModels.insert(pkModel);
    m_kRenderContext.AddModel(pkModel);
    KvCharacterManager* pkManager = KvCharacterManager::GetInstance();
    if (KvCharacter* pkCharacter = NiDynamicCast<KvCharacter>(pkModel)) {
        // The model is already in the scene at this point. After a false result the caller has to
        // call RemoveModel.
        if (pkManager && pkManager->Register(pkCharacter, pcPath, bAsync, iPriority) <= 0)
            return false;
    }
    return true;
}

// Undoes AddModel. A model that is null or not in this scene gives false and changes nothing, so a
// second call does no harm.
bool KvWorldRenderer::RemoveModel(KvCharacterBase* pkModel)
{
    if (!pkModel || m_kModels.find(pkModel) == m_kModels.end())
        return false;
    m_kRenderContext.RemoveModel(pkModel);
    // A character's destructor comes here: no registry is made for it (a character is only
    // registered in one that exists).
    KvCharacter* pkCharacter = NiDynamicCast<KvCharacter>(pkModel);
    if (KvCharacterManager* pkManager = pkCharacter ? KvCharacterManager::FindInstance() : nullptr)
        pkManager->UnregisterCharacter(pkCharacter);
    pkModel->SetOwner(nullptr);
    m_kModels.erase(pkModel);
    return true;
}

void KvWorldRenderer::RemoveAllModels()
{
    // RemoveModel erases the entry, which would break a running iterator, so the first entry is
    // fetched anew each time.
    while (!m_kModels.empty())
        RemoveModel(*m_kModels.begin());
}

// Gives an effect that is loaded but not yet in the scene, or null when the load fails. It is
// marked to be removed when done, so callers need not stop it.
KvExpandEffectPtr KvWorldRenderer::CreateEffect(int iId, const char* pcPath, int iPriority, int iOption)
{
    KvExpandEffectPtr spEffect = new KvExpandEffect;
    if (!spEffect->Load(pcPath, iPriority, iOption, true))
        return nullptr;
    spEffect->SetId(iId);
    spEffect->SetEffectFlags(KvExpandEffect::EFLAG_REMOVE_WHEN_DONE);
    return spEffect;
}

// The last step for a new effect, after its place and times are set: from here on the scene
// updates and draws it.
void KvWorldRenderer::PlaceEffect(KvExpandEffect* pkEffect)
{
    pkEffect->SetEffectFlags(KvExpandEffect::EFLAG_HAS_DURATION);
    m_kRenderContext.GetEffectList().Add(pkEffect);
    AddModel(pkEffect, nullptr, true, 2);
}

bool KvWorldRenderer::PlayEffect(int iId, const char* pcPath, const NiPoint3* pkPosition,
                                 const NiMatrix3* pkRotation, float fScale, int iPriority, int iOption,
                                 float fDuration, int iUserValue)
{
    KvExpandEffectPtr spEffect = CreateEffect(iId, pcPath, iPriority, iOption);
    KvExpandEffect* pkEffect = spEffect;
    if (!pkEffect)
        return false;
    KvEffectNode& kNode = pkEffect->GetEffectNode();
    if (pkPosition)
        kNode.SetTranslation(*pkPosition);
    if (pkRotation)
        kNode.SetRotation(*pkRotation);
    kNode.SetScale(fScale);
    // The qualified name calls the base class version even if the effect overrides it. It applies
    // the position, rotation and scale before the effect enters the scene.
    pkEffect->KvEffectBase::UpdatePlacement(0.0f);
    // Only a positive duration sets an end time: 3 seconds started at time 12 end at 15. With 0 or
    // less none is set here.
    if (fDuration > 0.0f)
        pkEffect->SetEndTime(m_fCurrentTime + fDuration);
    pkEffect->SetDuration(fDuration);
    pkEffect->SetUserValue(iUserValue);
    PlaceEffect(pkEffect);
    return true;
}

bool KvWorldRenderer::PlayEffectOnModel(int iId, const char* pcPath, KvCharacterBase* pkTarget, int iPriority,
                                        int iOption, float fDuration, int iUserValue, float fScale)
{
    NiAVObject* pkNode = pkTarget ? pkTarget->GetRootNode() : nullptr;
    if (!PlayEffectOnNode(iId, pcPath, pkNode, iPriority, iOption, 0.0f, fDuration, fScale))
        return false;
    KvEffectList& kList = m_kRenderContext.GetEffectList();
    if (kList.GetCount() > 0) {
        // PlayEffectOnNode does not return its effect, so it is taken as the last entry of the
        // list. This relies on the list adding new effects at its end.
        KvExpandEffect* pkEffect = kList.GetAt(kList.GetCount() - 1);
        if (fDuration > 0.0f)
            pkEffect->SetEndTime(m_fCurrentTime + fDuration);
        pkEffect->SetUserValue(iUserValue);
    }
    return true;
}

// Plays an effect that follows a node's position and rotation. A positive scale is fixed; 0 or
// less makes the effect follow the node's scale too.
bool KvWorldRenderer::PlayEffectOnNode(int iId, const char* pcPath, NiAVObject* pkNode, int iPriority,
                                       int iDistanceClass, float fStartDelay, float fDuration, float fScale)
{
    if (!pkNode)
        return false;
    KvExpandEffectPtr spEffect = CreateEffect(iId, pcPath, iPriority, iDistanceClass);
    KvExpandEffect* pkEffect = spEffect;
    if (!pkEffect)
        return false;
    pkEffect->SetAttachedNode(pkNode);
    pkEffect->SetEffectFlags(KvExpandEffect::EFLAG_FOLLOW_TRANSLATE | KvExpandEffect::EFLAG_FOLLOW_ROTATE);
    if (fScale > 0.0f)
        pkEffect->GetEffectNode().SetScale(fScale);
    else
        pkEffect->SetEffectFlags(KvExpandEffect::EFLAG_FOLLOW_SCALE);
    pkEffect->SetPlacementFromNode(pkNode);
    // Set a second time so that the given scale holds whatever SetPlacementFromNode wrote.
    if (fScale > 0.0f)
        pkEffect->GetEffectNode().SetScale(fScale);
    if (fStartDelay > 0.0f)
        pkEffect->SetStartTime(m_fCurrentTime + fStartDelay);
    pkEffect->SetDuration(fDuration);
    PlaceEffect(pkEffect);
    return true;
}

// Returns true even when no effect has this id.
bool KvWorldRenderer::StopEffect(int iId, float fFadeSeconds)
{
    m_kRenderContext.GetEffectList().StopById(iId, fFadeSeconds);
    return true;
}

void KvWorldRenderer::SetEffectsVisible(bool bVisible)
{
    m_kRenderContext.GetEffectList().SetVisible(bVisible);
}

// Replaces the field. In the background case the result only tells whether the load was accepted;
// IsFieldReady tells when the field can be used. Otherwise the field is attached before the call
// returns.
bool KvWorldRenderer::LoadField(const char* pcPath, bool bAsync, bool bOption)
{
    if (m_pkField)
        ReleaseField();
    m_bFieldPartsOption = bOption;
    KvFieldDataPtr spField = new KvFieldData;
    m_pkField = spField;
    // The renderer's own reference, held through a raw pointer and given back in ReleaseField. The
    // local handle drops its own at the end. A failed load leaves the empty field in place until
    // the next LoadField or Terminate.
    m_pkField->IncRefCount();
    if (bAsync)
        return LoadResourceAsync(pcPath, m_pkField, 0, 0, 1, 0);
    if (!LoadResource(pcPath, m_pkField, 0, 1, 0))
        return false;
    m_pkField->IsLoaded();
    AttachField(m_pkField);
    return true;
}

// Joins a loaded field to the scene: areas, sky lights and point lights. LoadField and Update pass
// the field already held; another field replaces it.
bool KvWorldRenderer::AttachField(KvFieldData* pkField)
{
    if (!pkField || !pkField->IsLoaded())
        return false;
    if (m_pkField && m_pkField != pkField)
        ReleaseField();
    // A reference is taken only for a field that is new here. The one from LoadField already has
    // it, and a second would never be given back.
    if (m_pkField != pkField) {
        m_pkField = pkField;
        m_pkField->IncRefCount();
    }
    m_kRenderContext.SetField(pkField->GetRootNode());
    pkField->SetOwner(this);
    pkField->AttachToScene(&m_kRenderContext, m_bFieldPartsOption);
    m_kSky.CopyFieldDirectionalLight(pkField->GetDirectionalLight());
    m_kSky.CopyFieldAmbientLight(pkField->GetAmbientLight());
    for (NiLight* pkLight : pkField->GetPointLights())
        m_spAccumulator->AddPointLight(pkLight);
    if (KvFieldQuadTree* pkTree = m_kRenderContext.GetQuadTree())
        pkTree->DumpStats();
    return true;
}

bool KvWorldRenderer::ReleaseField()
{
    // The accumulator, portals and areas refer to parts of the field, so they are emptied while it
    // still exists.
    m_spAccumulator->ClearPointLights();
    m_kRenderContext.GetPortalManager().Clear();
    m_kRenderContext.GetAreaManager().Clear();
    if (m_pkField) {
        KvFieldData* pkField = m_pkField;
        // Cleared before the reference is given back, since that may delete the field, and nothing
        // called from its destructor should find it here.
        m_pkField = nullptr;
        pkField->SetOwner(nullptr);
        pkField->DecRefCount();
    }
    return true;
}

bool KvWorldRenderer::IsFieldReady() const
{
    // A field exists from the start of a load, but has its root node only later, so both are
    // tested.
    return m_pkField && m_pkField->GetRootNode();
}

namespace {

// Shared by the three field tests below. Both outputs may be null, must otherwise point to an
// NiPoint3, and are written only on a hit: the point in the first, the surface normal in the
// second.
bool FieldQuery(KvFieldQuadTree* pkTree, bool bDown, const NiPoint3& kStart, const NiPoint3& kVector, int iMask,
                void* pvHit, void* pvHitInfo)
{
    NiPoint3 kPoint, kNormal;
    const bool bHit = bDown ? pkTree->TestDown(kStart, kVector, iMask, kPoint, kNormal)
                            : pkTree->TestSegment(kStart, kVector, iMask, kPoint, kNormal);
    if (bHit && pvHit)
        *static_cast<NiPoint3*>(pvHit) = kPoint;
    if (bHit && pvHitInfo)
        *static_cast<NiPoint3*>(pvHitInfo) = kNormal;
    return bHit;
}

} // namespace

bool KvWorldRenderer::RaycastDown(const NiPoint3* pkStart, float fLength, void* pvHit, void* pvHitInfo)
{
    KvFieldQuadTree* pkTree = m_kRenderContext.GetQuadTree();
    if (!m_pkField || !pkTree || !pkStart)
        return false;
    // The length is positive and turned downwards here, as z points up.
    return FieldQuery(pkTree, true, *pkStart, NiPoint3(0.0f, 0.0f, -fLength), 2, pvHit, pvHitInfo);
}

bool KvWorldRenderer::PickFieldAtPixel(int iX, int iY, NiCamera* pkCamera, float fLength, void* pvHit,
                                       void* pvHitInfo)
{
    KvFieldQuadTree* pkTree = m_kRenderContext.GetQuadTree();
    NiPoint3 kOrigin, kDirection;
    if (!m_pkField || !pkTree || !pkCamera ||
        !pkCamera->PixelToWorldRay(static_cast<float>(iX), static_cast<float>(iY), kOrigin, kDirection))
        return false;
    // The ray is at least 100 units long, so a length of 50 still reaches 100.
    return FieldQuery(pkTree, false, kOrigin, kDirection * std::max(fLength, 100.0f), 2, pvHit, pvHitInfo);
}

bool KvWorldRenderer::TestFieldSegment(const NiPoint3* pkStart, const NiPoint3* pkVector, void* pvHit,
                                       void* pvHitInfo)
{
    KvFieldQuadTree* pkTree = m_kRenderContext.GetQuadTree();
    if (!m_pkField || !pkTree || !pkStart || !pkVector)
        return false;
    return FieldQuery(pkTree, false, *pkStart, *pkVector, 8, pvHit, pvHitInfo);
}

bool KvWorldRenderer::PickModelsAtPixel(int iX, int iY, NiCamera* pkCamera, float fLength, int iMode,
                                        std::set<KvCharacterBase*>& kModels)
{
    // Emptied first, so a failed pick does not leave the models of an earlier one.
    kModels.clear();
    NiPoint3 kOrigin, kDirection;
    if (!pkCamera || !pkCamera->PixelToWorldRay(static_cast<float>(iX), static_cast<float>(iY), kOrigin, kDirection))
        return false;
    KvFieldAreaManager::PickResults kResults;
    m_kRenderContext.PickAllModels(kOrigin, kDirection * std::max(fLength, 100.0f), static_cast<uint32_t>(iMode),
                                   kResults);
    // The set holds a model once however often it was hit, and does not keep the order of the
    // hits.
    for (const auto& kHit : kResults)
        kModels.insert(kHit.second);
    return !kModels.empty();
}

// Needs the shader support found in Initialize. When shadows are already on it returns true and
// ignores the new size and spread; call DisableShadows first to change them.
bool KvWorldRenderer::EnableShadows(uint32_t uiSize, float fSpread)
{
    if (!m_bShaderModel2)
        return false;
    if (m_bShadows)
        return true;
    if (!uiSize) {
        NiRenderer* pkRenderer = NiRenderer::GetRenderer();
        Ni2DBuffer* pkBack = pkRenderer ? pkRenderer->GetDefaultBackBuffer() : nullptr;
        // Size 0 takes twice the back buffer's width, limited to 2048 below: 800 gives 1600, while
        // 1280 gives 2560 and is cut to 2048.
        uiSize = pkBack ? pkBack->GetWidth() * 2 : 0;
    }
    if (!m_kShadowMap.Create(std::min<uint32_t>(uiSize, 2048), fSpread))
        return false;
    m_spAccumulator->SetShadowTexture(m_kShadowMap.GetTexture());
    m_bShadows = true;
    return true;
}

void KvWorldRenderer::DisableShadows()
{
    if (!m_bShadows)
        return;
    m_kShadowMap.Release();
    // The accumulator must let go of the texture too, or it would go on using a released shadow
    // map.
    m_spAccumulator->SetShadowTexture(nullptr);
    m_bShadows = false;
}
