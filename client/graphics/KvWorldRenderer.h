#pragma once
// One 3D scene and its frame: the zone field, the models placed in it, the render context that
// culls them, the model accumulator that draws them, the sky, fog, screen quake, shadow map,
// glow and lens flare. Render draws into the scene's own texture; DrawScreenBright puts that
// texture on the screen with brightness and gamma.

#include "client/graphics/KvAccumulator.h"
#include "client/graphics/KvExpandEffect.h"
#include "client/graphics/KvFog.h"
#include "client/graphics/KvGlowEffect.h"
#include "client/graphics/KvLensFlare.h"
#include "client/graphics/KvRenderContext.h"
#include "client/graphics/KvScreenQuake.h"
#include "client/graphics/KvShadowMap.h"
#include "client/graphics/KvSkyLayerSet.h"
#include "engine/scene/NiCuller.h"
#include "engine/scene/NiScreenElements.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "engine/system/NiRenderedTexture.h"
#include "engine/system/NiSourceTexture.h"
#include "engine/system/NiVisibleArray.h"

#include <cstdint>
#include <new>
#include <set>
#include <vector>

class KvCharacterBase;
class KvFieldData;
class NiAVObject;
class NiCamera;
class NiColorA;
class NiMatrix3;
class NiPoint3;

// An allocation failure inside KvWorldRenderer::Render, naming the step that failed.
class KvRenderStepFailure : public std::bad_alloc
{
public:
    explicit KvRenderStepFailure(int iStep);
    const char* what() const noexcept override { return m_acText; }
    int GetStep() const { return m_iStep; }

private:
    int m_iStep;
    char m_acText[32];
};

class KvWorldRenderer : public NiMemObject
{
public:
    struct InitParams
    {
        uint32_t uiUnused0;
        // 0: the back buffer's.
        uint32_t uiWidth;
        uint32_t uiHeight;
        bool bExplicitFormat;
        bool bAlphaComposite;
        uint32_t uiUnused5;
        bool bGlow;
        bool bLensFlare;
        bool bRootAreaOnly;
        bool bUpdateWholeField;
        // Non-zero: shadows on with this size.
        uint32_t uiShadowSize;
    };
    struct RenderParams
    {
        NiCamera* pkCamera;
        float fTime;
        const NiColorA* pkClearColor;
        bool bSky;
        float fPlayerDistance;
        bool bCameraAreaOnly;
    };

    KvWorldRenderer();
    ~KvWorldRenderer();
    KvWorldRenderer(const KvWorldRenderer&) = delete;
    KvWorldRenderer& operator=(const KvWorldRenderer&) = delete;

    bool Initialize(InitParams kParams);
    bool CreateTargets(uint32_t uiWidth, uint32_t uiHeight, bool bExplicitFormat, bool bAlphaComposite);
    bool Terminate();
    bool Update(NiCamera* pkCamera, float fTime);
    bool Render(RenderParams kParams);
    int DrawScreenBright(float fLevel, float fX, float fY, float fWidth, float fHeight);
    int DrawScreenBrightPixels(float fLevel, uint32_t uiX, uint32_t uiY, uint32_t uiWidth, uint32_t uiHeight);
    NiRenderedTexture* GetSceneTexture() const { return m_spSceneTexture; }
    // The texture the scene renders into (the same as the above).
    NiRenderedTexture* GetRenderTexture() const { return m_spSceneTexture; }

    void SetFadeAlpha(float fAlpha) { m_fFadeAlpha = fAlpha; }
    float GetFadeAlpha() const { return m_fFadeAlpha; }
    // Off: Render draws nothing (a cut-scene hides the field behind its own scene).
    void SetDrawEnabled(bool bDraw) { m_bDrawEnabled = bDraw; }
    bool IsDrawEnabled() const { return m_bDrawEnabled; }
    void SetGammaScale(float fScale) { m_fGammaScale = fScale; }
    float GetGammaScale() const { return m_fGammaScale; }
    void SetBackgroundElement(NiScreenElements* pkElement) { m_pkBackground = pkElement; }
    void SetLodDistances(float fNear, float fMiddle, float fFar, bool bFieldPartsOption);
    void SetDrawDistanceScale(float fScale);
    float GetLodDistance(unsigned int uiIndex) const { return m_afLodDistances[uiIndex < 3 ? uiIndex : 2]; }

