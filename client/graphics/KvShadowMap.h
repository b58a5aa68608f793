/*
 * Ties the life of the render target and light camera to a single on/off state, which Create turns
 * on and Release turns off. The visible array, culler and accumulator live as long as the object
 * itself and are reused by each Render.
 */
#pragma once
// One square shadow map per scene: its texture and target, a light camera that follows the
// viewer along a fixed light direction, and the caster accumulator that draws into it.

#include "client/graphics/KvCameraController.h"
#include "client/graphics/KvShadowAccumulator.h"
#include "engine/scene/NiCuller.h"
#include "engine/system/NiMemory.h"
#include "engine/system/NiRenderTargetGroup.h"
#include "engine/system/NiRenderedTexture.h"
#include "engine/system/NiVisibleArray.h"

#include <vector>

class KvCharacterBase;
class NiCamera;

class KvShadowMap : public NiMemObject
{
public:
    // Tested on each model in Render; models without this bit are left out of the map.
    static constexpr uint32_t FLAG_SHADOW_CASTER = 0x1000000;

    KvShadowMap();
    ~KvShadowMap();
    KvShadowMap(const KvShadowMap&) = delete;
    KvShadowMap& operator=(const KvShadowMap&) = delete;

    bool Create(unsigned int uiSize, float fSpread);
    bool CreateTarget(unsigned int uiWidth, unsigned int uiHeight);
    bool SetupLightCamera(float fSpread);
    void AimLightCamera(const NiPoint3* pkFocus);
    bool Render(NiCamera* pkCamera, const std::vector<KvCharacterBase*>& kModels);
    void Release();

    bool IsOn() const { return m_bOn; }
    NiRenderedTexture* GetTexture() const { return m_spTexture; }
    NiRenderTargetGroup* GetTarget() const { return m_spTarget; }
    KvCameraController* GetLightCamera() const { return m_spLightCamera; }
    KvShadowAccumulator* GetAccumulator() const { return m_spAccumulator; }
    float GetSpread() const { return m_fSpread; }
    const NiPoint3& GetLightDirection() const { return m_kLightDirection; }
    // Takes effect at the next AimLightCamera, which Render calls each time. The length does not
    // matter, as the direction is normalized there; Release puts the default back.
    void SetLightDirection(const NiPoint3& kDirection) { m_kLightDirection = kDirection; }
    // The focus of the last Render.
    const NiPoint3& GetFocus() const { return m_kFocus; }

private:
    bool m_bOn;
    NiRenderedTexturePtr m_spTexture;
    NiRenderTargetGroupPtr m_spTarget;
    float m_fNear;
    float m_fFar;
    float m_fSpread;
    KvCameraControllerPtr m_spLightCamera;
    NiPoint3 m_kLightDirection;
    NiVisibleArray m_kVisible;
    // Holds a pointer to m_kVisible from construction on, so it has to be declared after it.
    NiCuller m_kCuller;
    KvShadowAccumulatorPtr m_spAccumulator;
    NiPoint3 m_kFocus;
};
