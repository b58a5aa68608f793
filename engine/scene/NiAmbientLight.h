#pragma once
// Light that reaches every surface alike, from no direction.

#include "engine/scene/NiLight.h"

NI_DECLARE_HANDLE(NiAmbientLight);

class NiAmbientLight : public NiLight
{
    NI_DECLARE_CLASS(NiAmbientLight);

public:
    NiAmbientLight();
    ~NiAmbientLight() override;

    EffectType GetEffectType() const override { return AMBIENT_LIGHT; }
    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;
};