    // Places the model in the scene; a character is registered with the character manager,
    // which starts its load (false when that fails: the model stays in the scene).
    bool AddModel(KvCharacterBase* pkModel, const char* pcPath, bool bAsync, int iPriority);
    bool RemoveModel(KvCharacterBase* pkModel);
    void RemoveAllModels();
    bool PlayEffect(int iId, const char* pcPath, const NiPoint3* pkPosition, const NiMatrix3* pkRotation, float fScale,
                    int iPriority, int iOption, float fDuration, int iUserValue);
    bool PlayEffectOnModel(int iId, const char* pcPath, KvCharacterBase* pkTarget, int iPriority, int iOption,
                           float fDuration, int iUserValue, float fScale);
    // Plays the effect on a node of a model (the form the model classes use).
    bool PlayEffectOnNode(int iId, const char* pcPath, NiAVObject* pkNode, int iPriority, int iDistanceClass,
                          float fStartDelay, float fDuration, float fScale);
    bool StopEffect(int iId, float fFadeSeconds);
    void SetEffectsVisible(bool bVisible);

    bool LoadField(const char* pcPath, bool bAsync, bool bOption);
    bool AttachField(KvFieldData* pkField);
    bool ReleaseField();
    bool IsFieldReady() const;
    KvFieldData* GetField() const { return m_pkField; }
    const std::vector<KvCharacterBase*>& GetVisibleModels() const { return m_kRenderContext.GetRenderList(); }
    // The name the game code uses for GetVisibleModels: the models drawn in the last frame.
    const std::vector<KvCharacterBase*>& GetDrawnModels() const { return GetVisibleModels(); }

    // Queries against the field's collision triangles; hit receives the point and hitInfo the
    // normal (NiPoint3 each, either may be null). False without a field or its quadtree.
    bool RaycastDown(const NiPoint3* pkStart, float fLength, void* pvHit, void* pvHitInfo);
    bool PickFieldAtPixel(int iX, int iY, NiCamera* pkCamera, float fLength, void* pvHit, void* pvHitInfo);
    bool TestFieldSegment(const NiPoint3* pkStart, const NiPoint3* pkVector, void* pvHit, void* pvHitInfo);
    // The ground point under a pixel, and whether a segment meets the camera collision, by the
    // names the game code uses.
    bool PickGround(NiCamera* pkCamera, int iX, int iY, float fLength, NiPoint3& kHit)
    {
        return PickFieldAtPixel(iX, iY, pkCamera, fLength, &kHit, nullptr);
    }
    bool TestCameraSegment(const NiPoint3& kStart, const NiPoint3& kOffset, NiPoint3& kHit, NiPoint3& kNormal)
    {
        return TestFieldSegment(&kStart, &kOffset, &kHit, &kNormal);
    }
    // The models on the line of sight through the pixel that share a flag bit with the mode.
    bool PickModelsAtPixel(int iX, int iY, NiCamera* pkCamera, float fLength, int iMode,
                           std::set<KvCharacterBase*>& kModels);

    bool EnableShadows(uint32_t uiSize, float fSpread);
    void DisableShadows();

    // The name the scene owners use for Terminate.
    bool ClearScene() { return Terminate(); }

