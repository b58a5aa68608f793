#pragma once
// Light from one direction, as from far away: the model direction is +x; the world
// direction (the first column of the world rotation) is kept by the update pass.

#include "engine/scene/NiLight.h"

NI_DECLARE_HANDLE(NiDirectionalLight);

class NiDirectionalLight : public NiLight
{
    NI_DECLARE_CLASS(NiDirectionalLight);

public:
    NiDirectionalLight();
    ~NiDirectionalLight() override;

    const NiPoint3& GetWorldDirection() const { return m_kWorldDir; }

    EffectType GetEffectType() const override { return DIR_LIGHT; }
    void UpdateWorldData() override;
    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiDirectionalLight* pkDest, NiCopyContext& kContext);

protected:
    NiPoint3 m_kWorldDir;
};
