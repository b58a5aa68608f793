#pragma once
// Drives the colours of a light: bit 0 of its colour flags set drives the ambient colour (diffuse
// and specular black), clear the diffuse and specular colours (ambient black); clamped to [0, 1].
// Record: as the material colour controller's.

#include "engine/animation/NiPoint3InterpController.h"

NI_DECLARE_HANDLE(NiLightColorController);

class NiLightColorController : public NiPoint3InterpController
{
    NI_DECLARE_CLASS(NiLightColorController);

public:
    NiLightColorController();
    ~NiLightColorController() override;

    bool AcceptsTarget(NiObjectNET* pkTarget) const override;
    void ReadTargetValue(NiPoint3& kValue) const override;
    bool GetAmbient() const { return (m_usColorFlags & 1) != 0; }
    void SetAmbient(bool bAmbient)
    {
        m_usColorFlags = static_cast<uint16_t>(bAmbient ? (m_usColorFlags | 1) : (m_usColorFlags & ~1));
    }
    const char* ControllerName() const override { return GetAmbient() ? "Ambient" : "Diffuse"; }

    NiObject* CreateCopy(NiCopyContext& kContext) override;
    void LoadBinary(NiObjectStream& kStream) override;
    void ResolveLinks(NiObjectStream& kStream) override;
    void SaveBinary(NiObjectStream& kStream) override;
    bool IsEqual(const NiObject* pkOther) const override;
    void AppendFieldStrings(NiStringArray& kStrings) const override;

protected:
    void WriteTargetValue(const NiPoint3& kValue) override;

    uint16_t m_usColorFlags;
};
