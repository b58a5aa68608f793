#pragma once
// The shader of every geometry that has none of its own: fixed-function texture stages only.
// For each geometry it plans its passes from the texturing, alpha and fog properties and the
// texture effects that reach the geometry: light-type contributions (vertex lighting, dark map,
// projected lights) summed first, material maps multiplying them, and what does not fit into
// one pass drawn in further passes blended onto the frame buffer. A simple plan is kept for as
// long as the draws ask the same of it.

#include "engine/dx9/NiD3DShader.h"
#include "engine/scene/NiTexturingProperty.h"

#include <vector>

class NiAlphaProperty;
class NiD3DStage;
class NiFogProperty;
class NiMatrix3;
class NiPoint3;
class NiTextureEffect;

NI_DECLARE_HANDLE(NiD3DDefaultShader);

class NiD3DDefaultShader : public NiD3DShader
{
    NI_DECLARE_CLASS(NiD3DDefaultShader);

public:
    // Fills a stage's texture matrix and coordinate source for one kind of generated
    // coordinates, from the effect's world projection and the renderer's camera.
    typedef void (*CoordinateGenerator)(const NiMatrix3& kProjection, const NiPoint3& kTranslation, NiD3DStage* pkStage,
                                        unsigned int uiStage, NiDX9Renderer* pkRenderer);
    static constexpr unsigned int COORDINATE_GENERATORS = 5;
    static constexpr unsigned int NO_FORMAT_SLOT = 22;

    NiD3DDefaultShader();
    ~NiD3DDefaultShader() override;

    bool Initialize(NiDX9Renderer* pkRenderer) override;
    unsigned int PreDrawGeometry(NiGeometry* pkGeometry, NiSkinInstance* pkSkin, NiDX9GeometryBufferSet* pkBuffData,
                                 const NiPropertyState* pkState, const NiDynamicEffectState* pkEffects,
                                 const NiTransform& kWorld, const NiBoundSphere& kWorldBound) override;
    unsigned int RefreshGeometry(NiGeometry* pkGeometry, NiSkinInstance* pkSkin, NiDX9GeometryBufferSet* pkBuffData,
                                 const NiPropertyState* pkState, const NiDynamicEffectState* pkEffects,
                                 const NiTransform& kWorld, const NiBoundSphere& kWorldBound) override;
    unsigned int PostDrawGeometry(NiGeometry* pkGeometry, NiSkinInstance* pkSkin, NiDX9GeometryBufferSet* pkBuffData,
                                  const NiPropertyState* pkState, const NiDynamicEffectState* pkEffects,
                                  const NiTransform& kWorld, const NiBoundSphere& kWorldBound) override;

    // Drops the kept plan with the passes.
    void RemoveAllPasses() override;
    // 0 when passes were built, -1 for unusable arguments.
    unsigned int BuildPasses(NiGeometry* pkGeometry, NiSkinInstance* pkSkin, NiDX9GeometryBufferSet* pkBuffData,
                             const NiPropertyState* pkState, const NiDynamicEffectState* pkEffects,
                             const NiTransform& kWorld, const NiBoundSphere& kWorldBound);
    void ClearEffectLists();
    void ReadDeviceCaps();

    bool GetBlendTextureAlphaCapable() const { return m_bBlendTextureAlpha; }
    void SetBlendTextureAlphaCapable(bool bCapable) { m_bBlendTextureAlpha = bCapable; }
    unsigned int GetBumpOperation() const { return m_uiBumpOp; }

    static void InstallCoordinateGenerators();
    static void RemoveCoordinateGenerators();
    static CoordinateGenerator GetCoordinateGenerator(unsigned int uiType);

protected:
    enum EffectList
    {
        CLIPPED_LIGHTS,
        UNCLIPPED_LIGHTS,
        CLIPPED_SHADOWS,
        UNCLIPPED_SHADOWS,
        ENVIRONMENT_MAPS,
        FOG_MAPS,
        EFFECT_LISTS
    };

