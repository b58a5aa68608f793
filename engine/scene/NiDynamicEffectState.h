#pragma once
// The dynamic-effect state of a geometry: the effects that reach it from the nodes above.
// Lights are kept in the order they were added (the renderer's light cache walks them so),
// as are projected lights and projected shadows; the environment map and the fog map are one
// each, the one added last replacing the one before (the nearest node's wins). An effect is
// held once however often it is added.

#include "engine/system/NiList.h"
#include "engine/system/NiRefHandle.h"
#include "engine/system/NiRefObject.h"

class NiDynamicEffect;
class NiTextureEffect;

NI_DECLARE_HANDLE(NiLight);
NI_DECLARE_HANDLE(NiTextureEffect);

class NiDynamicEffectState : public NiRefObject
{
public:
    NiDynamicEffectState();
    NiDynamicEffectState(const NiDynamicEffectState& kOther);
    ~NiDynamicEffectState() override;
    NiDynamicEffectState& operator=(const NiDynamicEffectState& kOther);

    // Files the effect by its kind; false for null or when no storage can be had.
    bool AddEffect(NiDynamicEffect* pkEffect);
    void RemoveEffect(NiDynamicEffect* pkEffect);
    void Reset();

    const NiList<NiLightPtr>& GetLightList() const { return m_kLights; }
    const NiList<NiTextureEffectPtr>& GetProjLightList() const { return m_kProjLights; }
    const NiList<NiTextureEffectPtr>& GetProjShadowList() const { return m_kProjShadows; }
    NiTextureEffect* GetEnvironmentMap() const { return m_spEnvMap; }
    NiTextureEffect* GetFogMap() const { return m_spFogMap; }
    unsigned int GetLightCount() const { return static_cast<unsigned int>(m_kLights.GetSize()); }
    bool IsEmpty() const;

    // The same effects in the same order.
    bool operator==(const NiDynamicEffectState& kOther) const;
    bool operator!=(const NiDynamicEffectState& kOther) const { return !(*this == kOther); }

private:
    bool CopyFrom(const NiDynamicEffectState& kOther);

    NiList<NiLightPtr> m_kLights;
    NiList<NiTextureEffectPtr> m_kProjLights;
    NiList<NiTextureEffectPtr> m_kProjShadows;
    NiTextureEffectPtr m_spEnvMap;
    NiTextureEffectPtr m_spFogMap;
};

// The names some callers use for it.
typedef NiDynamicEffectState NiEffectSet;
typedef NiDynamicEffectState NiEffectState;
