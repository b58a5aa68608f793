#pragma once
// A point light that shines in a cone: along +x of its model space (the world direction is
// the first column of the world rotation), with the half angle of the cone in degrees and
// the exponent of the fall-off towards its edge. Constructed with 45 degrees and exponent 1.

#include "engine/scene/NiPointLight.h"

NI_DECLARE_HANDLE(NiSpotLight);

class NiSpotLight : public NiPointLight
{
    NI_DECLARE_CLASS(NiSpotLight);

public:
    NiSpotLight();
    ~NiSpotLight() override;

    const NiPoint3& GetWorldDirection() const { return m_kWorldDir; }
    float GetSpotAngle() const { return m_fSpotAngle; }
    void SetSpotAngle(float fDegrees);
    float GetSpotExponent() const { return m_fSpotExponent; }
    void SetSpotExponent(float fExponent);

    EffectType GetEffectType() const override { return SPOT_LIGHT; }
    void UpdateWorldData() override;
    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiSpotLight* pkDest, NiCopyContext& kContext);

protected:
    NiPoint3 m_kWorldDir;
    float m_fSpotAngle;
    float m_fSpotExponent;
};