    // What a plan was made from, when it is simple enough to be known again: one pass, no
    // texture effect, no textured map but the base map, and that without a texture transform.
    // A draw that asks the same of a plan as the last one keeps that plan's passes instead of
    // planning them again. Every value the plan reads is in the key, so a property changed in
    // place (or a new one at the same address) gives another key.
    struct PlanKey
    {
        const NiTexturingProperty* m_pkTexturing = nullptr;
        const NiTexturingProperty::Map* m_pkBase = nullptr;
        const NiTexture* m_pkBaseTexture = nullptr;
        const NiAlphaProperty* m_pkAlpha = nullptr;
        unsigned int m_uiApply = 0;
        unsigned int m_uiSets = 0;
        unsigned int m_uiBaseSet = 0;
        unsigned int m_uiBaseFilter = 0;
        unsigned int m_uiBaseClamp = 0;
        unsigned int m_uiAlphaFlags = 0;
        unsigned int m_uiStages = 0;
        unsigned int m_uiTextures = 0;
        bool operator==(const PlanKey&) const = default;
    };
    // False when the draw's plan is not one a key describes.
    bool MakePlanKey(NiGeometry* pkGeometry, NiDX9GeometryBufferSet* pkBuffData, const NiPropertyState* pkState,
                     const NiDynamicEffectState* pkEffects, PlanKey& kKey);
    // The texture coordinate sets a plan may use (at most 8).
    static unsigned int PlanSets(NiGeometry* pkGeometry, NiDX9GeometryBufferSet* pkBuffData);
    void SortEffects(const NiDynamicEffectState* pkEffects);
    void OfferEffect(NiTextureEffect* pkEffect, bool bClipped);
    void BeginPass(unsigned int uiSrc, unsigned int uiDst, bool bReserveBaseAlpha, bool bDiffuseAlphaFirst);
    void CompletePass(NiTexturingProperty::Map* pkBaseMap);
    void ClosePass();
    bool IsCurrentPassBlend(unsigned int uiSrc, unsigned int uiDst) const;
    NiD3DStage* AddMapStage(NiTexturingProperty::Map* pkMap, unsigned int uiSet);
    NiD3DStage* AddBumpMapStage(NiTexturingProperty::BumpMap* pkMap, unsigned int uiSet);
    NiD3DStage* AddEffectStage(NiTextureEffect* pkEffect);
    NiD3DStage* AddClippingPlaneStage(NiTextureEffect* pkEffect);
    void AddFogPass(const NiFogProperty* pkFog, const NiAlphaProperty* pkAlpha, NiTexturingProperty::Map* pkBaseMap,
                    unsigned int uiApplyMode);

    // Helpers of the recipes and the planner.
    NiD3DStage* TakeStage(NiTexture* pkTexture, bool bCountTexture);
    void PlaceStage(NiD3DStage* pkStage);
    void ConsumeStage();
    unsigned int FirstStageAlpha();
    // The texture over the current colour, the alpha passed on (first-stage alpha rule).
    void SetTextureOps(NiD3DStage* pkStage, unsigned int uiColorOp);
    unsigned int ClampSet(unsigned int uiSet) const { return uiSet < m_uiHighestSet ? uiSet : m_uiHighestSet; }
    bool StageAndTextureFree() const { return m_uiStagesLeft > 0 && m_uiTexturesLeft > 0; }
    unsigned int FinishedPasses() const { return m_uiPassCount; }
    bool PassOpen() const { return m_pkCurrentPass != nullptr; }
    static void SetMapTransform(NiD3DStage* pkStage, NiTexturingProperty::Map* pkMap);
    static void SetStageState(NiD3DStage* pkStage, unsigned int uiState, unsigned int uiValue);
    void SetPassState(unsigned int uiState, unsigned int uiValue, bool bSave);

    std::vector<NiTextureEffect*> m_akEffects[EFFECT_LISTS];
    bool m_bReserveBaseAlpha;
    bool m_bFirstStageDiffuseAlpha;
    unsigned int m_uiHighestSet;
    unsigned int m_uiStagesLeft;
    unsigned int m_uiTexturesLeft;
    unsigned int m_uiSavedLighting;
    std::vector<unsigned int> m_kPassFogFlags;
    bool m_bBlendTextureAlpha;
    unsigned int m_uiBumpOp;
    bool m_bSinglePassDecals;
    const NiDynamicEffectState* m_pkLastEffects;
    PlanKey m_kPlanKey;
    bool m_bPlanKept = false;

    static CoordinateGenerator ms_apfnCoordinateGenerators[COORDINATE_GENERATORS];
};
