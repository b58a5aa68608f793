#pragma once
// A model placed in a scene: it belongs to one world renderer and its render context, keeps
// the set of spatial cells that list it, and owns the model colour: a base colour, four
// faders (user, distance, time of day, occlusion) and a visible time window in game minutes.
// The render context drives it every frame through its virtual operations.

#include "client/graphics/KvColorFader.h"
#include "client/graphics/KvModelBase.h"
#include "engine/system/NiBoundSphere.h"
#include "engine/system/NiColor.h"

#include <cstdint>
#include <set>

class KvFieldArea;
class KvRenderContext;
class KvWorldRenderer;
class NiAVObject;
class NiCamera;
class NiGeometry;
class NiNode;
class NiObject;
class NiPoint3;

class KvCharacterBase : public KvModelBase
{
    NI_DECLARE_CLASS(KvCharacterBase);

public:
    enum : uint32_t
    {
        FLAG_ENABLED = 0x1,
        FLAG_OCCLUSION = 0x80,
        FLAG_DISTANCE_TEST = 0x100,
        FLAG_BEYOND_DISTANCE = 0x200,
        FLAG_DISTANCE_FADE = 0x400,
        FLAG_HIDDEN = 0x2000,
        FLAG_ALWAYS_UPDATE = 0x4000,
        FLAG_OUTSIDE_VIEW = 0x8000,
        FLAG_DISTANCE_CHANGED = 0x10000,
        FLAG_USER_CHANGED = 0x20000,
        FLAG_INVISIBLE = 0x40000,
        FLAG_TIME_CHANGED = 0x80000,
        FLAG_OCCLUSION_CHANGED = 0x100000,
        FLAG_BASE_CHANGED = 0x200000,
        FLAG_TIME_HIDDEN = 0x400000,
        FLAG_TIME_WRAPS = 0x800000,
        FLAG_CAMERA_EXTRA = 0x4000000,
        FLAG_BONE_LOD_SKIP = 0x2000000,
    };

    KvCharacterBase();
    ~KvCharacterBase() override;

    virtual bool DetachFromScene();
    virtual bool RefreshRenderEntry();
    virtual void UpdateDistance(NiCamera* pkCamera, float fDistanceCap);
    virtual void UpdateOcclusion(const NiPoint3& kStart, const NiPoint3& kEnd);
    virtual void UpdateColor(float fTime);
    virtual void ApplyColor(const NiColorA& kColor, NiObject* pkObject);
    virtual float GetDrawDistance() const;
    virtual NiNode* GetRootNode() const = 0;
    // What the draw pass culls: the root node, unless the model is a single object of another kind.
    virtual NiAVObject* GetSceneObject() const;
    virtual bool GetWorldBound(NiBoundSphere& kBound) const;
    virtual void Update(float fTime, NiCamera* pkCamera, bool bRun);
    virtual void OnDraw(void* pvFirst, void* pvSecond);
    virtual void SetColor(const NiColorA& kColor, float fSeconds);
    virtual void SetAlpha(float fAlpha, float fSeconds);
    // The names the game code and the cut-scenes use for SetAlpha.
    void FadeTo(float fAlpha, float fSeconds) { SetAlpha(fAlpha, fSeconds); }
    void FadeAlpha(float fAlpha, float fSeconds) { SetAlpha(fAlpha, fSeconds); }
    virtual void SetRGB(float fR, float fG, float fB, float fSeconds);
    virtual void SetBaseColor(const NiColorA& kColor);
    virtual const NiColorA& GetColor(NiColorA* pkColor = nullptr) const;
    // The name the game code uses for GetColor.
    const NiColorA& GetFinalColor() const { return GetColor(); }
    virtual void SetVisible(bool bVisible);
    virtual bool IsVisible() const;
    virtual void SetVisibleTime(float fStart, float fEnd);

    void AddToCell(KvFieldArea* pkCell);
    void RemoveFromCell(KvFieldArea* pkCell);
    void AddArea(KvFieldArea* pkCell) { AddToCell(pkCell); }
    void RemoveArea(KvFieldArea* pkCell) { RemoveFromCell(pkCell); }
    void LeaveAllCells();
    void Relocate();
    void SetHitRadiusScale(float fScale);
    void SetRadiusScale(float fScale) { SetHitRadiusScale(fScale); }
    float GetHitRadiusScale() const { return m_fHitRadiusScale; }
    KvWorldRenderer* GetOwner() const { return m_pkOwner; }
    void SetOwner(KvWorldRenderer* pkOwner) { m_pkOwner = pkOwner; }
    void SetRenderContext(KvRenderContext* pkContext) { m_pkRenderContext = pkContext; }
    KvRenderContext* GetRenderContext() const { return m_pkRenderContext; }
    const std::set<KvFieldArea*>& GetCells() const { return m_kCells; }

    void SetFlags(uint32_t uiMask) { m_uiFlags |= uiMask; }
    void ClearFlags(uint32_t uiMask) { m_uiFlags &= ~uiMask; }
    bool TestFlags(uint32_t uiMask) const { return (m_uiFlags & uiMask) != 0; }
    uint32_t GetFlags() const { return m_uiFlags; }

    // The "ModelColor" constant of a geometry, and of every geometry of a subtree.
    static void SetModelColor(NiGeometry* pkGeometry, const NiColorA& kColor);
    static void SetModelColorTree(NiObject* pkObject, const NiColorA& kColor);

    void SetFadeColor(const NiColorA& kColor, float fSeconds);
    void SetFadeRGB(float fR, float fG, float fB, float fSeconds);
    void SetFadeAlpha(float fAlpha, float fSeconds);

    int GetDrawOrder() const { return m_iDrawOrder; }
    void SetDrawOrder(int iOrder) { m_iDrawOrder = iOrder; }
    float GetVisibleTimeStart() const { return m_fVisibleStart; }
    float GetVisibleTimeEnd() const { return m_fVisibleEnd; }
    const KvColorFader& GetDistanceFader() const { return m_kDistanceFader; }
    const KvColorFader& GetTimeFader() const { return m_kTimeFader; }
    const KvColorFader& GetOcclusionFader() const { return m_kOcclusionFader; }

protected:
    // The render context's clock, or 0 outside a scene.
    float GetContextClock() const;
    bool IsHiddenAtTime(float fMinute) const;

    uint32_t m_uiFlags;
    std::set<KvFieldArea*> m_kCells;
    NiColorA m_kFinalColor;
    KvColorFader m_kDistanceFader;
    KvColorFader m_kUserFader;
    NiColorA m_kBaseColor;
    KvColorFader m_kTimeFader;
    float m_fVisibleStart;
    float m_fVisibleEnd;
    KvColorFader m_kOcclusionFader;
    int m_iDrawOrder;
    float m_fHitRadiusScale;
    KvRenderContext* m_pkRenderContext;
    KvWorldRenderer* m_pkOwner;
};