    KvRenderContext& GetRenderContext() { return m_kRenderContext; }
    const std::set<KvCharacterBase*>& GetModels() const { return m_kModels; }
    float GetCurrentTime() const { return m_fCurrentTime; }
    unsigned int GetDrawnCount() const { return m_uiDrawnCount; }
    bool IsInitialized() const { return m_bInitialized; }
    bool HasShaderModel2() const { return m_bShaderModel2; }
    bool AreShadowsOn() const { return m_bShadows; }
    bool IsGlowOn() const { return m_bGlow; }
    bool IsLensFlareOn() const { return m_bLensFlare; }
    KvAccumulator* GetAccumulator() const { return m_spAccumulator; }
    KvSkyLayerSet& GetSkyLayerSet() { return m_kSky; }
    KvGlowEffect& GetGlow() { return m_kGlow; }
    KvLensFlare& GetLensFlare() { return m_kLensFlare; }
    KvFog& GetFog() { return m_kFog; }
    KvScreenQuake& GetScreenQuake() { return m_kQuake; }
    KvShadowMap& GetShadowMap() { return m_kShadowMap; }
    NiScreenElements* GetSceneQuad() const { return m_spSceneQuad; }
    NiScreenElements* GetFadeQuad() const { return m_spFadeQuad; }
    uint32_t GetTargetWidth() const { return m_uiTargetWidth; }
    uint32_t GetTargetHeight() const { return m_uiTargetHeight; }
    float GetDrawDistanceScale() const { return m_fDrawDistanceScale; }
    // Values the zone's owner sets: the field-scene mark, the glow blend value and the lens
    // flare's intensity.
    void SetFieldScene(uint8_t ucFieldScene) { m_ucFieldScene = ucFieldScene; }
    uint8_t IsFieldScene() const { return m_ucFieldScene; }
    void SetGlowBlend(float fBlend) { m_fGlowBlend = fBlend; }
    float GetGlowBlend() const { return m_fGlowBlend; }
    void SetLensFlareIntensity(float fIntensity) { m_fLensFlareIntensity = fIntensity; }
    float GetLensFlareIntensity() const { return m_fLensFlareIntensity; }

private:
    KvExpandEffectPtr CreateEffect(int iId, const char* pcPath, int iPriority, int iOption);
    void PlaceEffect(KvExpandEffect* pkEffect);
    // The camera's frustum skewed by the quake and stretched by the draw distance; the
    // unchanged one is returned.
    NiViewFrustum ApplyFrameFrustum(NiCamera* pkCamera) const;
    void RenderSteps(const RenderParams& kParams, int& iStep);

    unsigned int m_uiDrawnCount;
    float m_fCurrentTime;
    bool m_bUpdateWholeField;
    bool m_bShadows;
    bool m_bInitialized;
    bool m_bShaderModel2;
    KvRenderContext m_kRenderContext;
    KvFieldData* m_pkField;
    std::set<KvCharacterBase*> m_kModels;
    KvAccumulatorPtr m_spAccumulator;
    KvSkyLayerSet m_kSky;
    bool m_bGlow;
    KvGlowEffect m_kGlow;
    bool m_bLensFlare;
    KvLensFlare m_kLensFlare;
    KvFog m_kFog;
    KvScreenQuake m_kQuake;
    KvShadowMap m_kShadowMap;
    NiRenderedTexturePtr m_spSceneTexture;
    NiRenderTargetGroupPtr m_spSceneTarget;
    NiScreenElementsPtr m_spSceneQuad;
    NiScreenElementsPtr m_spFadeQuad;
    NiSourceTexturePtr m_spFadeTexture;
    float m_fFadeAlpha;
    uint32_t m_uiTargetWidth;
    uint32_t m_uiTargetHeight;
    NiScreenElements* m_pkBackground;
    NiVisibleArray m_kVisible;
    NiCuller m_kCuller;
    float m_fDrawDistanceScale;
    float m_afLodDistances[3];
    bool m_bFieldPartsOption;
    float m_fGammaScale;
    uint8_t m_ucFieldScene = 0;
    float m_fGlowBlend = 1.0f;
    float m_fLensFlareIntensity = 1.0f;
    bool m_bDrawEnabled = true;
};
