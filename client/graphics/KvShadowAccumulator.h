#pragma once
// Draws every shadow-casting geometry into the shadow map with the depth-writing shaders
// "ZEV_Shadow" and "ZEV_ShadowSkin" in place of its own, in registration order.

#include "client/graphics/KvAccumulator.h"
#include "engine/system/NiShader.h"

#include <vector>

NI_DECLARE_HANDLE(KvShadowAccumulator);

class KvShadowAccumulator : public KvAccumulator
{
    NI_DECLARE_CLASS(KvShadowAccumulator);

public:
    KvShadowAccumulator();
    ~KvShadowAccumulator() override;

    void StartAccumulating(const NiCamera* pkCamera) override;
    void EndAccumulating() override;
    void RegisterObjects(NiVisibleArray& kArray) override;
    // Fetches the two shaders once each; a missing one stays null.
    virtual bool Initialize();

    void SetCastingMode(bool bOn) { m_bCasting = bOn; }
    const std::vector<NiGeometry*>& GetCasters() const { return m_kCasters; }
    const std::vector<bool>& GetSkinnedFlags() const { return m_kSkinned; }
    NiShader* GetShadowShader() const { return m_spShadow; }
    NiShader* GetSkinShadowShader() const { return m_spShadowSkin; }

private:
    std::vector<NiGeometry*> m_kCasters;
    std::vector<bool> m_kSkinned;
    bool m_bCasting;
    NiShaderPtr m_spShadow;
    NiShaderPtr m_spShadowSkin;
    bool m_bShadersFetched;
};
