#pragma once
// Light from a point that fades with distance d as 1 / (constant + linear d + quadratic d^2).
// Constructed with attenuation (1, 0, 0): no fading. Each attenuation change adds one to the
// revision like the colours.

#include "engine/scene/NiLight.h"

NI_DECLARE_HANDLE(NiPointLight);

class NiPointLight : public NiLight
{
    NI_DECLARE_CLASS(NiPointLight);

public:
    NiPointLight();
    ~NiPointLight() override;

    float GetConstantAttenuation() const { return m_fAtten0; }
    void SetConstantAttenuation(float fAtten);
    float GetLinearAttenuation() const { return m_fAtten1; }
    void SetLinearAttenuation(float fAtten);
    float GetQuadraticAttenuation() const { return m_fAtten2; }
    void SetQuadraticAttenuation(float fAtten);

    EffectType GetEffectType() const override { return POINT_LIGHT; }
    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

    void CopyMembers(NiPointLight* pkDest, NiCopyContext& kContext);

protected:
    float m_fAtten0;
    float m_fAtten1;
    float m_fAtten2;
};
